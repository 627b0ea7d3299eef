// One outside service the local services program plays (cloud configuration, pictures, and the
// later ones): it mounts its routes on the server and reads its part of the content.
#pragma once

namespace services {

class ServicesServer;

class ServiceModule {
public:
    virtual ~ServiceModule() = default;
    // A short name for logs.
    virtual const char* name() const = 0;
    // Registers the module's routes (ServicesServer::get / post); called once, before the server listens.
    virtual void mount(ServicesServer& server) = 0;
};

}  // namespace services

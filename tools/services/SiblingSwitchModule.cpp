// The switch text is served as plain text: the game stores the body as it comes.
#include "tools/services/SiblingSwitchModule.h"

#include <httplib.h>

#include "tools/services/ServicesServer.h"

namespace services {

void SiblingSwitchModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    server.get(kRoute, kPath, [owner](const httplib::Request&, httplib::Response& response) {
        rapidjson::Document text;
        if (!owner->section("sibling_switch", text) || !text.IsString()) {
            response.status = 404;
            return;
        }
        response.set_content(std::string(text.GetString(), text.GetStringLength()), "text/plain");
    });
}

}  // namespace services

// Answers the configuration as the service would: the content's object as JSON, whatever query
// the game sent (the script keeps the query for tests to read).
#include "tools/services/CloudConfigModule.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/services/ServicesServer.h"

namespace services {

void CloudConfigModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    server.get(kRoute, kPath, [owner](const httplib::Request&, httplib::Response& response) {
        rapidjson::Document redirect;
        if (owner->section("cloud_configs_redirect", redirect) && redirect.IsString() &&
            redirect.GetStringLength() > 0) {
            response.status = 302;
            response.set_header("Location", redirect.GetString());
            return;
        }
        rapidjson::Document config;
        if (!owner->section("cloud_configs", config) || !config.IsObject()) {
            response.status = 404;
            response.set_content("{\"error\":\"no configuration\"}", "application/json");
            return;
        }
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        config.Accept(writer);
        response.set_content(buffer.GetString(), "application/json");
    });
}

}  // namespace services

// Answers the configuration as the service would: the content's object as JSON, whatever query
// the game sent (the script keeps the query for tests to read).
#include "tools/services/CloudConfigModule.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/services/ServicesServer.h"

namespace services {

namespace {

// Every text of the configuration that the language's table names is sent in that language, as
// the service answers the game's "lang".
void translate(rapidjson::Value& value, const rapidjson::Value& texts, rapidjson::Document::AllocatorType& alloc) {
    if (value.IsString()) {
        auto it = texts.FindMember(value.GetString());
        if (it != texts.MemberEnd() && it->value.IsString()) value.SetString(it->value.GetString(), alloc);
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) translate(element, texts, alloc);
    } else if (value.IsObject()) {
        for (auto& member : value.GetObject()) translate(member.value, texts, alloc);
    }
}

}  // namespace

void CloudConfigModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    server.get(kRoute, kPath, [owner](const httplib::Request& request, httplib::Response& response) {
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
        rapidjson::Document texts;
        const std::string lang = request.get_param_value("lang");
        if (!lang.empty() && owner->section("cloud_configs_texts", texts) && texts.IsObject() &&
            texts.HasMember(lang.c_str()) && texts[lang.c_str()].IsObject()) {
            translate(config, texts[lang.c_str()], config.GetAllocator());
        }
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        config.Accept(writer);
        response.set_content(buffer.GetString(), "application/json");
    });
}

}  // namespace services

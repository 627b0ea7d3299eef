// The answer is the content's object whatever fields the game sent; the script keeps the form
// body, so tests read "lastId", "lang" and the rest from it.
#include "tools/services/VAdsModule.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/services/ServicesServer.h"

namespace services {

void VAdsModule::answer(const ServicesServer& server, httplib::Response& response) {
    rapidjson::Document ad;
    if (!server.section("vads", ad) || !ad.IsObject()) {
        response.set_content("{\"error\":1}", "application/json");
        return;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    ad.Accept(writer);
    response.set_content(buffer.GetString(), "application/json");
}

}  // namespace services

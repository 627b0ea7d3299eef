// Notices are paged as the client asks for them: from its "beginId", at most "count", with
// "nextId" and "hasMore" telling it where the next page starts.
#include "tools/services/MakerServiceModule.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <string>

#include "tools/services/ServicesServer.h"
#include "tools/services/VAdsModule.h"

namespace services {

namespace {

// Builds the JSON answers for one form-POST path whose handler is picked by a field. mount() wraps
// each handler so that the content's section is loaded anew for every request and maintenance()
// gets the first say; the handler runs only when that returns false. The answer functions here
// copy content members into a new document first and set the computed ones last, so the content
// cannot override "error" or the paging fields.
constexpr int kMaxPage = 50;

std::string json(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The fallback covers a field that is absent, empty or not a number to its very end: "12x" stops
// at the x and yields the fallback, while "-3" is accepted as -3.
int intField(const httplib::Request& request, const char* name, int fallback) {
    if (!request.has_param(name)) return fallback;
    const std::string text = request.get_param_value(name);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && !text.empty() ? static_cast<int>(value) : fallback;
}

// The maintenance answer when the content orders one; false otherwise.
bool maintenance(const rapidjson::Value& section, httplib::Response& response) {
    if (!section.IsObject() || !section.HasMember("maintenance") || !section["maintenance"].IsObject()) return false;
    rapidjson::Document answer;
    answer.CopyFrom(section["maintenance"], answer.GetAllocator());
    // AddMember does not look for an existing name, so without this removal an "error" in the
    // content would appear twice in the answer.
    if (answer.HasMember("error")) answer.RemoveMember("error");
    answer.AddMember("error", 1000, answer.GetAllocator());
    response.set_content(json(answer), "application/json");
    return true;
}

void answerNotice(const rapidjson::Value& section, const httplib::Request& request, httplib::Response& response) {
    rapidjson::Document answer(rapidjson::kObjectType);
    auto& alloc = answer.GetAllocator();
    if (section.IsObject() && section.HasMember("notice") && section["notice"].IsObject()) {
        for (const auto& member : section["notice"].GetObject()) {
            // Deep copies made with the answer's allocator, since the section is const and
            // AddMember moves its arguments in.
            rapidjson::Value key(member.name, alloc);
            rapidjson::Value value(member.value, alloc);
            answer.AddMember(key, value, alloc);
        }
    }
    const int begin = intField(request, "beginId", 0);
    int count = intField(request, "count", 10);
    if (count < 0) count = 0;
    if (count > kMaxPage) count = kMaxPage;
    rapidjson::Value list(rapidjson::kArrayType);
    // Starting from begin means an empty page hands the client back the same position.
    int nextId = begin;
    bool more = false;
    if (section.IsObject() && section.HasMember("messages") && section["messages"].IsArray()) {
        for (const auto& message : section["messages"].GetArray()) {
            if (!message.IsObject() || !message.HasMember("id") || !message["id"].IsInt()) continue;
            const int id = message["id"].GetInt();
            // Messages are taken in array order without sorting, so paging relies on ascending
            // ids: a lower id placed after a higher one falls below the next page's begin.
            if (id < begin) continue;
            // Tested before adding, so "hasMore" is set only when a further matching message
            // really exists. With ids 1 to 5, begin 2 and count 2, the page holds 2 and 3, nextId
            // is 4, and id 4 sets the flag.
            if (static_cast<int>(list.Size()) >= count) {
                more = true;
                break;
            }
            list.PushBack(rapidjson::Value(message, alloc), alloc);
            if (id + 1 > nextId) nextId = id + 1;
        }
    }
    for (const char* key : {"error", "list", "nextId", "hasMore"}) {
        if (answer.HasMember(key)) answer.RemoveMember(key);
    }
    answer.AddMember("error", 0, alloc);
    answer.AddMember("list", list, alloc);
    answer.AddMember("nextId", nextId, alloc);
    answer.AddMember("hasMore", more ? 1 : 0, alloc);
    response.set_content(json(answer), "application/json");
}

void answerAdSetting(const rapidjson::Value& section, httplib::Response& response) {
    rapidjson::Document answer(rapidjson::kObjectType);
    // Without an "adset" object the answer is just an "error" of 0.
    if (section.IsObject() && section.HasMember("adset") && section["adset"].IsObject()) {
        answer.CopyFrom(section["adset"], answer.GetAllocator());
    }
    if (answer.HasMember("error")) answer.RemoveMember("error");
    answer.AddMember("error", 0, answer.GetAllocator());
    response.set_content(json(answer), "application/json");
}

}  // namespace

void MakerServiceModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    // The returned handlers keep the server as a plain pointer, so it must outlive them.
    auto withSection = [owner](auto answer) {
        return [owner, answer](const httplib::Request& request, httplib::Response& response) {
            rapidjson::Document section;
            // A missing section becomes an empty object, so a notice request still gets a valid
            // answer with an empty list.
            if (!owner->section("maker_service", section)) section.SetObject();
            if (maintenance(section, response)) return;
            answer(section, request, response);
        };
    };
    server.postByField(kRouteField, kPath,
                       {{kNoticeRoute, withSection(answerNotice)},
                        {kAdSettingRoute, withSection([](const rapidjson::Value& section, const httplib::Request&,
                                                         httplib::Response& response) {
                             answerAdSetting(section, response);
                         })},
                        {VAdsModule::kRoute, withSection([owner](const rapidjson::Value&, const httplib::Request&,
                                                                 httplib::Response& response) {
                             // The section goes unused here, but the wrapper still lets
                             // maintenance answer this route first.
                             VAdsModule::answer(*owner, response);
                         })}});
}

}  // namespace services

// Pictures are drawn on request, so the content file stays text and any size can be asked for.
#include "tools/services/PictureModule.h"

#include <httplib.h>

#include <string>

#include "tools/services/PictureMaker.h"
#include "tools/services/ServicesServer.h"

namespace services {

namespace {

// The size test must come first: the subtraction is unsigned, so a text shorter than the tail
// would wrap round and make compare throw. The match is case-sensitive, so "a.JPG" is drawn as
// PNG.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A missing key and a value that is not a 32-bit integer (128.0 or "128") both give the fallback.
// Range is not checked here; PictureMaker::make refuses a bad side.
int intOf(const rapidjson::Value& object, const char* key, int fallback) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

}  // namespace

void PictureModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    // The handler outlives this call and keeps a bare pointer to the server. It reads the content
    // on each request, so new content shows without mounting again.
    server.get(kRoute, R"(/pictures/([A-Za-z0-9_.\-]+))", [owner](const httplib::Request& request,
                                                                 httplib::Response& response) {
        const std::string name = request.matches.size() > 1 ? std::string(request.matches[1]) : "";
        const bool jpeg = endsWith(name, ".jpg") || endsWith(name, ".jpeg");
        const char* type = jpeg ? "image/jpeg" : "image/png";
        rapidjson::Document pictures;
        if (!owner->section("pictures", pictures) || !pictures.IsObject() || !pictures.HasMember(name.c_str()) ||
            !pictures[name.c_str()].IsObject()) {
            response.status = 404;
            return;
        }
        // Tested after the lookup, so a name absent from the content is 404 even when marked
        // corrupt.
        if (owner->script().isCorruptPicture(name)) {
            response.set_content("this is not a picture: the bytes were damaged on the way", type);
            return;
        }
        const rapidjson::Value& spec = pictures[name.c_str()];
        PictureMaker::Spec s;
        s.nWidth = intOf(spec, "width", 128);
        s.nHeight = intOf(spec, "height", 128);
        if (spec.HasMember("color") && spec["color"].IsArray() && spec["color"].Size() == 3) {
            for (int i = 0; i < 3; ++i) {
                // Keeps the low byte: 300 becomes 44 and -1 becomes 255. A component that is no
                // integer leaves that channel's default.
                if (spec["color"][i].IsInt()) s.color[i] = static_cast<uint8_t>(spec["color"][i].GetInt() & 0xff);
            }
        }
        if (spec.HasMember("mark") && spec["mark"].IsString()) s.sMark = spec["mark"].GetString();
        std::string bytes;
        if (!PictureMaker::make(s, jpeg, bytes)) {
            response.status = 500;
            return;
        }
        response.set_content(bytes, type);
    });
}

}  // namespace services

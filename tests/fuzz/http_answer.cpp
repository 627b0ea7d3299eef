// The game HTTP client's answers: status, error text, header lines and body decoded into the
// dictionary its handlers read, including the "Location:" header and the int reading of members;
// the engine client's header lookup on the same lines; and file names taken from an answer, which
// never resolve outside the writable folder.
#include <vector>

#include "FuzzWorld.h"
#include "core/net/VHttpFileLib.h"
#include "core/net/VHttpLib.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    VHttpLib::Answer answer;
    answer.canceled = (flags & 3) == 0;
    answer.succeeded = (flags & 3) != 1;
    answer.status = static_cast<int8_t>(in.byte()) * 7;
    answer.errorCode = in.byte();
    answer.errorMessage = in.part('\n');
    // Header lines up to the first empty one, then the body, as the wire carries them.
    std::string rest = in.rest();
    const size_t gap = rest.find("\r\n\r\n");
    answer.headers = gap == std::string::npos ? rest : rest.substr(0, gap + 4);
    answer.body = gap == std::string::npos ? std::string() : rest.substr(gap + 4);

    engine::Dictionary* decoded = VHttpLib::decodeAnswer(answer);
    if (!decoded) __builtin_trap();
    for (const char* key : {"error_code_base", "error_message_base", "response_headers", "header_Location"}) {
        if (!dynamic_cast<engine::String*>(decoded->objectForKey(key))) __builtin_trap();
    }
    VHttpLib::answerInt(decoded, "error", -1);
    VHttpLib::answerInt(decoded, "error_code_base", -1);
    // The readers the handlers use on members of whatever kind the server sent.
    for (const std::string& key : decoded->keys()) {
        VHttpLib::answerInt(decoded, key, 0);
        engine::Ref* member = decoded->objectForKey(key);
        ObjectTools::toInt(member, 0);
        ObjectTools::toFloat(member, 0.f);
        ObjectTools::toBool(member, false);
        ObjectTools::toCString(member, "");
    }
    VHttpLib::getHeaderStr(answer.headers, in.empty() ? "Set-Cookie" : "Location");
    VHttpLib::getHeaderStr(answer.body, "Location");

    std::vector<std::string> lines;
    for (size_t from = 0; from < answer.headers.size();) {
        size_t end = answer.headers.find("\r\n", from);
        if (end == std::string::npos) end = answer.headers.size();
        lines.push_back(answer.headers.substr(from, end - from));
        from = end + 2;
    }
    auto* response = new engine::HttpResponse(nullptr);
    response->setResponseHeaders(lines);
    response->getResponseHeader("Location");
    response->getResponseHeader("Content-Type");
    response->release();

    // The body's first line taken as a file name, as download tags are.
    const std::string name = answer.body.substr(0, answer.body.find('\n'));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string& folder = FuzzWorld::get().folder();
    for (bool subfolders : {false, true}) {
        const std::string path = files->resolveInWritable(name, subfolders);
        if (!path.empty() && (path.compare(0, folder.size(), folder) != 0 || path.find("/../") != std::string::npos ||
                              path.size() <= folder.size()))
            __builtin_trap();
    }
    if (VHttpFileLib::isSafeTag(name) && files->resolveInWritable(name).empty()) __builtin_trap();
    FuzzWorld::endInput();
    return 0;
}

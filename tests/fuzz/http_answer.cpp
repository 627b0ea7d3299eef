// The game HTTP client's answers: status, error text, header lines and body decoded into the
// dictionary its handlers read, including the "Location:" header and the int reading of members.
#include "FuzzWorld.h"
#include "core/net/VHttpLib.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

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
    FuzzWorld::endInput();
    return 0;
}

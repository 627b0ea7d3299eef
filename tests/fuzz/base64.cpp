// CBase64 decoding of any text into buffers of every size, and the round trip of what it decodes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/util/CBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<unsigned char> full(size + 1);
    size_t decoded = full.size();
    const bool whole = CBase64::Decode(text, full.data(), &decoded);
    if (!whole || decoded > full.size()) __builtin_trap();
    // A buffer too small stops at a group and never writes past its room.
    if (size > 0) {
        const size_t room = data[0] % (decoded + 1);
        std::vector<unsigned char> small(room);
        size_t got = room;
        CBase64::Decode(text, small.data(), &got);
        if (got > room || (got > 0 && std::memcmp(small.data(), full.data(), got) != 0)) __builtin_trap();
    }
    // What was decoded encodes to a text that decodes to the same bytes.
    const std::string again = CBase64::Encode(full.data(), decoded);
    std::vector<unsigned char> back(decoded + 1);
    size_t backSize = back.size();
    if (!CBase64::Decode(again, back.data(), &backSize) || backSize != decoded ||
        std::memcmp(back.data(), full.data(), decoded) != 0)
        __builtin_trap();
    return 0;
}

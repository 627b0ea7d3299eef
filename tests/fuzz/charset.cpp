// Text conversions of outside text: UTF-8 to wide text and UTF-16 (the game's own converter and
// the host bridge's), wide text back, GB2312 both ways through iconv, and thousands separators.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "core/util/CharsetConvert.h"
#include "core/util/CodeConvert.h"
#include "engine/host/Utf16.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const size_t room = in.byte();
    const std::string text = in.rest();

    // UTF-8 in: every malformed sequence is replaced, so writing it back gives valid UTF-8
    // that reads back to the same code points.
    const std::wstring wide = CharsetConvert::UTF8ToWStr(text);
    const std::string utf8 = CharsetConvert::WStrToUTF8(wide);
    if (CharsetConvert::UTF8ToWStr(utf8) != wide) __builtin_trap();

    std::vector<char16_t> units(room + 1, u'\xAAAA');
    const size_t written = CharsetConvert::utf8ToUtf16(units.data(), room, text.data(), text.size());
    if (written > room || units[room] != u'\xAAAA') __builtin_trap();
    size_t at = 0;
    char32_t point = 0;
    while (at < text.size()) {
        const size_t before = at;
        CharsetConvert::decodeOne(text.data(), text.size(), at, point);
        if (at <= before || at > text.size()) __builtin_trap();
    }

    bool replaced = false;
    const std::u16string utf16 = engine::Utf16::fromUtf8(text, &replaced);
    const std::string back = engine::Utf16::toUtf8(utf16);
    if (!replaced && back != text) __builtin_trap();
    if (engine::Utf16::fromUtf8(back) != utf16) __builtin_trap();

    // The same bytes taken as wide text (arbitrary values, surrogates, past U+10FFFF) and as UTF-16.
    std::wstring raw(text.size() / sizeof(wchar_t), L'\0');
    std::memcpy(raw.data(), text.data(), raw.size() * sizeof(wchar_t));
    CharsetConvert::WStrToUTF8(raw);
    std::u16string rawUnits(text.size() / 2, u'\0');
    std::memcpy(rawUnits.data(), text.data(), rawUnits.size() * 2);
    engine::Utf16::toUtf8(rawUnits);

    std::string gb, again;
    if (CodeConvert::Utf8ToGB2312(text, gb) && (!CodeConvert::GB2312ToUtf8(gb, again) || again != text)) __builtin_trap();
    CodeConvert::GB2312ToUtf8(text, gb);

    // Digit texts get their thousands separators, also into a buffer too small for them.
    CodeConvert::insertCommaToNum(text);
    char small[8];
    CodeConvert::insertCommaToNum(small, text.c_str());
    if (std::strlen(small) >= sizeof small) __builtin_trap();
    FuzzWorld::endInput();
    return 0;
}

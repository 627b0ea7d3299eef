// UTF-8 to and from wide text (one code point per wchar_t) and UTF-16, for texts drawn
// character by character. Malformed UTF-8 never reads past its end.
#pragma once

#include <cstddef>
#include <string>

class CharsetConvert {
public:
    // Each code point as 1 to 4 bytes; a value above 0x10FFFF or a surrogate becomes "?".
    static std::string WStrToUTF8(const std::wstring& text);
    // Each malformed sequence (truncated, overlong, bad continuation, surrogate, above
    // 0x10FFFF) becomes U+FFFD, with one log line per text.
    static std::wstring UTF8ToWStr(const std::string& text);
    // Decodes into at most `count` UTF-16 units (surrogate pairs above 0xFFFF, written only
    // when both fit) and answers how many were written. Stops at the first malformed
    // sequence, at a NUL, or at the end of `length` bytes.
    static size_t utf8ToUtf16(char16_t* out, size_t count, const char* text, size_t length);

    // One code point from text[at]; on success sets `point`, moves `at` past it and answers
    // true. On a malformed sequence answers false and moves `at` past one byte.
    static bool decodeOne(const char* text, size_t length, size_t& at, char32_t& point);
};

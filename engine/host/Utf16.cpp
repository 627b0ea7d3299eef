// Our own conversion: JNI's "UTF" calls use modified UTF-8, which breaks texts beyond the BMP.
#include "engine/host/Utf16.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

std::u16string Utf16::fromUtf8(const std::string& text, bool* pReplaced) {
    std::u16string out;
    out.reserve(text.size());
    bool replaced = false;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which rules out overlong forms,
        // surrogates and values past U+10FFFF (the well-formed byte sequences of UTF-8).
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2; cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3; cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4; cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        if (length == 0) {
            out += static_cast<char16_t>(kReplacement);
            replaced = true;
            ++i;
            continue;
        }
        size_t taken = 1;
        bool good = true;
        for (; taken < length; ++taken) {
            if (i + taken >= n) { good = false; break; }
            const uint8_t byte = static_cast<uint8_t>(text[i + taken]);
            const uint8_t lo = taken == 1 ? low : 0x80;
            const uint8_t hi = taken == 1 ? high : 0xBF;
            if (byte < lo || byte > hi) { good = false; break; }
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (good) {
            appendUtf16(out, cp);
        } else {
            out += static_cast<char16_t>(kReplacement);
            replaced = true;
        }
        i += taken;
    }
    if (pReplaced) *pReplaced = replaced;
    return out;
}

std::string Utf16::toUtf8(const char16_t* units, size_t count, bool* pReplaced) {
    std::string out;
    out.reserve(count);
    bool replaced = false;
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
            replaced = true;
        } else {
            appendUtf8(out, unit);
        }
    }
    if (pReplaced) *pReplaced = replaced;
    return out;
}

}  // namespace engine

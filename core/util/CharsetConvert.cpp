// UTF-8 coding by hand: every length and continuation byte is checked, so damaged text from
// a server or the host cannot make a decoder read past the end.
#include "core/util/CharsetConvert.h"

#include "engine/base/Log.h"

bool CharsetConvert::decodeOne(const char* text, size_t length, size_t& at, char32_t& point) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[at];
    size_t need;
    char32_t value, least;
    if (lead < 0x80) {
        point = lead;
        ++at;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, least = 0x10000;
    } else {
        ++at;  // a continuation byte or 0xF8..0xFF cannot start a sequence
        return false;
    }
    if (length - at <= need) {
        ++at;
        return false;
    }
    for (size_t i = 1; i <= need; ++i) {
        const unsigned char c = p[at + i];
        if ((c & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        value = value << 6 | (c & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return false;
    }
    point = value;
    at += need + 1;
    return true;
}

std::string CharsetConvert::WStrToUTF8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += '?';  // a lone surrogate has no UTF-8 form
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

std::wstring CharsetConvert::UTF8ToWStr(const std::string& text) {
    static_assert(sizeof(wchar_t) >= 4, "wide text holds whole code points");
    std::wstring out;
    out.reserve(text.size());
    size_t bad = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t point;
        if (decodeOne(text.data(), text.size(), at, point)) {
            out += static_cast<wchar_t>(point);
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            ++bad;
        }
    }
    if (bad > 0) {
        engine::log(engine::LogLevel::Warning, "CharsetConvert: %zu malformed UTF-8 byte(s) replaced", bad);
    }
    return out;
}

size_t CharsetConvert::utf8ToUtf16(char16_t* out, size_t count, const char* text, size_t length) {
    if (!out || !text) return 0;
    size_t written = 0;
    for (size_t at = 0; at < length && text[at] != '\0';) {
        size_t next = at;
        char32_t point;
        if (!decodeOne(text, length, next, point)) break;
        if (point < 0x10000) {
            if (written + 1 > count) break;
            out[written++] = static_cast<char16_t>(point);
        } else {
            if (written + 2 > count) break;
            const char32_t v = point - 0x10000;
            out[written++] = static_cast<char16_t>(0xD800 | v >> 10);
            out[written++] = static_cast<char16_t>(0xDC00 | (v & 0x3FF));
        }
        at = next;
    }
    return written;
}

// Base64 codec; decoding never writes past the room it was given.
#include "core/util/CBase64.h"

const char CBase64::kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";

namespace {

constexpr char kPad = '=';

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '_') return 62;
    if (c == '-') return 63;
    return -1;
}

}  // namespace

bool CBase64::Encode(const unsigned char* bytes, size_t length, char* out, size_t* size) {
    const size_t need = (length + 2) / 3 * 4 + 1;
    if (!out || !size || *size < need || (!bytes && length > 0)) return false;
    size_t o = 0;
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        const unsigned int v = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        out[o++] = kAlphabet[v >> 18 & 63];
        out[o++] = kAlphabet[v >> 12 & 63];
        out[o++] = left > 1 ? kAlphabet[v >> 6 & 63] : kPad;
        out[o++] = left > 2 ? kAlphabet[v & 63] : kPad;
    }
    out[o] = '\0';
    *size = o;
    return true;
}

std::string CBase64::Encode(const unsigned char* bytes, size_t length) {
    std::string text((length + 2) / 3 * 4 + 1, '\0');
    size_t size = text.size();
    if (!Encode(bytes, length, text.data(), &size)) return "";
    text.resize(size);
    return text;
}

bool CBase64::Decode(const std::string& text, unsigned char* out, size_t* size) {
    if (!out || !size) return false;
    const size_t room = *size;
    size_t o = 0;
    unsigned int group = 0;
    int have = 0, pads = 0;
    auto flush = [&](int bytes) {
        if (o + static_cast<size_t>(bytes) > room) return false;
        if (bytes > 0) out[o++] = static_cast<unsigned char>(group >> 16);
        if (bytes > 1) out[o++] = static_cast<unsigned char>(group >> 8);
        if (bytes > 2) out[o++] = static_cast<unsigned char>(group);
        return true;
    };
    for (char c : text) {
        int v;
        if (c == kPad) {
            if (have < 2) continue;  // padding cannot stand in the first half of a group
            v = 0;
            ++pads;
        } else {
            v = valueOf(c);
            if (v < 0 || pads > 0) continue;
        }
        group = group << 6 | static_cast<unsigned int>(v);
        if (++have == 4) {
            if (!flush(3 - pads)) {
                *size = o;
                return false;
            }
            if (pads > 0) {
                *size = o;
                return true;
            }
            group = 0;
            have = 0;
        }
    }
    if (have >= 2) {
        group <<= 6 * (4 - have);
        if (!flush(have - 1 - pads)) {
            *size = o;
            return false;
        }
    }
    *size = o;
    return true;
}

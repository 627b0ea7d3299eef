// UTF-8 decoding and the character classes the line breaker needs.
#include "engine/text/CodePoints.h"

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    // Enough for the worst case, as each code point uses up at least one byte.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // minimum is the smallest code point that needs this many bytes. It exposes overlong forms
        // later: C0 80 decodes to 0, below 0x80, and is refused.
        if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; minimum = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; minimum = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; minimum = 0x10000; }
        else {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // Makes sure the last continuation byte lies inside the text before any is read.
        bool ok = i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacementCharacter);
            // Moves on by one byte, not the whole sequence, so a good character after a broken
            // start survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool isLineBreakingIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)      // CJK radicals
        || (c >= 0x3000 && c <= 0x303F)      // CJK symbols and punctuation
        || (c >= 0x3040 && c <= 0x30FF)      // hiragana, katakana
        || (c >= 0x3100 && c <= 0x31FF)      // bopomofo, kana extensions
        || (c >= 0x3400 && c <= 0x4DBF)      // extension A
        || (c >= 0x4E00 && c <= 0x9FFF)      // unified ideographs
        || (c >= 0xAC00 && c <= 0xD7AF)      // Hangul syllables
        || (c >= 0xF900 && c <= 0xFAFF)      // compatibility ideographs
        || (c >= 0xFF00 && c <= 0xFFEF)      // full-width forms
        || (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// U+3000, the ideographic space, is accepted here and by isLineBreakingIdeograph too, so a caller
// that treats the two classes differently must mind which it asks first.
bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace engine

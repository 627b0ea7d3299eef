// UTF-8 <-> UTF-16 for texts crossing to Java, where code points beyond the BMP are surrogate pairs.
#pragma once

#include <string>

namespace engine {

class Utf16 {
public:
    // Ill-formed input (stray continuation bytes, overlong forms, encoded surrogates, values past
    // U+10FFFF, cut sequences) becomes U+FFFD, one per maximal ill-formed subpart, so a bad byte
    // never swallows the good text after it. *pReplaced tells whether that happened.
    static std::u16string fromUtf8(const std::string& text, bool* pReplaced = nullptr);
    // A lone surrogate becomes U+FFFD.
    static std::string toUtf8(const char16_t* units, size_t count, bool* pReplaced = nullptr);
    static std::string toUtf8(const std::u16string& text, bool* pReplaced = nullptr) {
        return toUtf8(text.data(), text.size(), pReplaced);
    }
};

}  // namespace engine

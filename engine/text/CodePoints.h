// UTF-8 to code points for the text layouts: every invalid byte becomes U+FFFD, never a crash.
#pragma once

#include <string>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Overlong forms, surrogates, code points above U+10FFFF, stray continuation bytes and
// sequences cut short each give one U+FFFD per offending byte, so a damaged text keeps its
// length roughly and the rest of it still reads.
std::u32string decodeUtf8(const std::string& text);

// Characters between which a line may break without a space: CJK ideographs, kana, Hangul
// syllables, and the full-width forms and punctuation that sit among them.
bool isLineBreakingIdeograph(char32_t c);
// Space and tab count as word separators; no-break space does not.
bool isBreakingSpace(char32_t c);

}  // namespace engine

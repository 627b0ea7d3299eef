// The JSON grammar checked strictly before cJSON reads a text: cJSON is lenient (it takes "-01",
// "2.", raw control characters, NUL and form feed between tokens, and cuts a string at
// "\u0000"), and a text it bends that way reads as something other than what was sent.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class JsonGrammar {
public:
    // True when the text is exactly one JSON value as RFC 8259 writes it: white space only
    // (space, tab, line feed, carriage return) around tokens, and a UTF-8 byte-order mark allowed
    // first. Also refused: "\u0000" (values hold C strings, which it would cut short) and a
    // "\u" surrogate that is not one half of a pair. Otherwise false, with the byte offset and
    // what is wrong there. The bytes of a string are not checked as UTF-8; nesting is not
    // limited here.
    static bool check(const std::string& text, size_t& offset, const char*& why);
};

}  // namespace engine

// JSON text to and from engine values (cJSON underneath).
//
// Reading: objects become Dictionary (key order kept; a repeated key keeps its first place and
// its last value), arrays Array, strings String, true/false Bool. A number becomes Integer
// when its value is integral and within int range (so 3, 3.0 and 1e3 are all Integer), else
// Double (2.5, 1e10, 2147483648). null is left out of a Dictionary (the key is absent) and
// becomes an empty String in an Array (so later members keep their index); a null root gives
// nullptr without a log line. Text that is not strictly JSON (see JsonGrammar: "-01", "2.",
// raw control characters, white space other than space, tab and line ends, trailing text),
// "\u0000" in a string or a name, or nesting deeper than kMaxDepth gives nullptr and one log
// line; cJSON alone would bend some of these into other values.
//
// Writing keeps kinds and order: Integer as an integer, Float and Double as a real (an
// integral value gets ".0", so other readers see a real), Bool as true/false, String escaped.
// A non-finite real is written as null (logged). A value of another kind, or nesting deeper
// than kMaxDepth, refuses the whole text: "" and one log line.
#pragma once

#include <string>

namespace engine {

class Array;
class Dictionary;
class Ref;

class JsonValues {
public:
    static constexpr int kMaxDepth = 1000;  // the parser's own nesting limit

    // Results are autoreleased.
    static Ref* fromJson(const std::string& text);
    // nullptr (logged) also when the root is of another kind.
    static Dictionary* dictionaryFromJson(const std::string& text);
    static Array* arrayFromJson(const std::string& text);

    // Compact by default; pretty is indented with tabs.
    static std::string toJson(const Ref* value, bool pretty = false);
};

}  // namespace engine

// XML property lists to and from engine values.
//
// Reading maps <dict> to Dictionary (key order kept), <array> to Array, <string>, <date> and
// <data> to String (data without its whitespace), <integer> to Integer when it fits an int and
// to Double when it does not, <real> to Double, <true/> and <false/> to Bool. A file that is not
// well-formed, holds an unknown element, a value that does not parse, a <key> without a value
// or nesting deeper than kMaxDepth gives nullptr and one log line.
//
// Writing puts the standard header and DOCTYPE first; Integer becomes <integer>, Float and
// Double <real>, Bool <true/>/<false/>, String <string>, escaped. A value of another kind, text
// holding NUL, or nesting deeper than kMaxDepth refuses the whole write (one log line).
#pragma once

#include <string>

namespace engine {

class Array;
class Dictionary;
class Ref;

class PropertyList {
public:
    static constexpr int kMaxDepth = 1000;

    // Results are autoreleased. File names go through FileUtils::fullPathForFilename.
    static Ref* objectFromString(const std::string& text);
    static Ref* objectFromFile(const std::string& name);
    // nullptr (logged) also when the root is of the other kind.
    static Dictionary* dictionaryFromString(const std::string& text);
    static Dictionary* dictionaryFromFile(const std::string& name);
    static Array* arrayFromString(const std::string& text);
    static Array* arrayFromFile(const std::string& name);

    // "" when refused.
    static std::string toString(const Ref* root);
    // Atomic through FileUtils: on failure the old file stays as it was.
    static bool writeToFile(const Ref* root, const std::string& path);
};

}  // namespace engine

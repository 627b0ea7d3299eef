// Small colour, text and file helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class String;
}

class Tools {
public:
    // r << 16 | g << 8 | b, and back.
    static int convertColorToInt(uint8_t r, uint8_t g, uint8_t b);
    static engine::Color3B convertColorFromInt(int color);

    // Appends the pieces between separators, left to right; empty pieces between separators
    // are kept, an empty last piece is not, an empty text adds nothing. An empty separator
    // cannot split anything: a non-empty text is added whole (logged).
    static void splitString(const std::string& text, const std::string& separator,
                            std::vector<std::string>& list);
    // "%s_%s".
    static std::string make_key(const std::string& a, const std::string& b);

    // Replaces the file as a whole (the old contents stay until the new ones are safely
    // written); false when it cannot be written.
    static bool saveToFile(const void* bytes, size_t length, const std::string& path);
    static bool removeFile(const std::string& path);
    // Parents too, 0755 less the process's umask; true also when the folder exists.
    static bool createDirectory(const std::string& path);

    // Every occurrence of `from`, scanning on after each replacement text; an empty `from`
    // changes nothing.
    static void replace_string(std::string& text, const std::string& from, const std::string& to);
    // Percent-encoding of everything but letters, digits and "-._~", in an autoreleased string.
    static engine::String* urlEncode(const std::string& text);
    // The same as plain text, for query strings built here.
    static std::string percentEncode(const std::string& text);
    // The first `length` bytes.
    static std::string trimString(const std::string& text, size_t length);
    // Extracts every entry of a zip archive under the folder (the folder text is prefixed to
    // each entry name; names ending in "/" become folders). False at the first failure; an
    // archive that is damaged or names a path outside the folder writes nothing.
    static bool uncompress(const std::string& zipPath, const std::string& folder);
    // "%s%s".
    static std::string getCategoryFileName(const std::string& folder, const std::string& name);
    // The part after the last "/", or the whole path without one.
    static std::string getPureFileName(const std::string& path);
};

// Base64 with the program's own alphabet: A-Z a-z 0-9 then "_" (62) and "-" (63), "=" pads.
#pragma once

#include <cstddef>
#include <string>

class CBase64 {
public:
    // False when the buffer is missing or smaller than 4 x ceil(length / 3) + 1; otherwise
    // writes the text and a NUL and sets size to the text's length.
    static bool Encode(const unsigned char* bytes, size_t length, char* out, size_t* size);
    static std::string Encode(const unsigned char* bytes, size_t length);
    // Characters outside the alphabet are skipped; "=" counts as zero and shortens the last
    // group, and decoding ends with that group. A last group of two or three characters
    // gives one or two bytes; a single character gives none. False when the buffer (its
    // room is the in value of size) is too small for the next group; size is then the
    // count decoded so far. Otherwise true and size is the decoded count.
    static bool Decode(const std::string& text, unsigned char* out, size_t* size);

    static const char kAlphabet[];
};

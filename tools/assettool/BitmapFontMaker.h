// Renders a set of characters of a TTF with FreeType into one PNG page and its text .fnt
// description (the BMFont text layout: info, common, page, chars, char, kernings, kerning).
#pragma once

#include <string>

namespace assettool {

class BitmapFontMaker {
public:
    // Writes "<name>.fnt" and "<name>.png" into folder; characters must be ASCII.
    static bool make(const std::string& ttfPath, int pixelSize, const std::string& characters,
                     const std::string& folder, const std::string& name);
};

}  // namespace assettool

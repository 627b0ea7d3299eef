// What every screen's texts need: the GL view's horizontal scale (labels are made at a design size
// times it and drawn at its inverse) and the active language's text for a key.
#pragma once

#include <string>

class ScreenText {
public:
    // 1 without a view or with a view not yet sized.
    static float viewScaleX();
    // The key itself when the language has no such text (or no table is loaded).
    static std::string localized(const std::string& key);
};

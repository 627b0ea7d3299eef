// Fonts for the text tests: Debian's DejaVu as the main font, a fresh font library per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/text/FontLibrary.h"

namespace texttest {

inline const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const std::string kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
inline const std::string kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline const std::string kLoma = "/usr/share/fonts/truetype/tlwg/Loma.ttf";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FontLibrary::destroyInstance();
        engine::FontLibrary::getInstance()->setDefaultFontFile(kDejaVuBold);
    }
    void TearDown() override { engine::FontLibrary::destroyInstance(); }
};

}  // namespace texttest

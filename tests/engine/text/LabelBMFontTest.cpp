// Bitmap-font labels: glyph sprites from the layout, reused on change, cascading colour, batching.
#include <gtest/gtest.h>

#include "BMFontFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/LabelBMFont.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Runs labels with no renderer, from a font file whose page picture is not written, so what is
// checked here comes from the layout and the sprite tree alone. TearDown resets the director, then
// drains the autorelease pool so that unparented labels go, and empties the font cache last.
class LabelBMFontHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::destroyInstance();    // no surface: as a headless run without GL
        Director::getInstance()->reset();
        TempFolder::write(m_folder / "test.fnt", kBMFontFixture);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        PoolManager::drain();
        LabelBMFont::purgeCachedData();
    }
    std::string fnt() const { return m_folder / "test.fnt"; }
    TempFolder m_folder;
};

}  // namespace

TEST_F(LabelBMFontHeadless, GlyphSpritesFollowTheLayoutAndAreReused) {
    LabelBMFont* label = LabelBMFont::create("AV W", fnt());
    ASSERT_NE(label, nullptr);
    // 10 - 2 + 10 + 10 + 10 across, by one line of 24. The space adds width but no sprite, hence
    // three glyphs for four characters.
    EXPECT_EQ(label->getContentSize(), Size(38, 24));
    ASSERT_EQ(label->getGlyphCount(), 3u);
    // A sits at x 1 (its offset), 5 px below the line top, 9 x 14: centred at (5.5, 12).
    Sprite* a = label->getGlyphSprite(0);
    EXPECT_EQ(a->getPosition(), Point(5.5f, 24.f - 5.f - 7.f));
    EXPECT_EQ(a->getTextureRect(), Rect(0, 0, 9, 14));
    // V's quad starts at 10 - 2 = 8, and half its width of 9 puts the centre at 12.5.
    EXPECT_EQ(label->getGlyphSprite(1)->getPositionX(), 8.f + 4.5f);       // kerned
    // Two numberings meet here: getGlyphSprite counts drawn glyphs, while the tag is the
    // character's index in the string, so the space makes them differ.
    EXPECT_EQ(label->getChildByTag(3), label->getGlyphSprite(2));           // W is character 3
    EXPECT_EQ(label->getString(), "AV W");

    label->setString("W");
    EXPECT_EQ(label->getGlyphCount(), 1u);
    EXPECT_EQ(label->getGlyphSprite(0), a);                                 // reused
    // The two sprites no longer needed stay as hidden children, ready for a longer string, so the
    // child count is not the glyph count.
    EXPECT_EQ(label->getChildrenCount(), 3u);
    EXPECT_FALSE(label->getChildren()[2]->isVisible());
    EXPECT_EQ(label->getContentSize(), Size(10, 24));

    label->setWidth(25);
    label->setString("WW WW");
    // "WW WW" needs 50 and wraps into two lines of 24. The content width is the limit of 25, not
    // the 20 the words take up.
    EXPECT_EQ(label->getContentSize(), Size(25, 48));
    label->setAlignment(TextHAlignment::Right);
    // Sprite 3 is the second W of the second line: 25 - 20 = 5 of shift, 10 for the W before it,
    // and 4.5 to its centre.
    EXPECT_EQ(label->getGlyphSprite(3)->getPositionX(), 5.f + 10.f + 4.5f);   // "WW" moved 5 right

    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    EXPECT_EQ(label->getGlyphSprite(0)->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(label->getGlyphSprite(0)->getDisplayedOpacity(), 128);

    ScopedLogCapture capture;
    EXPECT_EQ(LabelBMFont::create("x", m_folder / "missing.fnt"), nullptr);
    EXPECT_FALSE(label->setFntFile(m_folder / "missing.fnt"));
    // A failed font change has to leave the label on the font it had, which the string set next
    // relies on.
    EXPECT_EQ(label->getFntFile(), fnt());
    label->setString("AZ");
    EXPECT_EQ(label->getMissingGlyphCount(), 1u);
    EXPECT_EQ(label->getGlyphCount(), 1u);
    // Only a lower bound, since several of the steps above may log.
    EXPECT_GE(capture.count(), 1u);
}

// Runs labels against a real surface so pixels and draw calls can be checked. The base SetUp comes
// first and its TearDown last, so the director and the font cache are cleared while the base's
// setup still stands.
class LabelBMFontOnSurface : public rendertest::RenderTest {
protected:
    void SetUp() override {
        rendertest::RenderTest::SetUp();
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        LabelBMFont::purgeCachedData();
        rendertest::RenderTest::TearDown();
    }
};

TEST_F(LabelBMFontOnSurface, GlyphsDrawInOneBatchWithThePageTexture) {
    // A white page: every glyph quad draws solid.
    Image page;
    // 128 x 64 pixels of 4 bytes, the page size the .fnt declares.
    std::vector<uint8_t> white(128 * 64 * 4, 255);
    ASSERT_TRUE(page.initWithRawData(white.data(), 128, 64, true));
    // The name has to be the one in the font's page line, in the same folder, and the picture has
    // to exist before the label is created.
    ASSERT_TRUE(page.saveToPng(path("test font.png")));
    TempFolder::write(path("test.fnt"), kBMFontFixture);

    LabelBMFont* label = LabelBMFont::create("AVW", path("test.fnt"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    // The sprites share the page texture, which is what lets one batch draw them in a single call.
    EXPECT_EQ(label->getGlyphSprite(0)->getTexture(), label->getTexture());
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(label->getTexture());
    ASSERT_NE(batch, nullptr);
    batch->addChild(label);
    ASSERT_EQ(label->getParent(), batch);
    // With the anchor in the corner, surface positions are label positions plus (10, 20), which
    // the pixel checks below rely on.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(10, 20);

    m_pRenderer->beginFrame();
    batch->visit();
    m_pRenderer->flush();
    EXPECT_EQ(batch->getQuadCount(), 3u);
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 1u);
    // A: x 1..10, y 24-5-14 = 5..19 in the label, so 11..20 by 25..39 on the surface.
    EXPECT_TRUE(regionIs(12, 26, 19, 38, Color4B(255, 255, 255, 255), 2));
    // The glyphs' lowest row is 20 + 5 = 25, so the strip below y 24 has to stay black.
    EXPECT_TRUE(regionIs(0, 0, 128, 24, Color4B(0, 0, 0, 255), 0));
}

TEST_F(LabelBMFontOnSurface, AMissingPagePictureDrawsNothingRatherThanBoxes) {
    TempFolder::write(path("test.fnt"), kBMFontFixture);     // no "test font.png" beside it
    ScopedLogCapture capture;
    LabelBMFont* label = LabelBMFont::create("AVW", path("test.fnt"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    // Glyph layout needs only the .fnt, so the sprites exist even without a texture.
    EXPECT_EQ(label->getGlyphCount(), 3u);
    label->setPosition(64, 64);
    m_pRenderer->beginFrame();
    // Several visits, so that a load retried or logged on each frame would show in the log count
    // below.
    for (int frame = 0; frame < 3; ++frame) label->visit();
    m_pRenderer->flush();
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 0u);
    EXPECT_TRUE(regionIs(0, 0, 128, 128, Color4B(0, 0, 0, 255), 0));
    EXPECT_EQ(capture.count(), 1u);     // the texture cache's, once
}

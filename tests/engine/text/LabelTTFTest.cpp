// TTF labels: content size from the layout headless, and a texture of that size drawn in its box.
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelTTF.h"

using namespace engine;

namespace {

// Runs labels with no renderer, so sizes and bitmaps have to come from the CPU side alone. The
// text fixture's SetUp comes first and its TearDown last, with the director reset and the
// autorelease pool drained in between.
class LabelHeadless : public texttest::TextTest {
protected:
    void SetUp() override {
        texttest::TextTest::SetUp();
        Renderer::destroyInstance();    // no surface: as a headless run without GL
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        PoolManager::drain();
        texttest::TextTest::TearDown();
    }
};

// Gives the expected size from the rasterizer itself, so no font metrics are written into the
// tests. It takes pixels, not points, and lays out centred; a label compares equal only while its
// own options give the same layout.
Size measured(const std::string& text, float px, Size dims = Size(), TextStyle style = TextStyle()) {
    TextLayoutOptions o;
    o.fontSize = px;
    o.dimensions = dims;
    o.hAlignment = TextHAlignment::Center;
    return TextRasterizer::measure(text, o, style);
}

}  // namespace

TEST_F(LabelHeadless, ContentSizeFollowsTheLayoutThroughEverySetter) {
    // Opened before the first label, so the zero count further down covers creation, the setters
    // and the visit without a texture.
    ScopedLogCapture capture;
    LabelTTF* label = LabelTTF::create("Score", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), measured("Score", 24));
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));

    label->setString("Score 1,000,000");
    EXPECT_EQ(label->getContentSize(), measured("Score 1,000,000", 24));
    label->setFontSize(30);
    EXPECT_EQ(label->getContentSize(), measured("Score 1,000,000", 30));
    // A height of 0 leaves the box open downwards: the text wraps at 100 and the label grows
    // taller than a single line.
    label->setDimensions(Size(100, 0));
    EXPECT_EQ(label->getContentSize(), measured("Score 1,000,000", 30, Size(100, 0)));
    EXPECT_GT(label->getContentSize().height, measured("S", 30).height);
    label->setDimensions(Size(200, 90));
    label->setVerticalAlignment(TextVAlignment::Center);
    // With both dimensions set, the content size is the box itself, whatever the text measures.
    EXPECT_EQ(label->getContentSize(), Size(200, 90));

    label->enableStroke(Color3B::BLACK, 2);
    // The stroke of 2 is added on both sides of each axis: 200 + 4 by 90 + 4.
    EXPECT_EQ(label->getContentSize(), Size(204, 94));
    label->enableShadow(Size(3, -3), 0.5f, 0);
    // An unblurred shadow widens each axis by the size of its offset: 204 + 3 by 94 + 3.
    EXPECT_EQ(label->getContentSize(), Size(207, 97));
    // The text box starts 2 from the left for the stroke, and 2 + 3 = 5 from the bottom because
    // the shadow falls downwards.
    EXPECT_EQ(label->getTextRect(), Rect(2, 5, 200, 90));
    label->disableStroke();
    label->disableShadow();
    EXPECT_EQ(label->getContentSize(), Size(200, 90));

    // The bitmap is made on the CPU at the content size; without a surface there is no texture.
    const TextBitmap& bitmap = label->getBitmap();
    // At a scale factor of 1, bitmap pixels and content points are the same number.
    EXPECT_EQ(Size(bitmap.width, bitmap.height), label->getContentSize());
    EXPECT_EQ(label->getTexture(), nullptr);
    label->visit();
    EXPECT_EQ(capture.count(), 0u);

    // Points are pixels over the content scale factor.
    Director::getInstance()->setContentScaleFactor(2.f);
    LabelTTF* sharp = LabelTTF::create("Score", "", 24);
    // 24 points at a factor of 2 are laid out at 48 pixels, then halved to give points.
    EXPECT_EQ(sharp->getContentSize(), measured("Score", 48) / 2.f);
    // The bitmap keeps the full pixel width; only the content size is divided.
    EXPECT_EQ(sharp->getBitmap().width, static_cast<int>(measured("Score", 48).width));

    LabelTTF* empty = LabelTTF::create("", "", 24);
    // Only the width is pinned to 0 for empty text; the height is left open.
    EXPECT_EQ(empty->getContentSize().width, 0.f);
    EXPECT_TRUE(empty->getBitmap().empty());
}

// Draws labels on a real surface with a fresh font library whose default font is set to a known
// file, so an empty font name gives the same face in each run. The library is destroyed again
// afterwards so that this default does not reach other tests.
class LabelOnSurface : public rendertest::RenderTest {
protected:
    void SetUp() override {
        rendertest::RenderTest::SetUp();
        FontLibrary::destroyInstance();
        FontLibrary::getInstance()->setDefaultFontFile(texttest::kDejaVuBold);
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        FontLibrary::destroyInstance();
        rendertest::RenderTest::TearDown();
    }
};

TEST_F(LabelOnSurface, TextureMatchesTheContentSizeAndInkStaysInTheBox) {
    LabelTTF* label = LabelTTF::create("Hi", "", 40);
    ASSERT_NE(label, nullptr);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    // Asking twice without a change has to return the same texture, not rasterize again.
    EXPECT_EQ(label->getTexture(), texture);        // kept until the text changes
    Sprite* picture = Sprite::createWithTexture(texture);     // the label's picture on a sprite
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), label->getContentSize());

    // Pure red makes the pixel test simple: red tells ink from background, and green has to stay 0
    // throughout.
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(64, 64);
    label->visit();
    m_pRenderer->flush();
    Rect box = label->getBoundingBox();
    // The box is widened to whole pixels, since a centred label with an odd size has its edges on
    // half pixels.
    int x0 = static_cast<int>(std::floor(box.getMinX())), y0 = static_cast<int>(std::floor(box.getMinY()));
    int x1 = static_cast<int>(std::ceil(box.getMaxX())), y1 = static_cast<int>(std::ceil(box.getMaxY()));
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(m_pRenderer->readPixels(0, 0, rendertest::kSurface, rendertest::kSurface, rgba));
    size_t inside = 0, outside = 0;
    for (int y = 0; y < rendertest::kSurface; ++y)
        for (int x = 0; x < rendertest::kSurface; ++x) {
            // Four bytes per pixel, row after row; the cast makes the index arithmetic run in
            // size_t.
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * rendertest::kSurface + x) * 4];
            // Faint antialiased edges, at 128 or less, count as background.
            bool ink = p[0] > 128;
            EXPECT_EQ(p[1], 0) << x << "," << y;        // the tint leaves no green
            if (!ink) continue;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) ++inside;
            else ++outside;
        }
    // Without this a blank surface would pass, as it has no ink outside the box either.
    EXPECT_GT(inside, 100u);
    EXPECT_EQ(outside, 0u);

    label->setString("Hi!");
    // The new texture is checked by its size, which has to follow the longer text; the old one
    // would still have the size of "Hi".
    Texture2D* again = label->getTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getContentSize(), label->getContentSize());
}

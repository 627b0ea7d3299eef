// Nine-slice sprites: slice layout at a size, shrinking caps, colour reaching slices and children.
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "WidgetFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;

namespace {

using Rects = std::vector<Rect>;

// Walks the slice enum by its integer values, so the result follows the enum's own order: bottom
// row first, left to right. The expected lists below are compared element by element and must keep
// that order.
Rects sliceRects(const Scale9Sprite* s) {
    Rects out;
    for (int i = 0; i < kScale9SliceCount; ++i) out.push_back(s->getSliceRect(static_cast<Scale9Slice>(i)));
    return out;
}

// A 90 x 60 picture whose centre is (20, 10, 50, 30): caps left 20, right 20, top 10, bottom 20.
const Rect kPicture(0.f, 0.f, 90.f, 60.f);
// The rectangle is in picture coordinates with y running down, so its 10 is the top cap, while the
// slice rectangles have y running up. That is why the 20-high bottom cap comes first in the
// expected lists and the 10-high top cap last.
const Rect kInsets(20.f, 10.f, 50.f, 30.f);

}  // namespace

class Scale9LayoutTest : public widgettest::WidgetFixture {};

TEST_F(Scale9LayoutTest, SlicesKeepTheirCapsAtAnySizeAndShrinkThemInProportionBelowTwoCaps) {
    struct Case {
        Size size;
        Rects expected;   // bottom row first, left to right
    };
    // At 200 x 100 the centre takes what the caps leave: 200 - 20 - 20 = 160 wide and 100 - 10 -
    // 20 = 70 high. At 30 x 15 the caps no longer fit, so each axis scales by itself: 30/40 turns
    // 20 and 20 into 15 and 15, and 15/30 turns bottom 20 and top 10 into 10 and 5. The centre
    // shrinks to zero and never goes negative.
    const Case cases[] = {
        {Size(200.f, 100.f),
         {Rect(0, 0, 20, 20), Rect(20, 0, 160, 20), Rect(180, 0, 20, 20), Rect(0, 20, 20, 70), Rect(20, 20, 160, 70),
          Rect(180, 20, 20, 70), Rect(0, 90, 20, 10), Rect(20, 90, 160, 10), Rect(180, 90, 20, 10)}},
        {Size(90.f, 60.f),
         {Rect(0, 0, 20, 20), Rect(20, 0, 50, 20), Rect(70, 0, 20, 20), Rect(0, 20, 20, 30), Rect(20, 20, 50, 30),
          Rect(70, 20, 20, 30), Rect(0, 50, 20, 10), Rect(20, 50, 50, 10), Rect(70, 50, 20, 10)}},
        {Size(30.f, 15.f),
         {Rect(0, 0, 15, 10), Rect(15, 0, 0, 10), Rect(15, 0, 15, 10), Rect(0, 10, 15, 0), Rect(15, 10, 0, 0),
          Rect(15, 10, 15, 0), Rect(0, 10, 15, 5), Rect(15, 10, 0, 5), Rect(15, 10, 15, 5)}},
    };
    for (const Case& c : cases) {
        // Layout depends on the picture rectangle and the insets alone, so a null texture is
        // enough here and nothing has to be drawn.
        Scale9Sprite* s = Scale9Sprite::createWithTexture(nullptr, kPicture, kInsets);
        s->setPreferredSize(c.size);
        EXPECT_EQ(s->getContentSize(), c.size);
        EXPECT_EQ(sliceRects(s), c.expected) << c.size.width << "x" << c.size.height;
    }
}

TEST_F(Scale9LayoutTest, DefaultInsetsAreAThirdOfEachSideAndBadInsetsFallBackToThem) {
    // A zero rectangle asks for the default insets: 90 / 3 = 30 at the sides and 60 / 3 = 20 at
    // top and bottom. Without a preferred size the sprite takes the size of the picture.
    Scale9Sprite* s = Scale9Sprite::createWithTexture(nullptr, kPicture, Rect::ZERO);
    EXPECT_EQ(s->getContentSize(), Size(90.f, 60.f));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 30.f);
    EXPECT_FLOAT_EQ(s->getInsetTop(), 20.f);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 30.f);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 20.f);
    // 80 + 50 = 130 is more than the picture's width of 90, so the insets must read as thirds
    // again, not as left 80 with a negative right cap.
    s->setCapInsets(Rect(80.f, 10.f, 50.f, 30.f));   // runs past the right edge
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 30.f);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 30.f);
}

class Scale9DrawTest : public widgettest::DrawFixture {};

TEST_F(Scale9DrawTest, SlicesAreSpritesOfThePicturePiecesDrawnInOneCall) {
    Texture2D* t = solid(Color4B(255, 255, 255, 255), 90, 60);
    Scale9Sprite* s = Scale9Sprite::createWithTexture(t, kPicture, kInsets);
    // With the anchor at zero the position is the bottom-left corner, so the sprite covers x
    // 10..210 and y 10..110, the area counted below.
    s->setAnchorPoint(Point::ZERO);
    s->setPosition(Point(10.f, 10.f));
    s->setPreferredSize(Size(200.f, 100.f));
    for (int i = 0; i < kScale9SliceCount; ++i) {
        Sprite* slice = s->getSlice(static_cast<Scale9Slice>(i));
        ASSERT_NE(slice, nullptr);
        EXPECT_EQ(slice->getBoundingBox(), s->getSliceRect(static_cast<Scale9Slice>(i))) << i;
    }
    // The top-left piece comes from the picture's top-left corner (texture rows run down).
    EXPECT_EQ(s->getSlice(Scale9Slice::TopLeft)->getTextureRect(), Rect(0.f, 0.f, 20.f, 10.f));
    // Measured from the top-left of the picture, the bottom-right cap starts at 90 - 20 = 70 and
    // 60 - 20 = 40.
    EXPECT_EQ(s->getSlice(Scale9Slice::BottomRight)->getTextureRect(), Rect(70.f, 40.f, 20.f, 20.f));

    m_pScene->addChild(s);
    frame();
    // All nine slices use the same texture, which is what lets them go out as one batch.
    EXPECT_EQ(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 1u);
    // The exact count of 20000 pixels fails if a seam opens between two slices.
    EXPECT_EQ(litPixels(10, 10, 210, 110), 200 * 100);
    EXPECT_EQ(litPixels(0, 0, 256, 10), 0);
}

TEST_F(Scale9DrawTest, ColourAndOpacityReachTheSlicesAndChildrenAdded) {
    Scale9Sprite* s = Scale9Sprite::createWithTexture(solid(Color4B(255, 255, 255, 255), 9, 9), Rect(0, 0, 9, 9), Rect::ZERO);
    // One child joins before the colour is set and one after, because they get it in different
    // ways: the first when the change is passed down, the second when it is added.
    Sprite* before = Sprite::create();
    s->addChild(before);
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);
    Sprite* after = Sprite::create();
    s->addChild(after);
    for (Node* n : std::vector<Node*>{s->getSlice(Scale9Slice::Centre), s->getSlice(Scale9Slice::TopLeft), before, after}) {
        EXPECT_EQ(n->getDisplayedColor(), Color3B(255, 0, 0));
        EXPECT_EQ(n->getDisplayedOpacity(), 128);
    }
    // The slice pointers are fetched again after this call, since changed insets may replace the
    // slice sprites.
    s->setCapInsets(Rect(2.f, 2.f, 5.f, 5.f));   // new slices take the colour too
    EXPECT_EQ(s->getSlice(Scale9Slice::Centre)->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(s->getSlice(Scale9Slice::Centre)->getDisplayedOpacity(), 128);
}

// A message box on a GL surface: the screen behind is dimmed, the panel drawn white with
// rounded corners, and a pressed button's tint reaches its slices. A toast fades its white
// panel and its icons in over the screen.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "core/ui/ToastLayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace uitest;

namespace {

// One surface pixel per design point.
engine::Color4B pixelAt(float x, float y) {
    std::vector<uint8_t> rgba;
    // A failed read gives a colour that is none of the greys expected in these tests, so the check
    // fails instead of passing by chance.
    if (!engine::Renderer::getInstance()->readPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, rgba))
        return engine::Color4B(1, 2, 3, 4);
    // Y counts up from the bottom of the surface, as in the design space: the box's top corner is
    // read at 566 and its bottom one at 394.
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

::testing::AssertionResult grey(engine::Color4B c, int level, int tolerance = 3) {
    // Alpha is left out. The tolerance of 3 takes up rounding in the blending, so 124 to 130 pass
    // for level 127.
    if (std::abs(c.r - level) <= tolerance && std::abs(c.g - level) <= tolerance && std::abs(c.b - level) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts make the channels print as numbers and not as characters.
    return ::testing::AssertionFailure() << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not grey "
                                         << level;
}

}  // namespace

// Runs the fixture on a 640 x 960 surface, so that a design point is one pixel and pixelAt can
// take design coordinates unchanged. The surface is requested before the base SetUp runs.
class PopupDrawTest : public UiFixture {
protected:
    void SetUp() override {
        useGL(640, 960);
        UiFixture::SetUp();
    }
};

TEST_F(PopupDrawTest, TheBoxDimsTheScreenAndDrawsAWhiteRoundedPanel) {
    // Without a GL context there are no pixels to read, so the test leaves early.
    if (!m_pContext) return;
    // A white screen makes the dimming measurable: under black at opacity 128 it becomes 255 x 127
    // / 255 = 127.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    RecordingDelegate delegate;
    PopupLayer* box = openBox(&delegate, "Cancel", "Update");
    frames(1);

    EXPECT_TRUE(grey(pixelAt(30.f, 100.f), 127)) << "white below half-black";
    EXPECT_TRUE(grey(pixelAt(200.f, 540.f), 255)) << "the panel's white background";
    EXPECT_TRUE(grey(pixelAt(185.f, 420.f), 255)) << "a button";
    // The panel's corner is at (50, 568), so this point is two in from both edges: a square corner
    // would cover it with white, a rounded one leaves the dimmed screen.
    EXPECT_TRUE(grey(pixelAt(52.f, 566.f), 127)) << "outside the rounded top-left corner";
    EXPECT_TRUE(grey(pixelAt(52.f, 394.f), 127)) << "outside the rounded bottom-left corner";
    EXPECT_TRUE(grey(pixelAt(60.f, 480.f), 166)) << "the divider over the button row";
    // Just left of x 320, where the two buttons meet.
    EXPECT_TRUE(grey(pixelAt(319.f, 420.f), 166)) << "the divider between the buttons";

    down(185.f, 436.f);
    // The tint shows up in the pixels only after another frame has been drawn.
    frames(1);
    // The slice is white, so multiplying by the tint gives the tint itself, 232.
    EXPECT_TRUE(grey(pixelAt(150.f, 410.f), 232)) << "the pressed button's slices take its tint";
    EXPECT_TRUE(grey(pixelAt(560.f, 410.f), 255)) << "the other button stays white";
    up(185.f, 436.f);
    // Long enough for the exit to finish, so both the panel and the dimming are gone when the
    // pixel is read.
    seconds(0.3f);
    EXPECT_EQ(delegate.clicked, std::vector<int>{0});
    EXPECT_TRUE(grey(pixelAt(200.f, 540.f), 255)) << "white screen again";
    EXPECT_FALSE(inScene(box));
}

TEST_F(PopupDrawTest, TheBoxPictureIsLoadedAndItsSlicesFollowThePanelsOpacity) {
    if (!m_pContext) return;
    CascadingScale9Sprite* sprite = CascadingScale9Sprite::create(kImageFilePath, engine::Rect(0, 0, 32, 16));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(CascadingScale9Sprite::create("no_such_picture.png", engine::Rect(0, 0, 4, 4)), nullptr);
    engine::Node* panel = engine::Node::create();
    panel->addChild(sprite);
    sprite->setCascadeOpacityEnabled(true);
    // Set on the parent and read from the slices two levels down: a slice of full opacity under 64
    // must display 255 x 64 / 255 = 64.
    panel->setOpacity(64);
    for (int i = 0; i < engine::kScale9SliceCount; ++i) {
        // A slice may be absent, so a null is passed over.
        if (engine::Sprite* slice = sprite->getSlice(static_cast<engine::Scale9Slice>(i))) {
            EXPECT_EQ(slice->getDisplayedOpacity(), 64) << i;
        }
    }
}

TEST_F(PopupDrawTest, AToastFadesItsWhitePanelAndItsIconsInOverTheScreen) {
    if (!m_pContext) return;
    // Mid grey shows both errors: a white panel makes it lighter, a black box would make it
    // darker.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(127, 127, 127, 255)));
    ToastLayer* toast = ToastLayer::create("120", ToastLayer::kTypeCoins);
    ASSERT_NE(toast, nullptr);
    m_pScene->addChild(toast);
    // The panel is 448 x 179 around the middle; the check icon sits at its left, 67 high.
    const float checkX = 96.f + 0.16f * 448.f;
    // Half-way through the fade, white over 127 should give about 191, which lies between the two
    // bounds below.
    seconds(ToastLayer::kBuildDelay + ToastLayer::kFadeInTime / 2.f);
    const engine::Color4B halfway = pixelAt(480.f, 420.f);
    EXPECT_GT(halfway.r, 150) << "half faded in, the panel lightens the screen";
    EXPECT_LT(halfway.r, 235) << "but does not yet cover it";

    // A whole fade time on top of the half already run goes well past the end of the fade.
    seconds(ToastLayer::kFadeInTime);
    EXPECT_TRUE(grey(pixelAt(480.f, 420.f), 255)) << "the panel's white, not a black box";
    EXPECT_TRUE(grey(pixelAt(120.f, 480.f), 255)) << "the panel left of the check icon";
    // The panel's left edge is at (640 - 448) / 2 = 96, so the icon's middle is at 96 + 71.68 =
    // 167.68.
    EXPECT_TRUE(grey(pixelAt(checkX, 480.f), 32)) << "the check icon's dark disc";
    EXPECT_TRUE(grey(pixelAt(checkX + 5.f, 479.f), 255)) << "the white tick on the disc";
    // The panel reaches up to 480 + 89.5 = 569.5, so y 600 is above it and must keep the
    // backdrop's grey.
    EXPECT_TRUE(grey(pixelAt(320.f, 600.f), 127)) << "the toast layer itself stays clear";
}

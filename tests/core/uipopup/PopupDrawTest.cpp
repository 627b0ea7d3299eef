// A message box on a GL surface: the screen behind is dimmed, the panel drawn white with
// rounded corners, and a pressed button's tint reaches its slices.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace uitest;

namespace {

// One surface pixel per design point.
engine::Color4B pixelAt(float x, float y) {
    std::vector<uint8_t> rgba;
    if (!engine::Renderer::getInstance()->readPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, rgba))
        return engine::Color4B(1, 2, 3, 4);
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

::testing::AssertionResult grey(engine::Color4B c, int level, int tolerance = 3) {
    if (std::abs(c.r - level) <= tolerance && std::abs(c.g - level) <= tolerance && std::abs(c.b - level) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not grey "
                                         << level;
}

}  // namespace

class PopupDrawTest : public UiFixture {
protected:
    void SetUp() override {
        useGL(640, 960);
        UiFixture::SetUp();
    }
};

TEST_F(PopupDrawTest, TheBoxDimsTheScreenAndDrawsAWhiteRoundedPanel) {
    if (!m_pContext) return;
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    RecordingDelegate delegate;
    PopupLayer* box = openBox(&delegate, "Cancel", "Update");
    frames(1);

    EXPECT_TRUE(grey(pixelAt(30.f, 100.f), 127)) << "white below half-black";
    EXPECT_TRUE(grey(pixelAt(200.f, 540.f), 255)) << "the panel's white background";
    EXPECT_TRUE(grey(pixelAt(185.f, 420.f), 255)) << "a button";
    EXPECT_TRUE(grey(pixelAt(52.f, 566.f), 127)) << "outside the rounded top-left corner";
    EXPECT_TRUE(grey(pixelAt(52.f, 394.f), 127)) << "outside the rounded bottom-left corner";
    EXPECT_TRUE(grey(pixelAt(60.f, 480.f), 166)) << "the divider over the button row";
    EXPECT_TRUE(grey(pixelAt(319.f, 420.f), 166)) << "the divider between the buttons";

    down(185.f, 436.f);
    frames(1);
    EXPECT_TRUE(grey(pixelAt(150.f, 410.f), 232)) << "the pressed button's slices take its tint";
    EXPECT_TRUE(grey(pixelAt(560.f, 410.f), 255)) << "the other button stays white";
    up(185.f, 436.f);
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
    panel->setOpacity(64);
    for (int i = 0; i < engine::kScale9SliceCount; ++i) {
        if (engine::Sprite* slice = sprite->getSlice(static_cast<engine::Scale9Slice>(i))) {
            EXPECT_EQ(slice->getDisplayedOpacity(), 64) << i;
        }
    }
}

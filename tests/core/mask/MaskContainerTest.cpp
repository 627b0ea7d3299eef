// Masking a sprite through another's alpha, checked on the headless surface.
#include <gtest/gtest.h>

#include "core/util/MaskContainer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/sprite/SpriteFixture.h"

using namespace spritetest;

namespace {

// A w × h texture: opaque white on the left half, transparent on the right.
Texture2D* halfOpaque(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    return Texture2D::createWithData(rgba.data(), w, h, true);
}

Texture2D* solid(int w, int h, Color4B c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture2D::createWithData(rgba.data(), w, h, true);
}

}  // namespace

using MaskContainerTest = SpriteTest;

TEST_F(MaskContainerTest, TheSpriteKeepsOnlyTheMasksAlphaAndComesOutUpright) {
    Scene* scene = runScene();
    frame();
    Sprite* mask = Sprite::createWithTexture(halfOpaque(64, 64));
    // Red on top, green below, so a result upside down shows up.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color4B c = y < 32 ? kRed : kGreen;   // rows from the top
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    Sprite* picture = Sprite::createWithTexture(Texture2D::createWithData(rgba.data(), 64, 64, true));
    picture->setPosition(Point(7, 9));

    Sprite* masked = MaskContainer::maskSprite(picture, mask);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->getContentSize(), Size(64, 64));
    EXPECT_EQ(picture->getPosition(), Point(7, 9));   // borrowed sprites are put back

    masked->setAnchorPoint(Point::ZERO);
    masked->setPosition(Point(0, 0));
    scene->addChild(masked);
    frame();
    EXPECT_TRUE(regionIs(2, 34, 30, 62, kRed));     // top-left: picture's top, mask opaque
    EXPECT_TRUE(regionIs(2, 2, 30, 30, kGreen));    // bottom-left
    EXPECT_TRUE(regionIs(34, 2, 62, 62, kBlack));   // right half cut away
}

TEST_F(MaskContainerTest, MissingSpritesGiveNoSprite) {
    Sprite* s = Sprite::createWithTexture(solid(4, 4, kWhite));
    EXPECT_EQ(MaskContainer::maskSprite(nullptr, s), nullptr);
    EXPECT_EQ(MaskContainer::maskPhysicsSprite(s, nullptr), nullptr);
}

// Sprites on the headless surface: tint, opacity, clamped rectangles, mirroring, the whole frame.
#include "SpriteFixture.h"

#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace spritetest;

namespace {

// Draws sprites on the headless 256 × 256 surface and reads the pixels back to check colour, size,
// mirroring and projection. A test makes its textures, starts a scene with runScene, adds nodes,
// steps one frame and then asks regionIs about half-open pixel boxes whose origin is bottom-left.
// The frame has to come between a change and its check, because the reads see what was last drawn.
// Most boxes stay a few pixels inside the expected edges, so that edge sampling does not decide
// the result.
struct TintCase {
    Color3B color;
    uint8_t opacity;
    Color4B expected;   // over opaque black
};

}  // namespace

TEST_F(SpriteTest, WhiteTextureTakesTheColourAndOpacityPremultiplied) {
    // Expected channels are colour × opacity / 255, since nothing shines through from the black
    // behind. With opacity 51, a fifth, (200, 100, 0) becomes (40, 20, 0), while the surface
    // itself stays opaque at alpha 255.
    const TintCase cases[] = {
        {Color3B::WHITE, 255, kWhite},
        {Color3B(255, 0, 0), 255, kRed},
        {Color3B(40, 120, 200), 255, Color4B(40, 120, 200, 255)},
        {Color3B::WHITE, 128, Color4B(128, 128, 128, 255)},
        {Color3B(200, 100, 0), 51, Color4B(40, 20, 0, 255)},
        {Color3B::WHITE, 0, kBlack},
    };
    Texture2D* white = texture(stripes({kWhite}, 2, 2), 2, 2);
    Scene* scene = runScene();
    for (const TintCase& c : cases) {
        // The scene serves all the cases, so the previous sprite has to go, or it would show
        // through the translucent ones.
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(white);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isOpacityModifyRGB());
        sprite->setScale(20.f);
        sprite->setPosition(100.f, 100.f);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        frame();
        // Two points at scale 20 make a 40-pixel box centred on 100, covering 80 to 120 on both
        // axes. The check keeps two pixels inside it, and the next one looks just outside its
        // lower left corner.
        EXPECT_TRUE(regionIs(82, 82, 118, 118, c.expected)) << "colour " << int(c.color.r) << "," << int(c.color.g)
                                                             << "," << int(c.color.b) << " opacity " << int(c.opacity);
        EXPECT_TRUE(regionIs(60, 60, 78, 78, kBlack));
    }
}

TEST_F(SpriteTest, RectangleLargerThanTheTinyWhitePictureFillsTheWholeBox) {
    writePng("whiteBlock.png", stripes({kWhite}, 2, 2), 2, 2);
    Scene* scene = runScene();
    Sprite* tile = Sprite::create("whiteBlock.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), Size(2.f, 2.f));
    // The rectangle sets the sprite's size even where it reaches far beyond the 2 × 2 picture.
    // Samples from outside the picture must still come out white for the box to be solid.
    tile->setTextureRect(Rect(0.f, 0.f, 150.f, 200.f));
    EXPECT_EQ(tile->getContentSize(), Size(150.f, 200.f));
    tile->setAnchorPoint(Point::ZERO);
    tile->setPosition(20.f, 30.f);
    scene->addChild(tile);
    frame();
    EXPECT_TRUE(regionIs(20, 30, 170, 230, kWhite));
    // Strips ten pixels wide to the right, above and to the left prove that the box ends exactly
    // at 20 + 150 and 30 + 200.
    EXPECT_TRUE(regionIs(170, 30, 180, 230, kBlack));
    EXPECT_TRUE(regionIs(20, 230, 170, 240, kBlack));
    EXPECT_TRUE(regionIs(10, 30, 20, 230, kBlack));
}

TEST_F(SpriteTest, FlipMirrorsThePictureAndFlippingBackRestoresIt) {
    // Left half red, right half green; the top row of the second picture is red, the bottom green.
    Texture2D* sideways = texture(stripes({kRed, kGreen}, 1, 1), 2, 1);
    // stripes only puts colours side by side, so the stacked picture is built by appending a
    // second one-texel row, the top row first.
    std::vector<uint8_t> upright = stripes({kRed}, 1, 1);
    std::vector<uint8_t> bottom = stripes({kGreen}, 1, 1);
    upright.insert(upright.end(), bottom.begin(), bottom.end());
    Texture2D* stacked = texture(upright, 1, 2);
    // Nearest sampling keeps the two colours apart; smoothing two texels stretched over 80 pixels
    // would blend them far from the seam.
    for (Texture2D* t : {sideways, stacked}) t->setAliasTexParameters();

    Scene* scene = runScene();
    Sprite* across = Sprite::createWithTexture(sideways);
    Sprite* down = Sprite::createWithTexture(stacked);
    across->setScale(40.f);
    across->setPosition(60.f, 128.f);
    down->setScale(40.f);
    down->setPosition(190.f, 128.f);
    scene->addChild(across);
    scene->addChild(down);

    // The wide sprite covers x 20 to 100 with its seam at 60; the tall one covers y 88 to 168 with
    // its seam at 128. Surface rows count upwards, so the picture's top row appears at the larger
    // y.
    frame();
    EXPECT_TRUE(regionIs(25, 115, 55, 140, kRed));
    EXPECT_TRUE(regionIs(65, 115, 95, 140, kGreen));
    EXPECT_TRUE(regionIs(175, 135, 205, 165, kRed));
    EXPECT_TRUE(regionIs(175, 95, 205, 125, kGreen));

    across->setFlipX(true);
    down->setFlipY(true);
    frame();
    EXPECT_TRUE(across->isFlipX());
    // The same four boxes are read with the colours exchanged, which also shows that a flip leaves
    // the sprite in its place.
    EXPECT_TRUE(regionIs(25, 115, 55, 140, kGreen));
    EXPECT_TRUE(regionIs(65, 115, 95, 140, kRed));
    EXPECT_TRUE(regionIs(175, 135, 205, 165, kGreen));
    EXPECT_TRUE(regionIs(175, 95, 205, 125, kRed));

    // The flip actions reach the sprite through its Flippable side.
    across->runAction(FlipX::create(false));
    // Actions advance with the director's step, so the flip is only checked after a frame; an
    // instant action needs just one.
    frame();
    EXPECT_FALSE(across->isFlipX());
    EXPECT_TRUE(regionIs(25, 115, 55, 140, kRed));
}

TEST_F(SpriteTest, AFullFrameProjectsTheDesignAreaOntoTheSurface) {
    // A 128-point design area on the 256-pixel surface: every point is two pixels.
    useView(128.f, 128.f);
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 64.f, 128.f));
    Sprite* box = Sprite::createWithTexture(texture(stripes({kWhite}, 2, 2), 2, 2), Rect(0.f, 0.f, 10.f, 10.f));
    box->setAnchorPoint(Point::ZERO);
    box->setPosition(80.f, 40.f);
    box->setColor(Color3B(255, 255, 0));
    scene->addChild(box);
    frame();
    EXPECT_TRUE(regionIs(0, 0, 128, 256, Color4B(0, 0, 255, 255)));
    // Doubling takes the box from (80, 40), 10 points wide, to pixels 160 to 180 across and 80 to
    // 100 up.
    EXPECT_TRUE(regionIs(160, 80, 180, 100, Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(regionIs(128, 100, 256, 110, kBlack));
    EXPECT_EQ(SceneRenderer::getInstance()->getFramesDrawn(), 1u);
    // The box's picture is all white, so it draws with the layer's colour program, in its call.
    EXPECT_EQ(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 1u);

    // The screenshot is the surface as shown, rows top first.
    std::string shot = path("shot.png");
    ASSERT_TRUE(SceneRenderer::getInstance()->saveScreenshot(shot));
    Image image;
    ASSERT_TRUE(image.initWithFile(shot));
    EXPECT_EQ(image.getWidth(), kSurface);
    // Image rows count down from the top, so surface row 90 is image row 256 - 1 - 90 = 165.
    EXPECT_TRUE(near(image.getPixel(170, kSurface - 1 - 90), Color4B(255, 255, 0, 255), 2));
    EXPECT_TRUE(near(image.getPixel(10, 10), Color4B(0, 0, 255, 255), 2));

    // A requested shot is taken at the end of the next frame, before the swap, as JPEG here.
    SceneRenderer::getInstance()->requestScreenshot(path("next.jpg"));
    frame();
    Image next;
    ASSERT_TRUE(next.initWithFile(path("next.jpg")));
    // JPEG is lossy, hence a tolerance of 8 where the PNG gets 2.
    EXPECT_TRUE(near(next.getPixel(170, kSurface - 1 - 90), Color4B(255, 255, 0, 255), 8));
}

TEST_F(SpriteTest, ChildrenDrawInTheirParentsSpaceABareSpriteIsItsColourAndAMissingFileGivesNone) {
    Texture2D* white = texture(stripes({kWhite}, 2, 2), 2, 2);
    Scene* scene = runScene();
    Sprite* parent = Sprite::createWithTexture(white, Rect(0.f, 0.f, 40.f, 40.f));
    parent->setAnchorPoint(Point::ZERO);
    parent->setPosition(100.f, 100.f);
    parent->setColor(Color3B(0, 0, 255));
    Sprite* child = Sprite::createWithTexture(white, Rect(0.f, 0.f, 10.f, 10.f));
    child->setAnchorPoint(Point::ZERO);
    child->setPosition(50.f, 0.f);
    child->setColor(Color3B(255, 0, 0));
    parent->addChild(child);
    parent->setScale(2.f);   // the child lands at 100 + 2 × 50 and is 20 wide
    scene->addChild(parent);
    // Without a picture a sprite is a box of its colour.
    Sprite* plain = Sprite::create();
    plain->setTextureRect(Rect(0.f, 0.f, 20.f, 10.f));
    plain->setAnchorPoint(Point::ZERO);
    plain->setPosition(10.f, 10.f);
    plain->setColor(Color3B(0, 255, 0));
    plain->setOpacity(128);
    scene->addChild(plain);
    frame();
    EXPECT_TRUE(regionIs(102, 102, 178, 178, Color4B(0, 0, 255, 255)));
    // The child covers 200 to 220 across and 100 to 120 up. It is pure red, so the parent's blue
    // must not tint it; multiplied together they would give black.
    EXPECT_TRUE(regionIs(201, 101, 219, 119, kRed));
    EXPECT_TRUE(regionIs(10, 10, 30, 20, Color4B(0, 128, 0, 255)));
    EXPECT_TRUE(regionIs(30, 10, 40, 20, kBlack));

    ScopedLogCapture logs;
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(logs.count(), 1u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    // One line is for the missing file and one for the unknown frame name, whose second lookup
    // adds nothing.
    EXPECT_EQ(logs.count(), 2u);
}

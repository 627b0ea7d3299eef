// Batches: a board of tiles and a label of glyph sprites in a handful of draw calls, drawn right.
#include "SpriteFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace spritetest;

namespace {

const Color4B kBlue(0, 0, 255, 255);

// Ten glyph cells of two texels, each its own grey level, as a bitmap font's page would hold.
std::vector<Color4B> glyphColours() {
    std::vector<Color4B> c;
    for (int i = 0; i < 10; ++i) c.push_back(Color4B(static_cast<uint8_t>(60 + 20 * i), 0, 255, 255));
    return c;
}

}  // namespace

TEST_F(SpriteTest, BoardOfTilesAndAGlyphLabelTakeThreeDrawCalls) {
    writePng("whiteBlock.png", stripes({kWhite}, 2, 2), 2, 2);
    Texture2D* font = texture(stripes(glyphColours(), 2, 2), 20, 2);
    font->setAliasTexParameters();

    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 256.f, 256.f));

    SpriteBatchNode* board = SpriteBatchNode::create("whiteBlock.png", 24);
    ASSERT_NE(board, nullptr);
    scene->addChild(board);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col) {
            Sprite* tile = Sprite::createWithTexture(board->getTexture());
            tile->setTextureRect(Rect(0.f, 0.f, 30.f, 20.f));
            tile->setAnchorPoint(Point::ZERO);
            tile->setPosition(10.f + col * 40.f, 10.f + row * 30.f);
            // Black tiles on the diagonal, white elsewhere.
            tile->setColor(row % 4 == col ? Color3B::BLACK : Color3B::WHITE);
            board->addChild(tile);
        }

    // The score label: a sprite with no picture of its own, one sprite child per glyph.
    SpriteBatchNode* digits = SpriteBatchNode::createWithTexture(font, 10);
    scene->addChild(digits);
    Sprite* label = Sprite::createWithTexture(font, Rect::ZERO);
    label->setAnchorPoint(Point::ZERO);
    label->setPosition(20.f, 200.f);
    digits->addChild(label);
    for (int i = 0; i < 10; ++i) {
        Sprite* glyph = Sprite::createWithTexture(font, Rect(2.f * i, 0.f, 2.f, 2.f));
        glyph->setAnchorPoint(Point::ZERO);
        glyph->setScale(10.f);
        glyph->setPosition(20.f * i, 0.f);
        label->addChild(glyph);
        EXPECT_EQ(glyph->getBatchNode(), digits);
    }

    frame();
    EXPECT_LE(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 3u);
    EXPECT_EQ(board->getQuadCount(), 24u);
    EXPECT_EQ(digits->getQuadCount(), 10u);
    EXPECT_TRUE(regionIs(12, 12, 38, 28, kBlack));              // row 0, column 0
    EXPECT_TRUE(regionIs(52, 12, 78, 28, kWhite));              // row 0, column 1
    EXPECT_TRUE(regionIs(132, 102, 158, 118, kBlack));          // row 3, column 3
    EXPECT_TRUE(regionIs(42, 12, 48, 28, kBlue));               // the gap between tiles
    for (int i : {0, 4, 9})
        EXPECT_TRUE(regionIs(22 + 20 * i, 202, 38 + 20 * i, 218, glyphColours()[i])) << "glyph " << i;

    // Hidden tiles leave the batch; the rest still draw in one call.
    board->getChildren()[0]->setVisible(false);
    frame();
    EXPECT_EQ(board->getQuadCount(), 23u);
    EXPECT_TRUE(regionIs(12, 12, 38, 28, kBlue));
    EXPECT_LE(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 3u);
}

TEST_F(SpriteTest, BatchDrawsInZOrderAndRefusesWhatItCannotDraw) {
    Texture2D* white = texture(stripes({kWhite}, 2, 2), 2, 2);
    Texture2D* other = texture(stripes({kWhite}, 2, 2), 2, 2);
    Scene* scene = runScene();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(white);
    scene->addChild(batch);
    auto square = [&](Color3B colour, float x) {
        Sprite* s = Sprite::createWithTexture(white, Rect(0.f, 0.f, 40.f, 40.f));
        s->setAnchorPoint(Point::ZERO);
        s->setPosition(x, 100.f);
        s->setColor(colour);
        return s;
    };
    batch->addChild(square(Color3B::RED, 100.f), 1);
    batch->addChild(square(Color3B::GREEN, 120.f), 0);   // under the red one where they overlap
    Sprite* under = square(Color3B::BLUE, 60.f);
    Sprite* child = Sprite::createWithTexture(white, Rect(0.f, 0.f, 10.f, 10.f));
    child->setColor(Color3B::WHITE);
    child->setAnchorPoint(Point::ZERO);
    child->setPosition(-5.f, 5.f);
    under->addChild(child, -1);   // below its parent
    batch->addChild(under, 2);

    {
        ScopedLogCapture logs;
        batch->addChild(Sprite::createWithTexture(other, Rect(0.f, 0.f, 5.f, 5.f)));
        batch->addChild(Node::create());
        EXPECT_EQ(logs.count("SpriteBatchNode"), 2u);
        EXPECT_EQ(batch->getChildrenCount(), 3u);
    }

    frame();
    EXPECT_EQ(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 1u);
    EXPECT_TRUE(regionIs(102, 102, 138, 138, kRed));
    EXPECT_TRUE(regionIs(142, 102, 158, 138, kGreen));
    EXPECT_TRUE(regionIs(62, 102, 98, 138, kBlue));
    EXPECT_TRUE(regionIs(56, 106, 59, 114, kWhite));      // the part of the child outside its parent
    EXPECT_TRUE(regionIs(61, 106, 64, 114, kBlue));       // and the part under it

    // A sprite taken out of the batch draws on its own again.
    under->retain();
    under->removeFromParent();
    EXPECT_EQ(under->getBatchNode(), nullptr);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    scene->addChild(under);
    under->release();
    frame();
    EXPECT_TRUE(regionIs(62, 102, 98, 138, kBlue));
    EXPECT_TRUE(regionIs(56, 106, 59, 114, kWhite));
    // Same texture and blend right after the batch: the renderer still joins them.
    EXPECT_EQ(SceneRenderer::getInstance()->getLastFrameStats().drawCalls, 1u);
}

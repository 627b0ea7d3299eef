// The board drawn on the EGL surface after five hits: each tile's centre shows its kind's colour.
// The picture is kept as board_five_hits.png in the test build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/Renderer.h"

using namespace boardtest;

namespace {

engine::Color4B pixelAtDesign(const engine::Point& p) {
    std::vector<uint8_t> rgba;
    const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
    const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
    if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return {1, 2, 3, 4};
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

::testing::AssertionResult grey(engine::Color4B c, int level) {
    if (std::abs(c.r - level) <= 3 && std::abs(c.g - level) <= 3 && std::abs(c.b - level) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not grey "
                                         << level;
}

}  // namespace

class BoardDraw : public BoardFixture {};

TEST_F(BoardDraw, AfterFiveHitsBlackTilesAreDrawnWhereTheBoardHasThem) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(12);
    }
    frames(20);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/board_five_hits.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));

    int blacks = 0, whites = 0, hits = 0;
    for (engine::Sprite* tile : board->getActiveTiles()) {
        const engine::Point c = centreOf(board, tile);
        if (c.y < 0.f || c.y > kDesignH - 120.f) continue;      // off screen, or under the score
        const engine::Color4B px = pixelAtDesign(c);
        switch (tile->getTag()) {
            case kTileBlack:
                EXPECT_TRUE(grey(px, 32)) << "black tile at " << c.x << "," << c.y;
                ++blacks;
                break;
            case kTileWhite:
            case kTilePassed:
                EXPECT_TRUE(grey(px, tile->getColor().r)) << "tile at " << c.x << "," << c.y;
                tile->getColor().r == 210 ? ++hits : ++whites;
                break;
            default:
                break;
        }
    }
    EXPECT_GE(blacks, 2);
    EXPECT_GE(whites, 6);
    EXPECT_EQ(hits, 1) << "the fifth hit's row is the bottom one";
}

// The board's black background under the tiles is the clear's own colour, so it becomes the
// clear, and the tiles draw untextured: each pixel of a frame in play is drawn about once.
TEST_F(BoardDraw, AFrameInPlayDrawsEachPixelAboutOnce) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    struct Case {
        const char* name;
        int mode, sub;
    } cases[] = {{"Classic", kGameModeClassic, 1}, {"Arcade", kGameModeArcade, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLayer* board = startBoard(c.mode, c.sub);
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(hitNext(board));
            frames(12);
        }
        const engine::FrameStats& stats = engine::SceneRenderer::getInstance()->getLastFrameStats();
        const double surface = static_cast<double>(kSurfaceW) * kSurfaceH;
        EXPECT_EQ(stats.quadsFolded, 1u);
        EXPECT_EQ(stats.textureBinds, 1u) << "only the score's glyphs sample a texture";
        EXPECT_GT(stats.pixelsDrawn, 0.9 * surface);
        EXPECT_LT(stats.pixelsDrawn, 1.1 * surface);
        board->removeFromParent();
        frames(1);
    }
}

// One scripted round per event board from the same seed, pinned by one hash, and a picture of
// each board in play with the sample activity's pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "EventsFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

using namespace eventstest;

namespace {

struct Board {
    int mode;       // -1: the festival board
    int sub;
    const char* name;
};
const Board kBoards[] = {{kGameModeSnow, 0, "snow"},   {-1, 0, "festival"},          {kGameModeSchema, 0, "schema"},
                         {kGameModeDress, 0, "dress"}, {kGameModeShift, 0, "shift"}, {kGameModeMusic, 0, "music"},
                         {kGameModeBg, 0, "bg"}};

}  // namespace

// Every tile's tag and place, the score and the speed of each frame, and the frame the round
// ended. To regenerate after an intended change: run `core_events_tests
// --gtest_filter=EventBoards.GoldenRun` and copy the hash.
TEST_F(EventBoards, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0x9DA5C57CC07F0390ULL;
    useSampleActivity();
    RunHash run;
    std::string summary;
    for (const Board& b : kBoards) {
        engine::Random::seed(kSeed);
        m_handOvers = HandOvers();
        auto* board = dynamic_cast<GameArcade*>(startEvent(b.mode, b.sub));
        ASSERT_NE(board, nullptr) << b.name;
        int endFrame = -1;
        for (int frame = 0; frame < 1500; ++frame) {
            if (frame == 10) hitNext(board);
            if (frame > 10 && frame < 900) hitEventWhenLow(board);
            frames(1);
            run.mixScrollingBoard(board);
            if (endFrame < 0 && (!m_handOvers.panels.empty() || !m_handOvers.results.empty())) {
                endFrame = frame;
                run.mix(&endFrame, sizeof endFrame);
            }
        }
        EXPECT_GT(endFrame, 900) << b.name << ": the script itself never misses";
        EXPECT_GT(board->getTilesHit(), 40) << b.name;
        summary += std::string(b.name) + " " + std::to_string(board->getTilesHit()) + " end " + std::to_string(endFrame) + "; ";
        removeBoard();
    }
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(run.value));
    EXPECT_EQ(run.value, kGoldenHash) << "golden hash now " << printed << " (" << summary << ")";
}

TEST_F(EventBoards, EachBoardIsDrawnInPlayWithTheActivitysPictures) {
    useSampleActivity();
    engine::SceneRenderer::getInstance()->install(sharedContext());
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.name);
        auto* board = dynamic_cast<GameDouble*>(startEvent(b.mode, b.sub));
        if (board) board->newSpecial();
        GameLayer* any = board ? board : dynamic_cast<GameLayer*>(m_pScene->getChildByTag(kTagBoard));
        ASSERT_NE(any, nullptr);
        ASSERT_TRUE(hitNext(any));
        for (int f = 0; f < 40; ++f) {
            hitEventWhenLow(any);
            frames(1);
        }
        ASSERT_FALSE(any->isEnded());
        const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/events_" + b.name + ".png";
        EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));
        // Somewhere on the board a pixel is neither the tiles' white, black or grey: a picture.
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(0, 0, kSurfaceW, kSurfaceH, rgba));
        int coloured = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7) {
            const int r = rgba[i], g = rgba[i + 1], bl = rgba[i + 2];
            coloured += std::max({r, g, bl}) - std::min({r, g, bl}) > 60 ? 1 : 0;
        }
        EXPECT_GT(coloured, 40) << "a picture is drawn";
        removeBoard();
    }
}

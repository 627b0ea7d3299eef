// Whole rounds of the three timed Arcade+ boards: one pinned run of the family and a picture of
// each board after a few hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PlusTimedFixture.h"
#include "core/game/GameCloudy.h"
#include "core/game/GameLightning.h"
#include "core/game/GameUnstable.h"
#include "engine/render/Renderer.h"

using namespace plustimedtest;

namespace {

// The surface's colour at a point in design space.
engine::Color4B pixelAt(const engine::Point& p) {
    std::vector<uint8_t> rgba;
    const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
    const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
    if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return {};
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

}  // namespace

// One scripted round of each board, all three pinned by one hash of every frame's tile tags and
// positions, score, speed, and the board's own effect (darkness, turning speeds, cloud), with the
// frame each round ends. To regenerate after an intended change: run
// `core_plustimed_tests --gtest_filter=PlusTimed.GoldenRunOfTheFamily` and copy the printed hash.
TEST_F(PlusTimed, GoldenRunOfTheFamily) {
    constexpr uint64_t kGoldenHash = 0xFEA479FD98243840ULL;
    RunHash run;
    const uint64_t& hash = run.value;
    auto mix = [&run](const void* data, size_t n) { run.mix(data, n); };
    auto mixFloat = [&run](float v) { run.mixReal(v); };
    std::string summary;
    for (int sub : {GameLightning::kSubMode, GameUnstable::kSubMode, GameCloudy::kSubMode}) {
        engine::Random::seed(kSeed);
        auto* board = startPlus<GameArcade>(sub);
        ASSERT_NE(board, nullptr) << sub;
        const size_t panelsBefore = m_handOvers.panels.size();
        int endFrame = -1;
        int hits = 0;
        for (int frame = 0; frame < 900; ++frame) {
            if (frame == 10 && hitNext(board)) ++hits;
            if (frame > 10 && frame < 500 && hitWhenLow(board)) ++hits;
            frames(1);
            run.mixScrollingBoard(board);
            if (auto* lightning = dynamic_cast<GameLightning*>(board)) {
                const int32_t d[2] = {lightning->getDarkness()->getOpacity(), lightning->getDarkness()->isVisible() ? 1 : 0};
                mix(d, sizeof d);
            } else if (auto* unstable = dynamic_cast<GameUnstable*>(board)) {
                mixFloat(unstable->getUpperTurn());
                mixFloat(unstable->getLowerTurn());
            } else if (auto* cloudy = dynamic_cast<GameCloudy*>(board)) {
                mixFloat(cloudy->getCloud()->getPositionY());
            }
            if (endFrame < 0 && m_handOvers.panels.size() > panelsBefore) {
                endFrame = frame;
                mix(&endFrame, sizeof endFrame);
            }
        }
        EXPECT_GT(hits, 20) << sub;
        ASSERT_EQ(m_handOvers.panels.size(), panelsBefore + 1) << "the round ends by a miss once the taps stop";
        EXPECT_EQ(m_handOvers.panels.back().record.mode, kGameModeArcadePlus);
        EXPECT_EQ(m_handOvers.panels.back().record.subMode, sub);
        EXPECT_EQ(m_handOvers.panels.back().record.tilesHit, hits) << sub;
        EXPECT_TRUE(m_handOvers.panels.back().offer) << "Play On is offered in these variants";
        EXPECT_GT(endFrame, 500) << sub;
        summary += " sub " + std::to_string(sub) + ": end " + std::to_string(endFrame) + ", hits " + std::to_string(hits);
        removeBoard();
    }
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenHash) << "golden hash now " << printed << " (" << summary << ")";
}

// Rounds are played headless; the renderer draws only the frame that is shown and kept.
TEST_F(PlusTimed, EachBoardIsDrawnWithItsEffectAfterAFewHits) {
    const std::string out = MARIVEL_TEST_OUTPUT_DIR;
    auto shoot = [&out](const char* name) {
        engine::SceneRenderer::getInstance()->install(sharedContext());
        frames(1);
        return engine::SceneRenderer::getInstance()->saveScreenshot(out + "/" + name);
    };
    auto stopDrawing = [] { engine::SceneRenderer::getInstance()->uninstall(); };

    // Lightning 4.2 s in: the darkness is nearly whole; a white tile shows almost black.
    auto* lightning = startPlus<GameLightning>(GameLightning::kSubMode);
    ASSERT_NE(lightning, nullptr);
    ASSERT_TRUE(hitNext(lightning));
    play(lightning, 252);
    ASSERT_FALSE(lightning->isEnded());
    ASSERT_GT(lightning->getDarkness()->getOpacity(), 230);
    EXPECT_TRUE(shoot("plustimed_lightning.png"));
    engine::Sprite* white = whiteTileInHitRow(lightning);
    ASSERT_NE(white, nullptr);
    EXPECT_LT(pixelAt(centreOf(lightning, white)).r, 30);
    stopDrawing();
    removeBoard();

    // Unstable: an ordinary board in motion, its black tiles drawn black.
    auto* unstable = startPlus<GameUnstable>(GameUnstable::kSubMode);
    ASSERT_NE(unstable, nullptr);
    ASSERT_TRUE(hitNext(unstable));
    play(unstable, 120);
    ASSERT_FALSE(unstable->isEnded());
    EXPECT_TRUE(shoot("plustimed_unstable.png"));
    engine::Sprite* black = unstable->getTouchableTile(0);
    ASSERT_NE(black, nullptr);
    const engine::Point at = centreOf(unstable, black);
    if (at.y > 20.f && at.y < kDesignH - 150.f) {
        EXPECT_NEAR(pixelAt(at).r, 32, 3);
    }
    stopDrawing();
    removeBoard();

    // Cloudy 1.5 s in: the cloud is over the board, its solid middle the cloud's grey.
    auto* cloudy = startPlus<GameCloudy>(GameCloudy::kSubMode);
    ASSERT_NE(cloudy, nullptr);
    ASSERT_TRUE(hitNext(cloudy));
    play(cloudy, 90);
    ASSERT_FALSE(cloudy->isEnded());
    EXPECT_TRUE(shoot("plustimed_cloudy.png"));
    const float middle = cloudy->getCloud()->getPositionY() + 0.5f * cloudy->getTileSize().height;
    ASSERT_LT(middle, kDesignH - 150.f);
    for (float x : {40.f, 200.f, 360.f, 600.f}) {
        const engine::Color4B c = pixelAt(engine::Point(x, middle));
        EXPECT_NEAR(c.r, 208, 4) << x;
        EXPECT_NEAR(c.g, 208, 4) << x;
    }
}

// Scripted rounds of the five special-row variants pinned by one hash, a picture of each board
// in play, and the generated pictures the variants draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "PlusRowsFixture.h"
#include "core/game/GameArcade.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

using namespace plusrows;

namespace {

// One special-row board. The sub-mode picks the board; the name labels failures and goes into the
// screenshot's file name.
struct Variant {
    int sub;
    const char* name;
};
// The order is part of the golden value: GoldenRun feeds the rounds into one running hash, so
// moving, adding or dropping an entry changes it.
const Variant kVariants[] = {{3, "double"}, {0, "bomb"}, {4, "bilayer"}, {5, "mist"}, {11, "change"}};

}  // namespace

// One scripted round per variant, each from the same seed, hashed frame by frame: every tile's
// tag and place, the score, the speed and the frame the round ended. To regenerate after an
// intended change: run `core_plusrows_tests --gtest_filter=PlusRows.GoldenRun` and copy the hash.
TEST_F(PlusRows, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0xB6193758329ADD18ULL;
    RunHash run;
    const uint64_t& hash = run.value;
    auto mix = [&run](const void* data, size_t n) { run.mix(data, n); };
    std::string summary;
    for (const Variant& v : kVariants) {
        // Seeded before the board is built, so a round does not depend on how many random numbers
        // the variants before it drew.
        engine::Random::seed(kSeed);
        // Cleared per variant, so the panel checks below see this round's hand-over only.
        m_handOvers = HandOvers();
        auto* board = startPlus<GameArcade>(v.sub);
        ASSERT_NE(board, nullptr) << v.name;
        int endFrame = -1;
        int hits = 0;
        std::set<int> specialRows;
        for (int frame = 0; frame < 1200; ++frame) {
            // The opening hit comes at frame 10 wherever the tile stands. From frame 11 to 799 a
            // tile is hit only once it is low, and after that nothing is tapped, which leaves 400
            // frames for the miss that ends the round.
            if (frame == 10 && hitNext(board)) ++hits;
            if (frame > 10 && frame < 800 && hitWhenLow(board)) ++hits;
            frames(1);
            const auto& tiles = board->getActiveTiles();
            for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
                int dark = 0;
                bool special = false;
                for (size_t i = r; i < r + 4; ++i) {
                    const int tag = tiles[i]->getTag();
                    dark += tag == kTileBlack || tag == kTileHit ? 1 : 0;
                    special = special || (tag >= kTileBomb && tag <= kTileMoving);
                }
                // Double rows hold ordinary black tiles, so they are known by two dark tiles in
                // one row; the other variants show a tag from kTileBomb to kTileMoving. The set is
                // keyed by the row's height among the tiles, so a row seen over many frames counts
                // once.
                if (special || dark == 2) specialRows.insert(static_cast<int>(tiles[r]->getPositionY()));
            }
            run.mixScrollingBoard(board);
            // The -1 lets this run once, at the first frame with a panel. The hash therefore
            // covers when the round ended, while the board itself is mixed in on every frame,
            // before and after the end.
            if (endFrame < 0 && !m_handOvers.panels.empty()) {
                endFrame = frame;
                mix(&endFrame, sizeof endFrame);
            }
        }
        ASSERT_EQ(m_handOvers.panels.size(), 1u) << v.name << ": the round ends once the taps stop";
        EXPECT_GT(endFrame, 800) << v.name << ": the script itself never misses";
        EXPECT_GT(board->getTilesHit(), 40) << v.name;
        EXPECT_GE(specialRows.size(), 3u) << v.name << ": the script meets the variant's rows";
        // Taps and tiles hit are printed side by side because they can differ: on the bilayer
        // board the tap that lifts a cover succeeds without scoring.
        summary += std::string(v.name) + " " + std::to_string(board->getTilesHit()) + "/" + std::to_string(hits) +
                   " end " + std::to_string(endFrame) + "; ";
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    // The text takes 21 characters (2 for 0x, 16 digits, 3 for ULL) plus the terminator.
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenHash) << "golden hash now " << printed << " (" << summary << ")";
}

TEST_F(PlusRows, EachBoardIsDrawnWithItsSpecialRow) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    for (const Variant& v : kVariants) {
        // newSpecial is called through GameDouble, so each variant has to derive from it;
        // otherwise the cast gives null and the test stops here.
        auto* board = startPlus<GameDouble>(v.sub);
        ASSERT_NE(board, nullptr) << v.name;
        board->newSpecial();
        const std::vector<engine::Sprite*> special = topRow(board);
        ASSERT_TRUE(hitNext(board));
        // The row was dealt on top of the board. These frames scroll it down, and the height check
        // below confirms each tile centre is in view before its pixel is read.
        for (int f = 0; f < 25; ++f) {
            hitWhenLow(board);
            frames(1);
        }
        ASSERT_FALSE(board->isEnded()) << v.name;
        const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/plusrows_" + v.name + ".png";
        EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot)) << v.name;
        // The special row's tiles as drawn: red of each cell's centre.
        std::string reds;
        for (engine::Sprite* tile : special) {
            const engine::Point c = centreOf(board, tile);
            ASSERT_LT(c.y, kDesignH - 20.f) << v.name;
            std::vector<uint8_t> rgba;
            // Both axes use the width's ratio, so design points map to the surface at one uniform
            // scale.
            ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(static_cast<int>(c.x * kSurfaceW / kDesignW),
                                                                    static_cast<int>(c.y * kSurfaceW / kDesignW), 1, 1,
                                                                    rgba));
            ASSERT_GE(rgba.size(), 4u);
            const int r = rgba[0];
            const int tag = tile->getTag();
            if (v.sub == 0 && tag == kTileBomb) {
                EXPECT_GT(r, 180) << "the skull over the dark tile";
            }
            if (v.sub == 4 && tag == kTileCovered) {
                // Strictly between the bare tiles: an uncovered dark tile reads about 32 and a
                // white one above 230, so a missing or an opaque cover would fall outside the
                // range.
                EXPECT_TRUE(r > 60 && r < 200) << "the cover over the dark tile: " << r;
            }
            if (v.sub == 5) {
                // Checked for all four tiles whatever their tag, so the row must still be hidden
                // here. 143 is the grey mistOf gives for the black tile colour.
                EXPECT_NEAR(r, 143, 3) << "mist";
            }
            if ((v.sub == 3 && tag == kTileBlack) || (v.sub == 11 && tag == kTileMoving)) {
                EXPECT_NEAR(r, 32, 3);
            }
            if (tag == kTileWhite) {
                EXPECT_GT(r, 230);
            }
            reds += std::to_string(r) + " ";
        }
        SCOPED_TRACE(reds);
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
}

// Sample points are fractions of the picture's size, multiplied before dividing so whole-number
// division loses little: 23/64 of a width of 128 is pixel 46.
TEST(PlusRowsPictures, TheVariantsPicturesHaveTheirShapes) {
    const std::string dir = std::string(MARIVEL_RES_DIR) + "/res/textures/";
    auto load = [&](const char* name, engine::Image& image) { return image.initWithFile(dir + name); };
    engine::Image skull, note, cover;
    ASSERT_TRUE(load("skull.png", skull));
    EXPECT_EQ(skull.getPixel(0, 0).a, 0);
    EXPECT_EQ(skull.getPixel(skull.getWidth() / 2, skull.getHeight() / 2).a, 255);
    EXPECT_GT(skull.getPixel(skull.getWidth() / 2, skull.getHeight() / 2).r, 200) << "bone between the eyes";
    EXPECT_LT(skull.getPixel(skull.getWidth() * 23 / 64, skull.getHeight() * 30 / 64).r, 60) << "an eye";

    ASSERT_TRUE(load("bilayer.png", cover));
    EXPECT_EQ(cover.getWidth(), 160);
    EXPECT_EQ(cover.getHeight(), 284);
    int translucent = 0, total = 0;
    // A 10-pixel border is left out and every seventh pixel is read: 20 columns by 38 rows, 760
    // samples for a 160 by 284 picture. One sample outside alpha 41 to 229 fails the check.
    for (int y = 10; y < cover.getHeight() - 10; y += 7) {
        for (int x = 10; x < cover.getWidth() - 10; x += 7) {
            const int a = cover.getPixel(x, y).a;
            translucent += a > 40 && a < 230 ? 1 : 0;
            ++total;
        }
    }
    EXPECT_EQ(translucent, total) << "the tile shows through everywhere";

    struct Note {
        const char* name;
        int r, g, b;
    };
    const Note notes[] = {{"white_note.png", 255, 255, 255}, {"blue_note.png", 59, 130, 246},
                          {"red_note.png", 252, 62, 57},     {"yellow_note.png", 249, 231, 24},
                          {"purple_note.png", 150, 80, 220}, {"green_note.png", 83, 215, 105}};
    for (const Note& n : notes) {
        ASSERT_TRUE(load(n.name, note)) << n.name;
        EXPECT_EQ(note.getPixel(0, 0).a, 0) << n.name;
        // The beam's middle is solid in the note's colour.
        const engine::Color4B beam = note.getPixel(note.getWidth() * 38 / 64, note.getHeight() * 12 / 64);
        EXPECT_EQ(beam.a, 255) << n.name;
        // Compared without tolerance, so a recoloured picture needs its row in the table changed
        // too.
        EXPECT_EQ(engine::Color3B(beam.r, beam.g, beam.b), engine::Color3B(n.r, n.g, n.b)) << n.name;
    }
}

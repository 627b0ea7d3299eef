// The level board and the endless slide games: the factory, the column list, the speeds, a
// pinned scripted run, the endless result's best and the shared screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "BoardFixture.h"
#include "LevelFixture.h"
#include "engine/storage/FileUtils.h"

using namespace leveltest;

// Checks the slide boards from the inside: which modes have one, how the random column list is
// built and dealt, how the speed fits the cell height, and what the result screens store and
// share. Most tests launch the game, take the home screen away, make a board and let startBoard()
// put it in the scene; touches and frames then drive it. The lists and the scripted run depend on
// the random seed, which has to be set before the board is made. Store keys are the names the
// result screens are given, so the modes keep their bests apart.
class SlideModes : public LevelFixture {
protected:
    // Gives null when the made board is missing or not a T, so callers have to check it. The board
    // joins the scene under the tag by which levelBoard() finds it, and is reloaded after that;
    // the one frame lets it settle before a test reads it.
    template <class T>
    T* startBoard(GameLayerNew* made) {
        auto* board = dynamic_cast<T*>(made);
        if (!board) return nullptr;
        scene()->addChild(board, 0, kTagLevelBoard);
        board->reload();
        frames(1);
        return board;
    }
};

TEST_F(SlideModes, OnlyTheSlideModesHaveALevelBoardAndItIsFourByFour) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    // The row and column counts are globals that outlive a round, so the test leaves a 6 x 6
    // behind to see that making a slide board sets them back.
    kRows = kCols = 6;
    for (int mode : {0, 1, 5, 13, 16, -1}) EXPECT_EQ(GameLayerNew::create(mode), nullptr) << "mode " << mode;
    GameLayerNew* slide = GameLayerNew::create(kGameModeSlide);
    ASSERT_NE(dynamic_cast<SlideMode*>(slide), nullptr);
    EXPECT_EQ(slide->getTag(), kGameModeSlide);
    EXPECT_EQ(kCols, 4) << "a 6 x 6 round before leaves no six columns to the slide game";
    EXPECT_NE(dynamic_cast<SlideLevel*>(GameLayerNew::create(kGameModeSlideLevel)), nullptr);
    EXPECT_EQ(GameLayerNew::create(kGameModeSlideLevel)->getTag(), kGameModeSlideLevel);
}

TEST_F(SlideModes, TheColumnListPairsNeverRepeatASameColumnPairAndZigZagAfterOne) {
    // The list is random, so its rules are tried over 200 seeds; the messages name the seed that
    // broke one.
    for (long seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        const std::vector<int> list = SlideBoard::makeColumnList();
        // One starting column and 1000 pairs: 1 + 2 * 1000.
        ASSERT_EQ(list.size(), 2001u);
        ASSERT_TRUE(list[0] == 1 || list[0] == 2) << "seed " << seed;
        int previous = -1;
        // Pairs begin at odd places, (1, 2), (3, 4) and so on to (1999, 2000), so i + 1 stays
        // inside the list.
        for (size_t i = 1; i < list.size(); i += 2) {
            int pattern = -1;
            // Finds the pattern by its two columns, since the list keeps the columns and not the
            // pattern's number. -1 left over means a pair that no pattern makes.
            for (int p = 0; p < SlideBoard::kPatternCount; ++p) {
                int a = 0, b = 0;
                SlideBoard::patternRows(p, a, b);
                if (a == list[i] && b == list[i + 1]) pattern = p;
            }
            ASSERT_GE(pattern, 0) << "seed " << seed << " pair at " << i;
            // The first pair has nothing before it: previous is still -1, which is no pattern.
            if (SlideBoard::isSameColumnPattern(previous)) {
                ASSERT_FALSE(SlideBoard::isSameColumnPattern(pattern)) << "seed " << seed << " at " << i;
                ASSERT_NE(pattern, previous);
            }
            previous = pattern;
        }
    }
}

TEST_F(SlideModes, RowsFollowTheListAndStartOverAfterTwoThousand) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    auto* board = startBoard<SlideMode>(GameLayerNew::create(kGameModeSlide));
    ASSERT_NE(board, nullptr);
    const std::vector<int> list = board->getColumnList();
    // The start rows: two blank yellow rows, then rows from the list.
    const auto& tiles = board->getActiveTiles();
    // Four rows of four tiles, stored row by row from the first one dealt.
    ASSERT_EQ(tiles.size(), 16u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(tiles[i]->getTag(), kTileBlank);
        EXPECT_TRUE(tiles[i]->getColor() == kTileColor[kTileColorYellow]);
    }
    for (int row = 2; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            // Comparing both sides for the four tiles proves that the listed column is black and
            // also that the other three are not. Row 2 takes list[0] and row 3 takes list[1].
            EXPECT_EQ(tiles[row * 4 + k]->getTag() == kTileBlack, k == list[row - 2]) << "row " << row;
        }
    }
    while (board->getListPos() < GameLayerNew::kListLength) board->getBlackTileIndex();
    // With the position at the list's length, the next call has to begin again at the front
    // instead of reading on.
    EXPECT_EQ(board->getBlackTileIndex(), list[0]);
    EXPECT_EQ(board->getBlackTileIndex(), list[1]);
}

TEST_F(SlideModes, ShortCellsSlowTheStartAndTheAccelerationButNotTheCap) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    // A squat screen: 640 x 568 design points, cells 142 high.
    view()->setFrameSize(kFrameW, 639.f);
    // The design height follows from the frame's: 640 / 720 * 639 = 568. Both sizes are set before
    // the board is made, because its speeds come from the height of its cells.
    view()->setDesignResolutionSize(kDesignW, kDesignW / kFrameW * 639.f, engine::ResolutionPolicy::NoBorder);
    GameLayerNew* made = GameLayerNew::create(kGameModeSlide);
    auto* board = dynamic_cast<SlideMode*>(made);
    ASSERT_NE(board, nullptr);
    const float f = board->getTileSize().height / GameLayer::kReferenceCellHeight;
    // Makes sure the screen is squat enough to matter: below 0.51 the start speed is under 5.1
    // instead of 10.
    ASSERT_LT(f, 0.51f);
    EXPECT_NEAR(board->getStartSpeed(), 10.f * f, 1e-4f);
    EXPECT_NEAR(board->getAccel(), 0.005f * f, 1e-6f);
    // Puts the usual screen back, and a second board is made on it to show the full speeds.
    view()->setFrameSize(kFrameW, kFrameH);
    view()->setDesignResolutionSize(kDesignW, kDesignH, engine::ResolutionPolicy::NoBorder);
    auto* tall = dynamic_cast<SlideMode*>(GameLayerNew::create(kGameModeSlide));
    ASSERT_NE(tall, nullptr);
    EXPECT_FLOAT_EQ(tall->getStartSpeed(), 10.f);
    EXPECT_FLOAT_EQ(tall->getAccel(), 0.005f);
    // The cap: a long run never goes past 25 points a frame.
    scene()->addChild(tall, 0, kTagLevelBoard);
    tall->reload();
    dodge(tall, 4000);
    EXPECT_LE(tall->getSpeed(), GameModes::kMaxSpeed);
    // The lower bound shows that the run came near the cap; a round that ended early would meet
    // the upper bound without testing it.
    EXPECT_GT(tall->getSpeed(), 20.f);
}

// One scripted endless round pinned by a hash of every frame's tiles, score, speed and bar, and
// the frame the result shows. To regenerate after an intended change: run
// `core_levels_tests --gtest_filter=SlideModes.GoldenRun` and copy the printed hash.
TEST_F(SlideModes, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0x57F78AA457A37E03ULL;
    ASSERT_NE(launchWithoutHome(), nullptr);
    int notes = 0;
    BoardHooks::sounds().playTouchEffect = [&notes](bool note) { notes += note ? 1 : 0; };
    // Seeded before the board is made, as its columns are drawn from this generator; later, the
    // hash would change from run to run.
    engine::Random::seed(boardtest::kSeed);
    auto* board = startBoard<SlideMode>(GameLayerNew::create(kGameModeSlide));
    ASSERT_NE(board, nullptr);
    boardtest::RunHash run;
    // -1 means no result yet; the loop ends once a frame number is put here.
    int resultFrame = -1;
    const float y = 0.5f * kDesignH;
    down(engine::Point(320.f, y));
    for (int frame = 0; frame < 1500 && resultFrame < 0; ++frame) {
        // Dodges for 600 frames, then stays where it is.
        if (frame < 600) move(engine::Point(board->clearBarX(), y));
        frames(1);
        for (engine::Sprite* tile : board->getActiveTiles()) {
            // Positions are hashed in whole sixteenths of a point, so smaller differences drop
            // out: 100.03 * 16 = 1600.48 becomes 1600. The height goes through convert() because
            // the tile's own position leaves out how far the board has scrolled.
            const int32_t v[3] = {tile->getTag(), static_cast<int32_t>(tile->getPositionX() * 16.f),
                                  static_cast<int32_t>(board->convert(tile->getPosition()).y * 16.f)};
            run.mix(v, sizeof v);
        }
        // The hash depends on the order in which values are mixed in, so moving one of these calls
        // changes it even when the game plays the same.
        const std::string text = board->getScoreText();
        run.mix(text.data(), text.size());
        run.mixReal(board->getSpeed());
        run.mixReal(board->getBarX());
        if (result()) {
            resultFrame = frame;
            run.mix(&resultFrame, sizeof resultFrame);
        }
    }
    up(engine::Point(board->getBarX(), y));
    // A result at or before frame 600 would mean that the dodging itself failed, and the hash
    // would then pin a much shorter run.
    ASSERT_GT(resultFrame, 600) << "the dodging holds, then a tile hits the bar";
    EXPECT_GT(board->getTilesHit(), 20);
    EXPECT_EQ(notes, board->getTilesHit()) << "every tile that got past played a note";
    // The text needs 22 characters: "0x", sixteen digits, "ULL" and the closing zero.
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(run.value));
    EXPECT_EQ(run.value, kGoldenHash) << "golden hash now " << printed << " (result frame " << resultFrame << ", hits "
                                      << board->getTilesHit() << ")";
}

TEST_F(SlideModes, TheHintGoesAtTheFirstTouchAndTheBarFollowsTheFinger) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    auto* board = startBoard<SlideMode>(GameLayerNew::create(kGameModeSlide));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getHand(), nullptr);
    EXPECT_TRUE(board->getHand()->isVisible());
    EXPECT_TRUE(board->getHintStrip()->isVisible());
    EXPECT_FLOAT_EQ(board->getBarX(), 320.f);
    down(engine::Point(600.f, 300.f));
    EXPECT_TRUE(board->isStarted());
    EXPECT_FALSE(board->getHand()->isVisible());
    EXPECT_FALSE(board->getHintStrip()->isVisible());
    // 280 points over 3 widths a second: a little under 0.15 s.
    frames(5);
    // The first touch makes the bar glide: 280 / (3 * 640) is about 0.146 s, so after five frames
    // it is still on its way and after ten it has arrived.
    EXPECT_GT(board->getBarX(), 320.f);
    EXPECT_LT(board->getBarX(), 600.f);
    frames(5);
    EXPECT_FLOAT_EQ(board->getBarX(), 600.f);
    // A drag, unlike that first touch, is expected to show without a frame in between.
    move(engine::Point(100.f, 300.f));
    EXPECT_FLOAT_EQ(board->getBarX(), 100.f) << "a move puts the bar under the finger at once";
    up(engine::Point(100.f, 300.f));
}

TEST_F(SlideModes, TheEndlessResultStoresOnlyABeatenBestAndALevelNeverLowersIt) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Stored best, new score, the line shown and the best kept after it. Equalling the best, 30
    // against 30, is not a new one. The last case uses its own key.
    const struct { const char* name; int stored; int score; const char* line; int after; } kCases[] = {
        {"Slide", 0, 12, "NEW BEST", 12},
        {"Slide", 30, 30, "BEST  30", 30},
        {"Slide", 30, 7, "BEST  30", 30},
        {"LoopMode", 5, 9, "NEW BEST", 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.stored << " then " << c.score);
        // Stored before initResult(), which compares the score with it and may write the new best.
        store->setIntegerForKey(c.name, c.stored);
        UIGameOver* screen = UIGameOver::create();
        scene()->addChild(screen, UIGameOver::kZOrder, kTagGameOver);
        screen->initResult(c.name, c.score);
        EXPECT_EQ(screen->getBestLabel()->getString(), c.line);
        EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_EQ(store->getIntegerForKey(c.name, -1), c.after);
        // Takes the screen away so that the next pass has the result tag to itself.
        screen->removeFromParent();
    }
    // A passed level's score goes under the same name only when it beats the best there.
    for (const auto& [stored, score, after] : {std::tuple{50, 14, 50}, std::tuple{10, 14, 14}}) {
        store->setIntegerForKey("Slide", stored);
        UIGameOverLv* screen = UIGameOverLv::create();
        scene()->addChild(screen, UIGameOver::kZOrder, kTagGameOver);
        // A level's 14 points leave a best of 50 alone and replace one of 10. Level 3 was passed
        // and is not the last, so there is a next one.
        screen->initResult("Slide", score, true, 3);
        EXPECT_EQ(store->getIntegerForKey("Slide", -1), after) << "stored " << stored << ", level score " << score;
        EXPECT_TRUE(screen->hasNext());
        screen->removeFromParent();
    }
}

TEST_F(SlideModes, TheLoopModeEndsOnItsOwnResultWithItsOwnBest) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    LoopMode* board = LoopMode::create();
    ASSERT_NE(board, nullptr);
    // The slide mode shows a hand until the first touch; this one has none from the start.
    EXPECT_EQ(board->getHand(), nullptr) << "no hint";
    scene()->addChild(board, 0, kTagLevelBoard);
    board->reload();
    crash(board, 2000);
    ASSERT_TRUE(board->isEnded());
    // Waits for the explosion to finish, as the result screen is shown after it.
    seconds(1.3f);
    UIGameOver* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getName(), "LoopMode");
    EXPECT_EQ(board->getExplosion(), nullptr) << "the loop mode takes its explosion away at the end";
    EXPECT_NE(screen->getTitleLabel()->getString().find("Loop"), std::string::npos);
}

TEST_F(SlideModes, ShareWritesTheShotOnceAndWholeBeforeTheHostGetsItsPath) {
    // The picture is made by the scene renderer, so it gets its drawing context before the game
    // launches.
    engine::SceneRenderer::getInstance()->install(sharedContext());
    ASSERT_NE(launchWithoutHome(), nullptr);
    UIGameOver* screen = UIGameOver::create();
    scene()->addChild(screen, UIGameOver::kZOrder, kTagGameOver);
    screen->initResult("Slide", 3);
    frames(1);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + UIGameOver::kShotName;
    tapButton(screen->getButton(0));
    frames(1);
    ASSERT_TRUE(screen->isShotTaken());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part")) << "the picture is renamed into place";
    // With the first picture deleted, a second write would show up as a file that is there again.
    std::filesystem::remove(path);
    tapButton(screen->getButton(0));
    frames(1);
    EXPECT_FALSE(std::filesystem::exists(path)) << "once per screen";
    bool shared = false;
    // Looks through the arguments of the recorded host calls for the file's name, so the test
    // doesn't depend on which call or which place in it carries the path.
    for (const auto& call : host().calls()) {
        for (const auto& arg : call.args) shared = shared || arg.asText().find(UIGameOver::kShotName) != std::string::npos;
    }
    EXPECT_TRUE(shared) << "the host's share sheet got the picture's path";
}

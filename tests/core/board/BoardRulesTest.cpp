// The plain board's rules: the factory, the deal, the hit test and one-row move, a white tile's end
// and its record, Play On, and the best-score bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "BoardFixture.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/game/GameClassic.h"
#include "core/game/GameDelegate.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

using namespace boardtest;

TEST(BoardTables, SizesColoursAndTimeTexts) {
    struct Size { int mode, sub, n; };
    // The size depends on the mode and the sub-mode together: sub-mode 4 gives 5 in mode 0 but 6
    // in mode 1, and sub-mode 3 gives 4 in mode 0 but 5 in mode 1.
    for (const Size& c : {Size{0, 0, 4}, Size{0, 3, 4}, Size{0, 4, 5}, Size{0, 5, 6}, Size{5, 3, 4}, Size{5, 11, 4},
                          Size{1, 1, 4}, Size{1, 3, 5}, Size{1, 4, 6}, Size{13, 5, 6}}) {
        EXPECT_EQ(GameLayer::boardSizeFor(c.mode, c.sub), c.n) << c.mode << "/" << c.sub;
    }
    EXPECT_EQ(GameLayer::fixedTileColor(1), engine::Color3B(32, 32, 32));
    EXPECT_EQ(GameLayer::fixedTileColor(3), engine::Color3B(252, 62, 57));
    EXPECT_EQ(GameLayer::fixedTileColor(4), engine::Color3B(83, 215, 105));
    // Tags on both sides of the fixed range, negative ones included, must fall back to the first
    // colour instead of reading outside the table.
    for (int tag : {-2, -1, 6, 11, 1000}) EXPECT_EQ(GameLayer::fixedTileColor(tag), kTileColor[0]) << tag;

    // Below a minute the text has seconds with three decimals, and from a minute on two decimals
    // with two-digit fields. 3725.25 s is one hour (3600), two minutes (120) and 5.25 s, hence
    // 01:02:05.25. A negative time is shown as zero.
    EXPECT_STREQ(GameLayer::timeToCStr(0.f), "0.000\"");
    EXPECT_STREQ(GameLayer::timeToCStr(12.3456f), "12.346\"");
    EXPECT_STREQ(GameLayer::timeToCStr(65.5f), "01:05.50\"");
    EXPECT_STREQ(GameLayer::timeToCStr(3725.25f), "01:02:05.25\"");
    EXPECT_STREQ(GameLayer::timeToCStr(-3.f), "0.000\"");
}

class BoardRules : public BoardFixture {};

TEST_F(BoardRules, TheFactoryGivesNoBoardForAModeOrSubModeWithoutOne) {
    // The pairs include the near misses on both sides of mode 0's sub-modes, -1 and 6, as well as
    // modes that have no board at all.
    for (auto [mode, sub] : {std::pair{6, 0}, {0, 6}, {0, -1}, {14, 0}, {15, 2}, {16, 0}, {-1, 0}, {99, 99}}) {
        EXPECT_EQ(GameLayer::create(mode, sub), nullptr) << mode << "/" << sub;
        // The size is global state shared by all boards, so a refused request must not change it
        // before giving up.
        EXPECT_EQ(kRows, 4) << "a refused board leaves the size alone";
    }
    for (auto [sub, n] : {std::pair{0, 4}, {4, 5}, {5, 6}}) {
        GameLayer* board = GameLayer::create(0, sub);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(kRows, n);
        EXPECT_EQ(kCols, n);
        EXPECT_EQ(board->getMode(), 0);
        // The pool holds three rows more than the visible square: 7 * 4 = 28 tiles for size 4, 8 *
        // 5 = 40 for size 5 and 9 * 6 = 54 for size 6.
        EXPECT_EQ(board->getFreeTileCount(), static_cast<size_t>((n + 3) * n)) << "the pool is made at once";
    }
}

TEST_F(BoardRules, TheDealRepeatsABlackColumnNoMoreThanTheLimitAllows) {
    // Longest run of one column = limit + 1; "Plus" (limit 0) never repeats.
    for (auto [sub, limit] : {std::pair{1, 3}, {4, 3}, {5, 3}, {3, 0}}) {
        GameLayer* board = GameLayer::create(0, sub);
        ASSERT_NE(board, nullptr);
        // Creating the board sets kCols, so the counters can be sized only after that.
        std::vector<int> seen(static_cast<size_t>(kCols), 0);
        int last = -1, run = 0, longest = 0;
        for (int i = 0; i < 4000; ++i) {
            const int c = board->getBlackTileIndex();
            ASSERT_GE(c, 0);
            ASSERT_LT(c, kCols);
            ++seen[static_cast<size_t>(c)];
            // A run counts the first deal as 1, so a limit of 3 repeats allows a run of 4, and a
            // limit of 0 a run of 1.
            run = c == last ? run + 1 : 1;
            longest = std::max(longest, run);
            last = c;
        }
        // Equality checks both directions: the limit is not exceeded, and it is actually reached
        // within the 4000 deals. The fixture seeds the random source, which keeps the outcome the
        // same from run to run.
        EXPECT_EQ(longest, limit + 1) << "sub-mode " << sub;
        // Each column must get more than half of an even share: over 500 deals with four columns,
        // 400 with five and 333 with six.
        for (int n : seen) EXPECT_GT(n, 4000 / kCols / 2) << "every column is dealt";
    }
}

TEST_F(BoardRules, AHitOnTheLowestBlackTileMovesTheBoardOneRow) {
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    const float h = board->getTileSize().height;
    EXPECT_EQ(board->getActiveTiles().size(), 16u);
    // Taken while the sixteen visible tiles are out of the pool. The free count must come back to
    // this number whenever the board is at rest, or tiles are being lost or made during play.
    const size_t pooled = board->getFreeTileCount();

    // Touches that must do nothing: a white tile above the hit row, a blank start tile.
    engine::Sprite* above = nullptr;
    // The search keeps the last match, so it ends with a white tile well above the hit row, where
    // a tap must not count as a mistake.
    for (engine::Sprite* t : board->getActiveTiles()) {
        if (t->getTag() == kTileWhite && t->getPositionY() > board->getTouchableTile(0)->getPositionY()) above = t;
    }
    ASSERT_NE(above, nullptr);
    tap(centreOf(board, above));
    tap(centreOf(board, board->getActiveTiles().front()));
    frames(2);
    EXPECT_FALSE(board->isEnded());
    EXPECT_EQ(board->getTilesHit(), 0);

    // Within half a cell above the centre still hits: the box is twice as high.
    engine::Sprite* black = board->getTouchableTile(0);
    tap(centreOf(board, black, 0.f, 0.45f * h));
    // No frame has run since the tap, so the hit is shown to take effect inside the touch handling
    // and not at the end of the move.
    EXPECT_EQ(black->getTag(), kTilePassed) << "the hit row is passed at once";
    // The black value 32 gives 32 / 5 = 6 in whole numbers, and 6 + 204 = 210. The same sum leaves
    // a white 255 as it is, 51 + 204, so in a passed row only the hit tile changes its look.
    EXPECT_EQ(black->getColor(), engine::Color3B(210, 210, 210)) << "tinted to a fifth of its colour plus 204";
    EXPECT_EQ(board->getTilesHit(), 1);
    EXPECT_TRUE(board->isStarted());
    EXPECT_EQ(m_handOvers.touchNotes, 1);
    EXPECT_EQ(board->getActiveTiles().size(), 20u) << "a row is dealt above at once";
    frames(20);
    EXPECT_FLOAT_EQ(board->getScrollNode()->getPositionY(), -h);
    EXPECT_EQ(board->getActiveTiles().size(), 16u) << "the bottom row went back to the pool";
    EXPECT_EQ(board->getFreeTileCount(), pooled);
    // The active tiles are kept bottom row first, so once the old bottom row is gone the first
    // four are the row just passed.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(board->getActiveTiles()[i]->getTag(), kTilePassed);

    // Ten more hits in a row, some while the board still moves.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(hitNext(board));
        // Every second hit gets only three frames before the next one, so moves overlap. The board
        // must still add up to whole rows afterwards.
        frames(i % 2 ? 3 : 12);
    }
    frames(20);
    EXPECT_EQ(board->getTilesHit(), 11);
    // Eleven hits, the first one and ten more, must give exactly eleven tile heights, so a move
    // that is interrupted by the next hit loses no distance.
    EXPECT_FLOAT_EQ(board->getScrollNode()->getPositionY(), -11.f * h);
    EXPECT_EQ(board->getFreeTileCount(), pooled) << "no tile is made during play";
    EXPECT_TRUE(m_handOvers.panels.empty());
}

TEST_F(BoardRules, AWhiteTileEndsTheGameWithItsRecordFilled) {
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(12);
    }
    engine::Sprite* white = whiteTileInHitRow(board);
    ASSERT_NE(white, nullptr);
    // The place is taken before the tap, because it is used again after the end to try the same
    // touch on the ended board.
    const engine::Point where = centreOf(board, white);
    const engine::Point world = board->getTilesNode()->convertToWorldSpace(white->getPosition());
    tap(where);
    EXPECT_TRUE(board->isEnded());
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_EQ(m_handOvers.errors, 1);
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    const HandOvers::Panel& panel = m_handOvers.panels[0];
    EXPECT_FALSE(panel.offer) << "Classic never offers Play On";
    EXPECT_FLOAT_EQ(panel.delay, 0.75f);
    const GameOverDef& r = panel.record;
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.subMode, 1);
    EXPECT_EQ(r.score, 0) << "a failed Classic game has no time";
    EXPECT_EQ(r.tilesHit, 3);
    EXPECT_EQ(r.color, kTileColor[kTileColorError]);
    EXPECT_FLOAT_EQ(r.position.x, world.x);
    EXPECT_FLOAT_EQ(r.position.y, world.y);
    EXPECT_TRUE(r.canPlayOn);
    // canPlayOn in the record and the offer flag passed along with it are separate values: here
    // the record allows a Play On at 200 while the offer is false.
    EXPECT_EQ(r.playOnCost, 200);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.playedOn);
    EXPECT_EQ(r.overTag, 835);
    EXPECT_EQ(r.bestState, 0);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("best_classic")) << "Classic's times are not the board's";
    ASSERT_EQ(reports().size(), 1u);
    // The report carries the score text shown on the board and not the record's score, which is 0
    // for this failed game. The whole string is compared, so the order of the fields is fixed as
    // well.
    EXPECT_EQ(reports()[0], std::string("gamemode=1&gamescore=") + board->getScoreText() +
                                "&player=0&dead_speed=0&game_time=0&rank=2&rankid=2&action=4&user=2&tooluse=0"
                                "&tooluse2=0&themeuse=2");

    // Touches after the end are refused; the game ends once.
    frames(10);
    // A white tile and then a correct black one are tried. Neither may count as a hit, open a
    // second panel or send a second report.
    tap(where);
    ASSERT_TRUE(board->getTouchableTile(0));
    tap(centreOf(board, board->getTouchableTile(0)));
    EXPECT_EQ(board->getTilesHit(), 3);
    EXPECT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(BoardRules, PlayOnsDoubleTheCostAndTheThirdEndGoesStraightToTheResult) {
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    // The first two rounds each end with a panel, at 200 and then 400, and are continued by save.
    // The third finds both Play Ons used, opens no panel and leaves the game ended.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(hitNext(board));
        frames(12);
        tap(centreOf(board, whiteTileInHitRow(board)));
        frames(1);
        if (round < 2) board->save(static_cast<engine::Node*>(nullptr));
        EXPECT_EQ(board->isEnded(), round == 2);
    }
    ASSERT_EQ(m_handOvers.panels.size(), 2u);
    EXPECT_EQ(m_handOvers.panels[0].record.playOnCost, 200);
    EXPECT_EQ(m_handOvers.panels[1].record.playOnCost, 400);
    EXPECT_TRUE(m_handOvers.panels[1].record.playedOn);
    EXPECT_EQ(board->getPlayOnsUsed(), 2);
    EXPECT_EQ(board->getToolUse2(), 2);
    EXPECT_TRUE(m_handOvers.results.empty());
    frames(50);
    ASSERT_EQ(m_handOvers.results.size(), 1u) << "no Play On left: the result after 0.75 s";
    EXPECT_FALSE(m_handOvers.results[0].canPlayOn);
    // One hit was made in each of the three rounds, so the count carries on through a Play On and
    // does not start again.
    EXPECT_EQ(m_handOvers.results[0].tilesHit, 3);
    EXPECT_EQ(m_handOvers.entries[0], ResultEntry::AfterEnd);
    // The node returned by the result hook ends up on the scene, under the tag for a finished
    // game.
    EXPECT_EQ(childrenTagged(kTagGameOver), 1u);
}

TEST_F(BoardRules, BestsAndDailyBestsFollowTheirRules) {
    GameLayer* board = GameLayer::create(0, 0);
    ASSERT_NE(board, nullptr);
    std::vector<std::pair<int, int>> submitted;
    BoardHooks::services().submitScore = [&](int index, int score) { submitted.push_back({index, score}); };
    engine::UserDefault* store = engine::UserDefault::getInstance();

    // The columns are the mode and sub-mode, the stored best and daily best, the new score, the
    // expected state, and the two stored values afterwards. State 1 is a new best, 2 a new daily
    // best only, and 0 neither. With 20 and 7 stored, a score of 9 misses the best but beats the
    // daily best, so the state is 2 and 9 is stored as the daily value.
    struct Case { int mode, sub, best, daily, score, state, bestAfter, dailyAfter; };
    const Case cases[] = {
        {1, 0, 0, 0, 12, 1, 12, 12},       // nothing stored: any score is a best
        {1, 0, 12, 12, 12, 0, 12, 12},     // equal is not a best, nor a daily best
        {1, 0, 20, 0, 5, 2, 20, 5},        // no daily best yet: a daily best
        {1, 0, 20, 7, 5, 0, 20, 7},
        {1, 0, 20, 7, 9, 2, 20, 9},
        {2, 1, -5, 0, 1, 1, 1, 1},         // a damaged negative best counts as none
        {4, 2, 0, 0, 0, 0, 0, 0},          // nothing scored, nothing stored
    };
    for (const Case& c : cases) {
        const std::string best = GameDelegate::getInstance()->getKeyBest(c.mode, c.sub);
        const std::string daily = GameDelegate::getInstance()->getKeyDailyBest(c.mode, c.sub);
        store->setIntegerForKey(best, c.best);
        store->setIntegerForKey(daily, c.daily);
        GameOverDef r;
        r.mode = c.mode;
        r.subMode = c.sub;
        r.score = c.score;
        submitted.clear();
        board->saveData(r);
        EXPECT_EQ(r.bestState, c.state) << c.mode << " " << c.best << "/" << c.daily << " <- " << c.score;
        // The default of -99 cannot be mistaken for a stored 0, so a key that was removed would
        // show up.
        EXPECT_EQ(store->getIntegerForKey(best, -99), c.bestAfter);
        EXPECT_EQ(store->getIntegerForKey(daily, -99), c.dailyAfter);
        // A score is handed on for a new best only; a daily best stays in the local store.
        EXPECT_EQ(submitted.size(), c.state == 1 ? 1u : 0u);
    }

    EXPECT_EQ(board->getUserData(), board) << "the record marker";

    // Rush keeps floats: 4.5 tiles per second is submitted as 4500.
    GameOverDef rush;
    rush.mode = 3;
    rush.score = 4500;
    submitted.clear();
    board->saveData(rush);
    EXPECT_EQ(rush.bestState, 1);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], std::make_pair(15, 4500));
    EXPECT_FLOAT_EQ(store->getFloatForKey("best_rush", 0.f), 4.5f);
    // The copy still carries state 1 from the record before it, so the check below also shows that
    // saveData sets the state back and does not merely leave it alone.
    GameOverDef slow = rush;
    slow.score = 0;
    board->saveData(slow);
    EXPECT_EQ(slow.bestState, 0) << "a game of no speed is no record";
    EXPECT_FLOAT_EQ(store->getFloatForKey("best_rush", 0.f), 4.5f);

    // Classic stores nothing here.
    GameOverDef classic;
    classic.mode = 0;
    classic.score = 9000;
    board->saveData(classic);
    EXPECT_EQ(classic.bestState, 0);
    EXPECT_FALSE(store->hasKey("best_classic_15"));
}

TEST_F(BoardRules, ANewBestOfEveryScoredModeReachesTheLeaderboard) {
    // As the launch wires the board and the platform facade; the facade's factory is taken
    // back after, as other suites here run without one.
    GameLayer::installHooks();
    Sharer::setHelperFactory([] { return Sharer::own<Helper>(new Helper()); });
    // A destructor does the undoing, so that it also happens when a failed assertion leaves the
    // test early.
    struct Unlink {
        ~Unlink() { Sharer::setHelperFactory(nullptr); }
    } unlink;
    struct Case {
        int mode, sub;
        bool best;   // false: a best above the round's score is stored first
    };
    const Case cases[] = {{1, 0, true}, {1, 2, false}, {2, 1, true}, {3, 0, true},
                          {4, 0, true}, {5, 3, true},  {5, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << "/" << c.sub);
        const std::string key = GameDelegate::getInstance()->getKeyBest(c.mode, c.sub);
        // Mode 3 keeps its best as a float and the other modes here as an integer, so the stored
        // value has to be written with the matching type.
        if (c.mode == 3) {
            engine::UserDefault::getInstance()->setFloatForKey(key, c.best ? 0.f : 1e6f);
        } else {
            engine::UserDefault::getInstance()->setIntegerForKey(key, c.best ? 0 : 100000);
        }
        // The recording hooks hold a pointer to this member, so assigning an empty value clears
        // the record while the hooks stay valid.
        m_handOvers = HandOvers();
        host().clearCalls();
        GameLayer* board = startBoard(c.mode, c.sub);
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(hitNext(board));
            frames(2);
        }
        tap(centreOf(board, whiteTileInHitRow(board)));
        frames(60);
        ASSERT_EQ(m_handOvers.panels.size(), 1u) << "the round ended";
        const GameOverDef& record = m_handOvers.panels[0].record;
        const auto calls = host().callsOf(kHostClass, "submitScore");
        // The round itself ends in the same way, panel included, but with a higher best already
        // stored nothing may reach the host.
        if (!c.best) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            const int index = GameDelegate::getInstance()->getReportIndex(c.mode, c.sub);
            EXPECT_EQ(calls[0].args[0].asText(), Helper::leaderboardId(index));
            // The host gets a whole number, so a difference of up to one from the record's score
            // is accepted. The check after it keeps a score of zero from passing as a match.
            EXPECT_NEAR(static_cast<double>(calls[0].args[1].asLong()), record.score, 1.0);
            EXPECT_GT(record.score, 0);
        }
        // The old board must leave the scene before the next case starts its own, or two boards
        // would receive the same touches.
        m_pScene->removeAllChildrenWithCleanup(true);
        frames(1);
    }
}

TEST_F(BoardRules, DamagedStoredSettingsGetTheirDefaults) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey("tiles_movement", -4.f);
    // With the automatic theme off, the chosen colours are used. The theme test further down
    // relies on the default, where the stored list is emptied instead.
    store->setBoolForKey("auto_theme", false);
    // Four entries, one of them usable: 16711680 is 0xFF0000, the red expected below. "abc" is no
    // number and 99999999 is above 0xFFFFFF, so these two are reported, while the blank entry is
    // passed over without a warning.
    store->setStringForKey("SelectedColors", "abc,,16711680,99999999");
    int warnings = 0;
    GameLayer* board = nullptr;
    {
        // The capture has to be in place before the board starts, since the settings are read and
        // the warnings written during the start.
        engine::ScopedLogCapture capture;
        board = startBoard(0, 1);
        for (const auto& line : capture.lines()) warnings += line.find("board:") != std::string::npos ? 1 : 0;
    }
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(warnings, 3) << "the movement factor and two colours";
    EXPECT_EQ(board->getTouchableTile(0)->getColor(), engine::Color3B(255, 0, 0)) << "the one good theme colour";
    EXPECT_EQ(whiteTileInHitRow(board)->getColor(), kTileColor[0]);
    ASSERT_TRUE(hitNext(board));
    frames(10);
    EXPECT_FLOAT_EQ(board->getScrollNode()->getPositionY(), -board->getTileSize().height) << "0.15 s move";
}

TEST_F(BoardRules, BackgroundPausesAStartedGameAndTheBackKeyLeaves) {
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    engine::NotificationCenter::getInstance()->postNotification("KNotificationDidEnterBackground");
    EXPECT_FALSE(board->isPaused()) << "a game not yet started is not paused";

    ASSERT_TRUE(hitNext(board));
    frames(3);
    engine::NotificationCenter::getInstance()->postNotification("KNotificationDidEnterBackground");
    EXPECT_TRUE(board->isPaused());
    const float y = board->getScrollNode()->getPositionY();
    // Twenty frames would be enough to finish the move, so an unchanged position shows that the
    // pause really holds it.
    frames(20);
    EXPECT_EQ(board->getScrollNode()->getPositionY(), y) << "the move waits";
    engine::NotificationCenter::getInstance()->postNotification("KNotificationDidEnterForeground");
    EXPECT_FALSE(board->isPaused());
    frames(20);
    // The interrupted move goes on from where it stopped and still ends exactly one row down.
    EXPECT_FLOAT_EQ(board->getScrollNode()->getPositionY(), -board->getTileSize().height);

    int left = 0;
    // This hook only counts and does not remove the board, so the same board is still there for
    // the second press.
    BoardHooks::services().leaveToHome = [&](GameLayer* b) { left += b == board ? 1 : 0; };
    UniqueNotificationCenter::getInstance()->postNotification("KNotificationPressBackKey");
    EXPECT_EQ(left, 1);
    EXPECT_EQ(m_handOvers.clicks, 1);
    EXPECT_FALSE(board->isTouchEnabled());
    UniqueNotificationCenter::getInstance()->postNotification("KNotificationPressBackKey");
    EXPECT_EQ(left, 1) << "the board stopped listening to the back key";
}

TEST_F(BoardRules, TheAutomaticThemeFadesToAnotherColourGroupOverTwelveRows) {
    engine::UserDefault::getInstance()->setStringForKey("SelectedColors", "16711680");
    GameLayer* board = startBoard(0, 1);
    ASSERT_NE(board, nullptr);
    // The default "x" tells an emptied list from a missing key: the automatic theme clears the
    // chosen colours when the board starts.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("SelectedColors", "x"), "");
    EXPECT_EQ(board->getTouchableTile(0)->getColor(), engine::Color3B(32, 32, 32));
    EXPECT_EQ(whiteTileInHitRow(board)->getColor(), engine::Color3B(255, 255, 255));

    board->changeTheme();
    // New rows are added at the end of the active tiles, so searching backwards finds the black
    // tile of the newest row. The odd colour returned when there is none matches no expected
    // value.
    auto lastBlack = [board] {
        const std::vector<engine::Sprite*>& tiles = board->getActiveTiles();
        for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
            if ((*it)->getTag() == kTileBlack) return (*it)->getColor();
        }
        return engine::Color3B(1, 2, 3);
    };
    std::vector<engine::Color3B> fade;
    // Rows are dealt directly, without hits or frames, so each pass is one step of the fade:
    // twelve steps in between and a thirteenth that lands on the new theme.
    for (int i = 0; i < 13; ++i) {
        board->newRow();
        fade.push_back(lastBlack());
    }
    int theme = -1;
    // The theme is looked up by its exact black colour, so a fade that stopped slightly short
    // would leave -1 and fail the next line.
    for (int t = 0; t < kThemeCount; ++t) theme = kThemeBlackColors[t] == fade.back() ? t : theme;
    ASSERT_GE(theme, 0) << "the 13th row snaps to a theme";
    EXPECT_LT(theme, 16) << "from the plain start: blue-violet or red-orange";
    EXPECT_NE(fade[0], engine::Color3B(32, 32, 32)) << "the first row already fades";
    EXPECT_NE(fade[10], fade.back());
}

TEST_F(BoardRules, TheHostsPlayAgainDropsTheResultPanelAndReloadsTheBoard) {
    GameLayer::installHooks();
    // The hooks are installed but no board is on the scene, so the call must cope with finding
    // none.
    HostNatives::againToPlay();   // no board yet: nothing happens
    GameLayer* board = startBoard(kGameModeClassic, 0);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(10);
    }
    ASSERT_EQ(board->getTilesHit(), 3);
    // A plain node stands in for the result panel. It carries the tag the board itself names,
    // since that is how the panel is found and removed.
    board->addChild(engine::Node::create(), 5, board->getGameOverTag());

    HostNatives::againToPlay();
    EXPECT_EQ(board->getChildByTag(board->getGameOverTag()), nullptr);
    // The count of 3 going back to 0 shows that the board was reloaded and not merely uncovered.
    EXPECT_EQ(board->getTilesHit(), 0);
    // The host hooks are static and would outlast this test, so they are put back before the next
    // one.
    HostNatives::resetHooks();
}

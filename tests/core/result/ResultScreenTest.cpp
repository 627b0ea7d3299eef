// The result screen: best and daily-best lines over the modes (Classic keeps its own times),
// the round's notes paid once, the single "%d" of localised texts, the back key, and one
// screenshot on the EGL surface.
#include <cmath>
#include <functional>
#include <cstdlib>

#include "ResultFixture.h"
#include "core/game/GameDelegate.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "core/game/StarsNode.h"
#include "core/ui/NotesCounter.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelTTF.h"
#include "support/NotesCounterCheck.h"

using namespace resulttest;

namespace {

// Checks what the result screen shows, stores, pays and leaves behind for a finished round. Most
// tests build a round record, change the fields that matter and pass it to showResult, which plays
// the entrance; some only create the screen, because its labels and Classic's stored times are
// ready by then. Others play or start a real board, so that the hand-over is covered too. Expected
// texts go through the same localisation as the screen's own, and the store is written before the
// screen is created, as the best lines depend on it. Loops empty the scene between rounds where a
// leftover screen would disturb the next one.
class ResultScreen : public ResultFixture {
protected:
    // Forty frames let the entrance play before the caller taps or measures. The scene holds the
    // screen, so the returned pointer lasts only until the screen is removed. Null means that
    // creation failed.
    GameOver* showResult(const GameOverDef& def) {
        GameOver* screen = GameOver::create(&def);
        if (!screen) return nullptr;
        screen->show(0.f);
        m_pScene->addChild(screen, GameOver::kZOrder, kTagGameOver);
        frames(40);
        return screen;
    }
    // The key comes from the game's own delegate, so a test reads and writes the entry the screen
    // uses.
    static std::string bestKey(int mode, int sub) { return GameDelegate::getInstance()->getKeyBest(mode, sub); }
    static std::string dailyKey(int mode, int sub) { return GameDelegate::getInstance()->getKeyDailyBest(mode, sub); }
};

// One round and the texts it should give. The score's unit depends on the mode: tiles in the count
// modes, milliseconds in Classic (12345 is 12.345 seconds), thousandths of a tile per second in
// Rush (4500 is 4.500/s). In bestState 0 is no record, 1 a new best and 2 a daily best; the
// Classic rows leave it at 0 because the screen compares the times itself.
struct BestCase {
    const char* what;
    int mode, sub, score, bestState;
    float storedBest, storedDaily;      // < 0: nothing stored
    const char* scoreText;
    const char* bestLine;               // "%s" stands for the localised "BEST"
    bool record;
};

}  // namespace

// In the count modes and Rush the record is already in the store and bestState names it, so "rush,
// new best" starts with 4.5 stored for a score of 4500. A score of 0 shows no record even with
// state 1 or 2. Classic compares and writes: 9.000 against a best of 10 is a new best, while
// 12.345 against 10 with no daily time is only a daily best. A failed Classic round still shows
// the old best, or an empty line if there is none.
TEST_F(ResultScreen, BestLinesFollowTheBoardsStateAndClassicDecidesItsOwnTimes) {
    const BestCase cases[] = {
        {"count mode, no record", 1, 1, 42, 0, 57.f, -1.f, "42", "%s  57", false},
        {"count mode, new best", 1, 1, 60, 1, 60.f, -1.f, "60", "NEW BEST", true},
        {"count mode, daily best", 2, 1, 30, 2, 80.f, 30.f, "30", "DAILY BEST", true},
        {"count mode, nothing scored", 5, 1, 0, 1, -1.f, -1.f, "0", "%s  0", false},
        {"rush, new best", 3, 0, 4500, 1, 4.5f, 4.5f, "4.500/s", "NEW BEST", true},
        {"rush, before the first hit", 3, 0, 0, 1, -1.f, -1.f, "0.000/s", "%s  0.000/s", false},
        {"rush, stored negative best", 3, 1, 0, 2, -3.f, -1.f, "0.000/s", "%s  0.000/s", false},
        {"rush, no record", 3, 0, 2000, 0, 3.25f, 2.5f, "2.000/s", "%s  3.250/s", false},
        {"classic, first finish", 0, 0, 12345, 0, -1.f, -1.f, "12.345\"", "NEW BEST", true},
        {"classic, faster", 0, 1, 9000, 0, 10.f, 10.f, "9.000\"", "NEW BEST", true},
        {"classic, slower, empty daily", 0, 0, 12345, 0, 10.f, -1.f, "12.345\"", "DAILY BEST", true},
        {"classic, slower than both", 0, 0, 12345, 0, 10.f, 11.f, "12.345\"", "%s  10.000\"", false},
        {"classic, failed", 0, 0, 0, 0, 10.f, 11.f, "Failed!", "%s   10.000\"", false},
        {"classic, failed, no best", 0, 3, 0, 0, -1.f, -1.f, "Failed!", "", false},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Classic and Rush keep fractions and store floats; the other modes store whole numbers.
        // The value has to be written with the type the screen reads.
        const bool floats = c.mode == kGameModeClassic || c.mode == kGameModeRush;
        const std::string best = bestKey(c.mode, c.sub), daily = dailyKey(c.mode, c.sub);
        store()->deleteValueForKey(best);
        store()->deleteValueForKey(daily);
        // Exactly -1 leaves the key unset. The -3 of the negative Rush row is really written, to
        // show that the line then reads 0.000/s.
        if (c.storedBest >= -100.f && c.storedBest != -1.f) {
            floats ? store()->setFloatForKey(best, c.storedBest) : store()->setIntegerForKey(best, int(c.storedBest));
        }
        if (c.storedDaily != -1.f) {
            floats ? store()->setFloatForKey(daily, c.storedDaily)
                   : store()->setIntegerForKey(daily, int(c.storedDaily));
        }
        GameOverDef def = roundOf(c.mode, c.sub, c.score);
        def.bestState = c.bestState;
        GameOver* screen = GameOver::create(&def);
        ASSERT_NE(screen, nullptr);
        m_pScene->addChild(screen, GameOver::kZOrder, kTagGameOver);
        // Only "Failed!" is a text to localise; the other score strings are formatted numbers.
        const std::string scoreText = c.mode == kGameModeClassic && c.score == 0 ? tr(c.scoreText) : c.scoreText;
        EXPECT_EQ(screen->getScoreLabel()->getString(), scoreText);
        std::string line = c.bestLine;
        // A leading "%s" is swapped for the localised word, so "%s  57" becomes that word followed
        // by "  57". Other lines are localised whole, and an empty one stays empty.
        if (line.rfind("%s", 0) == 0) {
            line = tr("BEST") + line.substr(2);
        } else if (!line.empty()) {
            line = tr(line);
        }
        EXPECT_EQ(screen->getBestLabel()->getString(), line);
        EXPECT_EQ(screen->hasRecord(), c.record);
        // Only a finished Classic round writes times here. A new best replaces both entries, a
        // daily best only the daily one, and a slower round neither: 12.345 against 10 and 11
        // leaves 10 and 11.
        if (c.mode == kGameModeClassic && c.score > 0) {
            const float t = c.score / 1000.f;
            const float storedBest = store()->getFloatForKey(best, -1.f);
            const float storedDaily = store()->getFloatForKey(daily, -1.f);
            if (std::string(c.bestLine) == "NEW BEST") {
                EXPECT_FLOAT_EQ(storedBest, t);
                EXPECT_FLOAT_EQ(storedDaily, t);
            } else if (std::string(c.bestLine) == "DAILY BEST") {
                EXPECT_FLOAT_EQ(storedBest, c.storedBest) << "the best stays";
                EXPECT_FLOAT_EQ(storedDaily, t);
            } else {
                EXPECT_FLOAT_EQ(storedBest, c.storedBest);
                EXPECT_FLOAT_EQ(storedDaily, c.storedDaily);
            }
        }
        // Each row starts without the previous row's screen under the same tag.
        m_pScene->removeAllChildren();
        frames(1);
    }
}

// The mode numbers lie below, between and far above the known ones, so the lookup must cope with
// any integer, negative ones included. The screen built for such a mode still shows its plain
// count, 12.
TEST_F(ResultScreen, ModesOutsideTheTitleTableGetTheCloudTitle) {
    EXPECT_EQ(GameOver::modeTitle(kGameModeRush), tr("Rush Mode"));
    for (int mode : {-1, 7, 13, 1000}) EXPECT_EQ(GameOver::modeTitle(mode), tr("Cloud Mode")) << mode;
    GameOverDef def = roundOf(kGameModeSpeedPvp, 9, 12);
    GameOver* screen = GameOver::create(&def);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTitleLabel()->getString(), tr("Cloud Mode"));
    EXPECT_EQ(screen->getScoreLabel()->getString(), "12");
}

// The time is stored as a float of seconds, and turning it back into milliseconds must give the
// same whole number. For 3600001 the neighbouring floats near 3600.001 are about 0.00024 seconds
// apart, an error of at most about 0.12 ms, which rounding removes. The label is compared with the
// stored value's text, so the two cannot differ in the last digit.
TEST_F(ResultScreen, ClassicsLabelAndStoredTimeComeFromOneRoundedValue) {
    for (int millis : {1, 999, 12345, 59999, 61234, 3600001}) {
        SCOPED_TRACE(millis);
        // Without a stored best each time counts as a first finish and is written. Otherwise 999
        // would lose to the 1 stored before it.
        store()->deleteValueForKey(bestKey(0, 1));
        GameOverDef def = roundOf(kGameModeClassic, 1, millis);
        GameOver* screen = GameOver::create(&def);
        ASSERT_NE(screen, nullptr);
        const float stored = store()->getFloatForKey(bestKey(0, 1), -1.f);
        EXPECT_EQ(std::lround(stored * 1000.0), millis);
        EXPECT_EQ(screen->getScoreLabel()->getString(), GameLayer::timeToCStr(stored));
        EXPECT_TRUE(screen->isDone()) << "a finished Classic round is done at once";
    }
}

// Payment belongs to the moment the round is done, not to a particular button. With a pending Play
// On that moment is the tap on End Game; without one it has come by the end of the entrance. Both
// paths start from 5 notes and a round of 30 and must end at 35, where a second payment would give
// 65.
TEST_F(ResultScreen, TheRoundsNotesArePaidOnceWhicheverButtonsLeadToDone) {
    struct Path {
        const char* what;
        bool playOnOffered;
    };
    for (const Path& path : {Path{"End Game, then Exit", true}, Path{"entrance, then Again", false}}) {
        SCOPED_TRACE(path.what);
        // Set again for each path, so that both can expect the same total.
        user()->setTilesCollected(5, true);
        GameOverDef def = roundOf(kGameModeArcade, 1, 30);
        def.canPlayOn = path.playOnOffered;
        def.playOnCost = 200;
        GameOver* screen = showResult(def);
        ASSERT_NE(screen, nullptr);
        if (path.playOnOffered) {
            EXPECT_FALSE(screen->isDone()) << "a pending Play On pays nothing yet";
            EXPECT_EQ(user()->getTilesCollected(), 5);
            // In the save menu button 0 is Play On and button 1 is End Game. In the over menu 0 is
            // Share, 1 is Exit and 2 is Again.
            SpriteButton* giveUp = screen->getMenuButton(GameOver::kSaveMenuTag, 1);
            ASSERT_NE(giveUp, nullptr);
            tapNode(giveUp);
            frames(40);
            EXPECT_TRUE(screen->isDone());
            SpriteButton* exitButton = screen->getMenuButton(GameOver::kOverMenuTag, 1);
            ASSERT_NE(exitButton, nullptr);
            tapNode(exitButton);
        } else {
            EXPECT_TRUE(screen->isDone());
            // Both calls repeat work that is already complete and must add nothing.
            screen->done();
            screen->addTile();
            SpriteButton* again = screen->getMenuButton(GameOver::kOverMenuTag, 2);
            ASSERT_NE(again, nullptr);
            tapNode(again);
        }
        frames(10);
        // Counted after the second button, so a payment made on leaving would show up as well.
        EXPECT_EQ(user()->getTilesCollected(), 35);
        m_pScene->removeAllChildren();
        frames(1);
    }
    // The total of 35 carries over from the loop, so a round of 0 has something to leave
    // unchanged.
    GameOverDef none = roundOf(kGameModeArcade, 1, 0);
    GameOver* screen = showResult(none);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(user()->getTilesCollected(), 35) << "a round of no tiles pays nothing";
}

// One note against a cost of 200 must open an explaining popup, take nothing and keep the result
// screen open. With a count of 1 the singular text is used.
TEST_F(ResultScreen, PlayOnWithTooFewNotesExplainsWithTheCountFilledIn) {
    EXPECT_EQ(GameOver::fillCount("You have %d notes now.", 7), "You have 7 notes now.");
    // Only the first "%d" is replaced and everything else is copied as it stands. That way a
    // translated text with stray format marks can't make the code read arguments that aren't
    // there.
    EXPECT_EQ(GameOver::fillCount("%s %d %n %d", 3), "%s 3 %n %d") << "only the one number; no format is run";
    EXPECT_EQ(GameOver::fillCount("none", 3), "none");

    user()->setTilesCollected(1, true);
    GameOverDef def = roundOf(kGameModeArcade, 1, 30);
    def.canPlayOn = true;
    def.playOnCost = 200;
    GameOver* screen = showResult(def);
    ASSERT_NE(screen, nullptr);
    SpriteButton* playOn = screen->getMenuButton(GameOver::kSaveMenuTag, 0);
    ASSERT_NE(playOn, nullptr);
    tapNode(playOn);
    frames(20);
    EXPECT_EQ(user()->getTilesCollected(), 1);
    // The popup is looked up under tag -1, unlike the rating popup, which has a tag of its own.
    PopupLayer* popup = PopupLayer::getPopupLayer(-1);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getMessageLabel(), nullptr);
    EXPECT_EQ(popup->getMessageLabel()->getString(),
              GameOver::fillCount(tr("You have %d note now."), 1) + "\n" + tr("Play more rounds to collect more notes"));
    EXPECT_FALSE(screen->isLeaving()) << "End Game is still there";
}

// The way out depends on the scene: with a welcome layer present the back key reveals it and
// removes the result and the board, otherwise it goes home. Either way the sub-mode bar goes and a
// second press has no effect.
TEST_F(ResultScreen, TheBackKeyLeavesForHomeOrTheWelcomeScreenOnce) {
    for (bool welcome : {false, true}) {
        SCOPED_TRACE(welcome ? "welcome screen" : "home screen");
        m_nHomes = m_nWelcomes = 0;
        // The host's log and the two counters start afresh for each pass, so their expected values
        // are per pass.
        host().clearCalls();
        // A fresh board would clear old result screens away; a stand-in keeps its place.
        m_pScene->addChild(engine::Node::create(), 0, kTagBoard);
        engine::Node* welcomeLayer = nullptr;
        if (welcome) {
            welcomeLayer = engine::Node::create();
            // Hidden at first, so its visibility afterwards can only come from the back key.
            welcomeLayer->setVisible(false);
            m_pScene->addChild(welcomeLayer, 1, kTagWelcomeLayer);
        }
        m_pScene->addChild(engine::Node::create(), 4, kTagSubModeBar);
        GameOver* screen = showResult(roundOf(kGameModeArcade, 1, 12));
        ASSERT_NE(screen, nullptr);
        // No frame runs between the presses, so the second one comes at the earliest possible
        // moment, before any delayed clean-up could help.
        pressBack();
        pressBack();
        frames(2);
        EXPECT_EQ(m_nHomes, welcome ? 0 : 1);
        EXPECT_EQ(m_nWelcomes, welcome ? 1 : 0);
        EXPECT_EQ(actionCount(14), 1);
        EXPECT_EQ(m_pScene->getChildByTag(kTagSubModeBar), nullptr);
        if (welcome) {
            EXPECT_TRUE(welcomeLayer->isVisible());
            EXPECT_EQ(m_pScene->getChildByTag(kTagGameOver), nullptr);
            EXPECT_EQ(m_pScene->getChildByTag(kTagBoard), nullptr);
        }
        // The event log is not cleared between passes, so the total is 1 after the first and 2
        // after the second: one event per exit in spite of two presses.
        EXPECT_EQ(m_events->labelsOf("gameover_exit_click").size(), welcome ? 2u : 1u);
        m_pScene->removeAllChildren();
        frames(1);
    }
}

// The round's end colour becomes the background, so black needs light texts to stay readable. The
// check reads real pixels, which needs the renderer installed on the shared context.
TEST_F(ResultScreen, ARoundEndedOnAMissedBlackTileIsDrawnBlackWithWhiteTexts) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    user()->setTilesCollected(10, true);
    GameOverDef def = roundOf(kGameModeArcade, 1, 321);
    def.color = kTileColor[kTileColorBlack];
    GameOver* screen = showResult(def);
    ASSERT_NE(screen, nullptr);
    // By now the entrance must have ended, since colours in mid-fade would miss the limits below.
    frames(150);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/result_black_tile.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));

    // Reads one pixel at a design point. Both axes use the width's scale, and y isn't flipped as
    // it is for touches.
    auto pixel = [](const engine::Point& p) {
        std::vector<uint8_t> rgba;
        const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
        const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
        if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return engine::Color3B(1, 2, 3);
        return engine::Color3B(rgba[0], rgba[1], rgba[2]);
    };
    // Points near the left, right and bottom edges show that the black reaches the borders of the
    // surface.
    for (const engine::Point& p : {engine::Point(5.f, 300.f), engine::Point(630.f, 400.f), engine::Point(320.f, 5.f)}) {
        const engine::Color3B c = pixel(p);
        EXPECT_TRUE(c.r < 8 && c.g < 8 && c.b < 8) << p.x << "," << p.y << " is (" << int(c.r) << "," << int(c.g)
                                                    << "," << int(c.b) << ")";
    }
    // The score's box holds white glyph pixels.
    const engine::Rect box = screen->getScoreLabel()->boundingBox();
    int white = 0;
    // Walks the middle of the score's box in steps of 4 design units and counts bright samples.
    // More than three are required, so one stray light pixel isn't enough.
    for (float x = box.getMinX(); x < box.getMaxX(); x += 4.f) {
        const engine::Color3B c = pixel(engine::Point(x, box.getMidY()));
        white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 3);
}

// Plays a whole Classic round through touches, so the time comes from the board and the result
// from its own hand-over. The store is new, which makes this first finish a new best. Classic's
// score is a time, yet the round pays 25 notes, one for each tile hit.
TEST_F(ResultScreen, AFinishedClassicBoardShowsAndStoresTheSameTime) {
    GameLayer* board = startBoard(kGameModeClassic, 0);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 25; ++i) {
        engine::Sprite* tile = board->getTouchableTile(0);
        ASSERT_NE(tile, nullptr) << "hit " << i;
        tap(board->getTilesNode()->convertToWorldSpace(tile->getPosition()));
        // Gives the board a few frames to move on before the next touchable tile is looked up.
        frames(6);
    }
    frames(30);
    GameOver* screen = resultInScene();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBestLabel()->getString(), tr("NEW BEST"));
    const float stored = store()->getFloatForKey(bestKey(0, 0), -1.f);
    // The record carries whole milliseconds; the stored seconds must round back to them.
    EXPECT_EQ(std::lround(stored * 1000.0), screen->getDef().score);
    EXPECT_EQ(screen->getScoreLabel()->getString(), GameLayer::timeToCStr(stored));
    EXPECT_EQ(user()->getTilesCollected(), 25);
    EXPECT_NE(screen->getMenuButton(GameOver::kOverMenuTag, 2), nullptr);
    EXPECT_EQ(m_pScene->getChildByTag(kTagGameOver), screen) << "one result screen";
}

// Both 50 and 100 are multiples of fifty, so the play count alone would ask twice. The flag stored
// with the first popup is what stops the second.
TEST_F(ResultScreen, EveryFiftiethGameAsksForARatingOnceOnly) {
    user()->setPlayTimes(5, 50, true);
    GameOver* first = showResult(roundOf(kGameModeArcade, 0, 3));
    ASSERT_NE(first, nullptr);
    PopupLayer* popup = PopupLayer::getPopupLayer(GameOver::kRatePopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), tr("Rate 5 if you like the game."));
    EXPECT_TRUE(store()->getBoolForKey(GameOver::kRateKey, false));
    // Emptying the scene first means that a popup found later could only be a new one.
    m_pScene->removeAllChildren();
    frames(1);
    user()->setPlayTimes(5, 100, true);
    ASSERT_NE(showResult(roundOf(kGameModeArcade, 0, 3)), nullptr);
    EXPECT_EQ(PopupLayer::getPopupLayer(GameOver::kRatePopupTag), nullptr);
}

// Again reloads the board, and the reload clears the result away. The sub-mode bar must come
// through that as the same node, hidden during the result and visible for the next round.
TEST_F(ResultScreen, AgainBringsTheSubModeBarBackWhileTheReloadedBoardRemovesTheScreen) {
    // The fixture sets no such hook, so a plain node stands for the bar; only its presence and
    // visibility matter here.
    GameOver::hooks().createSubModeList = [](int, int) -> engine::Node* { return engine::Node::create(); };
    GameLayer* board = startBoard(kGameModeArcade);
    ASSERT_NE(board, nullptr);
    GameOverDef def = roundOf(kGameModeArcade, 1, 30);
    def.canPlayOn = false;
    frames(10);   // the board has cleared the scene of older screens
    GameOver* screen = showResult(def);
    ASSERT_NE(screen, nullptr);
    engine::Node* bar = m_pScene->getChildByTag(kTagSubModeBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "hidden while the result shows";
    SpriteButton* again = screen->getMenuButton(GameOver::kOverMenuTag, 2);
    ASSERT_NE(again, nullptr);
    tapNode(again);
    frames(10);
    EXPECT_EQ(m_pScene->getChildByTag(kTagGameOver), nullptr);
    // Comparing pointers tells a bar that was kept from one that was rebuilt.
    ASSERT_EQ(m_pScene->getChildByTag(kTagSubModeBar), bar);
    EXPECT_TRUE(bar->isVisible()) << "the next round offers its sub-modes";
}

// 95 notes and a round of 30 make 125, so the number grows from two digits to three. The right
// edge stays at 640 - 20 = 620 and the extra width goes to the left; an edge fixed on the left
// would push the number off the screen.
TEST_F(ResultScreen, TheNotesCounterKeepsItsIconBesideTheNumberAsItGainsADigit) {
    user()->setTilesCollected(95, true);
    GameOverDef def = roundOf(kGameModeArcade, 1, 30);
    GameOver* screen = showResult(def);
    ASSERT_NE(screen, nullptr);
    NotesCounter* counter = screen->getNotesNode();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(notescheck::laidOut(counter, "95"));
    const float right = kDesignW - 20.f;
    EXPECT_NEAR(counter->boundingBox().getMaxX(), right, 0.5f);
    frames(180);   // the round's notes fly in, then the counter reads the store again
    EXPECT_TRUE(notescheck::laidOut(counter, "125"));
    EXPECT_NEAR(counter->boundingBox().getMaxX(), right, 0.5f) << "it widens to the left, on the screen";
    EXPECT_EQ(counter->getDisplayedOpacity(), 128) << "the counter is dimmed";
    // Nobody tells the counter about this change. It shows the new total once it reads the store
    // by itself, and six digits test the layout much further than three.
    user()->setTilesCollected(100000, true);
    frames(190);   // the three-second refresh
    EXPECT_TRUE(notescheck::laidOut(counter, "100000"));
    EXPECT_NEAR(counter->boundingBox().getMaxX(), right, 0.5f);
}

// The screen must drop its own pictures from the cache when it is removed, but not those the board
// also uses. Looking up the names afterwards shows what was dropped.
TEST_F(ResultScreen, TheScreenLetsGoOfItsSixPicturesWhenItGoes) {
    const char* const pictures[] = {"yin1_white.png", "share_white.png", "white_square.png",
                                    "video_bar_bg.png", "video_bar_btn.png", "video_icon.png"};
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Image dot;
    const uint8_t white[4] = {255, 255, 255, 255};
    ASSERT_TRUE(dot.initWithRawData(white, 1, 1, false));
    for (const char* name : pictures) {
        // A picture that can't be loaded is replaced by a single white pixel under the same name.
        // Each key is then filled before the screen exists, and an empty one later means that the
        // entry was removed.
        if (!cache->addImage(name)) {
            ASSERT_NE(cache->addImage(dot, name), nullptr) << name;
        }
    }
    engine::Texture2D* kept = cache->addImage("whiteBlock.png");
    ASSERT_NE(kept, nullptr);
    GameOver* screen = showResult(roundOf(kGameModeArcade, 1, 30));
    ASSERT_NE(screen, nullptr);
    m_pScene->removeChild(screen, true);
    frames(1);
    for (const char* name : pictures) EXPECT_EQ(cache->textureForKey(name), nullptr) << name;
    // The same pointer shows that the texture stayed in the cache and wasn't loaded again.
    EXPECT_EQ(cache->textureForKey("whiteBlock.png"), kept) << "the pictures it shares with the board stay";
}

// Measures the drawn parts at rest for three frame shapes and four kinds of round, then checks
// that each part lies inside the window and that no two overlap.
TEST_F(ResultScreen, TextsStayOnTheScreenAndApartOnEveryPortraitShape) {
    GameOver::hooks().createStars = [](int score) -> engine::Node* {
        StarsNode* stars = StarsNode::create(StarsNode::kKindResult);
        if (stars) stars->initLevel(score);
        return stars;
    };
    // What is drawn: a label's line without its leading (a sixth of its height above and below),
    // a group by its visible parts.
    std::function<engine::Rect(const engine::Node*)> worldBox = [&worldBox](const engine::Node* node) {
        if (!dynamic_cast<const engine::LabelTTF*>(node) && !dynamic_cast<const NotesCounter*>(node) &&
            !dynamic_cast<const SpriteButton*>(node) && !node->getChildren().empty()) {
            engine::Rect all;
            bool first = true;
            for (const engine::Node* child : node->getChildren()) {
                if (!child->isVisible()) continue;
                const engine::Rect r = worldBox(child);
                // The first box is taken as it is, since a union with the empty start value could
                // pull the result towards the origin.
                all = first ? r : all.unionWithRect(r);
                first = false;
            }
            return all;
        }
        engine::Rect box = node->boundingBox();
        if (dynamic_cast<const engine::LabelTTF*>(node)) {
            const float leading = box.size.height / 6.f;
            box = engine::Rect(box.getMinX(), box.getMinY() + leading, box.size.width, box.size.height - 2.f * leading);
        }
        const engine::Node* parent = node->getParent();
        // boundingBox is in the parent's space, so the parent does the conversion. Two opposite
        // corners are enough for nodes that are moved or scaled but not rotated.
        const engine::Point a = parent->convertToWorldSpace(engine::Point(box.getMinX(), box.getMinY()));
        const engine::Point b = parent->convertToWorldSpace(engine::Point(box.getMaxX(), box.getMaxY()));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    const struct {
        const char* what;
        int mode, sub, score;
    } rounds[] = {{"Arcade, with stars", kGameModeArcade, 0, 120},
                  {"Classic, failed", kGameModeClassic, 0, 0},
                  {"Rush", kGameModeRush, 0, 4321},
                  {"Zen", kGameModeZen, 1, 77}};
    for (const engine::Size frame : {engine::Size(768, 1024), engine::Size(720, 1280), engine::Size(360, 840)}) {
        view()->setFrameSize(frame.width, frame.height);
        // The design keeps its width of 640 and takes the frame's proportions, so no-border crops
        // nothing. A 768 x 1024 frame gives a height of about 853, 360 x 840 about 1493; the first
        // leaves the least room for the texts.
        view()->setDesignResolutionSize(kDesignW, kDesignW / frame.width * frame.height, engine::ResolutionPolicy::NoBorder);
        const engine::Size win = director()->getWinSize();
        for (const auto& round : rounds) {
            SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height << ", " << round.what);
            GameOverDef def = roundOf(round.mode, round.sub, round.score);
            def.canPlayOn = false;
            GameOver* screen = showResult(def);
            ASSERT_NE(screen, nullptr);
            // Waits for the entrance and the flying notes, so that the boxes describe the settled
            // layout.
            frames(180);
            std::vector<std::pair<std::string, engine::Rect>> boxes;
            auto add = [&](const char* name, const engine::Node* node) {
                // Parts that a round doesn't show are left out: a missing node, a hidden one, or a
                // label with an empty text and so no width.
                if (node && node->isVisible() && node->getContentSize().width > 0.f) boxes.emplace_back(name, worldBox(node));
            };
            add("title", screen->getTitleLabel());
            add("subtitle", screen->getSubTitleLabel());
            add("score", screen->getScoreLabel());
            add("best line", screen->getBestLabel());
            add("stars", screen->getChildByTag(GameOver::kStarsTag));
            add("notes", screen->getNotesNode());
            add("Share", screen->getMenuButton(GameOver::kOverMenuTag, 0));
            add("Exit", screen->getMenuButton(GameOver::kOverMenuTag, 1));
            add("Again", screen->getMenuButton(GameOver::kOverMenuTag, 2));
            for (size_t i = 0; i < boxes.size(); ++i) {
                const engine::Rect& a = boxes[i].second;
                EXPECT_TRUE(a.getMinX() >= 0.f && a.getMaxX() <= win.width && a.getMinY() >= 0.f && a.getMaxY() <= win.height)
                    << boxes[i].first << " leaves the screen";
                // Starting at i + 1 compares each pair once and never a box with itself.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(a.intersectsRect(boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
                }
            }
            // The screen goes before the next round is measured, so that the scene holds one
            // result at a time.
            m_pScene->removeChild(screen, true);
            frames(1);
        }
    }
}

// The song board ends its round as mode 10, sub-mode 1: green when it passed the lock score,
// error red when not; the result screen reads the activity's "failure;success" texts by it.
TEST_F(ResultScreen, TheSongRoundShowsTheActivitysTextForItsEndColour) {
    // The part before the semicolon is for a failed round, the part after it for a passed one.
    const std::string texts = "Keep going!;Song unlocked!";
    host().registerMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;",
                          [&texts](const std::vector<engine::HostValue>& args) {
                              // The key is the second argument. Keys other than the two answered
                              // here get an empty text.
                              const std::string key = args.size() == 2 ? args[1].asText() : "";
                              if (key == "result_page_text_lock_score") return engine::HostValue(texts);
                              return engine::HostValue(std::string(key == "active_id" ? "song_1" : ""));
                          });
    const struct {
        engine::Color3B colour;
        const char* line;
        bool unlocked;
    } cases[] = {{kTileColor[kTileColorError], "Keep going!", false}, {kTileColor[kTileColorGreen], "Song unlocked!", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each pass, so that a true value afterwards was set by this round.
        engine::UserDefault::getInstance()->setBoolForKey("unlock_music", false);
        GameOverDef def = roundOf(kGameModeMusic, 1, 12);
        // Mode, sub-mode and score are the same in both cases, so the colour alone decides the
        // text and the unlocking.
        def.color = c.colour;
        def.eventRound = true;
        GameOver* screen = showResult(def);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getBestLabel()->getString(), c.line);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("unlock_music", false), c.unlocked);
        screen->removeFromParent();
        frames(1);
    }
    // The handler refers to the local texts and the host is shared by the tests, so it is removed
    // before texts goes out of scope.
    host().unregisterMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;");
}

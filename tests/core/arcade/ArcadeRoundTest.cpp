// Arcade rounds on the real board: the per-frame scroll and its speed growth, the miss that ends a
// round, the catch-up after a Play On, boost starts paid for with notes, and one pinned run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/app/Analytics.h"
#include "core/app/NotificationNames.h"
#include "core/app/UserData.h"
#include "core/game/GameArcade.h"
#include "engine/text/LabelTTF.h"
#include "core/game/GameDelegate.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

using namespace boardtest;

namespace {

// Reaches the board's protected state so a test can start from a chosen speed.
class ArcadeProbe : public GameArcade {
public:
    // Follows the usual two-step creation. The mode is set before init, which may already read it.
    // A board that fails to start is deleted by hand, as nobody else owns it yet; a good one goes
    // to the autorelease pool and lives on once the scene has added it.
    static ArcadeProbe* make() {
        auto* probe = new ArcadeProbe();
        probe->m_nMode = kGameModeArcade;
        if (!probe->init()) {
            delete probe;
            return nullptr;
        }
        probe->autorelease();
        return probe;
    }
    // Sets the target directly, because in play it comes from the speed at the end of a round and
    // could not be placed above the cap.
    void setCatchUp(float speed) { m_fCatchUpSpeed = speed; }

private:
    ArcadeProbe() : GameArcade(0, kGameModeArcade) {}
};

// Goes through the catalogue for the key, so the board finds this best exactly where it would look
// for a real one.
void storeBest(int mode, int sub, int best) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(GameDelegate::getInstance()->getKeyBest(mode, sub), best);
    store->flush();
}

}  // namespace

class ArcadeRound : public BoardFixture {
protected:
    // Null when the factory returned nothing or another kind of board, so the callers check the
    // result first.
    GameArcade* startArcade(int sub) { return dynamic_cast<GameArcade*>(startBoard(kGameModeArcade, sub)); }

    // Stands in for the host and the gift dialog. Every action code is recorded; code 31 is
    // answered with m_nVideo and all others with 0. Both callbacks hold this fixture's pointer, so
    // they must not be called once the fixture is gone.
    void giftHook() {
        Sharer::hooks().createGiftDialog = [this](int kind) -> engine::Node* {
            m_giftKinds.push_back(kind);
            return engine::Node::create();
        };
        host().registerMethod("com/velkorstudio/utils/NativeUtils", "doAction", "(I)I",
                              [this](const std::vector<engine::HostValue>& args) {
                                  const int code = args.empty() ? -1 : args[0].asInt();
                                  m_actions.push_back(code);
                                  return engine::HostValue(code == 31 ? m_nVideo : 0);
                              });
    }
    // The boost guide's reports, by click type, in order.
    static std::vector<std::string> guideReports(const EventLog& events) {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : events.events) {
            // The field is looked for first, because at() throws when the key is missing.
            if (e.name == "must_boost_start_show" && e.values.count("click_type")) out.push_back(e.values.at("click_type"));
        }
        return out;
    }
    // What a node covers on the screen: its own rectangle, or for a plain holder node (no
    // picture of its own) what its children cover.
    static engine::Rect worldBox(const engine::Node* node) {
        // The limits start inverted, so that the first point added replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        auto add = [&](const engine::Node* n) {
            const engine::Size s = n->getContentSize();
            // Two opposite corners are enough for nodes that stand upright or are turned by 180
            // degrees; taking the minimum and maximum sorts the corners afterwards.
            for (const engine::Point& p : {engine::Point(0.f, 0.f), engine::Point(s.width, s.height)}) {
                const engine::Point q = n->convertToWorldSpace(p);
                x0 = std::min(x0, q.x);
                y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x);
                y1 = std::max(y1, q.y);
            }
        };
        // A sprite is measured alone, so anything hung on it does not widen its box.
        if (dynamic_cast<const engine::Sprite*>(node) || node->getChildren().empty()) {
            add(node);
        } else {
            for (const engine::Node* child : node->getChildren()) add(child);
        }
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Plays the lowest black tile when low until the score is reached; false when it ends.
    bool playUntilScore(GameArcade* board, int score) {
        // The limit of 3000 frames makes a board that no longer scores fail the test instead of
        // hanging it.
        for (int f = 0; f < 3000 && board->getTilesHit() < score; ++f) {
            hitWhenLow(board);
            frames(1);
            if (board->isEnded()) return false;
        }
        return board->getTilesHit() >= score;
    }
    std::vector<int> m_giftKinds;
    std::vector<int> m_actions;
    // Answer to action code 31: 1 means there is a video to offer, 0 that there is none.
    int m_nVideo = 1;
};

TEST_F(ArcadeRound, SpeedsOfEachSubModeAndTheFactory) {
    struct Case {
        int sub;
        int size;
        float start, max, accel;
    };
    // The start speed, the cap and the step added to the speed per frame. Sub-mode 1 is faster in
    // all three, and sub-mode 2 has half the step of sub-mode 0.
    const Case cases[] = {{0, 4, 15.f, 25.f, 0.005f}, {1, 4, 20.f, 30.f, 0.01f}, {2, 4, 15.f, 25.f, 0.0025f}};
    for (const Case& c : cases) {
        GameArcade* board = startArcade(c.sub);
        ASSERT_NE(board, nullptr) << c.sub;
        EXPECT_EQ(kCols, c.size);
        EXPECT_FLOAT_EQ(board->getStartSpeed(), c.start) << c.sub;
        EXPECT_FLOAT_EQ(board->getMaxSpeed(), c.max) << c.sub;
        EXPECT_FLOAT_EQ(board->getAccel(), c.accel) << c.sub;
        EXPECT_EQ(board->getScoreText(), "00");
        EXPECT_FALSE(board->getProgressBar()->isVisible());
        // Sub-mode 2 plays on a board turned upside down.
        EXPECT_FLOAT_EQ(board->getBoardNode()->getRotation(), c.sub == 2 ? 180.f : 0.f);
        // The next board uses the same tag, so the old one is removed and a frame is run before it
        // is made.
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    // 5 x 5 and 6 x 6: cells below 284 points scale all three speeds.
    for (int sub : {3, 4}) {
        GameArcade* board = startArcade(sub);
        ASSERT_NE(board, nullptr);
        // The speeds are in points per frame, so smaller cells need smaller ones to keep the
        // rhythm. With cells of 227.2 points the factor is 0.8, which gives a start of 13.2, a cap
        // of 22 and a step of 0.004.
        const float f = board->getTileSize().height / 284.f;
        EXPECT_LT(f, 1.f);
        EXPECT_NEAR(board->getStartSpeed(), 16.5f * f, 1e-4f);
        EXPECT_NEAR(board->getMaxSpeed(), 27.5f * f, 1e-4f);
        EXPECT_NEAR(board->getAccel(), 0.005f * f, 1e-6f);
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    engine::ScopedLogCapture logs;
    // Only sub-modes 0 to 4 exist. One past either end gives null and not a board with default
    // speeds.
    EXPECT_EQ(GameLayer::create(kGameModeArcade, 5), nullptr);
    EXPECT_EQ(GameLayer::create(kGameModeArcade, -1), nullptr);
}

// The frame moves the board by the speed it had before and only then raises it. After ten frames
// the speed is 15 + 10 * 0.005 = 15.05.
TEST_F(ArcadeRound, SpeedGrowsByItsStepEachFrameAndAMissedBlackTileEndsTheRound) {
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    frames(20);
    EXPECT_EQ(board->getScrollNode()->getPositionY(), 0.f) << "nothing scrolls before the first hit";
    ASSERT_TRUE(hitNext(board));
    EXPECT_FLOAT_EQ(board->getSpeed(), 15.f);
    float y = board->getScrollNode()->getPositionY();
    for (int i = 1; i <= 10; ++i) {
        // Read before the frame, because that is the value the board moves by.
        const float v = board->getSpeed();
        frames(1);
        EXPECT_NEAR(board->getScrollNode()->getPositionY(), y - v, 1e-3f) << "moves by the speed, not by the time";
        y = board->getScrollNode()->getPositionY();
        EXPECT_NEAR(board->getSpeed(), 15.f + 0.005f * i, 1e-4f);
    }
    // No more taps: the next black tile leaves the board.
    int frame = 0;
    // Ends when the result panel is handed over; 600 frames are the limit in case the miss goes
    // unnoticed.
    while (m_handOvers.panels.empty() && frame < 600) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_EQ(m_handOvers.errors, 1);
    EXPECT_TRUE(board->isEnded());
    const GameOverDef& r = m_handOvers.panels[0].record;
    EXPECT_EQ(r.mode, kGameModeArcade);
    EXPECT_EQ(r.tilesHit, 1);
    EXPECT_TRUE(m_handOvers.panels[0].offer);
    EXPECT_GT(r.speed, 0.f);
    // The missed tile was slid back into sight, 1.5 rows up.
    engine::Sprite* missed = board->getTouchableTile(0);
    ASSERT_NE(missed, nullptr);
    const float h = board->getTileSize().height;
    // The error slides the board back so that the player can see the missed tile. Its height is
    // checked after conversion to board coordinates, since the tile's own position is inside the
    // scrolling node.
    EXPECT_NEAR(board->convert(missed->getPosition()).y, 1.5f * h + 1.f, 1.f);
    // Even this round of one tile is written as the best, because nothing was stored before.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(GameDelegate::getInstance()->getKeyBest(1, 0), 0), 1);
}

// Waiting for a touch makes sense only if there is a black tile to touch. If the player had
// already hit every tile dealt, a waiting board could never be started again, so it has to run on
// and deal new rows.
TEST_F(ArcadeRound, BackFromTheBackgroundTheBoardWaitsForATouchOnlyWhenABlackTileIsThere) {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (bool allHit : {false, true}) {
        SCOPED_TRACE(allHit ? "every dealt black tile hit, as a player ahead of the scroll does" : "a black tile dealt");
        GameArcade* board = startArcade(0);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(hitNext(board));
        frames(2);
        if (allHit) {
            // Hits until no black tile is left to hit; the work is all in the condition.
            while (hitNext(board)) {
            }
        }
        // Makes sure the case is set up as meant before the background is entered.
        ASSERT_EQ(board->getTouchableTile(0) == nullptr, allHit);
        centre->postNotification(kNotificationDidEnterBackground);
        EXPECT_TRUE(board->isPaused());
        centre->postNotification(kNotificationDidEnterForeground);
        EXPECT_EQ(board->isPaused(), !allHit);
        if (allHit) {
            frames(60);
            EXPECT_NE(board->getTouchableTile(0), nullptr) << "the board moved on and dealt new rows";
        } else {
            const float y = board->getScrollNode()->getPositionY();
            frames(30);
            EXPECT_EQ(board->getScrollNode()->getPositionY(), y) << "it waits for the touch";
            // The hit that ends the wait is an ordinary one on the next black tile.
            ASSERT_TRUE(hitNext(board));
            EXPECT_FALSE(board->isPaused());
        }
        m_pScene->removeChildByTag(kTagBoard, true);
        frames(1);
    }
}

TEST_F(ArcadeRound, CatchUpTakesOneStepAFrameAndStopsAtTheTargetOrTheCap) {
    // After a Play On: the speed of the end comes back over frames.
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    // Plays properly for up to 400 frames, so that the speed is clearly above the start speed when
    // the taps stop and the round ends.
    for (int f = 0; f < 400 && !board->isEnded(); ++f) {
        hitWhenLow(board);
        frames(1);
    }
    while (m_handOvers.panels.empty()) {
        frames(1);
        ASSERT_LT(board->getSpeed(), 100.f);
        // The cap of this mode is 25, so a speed above 30 means the round is running away. Leaving
        // the loop lets the check below fail instead of spinning on.
        if (board->getSpeed() > 30.f) break;
    }
    ASSERT_FALSE(m_handOvers.panels.empty());
    const float endSpeed = board->getSpeed();
    EXPECT_GT(endSpeed, 16.f);
    // The cast gives the null a type, so that the compiler knows which save is meant.
    board->save(static_cast<engine::Node*>(nullptr));
    // Play On keeps the final speed as a target and does not resume with it, which gives the
    // player time to find the rhythm again.
    EXPECT_FLOAT_EQ(board->getCatchUpSpeed(), endSpeed);
    ASSERT_TRUE(hitNext(board));
    EXPECT_FLOAT_EQ(board->getSpeed(), 15.f) << "the next hit restarts from the start speed";
    int steps = 0;
    while (board->getCatchUpSpeed() > 0.f && steps < 2000) {
        const float before = board->getSpeed();
        hitWhenLow(board);
        frames(1);
        ++steps;
        // A catch-up step is six times the normal one, 6 * 0.005 = 0.03. A larger jump would mean
        // that several steps were taken within one frame.
        EXPECT_LE(board->getSpeed() - before, 6.f * 0.005f + 1e-4f) << "one catch-up step per frame";
    }
    EXPECT_GT(steps, 10);
    // A target of 0 means that no catch-up is running; it is cleared once the speed has arrived.
    EXPECT_FLOAT_EQ(board->getCatchUpSpeed(), 0.f);
    EXPECT_GE(board->getSpeed(), endSpeed);
    m_pScene->removeChildByTag(kTagBoard);
    frames(1);

    // A target above the cap ends at the cap instead of running on.
    m_pScene->setTag(kGameModeArcade);
    // The scene's tag carries the mode, so it is set before the board is made.
    ArcadeProbe* probe = ArcadeProbe::make();
    ASSERT_NE(probe, nullptr);
    m_pScene->addChild(probe, 0, kTagBoard);
    probe->reload();
    frames(1);
    ASSERT_TRUE(hitNext(probe));
    // Far above the cap of 25, so the speed can never reach it and the catch-up has to be ended by
    // the cap.
    probe->setCatchUp(1000.f);
    int frame = 0;
    while (probe->getCatchUpSpeed() > 0.f && frame < 1000 && !probe->isEnded()) {
        hitWhenLow(probe);
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(probe->isEnded());
    EXPECT_FLOAT_EQ(probe->getCatchUpSpeed(), 0.f);
    EXPECT_FLOAT_EQ(probe->getSpeed(), 25.f);
    // From 15 to 25 in steps of 0.03 takes 10 / 0.03, about 333 frames, with three allowed for
    // rounding.
    EXPECT_NEAR(frame, (25.f - 15.f) / 0.03f, 3.f);
}

TEST_F(ArcadeRound, BoostOfferReadsTheBestOfTheModePlayed) {
    struct Case {
        int sub, best;
        bool offered;
        int shortTiles, longTiles;
    };
    // A best of 300 offers 75 and 150 tiles, a quarter and a half of it. A best of 60 offers 50
    // and 100 and not 15 and 30, and a best of 50 offers nothing.
    const Case cases[] = {{0, 300, true, 75, 150}, {1, 60, true, 50, 100}, {0, 50, false, 0, 0}};
    for (const Case& c : cases) {
        storeBest(kGameModeArcade, c.sub, c.best);
        GameArcade* board = startArcade(c.sub);
        ASSERT_NE(board, nullptr);
        SpriteButton* s = board->getShortBoost();
        if (!c.offered) {
            // Without an offer the button may be missing or merely switched off; both are fine for
            // the player.
            EXPECT_TRUE(s == nullptr || !s->isEnabled()) << c.best;
        } else {
            ASSERT_NE(s, nullptr);
            ASSERT_NE(board->getLongBoost(), nullptr);
            EXPECT_TRUE(s->isEnabled());
            EXPECT_EQ(s->getTag(), c.shortTiles);
            EXPECT_EQ(board->getLongBoost()->getTag(), c.longTiles);
            // A short boost costs 3 notes a tile and a long one 5: with 75 and 150 tiles the
            // prices are 225 and 750.
            EXPECT_EQ(board->getOffer().shortPrice, 3 * c.shortTiles);
            EXPECT_EQ(board->getOffer().longPrice, 5 * c.longTiles);
        }
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
        // Put back to 0, so that this best does not carry over to a later board.
        storeBest(kGameModeArcade, c.sub, 0);
    }
    // A scene whose mode lies past the key tables still reads a stored best, never past them.
    engine::ScopedLogCapture logs;
    // Here the scene's mode and the board's mode differ, and the scene's lies beyond the key
    // tables. Creating and running the board must still work.
    m_pScene->setTag(kGameModeSchema);
    GameLayer* board = GameLayer::create(kGameModeArcade, 0);
    ASSERT_NE(board, nullptr);
    m_pScene->addChild(board, 0, kTagBoard);
    board->reload();
    frames(1);
    EXPECT_FALSE(board->isEnded());
}

TEST_F(ArcadeRound, ABoostSpendsItsPriceAndShortNotesRaiseTheGiftDialog) {
    giftHook();
    storeBest(kGameModeArcade, 0, 300);
    UserData* user = Sharer::shareApp()->shareUserData();
    // 100 notes are less than the 225 the short boost costs.
    user->setTilesCollected(100, true);
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getShortBoost(), nullptr);

    // The cast chooses the overload that takes the pressed button and charges for it; the one
    // taking a number starts a boost directly.
    board->headStart(static_cast<engine::Ref*>(board->getShortBoost()));
    EXPECT_EQ(user->getTilesCollected(), 100) << "nothing is spent";
    ASSERT_EQ(m_giftKinds, std::vector<int>{GameArcade::kGiftDialogKind});
    EXPECT_NE(m_pScene->getChildByTag(GameArcade::kGiftDialogTag), nullptr);
    EXPECT_FALSE(board->isBoosting());
    EXPECT_TRUE(board->getShortBoost()->isEnabled()) << "the board stays ready";

    // No video to offer: a notice instead, still nothing spent.
    m_nVideo = 0;
    board->headStart(static_cast<engine::Ref*>(board->getLongBoost()));
    EXPECT_EQ(m_giftKinds.size(), 1u);
    EXPECT_EQ(user->getTilesCollected(), 100);
    std::vector<engine::Node*> boxes;
    for (engine::Node* child : m_pScene->getChildren()) {
        // The boxes are collected first and removed afterwards, because removing a child during
        // the loop would change the list being walked.
        if (dynamic_cast<PopupLayer*>(child)) boxes.push_back(child);
    }
    EXPECT_EQ(boxes.size(), 1u) << "the notice";
    for (engine::Node* box : boxes) m_pScene->removeChild(box, true);

    user->setTilesCollected(1000, true);
    board->headStart(static_cast<engine::Ref*>(board->getShortBoost()));
    EXPECT_EQ(user->getTilesCollected(), 1000 - 225);
    EXPECT_TRUE(board->isBoosting());
    EXPECT_EQ(board->getToolUse(), 1);
    EXPECT_EQ(board->getBoostTiles(), 75);
    // A paid boost also tells the host, with action code 12.
    EXPECT_NE(std::find(m_actions.begin(), m_actions.end(), 12), m_actions.end());
    // The long boost costs 750 and 775 notes are left, so it is not refused for lack of notes but
    // because this game has already used its boost.
    board->headStart(static_cast<engine::Ref*>(board->getLongBoost()));
    EXPECT_EQ(user->getTilesCollected(), 775) << "one boost per game";
    tap(engine::Point(100.f, 100.f));
    int frame = 0;
    // Bounded, so that a boost that never ends fails the check below and does not block the run.
    while (board->isBoosting() && frame < 3000) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(board->isBoosting());
    EXPECT_FALSE(board->isEnded());
    // The boost ends on a whole row, so a few tiles of difference are allowed.
    EXPECT_NEAR(board->getTilesHit(), 75, 3);
    // As after a Play On, the speed to return to is kept as a target above the start speed of 15.
    EXPECT_GT(board->getCatchUpSpeed(), 15.f);
    ASSERT_TRUE(hitNext(board));
    EXPECT_TRUE(board->isStarted());
}

TEST_F(ArcadeRound, TheFirstOfferIsGuidedAndTheFirstTouchOnTheBoardIsAHitThatEndsTheGuide) {
    auto events = std::make_shared<EventLog>();
    Analytics::setSink(events);
    storeBest(kGameModeArcade, 0, 300);
    // 300 notes pay for the short boost at 225 but not for the long one at 750, so the guide has
    // exactly one button to point at.
    Sharer::shareApp()->shareUserData()->setTilesCollected(300, true);
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getScrollNode()->getChildByTag(kTagBoostGuide), nullptr);
    EXPECT_EQ(guideReports(*events), std::vector<std::string>{"show"});
    ASSERT_NE(board->getShortBoost(), nullptr);
    // Tag 116 is the tip, which hangs on the button itself and therefore moves with it.
    engine::Node* tip = board->getShortBoost()->getChildByTag(116);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible()) << "the tip on the affordable button";
    auto* tipLabel = dynamic_cast<engine::LabelTTF*>(tip);
    ASSERT_NE(tipLabel, nullptr);
    // With a best of 300 the button carries tag 75, so the text reads "Start from tile 75!".
    EXPECT_EQ(tipLabel->getString(), "Start from tile " + std::to_string(board->getShortBoost()->getTag()) + "!")
        << "the English text with the button's tile count, not the key";
    EXPECT_FALSE(board->getLongBoost()->getParent()->isVisible()) << "the other button is hidden";
    // A touch on the board, through the touch dispatch as a player's finger comes.
    ASSERT_TRUE(hitNext(board));
    EXPECT_TRUE(board->isStarted());
    EXPECT_EQ(board->getTilesHit(), 1);
    EXPECT_EQ(board->getScrollNode()->getChildByTag(kTagBoostGuide), nullptr);
    // Read with true as the default, so a false answer proves that the end of the guide was
    // written to the store.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("is_first_use_boost_start", true));
    // A boost can only be bought before the round starts, so the first hit switches the button
    // off.
    EXPECT_FALSE(board->getShortBoost()->isEnabled());
    // Takes this test's sink away again, so that later events do not land in its log.
    Analytics::reset();
}

TEST_F(ArcadeRound, ABoostBoughtFromTheGuideEndsOnABoardThatTakesTheNextHit) {
    auto events = std::make_shared<EventLog>();
    Analytics::setSink(events);
    storeBest(kGameModeArcade, 0, 300);
    Sharer::shareApp()->shareUserData()->setTilesCollected(300, true);
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    // With 300 notes only the short boost is affordable, so it is the one the guide chooses.
    SpriteButton* guided = board->getShortBoost();
    ASSERT_NE(guided, nullptr);
    ASSERT_NE(guided->getChildByTag(102), nullptr) << "the hand points at it";
    // Touches the middle of the button in screen coordinates, so the press passes through the same
    // dispatch as a finger and the guide lying over the board must let it through.
    tap(guided->convertToWorldSpace(engine::Point(guided->getContentSize().width / 2.f,
                                                  guided->getContentSize().height / 2.f)));
    ASSERT_TRUE(board->isBoosting());
    EXPECT_EQ(guideReports(*events), (std::vector<std::string>{"show", "click_short_boost_start"}));
    for (int frame = 0; board->isBoosting() && frame < 3000; ++frame) frames(1);
    ASSERT_FALSE(board->isBoosting());
    ASSERT_FALSE(board->isEnded());
    // Taken from the board and not assumed to be 75, because the boost may end a few tiles off.
    const int boosted = board->getTilesHit();
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), boosted + 1);
    EXPECT_TRUE(board->isStarted());
    EXPECT_EQ(board->getScrollNode()->getChildByTag(kTagBoostGuide), nullptr);
    // Twenty more hits show that the guide left nothing behind that swallows touches later in the
    // round.
    ASSERT_TRUE(playUntilScore(board, boosted + 20));
    EXPECT_FALSE(board->isEnded()) << "the board goes on taking hits";
    Analytics::reset();
}

TEST_F(ArcadeRound, EachBoostStandsOverItsPriceWithinItsCellAndTheGuidesTipAndHandClearOfBoth) {
    struct Case {
        int best, notes;
        bool guided;
    };
    // Prices of three to five digits; the guide on the short boost and, when only it is
    // affordable, on the long one.
    const Case cases[] = {{300, 5000, false}, {9000, 100000, false}, {90000, 10000000, false}, {300, 300, true},
                          {9000, 6750, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best);
        storeBest(kGameModeArcade, 0, c.best);
        // This flag decides whether the guide appears; it is set for each case because an earlier
        // board may have changed it.
        engine::UserDefault::getInstance()->setBoolForKey("is_first_use_boost_start", c.guided);
        Sharer::shareApp()->shareUserData()->setTilesCollected(c.notes, true);
        GameArcade* board = startArcade(0);
        ASSERT_NE(board, nullptr);
        const float w = board->getTileSize().width;
        for (SpriteButton* button : {board->getShortBoost(), board->getLongBoost()}) {
            engine::Node* holder = button->getParent();
            // The guide hides the button it does not point at, and a hidden one has no layout to
            // check.
            if (!holder->isVisible()) continue;
            const engine::Rect face = worldBox(button);
            const engine::Rect price = worldBox(holder->getChildByTag(110));
            // The holder's origin is the middle of its cell, so the limits below are half a cell
            // to each side of it.
            const engine::Point cell = holder->convertToWorldSpace(engine::Point(0.f, 0.f));
            EXPECT_GT(face.getMinY(), price.getMaxY()) << "the price is under its button";
            EXPECT_NEAR(price.getMidX(), cell.x, 1.f);
            // Nine points are kept free at either side, so that long prices in neighbouring cells
            // do not run together.
            EXPECT_GE(price.getMinX(), cell.x - w / 2.f + 9.f) << "the price fits its cell";
            EXPECT_LE(price.getMaxX(), cell.x + w / 2.f - 9.f);
            EXPECT_GT(price.getMinY(), cell.y - board->getTileSize().height / 2.f) << "and its row";
            EXPECT_LT(face.getMaxY(), cell.y + board->getTileSize().height / 2.f);
            engine::Node* tip = button->getChildByTag(116);
            engine::Node* hand = button->getChildByTag(102);
            // Tip and hand belong together: each visible button has either both or neither.
            EXPECT_EQ(tip->isVisible(), hand != nullptr);
            if (!hand) continue;
            const engine::Rect tipBox = worldBox(tip);
            EXPECT_LT(tipBox.getMaxY(), price.getMinY()) << "the tip is under the price";
            EXPECT_GE(tipBox.getMinX(), 0.f);
            EXPECT_LE(tipBox.getMaxX(), board->getContentSize().width);
            const engine::Rect handBox = worldBox(hand);
            // The hand must leave the price readable, and the next check allows it only wholly
            // left or wholly right of the button's middle.
            EXPECT_FALSE(handBox.intersectsRect(price));
            EXPECT_TRUE(handBox.getMaxX() < face.getMidX() || handBox.getMinX() > face.getMidX())
                << "beside the button, not over its middle";
        }
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
}

// The rows scrolled are limited to 500 while the score still gets all 1200 tiles, so a huge boost
// does not last many times longer. Each row then has to stand for more than one tile.
TEST_F(ArcadeRound, ABoostBeyondFiveHundredTilesScrollsFiveHundredRowsAndScoresAll) {
    storeBest(kGameModeArcade, 0, 300);
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    const int before = board->getRowIndex();
    // The overload taking a number starts the boost without a price, so no notes are needed here.
    board->headStart(1200);
    int frame = 0;
    while (board->isBoosting() && frame < 5000) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(board->isBoosting());
    EXPECT_EQ(board->getTilesHit(), 1200);
    // A few rows either way are allowed for those dealt when the boost starts and stops.
    EXPECT_NEAR(board->getRowIndex() - before, 500, 8);
}

TEST_F(ArcadeRound, AGiftOnAHitTileShowersItsPictureAndIsUsedUp) {
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    // Spreads three gifts over rows from 100 on, each at a chance place within its own stretch:
    // 100 to 119, 180 to 199 and 260 to 279. That is why the checks are ranges.
    board->resetXmasGift(100);
    ASSERT_EQ(board->getGiftRows().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const int row = board->getGiftRows()[static_cast<size_t>(k)][0];
        EXPECT_GE(row, 100 + 80 * k);
        EXPECT_LE(row, 119 + 80 * k);
    }
    engine::Sprite* tile = board->getTouchableTile(0);
    ASSERT_NE(tile, nullptr);
    // A gift number with no picture is refused and leaves the tile as it was, so the tile can
    // still take gift 0 below.
    EXPECT_FALSE(board->layFestivalGift(board->getTouchableTile(0), 7));
    // The festival pictures are not among the generated ones: small stand-ins in the store folder.
    const std::vector<uint8_t> rgba(8 * 8 * 4, 200);
    for (const char* name : {"game_tag_tree.png", "game_tag_show_bell.png"}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), 8, 8, false));
        ASSERT_TRUE(image.saveToPng(m_store.path() + "/" + name));
    }
    engine::FileUtils::getInstance()->addSearchPath(m_store.path());
    ASSERT_TRUE(board->layFestivalGift(tile, 0));
    EXPECT_EQ(board->getFestivalGiftCount(), 1u);
    // Counted after the gift is laid and before the hit, so the difference is only what the hit
    // adds.
    const size_t before = board->getChildrenCount();
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 1) << "one point, like any black tile";
    EXPECT_EQ(board->getFestivalGiftCount(), 0u);
    EXPECT_EQ(board->getChildrenCount(), before + 2) << "two showers";
}

// The text comes from a language table, so it is not used as a printf format: only "%d" is
// replaced, "%s" and "%n" stay as they are, and a text without a placeholder comes back unchanged.
TEST(ArcadeTexts, ACountIsFilledIntoItsSinglePlaceholder) {
    struct Case {
        const char* format;
        int value;
        const char* out;
    };
    const Case cases[] = {{"You have %d note now.", 1, "You have 1 note now."},
                          {"You have %d notes now.", 42, "You have 42 notes now."},
                          {"%s boost %d %n", 7, "%s boost 7 %n"},
                          {"BoostStartTips", 75, "BoostStartTips"},
                          {"", 3, ""}};
    for (const Case& c : cases) EXPECT_EQ(GameArcade::fillCount(c.format, c.value), c.out);
}

// One scripted round pinned by a hash of every frame's tile tags and positions, score, speed and
// the end frame. To regenerate after an intended change: run
// `core_arcade_tests --gtest_filter=ArcadeRound.GoldenRun` and copy the printed hash.
TEST_F(ArcadeRound, GoldenRun) {
    // Any change in dealing, scrolling, speed or scoring gives another value, so copy a new one
    // only when the change in play was intended.
    constexpr uint64_t kGoldenHash = 0xD47292FDFB4BD6FAULL;
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    RunHash run;
    // A reference, so it shows the value after the last mix and not the one at the start.
    const uint64_t& hash = run.value;
    auto mix = [&run](const void* data, size_t n) { run.mix(data, n); };
    int endFrame = -1;
    // Runs once after every frame. The end frame goes into the hash a single time, when the first
    // result panel appears, so a round ending earlier or later changes the hash as well.
    auto snapshot = [&](int frame) {
        run.mixScrollingBoard(board);
        if (endFrame < 0 && !m_handOvers.panels.empty()) {
            endFrame = frame;
            mix(&endFrame, sizeof endFrame);
        }
    };
    int hits = 0;
    for (int frame = 0; frame < 900; ++frame) {
        // The first hit comes at a fixed frame and starts the scroll; then tiles are hit when low
        // until frame 500. After that nothing is tapped, so the round must end by a miss before
        // frame 900.
        if (frame == 10 && hitNext(board)) ++hits;
        if (frame > 10 && frame < 500 && hitWhenLow(board)) ++hits;
        frames(1);
        snapshot(frame);
    }
    // Guards the hash itself: a board that never started would also give a stable value, but would
    // have tested nothing.
    EXPECT_GT(hits, 20);
    ASSERT_EQ(m_handOvers.panels.size(), 1u) << "the round ends by a miss once the taps stop";
    EXPECT_EQ(m_handOvers.panels[0].record.tilesHit, hits);
    EXPECT_GT(endFrame, 500);
    char printed[32];
    // Printed as a C++ literal with its suffix, so it can be pasted in as it stands.
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenHash) << "golden hash now " << printed << " (end frame " << endFrame << ", hits " << hits
                                 << ")";
}

TEST_F(ArcadeRound, ABoardInMotionIsDrawnWithItsBlackTiles) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    GameArcade* board = startArcade(0);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    // One second of play, so the tiles are caught at positions reached by scrolling and not where
    // they were dealt.
    for (int f = 0; f < 60; ++f) {
        hitWhenLow(board);
        frames(1);
    }
    ASSERT_FALSE(board->isEnded());
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/arcade_in_motion.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));
    int blacks = 0;
    for (engine::Sprite* tile : board->getActiveTiles()) {
        const engine::Point c = centreOf(board, tile);
        // Tiles near the lower or upper edge may be partly off the screen or covered, so only
        // black ones whose centre is well inside are sampled.
        if (c.y < 20.f || c.y > kDesignH - 150.f || tile->getTag() != kTileBlack) continue;
        std::vector<uint8_t> rgba;
        // Both axes use the ratio of the widths, because the design is scaled evenly to the
        // surface.
        const int x = static_cast<int>(c.x * kSurfaceW / kDesignW);
        const int y = static_cast<int>(c.y * kSurfaceW / kDesignW);
        ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba));
        ASSERT_GE(rgba.size(), 4u);
        // The black of a tile is a dark grey of about 32 and not 0, so an empty black picture
        // would not pass.
        EXPECT_NEAR(rgba[0], 32, 3);
        EXPECT_NEAR(rgba[1], 32, 3);
        ++blacks;
    }
    // Without this the test would pass when every tile had been skipped by the filter above.
    EXPECT_GE(blacks, 1);
}

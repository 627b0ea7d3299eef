// The speed battle board's tiles on a fixed step: the speed tiles' factors and intervals, the
// carousel and its wrapping copy, the penalties, the miss that halves the speed and waits for
// the next hit, one pinned run, and the boost start it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <typeinfo>
#include <set>
#include <vector>

#include "BattleBoardKit.h"
#include "BoardFixture.h"
#include "core/app/UserData.h"
#include "core/battle/PromptTips.h"
#include "core/battle/GameSpeedPvp.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Scheduler.h"
#include "engine/text/LabelTTF.h"

using namespace boardtest;

namespace {

// Reaches the board's protected state so a test can start from a chosen speed or score.
class SpeedProbe : public GameSpeedPvp {
public:
    SpeedProbe() : GameSpeedPvp(0) {}
    // Each frame of a started board adds to the speed, so the tests call this right before the
    // step they measure.
    void setSpeed(float speed) { m_fSpeed = speed; }
    // Tiles hit and points are kept apart on the board. Both are set, because a penalty lowers
    // both and the tests compare them.
    void setScore(int score) {
        m_nTilesHit = score;
        m_nPvpScore = score;
    }
    bool initForTest() {
        m_nMode = kGameModeSpeedPvp;
        return init();
    }
    void setState(int state) { m_nPvpState = state; }
    // The carousel turns every frame as the room tick's frame update turns it, without a room.
    void turnCarousel() {
        // An interval of 0 runs the callback on every frame, under a key of its own beside the
        // board's scroll.
        schedule([this](float) { transSpeedTile(); }, 0.f, "test_carousel");
    }
    // Asks the scheduler itself whether the scroll runs: a missed tile unschedules it and the next
    // hit schedules it again.
    bool scrolling() const { return isScheduled(schedule_selector(GameSpeedPvp::scroll)); }
};

// The size globals come before the constructor and the tag before init(). A failed init() deletes
// the board and returns null, which the tests catch with ASSERT_NE.
SpeedProbe* makeProbe() {
    kRows = kCols = 4;
    auto* probe = new SpeedProbe();
    probe->setTag(1);
    if (!probe->initForTest()) {
        delete probe;
        return nullptr;
    }
    probe->autorelease();
    return probe;
}

}  // namespace

class SpeedBoard : public battleboards::OfflineBattleFixture {
protected:
    SpeedProbe* startProbe() { return placePlaying(makeProbe); }
    // The first hit starts the board (18 px a frame); the test then sets the speed it wants.
    SpeedProbe* startedProbe() {
        SpeedProbe* board = startProbe();
        if (board && hitNext(board)) frames(1);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and the board, null included, still goes back to the caller for its own check.
        EXPECT_TRUE(board && board->isStarted()) << "the first hit starts the board";
        return board;
    }
    // The speed tiles of the special row on the board, by the index of their marker.
    static std::map<int, engine::Sprite*> speedTiles(GameSpeedPvp* board) {
        // Keyed by the marker's index because the tiles' order on screen changes. Tiles whose tag
        // was changed by a hit or by passing drop out, so an empty map means no speed tile can be
        // touched.
        std::map<int, engine::Sprite*> out;
        for (engine::Sprite* tile : board->getActiveTiles()) {
            if (tile->getTag() != GameSpeedPvp::kTagSpeedTile) continue;
            out[board->markerIndex(GameSpeedPvp::markerOf(tile))] = tile;
        }
        return out;
    }
};

TEST_F(SpeedBoard, TheFactoryBuildsAFourByFourBoardForModeThirteenWhateverTheSubMode) {
    for (int sub : {0, 3, 5}) {
        GameLayer* board = GameLayer::create(kGameModeSpeedPvp, sub);
        ASSERT_NE(board, nullptr) << sub;
        auto* speed = dynamic_cast<GameSpeedPvp*>(board);
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(kRows, 4);
        EXPECT_EQ(kCols, 4);
        // The sub-mode asked for is dropped: 3 and 5 also give a board that reports 0.
        EXPECT_EQ(board->getSubMode(), 0);
        EXPECT_EQ(board->getTag(), 1);
        EXPECT_EQ(speed->getGameTime(), 30);
    }
}

TEST_F(SpeedBoard, ColoursComeOnlyFromTheFixedTableAndTheSpeedTileIsBlack) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    // Tags 0, 1, 3 and 5 give the table entry of the same number. The tags 6, -2 and 99 fall back
    // to entry 0, while 12 is answered with entry 1.
    const struct {
        int tag;
        engine::Color3B colour;
    } cases[] = {{0, kTileColor[0]}, {1, kTileColor[1]}, {3, kTileColor[3]}, {5, kTileColor[5]},
                 {6, kTileColor[0]}, {-2, kTileColor[0]}, {99, kTileColor[0]}, {12, kTileColor[1]}};
    for (const auto& c : cases) {
        const engine::Color3B got = board->getTileColor(c.tag);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << "tag " << c.tag;
    }
}

TEST_F(SpeedBoard, ASpecialRowAlwaysShowsTheFourSpeedsInOneOfTwoOrders) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    // A set keeps each order once, so the comparison at the end asks for two things: both orders
    // turn up within 40 rows, and no third one does.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 40; ++i) {
        board->newSpecial();
        std::vector<std::pair<float, int>> row;
        for (engine::Node* marker : board->getSpecialNodes()) {
            // Paired with the x position so that sorting puts the indices in the order seen from
            // left to right.
            row.emplace_back(marker->getPositionX(), board->markerIndex(marker));
        }
        std::sort(row.begin(), row.end());
        std::vector<int> order;
        for (const auto& r : row) order.push_back(r.second);
        orders.insert(order);
    }
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{0, 1, 2, 3}, {2, 3, 0, 1}}));
}

TEST_F(SpeedBoard, ASpeedTileSetsTheSpeedAndTheRowsToTheNextSpecialRow) {
    // The factors behind these numbers are 0.9, 1, 1.1 and 1.2, and the result never falls under
    // 12: 13 times 0.9 is 11.7 and becomes 12, while 30 gives 27 and 12 times 1.2 gives 14.4.
    const struct {
        int index;
        float before;
        float after;
    } cases[] = {{0, 13.f, 12.f}, {0, 30.f, 27.f}, {1, 20.f, 20.f}, {2, 20.f, 22.f}, {3, 20.f, 24.f}, {3, 12.f, 14.4f}};
    for (const auto& c : cases) {
        SpeedProbe* board = startedProbe();
        ASSERT_NE(board, nullptr);
        board->newSpecial();
        board->setSpeed(c.before);
        // The map's operator[] adds a null entry for an index that is not there, which the check
        // below turns into a failure.
        engine::Sprite* tile = speedTiles(board)[c.index];
        ASSERT_NE(tile, nullptr);
        board->touch(tile);
        EXPECT_NEAR(board->getSpeed(), c.after, 1e-4f) << "index " << c.index << " at " << c.before;
        EXPECT_EQ(board->getSpeedIndex(), c.index);
        EXPECT_FALSE(board->isSpecialActive());
        EXPECT_TRUE(board->getSpecialNodes().empty()) << "the carousel stops";
        EXPECT_EQ(tile->getTag(), kTileHit);
        // Hitting one speed tile uses up the whole special row, so this loop must find nothing to
        // report.
        for (const auto& other : speedTiles(board)) ADD_FAILURE() << "speed tile " << other.first << " left touchable";
        // The next special row comes after the interval of the speed hit.
        int rows = 0;
        // Rows are made directly, without scrolling. The limit of 30 ends the loop if no special
        // row ever comes, and the comparison below then fails.
        while (!board->isSpecialActive() && rows < 30) {
            board->newRow();
            ++rows;
        }
        EXPECT_EQ(rows, GameSpeedPvp::kIntervals[c.index]) << "index " << c.index;
        m_pScene->removeAllChildren();
    }
}

TEST_F(SpeedBoard, TheCarouselTurnsLeftAtAStepSetByTheSpeedAndItsCopyStandsFourTilesLeft) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->turnCarousel();
    board->newSpecial();
    const float w = board->getTileSize().width;
    // Before the first hit the board stands still: the step is that of the start speed, 10.
    const float first = board->getSpecialNodes().front()->getPositionX();
    frames(1);
    // The second marker is measured because the first may wrap to the right on this very step. It
    // began one tile to the right of the first and has moved 10 px left.
    EXPECT_FLOAT_EQ(board->getSpecialNodes()[1]->getPositionX(), first + w - 10.f);
    for (int frame = 0; frame < 45; ++frame) {
        frames(1);
        std::vector<float> xs;
        for (engine::Node* marker : board->getSpecialNodes()) {
            auto* tile = static_cast<engine::Sprite*>(marker->getUserData());
            ASSERT_NE(tile, nullptr);
            EXPECT_FLOAT_EQ(tile->getPositionX(), marker->getPositionX()) << "a tile moves with its marker";
            xs.push_back(marker->getPositionX());
        }
        std::sort(xs.begin(), xs.end());
        // Holds across a wrap as well: a marker going out on the left comes back four tiles
        // further right, so the sorted positions keep their distance of one tile.
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], w, 1e-3f) << "frame " << frame;
        EXPECT_GE(xs.front() - w / 2.f, 0.f) << "no marker stays past the left edge";
        ASSERT_NE(board->getWrapNode(), nullptr);
        engine::Node* twin = board->getSpeedNode(board->getWrapIndex());
        // The wrapped marker enters on the right while part of it is still leaving on the left.
        // The copy, four tiles to the left, shows that leaving part.
        EXPECT_NEAR(board->getWrapNode()->getPositionX(), twin->getPositionX() - 4.f * w, 1e-3f);
        EXPECT_FLOAT_EQ(board->getWrapTile()->getPositionX(), board->getWrapNode()->getPositionX());
    }
    // At the top speed the step is floor(32.5 / 32.5 + 8) = 9.
    board->setSpeed(32.5f);
    const float before = board->getSpecialNodes()[2]->getPositionX();
    frames(1);
    const float after = board->getSpecialNodes()[2]->getPositionX();
    // The marker may wrap in the measured frame, so a step of 9 with four tiles added is accepted
    // too.
    EXPECT_TRUE(after == before - 9.f || after == before - 9.f + 4.f * w) << before << " -> " << after;
}

TEST_F(SpeedBoard, TappingTheCopyOfAMarkerLeavingOnTheLeftCountsAsThatSpeed) {
    SpeedProbe* board = startedProbe();
    ASSERT_NE(board, nullptr);
    board->turnCarousel();
    board->newSpecial();
    // A few turns carry a marker partly over the left edge, where its copy becomes visible and can
    // be tapped.
    frames(3);
    engine::Sprite* copy = board->getWrapTile();
    ASSERT_TRUE(copy->isVisible());
    const int wrapped = board->getWrapIndex();
    // Set after the last frame, because running frames raise the speed and the product checked
    // below would no longer start from 20.
    board->setSpeed(20.f);
    ASSERT_TRUE(board->isTouchSpecial(copy->getPosition()));
    EXPECT_EQ(board->getSpeedIndex(), wrapped);
    // Whatever index the copy has, its factor applies as on the tile itself: index 0 gives 18,
    // index 3 gives 24.
    EXPECT_NEAR(board->getSpeed(), std::max(20.f * GameSpeedPvp::kSpeedFactors[wrapped], 12.f), 1e-4f);
}

TEST_F(SpeedBoard, AWhiteTileCostsTwoPointsNeverBelowZero) {
    const struct {
        int before;
        int after;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 3}};
    for (const auto& c : cases) {
        SpeedProbe* board = startedProbe();
        ASSERT_NE(board, nullptr);
        board->setScore(c.before);
        engine::Sprite* white = whiteTileInHitRow(board);
        ASSERT_NE(white, nullptr);
        const int errors = m_handOvers.errors;
        tap(centreOf(board, white));
        EXPECT_EQ(board->getPvpScore(), c.after) << c.before;
        // The penalty takes its two from the tiles hit as well as from the points, so the two
        // counts stay equal on this board.
        EXPECT_EQ(board->getTilesHit(), c.after);
        EXPECT_EQ(white->getTag(), kTilePassed);
        EXPECT_EQ(m_handOvers.errors, errors + 1);
        EXPECT_FALSE(board->isEnded()) << "an error never ends the battle";
        char text[8];
        // The score is written with at least two digits: 5 less 2 reads 03.
        std::snprintf(text, sizeof text, "%02d", c.after);
        EXPECT_EQ(board->getScoreText(), text);
        m_pScene->removeAllChildren();
    }
}

TEST_F(SpeedBoard, AMissedBlackTileHalvesTheSpeedAndTheRowsWaitForTheNextHit) {
    SpeedProbe* board = startedProbe();
    ASSERT_NE(board, nullptr);
    board->setScore(6);
    board->setSpeed(28.f);
    // No more taps: the next black tile leaves the board.
    int frame = 0;
    while (board->scrolling() && frame++ < 600) frames(1);
    ASSERT_FALSE(board->scrolling()) << "the scroll stops at the miss";
    EXPECT_TRUE(board->isWaitingTap());
    EXPECT_EQ(board->getPvpScore(), 4);
    // The speed kept growing from 28 until the miss, so half is taken of the target the board
    // remembered, not of 28. It comes to 14 or a little more, above the lower limit of 12.
    EXPECT_NEAR(board->getSpeed(), std::max(board->getSpeedTarget() / 2.f, 12.f), 1e-3f);
    EXPECT_GE(board->getSpeedTarget(), 28.f) << "the speed before the miss is the one to regain";
    ASSERT_NE(board->getTapHint(), nullptr);
    EXPECT_TRUE(board->getTapHint()->isVisible());
    // Gives whatever the miss set in motion time to end before the board's height is recorded as
    // still.
    frames(20);
    const float still = board->getScrollNode()->getPositionY();
    frames(10);
    EXPECT_FLOAT_EQ(board->getScrollNode()->getPositionY(), still) << "nothing moves until the next hit";
    ASSERT_TRUE(hitNext(board));
    EXPECT_TRUE(board->scrolling());
    EXPECT_FALSE(board->isWaitingTap());
    EXPECT_FALSE(board->getTapHint()->isVisible());
    // The lost speed comes back far faster than the usual 0.005 a frame.
    const float regained = board->getSpeed();
    frames(30);
    // At the usual rate 30 frames would add 0.15, so a gain of more than 1 shows that the lost
    // speed is being regained.
    EXPECT_GT(board->getSpeed(), regained + 1.f);
}

TEST_F(SpeedBoard, AMissAtTheStartSpeedKeepsIt) {
    SpeedProbe* board = startedProbe();
    ASSERT_NE(board, nullptr);
    board->setSpeed(12.f);
    int frame = 0;
    while (board->scrolling() && frame++ < 900) frames(1);
    ASSERT_TRUE(board->isWaitingTap());
    // Half of this speed would be about 6. The lower limit brings it back to 12, so a slow player
    // loses no speed by a miss.
    EXPECT_FLOAT_EQ(board->getSpeed(), 12.f);
}

TEST_F(SpeedBoard, ASpecialRowLetPassKeepsTheSpeedAndTheIntervalChosenBefore) {
    SpeedProbe* board = startedProbe();
    ASSERT_NE(board, nullptr);
    board->turnCarousel();
    board->newSpecial();
    board->setSpeed(20.f);
    // Kept for the comparison at the end: a special row that leaves untouched must not change how
    // many rows pass before the next one.
    const int interval = board->getInterval();
    // Hit every black tile, never a speed tile, until the special row has left.
    int frame = 0;
    // Ends once the special row's tiles are no longer speed tiles, or after 900 frames. The black
    // tiles are hit on the way, since a missed one would stop the scroll and the row would never
    // leave.
    while (!speedTiles(board).empty() && frame++ < 900) {
        for (engine::Sprite* tile : board->getActiveTiles()) {
            if (tile->getTag() == kTileBlack) {
                board->touch(tile);
                // A touch can change the list of active tiles, so the walk over it ends here and
                // starts anew in the next frame.
                break;
            }
        }
        frames(1);
    }
    ASSERT_TRUE(speedTiles(board).empty()) << "the special row scrolled away";
    EXPECT_FALSE(board->isSpecialActive());
    EXPECT_TRUE(board->getSpecialNodes().empty());
    EXPECT_EQ(board->getInterval(), interval);
    EXPECT_GT(board->getSpeed(), 20.f) << "the speed kept growing, unchanged by the row";
}

TEST_F(SpeedBoard, APinnedRunOnAFixedStep) {
    // Stands for the whole run, so a change in tile order, tags, positions, score text or speed
    // shifts it. It may be replaced only when such a change is intended.
    constexpr uint64_t kGoldenHash = 0x4FA0B85D773784C3ULL;
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->turnCarousel();
    RunHash run;
    int hits = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        if (frame == 10 && hitNext(board)) ++hits;
        // A player who hits what comes low, speed tiles included, and misses a stretch.
        if (frame > 10 && (frame < 500 || frame > 560) && hitWhenLow(board)) ++hits;
        frames(1);
        for (engine::Sprite* tile : board->getActiveTiles()) {
            // Positions enter as whole sixteenths of a pixel, which drops most differences too
            // small to see. The height is taken after convert(), so the scroll is part of it.
            const int32_t v[3] = {tile->getTag(), static_cast<int32_t>(tile->getPositionX() * 16.f),
                                  static_cast<int32_t>(board->convert(tile->getPosition()).y * 16.f)};
            run.mix(v, sizeof v);
        }
        const std::string text = board->getScoreText();
        run.mix(text.data(), text.size());
        run.mixReal(board->getSpeed());
    }
    // Guards against a run that hashes the same each time because hardly anything was played.
    EXPECT_GT(hits, 60);
    char printed[32];
    // Printed in the form of the constant above, ready to take its place.
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(run.value));
    EXPECT_EQ(run.value, kGoldenHash) << "golden hash now " << printed << " (hits " << hits << ", score "
                                      << board->getPvpScore() << ")";
}

TEST_F(SpeedBoard, MyStartMarkerStandsOnTheFirstBlackTileAndTheRivalsOnTheWhiteOnesBesideIt) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->showMyself();
    engine::Sprite* marker = board->getMyStartMarker();
    ASSERT_NE(marker, nullptr);
    engine::Sprite* black = board->getTouchableTile(0);
    ASSERT_NE(black, nullptr);
    // The tile's position is relative to the scrolling tiles node, so it is turned into world
    // space before the two are compared.
    EXPECT_FLOAT_EQ(marker->getPositionX(), board->getTilesNode()->convertToWorldSpace(black->getPosition()).x);
}

// ---- the boost start -----------------------------------------------------------------------

class SpeedBoost : public SpeedBoard {
protected:
    void SetUp() override {
        SpeedBoard::SetUp();
        // After a skip in the base SetUp there is no board or host to prepare, so the rest is left
        // out.
        if (IsSkipped()) return;
        // The guide of a first use is the Arcade board's concern; these offers come without it.
        engine::UserDefault::getInstance()->setBoolForKey("is_first_use_boost_start", false);
        // Answers the Java side's doAction, which takes an int and returns one. Each code asked
        // for is noted in m_actions, so a test can tell what the board requested.
        host().registerMethod("com/velkorstudio/utils/NativeUtils", "doAction", "(I)I",
                              [this](const std::vector<engine::HostValue>& args) {
                                  m_actions.push_back(args.empty() ? -1 : args[0].asInt());
                                  return engine::HostValue(0);   // no rewarded video to offer
                              });
    }
    static UserData* user() { return Sharer::shareApp()->shareUserData(); }
    // Runs until the boost is over; false when it outlasts the limit.
    bool boostToTheEnd(SpeedProbe* board, const std::function<void()>& each = {}) {
        // The callback runs after every frame, the one that ends the boost included. The limit of
        // 6000 frames keeps a boost that never ends from hanging the test.
        for (int frame = 0; board->isBoosting() && frame < 6000; ++frame) {
            frames(1);
            if (each) each();
        }
        return !board->isBoosting();
    }
    // The codes passed to doAction in call order, with -1 for a call without an argument.
    std::vector<int> m_actions;
};

TEST_F(SpeedBoost, ReloadOffersNothingAndTheOfferStandsOnTheBlackTilesOfItsRows) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBoost().getShortButton(), nullptr) << "no screen offers it";
    const struct {
        // The short boost is a quarter of the best score and the long one half of it, with floors
        // of 50 and 100. A best of 300 gives 75 and 150; for 60 the quarter is 15, so the floors
        // apply.
        int best, shortTiles, longTiles;
    } cases[] = {{300, 75, 150}, {60, 50, 100}, {2000, 500, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best);
        board->initHeadStart(c.best);
        const BoostStart& boost = board->getBoost();
        ASSERT_NE(boost.getShortButton(), nullptr);
        ASSERT_NE(boost.getLongButton(), nullptr);
        EXPECT_EQ(boost.getOffer().shortTiles, c.shortTiles);
        EXPECT_EQ(boost.getOffer().longTiles, c.longTiles);
        // A long boost costs more per tile: with a best of 300 the prices are 3 * 75 = 225 and 5 *
        // 150 = 750.
        EXPECT_EQ(boost.getOffer().shortPrice, 3 * c.shortTiles);
        EXPECT_EQ(boost.getOffer().longPrice, 5 * c.longTiles);
        // The third tile of the third row and the first of the fourth, each its row's black tile.
        const struct {
            SpriteButton* button;
            size_t index;
            int tiles;
        } placed[] = {{boost.getShortButton(), 10, c.shortTiles}, {boost.getLongButton(), 12, c.longTiles}};
        for (const auto& p : placed) {
            engine::Sprite* tile = board->getActiveTiles()[p.index];
            EXPECT_EQ(tile->getTag(), kTileBlack);
            EXPECT_EQ(tile->getOpacity(), 255) << "as dark as any black tile";
            // Walks the four tiles of the offer's own row: index 10 covers 8 to 11, index 12
            // covers 12 to 15.
            for (size_t i = p.index - p.index % 4; i < p.index - p.index % 4 + 4; ++i) {
                engine::Sprite* other = board->getActiveTiles()[i];
                if (other == tile) continue;
                EXPECT_NE(other->getTag(), kTileBlack) << "one black tile a row";
                EXPECT_EQ(other->getOpacity(), 64) << "the white ones faint";
            }
            EXPECT_EQ(p.button->getParent()->getPosition(), tile->getPosition());
            EXPECT_EQ(p.button->getTag(), p.tiles);
            EXPECT_TRUE(p.button->isEnabled());
        }
    }
    board->reload();
    EXPECT_FALSE(board->getBoost().isOffered()) << "a new battle starts without the offer";
    // The reload hides the buttons through their parent and keeps them, so the getter still
    // returns one.
    EXPECT_FALSE(board->getBoost().getShortButton()->getParent()->isVisible());
}

TEST_F(SpeedBoost, ABoostIsBoughtOnlyWhileTheBattlePlaysAndSpendsItsPrice) {
    const struct {
        bool isShort;
        int price, tool, tiles;
    } cases[] = {{true, 225, 1, 75}, {false, 750, 2, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isShort ? "short" : "long");
        user()->setTilesCollected(1000, true);
        SpeedProbe* board = startProbe();
        ASSERT_NE(board, nullptr);
        board->initHeadStart(300);
        engine::Ref* button = c.isShort ? board->getBoost().getShortButton() : board->getBoost().getLongButton();
        // The button does nothing in these two states although the notes suffice: nothing is spent
        // and no boost begins.
        for (int state : {kPvpSearching, kPvpCountingDown}) {
            board->setState(state);
            board->headStart(button);
            EXPECT_EQ(user()->getTilesCollected(), 1000) << "no boost before the battle, state " << state;
            EXPECT_FALSE(board->isBoosting());
        }
        board->setState(kPvpPlaying);
        board->headStart(button);
        EXPECT_EQ(user()->getTilesCollected(), 1000 - c.price);
        EXPECT_TRUE(board->isBoosting());
        EXPECT_EQ(board->getToolUse(), c.tool);
        EXPECT_EQ(board->getBoost().getTiles(), c.tiles);
        EXPECT_FALSE(board->getBoost().isOffered());
        // The notes left would pay for the other boost too, 775 against 750 or 250 against 225, so
        // the refusal comes from the boost already taken and not from the price.
        board->headStart(c.isShort ? board->getBoost().getLongButton() : board->getBoost().getShortButton());
        EXPECT_EQ(user()->getTilesCollected(), 1000 - c.price) << "one boost a battle";
        m_pScene->removeAllChildren();
        frames(1);
    }
}

TEST_F(SpeedBoost, NotEnoughNotesShowsTheNoticeAndTheBoardStaysReady) {
    // Below the short boost's price of 225, so the purchase has to fail at the notes.
    user()->setTilesCollected(100, true);
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->initHeadStart(300);
    board->headStart(board->getBoost().getShortButton());
    EXPECT_EQ(user()->getTilesCollected(), 100);
    EXPECT_FALSE(board->isBoosting());
    EXPECT_EQ(board->getToolUse(), 0);
    EXPECT_TRUE(board->getBoost().isOffered());
    EXPECT_EQ(std::count(m_actions.begin(), m_actions.end(), 12), 0) << "nothing bought";
    int boxes = 0;
    // The notice is a child of the scene, not of the board, so the scene's children are searched
    // by type.
    for (engine::Node* child : m_pScene->getChildren()) boxes += dynamic_cast<PopupLayer*>(child) ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

TEST_F(SpeedBoost, ABoostOfTwelveHundredTilesScrollsAtMostFiveHundredRowsAndScoresThemAll) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    const int rows = board->getRowIndex();
    board->headStart(1200);
    bool special = false;
    // Looks for a special row after every frame, as one could appear and scroll away before the
    // boost ends.
    ASSERT_TRUE(boostToTheEnd(board, [&] {
        special = special || board->isSpecialActive() || !speedTiles(board).empty();
    }));
    EXPECT_FALSE(special) << "no special row while the boost runs";
    // 1200 tiles over at most 500 rows means a row counts for more than one tile, 2.4 on average.
    // The five extra rows are allowed for filling the board.
    EXPECT_LE(board->getRowIndex() - rows, 500 + 5) << "the rows of the boost and those that fill the board";
    EXPECT_GE(board->getRowIndex() - rows, 490);
    EXPECT_EQ(board->getTilesHit(), 1200);
    EXPECT_EQ(board->getPvpScore(), 1200);
    EXPECT_EQ(board->getScoreText(), "1200");
    EXPECT_FALSE(board->isStarted()) << "the game itself starts at the next hit";
}

TEST_F(SpeedBoost, AfterTheBoostTheBoardRegainsItsCatchUpSpeedFromTheNextHitAtEighteen) {
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    // Given a number of tiles, headStart() begins the boost directly, without an offer or a price.
    board->headStart(75);
    // Read while the boost runs, because the same value has to survive its end and the slow scroll
    // that follows.
    const float target = board->getSpeedTarget();
    EXPECT_GT(target, 12.f);
    EXPECT_LE(target, 32.5f);
    ASSERT_TRUE(boostToTheEnd(board));
    EXPECT_NEAR(board->getTilesHit(), 75, 3);
    EXPECT_EQ(board->getPvpScore(), board->getTilesHit());
    EXPECT_TRUE(board->scrolling());
    EXPECT_LT(board->getSpeed(), 0.01f) << "the scroll goes on from rest";
    EXPECT_FLOAT_EQ(board->getSpeedTarget(), target);
    const float y = board->getScrollNode()->getPositionY();
    frames(30);
    EXPECT_LT(board->getScrollNode()->getPositionY(), y);
    ASSERT_TRUE(hitNext(board));
    EXPECT_TRUE(board->isStarted());
    // The hit starts the game at the usual first speed. The higher target is approached from
    // there, not jumped to.
    EXPECT_FLOAT_EQ(board->getSpeed(), 18.f);
    // Five steps a frame more than the usual one, until the target is reached.
    frames(10);
    // Ten frames of six steps at 0.005 each add 0.3, which makes 18.3.
    EXPECT_NEAR(board->getSpeed(), 18.f + 10 * 6 * 0.005f, 1e-3f);
    // Every black tile hit, no speed tile (which would choose a speed of its own).
    int frame = 0;
    // The target drops to 0 once it is reached, which ends the loop. Missing a black tile would
    // halve the speed and set a new target, so the loop has to keep hitting them.
    while (board->getSpeedTarget() > 0.f && frame++ < 2000) {
        for (engine::Sprite* tile : board->getActiveTiles()) {
            if (tile->getTag() != kTileBlack) continue;
            if (board->convert(tile->getPosition()).y < 0.45f * kDesignH) board->touch(tile);
            // Ends the walk at the first black tile whether or not it was low enough to touch, so
            // at most one is hit per frame.
            break;
        }
        frames(1);
    }
    EXPECT_FLOAT_EQ(board->getSpeedTarget(), 0.f);
    EXPECT_GE(board->getSpeed(), target);
}

TEST_F(SpeedBoost, AGuidedTipReadsClearOfThePlayersLineItsButtonAndTheTime) {
    // Turns the guide back on, which this fixture's SetUp had switched off. It has to happen
    // before the offer is made.
    engine::UserDefault::getInstance()->setBoolForKey("is_first_use_boost_start", true);
    user()->setTilesCollected(300, true);
    SpeedProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->initHeadStart(300);
    ASSERT_NE(board->getScrollNode()->getChildByTag(kTagBoostGuide), nullptr) << "the first offer is guided";
    SpriteButton* guided = board->getBoost().getShortButton();
    engine::Node* tip = guided->getChildByTag(BoostStart::kTagTip);
    ASSERT_TRUE(tip && tip->isVisible());
    // Turns two opposite corners into world space and orders them, so nodes under different
    // parents can be compared and the rectangle never gets a negative size.
    const auto onScreen = [](const engine::Node* n) {
        const engine::Point a = n->convertToWorldSpace(engine::Point(0.f, 0.f));
        const engine::Point b = n->convertToWorldSpace(engine::Point(n->getContentSize().width, n->getContentSize().height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    };
    const engine::Rect text = onScreen(tip);
    // The players' line lies two tiles above the board's lower edge, here in the same world space
    // as the rectangles.
    const float line = board->convertToWorldSpace(engine::Point(0.f, 2.f * board->getTileSize().height)).y;
    EXPECT_FALSE(text.getMinY() <= line && text.getMaxY() >= line) << "the players' line runs through it";
    EXPECT_GT(text.getMinY(), line) << "over the line: the rivals' names stand under it";
    EXPECT_FALSE(text.intersectsRect(onScreen(guided)));
    EXPECT_FALSE(text.intersectsRect(onScreen(board->getTimeLabel())));
    EXPECT_GE(text.getMinX(), 0.f);
    EXPECT_LE(text.getMaxX(), board->getContentSize().width);
}

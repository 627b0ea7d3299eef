// What every event board shares: which class serves which mode with which settings, the record
// each ends with, the host activity read with its fallbacks, the start report and the keys the
// results land under.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "EventsFixture.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameDouble.h"
#include "core/game/events/EventRules.h"
#include "core/game/events/GameBg.h"
#include "core/game/events/GameBlackBlue.h"
#include "core/game/events/GameFestival.h"
#include "core/game/events/GameMusic.h"
#include "core/game/events/GameSchema.h"
#include "core/game/events/GameShiftNew.h"
#include "core/game/events/GameSnow.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelTTF.h"

using namespace eventstest;

namespace {

// Starts event boards through the fixture, plays them by script and compares their settings,
// pictures, end records and stored results with tables of expected values. What the host supplies
// is set in the fixture's maps and hooks before a board starts, and the board is removed before
// the next one. A round usually hits black tiles, touches a white one and then runs 60 frames so
// the ending can hand over its record. The settings test and the record test share one table, so a
// new board needs a row that satisfies both.
struct Served {
    int mode;               // -1: the festival board
    int sub;
    const char* name;
    const std::type_info& type;
    int arcadeMode;
    int subMode;            // after construction and init
    int gapMin, gapMax;     // 0, 0: no special rows
    float start, cap, accel;    // before scaling to the cell
    // The record of a game ended on a white tile.
    int endMode, endSub;
    bool skipPlayOn;
    bool eventWithActivity, eventWithout;
};

// The mode in the end record is not always the board's arcade mode: schema plays as 8, shift as 5
// and bg as 1, yet all three end as 7. The dress board is listed twice, since two mode numbers
// lead to it, and its speeds are 1.1 times the usual ones: 15 becomes 16.5 and 25 becomes 27.5.
const Served kServed[] = {
    {kGameModeSnow, 0, "snow", typeid(GameSnow), 7, 0, 15, 30, 15.f, 25.f, 0.005f, 7, 0, false, true, false},
    {-1, 0, "festival", typeid(GameFestival), 1, 0, 15, 30, 15.f, 25.f, 0.005f, 1, 0, true, false, false},
    {kGameModeSchema, 0, "schema", typeid(GameSchema), 8, 0, 5, 15, 15.f, 25.f, 0.005f, 7, 0, false, true, false},
    {kGameModeDress, 0, "dress", typeid(GameBlackBlue), 5, 2, 5, 15, 16.5f, 27.5f, 0.005f, 5, 2, true, false, false},
    {kGameModeArcadePlus, 2, "the dress", typeid(GameBlackBlue), 5, 2, 5, 15, 16.5f, 27.5f, 0.005f, 5, 2, true, false, false},
    {kGameModeShift, 0, "shift", typeid(GameShiftNew), 5, 0, 5, 15, 15.f, 25.f, 0.005f, 7, 0, false, true, true},
    {kGameModeMusic, 0, "music", typeid(GameMusic), 1, 0, 0, 0, 15.f, 25.f, 0.005f, 10, 1, false, true, true},
    {kGameModeBg, 0, "bg", typeid(GameBg), 1, 0, 0, 0, 15.f, 25.f, 0.005f, 7, 0, false, true, true},
};

}  // namespace

TEST_F(EventBoards, EachModeIsServedByItsClassWithItsSettings) {
    for (const Served& s : kServed) {
        SCOPED_TRACE(s.name);
        auto* board = dynamic_cast<GameArcade*>(startEvent(s.mode, s.sub));
        ASSERT_NE(board, nullptr);
        // Compares the exact class of the object; a cast would also accept a class derived from
        // the expected one.
        EXPECT_EQ(typeid(*board), s.type);
        EXPECT_EQ(kRows, 4);
        EXPECT_EQ(board->getArcadeMode(), s.arcadeMode);
        EXPECT_EQ(board->getSubMode(), s.subMode);
        if (auto* special = dynamic_cast<GameDouble*>(board)) {
            EXPECT_EQ(special->getGapMin(), s.gapMin);
            EXPECT_EQ(special->getGapMax(), s.gapMax);
            EXPECT_GE(special->getSpecialGap(), s.gapMin);
            // The upper bound is exclusive: with 15 and 30 the gap lies between 15 and 29.
            EXPECT_LT(special->getSpecialGap(), s.gapMax);
        } else {
            // A board without special rows must be listed with a gap of 0, so a table row can't
            // claim a gap that nobody checks.
            EXPECT_EQ(s.gapMin, 0);
        }
        // The cell of the 640 x 1138 board is lower than the reference cell: every speed shrinks
        // by the same factor.
        const float h = board->getTileSize().height;
        // A cell 213 high gives 0.75, so a start speed of 15 becomes 11.25. Cells of 284 or more
        // keep the speeds as listed.
        const float f = h < 284.f ? h / 284.f : 1.f;
        EXPECT_NEAR(board->getStartSpeed(), s.start * f, 1e-4f);
        EXPECT_NEAR(board->getMaxSpeed(), s.cap * f, 1e-4f);
        EXPECT_NEAR(board->getAccel(), s.accel * f, 1e-6f);
        removeBoard();
    }
    // The activity modes start with sub-mode 0 only; the festival board has no mode number.
    for (int mode = kGameModeSnow; mode <= kGameModeDress; ++mode) EXPECT_EQ(GameLayer::create(mode, 1), nullptr) << mode;
}

TEST_F(EventBoards, EveryBoardEndsWithItsRecordWithAndWithoutAnActivity) {
    for (bool activity : {true, false}) {
        m_texts.clear();
        if (activity) m_texts["active_id"] = "act_7";
        for (const Served& s : kServed) {
            SCOPED_TRACE(std::string(s.name) + (activity ? " with an activity" : " without"));
            // Emptied for each board, so that the record and panels read below can't be those of
            // the previous one.
            m_handOvers = HandOvers();
            GameLayer* board = startEvent(s.mode, s.sub);
            ASSERT_NE(board, nullptr);
            // Exactly one tile is hit before the white one, which is where the score of 1 below
            // comes from.
            ASSERT_TRUE(hitNext(board));
            frames(2);
            ASSERT_TRUE(touchWhite(board));
            frames(60);
            const GameOverDef* record = lastRecord();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->mode, s.endMode);
            EXPECT_EQ(record->subMode, s.endSub);
            EXPECT_EQ(record->skipPlayOn, s.skipPlayOn);
            // The table holds three patterns: snow and schema count as event rounds only with an
            // activity, shift, music and bg do so either way, and dress and festival never do.
            EXPECT_EQ(record->eventRound, activity ? s.eventWithActivity : s.eventWithout);
            EXPECT_EQ(record->score, 1);
            // The dress and festival boards go straight to the result, the others through the
            // Play On panel.
            EXPECT_EQ(m_handOvers.panels.empty(), s.skipPlayOn);
            removeBoard();
        }
    }
}

TEST_F(EventBoards, AHostWithoutAnActivityLeavesTheBoardsPlayableOnTheirOwnPictures) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    auto* snow = dynamic_cast<GameSnow*>(startEvent(kGameModeSnow));
    ASSERT_NE(snow, nullptr);
    EXPECT_TRUE(snow->getResPaths().empty());
    ASSERT_EQ(snow->getItemBatches().size(), 3u);
    // The comparisons below are between pointers, which works because the cache gives back the
    // same texture for the same name.
    engine::Texture2D* packet = cache->addImage("red_packet.png");
    for (auto* batch : snow->getItemBatches()) EXPECT_EQ(batch->getTexture(), packet) << "every kind a red packet";
    // The three kinds look alike as tiles without an activity, but each still bursts into its own
    // picture.
    EXPECT_EQ(snow->burstTexture(0), cache->addImage("peach.png"));
    EXPECT_EQ(snow->burstTexture(1), cache->addImage("gold_coin.png"));
    EXPECT_EQ(snow->burstTexture(2), cache->addImage("blessing.png"));
    ASSERT_NE(snow->getIntroLabel(), nullptr);
    EXPECT_EQ(snow->getIntroLabel()->getString(), "");
    removeBoard();

    auto* schema = dynamic_cast<GameSchema*>(startEvent(kGameModeSchema));
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->getBombBatch()->getTexture(), cache->addImage("WhiteGold.png"));
    EXPECT_EQ(schema->getBlackBlueBatch()->getTexture(), cache->addImage("BlackBlue.png"));
    removeBoard();

    auto* shift = dynamic_cast<GameShiftNew*>(startEvent(kGameModeShift));
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->getShiftPicBatch()->getTexture(), cache->addImage("peach.png"));
    EXPECT_EQ(shift->getBlackPicBatch()->getTexture(), cache->addImage("peach.png"));
    removeBoard();

    auto* bg = dynamic_cast<GameBg*>(startEvent(kGameModeBg));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getBackgroundPicture(), nullptr) << "the plain black background stays";
    removeBoard();
    // Started only for its report, which is one of the two counted at the end.
    startEvent(kGameModeMusic);
    removeBoard();

    // Snow and Schema report no start without an activity id; Music and Bg report it bare.
    for (const std::string& name : eventNames()) EXPECT_NE(name.rfind("mode_start_act", 0), 0u) << name;
    // Four activity boards were started, and the two reports belong to music and bg; the shift
    // board adds none.
    EXPECT_EQ(countEvent("mode_start_"), 2u);
}

TEST_F(EventBoards, AnActivityStartsWithItsReportAndItsPictures) {
    useSampleActivity();
    auto* snow = dynamic_cast<GameSnow*>(startEvent(kGameModeSnow));
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getResPaths().size(), 6u);
    // The batches count from 0 and the picture names from 1, so batch 1 shows "tiles_egg_2".
    EXPECT_EQ(snow->getItemBatches()[1]->getTexture()->getSourceFile(), m_pictures["tiles_egg_2"]);
    EXPECT_EQ(snow->getIntroLabel()->getString(), "Catch the pictures!");
    // Copied while the board is alive, because the path is needed as the cache key after the board
    // is gone.
    const std::string lantern = m_pictures["tiles_egg_1"];
    removeBoard();
    // Gone with its board.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(lantern), nullptr);
    for (int mode : {kGameModeSchema, kGameModeShift, kGameModeMusic, kGameModeBg}) {
        ASSERT_NE(startEvent(mode), nullptr) << mode;
        removeBoard();
    }
    // One report from the snow board above and one from each of the four modes in the loop, all
    // with the activity's id.
    EXPECT_EQ(countEvent("mode_start_act_7"), 5u);
}

// A host path is a file path and nothing else; a picture that is missing or does not decode is
// the built-in one.
TEST_F(EventBoards, HostPicturesThatAreNotPlainLoadableFilesFallBack) {
    // The file begins with the real PNG signature, so a look at its first bytes is not enough to
    // reject it; only decoding fails.
    const std::string corrupt = m_store.path() + "/corrupt.png";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("\x89PNG\r\n\x1a\nnot a picture", corrupt));
    const std::string good = std::string(MARIVEL_RES_DIR) + "/activity/egg_gift.png";
    // The path with ".." leads to the same good picture and must still be refused, which shows
    // that the form of the path decides and not only whether the file loads.
    const struct {
        std::string path;
        bool loads;
    } cases[] = {
        {good, true},
        {corrupt, false},
        {m_store.path() + "/missing.png", false},
        {"http://127.0.0.1/egg.png", false},
        {std::string(MARIVEL_RES_DIR) + "/activity/../activity/egg_gift.png", false},
        {"", false},
    };
    engine::Texture2D* packet = engine::TextureCache::getInstance()->addImage("red_packet.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Set before the board starts, because the board picks its pictures while it is being set
        // up.
        m_pictures["tiles_egg_1"] = c.path;
        auto* snow = dynamic_cast<GameSnow*>(startEvent(kGameModeSnow));
        ASSERT_NE(snow, nullptr);
        engine::Texture2D* texture = snow->getItemBatches()[0]->getTexture();
        if (c.loads) {
            EXPECT_EQ(texture->getSourceFile(), good);
        } else {
            EXPECT_EQ(texture, packet);
        }
        removeBoard();
    }
    // Relative paths, absolute paths and bare names are all accepted.
    for (const char* path : {"a/b.png", "/x/y.png", "pic.png"}) EXPECT_TRUE(EventRules::isPlainFilePath(path)) << path;
    for (const char* path : {"", "..", "a/../b.png", "./a.png", "a\\b.png", "file:///a.png", "a\nb.png"}) {
        EXPECT_FALSE(EventRules::isPlainFilePath(path)) << path;
    }
}

TEST_F(EventBoards, ResultsLandUnderTheSharedAndTheDressKeys) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const struct {
        int mode;
        int sub;
        const char* key;
    } cases[] = {{kGameModeSnow, 0, "best_Cloud"},  {kGameModeSchema, 0, "best_Cloud"},
                 {kGameModeShift, 0, "best_Cloud"}, {kGameModeBg, 0, "best_Cloud"},
                 {kGameModeMusic, 0, "best_Cloud"}, {kGameModeArcadePlus, 2, "best_arcade_plus_dress"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Five of the cases share one key, so without this reset a 40 left by an earlier board
        // could pass for the result of this one.
        store->setIntegerForKey(c.key, 0);
        GameLayer* board = startEvent(c.mode, c.sub);
        ASSERT_NE(board, nullptr);
        int hits = 0;
        // The limit of 3000 frames ends the loop if the board stops offering tiles; the check
        // after it then fails instead of the test hanging.
        for (int f = 0; f < 3000 && hits < 40; ++f) {
            if (hitEventWhenLow(board)) ++hits;
            frames(1);
        }
        ASSERT_EQ(board->getTilesHit(), 40);
        frames(2);
        ASSERT_TRUE(touchWhite(board));
        frames(60);
        // The stored best must equal the 40 tiles hit, so the final touch on white adds nothing.
        EXPECT_EQ(store->getIntegerForKey(c.key, 0), 40);
        removeBoard();
    }
}

// The timed party event favours one Arcade+ item: the boards built as Arcade+ boards (the dress
// board as "The Dress", the sliding-picture board as item 0) then use their own result.
TEST_F(EventBoards, ThePartysFavouredItemGivesTheArcadePlusBoardsTheirOwnResult) {
    // Both the board and the item have to match: item 3 does nothing for the dress board, and item
    // 0 favours the shift board but not snow. With -1 no board gets its own result.
    const struct {
        int mode;
        int item;
        bool own;
    } cases[] = {{kGameModeDress, 2, true},  {kGameModeDress, 3, false}, {kGameModeShift, 0, true},
                 {kGameModeSnow, 0, false},  {kGameModeDress, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " item " + std::to_string(c.item));
        m_handOvers = HandOvers();
        // The lambda captures this local by value, so the hook keeps a valid number after the loop
        // step that installed it has ended.
        const int item = c.item;
        BoardHooks::services().partyItem = [item] { return item; };
        GameLayer* board = startEvent(c.mode);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(hitNext(board));
        frames(2);
        ASSERT_TRUE(touchWhite(board));
        frames(60);
        ASSERT_NE(lastRecord(), nullptr);
        EXPECT_EQ(lastRecord()->ownResult, c.own);
        removeBoard();
    }
}

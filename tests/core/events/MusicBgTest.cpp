// The song-unlock board (speeds from the host, the song inserted and unlocked once per activity,
// kept among the added songs) and the background board (hidden white tiles, half-transparent
// hits, the error cell fading to show the picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EventsFixture.h"
#include "core/game/Sound.h"
#include "core/game/events/GameBg.h"
#include "core/game/events/GameMusic.h"

using namespace eventstest;

namespace {

// Matches the whole title exactly. The list is static in Sound and outlives a board, which is why
// the tests using it reset Sound before and after.
bool hasSong(const std::string& title) {
    return std::find(Sound::songNames.begin(), Sound::songNames.end(), title) != Sound::songNames.end();
}

}  // namespace

// The fields are start speed, acceleration in thousandths, speed cap and lock score, so an 8 in
// second place gives 0.008. A fifth field is ignored. Refused are missing or empty fields,
// anything but whole numbers, a zero start, a cap below the start, a negative acceleration and a
// lock score too large to hold.
TEST(MusicSpeeds, FourWholeNumbersOrNothing) {
    const struct {
        const char* text;
        bool ok;
        float start, accel, cap;
        int lock;
    } cases[] = {
        {"12;8;30;500", true, 12.f, 0.008f, 30.f, 500},
        {"15;5;25;0", true, 15.f, 0.005f, 25.f, 0},
        {"12;8;30;500;7", true, 12.f, 0.008f, 30.f, 500},
        {"", false, 0, 0, 0, 3000},
        {"12;8;30", false, 0, 0, 0, 3000},
        {"12;x;30;500", false, 0, 0, 0, 3000},
        {"12;8;30;", false, 0, 0, 0, 3000},
        {"12.5;8;30;500", false, 0, 0, 0, 3000},
        {"0;8;30;500", false, 0, 0, 0, 3000},
        {"20;8;10;500", false, 0, 0, 0, 3000},
        {"12;-1;30;500", false, 0, 0, 0, 3000},
        {"12;8;30;99999999999", false, 0, 0, 0, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameMusic::Speeds s;
        EXPECT_EQ(GameMusic::parseSpeeds(c.text, s), c.ok);
        // Checked for refused texts too: they must leave the lock score at its default of 3000,
        // even when the fields before the bad one were good.
        EXPECT_EQ(s.lockScore, c.lock);
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(s.start, c.start);
        EXPECT_FLOAT_EQ(s.accel, c.accel);
        EXPECT_FLOAT_EQ(s.cap, c.cap);
    }
}

TEST_F(EventBoards, TheSongBoardUnlocksItsSongOnceAboveTheLockScoreAndKeepsIt) {
    Sound::resetState();
    Sound::initNewVersion();
    // Counted before the board starts, because starting it already inserts the activity's melody.
    const size_t songs = Sound::songNames.size();
    m_texts = {{"active_id", "song_1"}, {"music_speed", "12;8;30;3"}, {"music_name", "Lantern Song"},
               {"music_text", "OPQRSTU"}};
    auto* board = dynamic_cast<GameMusic*>(startEvent(kGameModeMusic));
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->getStartSpeed(), 12.f) << "the host's speeds are not scaled to the cell";
    EXPECT_FLOAT_EQ(board->getAccel(), 0.008f);
    EXPECT_FLOAT_EQ(board->getMaxSpeed(), 30.f);
    EXPECT_EQ(board->getLockScore(), 3);
    // The melody goes in at the start but the title does not, so until the song is kept the
    // melodies are one longer than the titles.
    ASSERT_EQ(Sound::notation2.size(), songs + 1);
    EXPECT_EQ(Sound::notation2[Sound::kSpecialIndex], "OPQRSTU");
    EXPECT_EQ(countEvent("mode_start_song_1"), 1u);

    // At most one tile is hit a frame and the count is checked before each hit, so play stops at
    // exactly 3, the lock score itself.
    ASSERT_TRUE(playUntil(board, 2000, [&] { return board->getTilesHit() >= 3; }));
    EXPECT_FALSE(board->isUnlocked()) << "a score equal to the lock score does not unlock";
    ASSERT_TRUE(playUntil(board, 2000, [&] { return board->getTilesHit() >= 6; }));
    EXPECT_TRUE(board->isUnlocked());
    ASSERT_TRUE(touchWhite(board));
    frames(60);
    ASSERT_NE(lastRecord(), nullptr);
    EXPECT_EQ(lastRecord()->subMode, GameMusic::kSongRoundSubMode);
    EXPECT_EQ(lastRecord()->color, kTileColor[kTileColorGreen]) << "passed: the result's success text";
    // The finished activity's id is stored, and a later start with the same id comes up unlocked.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("music_finished", ""), "song_1");
    removeBoard();
    EXPECT_TRUE(hasSong("Lantern Song")) << "joins the added songs when the board goes";
    // Melodies and titles are paired again, now that the title has joined.
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size());

    // A restart reads it back from the added-songs file.
    Sound::resetState();
    Sound::initNewVersion();
    EXPECT_TRUE(hasSong("Lantern Song"));
    EXPECT_EQ(Sound::songNames.size(), songs + 1);

    // The same activity again: no second insert; a game below the lock score ends red.
    m_handOvers = HandOvers();
    board = dynamic_cast<GameMusic*>(startEvent(kGameModeMusic));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isUnlocked());
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size());
    // One hit keeps this game's score at 1, below the lock score of 3.
    ASSERT_TRUE(hitNext(board));
    frames(2);
    ASSERT_TRUE(touchWhite(board));
    frames(60);
    // The colour follows this game's score, not the unlock kept from the earlier game. The
    // hand-overs were cleared before the start, because lastRecord looks at panels first and could
    // otherwise return the earlier record.
    EXPECT_EQ(lastRecord()->color, kTileColor[kTileColorError]);
    removeBoard();

    // A new activity inserts its song again; a game ended without the unlock takes it out.
    m_texts["active_id"] = "song_2";
    m_texts["music_text"] = "QQRRSS";
    board = dynamic_cast<GameMusic*>(startEvent(kGameModeMusic));
    ASSERT_NE(board, nullptr);
    // The titles already include the first activity's song, so the one melody over is the new
    // activity's.
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size() + 1);
    ASSERT_TRUE(hitNext(board));
    frames(2);
    ASSERT_TRUE(touchWhite(board));
    frames(60);
    // Checked while the board still stands: the song is taken out when the game ends, not when the
    // board is removed.
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size());
    removeBoard();
    Sound::resetState();
}

TEST_F(EventBoards, TheSongBoardWithoutASongInsertsNothingAndKeepsArcadesSpeeds) {
    Sound::resetState();
    Sound::initNewVersion();
    m_texts = {{"music_speed", "12;x;30;5"}};
    auto* board = dynamic_cast<GameMusic*>(startEvent(kGameModeMusic));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Sound::notation2.size(), Sound::songNames.size()) << "no empty melody";
    EXPECT_EQ(board->getLockScore(), GameMusic::kDefaultLockScore);
    const float h = board->getTileSize().height;
    const float f = h < 284.f ? h / 284.f : 1.f;
    // Arcade's start speed of 15 shrinks with cells lower than 284: a height of 142 gives a factor
    // of 0.5 and a speed of 7.5. Taller cells keep 15.
    EXPECT_NEAR(board->getStartSpeed(), 15.f * f, 1e-4f);
    const size_t songs = Sound::songNames.size();
    // Asked directly as well, an empty melody must leave the list as it was. The titles' count
    // serves for comparison because both lists were found equal above.
    Sound::lockMusic(true, "");
    EXPECT_EQ(Sound::notation2.size(), songs);
    removeBoard();
    Sound::resetState();
}

TEST_F(EventBoards, TheBackgroundBoardShowsOnlyBlackTilesOverTheHostPicture) {
    useSampleActivity();
    auto* board = dynamic_cast<GameBg*>(startEvent(kGameModeBg));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getBackgroundPicture(), nullptr);
    // The picture hangs on the board itself, not on the node that scrolls the tiles.
    EXPECT_EQ(board->getBackgroundPicture()->getParent(), board);
    for (engine::Sprite* tile : board->getActiveTiles()) {
        if (tile->getTag() == kTileBlack) {
            EXPECT_TRUE(tile->isVisible());
            EXPECT_EQ(tile->getOpacity(), 255);
        } else {
            EXPECT_FALSE(tile->isVisible()) << tile->getTag();
        }
    }
    // Fetched before the hit, since afterwards the first touchable tile is the next one.
    engine::Sprite* first = board->getTouchableTile(0);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(first->getOpacity(), GameBg::kHitOpacity);
    for (int f = 0; f < 60; ++f) {
        hitWhenLow(board);
        frames(1);
    }
    // A touch on the background beside the black tile ends the game: the cell flashes red,
    // then fades 1.8 s later.
    engine::Sprite* white = whiteTileInHitRow(board);
    // The tile is hidden but still in the row, so it can be found and touched.
    ASSERT_NE(white, nullptr);
    tap(centreOf(board, white));
    EXPECT_TRUE(white->isVisible());
    // At sixty frames a second this is about 1.67 s, short of the 1.8 s wait, so the cell must
    // still be opaque. Fifteen more frames make about 1.92 s, by when the fade has to be almost
    // over.
    frames(100);
    EXPECT_EQ(white->getOpacity(), 255);
    frames(15);
    EXPECT_LT(white->getOpacity(), 10);
    ASSERT_FALSE(m_handOvers.panels.empty());
    EXPECT_EQ(m_handOvers.panels[0].record.color, kTileColor[kTileColorError]);
}

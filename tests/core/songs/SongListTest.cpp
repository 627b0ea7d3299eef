// The song list: the built-in tables, the added-songs file, the play order, ownership states,
// gifts and the special song.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "SongsFixture.h"
#include "core/app/UserData.h"
#include "core/game/NoteAlphabet.h"
#include "core/game/SongTable.h"
#include "engine/base/Log.h"

namespace {

using SongListTest = SongsFixture;

// Copies just the first playOrderCount places, since those beyond the count are not part of the
// order.
std::vector<int> order() { return std::vector<int>(Sound::playOrder, Sound::playOrder + Sound::playOrderCount); }

// The end is left out: range(34, 68) gives the 34 indexes from 34 to 67.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

// Why a melody breaks the notation, or "" when it is sound.
std::string notationFault(const std::string& melody) {
    // Reads from the left and returns the first fault. It is stricter than the piano, which plays
    // "()O" with one silent hit, while here the same text is an empty chord.
    bool inChord = false;
    size_t chordNotes = 0;
    for (char c : melody) {
        if (c == '(') {
            if (inChord) return "nested chord";
            inChord = true;
            // Counted afresh for each chord, so that notes of an earlier one cannot hide an empty
            // one.
            chordNotes = 0;
        } else if (c == ')') {
            if (!inChord) return "')' without '('";
            if (chordNotes == 0) return "empty chord";
            inChord = false;
        } else if (!notes::isNote(c)) {
            return std::string("not a note: ") + c;
        } else if (inChord) {
            ++chordNotes;
        }
    }
    // A chord still open at the end shows up only here, after the last character.
    return inChord ? "unclosed chord" : "";
}

// Chords of a melody (each "(" opens one).
size_t chordCount(const std::string& melody) { return static_cast<size_t>(std::count(melody.begin(), melody.end(), '(')); }

TEST_F(SongListTest, EveryBuiltInMelodyIsWrittenInTheNoteAlphabet) {
    // Of the new songs only these two have chords; of the classics these ten, "Canon in D" the
    // most with 46.
    const std::set<std::string> withChords = {
        "Four Seasons Spring", "Carmen Overture", "Canon in D", "Turkish March", "Romance de Amor",
        "Wedding March", "Ode to joy", "F\xC3\xBCr Elise", "Jingle Bells", "Radetzky March", "Marcia Trionfale",
        "Spring Festival Overture"};
    std::set<std::string> titles;
    // The set of titles is shared by both tables, so a new song with the title of a classic fails
    // as well.
    auto check = [&](const SongEntry& song, size_t shortest, size_t longest) {
        SCOPED_TRACE(song.title);
        const std::string melody = song.notes;
        EXPECT_EQ(notationFault(melody), "");
        EXPECT_GE(melody.size(), shortest);
        EXPECT_LE(melody.size(), longest);
        // Works in both directions: a listed song without a chord fails, and so does an unlisted
        // song with one.
        EXPECT_EQ(melody.find('(') != std::string::npos, withChords.count(song.title) == 1);
        EXPECT_TRUE(titles.insert(song.title).second) << "titles are store keys and must differ";
    };
    for (const SongEntry& song : kNewSongs) check(song, 26, 115);
    // Starting the shortest at the largest value lets the first classic replace it.
    size_t shortest = SIZE_MAX, longest = 0, classicsWithChords = 0, mostChords = 0;
    std::string mostChorded;
    for (const SongEntry& song : kClassicSongs) {
        check(song, 42, 383);
        const std::string melody = song.notes;
        shortest = std::min(shortest, melody.size());
        longest = std::max(longest, melody.size());
        const size_t chords = chordCount(melody);
        if (chords > 0) ++classicsWithChords;
        // A tie would keep the earlier song.
        if (chords > mostChords) {
            mostChords = chords;
            mostChorded = song.title;
        }
    }
    // The limits passed to check() are only bounds. These lines demand that some classic really
    // reaches each of them.
    EXPECT_EQ(shortest, 42u);
    EXPECT_EQ(longest, 383u);
    EXPECT_EQ(classicsWithChords, 10u);
    EXPECT_EQ(mostChorded, "Canon in D");
    EXPECT_EQ(mostChords, 46u);

    EXPECT_STREQ(kNewSongs[0].title, "Chinese New Year's Eve");
    // Accented letters are written as UTF-8 bytes, so the comparison does not depend on the
    // encoding of the source.
    EXPECT_STREQ(kNewSongs[16].title, "Sehnsucht nach dem Fr\xC3\xBChlinge k.596");
    EXPECT_STREQ(kNewSongs[33].title, "Prelude in C Major");
    EXPECT_STREQ(kClassicSongs[0].title, "Twinkle Twinkle Little Star");
    EXPECT_STREQ(kClassicSongs[16].title, "F\xC3\xBCr Elise");
    // The two bytes in the middle are a no-break space, and an ordinary space would not match.
    EXPECT_STREQ(kClassicSongs[21].title, "Two\xC2\xA0Tigers");
    EXPECT_STREQ(kClassicSongs[33].title, "Spring Festival Overture");
    EXPECT_STREQ(kSongIds[0], "song_01");
    EXPECT_STREQ(kSongIds[33], "song_34");
    // Prices are looked up by the index of a new song, so moving a song in the table also changes
    // what it costs.
    EXPECT_EQ(kSongPrices[20], 15000);
    EXPECT_EQ(kSongPrices[24], 500);
    EXPECT_EQ(kSongPrices[33], 5000);
}

TEST_F(SongListTest, AddedSongsSitBetweenTheNewSongsAndTheClassics) {
    Sound::save2Unlocked("Lantern Walk", "OPQ");
    Sound::save2Unlocked("Harbour Bells", "(HL)O");
    // Saving under a title already in the list changes its melody and keeps its position, so two
    // songs are added, not three.
    Sound::save2Unlocked("Lantern Walk", "QQS");        // replaces, keeps its place
    Sound::initNewVersion();

    // 34 new songs, 2 added and 34 classics make 70, and the two lists must stay equally long
    // because one index serves both.
    ASSERT_EQ(Sound::songNames.size(), 70u);
    ASSERT_EQ(Sound::notation2.size(), 70u);
    EXPECT_EQ(Sound::songNames[33], kNewSongs[33].title);
    EXPECT_EQ(Sound::songNames[34], "Lantern Walk");
    EXPECT_EQ(Sound::notation2[34], "QQS");
    EXPECT_EQ(Sound::songNames[35], "Harbour Bells");
    EXPECT_EQ(Sound::notation2[35], "(HL)O");
    EXPECT_EQ(Sound::songNames[36], kClassicSongs[0].title);
    EXPECT_EQ(Sound::notation2[69], kClassicSongs[33].notes);

    // Ownership: titles for new and added songs, the classic ids counted from the end.
    EXPECT_EQ(Sound::songStateKey(0), kNewSongs[0].title);
    EXPECT_EQ(Sound::songStateKey(34), "Lantern Walk");
    // The first classic stands at 70 - 34 = 36 and still has the id song_01, while a new or added
    // song is known by its title.
    EXPECT_EQ(Sound::songStateKey(36), "song_01");
    EXPECT_EQ(Sound::getBuildInSongType(0), Sound::kSongForSale);
    EXPECT_EQ(Sound::getBuildInSongType(34), Sound::kSongPlayable);
    EXPECT_EQ(Sound::getBuildInSongType(36), Sound::kSongPlayable);

    // In order, songs for sale stay out: the added songs first, then the classics.
    Sound::productSequence(-1);
    // The order has 36 places, the 2 added songs and the 34 classics.
    EXPECT_EQ(order(), range(34, 70));
}

// A damaged file and a piece of the message it must cause.
struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* logged;                     // a text of the one log line
};

TEST_F(SongListTest, ADamagedAddedSongsListAddsNoSongAndLosesNothing) {
    std::string many = "<dict>";
    // The loop runs up to and including the limit, so it writes exactly one song too many.
    for (int i = 0; i <= Sound::kMaxAddedSongs; ++i) many += "<key>t" + std::to_string(i) + "</key><string>O</string>";
    many += "</dict>";
    // Each entry breaks a different check. The huge file is a valid list with spaces behind it, so
    // size alone must refuse it, and in the entry with the integer the good song A must be dropped
    // along with B.
    const std::vector<DamagedCase> cases = {
        {"not a property list", "this is not xml at all", "damaged"},
        {"cut short", plist("<dict><key>A</key><string>OP"), "damaged"},
        {"an array at the root", plist("<array><string>OPQ</string></array>"), "does not hold"},
        {"a melody of another kind", plist("<dict><key>A</key><string>OP</string><key>B</key><integer>3</integer></dict>"),
         "no text"},
        {"a melody far too long", plist("<dict><key>A</key><string>" + std::string(5000, 'O') + "</string></dict>"),
         "characters"},
        {"too many songs", plist(many), "more than"},
        {"a huge file", plist("<dict><key>A</key><string>O</string></dict>") + std::string(Sound::kMaxAddedFileBytes, ' '),
         "too large"},
    };
    // A classic without a stored state counts as playable. Storing another state first shows
    // whether loading a damaged list overwrites it.
    engine::UserDefault::getInstance()->setIntegerForKey("song_01", Sound::kSongForSale);
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::write(musicPath(), c.bytes);
        {
            engine::ScopedLogCapture logs;
            Sound::initNewVersion();
            // One line in all and one with the expected text, so the refusal is logged once and
            // for the right reason.
            EXPECT_EQ(logs.count(), 1u);
            EXPECT_EQ(logs.count(c.logged), 1u);
        }
        // 34 new songs and 34 classics: nothing from the file was taken, not even its readable
        // part.
        EXPECT_EQ(Sound::songNames.size(), 68u);
        EXPECT_EQ(Sound::notation2.size(), 68u);
        EXPECT_EQ(Sound::songNames[34], kClassicSongs[0].title);
        // Reading must not repair or empty the file, or the player's songs would be lost for good.
        EXPECT_EQ(TempFolder::read(musicPath()), c.bytes);
        EXPECT_EQ(Sound::getBuildInSongType(34), Sound::kSongForSale);
    }

    // Unlocking a song over a damaged list keeps the old bytes aside and starts a fresh list.
    Sound::save2Unlocked("Lantern Walk", "OPQ");
    // The last case wrote the file most recently, so its bytes are the ones set aside.
    EXPECT_EQ(TempFolder::read(musicPath() + ".damaged"), cases.back().bytes);
    Sound::initNewVersion();
    EXPECT_EQ(Sound::songNames.size(), 69u);
    EXPECT_EQ(Sound::songNames[34], "Lantern Walk");
}

TEST_F(SongListTest, ShuffleDrawsEverySongInPlayOnceFromTheSeededSource) {
    Sound::initNewVersion();
    Sound::setSongSeqenceType(1);
    Sound::saveSetting();
    // Dropping the instance makes the next read come from what was stored, which shows that
    // saveSetting() wrote the value.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("kSoundSeqence", 0), 1);
    EXPECT_EQ(Sound::getSongSeqenceType(), 1);

    engine::Random::seed(99);
    Sound::productSequence(-1);
    const std::vector<int> shuffled = order();
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the shuffle must equal the plain range, which rules out both missing and repeated
    // songs.
    EXPECT_EQ(sorted, range(34, 68));
    // This holds for the seed in use. A change to the random source could need another seed.
    EXPECT_NE(shuffled, range(34, 68));
    // The place is one before the first, so the next song change steps to place 0.
    EXPECT_EQ(Sound::playOrderPos, -1);
    EXPECT_EQ(Sound::notePos, 0);

    engine::Random::seed(99);
    Sound::productSequence(-1);
    EXPECT_EQ(order(), shuffled);

    Sound::setSongSeqenceType(0);
    // Changing the setting does not reorder anything by itself, so the order is built again.
    Sound::productSequence(-1);
    EXPECT_EQ(order(), range(34, 68));
}

TEST_F(SongListTest, TheOrderHoldsAtMost68Songs) {
    for (int i = 0; i < 5; ++i) Sound::save2Unlocked(("Tune " + std::to_string(i)).c_str(), "O");
    Sound::initNewVersion();
    // With the new songs given, all 34 + 5 + 34 = 73 songs may be played, five more than fit.
    for (int i = 0; i < 34; ++i) Sound::setBuildInSongType(i, Sound::kSongGiven);
    Sound::productSequence(-1);
    EXPECT_EQ(Sound::playOrderCount, Sound::kMaxOrder);
    // Filled in list order, the array is full after index 67, and the last five classics stay out.
    EXPECT_EQ(order(), range(0, 68));
}

TEST_F(SongListTest, OrderRequestsPutTheChosenSongFirst) {
    Sound::initNewVersion();
    Sound::productSequence(-1);
    // Pretends the piano is in the middle of a melody, so that the reset to 0 below is visible.
    Sound::notePos = 5;
    Sound::productSequence(40);
    EXPECT_EQ(Sound::playOrder[0], 40);
    // Song 40 was already in play and is moved, not added: the count stays 34.
    EXPECT_EQ(Sound::playOrderCount, 34);
    EXPECT_EQ(Sound::notePos, 0);
    EXPECT_EQ(Sound::getCurrentMusic(), 40) << "the chosen song, not a rebuilt order";
    EXPECT_EQ(hit(), files(std::string(1, Sound::notation2[40][0])));

    // Both -2 and -3 give an order of one place that holds the special song, unlike -1, which
    // builds the normal order.
    Sound::productSequence(-2);
    EXPECT_EQ(Sound::playOrderCount, 1);
    EXPECT_EQ(Sound::getCurrentMusic(), Sound::kSpecialIndex);
    Sound::productSequence(-3);
    EXPECT_EQ(Sound::playOrder[0], Sound::kSpecialIndex);
    EXPECT_EQ(Sound::playOrderCount, 1);
}

TEST_F(SongListTest, OwnershipStatesAreKeptUnderTheirKeys) {
    // Without a list no index is valid, and an invalid index gives 0.
    EXPECT_EQ(Sound::getBuildInSongType(0), 0) << "no list yet";
    Sound::initNewVersion();
    EXPECT_EQ(Sound::getBuildInSongType(0), Sound::kSongForSale);
    EXPECT_EQ(Sound::getBuildInSongType(34), Sound::kSongPlayable);
    EXPECT_EQ(Sound::getBuildInSongType(-1), 0);
    EXPECT_EQ(Sound::getBuildInSongType(68), 0);

    // Index 34 is stored under song_01 and index 5 under its title, as the store shows below.
    Sound::setBuildInSongType(34, 4);
    Sound::setBuildInSongType(5, Sound::kSongPlayable);
    Sound::setBuildInSongType(68, 4);                   // outside: ignored
    Sound::setBuildInSongType(-1, 4);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("song_01", 0), 4);
    EXPECT_EQ(store->getIntegerForKey(kNewSongs[5].title, 0), Sound::kSongPlayable);
    // Index 68 would be classic number 35, so this key would exist if the write outside the list
    // had gone through.
    EXPECT_FALSE(store->hasKey("song_35"));

    // The classic ids do not move with the number of added songs.
    Sound::save2Unlocked("Lantern Walk", "OPQ");
    Sound::initNewVersion();
    // The added song takes index 34 and pushes the first classic to 35, where it still finds its
    // stored 4.
    EXPECT_EQ(Sound::getBuildInSongType(35), 4);
    EXPECT_EQ(Sound::getBuildInSongType(34), Sound::kSongPlayable);
}

TEST_F(SongListTest, GiftedSongsJoinTheOrderAndPlayAtTheNextSongChange) {
    Sound::initNewVersion();
    // One gift covers two songs, the given index and the one after it.
    Sound::giveSongs(0);
    engine::UserDefault::destroyInstance();            // a gift survives the process
    EXPECT_EQ(Sound::getBuildInSongType(0), Sound::kSongGiven);
    EXPECT_EQ(Sound::getBuildInSongType(1), Sound::kSongGiven);
    EXPECT_EQ(Sound::playOrder[0], 0);
    EXPECT_EQ(Sound::playOrder[1], 1);
    // Standing before the first place lets the next song change start with the gift.
    EXPECT_EQ(Sound::playOrderPos, -1);
    EXPECT_EQ(hit(), files(std::string(1, kNewSongs[0].notes[0])));

    Sound::giveSongs(2);
    // The order now begins 0, 1, 2, 3, so standing at place 1 makes song 2 the next one.
    EXPECT_EQ(Sound::playOrderPos, 1);
    Sound::resetPiano(false);
    EXPECT_EQ(Sound::getCurrentMusic(), 2);

    Sound::giveSongs(4);
    EXPECT_EQ(Sound::playOrderPos, 3);
    Sound::giveSongs(33);                                // song 34 is the first classic: its id takes the gift
    EXPECT_EQ(Sound::getBuildInSongType(33), Sound::kSongGiven);
    EXPECT_EQ(Sound::getBuildInSongType(34), Sound::kSongGiven);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("song_01", 0), Sound::kSongGiven);
}

TEST_F(SongListTest, TheSpecialMelodyGoesInOnceAndComesOutOnlyWhenItIsThere) {
    Sound::initNewVersion();
    // A copy taken beforehand, against which each removal is compared in full.
    const std::vector<std::string> melodies = Sound::notation2;

    Sound::lockMusic(true, "");
    EXPECT_EQ(Sound::notation2, melodies);
    Sound::lockMusic(true, kNewSongs[3].notes);          // already a song: nothing changes
    EXPECT_EQ(Sound::notation2, melodies);

    Sound::lockMusic(true, "OPQ");
    ASSERT_EQ(Sound::notation2.size(), 69u);
    // With no added songs the special melody goes in at index 34 and pushes the classics' melodies
    // back by one, while the titles stay where they were.
    EXPECT_EQ(Sound::notation2[34], "OPQ");
    EXPECT_EQ(Sound::songNames.size(), 68u);
    Sound::lockMusic(true, "OPQ");
    EXPECT_EQ(Sound::notation2.size(), 69u);
    // The length stays 69: the first special must come out before the next goes in.
    Sound::lockMusic(true, "VWX");                       // a second special replaces the first
    EXPECT_EQ(Sound::notation2.size(), 69u);
    EXPECT_EQ(Sound::notation2[34], "VWX");

    Sound::lockMusic(false, "");
    EXPECT_EQ(Sound::notation2, melodies);
    // Removing without a special in place must not take out the ordinary melody that now stands at
    // its index.
    Sound::lockMusic(false, "");                         // no special: the songs stay whole
    EXPECT_EQ(Sound::notation2, melodies);

    Sound::lockMusic(true, "OPQ");
    // Building the normal order also takes the special melody out, so the indexes fit the titles
    // again.
    Sound::productSequence(-1);                          // the normal order leaves it out
    EXPECT_EQ(Sound::notation2, melodies);
}

TEST_F(SongListTest, StartUpBuildsTheListAndMakesTheEffectsAudible) {
    Sound::installHooks();
    engine::SoundEngine* engine = engine::SoundEngine::getInstance();
    engine->setEffectsVolume(0.3f);
    // Runs the start-up step through the hook, which must both build the list and raise the volume
    // from 0.3 to 0.6.
    Sharer::hooks().preloadEffects();
    EXPECT_EQ(Sound::songNames.size(), 68u);
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 0.6f);
    engine->setEffectsVolume(0.5f);
    // A later call leaves 0.5 as it is, although that is lower than the 0.6 set at start-up.
    Sound::preloadEffects();
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 0.5f);

    setSoundSetting(3);
    // Setting 3 plays no piano notes, so there are none to load and the result is 0. The piano
    // setting gives 1 even with the files missing.
    EXPECT_EQ(Sound::preload(0), 0);
    setSoundSetting(1);
    engine::ScopedLogCapture logs;                       // no note files here: each missing one logged
    EXPECT_EQ(Sound::preload(0), 1);
    EXPECT_TRUE(played().empty()) << "preloading plays nothing";
}

TEST_F(SongListTest, TheRedPointAsksForAnAffordableSongForSale) {
    Sound::initNewVersion();
    UserData* user = Sharer::shareApp()->shareUserData();
    // One note less than the cheapest song for sale.
    user->setTilesCollected(499, false);
    EXPECT_EQ(Sound::checkRedpoint(), 0);
    user->setTilesCollected(500, false);                 // song 24 costs 500
    EXPECT_EQ(Sound::checkRedpoint(), 1);
    // A stored 0 turns the red point off even though the song is still affordable.
    engine::UserDefault::getInstance()->setIntegerForKey("music_buy_redpoint", 0);
    EXPECT_EQ(Sound::checkRedpoint(), 0);
    // Switched on again, so that the 0 below can only come from the purchase.
    engine::UserDefault::getInstance()->setIntegerForKey("music_buy_redpoint", 1);
    // Setting the state takes no notes. The 500 are still there, but no other song for sale costs
    // that little.
    Sound::setBuildInSongType(24, Sound::kSongGiven);
    EXPECT_EQ(Sound::checkRedpoint(), 0);
}

}  // namespace

// The piano walks the play order song by song; the song list is rebuilt from the built-in
// tables and the added-songs file, and ownership states live in the user-default store.
#include "core/game/Sound.h"

#include "core/game/BoardHooks.h"
#include "core/game/GameLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/NoteAlphabet.h"
#include "core/game/SongTable.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

// Turns hits on the board into piano notes or effects, and keeps the song list, the play order and
// the ownership of songs behind them. initNewVersion fills songNames and notation2;
// productSequence picks the owned songs into playOrder; playPiano then steps notePos through the
// melody at playOrderPos and moves on to the next song at its end. The two lists run in parallel
// except while a special melody is in: it sits in notation2 only, and that extra entry is how the
// code recognises it. The list must be built before an order can hold any song.
std::vector<std::string> Sound::songNames;
std::vector<std::string> Sound::notation2;
// Holds indexes into notation2, valid only below playOrderCount. Inserting or removing a melody
// shifts the indexes behind it.
int Sound::playOrder[Sound::kMaxOrder] = {};
// Start values that make the first getCurrentMusic build the order.
int Sound::playOrderCount = 34;
int Sound::playOrderPos = 34;
int Sound::notePos = 0;

namespace {

// The saved choice is found by this exact text; a changed spelling would bring every player back
// to the default order.
const char kSequenceKey[] = "kSoundSeqence";
const char kRedpointKey[] = "music_buy_redpoint";
const char kAddedSongsName[] = "music";
const char kErrorPiano[] = "error_piano.m4a";
const char kErrorClick[] = "error.m4a";
const char kErrorTypewriter[] = "error_typewriter.m4a";
const char kTouchClick[] = "touch.m4a";
const char kTouchTypewriter[] = "typewriter.wav";
constexpr float kQuietEffects = 0.5f;
constexpr float kAudibleEffects = 0.6f;
constexpr int kRandomNoteLetters = 25;          // 'A' to 'Y'

Sound::SongChangeHook& songChangeHook() {
    // A local static is built on first use, so the hook can be set whatever the order of static
    // initialisation.
    static Sound::SongChangeHook s_hook;
    return s_hook;
}

int soundSetting() { return Sharer::shareApp()->getSoundSettingType(); }

bool isPianoSetting(int setting) { return setting == Sound::kSoundPiano || setting == Sound::kSoundPiano2; }

// The added-songs file: "/music" in the writable folder.
std::string addedSongsPath() {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Avoids a double slash: "/data/" and "/data" both give "/data/music".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/" + kAddedSongsName;
}

enum class AddedSongs { Missing, Loaded, Damaged };

// Reads the added-songs file whole or not at all; a damaged file gets one log line (the
// property-list reader's own, or this one).
AddedSongs loadAddedSongs(const std::string& path, engine::Dictionary*& out) {
    out = nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Missing is kept apart from Damaged because save2Unlocked moves a damaged file aside but
    // simply starts a new list when there is none.
    if (!files->isFileExist(path)) return AddedSongs::Missing;
    const int64_t size = files->getFileSize(path);
    // Checked before reading, so an oversized file is never parsed.
    if (size > Sound::kMaxAddedFileBytes) {
        engine::log(LogLevel::Warning, "Sound: the added-songs list is too large (%lld bytes); no song added",
                    static_cast<long long>(size));
        return AddedSongs::Damaged;
    }
    engine::Dictionary* songs = engine::PropertyList::dictionaryFromFile(path);
    if (!songs) return AddedSongs::Damaged;
    if (songs->count() > static_cast<size_t>(Sound::kMaxAddedSongs)) {
        engine::log(LogLevel::Warning, "Sound: the added-songs list holds %zu songs, more than %d; no song added",
                    songs->count(), Sound::kMaxAddedSongs);
        return AddedSongs::Damaged;
    }
    for (const std::string& title : songs->keys()) {
        const auto* melody = dynamic_cast<const engine::String*>(songs->objectForKey(title));
        if (!melody) {
            engine::log(LogLevel::Warning, "Sound: the added-songs list holds a melody that is no text; no song added");
            return AddedSongs::Damaged;
        }
        if (melody->getString().size() > Sound::kMaxMelodyLength) {
            engine::log(LogLevel::Warning, "Sound: the added-songs list holds a melody of %zu characters; no song added",
                        melody->getString().size());
            return AddedSongs::Damaged;
        }
    }
    // Handed out only after every melody has passed; on any other result the caller sees null.
    out = songs;
    return AddedSongs::Loaded;
}

// The melody of the current song; empty when the order points outside the list.
std::string currentMelody() {
    // The empty result looks like a finished melody to playPiano, which then moves on to another
    // song.
    if (Sound::playOrderPos < 0 || Sound::playOrderPos >= Sound::playOrderCount) return std::string();
    const int index = Sound::playOrder[Sound::playOrderPos];
    if (index < 0 || static_cast<size_t>(index) >= Sound::notation2.size()) return std::string();
    return Sound::notation2[index];
}

}  // namespace

// ---- playing --------------------------------------------------------------------------------

void Sound::playPiano(char c) {
    if (!notes::isNote(c)) {
        // Once per character, so a bad melody cannot flood the log at every hit.
        static bool s_logged[256] = {};
        // A plain char may be signed; unsigned keeps the index within 0 to 255.
        const unsigned char u = static_cast<unsigned char>(c);
        if (!s_logged[u]) {
            s_logged[u] = true;
            engine::log(LogLevel::Warning, "Sound: character %d is not a note; nothing played", static_cast<int>(u));
        }
        return;
    }
    engine::SoundEngine::getInstance()->playEffect(notes::noteFileName(c));
}

void Sound::playPiano() {
    // productSequence leaves the place at -1, meaning that the first song of the order comes next.
    if (playOrderPos < 0) playOrderPos = 0;
    if (playOrderPos >= playOrderCount) getCurrentMusic();
    if (playOrderPos >= playOrderCount) return;     // no song in play
    if (notePos < 0) notePos = 0;

    std::string melody = currentMelody();
    bool changed = false;
    // An empty melody counts as finished too; give up after one round of the whole list.
    const size_t limit = notation2.size() + 1;
    size_t tries = 0;
    // Each round moves one song on and starts it at note 0, so songs without a melody are skipped.
    // notePos is not negative here, which the cast relies on.
    while (static_cast<size_t>(notePos) >= melody.size()) {
        if (tries++ >= limit) {
            engine::log(LogLevel::Warning, "Sound: no song in play has a melody; nothing played");
            notePos = 0;
            return;
        }
        resetPiano(false);
        changed = true;
        // The rebuilt order is empty when no song is playable or given.
        if (playOrderPos >= playOrderCount) return;
        melody = currentMelody();
    }
    // Told once after the loop, however many empty songs were skipped, and before the new song's
    // first note sounds.
    if (changed) songChanged();

    size_t pos = static_cast<size_t>(notePos);
    // One hit plays a whole chord. In "(AC)E" the first hit plays A and C, stops at the bracket at
    // 3 and leaves notePos at 4, so the next hit plays E. For the unclosed "(AC" it also ends at
    // 4, past the length of 3, which counts as finished.
    if (melody[pos] == '(') {
        // An unclosed chord ends with the melody.
        for (++pos; pos < melody.size() && melody[pos] != ')'; ++pos) playPiano(melody[pos]);
    } else {
        playPiano(melody[pos]);
    }
    notePos = static_cast<int>(pos + 1);
}

void Sound::playEffect(const char* file) {
    if (!file || soundSetting() == kSoundOff) return;
    engine::SoundEngine::getInstance()->playEffect(file);
}

void Sound::playErrorEffect() {
    switch (soundSetting()) {
    case kSoundPiano:
    case kSoundPiano2: playEffect(kErrorPiano); break;
    case kSoundClick: playEffect(kErrorClick); break;
    case kSoundTypewriter: playEffect(kErrorTypewriter); break;
    default: break;
    }
}

void Sound::playTouchEffect(bool melody) {
    const int setting = soundSetting();
    if (isPianoSetting(setting)) {
        if (melody) {
            playPiano();
        } else {
            // A random note leaves notePos alone, so the melody does not advance.
            playPiano(static_cast<char>('A' + engine::Random::next() % kRandomNoteLetters));
        }
    } else if (setting == kSoundClick) {
        playEffect(kTouchClick);
    } else if (setting == kSoundTypewriter) {
        playEffect(kTouchTypewriter);
    }
}

void Sound::playStars(int n) {
    char file[32];
    std::snprintf(file, sizeof file, "p%d.mp3", n);
    playEffect(file);
}

int Sound::preload(int) {
    // The return value tells whether the recordings were asked for: 1 under this one setting,
    // otherwise 0. The argument has no influence.
    if (soundSetting() != kSoundPiano) return 0;
    engine::SoundEngine* engine = engine::SoundEngine::getInstance();
    for (char c : notes::kNoteAlphabet) engine->preloadEffect(notes::noteFileName(c));
    return 1;
}

void Sound::preloadEffects() {
    initNewVersion();
    engine::SoundEngine* engine = engine::SoundEngine::getInstance();
    // A volume of 0.3 is raised to 0.6, while exactly 0.5 is left as it is.
    if (engine->getEffectsVolume() < kQuietEffects) engine->setEffectsVolume(kAudibleEffects);
    // What a tap of the current sound setting plays, decoded off the main thread before the
    // first tap needs it (the warm-up runs just after the first frames).
    const int setting = soundSetting();
    std::vector<std::string> files;
    if (isPianoSetting(setting)) {
        for (char c : notes::kNoteAlphabet) files.push_back(notes::noteFileName(c));
        files.emplace_back(kErrorPiano);
    } else if (setting == kSoundClick) {
        files = {kTouchClick, kErrorClick};
    } else if (setting == kSoundTypewriter) {
        files = {kTouchTypewriter, kErrorTypewriter};
    }
    if (!files.empty()) engine->preloadEffectsInBackground(files);
}

// ---- the song list --------------------------------------------------------------------------

void Sound::initNewVersion() {
    // The order new, added, classic matters: songs for sale keep indexes 0 to 33, matching
    // kSongPrices, and the classic songs are found by counting from the end. With two added songs
    // the classic ones start at 36. Clearing also drops a special melody.
    songNames.clear();
    notation2.clear();
    for (const SongEntry& song : kNewSongs) {
        songNames.emplace_back(song.title);
        notation2.emplace_back(song.notes);
    }
    engine::Dictionary* added = nullptr;
    if (loadAddedSongs(addedSongsPath(), added) == AddedSongs::Loaded) {
        for (const std::string& title : added->keys()) {
            songNames.push_back(title);
            notation2.push_back(added->stringForKey(title));
        }
    }
    for (const SongEntry& song : kClassicSongs) {
        songNames.emplace_back(song.title);
        notation2.emplace_back(song.notes);
    }
}

void Sound::save2Unlocked(const char* title, const char* notes) {
    if (!title || !notes) {
        engine::log(LogLevel::Warning, "Sound: an unlocked song without a title or melody; not saved");
        return;
    }
    // The same limit as in loadAddedSongs; one longer melody in the file would make the whole list
    // be refused at the next reading.
    if (std::string(notes).size() > kMaxMelodyLength) {
        engine::log(LogLevel::Warning, "Sound: the unlocked song's melody is too long; not saved");
        return;
    }
    const std::string path = addedSongsPath();
    engine::Dictionary* songs = nullptr;
    if (loadAddedSongs(path, songs) == AddedSongs::Damaged) {
        // Kept aside rather than overwritten, so nothing in it is lost.
        const std::string aside = path + ".damaged";
        engine::FileUtils::getInstance()->renameFile(path, aside);
        engine::log(LogLevel::Warning, "Sound: the damaged added-songs list was moved to %s", aside.c_str());
    }
    if (!songs) songs = engine::Dictionary::create();
    // Only a new title needs room; a known title replaces its melody even in a full list. The
    // lists in memory do not change until initNewVersion runs again.
    if (!songs->hasKey(title) && songs->count() >= static_cast<size_t>(kMaxAddedSongs)) {
        engine::log(LogLevel::Warning, "Sound: the added-songs list is full; not saved");
        return;
    }
    songs->setObject(engine::String::create(notes), title);
    if (!engine::PropertyList::writeToFile(songs, path)) {
        engine::log(LogLevel::Warning, "Sound: the added-songs list could not be written");
    }
}

void Sound::lockMusic(bool on, const std::string& notes) {
    if (!on) {
        removeSpecialMelody();
        return;
    }
    if (notes.empty()) return;
    // A melody already in the list, as a song or as the present special one, is not added again.
    if (std::find(notation2.begin(), notation2.end(), notes) != notation2.end()) return;
    // Inserting past the end of a vector is undefined; a size equal to kSpecialIndex still works
    // and appends.
    if (notation2.size() < static_cast<size_t>(kSpecialIndex)) {
        engine::log(LogLevel::Warning, "Sound: the song list is not built; the special melody is not added");
        return;
    }
    // One special melody at a time: a second one replaces the first.
    if (notation2.size() > songNames.size()) {
        notation2[kSpecialIndex] = notes;
    } else {
        notation2.insert(notation2.begin() + kSpecialIndex, notes);
    }
}

void Sound::removeSpecialMelody() {
    // With equal sizes there is no special melody and nothing is erased, so repeated calls cannot
    // remove a real song.
    if (notation2.size() > songNames.size() && notation2.size() > static_cast<size_t>(kSpecialIndex)) {
        notation2.erase(notation2.begin() + kSpecialIndex);
    }
}

// ---- the play order -------------------------------------------------------------------------

int Sound::getCurrentMusic() {
    // Right after a request the place is -1 and the chosen song is first: that is the current one.
    if (playOrderPos < 0 && playOrderCount > 0) playOrderPos = 0;
    // Covers both an unbuilt order and one that has been played through. If no song is owned the
    // count stays 0 and the returned number means nothing, so playPiano checks the count again.
    if (playOrderPos < 0 || playOrderPos >= playOrderCount) {
        productSequence(-1);
        playOrderPos = 0;
    }
    return playOrder[playOrderPos];
}

void Sound::resetPiano(bool single) {
    if (single) {
        productSequence(-2);
        playOrderPos = 0;
    } else {
        // The special melody lasts for one turn: it goes as soon as the next song is asked for.
        removeSpecialMelody();
        playOrderPos += 1;
        if (playOrderPos < 0 || playOrderPos >= playOrderCount) {
            productSequence(-1);
            playOrderPos = 0;
        }
    }
    notePos = 0;
}

void Sound::productSequence(int how) {
    // -1 rebuilds the order from the owned songs, -2 makes the special melody the only entry, and
    // -3 or an index from 0 up overwrites just the first place and keeps the rest. Each case ends
    // with the place at -1, so the next song change lands on place 0.
    if (how == -1) {
        removeSpecialMelody();
        std::vector<int> collected;
        // The cap keeps the copy into the fixed playOrder array within its bounds.
        for (int i = 0; i < static_cast<int>(notation2.size()) && collected.size() < kMaxOrder; ++i) {
            const int state = getBuildInSongType(i);
            if (state == kSongPlayable || state == kSongGiven) collected.push_back(i);
        }
        playOrderCount = static_cast<int>(collected.size());
        if (getSongSeqenceType() == 1) {
            // Draws without repeats: from {3, 5, 8} a draw of 1 takes 5 and leaves {3, 8}. The
            // count was stored before because collected shrinks here.
            for (int k = 0; k < playOrderCount; ++k) {
                const size_t r = static_cast<size_t>(engine::Random::next()) % collected.size();
                playOrder[k] = collected[r];
                collected.erase(collected.begin() + static_cast<long>(r));
            }
        } else {
            std::copy(collected.begin(), collected.end(), playOrder);
        }
    } else if (how == -2) {
        playOrderCount = 1;
        playOrder[0] = kSpecialIndex;
    } else if (how >= 0) {
        playOrder[0] = how;
    } else if (how == -3) {
        playOrder[0] = kSpecialIndex;
    }
    notePos = 0;
    playOrderPos = -1;
}

void Sound::productSequenceStartingWith(int index) {
    productSequence(-1);
    int* end = playOrder + playOrderCount;
    int* found = std::find(playOrder, end, index);
    // Moves the song to the front and keeps the others in order: {4, 7, 9, 2} with 9 becomes {9,
    // 4, 7, 2}. Unlike productSequence(index), no song is overwritten; an index that is not in the
    // order changes nothing.
    if (found != end) std::rotate(playOrder, found, found + 1);
}

void Sound::setSongSeqenceType(int type) { UserDefault::getInstance()->setIntegerForKey(kSequenceKey, type); }

int Sound::getSongSeqenceType() { return UserDefault::getInstance()->getIntegerForKey(kSequenceKey, 0); }

void Sound::saveSetting() { UserDefault::getInstance()->flush(); }

// ---- ownership ------------------------------------------------------------------------------

std::string Sound::songStateKey(int index) {
    const int n = static_cast<int>(notation2.size());
    if (index < 0 || index >= n) return std::string();
    // Counted from the end, so added songs do not shift the keys: with 70 melodies, index 36 is
    // the first classic song and gives kSongIds[0]. The other songs use their title, which also
    // stays the same when indexes move.
    if (n >= kClassicSongCount && index >= n - kClassicSongCount) return kSongIds[index - (n - kClassicSongCount)];
    if (static_cast<size_t>(index) < songNames.size()) return songNames[index];
    return std::string();
}

void Sound::setBuildInSongType(int index, int state) {
    const std::string key = songStateKey(index);
    if (key.empty()) return;
    UserDefault::getInstance()->setIntegerForKey(key, state);
}

int Sound::getBuildInSongType(int index) {
    const std::string key = songStateKey(index);
    if (key.empty()) return 0;
    const int n = static_cast<int>(notation2.size());
    const bool classic = n >= kClassicSongCount && index >= n - kClassicSongCount;
    // What holds until a state is stored: the built-in new songs are for sale, added and classic
    // songs are playable.
    const int fallback = (!classic && index < kNewSongCount) ? kSongForSale : kSongPlayable;
    return UserDefault::getInstance()->getIntegerForKey(key, fallback);
}

void Sound::giveSongs(int first) {
    setBuildInSongType(first, kSongGiven);
    setBuildInSongType(first + 1, kSongGiven);
    saveSetting();                                  // a gift is not lost with the process
    productSequence(-1);
    // The next song change (place + 1) lands on the first given song.
    for (int place : {0, 2, 4}) {
        // If the gift stands at place 2, the place becomes 1 and the next change steps to 2. Found
        // at none of the three places, the place stays -1 and the order starts from the front.
        if (place < playOrderCount && playOrder[place] == first) {
            playOrderPos = place - 1;
            break;
        }
    }
}

int Sound::checkRedpoint() {
    if (UserDefault::getInstance()->getIntegerForKey(kRedpointKey, 1) != 1) return 0;
    const int notes = Sharer::shareApp()->shareUserData()->getTilesCollected();
    for (int i = 0; i < kNewSongCount; ++i) {
        // One song still for sale and within the collected notes is enough; a stored value other
        // than 1 turns the mark off before any song is looked at.
        if (getBuildInSongType(i) == kSongForSale && notes >= kSongPrices[i]) return 1;
    }
    return 0;
}

// ---- links ----------------------------------------------------------------------------------

void Sound::setSongChangeHook(SongChangeHook hook) { songChangeHook() = std::move(hook); }

void Sound::installHooks() {
    // The lambdas capture nothing, so they can be kept for the whole run.
    Sharer::hooks().preloadEffects = [] { Sound::preloadEffects(); };
    BoardHooks::sounds().playTouchEffect = [](bool melody) { Sound::playTouchEffect(melody); };
    BoardHooks::sounds().playErrorEffect = [] { Sound::playErrorEffect(); };
    // A finished song hands over to the next: the board changes its colours with it.
    setSongChangeHook([](engine::Node* node) {
        // The hook gets a plain node found by tag; the cast skips one that is no GameLayer.
        if (auto* board = dynamic_cast<GameLayer*>(node)) board->changeTheme();
    });
}

void Sound::songChanged() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* board = scene ? scene->getChildByTag(kBoardTag) : nullptr;
    // Songs can also change while no board is on the running scene; then there is nothing to
    // recolour.
    if (!board) return;
    if (songChangeHook()) {
        songChangeHook()(board);
    } else {
        engine::log(LogLevel::Debug, "Sound: the board's theme change is not linked in; skipped");
    }
}

void Sound::resetState() {
    songNames.clear();
    notation2.clear();
    std::fill(std::begin(playOrder), std::end(playOrder), 0);
    // Place equal to count, as at program start, makes the next getCurrentMusic build a new order.
    // The song list stays empty until initNewVersion fills it.
    playOrderCount = 34;
    playOrderPos = 34;
    notePos = 0;
    songChangeHook() = nullptr;
}

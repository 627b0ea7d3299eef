// Every sound of a round, and the song list the piano plays: each hit plays the next step of
// the current song, and a finished song hands over to the next one in the play order.
// All static, main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class Sound {
public:
    // Ownership states of a song.
    static constexpr int kSongPlayable = 1;
    static constexpr int kSongForSale = 2;
    static constexpr int kSongGiven = 3;
    static constexpr int kSongLeftOut = 4;          // bought or given, then left out of play
    // Tap-sound settings ("SOUND").
    static constexpr int kSoundOff = 0;
    static constexpr int kSoundPiano = 1;
    static constexpr int kSoundClick = 2;
    static constexpr int kSoundTypewriter = 3;
    static constexpr int kSoundPiano2 = 4;

    static constexpr int kMaxOrder = 68;            // room in the play order
    static constexpr int kSpecialIndex = 34;        // where the activity song's melody goes
    static constexpr int kBoardTag = 899;           // the board among the running scene's children
    // An added-songs file beyond these is refused whole, so a hostile file cannot swell memory.
    static constexpr int64_t kMaxAddedFileBytes = 1 << 20;
    static constexpr int kMaxAddedSongs = 1000;
    static constexpr size_t kMaxMelodyLength = 4096;

    // ---- the song list and the play state (see initNewVersion) ----
    static std::vector<std::string> songNames;      // titles
    static std::vector<std::string> notation2;      // melodies, same index; one longer while the
                                                    // special melody sits at kSpecialIndex
    static int playOrder[kMaxOrder];                // song indexes in playing order
    static int playOrderCount;                      // valid entries of playOrder
    static int playOrderPos;                        // place of the current song; -1 before the first
    static int notePos;                             // next character of the current melody

    // ---- playing ----
    // Plays "sound%c.m4a" whatever the setting; a character outside the note alphabet plays nothing.
    static void playPiano(char c);
    // The next step of the current song: one note, or every note of a chord in the same frame.
    static void playPiano();
    // Plays the effect once unless the tap sound is off.
    static void playEffect(const char* file);
    static void playErrorEffect();
    // Boards pass true on a hit (the song goes on); buttons and menus pass false.
    static void playTouchEffect(bool melody);
    static void playStars(int n);                   // "p%d.mp3"
    // Preloads the 48 note files when the setting is piano (1): returns 1, else 0.
    static int preload(int unused);
    // Start-up: builds the song list and makes sure the effects can be heard.
    static void preloadEffects();

    // ---- the song list ----
    // New songs, then the added songs of the writable folder's "/music" list, then the classics.
    static void initNewVersion();
    // Adds or replaces a song in the added-songs file.
    static void save2Unlocked(const char* title, const char* notes);
    // Puts the activity song's melody at kSpecialIndex (true) or takes it out (false).
    static void lockMusic(bool on, const std::string& notes);

    // ---- the play order ----
    static int getCurrentMusic();
    // Next song (false), or the special song alone (true); the song starts from its beginning.
    static void resetPiano(bool single);
    // -1 songs in play (in order or shuffled), -2 the special song alone, -3 the special song
    // first, >= 0 that song first.
    static void productSequence(int how);
    // A fresh order of the songs in play with `index` moved to its front (the others keep their
    // places); the plain fresh order when that song is not in play.
    static void productSequenceStartingWith(int index);
    static void setSongSeqenceType(int type);       // 1 shuffle, anything else in order
    static int getSongSeqenceType();
    static void saveSetting();

    // ---- ownership ----
    // Out of the list: the setter ignores it, the getter answers 0.
    static void setBuildInSongType(int index, int state);
    static int getBuildInSongType(int index);
    // Gives songs first and first + 1 and lines the order up so the next song change plays them.
    static void giveSongs(int first);
    // 1 when some song for sale is affordable and the songs picker asked for its red point.
    static int checkRedpoint();

    // ---- links to other modules ----
    // Told with the board whenever a finished song hands over to the next while the running
    // scene holds the board (the board recolours itself).
    using SongChangeHook = std::function<void(engine::Node* board)>;
    static void setSongChangeHook(SongChangeHook hook);
    // Points the registry's start-up sound preloading here.
    static void installHooks();
    // Back to the state of a fresh process (empty list, start values); for tests.
    static void resetState();

    // The store key of a song's ownership state, "" out of the list.
    static std::string songStateKey(int index);

private:
    static void removeSpecialMelody();
    static void songChanged();
};

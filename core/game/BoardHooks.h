// Where the board meets parts that are built elsewhere: the song player, the Play On panel, the
// result screen and the platform services. Each slot starts with a default that does nothing
// (the hand-overs log), and the application wires the real ones at start-up.
#pragma once

#include <functional>

namespace engine {
class Node;
}
class GameLayer;
struct GameOverDef;

// The song player's sounds for the board.
struct BoardSounds {
    std::function<void(bool)> playTouchEffect;  // true: the next note of the song; false: the click
    std::function<void()> playErrorEffect;      // a white tile was touched
};

// How a result screen is reached.
enum class ResultEntry {
    AfterEnd,           // a game ended by a mistake or a limit: create, then show(0)
    ClassicFinished,    // Classic's last tile: create, initOverMenu, popupAd
};

struct BoardHandOver {
    // The Play On panel for the record: add it to the board at z 10 with tag record.overTag,
    // content position record.position; with offerPlayOn show it after `delay`, otherwise keep
    // it hidden and after `delay` make it visible and pass the player on to the result.
    std::function<void(GameLayer* board, const GameOverDef& record, bool offerPlayOn, float delay)> playOnPanel;
    // The result screen for the record, autoreleased, or null when the host shows its own; the
    // board places it and adds it to the running scene at z 2 with tag 835.
    std::function<engine::Node*(const GameOverDef& record, ResultEntry entry)> createResult;
};

struct BoardServices {
    std::function<void(int reportIndex, int score)> submitScore;     // platform leaderboard
    std::function<void(float seconds)> addAdTime;                     // ad frequency: time played
    std::function<void(int plays)> addAdPlays;                        // ad frequency: games started
    std::function<void(bool show, bool fullScreen, int mode)> showAd;
    std::function<void()> prepareInterstitial;                       // own interstitial, hidden
    std::function<void()> playReport;                                 // welcome screen's play report
    // The Arcade+ item the timed party event favours while it is on, else -1.
    std::function<int()> partyItem;
    std::function<void(bool resume)> recommendDownloads;              // resume or pause them
    // Leaving the board for the welcome or home screen; it removes the board when done.
    std::function<void(GameLayer* board)> leaveToHome;
};

class BoardHooks {
public:
    static BoardSounds& sounds();
    static BoardHandOver& handOver();
    static BoardServices& services();
    // Every slot back to its default.
    static void reset();
};

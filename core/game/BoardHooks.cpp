// Defaults of the board's outward slots: silence, and a log line where a hand-over is lost.
#include "core/game/BoardHooks.h"

#include "core/game/GameOverDef.h"
#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

// Keeps the board's callbacks in three function-local statics, each built from its default on
// first use, so even a call during static initialisation finds the group ready. The accessors hand
// out references, and the host wires a slot by assigning into the group. The defaults for lost
// hand-overs log instead of failing, which keeps a board usable without its surroundings.
BoardSounds defaultSounds() {
    BoardSounds s;
    s.playTouchEffect = [](bool) {};
    s.playErrorEffect = [] {};
    return s;
}

BoardHandOver defaultHandOver() {
    BoardHandOver h;
    h.playOnPanel = [](GameLayer*, const GameOverDef& record, bool offer, float) {
        engine::log(LogLevel::Warning, "board: no Play On panel is wired (mode %d, score %d, offer %d)", record.mode,
                    record.score, offer ? 1 : 0);
    };
    // Null tells the board that there is no node to place or add to the scene.
    h.createResult = [](const GameOverDef& record, ResultEntry) -> engine::Node* {
        engine::log(LogLevel::Warning, "board: no result screen is wired (mode %d, score %d)", record.mode,
                    record.score);
        return nullptr;
    };
    return h;
}

BoardServices defaultServices() {
    BoardServices s;
    s.submitScore = [](int, int) {};
    s.addAdTime = [](float) {};
    s.addAdPlays = [](int) {};
    s.showAd = [](bool, bool, int) {};
    s.prepareInterstitial = [] {};
    s.playReport = [] {};
    s.recommendDownloads = [](bool) {};
    s.leaveToHome = [](GameLayer*) { engine::log(LogLevel::Warning, "board: no home screen is wired"); };
    return s;
}

BoardSounds& soundSlots() {
    static BoardSounds s = defaultSounds();
    return s;
}
BoardHandOver& handOverSlots() {
    static BoardHandOver h = defaultHandOver();
    return h;
}
BoardServices& serviceSlots() {
    static BoardServices s = defaultServices();
    return s;
}

}  // namespace

BoardSounds& BoardHooks::sounds() { return soundSlots(); }
BoardHandOver& BoardHooks::handOver() { return handOverSlots(); }
BoardServices& BoardHooks::services() { return serviceSlots(); }

// Assigns into the existing groups, so references taken earlier stay valid and see the defaults,
// while anything wired before is dropped.
void BoardHooks::reset() {
    soundSlots() = defaultSounds();
    handOverSlots() = defaultHandOver();
    serviceSlots() = defaultServices();
}

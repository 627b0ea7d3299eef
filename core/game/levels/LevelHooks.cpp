// Defaults of the level screens' outward slots: a log line and nothing else.
#include "core/game/levels/LevelHooks.h"

#include "engine/base/Log.h"

namespace {

// One shared table of slots is built with logging defaults on first use, and callers read or
// replace its entries through hooks().
void waitsFor(const char* what) { engine::log(engine::LogLevel::Info, "levels: %s waits for its module; skipped", what); }

LevelHooks defaults() {
    LevelHooks h;
    // The answer is a delay that backToHome waits before removing the board, so 0 adds no wait.
    h.showHome = [](engine::Scene*) {
        waitsFor("home screen");
        return 0.f;
    };
    h.playLevel = [](engine::Node*, int) { waitsFor("home screen's level start"); };
    h.enableHome = [](engine::Node*) { waitsFor("home screen's menu"); };
    h.openLevelList = [](engine::Node*) { waitsFor("level list"); };
    return h;
}

}  // namespace

LevelHooks& LevelHooks::hooks() {
    static LevelHooks s_hooks = defaults();
    return s_hooks;
}

void LevelHooks::reset() { hooks() = defaults(); }

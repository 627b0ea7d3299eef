// Where the level board and its screens meet the home screen, which is built elsewhere. Each slot
// starts with a default that logs and does nothing; the home screen fills them at start-up.
#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
}

struct LevelHooks {
    // A new home screen in the scene (z 9, tag 98), sliding in; answers when its entrance is over.
    std::function<float(engine::Scene*)> showHome;
    // The home screen starts a level (0..11, 12 the endless mode) on the level board.
    std::function<void(engine::Node* home, int level)> playLevel;
    // The home screen takes touches and its menu again (a screen over it went).
    std::function<void(engine::Node* home)> enableHome;
    // The level list over the home screen, as its Slide tile opens it.
    std::function<void(engine::Node* home)> openLevelList;

    static LevelHooks& hooks();
    // Every slot back to its default.
    static void reset();
};

// Where the home screen, its sub-mode lists and the sub-mode bar meet screens and services that
// are built elsewhere. Every slot starts with a default that says in the log what it waits for
// and leaves the home screen usable; those modules set their own slots when they are linked in.
#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
}
class HomeLayer;

struct FrontHooks {
    // ---- screens ----
    std::function<void(HomeLayer*)> openLevelList;              // the slide level list over the home screen
    std::function<void(engine::Scene*, int level)> startLevelBoard;  // a level board at z 0, tag 898, reloaded
    std::function<void(engine::Node* welcome)> revealWelcome;   // the welcome screen shows itself again
    std::function<engine::Node*()> createGiftNode;              // the home gift node
    std::function<engine::Node*(int stars)> createStars;        // a star rating showing that many stars
    // ---- services ----
    std::function<void(bool networkError)> refreshRecommendConfig;  // card pictures again, or a new request
    std::function<void()> addCardAward;                         // install reward of a clicked card
    std::function<void()> pauseRecommendDownloads;
    std::function<void()> refreshSiblingSwitches;               // the sibling-product switches from the cloud
    // The Arcade+ row that carries the party badge, or -1 when no party runs.
    std::function<int()> partyBadgeRow;
    std::function<bool()> isWelcomeA;                           // the welcome screen's A/B variant is A

    static FrontHooks& hooks();
    // Every slot back to its default.
    static void reset();
};

// Defaults of the front end's outward slots: a log line, and the home screen's menu back on
// wherever a page that is not linked in would have taken it over.
#include "core/front/FrontHooks.h"

#include "core/front/HomeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "core/game/levels/GameLayerNew.h"
#include "core/game/levels/SlideLevel.h"
#include "core/game/levels/UILvs.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::LogLevel;

namespace {

void waitsFor(const char* what) { engine::log(LogLevel::Info, "home: %s waits for its module; skipped", what); }

// A page that would cover the home screen is missing: the menu must not stay dead.
void backToMenu(HomeLayer* home, const char* what) {
    waitsFor(what);
    if (home) home->reenableMenu();
}

FrontHooks defaults() {
    FrontHooks h;
    h.openLevelList = [](HomeLayer* home) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        UILvs* list = scene ? UILvs::create() : nullptr;
        if (!list) {
            backToMenu(home, "level list");
            return;
        }
        scene->addChild(list, UILvs::kZOrder);
    };
    h.startLevelBoard = [](engine::Scene* scene, int level) {
        // The last button of the list is the endless mode; the others are levels 0 to 11.
        const bool endless = level >= SlideLevel::kLevelCount;
        GameLayerNew* board = scene ? GameLayerNew::create(endless ? kGameModeSlide : kGameModeSlideLevel) : nullptr;
        if (!board) return;
        if (auto* slide = dynamic_cast<SlideLevel*>(board)) slide->setLevel(level);
        scene->addChild(board, 0, kTagLevelBoard);
        board->reload();
    };
    h.revealWelcome = [](engine::Node*) { waitsFor("welcome screen"); };
    h.createGiftNode = []() -> engine::Node* {
        waitsFor("home gift node");
        return nullptr;
    };
    h.createStars = [](int) -> engine::Node* { return nullptr; };
    h.refreshRecommendConfig = [](bool) { waitsFor("recommendation configuration"); };
    h.addCardAward = [] { waitsFor("install rewards of recommended apps"); };
    h.pauseRecommendDownloads = [] {};
    h.refreshSiblingSwitches = [] { waitsFor("sibling-product switches"); };
    h.partyBadgeRow = [] { return -1; };
    h.isWelcomeA = [] { return false; };
    return h;
}

}  // namespace

FrontHooks& FrontHooks::hooks() {
    static FrontHooks s_hooks = defaults();
    return s_hooks;
}

void FrontHooks::reset() { hooks() = defaults(); }

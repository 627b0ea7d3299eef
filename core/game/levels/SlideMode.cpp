// The endless slide mode: the column list, the bar at the bottom and its hint, and the check of
// every frame that scores the tiles that got past the bar and stops at the one that hit it.
#include "core/game/levels/SlideMode.h"

#include "core/game/BoardTables.h"
#include "core/game/levels/UIGameOver.h"
#include "core/ui/ProgressBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

namespace {

constexpr int kResultZOrder = 3;

}  // namespace

void SlideMode::makeList() {
    m_columnList = makeColumnList();
    m_nListPos = 0;
}

bool SlideMode::init() {
    makeList();
    m_nBlankRows = 2;
    if (!GameModes::init()) return false;
    if (!buildControls()) return false;
    if (m_pProgressBar) m_pProgressBar->setVisible(false);
    return true;
}

bool SlideMode::buildControls() {
    if (!buildBar(0.3f, 0.5f, 0.3f)) return false;
    buildHint();
    return true;
}

void SlideMode::reload() {
    GameModes::reload();
    barToMiddle();
    if (m_pStartLabel) {
        m_pStartLabel->stopAllActions();
        m_pStartLabel->setVisible(false);
    }
}

void SlideMode::start() {
    GameModes::start();
    hideHint();
    removeExplosion();
}

void SlideMode::check() {
    recycleBottomRow();
    engine::Sprite* tile = lowBlackTile(1.f);
    if (!tile) return;
    if (touchesBar(tile)) {
        showAnimate();
        return;
    }
    if (convert(tile->getPosition()).y < 0.7f * m_tileSize.height) touch(tile);
}

void SlideMode::end() {
    unscheduleAllSelectors();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UIGameOver* result = scene ? UIGameOver::create() : nullptr;
    if (!result) return;
    scene->addChild(result, kResultZOrder, kTagGameOver);
    result->initResult(resultName(), m_nTilesHit);
}

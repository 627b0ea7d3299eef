// The level result: what differs from the endless game's result.
#include "core/game/levels/UIGameOverLv.h"

#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/game/BoardTables.h"
#include "core/game/levels/LevelHooks.h"
#include "core/game/levels/SlideLevel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

namespace {

// Turns the base result screen into one for a single level, reusing its layout, title fitting and
// button row. The row is first built on entering the scene, with m_bNext still false, and
// initResult() rebuilds it once the outcome is known. From then on m_bNext decides both the third
// button's text and what again() does.
std::string tr(const std::string& key) { return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key); }

}  // namespace

UIGameOverLv* UIGameOverLv::create() {
    UIGameOverLv* screen = new UIGameOverLv();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Takes the level counted from 0 and shows it from 1, so level 3 reads "LV.4". It replaces the
// base version without calling it, and a failed round stores nothing.
void UIGameOverLv::initResult(const std::string& name, int score, bool passed, int level) {
    m_nLevel = level;
    if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(score));
    if (m_pTitleLabel) {
        char title[160];
        std::snprintf(title, sizeof title, "%s - LV.%d", tr(name).c_str(), level + 1);
        m_pTitleLabel->setString(title);
        fitTitle();
    }
    if (passed) {
        setBestText(tr("Success"));
        engine::UserDefault* store = engine::UserDefault::getInstance();
        if (store->getIntegerForKey(name, 0) < score) {
            store->setIntegerForKey(name, score);
            store->flush();
        }
    } else {
        setBestText(tr("Failed!"));
    }
    m_strName = name;
    char levelText[16];
    std::snprintf(levelText, sizeof levelText, "%d", level);
    Analytics::event("SlideLV", levelText);
    // The last level is 11: passing level 10 offers the next one, passing 11 offers a replay.
    m_bNext = passed && level != SlideLevel::kLevelCount - 1;
    initBtns(m_bNext);
}

void UIGameOverLv::initBtns() { initBtns(m_bNext); }

void UIGameOverLv::initBtns(bool next) { makeButtons(next ? tr("Next").c_str() : tr("Again").c_str()); }

void UIGameOverLv::again(engine::Ref* sender) {
    if (!m_bNext) {
        UIGameOver::again(sender);
        return;
    }
    setButtonsEnabled(false);
    if (auto* board = dynamic_cast<SlideLevel*>(levelBoard())) {
        // The level is raised before the reload so that the restart runs the new one.
        board->setLevel(board->getLevel() + 1);
        board->reload();
    }
}

// Does not go through exit(), so it clears the back flag and disables the buttons itself.
void UIGameOverLv::backToHome(engine::Ref*) {
    if (!m_bBackAllowed) return;
    m_bBackAllowed = false;
    setButtonsEnabled(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    LevelHooks::hooks().showHome(scene);
    // The list opens over the home layer, so showHome() must come first; without that layer the
    // list is skipped.
    if (engine::Node* home = scene->getChildByTag(kTagHomeLayer)) LevelHooks::hooks().openLevelList(home);
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::RemoveSelf::create(true)));
}

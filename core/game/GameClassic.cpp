// Classic: rows stop at the target, the finish area scrolls in, and the clock becomes the score.
#include "core/game/GameClassic.h"

#include <cmath>

#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/ui/ProgressBar.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Sprite;

// Plays a board with a fixed target of rows against a clock that counts up. start schedules tick,
// which adds to m_fTime and refreshes the label; push deals normal rows until m_nRowIndex reaches
// m_nTarget, then scrolls the finish area in. After the last hit complete hands the time over as
// the score, while a wrong tile goes through end with score 0. reload has to come before each new
// game, as it clears the clock and the finish sprite.
GameClassic::GameClassic(int subMode) : GameLayer(subMode) {
    m_nTarget = subMode == kSubModeShort ? kShortTarget : kLongTarget;
    m_nTotal = m_nTarget;
    // With a limit of 0, getBlackTileIndex shifts the first repeat, so two rows in succession get
    // different columns.
    if (subMode == kSubModePlus) m_nRepeatLimit = 0;
}

// Rounds instead of cutting: 12.3456 s becomes 12346, where a plain cast would give 12345.
int GameClassic::getTimeMillis() const { return static_cast<int>(std::lround(static_cast<double>(m_fTime) * 1000.0)); }

void GameClassic::reload() {
    GameLayer::reload();
    clearNewRedDot();
    // Also nulls m_pFinish, so pushIntoFinish builds a fresh area in the next game.
    removeFinish(m_pFinish);
    m_fTime = 0.f;
    setScoreText(timeToCStr(0.f));
    if (m_pProgressBar) {
        if (m_pProgressAction) m_pProgressBar->stopAction(m_pProgressAction);
        m_pProgressBar->setVisible(true);
        m_pProgressBar->setPercentage(0.f);
    }
}

void GameClassic::start() {
    GameLayer::start();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const bool small = view && view->getScaleX() < 1.f;
    // The interval only sets how often the label changes, since tick adds the dt it is given.
    schedule(schedule_selector(GameClassic::tick), small ? 0.05f : 1.f / 60.f);
}

void GameClassic::tick(float dt) {
    m_fTime += dt;
    setScoreText(timeToCStr(getTimeMillis() / 1000.f));
}

void GameClassic::push() {
    // The index starts at the number of black rows already on the board and grows by one per row.
    // With 3 at the start and a target of 25, 22 more rows are dealt.
    if (m_nRowIndex < m_nTarget) {
        GameLayer::push();
        return;
    }
    pushIntoFinish(m_pFinish, m_nTarget);
}

void GameClassic::complete() {
    // Once per game: a touch while the last move runs also lands here.
    if (m_bEnded || m_nTilesHit < m_nTarget) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A result in the scene or a panel on this board means the game already has its ending.
    if ((scene && scene->getChildByTag(kTagGameOver)) || getChildByTag(m_nGameOverTag)) return;
    m_bEnded = true;

    UserData* user = Sharer::shareApp()->shareUserData();
    if (user->getAdSetting(sceneMode()) == 1 && BoardHooks::services().addAdTime) {
        BoardHooks::services().addAdTime(static_cast<float>(engine::Clock::nowSeconds() - m_tLastStart));
    }
    user->saveGameData(true);
    clean();
    unscheduleAllSelectors();
    setTouchEnabled(false);

    // The label and the record use the same rounded value, so the two cannot differ.
    const int millis = getTimeMillis();
    setScoreText(timeToCStr(millis / 1000.f));
    GameOverDef record;
    record.mode = kGameModeClassic;
    record.subMode = m_nSubMode;
    record.score = millis;
    record.tilesHit = m_nTilesHit;
    if (BoardHooks::handOver().createResult) {
        if (Node* result = BoardHooks::handOver().createResult(record, ResultEntry::ClassicFinished)) {
            if (scene) scene->addChild(result, 2, kTagGameOver);
        }
    }

    // The finish area's bottom edge on the board's bottom, even when the last move was cut short.
    m_pScroll->stopAllActions();
    // The finish area is a child of the scrolled tiles, so moving the scroll node to minus its y
    // puts its lower edge at 0: an area at 2600 needs a scroll of -2600.
    if (m_pFinish) m_pScroll->setPositionY(-m_pFinish->getPositionY());
    setScoreVisible(false);
}

void GameClassic::end(const Point& point, const engine::Color3B& color) {
    if (m_bEnded) return;
    // A Classic record, whatever the scene's mode, with no tile score.
    GameOverDef record = endRecord(point, color);
    record.mode = kGameModeClassic;
    record.score = 0;
    GameLayer::end(record);
}

// For the "Change" sub-mode, each hit moves the black tile of the rows from the fourth in the list
// upwards. The three lowest rows stay as they are, so the tiles about to be tapped do not change
// under the finger.
void GameClassic::touchAfter(Sprite*) {
    if (m_nSubMode != kSubModeChange) return;
    const size_t cols = static_cast<size_t>(kCols);
    for (size_t start = 3 * cols; start < m_activeTiles.size(); start += cols) {
        std::vector<Sprite*> candidates;
        for (size_t i = start; i < std::min(start + cols, m_activeTiles.size()); ++i) {
            Sprite* tile = m_activeTiles[i];
            if (tile->getTag() == kTileBlack) {
                // The old black tile turns white but is not made a candidate, so the new one lands
                // in a different column.
                tile->setTag(kTileWhite);
                tile->setColor(getTileColor(kTileWhite));
            } else if (tile->getTag() == kTileWhite || tile->getTag() == kTileBlank) {
                candidates.push_back(tile);
            }
        }
        changeBlackTiles(candidates);
    }
}

Sprite* GameClassic::getListBoj(int n) {
    if (n < 0 || n >= static_cast<int>(m_activeTiles.size())) return nullptr;
    return m_activeTiles[static_cast<size_t>(n)];
}

int GameClassic::getNewBlackIndex(int count) {
    // A count of 0 gives index 0 and avoids a division by zero; the caller still has to check that
    // its list is not empty.
    m_nNewBlackIndex = count > 0 ? static_cast<int>(engine::Random::next() % count) : 0;
    return m_nNewBlackIndex;
}

void GameClassic::changeBlackTiles(const std::vector<Sprite*>& tiles) {
    if (tiles.empty()) return;
    Sprite* tile = tiles[static_cast<size_t>(getNewBlackIndex(static_cast<int>(tiles.size())))];
    tile->setTag(kTileBlack);
    tile->setColor(getTileColor(kTileBlack));
}

// The level board: the tile board with its rows read from the mode's column list, fixed colours,
// and an end that only fills the record, since each level mode ends on a screen of its own.
#include "core/game/levels/GameLayerNew.h"

#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/levels/LevelHooks.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using engine::Sprite;

GameLayerNew::GameLayerNew() : GameLayer(0) {
    // The level board shows no banner of its own, so ad changes are none of its business.
    engine::NotificationCenter::getInstance()->removeObserver(this, kNotificationAdChanged);
}

bool GameLayerNew::init() { return initBoard(); }

int GameLayerNew::getBlackTileIndex() {
    const size_t pos = static_cast<size_t>(m_nListPos % kListLength);
    m_nListPos += 1;
    if (m_columnList.empty()) return 0;
    return m_columnList[pos % m_columnList.size()];
}

Color3B GameLayerNew::getTileColor(int tag) {
    return tag == kTileBlack ? kTileColor[kTileColorBlack] : kTileColor[kTileColorWhite];
}

void GameLayerNew::reset() {
    m_nLastBlackCol = -1;
    clearTiles();
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    for (int j = 0; j < m_nBlankRows; ++j) {
        for (int k = 0; k < kCols; ++k) {
            Sprite* tile = getFreeTile();
            tile->setPosition(Point((k + 0.5f) * w, (j + 0.5f) * h));
            tile->setTag(kTileBlank);
            tile->setColor(kTileColor[kTileColorYellow]);
        }
    }
    // Through newRow, so a mode that deals its own rows deals the start rows too.
    for (int i = m_nBlankRows; i < kRows; ++i) newRow();
}

void GameLayerNew::reload() { reloadBoard(); }

void GameLayerNew::start() { startBoard(); }

void GameLayerNew::end(const Point& point, const Color3B& color) {
    if (m_bEnded) return;
    if (BoardHooks::services().addAdTime) {
        BoardHooks::services().addAdTime(static_cast<float>(engine::Clock::nowSeconds() - m_tLastStart));
    }
    GameOverDef record = endRecord(point, color);
    preEnd(record);
    end(record);
}

void GameLayerNew::end(GameOverDef& record) {
    if (m_bEnded) return;
    stopForEnd(record);
    m_bEnded = true;
}

void GameLayerNew::saveData(GameOverDef& record) { m_nMode = record.mode; }

void GameLayerNew::save(Node* panel) {
    GameLayer::save(panel);
    m_nPlayOnsTotal += 1;
}

void GameLayerNew::backToHome(engine::Ref*) {
    unscheduleAllSelectors();
    setTouchEnabled(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    if (BoardHooks::sounds().playTouchEffect) BoardHooks::sounds().playTouchEffect(false);
    m_tLeft = engine::Clock::nowSeconds();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const float delay = LevelHooks::hooks().showHome(scene);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
}

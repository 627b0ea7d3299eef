// The self-scrolling level board: the scroll runs per frame, not per second, so a run replays
// exactly.
#include "core/game/levels/GameModes.h"

#include <algorithm>
#include <cstdio>

#include "core/game/BoardTables.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::Sprite;

// Each frame scroll() lowers the scroll node, raises the speed, runs the mode's check() and only
// then deals rows into the space opened at the top. reload() stops that loop and start() hooks it
// up again, so a reloaded board stands still until the round begins. A miss flashes the tile and
// slides it back, and the slide leads to an end().
bool GameModes::init() {
    if (!GameLayerNew::init()) return false;
    const float f = cellSpeedFactor();
    m_fStartSpeed = kStartSpeed * f;
    m_fAccel = kAccel * f;
    if (m_pProgressBar) m_pProgressBar->setVisible(false);
    return true;
}

void GameModes::reload() {
    unschedule(schedule_selector(GameModes::scroll));
    GameLayerNew::reload();
    setScoreText("00");
}

void GameModes::start() {
    GameLayerNew::start();
    schedule(schedule_selector(GameModes::scroll));
    m_fSpeed = m_fStartSpeed;
}

void GameModes::scroll(float) {
    m_pScroll->setPositionY(m_pScroll->getPositionY() - m_fSpeed);
    // On the reference cell the speed climbs from 10 by 0.005 a frame and meets the cap of 25
    // after 3000 frames.
    m_fSpeed = std::min(m_fSpeed + m_fAccel, kMaxSpeed);
    check();
    dealRowsToTop();
}

void GameModes::touch(Sprite* tile) {
    GameLayerNew::touch(tile);
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nTilesHit);
    setScoreText(text);
}

void GameModes::miss(Sprite* tile) {
    // Read before the flash begins; end(Node*) later hands it to the record.
    m_missColor = tile->getColor();
    flashMissedTile(tile);
    back(tile);
    unscheduleAllSelectors();
    setTouchEnabled(false);
}

void GameModes::back(Sprite* tile) { slideBackThenEnd(tile); }

void GameModes::end(Node* node) {
    Sprite* tile = dynamic_cast<Sprite*>(node);
    if (!tile) return;
    // A non-white tile centred below 1.5 cells is first slid back up.
    if (tile->getTag() != kTileWhite && convert(tile->getPosition()).y < 1.5f * m_tileSize.height) {
        getScheduler()->pauseTarget(this);
        setTouchEnabled(false);
        back(tile);
        return;
    }
    if (tile->getTag() == kTileBlack) {
        end(tile->getPosition(), m_missColor);
    } else {
        GameLayerNew::end(node);
    }
}

void GameModes::resume(engine::Ref*) {
    if (!m_bStarted || !m_bPaused || m_bEnded) return;
    liftLowestBlackTile();
}

// A mist row shows its black tile once nothing but it is left to play below: at the hit on the
// row under it, or as it is dealt when a quick player has already played every row under it.
// Only rows above the row just hit are looked at, so no row turns black where it can no longer
// be reached in time.
#include "core/game/GameMist.h"

#include <vector>

#include "core/game/BoardTables.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Sprite;

GameMist::GameMist() { m_nSubMode = kSubModeMist; }

Color3B GameMist::mistOf(const Color3B& c) {
    return Color3B(static_cast<uint8_t>(0.5f * c.r + 127.5f), static_cast<uint8_t>(0.5f * c.g + 127.5f),
                   static_cast<uint8_t>(0.5f * c.b + 127.5f));
}

void GameMist::newSpecial() {
    m_mistColor = getTileColor(kTileBlack);
    const Color3B mist = mistOf(m_mistColor);
    const std::vector<Sprite*> row = dealRow(std::vector<int>(static_cast<size_t>(kCols), kTileWhite));
    for (Sprite* tile : row) {
        tile->setTag(kTileMist);
        tile->setColor(mist);
    }
    if (row.empty()) return;
    // The hit that would have shown it came before the row was there.
    const size_t start = m_activeTiles.size() - row.size();
    for (size_t i = 0; i < start; ++i) {
        if (isTouchable(m_activeTiles[i])) return;
    }
    reveal(start);
}

void GameMist::touch(Sprite* tile) {
    GameDouble::touch(tile);
    if (!tile) return;
    const size_t cols = static_cast<size_t>(kCols);
    size_t from = 0;
    for (size_t i = 0; i < m_activeTiles.size(); ++i) {
        if (m_activeTiles[i] == tile) {
            from = i - i % cols + cols;
            break;
        }
    }
    for (size_t i = from; i < m_activeTiles.size(); ++i) {
        const int tag = m_activeTiles[i]->getTag();
        if (tag == kTileBlack) return;
        if (tag == kTileMist) {
            reveal(i);
            return;
        }
    }
}

void GameMist::reveal(size_t start) {
    const int c = getBlackTileIndex();
    const Color3B white = getTileColor(kTileWhite);
    for (int k = 0; k < kCols && start + static_cast<size_t>(k) < m_activeTiles.size(); ++k) {
        Sprite* tile = m_activeTiles[start + static_cast<size_t>(k)];
        if (k == c) {
            tile->setColor(m_mistColor);
            tile->setTag(kTileBlack);
        } else {
            tile->runAction(
                engine::EaseExponentialOut::create(engine::TintTo::create(0.35f, white.r, white.g, white.b)));
            tile->setTag(kTileWhite);
        }
    }
}

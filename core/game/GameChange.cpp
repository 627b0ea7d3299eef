// The jump is a quick cross-fade of two tiles of the row, so the tiles never leave their cells.
#include "core/game/GameChange.h"

#include <vector>

#include "core/game/BoardTables.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Sprite;

namespace {

// Deals special rows that hold one touchable moving tile, and passes that role to another column
// when a black tile in the row below is hit. newSpecial marks the tile and keeps its drawn colour
// in m_mistColor; touch works out the row above the hit tile and hands its start index to jump.
// Tags change at once while the tints run for kJumpTime, so a tap during the fade already meets
// the new column.
constexpr float kJumpTime = 0.05f;

int randomColumn() {
    return static_cast<int>(static_cast<unsigned long>(engine::Random::next()) % static_cast<unsigned long>(kCols));
}

}  // namespace

GameChange::GameChange() { m_nSubMode = kSubModeChange; }

void GameChange::newSpecial() {
    const int c = randomColumn();
    const std::vector<Sprite*> row = dealRow(std::vector<int>(static_cast<size_t>(kCols), kTileWhite));
    if (c >= static_cast<int>(row.size())) return;
    Sprite* tile = row[static_cast<size_t>(c)];
    m_mistColor = getTileColor(kTileBlack);
    tile->setTag(kTileMoving);
    tile->setColor(m_mistColor);
}

bool GameChange::isTouchable(engine::Node* tile) {
    return tile && (tile->getTag() == kTileMoving || tile->getTag() == kTileBlack);
}

void GameChange::touch(Sprite* tile) {
    if (!tile) return;
    if (tile->getTag() == kTileMoving) {
        // Caught mid-jump: it shows the black colour it is heading for before the hit tints it.
        tile->stopAllActions();
        tile->setColor(m_mistColor);
        GameDouble::touch(tile);
        return;
    }
    size_t at = m_activeTiles.size();
    for (size_t i = 0; i < m_activeTiles.size(); ++i) {
        if (m_activeTiles[i] == tile) {
            at = i;
            break;
        }
    }
    GameDouble::touch(tile);
    if (at >= m_activeTiles.size()) return;
    const size_t cols = static_cast<size_t>(kCols);
    // Rounds down to the start of the hit row, then goes one row up: with 4 columns, index 6 gives
    // 6 - 2 + 4 = 8.
    jump(at - at % cols + cols);
}

void GameChange::jump(size_t start) {
    const size_t cols = static_cast<size_t>(kCols);
    // A row that is not fully dealt is left alone, so the indexing below stays in range.
    if (start + cols > m_activeTiles.size()) return;
    int j = -1;
    for (size_t k = 0; k < cols; ++k) {
        if (m_activeTiles[start + k]->getTag() == kTileMoving) {
            j = static_cast<int>(k);
            break;
        }
    }
    // A single column is refused because the redraw loop below could never find another one.
    if (j < 0 || kCols < 2) return;
    int n = randomColumn();
    while (n == j) n = randomColumn();
    Sprite* to = m_activeTiles[start + static_cast<size_t>(n)];
    Sprite* from = m_activeTiles[start + static_cast<size_t>(j)];
    to->runAction(engine::TintTo::create(kJumpTime, m_mistColor.r, m_mistColor.g, m_mistColor.b));
    to->setTag(kTileMoving);
    const Color3B white = getTileColor(kTileWhite);
    // A tint still running from an earlier jump would fight the fade to white.
    from->stopAllActions();
    from->setColor(kTileColor[kTileColorBlack]);
    from->runAction(engine::TintTo::create(kJumpTime, white.r, white.g, white.b));
    from->setTag(kTileWhite);
}

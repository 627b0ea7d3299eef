// Special rows come from the same random source as the black columns, so a seeded run replays.
#include "core/game/GameDouble.h"

#include <vector>

#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using engine::Point;
using engine::Sprite;

// Counts dealt rows and, when a randomly drawn gap is reached, deals a special row in place of a
// normal one. reload draws the first gap, newRow counts towards it and calls the virtual
// newSpecial, and dealRow places the tiles described by a list of tags. A variant can override
// newSpecial alone, because newRow keeps the counter, the gap and m_nRowIndex itself.
GameDouble::GameDouble() : GameDouble(0, kGameModeArcadePlus) {}

// The sub-mode passed in reaches only the base constructor; m_nSubMode is then set to "Double", so
// a derived class has to set its own afterwards, as GameChange does.
GameDouble::GameDouble(int subMode, int mode) : GameArcade(subMode, mode) { m_nSubMode = kSubModeDouble; }

void GameDouble::drawSpecialGap() {
    // With limits 5 and 15 the span is 10, so the gap is 5 to 14. An empty or negative span gives
    // the lower limit and avoids a remainder by zero.
    const int span = m_nGapMax - m_nGapMin;
    m_nSpecialGap = m_nGapMin + (span > 0 ? static_cast<int>(static_cast<unsigned long>(engine::Random::next()) %
                                                             static_cast<unsigned long>(span))
                                          : 0);
}

void GameDouble::reload() {
    GameArcade::reload();
    drawSpecialGap();
    m_nRowsSinceSpecial = 0;
}

void GameDouble::newRow() {
    // Rows dealt during a boost are normal and do not count towards the gap.
    if (!m_bBoosting) {
        m_nRowsSinceSpecial += 1;
        if (m_nRowsSinceSpecial >= m_nSpecialGap) {
            m_nRowsSinceSpecial = 0;
            drawSpecialGap();
            newSpecial();
            // dealRow does not touch the row index, so it is raised here for special rows.
            m_nRowIndex += 1;
            return;
        }
    }
    GameArcade::newRow();
}

float GameDouble::nextRowY() const {
    const float h = m_tileSize.height;
    return m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
}

std::vector<Sprite*> GameDouble::dealRow(const std::vector<int>& tags) {
    const float w = m_tileSize.width;
    // Read once before the loop: getFreeTile appends to m_activeTiles, so a later call would
    // measure from a tile of this same row.
    const float y = nextRowY();
    std::vector<Sprite*> row;
    row.reserve(static_cast<size_t>(kCols));
    for (int k = 0; k < kCols && k < static_cast<int>(tags.size()); ++k) {
        const int tag = tags[static_cast<size_t>(k)];
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        tile->setTag(tag);
        // Tags other than black start out white; a variant with its own tag recolours the tile
        // afterwards.
        tile->setColor(getTileColor(tag == kTileBlack ? kTileBlack : kTileWhite));
        row.push_back(tile);
    }
    return row;
}

void GameDouble::newSpecial() {
    const int b1 = getBlackTileIndex();
    int b2 = getBlackTileIndex();
    // Four columns always leave another; a one-column board could never find one.
    while (b2 == b1 && kCols > 1) b2 = getBlackTileIndex();
    std::vector<int> tags(static_cast<size_t>(kCols), kTileWhite);
    tags[static_cast<size_t>(b1)] = kTileBlack;
    tags[static_cast<size_t>(b2)] = kTileBlack;
    dealRow(tags);
}

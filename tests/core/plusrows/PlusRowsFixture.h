// Arcade+ boards with special rows on the real board: started as the home screen starts them,
// with helpers to deal a special row on top and to play the rows as a player would.
#pragma once

#include <vector>

#include "BoardFixture.h"
#include "core/game/GameDouble.h"
#include "engine/scene/Sprite.h"

namespace plusrows {

using namespace boardtest;

class PlusRows : public BoardFixture {
protected:
    template <typename Board>
    Board* startPlus(int sub) {
        return dynamic_cast<Board*>(startBoard(kGameModeArcadePlus, sub));
    }
    // The top row, left to right (the one a special row was just dealt as).
    static std::vector<engine::Sprite*> topRow(GameLayer* board) {
        const auto& tiles = board->getActiveTiles();
        const size_t cols = static_cast<size_t>(kCols);
        if (tiles.size() < cols) return {};
        return std::vector<engine::Sprite*>(tiles.end() - static_cast<long>(cols), tiles.end());
    }
    // The row of a tile, left to right.
    static std::vector<engine::Sprite*> rowOf(GameLayer* board, engine::Sprite* tile) {
        const auto& tiles = board->getActiveTiles();
        const size_t cols = static_cast<size_t>(kCols);
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i] != tile) continue;
            const size_t start = i - i % cols;
            return std::vector<engine::Sprite*>(tiles.begin() + static_cast<long>(start),
                                                tiles.begin() + static_cast<long>(start + cols));
        }
        return {};
    }
    static engine::Sprite* tagged(const std::vector<engine::Sprite*>& row, int tag) {
        for (engine::Sprite* tile : row) {
            if (tile->getTag() == tag) return tile;
        }
        return nullptr;
    }
    static int countTagged(const std::vector<engine::Sprite*>& row, int tag) {
        int n = 0;
        for (engine::Sprite* tile : row) n += tile->getTag() == tag ? 1 : 0;
        return n;
    }
    // Plays (hits when low) for up to n frames or until `done` holds; false when the round ended.
    template <typename Done>
    bool playUntil(GameLayer* board, int n, Done done) {
        for (int f = 0; f < n && !done(); ++f) {
            hitWhenLow(board);
            frames(1);
            if (board->isEnded()) return false;
        }
        return done();
    }
    // True once a tile first placed at y (in the tiles' space) is far enough below the board to
    // have been recycled; the pool may hand the same sprite out again at once, so its identity
    // says nothing.
    static bool passedOut(GameLayer* board, float y) {
        return board->getScrollNode()->getPositionY() + y + 2.5f * board->getTileSize().height < -1.f;
    }
};

}  // namespace plusrows

// A sliding tile is the one tile of a row above the others (z 1); that is how it is found again.
#include "core/game/GameShift.h"

#include <cmath>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::Point;
using engine::Sprite;

// Deals a row whose black tile moves by actions of its own. newSpecial() stacks the row at its
// centre and hands the black tile to shift(), which runs twice: once to send it to an edge, then,
// called back from there, to start the endless sweep. touch(), miss() and end() stop that sweep
// before the base class takes over.
GameShift::GameShift() { m_nSubMode = kSubModeShift; }

bool GameShift::isSliding(const Node* tile) { return tile && tile->getZOrder() > 0; }

float GameShift::rowCentreX() const { return getContentSize().width / 2.f; }

void GameShift::newSpecial() {
    const int c = getBlackTileIndex();
    std::vector<int> tags(static_cast<size_t>(kCols), kTileWhite);
    tags[static_cast<size_t>(c)] = kTileBlack;
    const std::vector<Sprite*> row = dealRow(tags);
    // The cover is the first column that is not black: black in 0 gives cover 1, black in 2 gives
    // cover 0. The remaining white tiles are scaled to nothing but stay in the row.
    const int cover = c == 0 ? 1 : 0;
    for (int k = 0; k < static_cast<int>(row.size()); ++k) {
        Sprite* tile = row[static_cast<size_t>(k)];
        tile->setPositionX(rowCentreX());
        if (k == c) {
            if (tile->getParent()) tile->getParent()->reorderChild(tile, 1);
            shift(tile);
        } else if (k == cover) {
            tile->setScaleX(m_tileScale.x * static_cast<float>(kCols));
        } else {
            tile->setScaleX(0.f);
        }
    }
}

void GameShift::shift(Node* tile) {
    if (!tile) return;
    const float w = m_tileSize.width;
    const float centre = rowCentreX();
    const float x = tile->getPositionX();
    // The position picks the phase. In a row 640 wide with four tiles of 160, the centre is 320
    // and the first move of 240 ends at 80 or 560; from 80 the sweep is +480, then -480, each
    // taking 0.6.
    if (std::fabs(x - centre) < 0.5f) {
        const float dir = (engine::Random::next() & 1) ? 1.f : -1.f;
        tile->runAction(engine::Sequence::create(
            engine::MoveBy::create(kFirstMoveDuration, Point(dir * (getContentSize().width - w) / 2.f, 0.f)),
            engine::CallFuncN::create([this](Node* node) { shift(node); })));
        return;
    }
    const float span = static_cast<float>(kCols - 1) * w;
    const float towards = x < centre ? span : -span;
    const float duration = static_cast<float>(kCols - 1) * kColumnMoveDuration;
    tile->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(duration, Point(towards, 0.f)),
                                 engine::MoveBy::create(duration, Point(-towards, 0.f)))));
}

void GameShift::touch(Sprite* tile) {
    // Stopped first, since stopping after the base call would also cancel any action it starts on
    // the tile.
    if (isSliding(tile)) tile->stopAllActions();
    GameDouble::touch(tile);
}

void GameShift::miss(Sprite* tile) {
    if (isSliding(tile)) tile->stopAllActions();
    GameDouble::miss(tile);
}

void GameShift::end(const Point& point, const engine::Color3B& color) {
    // Only the error colour stops the slides here; other endings leave them running.
    if (color == kTileColor[kTileColorError]) {
        for (Sprite* tile : m_activeTiles) {
            if (tile->getTag() == kTileBlack && isSliding(tile)) tile->stopAllActions();
        }
    }
    GameDouble::end(point, color);
}

// White tiles keep their tag while hidden, so a touch beside the black tile in the hit row
// still ends the game; the flashed cell then fades to let the picture show behind the result.
#include "core/game/events/GameBg.h"

#include <algorithm>

#include "core/game/BoardTables.h"
#include "core/game/events/EventRules.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using engine::Point;
using engine::Sprite;

// The activity id is read from the host once, here, and each reload's start report then uses the
// stored copy.
GameBg::GameBg() : GameArcade(0, kGameModeArcade) {
    m_strActiveId = EventRules::hostString(EventRules::kActiveIdKey);
}

GameBg::~GameBg() {
    // The path is non-empty only when init made a sprite from that picture, so a board that showed
    // none leaves the texture cache alone.
    if (!m_strPicturePath.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_strPicturePath);
}

bool GameBg::init() {
    if (!GameArcade::init()) return false;
    const std::string path = EventRules::hostPicturePath("game_background");
    engine::Texture2D* texture = EventRules::loadPicture(path);
    // A missing or refused picture is no failure: init still returns true and the board plays
    // without one.
    if (!texture) return true;
    m_pPicture = Sprite::createWithTexture(texture);
    if (!m_pPicture) return true;
    m_strPicturePath = path;
    const engine::Size size = getContentSize();
    const engine::Size picture = m_pPicture->getContentSize();
    // Covers the whole board whatever the screen's shape, keeping the picture's own.
    if (picture.width > 0.f && picture.height > 0.f) {
        // The larger of the two ratios is used, so neither side falls short. A 320x240 picture on
        // a 640x960 board has ratios 2 and 4; scaled by 4 it is 1280x960 and overhangs 320 on the
        // left and right.
        m_pPicture->setScale(std::max(size.width / picture.width, size.height / picture.height));
    }
    m_pPicture->setAnchorPoint(Point(0.5f, 0.5f));
    m_pPicture->setPosition(Point(size.width / 2.f, size.height / 2.f));
    // The negative order keeps the picture below the board's children at 0 and above.
    addChild(m_pPicture, -1);
    return true;
}

void GameBg::newRow() {
    m_nRowIndex += 1;
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // The first row is centred half a tile up, later ones a full tile above the last active tile:
    // with a height of 200 the centres are 100, 300, 500. It is worked out once, before the loop
    // takes tiles, so the whole row shares it.
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    const int b = getBlackTileIndex();
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        // A reused tile may still carry the half transparency that touchAfter gave it.
        tile->setOpacity(255);
        tile->setTag(k == b ? kTileBlack : kTileWhite);
        if (k == b) {
            tile->setColor(getTileColor(kTileBlack));
        } else {
            tile->setColor(getTileColor(kTileWhite));
            tile->setVisible(false);
        }
    }
}

void GameBg::reload() {
    GameArcade::reload();
    // The base reload comes first because this pass works on the tiles it leaves active: white
    // ones are hidden again and black ones made opaque for the new game.
    for (Sprite* tile : m_activeTiles) {
        if (tile->getTag() == kTileBlack) {
            tile->setOpacity(255);
        } else {
            tile->setVisible(false);
        }
    }
    EventRules::reportStart(m_strActiveId);
}

void GameBg::touchAfter(Sprite* tile) {
    if (tile) tile->setOpacity(kHitOpacity);
}

void GameBg::end(engine::Node* node) {
    GameArcade::end(node);
    // Only a wrongly touched white tile fades; a black one keeps its look. The 1.8 second delay
    // leaves the error visible before the short fade.
    if (node && node->getTag() == kTileWhite) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kErrorShowTime), engine::FadeOut::create(0.1f)));
    }
}

void GameBg::end(const Point& point, const engine::Color3B& color) {
    // A game ends once; a second call must not add ad time or send another record.
    if (m_bEnded) return;
    addAdTime();
    GameOverDef record = EventRules::endRecord(EventBoardKind::Bg, m_nSubMode, m_nTilesHit, color, point);
    preEnd(record);
    GameArcade::end(record);
}

// Covers are pooled sprites of one batch riding on the scroll node; tile and cover name each
// other, and a tile is covered exactly while its tag says so.
#include "core/game/GameBilayer.h"

#include <algorithm>

#include "core/game/BoardTables.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Node;
using engine::Sprite;

namespace {

// Deals special rows with a covered black tile, turns the first hit into an uncovering, and moves
// covers between a free and a used list. Tile and cover hold each other in their user data, and a
// link counts only when both ends agree and the cover is listed as used. Every way out of the
// covered state, by hit, Play On, tile recycling or reset, passes through recycleCover, which cuts
// both links.
constexpr int kPooledAtStart = 2;

}  // namespace

GameBilayer::GameBilayer() { m_nSubMode = kSubModeBilayer; }

GameBilayer::~GameBilayer() { engine::TextureCache::getInstance()->removeTextureForKey(kCoverPicture); }

bool GameBilayer::init() {
    if (!GameDouble::init()) return false;
    m_pCoverBatch = engine::SpriteBatchNode::create(kCoverPicture, static_cast<unsigned int>(kRows));
    if (!m_pCoverBatch) {
        // The second hit is still asked for; only the look of the cover is lost.
        engine::log(engine::LogLevel::Warning, "bilayer board: %s missing; covered tiles show no cover", kCoverPicture);
        return true;
    }
    m_pScroll->addChild(m_pCoverBatch, 1);
    for (int i = 0; i < kPooledAtStart; ++i) {
        // Made from the batch's own texture, because a batch node draws only children that share
        // it.
        Sprite* cover = Sprite::createWithTexture(m_pCoverBatch->getTexture());
        if (!cover) continue;
        cover->setVisible(false);
        m_pCoverBatch->addChild(cover);
        m_freeCovers.push_back(cover);
    }
    return true;
}

// ---- covers -------------------------------------------------------------------------------

Sprite* GameBilayer::getFreeCover() {
    if (!m_pCoverBatch) return nullptr;
    Sprite* cover = nullptr;
    if (!m_freeCovers.empty()) {
        cover = m_freeCovers.front();
        m_freeCovers.erase(m_freeCovers.begin());
        cover->setVisible(true);
        // A cover from the pool comes back hidden and with its last opacity, so both are set again
        // here.
        cover->setOpacity(255);
    } else {
        cover = Sprite::createWithTexture(m_pCoverBatch->getTexture());
        if (!cover) return nullptr;
        m_pCoverBatch->addChild(cover);
    }
    // A cover hides the whole cell, whatever the picture's size.
    const engine::Size size = cover->getContentSize();
    // Stretches the picture to the cell before the tile scale applies: a picture 100 wide on a
    // tile 160 wide gets a factor of 1.6. A zero size keeps factor 1 instead of dividing by zero.
    const float fx = size.width > 0.f ? m_tileSize.width / size.width : 1.f;
    const float fy = size.height > 0.f ? m_tileSize.height / size.height : 1.f;
    cover->setScale(m_tileScale.x * fx, m_tileScale.y * fy);
    m_usedCovers.push_back(cover);
    return cover;
}

void GameBilayer::recycleCover(Node* node) {
    auto it = std::find(m_usedCovers.begin(), m_usedCovers.end(), node);
    // A node that is not in use, null included, is ignored, so returning a cover twice cannot list
    // it twice as free.
    if (it == m_usedCovers.end()) return;
    Sprite* cover = *it;
    // The tile's link is cleared only while it still names this cover; a newer link stays
    // untouched.
    if (auto* tile = static_cast<Node*>(cover->getUserData()); tile && tile->getUserData() == cover) {
        tile->setUserData(nullptr);
    }
    cover->setUserData(nullptr);
    cover->setVisible(false);
    cover->stopAllActions();
    m_usedCovers.erase(it);
    m_freeCovers.insert(m_freeCovers.begin(), cover);
}

Sprite* GameBilayer::coverOf(Node* tile) const {
    if (!tile || !tile->getUserData()) return nullptr;
    auto* cover = static_cast<Sprite*>(tile->getUserData());
    // The pointer is looked up in the used list before it is followed, so other user data on a
    // tile is never read as a cover.
    const bool ours = std::find(m_usedCovers.begin(), m_usedCovers.end(), cover) != m_usedCovers.end();
    return ours && cover->getUserData() == tile ? cover : nullptr;
}

void GameBilayer::uncover(Sprite* tile) {
    if (Sprite* cover = coverOf(tile)) recycleCover(cover);
    tile->setTag(kTileBlack);
}

// ---- rows and hits ------------------------------------------------------------------------

void GameBilayer::newSpecial() {
    // The whole row is dealt white first, then the tile in the chosen column is turned dark and
    // tagged covered. A column outside the row leaves it all white.
    const int b = getBlackTileIndex();
    const std::vector<Sprite*> row = dealRow(std::vector<int>(static_cast<size_t>(kCols), kTileWhite));
    if (b < 0 || b >= static_cast<int>(row.size())) return;
    Sprite* tile = row[static_cast<size_t>(b)];
    tile->setColor(getTileColor(kTileBlack));
    tile->setTag(kTileCovered);
    if (Sprite* cover = getFreeCover()) {
        cover->setPosition(tile->getPosition());
        tile->setUserData(cover);
        cover->setUserData(tile);
    }
}

bool GameBilayer::isTouchable(Node* tile) {
    return tile && (tile->getTag() == kTileCovered || tile->getTag() == kTileBlack);
}

void GameBilayer::touch(Sprite* tile) {
    if (!tile || tile->getTag() != kTileCovered) {
        GameDouble::touch(tile);
        return;
    }
    // Kept because the base touch may recolour the tile, which must look unhit for its second hit.
    const engine::Color3B colour = tile->getColor();
    // The first of the two hits scores nothing.
    m_nTilesHit -= 1;
    GameDouble::touch(tile);
    // Sets the tag back to black after the base touch, so the next hit takes the plain branch
    // above.
    uncover(tile);
    // The tap's action goes back to its pool before the tile's actions stop, so none is lost.
    recycleTapAnimation(tile);
    tile->stopAllActions();
    tile->setScale(m_tileScale.x, m_tileScale.y);
    tile->setColor(colour);
}

void GameBilayer::miss(Sprite* tile) {
    GameDouble::miss(tile);
    Sprite* cover = coverOf(tile);
    if (!cover) return;
    tile->stopAllActions();
    // Six toggles 0.1 s apart blink for 0.6 s; being even in number, they leave the cover as
    // visible as it was.
    cover->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ToggleVisibility::create()), 6));
}

// ---- Play On and the pool -----------------------------------------------------------------

void GameBilayer::popupStart() {
    // Lifts the cover of the first touchable tile before the base start runs, so that one hit is
    // enough there.
    Sprite* first = getTouchableTile(0);
    if (first && first->getTag() == kTileCovered) uncover(first);
    GameDouble::popupStart();
}

void GameBilayer::save(Sprite* tile) {
    if (tile && tile->getTag() == kTileCovered) {
        uncover(tile);
        return;
    }
    GameDouble::save(tile);
}

void GameBilayer::recycleTile(Node* tile) {
    // The cover goes home first, while the tile still holds the link that finds it.
    if (Sprite* cover = coverOf(tile)) recycleCover(cover);
    GameDouble::recycleTile(tile);
}

void GameBilayer::reset() {
    while (!m_usedCovers.empty()) recycleCover(m_usedCovers.back());
    GameDouble::reset();
}

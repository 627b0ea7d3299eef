// Covers and pictures are pooled sprites of two batches on the scroll node; a tile points at its
// picture or cover, a picture at the cover laid over it. Membership of the in-use lists, not the
// tile's tag, says what a tile carries, since a hit tile changes its tag.
#include "core/game/events/GameTrapRows.h"

#include <algorithm>

#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/UserDefault.h"

using engine::Node;
using engine::Point;
using engine::Sprite;
using engine::SpriteBatchNode;

namespace {

// Runs a board where black tiles carry a picture with a cover over it, and special rows hold a
// trap that ends the game when touched. init builds a batch and a free list for each kind of
// sprite; takeFrom and giveBack move sprites between the free and in-use lists. A normal tile
// points at its picture and the picture at its cover, while a trap points straight at its cover,
// and returnWhatItCarries undoes either chain before a tile is recycled. Subclasses supply the
// textures, the cover opacity and the extra reload steps through virtual methods.
engine::FiniteTimeAction* fadeTo(uint8_t opacity) {
    return engine::EaseExponentialOut::create(engine::FadeTo::create(0.1f, opacity));
}

}  // namespace

GameTrapRows::~GameTrapRows() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(kCoverPicture);
    cache->removeTextureForKey(kBlackPicture);
}

// The textures are asked for here and not in the constructor, where a virtual call would not yet
// reach a subclass such as GameSchema.
bool GameTrapRows::init() {
    if (!GameDouble::init()) return false;
    struct Pool {
        engine::Texture2D* texture;
        SpriteBatchNode** batch;
        std::vector<Sprite*>* free;
        int count;
        int z;
    };
    // Covers get order 1 and pictures order 0 on the scroll node, so a cover is drawn over the
    // picture it belongs to.
    const Pool pools[] = {{coverTexture(), &m_pBombBatch, &m_freeBombs, kCoversAtStart, 1},
                          {blackTexture(), &m_pBlackBlueBatch, &m_freeBlackBlues, kPicturesAtStart, 0}};
    for (const Pool& pool : pools) {
        *pool.batch = pool.texture ? SpriteBatchNode::createWithTexture(pool.texture, static_cast<unsigned int>(kRows))
                                   : nullptr;
        // Without its picture the board still plays; its tiles only lose their marks.
        if (!*pool.batch) {
            engine::log(engine::LogLevel::Warning, "trap board: a picture is missing; its tiles carry none");
            continue;
        }
        m_pScroll->addChild(*pool.batch, pool.z);
        for (int i = 0; i < pool.count; ++i) {
            Sprite* sprite = Sprite::createWithTexture(pool.texture);
            if (!sprite) break;
            sprite->setVisible(false);
            (*pool.batch)->addChild(sprite);
            pool.free->push_back(sprite);
        }
    }
    return true;
}

// ---- pools --------------------------------------------------------------------------------

void GameTrapRows::fillCell(Sprite* sprite) const {
    const engine::Size size = sprite->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    // Same fit as in save, which must end its animation at this scale: a picture of 80 in a cell
    // of 160 gets 2, times the tile scale.
    sprite->setScale(m_tileSize.width / size.width * m_tileScale.x, m_tileSize.height / size.height * m_tileScale.y);
}

// Takes the sprite that has been free longest, or makes a new one when none is left, so a long
// game does not run out. Null means that the batch or the new sprite is missing, and the tile then
// goes without.
Sprite* GameTrapRows::takeFrom(SpriteBatchNode* batch, std::vector<Sprite*>& pool, std::vector<Sprite*>& used) {
    if (!batch) return nullptr;
    Sprite* sprite = nullptr;
    if (!pool.empty()) {
        sprite = pool.front();
        pool.erase(pool.begin());
    } else {
        sprite = Sprite::createWithTexture(batch->getTexture());
        if (!sprite) return nullptr;
        batch->addChild(sprite);
    }
    // A returned sprite keeps the opacity, scale and tag of its last use, such as a cover faded to
    // 0, so all of them are set afresh.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setTag(0);
    fillCell(sprite);
    used.push_back(sprite);
    return sprite;
}

// Only a sprite on the in-use list is taken back; null or one already returned changes nothing.
// Clearing its user data cuts a picture's link to its cover.
void GameTrapRows::giveBack(Node* node, std::vector<Sprite*>& pool, std::vector<Sprite*>& used) {
    auto it = std::find(used.begin(), used.end(), node);
    if (it == used.end()) return;
    Sprite* sprite = *it;
    sprite->setUserData(nullptr);
    sprite->setVisible(false);
    sprite->stopAllActions();
    used.erase(it);
    pool.push_back(sprite);
}

Sprite* GameTrapRows::getFreeBomb() { return takeFrom(m_pBombBatch, m_freeBombs, m_usedBombs); }

void GameTrapRows::recycleBomb(Node* cover) { giveBack(cover, m_freeBombs, m_usedBombs); }

Sprite* GameTrapRows::getFreeBlackBlue() { return takeFrom(m_pBlackBlueBatch, m_freeBlackBlues, m_usedBlackBlues); }

void GameTrapRows::recycleBlackBlue(Node* picture) { giveBack(picture, m_freeBlackBlues, m_usedBlackBlues); }

// The in-use list decides whether the tile's pointer is a picture. A trap's pointer is a cover, so
// it gives null here and is found by coverOf.
Sprite* GameTrapRows::pictureOf(Node* tile) const {
    auto* sprite = tile ? static_cast<Sprite*>(tile->getUserData()) : nullptr;
    return sprite && std::find(m_usedBlackBlues.begin(), m_usedBlackBlues.end(), sprite) != m_usedBlackBlues.end()
               ? sprite
               : nullptr;
}

Sprite* GameTrapRows::coverOf(Node* node) const {
    auto* sprite = node ? static_cast<Sprite*>(node->getUserData()) : nullptr;
    return sprite && std::find(m_usedBombs.begin(), m_usedBombs.end(), sprite) != m_usedBombs.end() ? sprite : nullptr;
}

void GameTrapRows::returnWhatItCarries(Node* tile) {
    if (!tile) return;
    if (Sprite* picture = pictureOf(tile)) {
        // The cover goes first: returning the picture clears the pointer through which the cover
        // is found, and the cover would stay in use.
        if (Sprite* cover = coverOf(picture)) recycleBomb(cover);
        recycleBlackBlue(picture);
    } else if (Sprite* cover = coverOf(tile)) {
        recycleBomb(cover);
    }
    tile->setUserData(nullptr);
}

// Links tile to picture and picture to cover. Without a free picture no cover is laid either, as
// nothing could point at it.
void GameTrapRows::layPicture(Sprite* tile, bool withCover) {
    Sprite* picture = getFreeBlackBlue();
    if (!picture) return;
    picture->setTag(kPictureTag);
    picture->setPosition(tile->getPosition());
    tile->setUserData(picture);
    if (!withCover) return;
    Sprite* cover = getFreeBomb();
    if (!cover) return;
    cover->setTag(kTileTrap);
    cover->setPosition(tile->getPosition());
    // The clamp comes before the narrowing cast, since 300 would wrap to 44 in eight bits;
    // clamped, it becomes 255.
    cover->setOpacity(static_cast<uint8_t>(std::clamp(nextCoverOpacity(), 0, 255)));
    picture->setUserData(cover);
}

// ---- a game -------------------------------------------------------------------------------

void GameTrapRows::reload() {
    // The subclass's answer holds only while the base reload runs and is cleared straight after.
    m_bFestival = festivalReload();
    GameDouble::reload();
    m_bFestival = false;
    m_nBombOpacity = 0;
    // The start rows' black tiles carry their picture without a cover.
    for (Sprite* tile : m_activeTiles) {
        if (tile->getTag() == kTileBlack) layPicture(tile, false);
    }
    // Called last, when the start rows already have their pictures.
    reloadExtras();
    engine::UserDefault::getInstance()->setBoolForKey("black_blue_mode_redot_show", false);
}

void GameTrapRows::reset() {
    // The tiles give up their sprites before the base reset, while m_activeTiles still lists them.
    for (Sprite* tile : m_activeTiles) returnWhatItCarries(tile);
    // Whatever is still listed lies on no tile of the new game.
    while (!m_usedBombs.empty()) recycleBomb(m_usedBombs.back());
    while (!m_usedBlackBlues.empty()) recycleBlackBlue(m_usedBlackBlues.back());
    GameDouble::reset();
}

void GameTrapRows::newRowCallback(int column, int y, Sprite* tile) {
    GameDouble::newRowCallback(column, y, tile);
    if (tile) layPicture(tile, true);
}

void GameTrapRows::newSpecial() {
    const float w = m_tileSize.width;
    const float y = nextRowY();
    const int b = getBlackTileIndex();
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        // Each tile sits at its column's centre: column 2 with a width of 160 is at x 400.
        tile->setPosition(Point((k + 0.5f) * w, y));
        if (k != b) {
            tile->setColor(getTileColor(kTileWhite));
            tile->setTag(kTileWhite);
            continue;
        }
        tile->setColor(getTileColor(kTileBlack));
        // The tile has the black colour but the trap tag, so isTouchable refuses it and
        // onTouchBegan finds it in its own loop. The trap works even when no cover is free.
        tile->setTag(kTileTrap);
        if (Sprite* cover = getFreeBomb()) {
            cover->setPosition(tile->getPosition());
            tile->setUserData(cover);
        }
    }
}

bool GameTrapRows::isTouchable(Node* tile) { return tile && tile->getTag() == kTileBlack; }

bool GameTrapRows::onTouchBegan(engine::Touch* finger) {
    // The board's own hit test, so the tiles are taken while a boost runs too.
    if (GameLayer::onTouchBegan(finger)) return true;
    // Reached only when the base did not take the touch; a finished game must not be ended again
    // by a trap.
    if (m_bEnded) return false;
    const Point p = m_pTiles->convertTouchToNodeSpace(finger);
    // Only a trap below the next tile to hit can be touched by mistake; traps above wait.
    for (Sprite* tile : m_activeTiles) {
        // The search stops at the first black tile, so a trap listed after it is not tested.
        if (tile->getTag() == kTileBlack) break;
        if (tile->getTag() != kTileTrap || !tile->boundingBox().containsPoint(p)) continue;
        if (Sprite* cover = coverOf(tile)) {
            cover->stopAllActions();
            // Three fades of 0.1 seconds, run twice, flash the cover for 0.6 seconds and leave it
            // at opacity 0. Actions already running on it are stopped first so they do not compete
            // for the opacity.
            cover->runAction(engine::Repeat::create(engine::Sequence::create(fadeTo(0), fadeTo(255), fadeTo(0)), 2));
        }
        tile->setColor(kTileColor[kTileColorError]);
        end(static_cast<Node*>(tile));
        if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
        return true;
    }
    return false;
}

// The sprites are only hidden and stay linked to the tile, so save can show the picture again and
// recycleTile can return both.
void GameTrapRows::touch(Sprite* tile) {
    if (Sprite* picture = pictureOf(tile)) {
        if (Sprite* cover = coverOf(picture)) cover->setVisible(false);
        picture->setVisible(false);
    }
    GameDouble::touch(tile);
}

void GameTrapRows::save(Sprite* tile) {
    // A normal tile shows its picture and a trap its cover; a tile with neither is left to the
    // base. The cover over a picture is not brought back.
    Sprite* shown = pictureOf(tile);
    if (!shown) shown = coverOf(tile);
    if (!shown) {
        GameDouble::save(tile);
        return;
    }
    // Pops back into its cell over the panel's tile.
    const engine::Size size = shown->getContentSize();
    shown->stopAllActions();
    shown->setVisible(true);
    shown->setOpacity(255);
    shown->setScale(0.f);
    if (size.width > 0.f && size.height > 0.f) {
        shown->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(
            0.25f, m_tileSize.width / size.width * m_tileScale.x, m_tileSize.height / size.height * m_tileScale.y)));
    }
}

void GameTrapRows::recycleTile(Node* tile) {
    // Must come before the base call: once the tile is free for another row, its old sprites would
    // be lost to the pools.
    returnWhatItCarries(tile);
    GameDouble::recycleTile(tile);
}

void GameTrapRows::end(const Point& point, const engine::Color3B& color) {
    // A second call for the same game stops here, before ad time is added or another record made.
    // The record takes its kind from the subclass and passes through preEnd before the base ends
    // the game with it.
    if (m_bEnded) return;
    addAdTime();
    GameOverDef record = EventRules::endRecord(eventKind(), m_nSubMode, m_nTilesHit, color, point);
    preEnd(record);
    GameDouble::end(record);
}

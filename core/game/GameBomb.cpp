// Skulls and notes are pooled sprites of two batches riding on the scroll node, so the rows
// carry them down without moving them one by one; tile and decoration name each other.
#include "core/game/GameBomb.h"

#include <algorithm>
#include <utility>

#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/util/CharsetConvert.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

using engine::Node;
using engine::Point;
using engine::Sprite;
using engine::SpriteBatchNode;

// Deals rows with a skull tile, ends the game when a reachable skull is touched, and lets note
// tiles shower pictures when hit. Skulls and notes share one pair of take and return helpers, each
// kind with its own batch, free list and used list. A tile finds its decoration through user data,
// trusted only when the decoration is in use and points back. Recycling a tile or resetting the
// board must return decorations before the base class handles the tiles. Apart from this, a timer
// callback types a text into a label.
const char* const GameBomb::kShowerPictures[5] = {"blue_note.png", "red_note.png", "yellow_note.png",
                                                   "purple_note.png", "green_note.png"};

// Holds the length of the next prefix to show, not of the last one shown, hence the start at 1.
int GameBomb::s_nTypedCount = 1;

namespace {

constexpr int kPooledAtStart = 2;

engine::FiniteTimeAction* fadeTo(uint8_t opacity) {
    return engine::EaseExponentialOut::create(engine::FadeTo::create(0.1f, opacity));
}

}  // namespace

GameBomb::GameBomb() { m_nSubMode = kSubModeBomb; }

GameBomb::~GameBomb() {
    // Gives up the reference taken by setTypingLabel.
    engine::safeRelease(m_pTypingLabel);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(kSkullPicture);
    cache->removeTextureForKey(kNotePicture);
}

bool GameBomb::init() {
    if (!GameDouble::init()) return false;
    m_pSkullBatch = SpriteBatchNode::create(kSkullPicture, static_cast<unsigned int>(kRows));
    m_pNoteBatch = SpriteBatchNode::create(kNotePicture, static_cast<unsigned int>(kRows));
    // Without a picture the tiles still play; they only lose their mark.
    if (m_pSkullBatch) {
        // Skulls lie at z 1, above the notes' batch, which is added at the default 0.
        m_pScroll->addChild(m_pSkullBatch, 1);
    } else {
        engine::log(engine::LogLevel::Warning, "bomb board: %s missing; bomb tiles carry no skull", kSkullPicture);
    }
    if (m_pNoteBatch) {
        m_pScroll->addChild(m_pNoteBatch);
    } else {
        engine::log(engine::LogLevel::Warning, "bomb board: %s missing; note tiles carry no note", kNotePicture);
    }
    for (int i = 0; i < kPooledAtStart; ++i) {
        // Pairs each batch with its free list so that one loop fills both; a batch that could not
        // be made is skipped and its pool stays empty.
        const std::pair<SpriteBatchNode*, std::vector<Sprite*>*> pools[] = {{m_pSkullBatch, &m_freeBombs},
                                                                             {m_pNoteBatch, &m_freeNotes}};
        for (auto [batch, pool] : pools) {
            if (!batch) continue;
            Sprite* sprite = Sprite::createWithTexture(batch->getTexture());
            if (!sprite) continue;
            sprite->setVisible(false);
            batch->addChild(sprite);
            pool->push_back(sprite);
        }
    }
    return true;
}

// ---- decorations --------------------------------------------------------------------------

Sprite* GameBomb::takeDecoration(SpriteBatchNode* batch, std::vector<Sprite*>& pool, std::vector<Sprite*>& used) {
    if (!batch) return nullptr;
    Sprite* sprite = nullptr;
    // Reuse takes the front of the list, where returnDecoration also inserts, so the sprite
    // returned last is the first to go out again.
    if (!pool.empty()) {
        sprite = pool.front();
        pool.erase(pool.begin());
        sprite->setVisible(true);
        sprite->setOpacity(255);
    } else {
        sprite = Sprite::createWithTexture(batch->getTexture());
        if (!sprite) return nullptr;
        batch->addChild(sprite);
    }
    sprite->setScale(m_tileScale.x, m_tileScale.y);
    used.push_back(sprite);
    return sprite;
}

void GameBomb::returnDecoration(Node* node, std::vector<Sprite*>& pool, std::vector<Sprite*>& used) {
    auto it = std::find(used.begin(), used.end(), node);
    // Only a sprite in the given used list is taken back; null, a second return or a sprite of the
    // other kind changes nothing.
    if (it == used.end()) return;
    Sprite* sprite = *it;
    // Unlinks the tile only if it still names this sprite, so a decoration laid on it since then
    // keeps its link.
    if (auto* tile = static_cast<Node*>(sprite->getUserData()); tile && tile->getUserData() == sprite) {
        tile->setUserData(nullptr);
    }
    sprite->setUserData(nullptr);
    sprite->setVisible(false);
    // A fade or scaling left running would go on changing the sprite after its next use has begun.
    sprite->stopAllActions();
    used.erase(it);
    pool.insert(pool.begin(), sprite);
}

Sprite* GameBomb::getFreeBomb() { return takeDecoration(m_pSkullBatch, m_freeBombs, m_usedBombs); }

void GameBomb::recycleBomb(Node* skull) { returnDecoration(skull, m_freeBombs, m_usedBombs); }

Sprite* GameBomb::getFreeMusicNote() { return takeDecoration(m_pNoteBatch, m_freeNotes, m_usedNotes); }

void GameBomb::recycleMusicNote(Node* note) { returnDecoration(note, m_freeNotes, m_usedNotes); }

Sprite* GameBomb::decorationOf(Node* tile) const {
    if (!tile || !tile->getUserData()) return nullptr;
    auto* sprite = static_cast<Sprite*>(tile->getUserData());
    // Both used lists are searched by address before the sprite is read, so foreign user data
    // yields null.
    const bool ours = std::find(m_usedBombs.begin(), m_usedBombs.end(), sprite) != m_usedBombs.end() ||
                      std::find(m_usedNotes.begin(), m_usedNotes.end(), sprite) != m_usedNotes.end();
    return ours && sprite->getUserData() == tile ? sprite : nullptr;
}

bool GameBomb::layMusicNote(Sprite* tile) {
    // A tile that already carries a decoration is refused, since a second link would overwrite the
    // first and strand its sprite.
    if (!tile || tile->getTag() != kTileBlack || decorationOf(tile)) return false;
    Sprite* note = getFreeMusicNote();
    // Checked before the tag changes, so a failure leaves an ordinary black tile.
    if (!note) return false;
    tile->setTag(kTileNote);
    note->setPosition(tile->getPosition());
    tile->setUserData(note);
    note->setUserData(tile);
    return true;
}

// ---- rows and hits ------------------------------------------------------------------------

void GameBomb::newSpecial() {
    // The row is dealt all white, then one tile is darkened and tagged as a bomb. The tag is set
    // even when no skull can be had, so the tile still plays as a bomb.
    const int b = getBlackTileIndex();
    std::vector<int> tags(static_cast<size_t>(kCols), kTileWhite);
    const std::vector<Sprite*> row = dealRow(tags);
    if (b < 0 || b >= static_cast<int>(row.size())) return;
    Sprite* tile = row[static_cast<size_t>(b)];
    tile->setColor(getTileColor(kTileBlack));
    tile->setTag(kTileBomb);
    if (Sprite* skull = getFreeBomb()) {
        skull->setPosition(tile->getPosition());
        tile->setUserData(skull);
        skull->setUserData(tile);
    }
}

// Bomb tiles are left out, so they are never the next tile to hit.
bool GameBomb::isTouchable(Node* tile) { return tile && (tile->getTag() == kTileBlack || tile->getTag() == kTileNote); }

bool GameBomb::onTouchBegan(engine::Touch* finger) {
    // The base gets the finger first; skulls are tested only for a touch it did not take.
    if (GameDouble::onTouchBegan(finger)) return true;
    if (m_bEnded || m_bBoosting) return false;
    // Bounding boxes are in the parent's space, so the finger is converted to the space of the
    // tiles.
    const Point p = m_pTiles->convertTouchToNodeSpace(finger);
    // Only what lies below the next tile to hit can be touched by mistake; skulls above wait.
    for (Sprite* tile : m_activeTiles) {
        // The walk relies on the active tiles being listed from the bottom up. With skull, black,
        // skull in that order, only the first skull can be hit.
        if (isTouchable(tile)) break;
        if (tile->getTag() != kTileBomb || !tile->boundingBox().containsPoint(p)) continue;
        if (Sprite* skull = decorationOf(tile)) {
            skull->stopAllActions();
            // Three fades of 0.1 s, run twice, take 0.6 s and end at opacity 0, so the skull stays
            // invisible until save or the pool restores it.
            skull->runAction(engine::Repeat::create(engine::Sequence::create(fadeTo(0), fadeTo(255), fadeTo(0)), 2));
        }
        tile->setColor(kTileColor[kTileColorError]);
        // The cast picks the Node overload of end.
        end(static_cast<Node*>(tile));
        if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
        return true;
    }
    return false;
}

void GameBomb::touch(Sprite* tile) {
    if (tile && tile->getTag() == kTileNote) {
        // Five pictures with two particles each put ten notes on the screen. The showers hang on
        // the board itself, not on the tile, so they do not scroll away with it.
        for (const char* picture : kShowerPictures) createParticleSnowRing(tile->getPosition(), picture, this);
    }
    GameDouble::touch(tile);
}

void GameBomb::createParticleSnowRing(const Point&, const char* picture, Node* parent) {
    if (!parent || !picture) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    if (!texture) return;
    // Gravity pulls down and slightly left; the start size varies by the struct's default of 5
    // around 50.
    addSnowShower(parent, texture, SnowShower{2, 50.f, 200.f, Point(-10.f, -175.f), false});
}

// ---- Play On and the pools ----------------------------------------------------------------

void GameBomb::save(Sprite* tile) {
    // A decorated tile is handled here alone and skips the base save; only the decoration is
    // brought back.
    Sprite* decoration = decorationOf(tile);
    if (!decoration) {
        GameDouble::save(tile);
        return;
    }
    // The fade from the fatal touch must stop first, or it would go on changing the opacity set
    // below.
    decoration->stopAllActions();
    decoration->setVisible(true);
    decoration->setOpacity(255);
    decoration->setScale(0.f);
    // Grows from nothing in a quarter of a second, overshooting a little before it settles.
    decoration->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.f)));
}

void GameBomb::returnDecorationOf(Node* tile) {
    Sprite* decoration = decorationOf(tile);
    if (!decoration) return;
    // The used list that holds the sprite decides its pool, because the tile's tag may have
    // changed since it was laid.
    if (std::find(m_usedBombs.begin(), m_usedBombs.end(), decoration) != m_usedBombs.end()) {
        recycleBomb(decoration);
    } else {
        recycleMusicNote(decoration);
    }
}

void GameBomb::recycleTile(Node* tile) {
    // Goes by what the tile carries, not by its tag: a hit note tile is no longer tag 7, yet its
    // note must still go home with it.
    returnDecorationOf(tile);
    GameDouble::recycleTile(tile);
}

void GameBomb::reset() {
    // Goes through the tiles while their links still stand; the two loops after it collect sprites
    // that no active tile names any more.
    for (Sprite* tile : m_activeTiles) returnDecorationOf(tile);
    // Whatever is still listed lies on no tile of the new game.
    while (!m_usedNotes.empty()) recycleMusicNote(m_usedNotes.back());
    while (!m_usedBombs.empty()) recycleBomb(m_usedBombs.back());
    // Comes last, so the base resets tiles that no longer point at a decoration.
    GameDouble::reset();
}

// ---- typing -------------------------------------------------------------------------------

void GameBomb::setTypingLabel(engine::LabelTTF* label) { engine::assignRetained(m_pTypingLabel, label); }

void GameBomb::animateCallback(float) {
    if (!m_pTypingLabel) return;
    // For "abc" three calls show "a", "ab" and "abc"; the fourth finds 4 greater than 3, stops the
    // timer and sets the count back to 1. An empty text stops at the first call and leaves the
    // label as it is.
    if (s_nTypedCount > static_cast<int>(m_sTypingText.size())) {
        unschedule(schedule_selector(GameBomb::animateCallback));
        s_nTypedCount = 1;
        return;
    }
    // The prefix is cut from the wide text and only then converted, so no UTF-8 sequence is split
    // in the middle.
    m_pTypingLabel->setString(CharsetConvert::WStrToUTF8(m_sTypingText.substr(0, static_cast<size_t>(s_nTypedCount))));
    s_nTypedCount += 1;
}

// Items are pooled sprites of one batch per kind riding on the scroll node; an item and its tile
// name each other, and an item's record (its kind) marks it as one of this board's.
#include "core/game/events/GameFestivalItems.h"

#include <algorithm>

#include "core/game/BoardTables.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/UserDefault.h"

using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

// The item records: an item's user data points at its kind's.
struct FestivalItemInfo {
    int kind;
};
// Entry k must hold kind k, because newItem picks the record by index while kindOf reads the kind
// back from it. The addresses serve as identity, so the array has to stay in place while items
// exist.
const FestivalItemInfo kItemInfo[GameFestivalItems::kKindCount] = {{0}, {1}, {2}};

}  // namespace

// The sub-mode passed in reaches the base constructor only; the member is then set to 0, and that
// value goes into the end record.
GameFestivalItems::GameFestivalItems(int subMode, int mode) : GameDouble(subMode, mode) {
    m_nSubMode = 0;
    m_nGapMin = kGapMin;
    m_nGapMax = kGapMax;
    engine::UserDefault::getInstance()->setBoolForKey("black_blue_mode_redot_show", false);
}

GameFestivalItems::~GameFestivalItems() {
    engine::safeRelease(m_pPeachTexture);
    engine::safeRelease(m_pGoldCoinTexture);
    engine::safeRelease(m_pBlessingTexture);
}

// Compares addresses and never reads through the user data, so a node whose user data points at
// something else, such as a tile holding its item, safely gives -1.
int GameFestivalItems::kindOf(const Node* item) {
    if (!item || !item->getUserData()) return -1;
    for (const FestivalItemInfo& info : kItemInfo) {
        if (item->getUserData() == &info) return info.kind;
    }
    return -1;
}

void GameFestivalItems::addItemBatch(engine::Texture2D* texture) {
    engine::SpriteBatchNode* batch =
        texture ? engine::SpriteBatchNode::createWithTexture(texture, static_cast<unsigned int>(kRows)) : nullptr;
    // A skipped batch leaves the list short of three, which turns items off altogether rather than
    // shifting the kinds.
    if (!batch) return;
    m_pScroll->addChild(batch, 1);
    m_itemBatches.push_back(batch);
}

Sprite* GameFestivalItems::newItem(int kind) {
    if (kind < 0 || kind >= kKindCount || m_itemBatches.size() != static_cast<size_t>(kKindCount)) return nullptr;
    engine::SpriteBatchNode* batch = m_itemBatches[static_cast<size_t>(kind)];
    Sprite* item = Sprite::createWithTexture(batch->getTexture());
    if (!item) return nullptr;
    item->setVisible(false);
    // The cast only fits the record to the user data pointer; the records are not written through
    // it.
    item->setUserData(const_cast<FestivalItemInfo*>(&kItemInfo[kind]));
    item->setTag(kItemTagBase + kind);
    batch->addChild(item);
    return item;
}

void GameFestivalItems::reload() {
    // The flag is up only while the base reload runs. The call goes to GameArcade directly, so
    // GameDouble's own reload is passed over.
    m_bFestival = true;
    GameArcade::reload();
    m_bFestival = false;
    // The remainder is 0 to 14 and is added to 15; a remainder of 7 gives a gap of 22.
    m_nSpecialGap = kGapMin + static_cast<int>(engine::Random::next() % 15);
    m_nRowsSinceSpecial = 0;
    // Last game's items leave their batches, so the batches hold only what this game can use.
    for (Sprite* item : m_freeItems) {
        // The list holds plain pointers, so each item is cleaned up before it leaves its batch,
        // which may drop the last reference, and the list is emptied straight after.
        item->setUserData(nullptr);
        item->stopAllActions();
        item->setVisible(false);
        item->removeFromParentAndCleanup(true);
    }
    m_freeItems.clear();
    if (m_itemBatches.size() == static_cast<size_t>(kKindCount)) {
        // The pool starts with one item of each kind in order, so the first three special rows
        // show kinds 0, 1 and 2.
        for (int k = 0; k < kKindCount; ++k) {
            if (Sprite* item = newItem(k)) m_freeItems.push_back(item);
        }
    }
    reloadExtras();
}

Sprite* GameFestivalItems::itemOf(Node* tile) const {
    if (!tile || !tile->getUserData()) return nullptr;
    auto* item = static_cast<Sprite*>(tile->getUserData());
    // The pointer counts only while it is in the used list, and it is looked up there without
    // being read. A link left over from a recycled item therefore gives null.
    return std::find(m_usedItems.begin(), m_usedItems.end(), item) != m_usedItems.end() ? item : nullptr;
}

// Tiles give up their items first, then any item no active tile names is recycled too. The second
// loop ends because recycleBomb removes the item it is given from the used list.
void GameFestivalItems::reset() {
    for (Sprite* tile : m_activeTiles) {
        if (Sprite* item = itemOf(tile)) recycleBomb(item);
        tile->setUserData(nullptr);
    }
    while (!m_usedItems.empty()) recycleBomb(m_usedItems.back());
    GameDouble::reset();
}

Sprite* GameFestivalItems::getFreeFestivalNode() {
    Sprite* item = nullptr;
    if (m_freeItems.empty()) {
        item = newItem(static_cast<int>(engine::Random::next() % kKindCount));
        if (!item) return nullptr;
    } else {
        // Taken from the front while recycled items join at the back, so the longest-idle item is
        // reused first.
        item = m_freeItems.front();
        m_freeItems.erase(m_freeItems.begin());
    }
    item->setVisible(true);
    item->setOpacity(255);
    item->setScale(m_tileScale.x, m_tileScale.y);
    m_usedItems.push_back(item);
    return item;
}

void GameFestivalItems::recycleBomb(Node* node) {
    auto it = std::find(m_usedItems.begin(), m_usedItems.end(), node);
    // An item that is not in use is ignored, so recycling twice cannot put it in the pool twice.
    // Its record and tag are kept, and it comes back as the same kind.
    if (it == m_usedItems.end()) return;
    Sprite* item = *it;
    item->setVisible(false);
    item->stopAllActions();
    m_usedItems.erase(it);
    m_freeItems.push_back(item);
}

void GameFestivalItems::newSpecial() {
    const float w = m_tileSize.width;
    const float y = nextRowY();
    const int b = getBlackTileIndex();
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        if (k != b) {
            tile->setColor(kTileColor[kTileColorWhite]);
            tile->setTag(kTileWhite);
            continue;
        }
        tile->setColor(getTileColor(kTileBlack));
        Sprite* item = getFreeFestivalNode();
        if (!item) {
            // Without its pictures the row is a plain black tile.
            tile->setTag(kTileBlack);
            continue;
        }
        tile->setUserData(item);
        // The tile takes the item's tag, 8 to 10, which is what makes isTouchable accept it like a
        // black tile.
        tile->setTag(item->getTag());
        item->setPosition(tile->getPosition());
    }
}

bool GameFestivalItems::isTouchable(Node* tile) {
    if (!tile) return false;
    const int tag = tile->getTag();
    return tag == kTileBlack || (tag >= kItemTagBase && tag < kItemTagBase + kKindCount);
}

void GameFestivalItems::touch(Sprite* tile) {
    Sprite* item = itemOf(tile);
    // The bursts start before the base handles the hit, while the tile's link to its item is still
    // as newSpecial left it. A hidden item showers nothing.
    if (item && item->isVisible()) {
        engine::Texture2D* burst = burstTexture(item->getTag() - kItemTagBase);
        for (int i = 0; i < kBurstsPerHit; ++i) createParticleSnowRing(tile->getPosition(), burst, this);
    }
    GameDouble::touch(tile);
}

void GameFestivalItems::createParticleSnowRing(const Point&, engine::Texture2D* texture, Node* parent) {
    if (!texture || !parent) return;
    SnowShower shower{3, 70.f, 200.f, Point(-10.f, -175.f), false};
    shower.startSizeVar = burstSizeVar();
    addSnowShower(parent, texture, shower);
}

// On a tile with an item, it is the item that is stopped, shown and made opaque again; the base
// save runs only for tiles without one.
void GameFestivalItems::save(Sprite* tile) {
    Sprite* item = itemOf(tile);
    if (!item) {
        GameDouble::save(tile);
        return;
    }
    item->stopAllActions();
    item->setVisible(true);
    item->setOpacity(255);
}

void GameFestivalItems::recycleTile(Node* tile) {
    // The link is cut before the base takes the tile back, so its next row does not start with
    // this item attached.
    if (Sprite* item = itemOf(tile); item && kindOf(item) >= 0) {
        recycleBomb(item);
        tile->setUserData(nullptr);
    }
    GameDouble::recycleTile(tile);
}

void GameFestivalItems::end(const Point& point, const engine::Color3B& color) {
    // A second end is ignored, so ad time is added and the record sent once.
    if (m_bEnded) return;
    addAdTime();
    GameOverDef record = EventRules::endRecord(eventKind(), m_nSubMode, m_nTilesHit, color, point);
    preEnd(record);
    GameDouble::end(record);
}

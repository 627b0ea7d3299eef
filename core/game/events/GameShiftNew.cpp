// Pictures ride on the scroll node in two batches, one per kind, with the rows; a tile points at
// its picture. A sliding picture moves by actions of its own, so a touch finds where it is now.
#include "core/game/events/GameShiftNew.h"

#include <algorithm>
#include <cmath>

#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/game/BoardTables.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

using engine::Node;
using engine::Point;
using engine::Sprite;

// Runs a board whose black tiles carry pictures from two batches that reload rebuilds. initRes
// fills one shared free list with sprites tagged by kind; getPic moves a sprite to the in-use list
// and recycleBomb moves it back when its tile is recycled. On a special row the black tile stays
// hidden at the centre while its picture slides, so their positions part. onTouchBegan brings the
// tile to the picture before the base hit test, and uncover stops the picture and shows the tile
// after a hit, a miss or an error.
GameShiftNew::GameShiftNew() { m_nSubMode = 0; }

// Each texture was retained once in initRes, so it is released once here, after the cache has let
// go of it.
GameShiftNew::~GameShiftNew() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (engine::Texture2D* texture : m_picTextures) {
        cache->removeTexture(texture);
        texture->release();
    }
}

bool GameShiftNew::init() {
    if (!GameDouble::init()) return false;
    EventRules::hideBanner();
    m_pIntro = EventRules::introLabel(getContentSize(), 1.f / EventRules::viewScale());
    if (m_pIntro) m_pScroll->addChild(m_pIntro, 1);
    return true;
}

// ---- pictures -----------------------------------------------------------------------------

std::string GameShiftNew::pickPicture(const std::string& list) {
    const std::vector<std::string> pieces = Sharer::split(list, ";");
    if (pieces.empty()) return kFallbackPicture;
    // The draw is made unsigned before the remainder, so a negative number cannot give a negative
    // index. With three pieces, a draw of 7 picks piece 1.
    const size_t r = static_cast<size_t>(static_cast<unsigned long>(engine::Random::next()) % pieces.size());
    const std::string& piece = pieces[r];
    return piece.empty() ? std::string(kFallbackPicture) : piece;
}

void GameShiftNew::fillCell(Sprite* sprite) const {
    const engine::Size size = sprite->getContentSize();
    // A picture without a size would divide by zero below, so it keeps its scale. Otherwise the
    // picture is stretched to the cell: 80 x 80 in a cell of 160 x 240 gets scales 2 and 3.
    if (size.width <= 0.f || size.height <= 0.f) return;
    sprite->setScale(m_tileSize.width / size.width, m_tileSize.height / size.height);
}

void GameShiftNew::initRes(const std::string& list, int kind) {
    const std::string picture = pickPicture(list);
    engine::Texture2D* texture = nullptr;
    // The fallback name skips the host loader, and so does a name that is not a plain file path.
    // Both, like a picture that fails to load, end at the built-in image below.
    if (picture != kFallbackPicture && EventRules::isPlainFilePath(picture)) texture = EventRules::loadPicture(picture);
    if (!texture) texture = engine::TextureCache::getInstance()->addImage(kFallbackPicture);
    if (!texture) {
        engine::log(engine::LogLevel::Warning, "sliding board: %s is missing; the tiles carry no picture", kFallbackPicture);
        // Leaving here keeps this kind's batch null and adds none of its sprites to the free list,
        // so getPic returns null for it and callers leave the tile without a picture.
        return;
    }
    // Both kinds can end up with the same texture, and a later game can load it again. Listing it
    // once keeps the retain here paired with the single release in the destructor.
    if (std::find(m_picTextures.begin(), m_picTextures.end(), texture) == m_picTextures.end()) {
        texture->retain();
        m_picTextures.push_back(texture);
    }
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(texture, static_cast<unsigned int>(kRows));
    if (!batch) return;
    m_pScroll->addChild(batch, 0);
    (kind == kSlidingPicture ? m_pShiftPicBatch : m_pBlackPicBatch) = batch;
    for (int i = 0; i < kPicturesPerKind; ++i) {
        Sprite* picture = Sprite::createWithTexture(texture);
        if (!picture) break;
        picture->setVisible(false);
        // Both kinds share m_freePics, so the tag is what getPic searches by and what tells a
        // sliding picture from a still one later.
        picture->setTag(kind);
        fillCell(picture);
        batch->addChild(picture);
        m_freePics.push_back(picture);
    }
}

// Removing a batch takes its sprites with it, so both lists of plain pointers are emptied before
// new sprites are made. A tile that still points at an old picture then gets null from pictureOf.
void GameShiftNew::initActRes() {
    for (engine::SpriteBatchNode** batch : {&m_pShiftPicBatch, &m_pBlackPicBatch}) {
        if (*batch) (*batch)->removeFromParentAndCleanup(true);
        *batch = nullptr;
    }
    m_freePics.clear();
    m_usedPics.clear();
    initRes(NativeUtils::getActiveResPath(0, "tiles_shift"), kSlidingPicture);
    initRes(NativeUtils::getActiveResPath(0, "black_tiles_shift"), kBlackPicture);
}

// The pool does not grow: once all kPicturesPerKind sprites of a kind are in use the result is
// null, and the callers must handle that.
Sprite* GameShiftNew::getPic(int kind) {
    auto it = std::find_if(m_freePics.begin(), m_freePics.end(), [kind](Sprite* p) { return p->getTag() == kind; });
    if (it == m_freePics.end()) return nullptr;
    Sprite* picture = *it;
    m_freePics.erase(it);
    picture->setVisible(true);
    m_usedPics.push_back(picture);
    return picture;
}

void GameShiftNew::recycleBomb(Node* node) {
    // A node that is not in use is ignored, so returning a picture twice cannot list it twice as
    // free.
    auto it = std::find(m_usedPics.begin(), m_usedPics.end(), node);
    if (it == m_usedPics.end()) return;
    Sprite* picture = *it;
    picture->setVisible(false);
    // A sliding picture repeats its moves for ever, so they must end here or it would keep moving
    // after it is handed to another tile.
    picture->stopAllActions();
    m_usedPics.erase(it);
    m_freePics.push_back(picture);
}

// Compares the tile's pointer with the in-use list without reading through it, so a pointer left
// from an earlier game gives null.
Sprite* GameShiftNew::pictureOf(Node* tile) const {
    auto* picture = tile ? static_cast<Sprite*>(tile->getUserData()) : nullptr;
    return picture && std::find(m_usedPics.begin(), m_usedPics.end(), picture) != m_usedPics.end() ? picture : nullptr;
}

// ---- a game -------------------------------------------------------------------------------

void GameShiftNew::reload() {
    // The flag is set only while the base reload runs.
    m_bFestival = true;
    GameDouble::reload();
    m_bFestival = false;
    // The gap starts at 5 and adds a remainder of ten: a draw of 27 gives 12.
    m_nSpecialGap = 5 + static_cast<int>(engine::Random::next() % 10);
    m_nRowsSinceSpecial = 0;
    // The pools are replaced before the loop below hands pictures to the black tiles that the base
    // reload has laid.
    initActRes();
    for (Sprite* tile : m_activeTiles) {
        if (tile->getTag() != kTileBlack) continue;
        if (Sprite* picture = getPic(kBlackPicture)) {
            picture->setPosition(tile->getPosition());
            tile->setUserData(picture);
        }
    }
    const std::string active = EventRules::hostString(EventRules::kActiveIdKey);
    if (!active.empty()) EventRules::reportStart(active);
}

void GameShiftNew::reset() {
    // Pictures go back while m_activeTiles still lists the tiles that point at them, hence before
    // the base reset.
    for (Sprite* tile : m_activeTiles) {
        if (Sprite* picture = pictureOf(tile)) recycleBomb(picture);
        tile->setUserData(nullptr);
    }
    GameDouble::reset();
}

void GameShiftNew::recycleTile(Node* tile) {
    if (Sprite* picture = pictureOf(tile)) {
        recycleBomb(picture);
        tile->setUserData(nullptr);
    }
    GameDouble::recycleTile(tile);
}

void GameShiftNew::newRowCallback(int column, int y, Sprite* tile) {
    GameDouble::newRowCallback(column, y, tile);
    if (!tile) return;
    if (Sprite* picture = getPic(kBlackPicture)) {
        picture->setPosition(tile->getPosition());
        tile->setUserData(picture);
    }
}

void GameShiftNew::newSpecial() {
    const float w = m_tileSize.width;
    const float y = nextRowY();
    const int c = getBlackTileIndex();
    const float width = getContentSize().width;
    // The band is the first column that is not the black one: column 1 when the black tile is in
    // column 0, otherwise column 0.
    const int band = c == 0 ? 1 : 0;
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point(width / 2.f, y));
        if (k != c) {
            tile->setTag(kTileWhite);
            tile->setColor(getTileColor(kTileWhite));
            // One white tile stretched over the row is the band; the others take no room.
            tile->setScaleX(k == band ? width / w : 0.f);
            continue;
        }
        // Order 1 lifts the black tile above the band and also marks it as a special row's tile,
        // which uncover and end test for.
        if (tile->getParent()) tile->getParent()->reorderChild(tile, 1);
        tile->setTag(kTileBlack);
        tile->setColor(getTileColor(kTileBlack));
        // The picture must stand at the centre before shift reads its position. With no picture
        // free, the tile stays visible at the centre.
        if (Sprite* picture = getPic(kSlidingPicture)) {
            picture->setPosition(tile->getPosition());
            tile->setUserData(picture);
            tile->setVisible(false);
            shift(picture);
        }
    }
}

void GameShiftNew::shift(Node* picture) {
    if (!picture) return;
    const float w = m_tileSize.width;
    const float width = getContentSize().width;
    const float x = picture->getPositionX();
    // First leg, from the centre to a random edge cell. With four columns of 160 in a width of
    // 640, dx is 240, so the picture goes from 320 to 560 or 80, where the callback enters shift
    // again and takes the branch below.
    if (std::fabs(x - width / 2.f) < 0.5f) {
        const float dx = (width - w) / 2.f;
        const bool right = (engine::Random::next() & 1) != 0;
        picture->runAction(engine::Sequence::create(engine::MoveBy::create(kToEdgeTime, Point(right ? dx : -dx, 0.f)),
                                                    engine::CallFuncN::create([this](Node* p) { shift(p); })));
        return;
    }
    const float span = static_cast<float>(kCols - 1);
    // Near the left cell's centre the trip goes right; any other place counts as the right edge.
    // With four columns of 160 it is 480 long and takes 0.6 seconds each way.
    const float dx = std::fabs(x - w / 2.f) < 1.f ? span * w : -span * w;
    engine::MoveBy* go = engine::MoveBy::create(span * kCellTime, Point(dx, 0.f));
    engine::MoveBy* back = engine::MoveBy::create(span * kCellTime, Point(-dx, 0.f));
    picture->runAction(engine::RepeatForever::create(engine::Sequence::create(go, back)));
}

bool GameShiftNew::onTouchBegan(engine::Touch* finger) {
    for (Sprite* tile : m_activeTiles) {
        if (tile->getTag() != kTileBlack) continue;
        Sprite* picture = pictureOf(tile);
        if (!picture || picture->getTag() != kSlidingPicture) continue;
        // The hidden tile is what the base hit test looks at, so it must be under the picture
        // first. Only the first sliding tile in the list is moved.
        tile->setPosition(picture->getPosition());
        break;
    }
    return GameLayer::onTouchBegan(finger);
}

// The picture is stopped and hidden but stays in use until recycleTile returns it. A still picture
// needs no more; for a sliding one the hidden tile is shown, moved to the picture's place if
// toPicture is set.
void GameShiftNew::uncover(Sprite* tile, bool toPicture) {
    if (!tile) return;
    if (tile->getZOrder() == 1) tile->stopAllActions();
    Sprite* picture = pictureOf(tile);
    if (!picture) return;
    picture->stopAllActions();
    picture->setVisible(false);
    if (picture->getTag() != kSlidingPicture) return;
    if (toPicture) tile->setPosition(picture->getPosition());
    tile->setVisible(true);
}

void GameShiftNew::touch(Sprite* tile) {
    // No move is asked for, since onTouchBegan has already put the tile under the picture. A miss
    // has no such step before it and passes true.
    uncover(tile, false);
    GameDouble::touch(tile);
}

void GameShiftNew::miss(Sprite* tile) {
    uncover(tile, true);
    GameDouble::miss(tile);
}

void GameShiftNew::end(const Point& point, const engine::Color3B& color) {
    // An ended board leaves at once, so ad time and a record are added only for a game still
    // running.
    if (m_bEnded) return;
    const engine::Color3B red = kTileColor[kTileColorError];
    if (color.r == red.r && color.g == red.g && color.b == red.b) {
        // A touch on the band: the sliding stops and each row's black tile shows where it was.
        for (Sprite* tile : m_activeTiles) {
            if (tile->getTag() != kTileBlack || tile->getZOrder() != 1) continue;
            tile->stopAllActions();
            uncover(tile, true);
        }
    }
    addAdTime();
    GameOverDef record = EventRules::endRecord(EventBoardKind::ShiftNew, m_nSubMode, m_nTilesHit, color, point);
    preEnd(record);
    GameDouble::end(record);
}

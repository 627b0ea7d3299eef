// The speed battle board: the scroll runs per frame, not per second, so a run replays exactly.
#include "core/battle/GameSpeedPvp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/battle/JRPC.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr int kWrapSlot = GameSpeedPvp::kSpeedCount;
// The slow half of the speed tiles and the fast half.
const Color3B kSlowColor(64, 200, 255);
const Color3B kFastColor(255, 150, 40);
const Color3B kMinusBlue(0, 0, 255);
// The players' line stands this many rows above the board's bottom; a tip keeps this far from it.
constexpr float kPlayersLineRows = 2.f;
constexpr float kTipLineGap = 8.f;

}  // namespace

// The argument is not read; the base gets 0 as its sub mode. The battle lasts 30 instead of the
// base's default of 15.
GameSpeedPvp::GameSpeedPvp(int) : GamePvpBase(0) { m_nGameTime = 30; }

GameSpeedPvp::~GameSpeedPvp() {
    // The sequences run on the markers end in callbacks that capture this board, so they are
    // stopped before its members go.
    for (Node* marker : m_pSpeedNodes) {
        if (marker) marker->stopAllActions();
    }
    if (m_pWrapNode) m_pWrapNode->stopAllActions();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The names run from cs_1.png, one above the speed index, to match those createSpeedNode
    // builds from index + 1.
    for (int i = 1; i <= kSpeedCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "cs_%d.png", i);
        cache->removeTextureForKey(name);
    }
}

// The base must be set up first, since the tile pool, the wrap tile and the markers are built on
// its batch, scroll node and tile size. A board without a tile pool or wrap tile fails here, which
// is why reset, miss and transSpeedTile use m_pWrapTile without a null check.
bool GameSpeedPvp::init() {
    if (!GamePvpBase::init()) return false;
    if (!replaceTilePool(kTilePool)) return false;
    m_pWrapTile = makeStrokeTile();
    if (!m_pWrapTile) return false;
    m_pWrapTile->setVisible(false);
    m_fMaxSpeed = 32.5f;
    m_fStartSpeed = 12.f;
    m_nGameTime = 30;
    // One entry per speed index: the count of rows up to the next special row once that speed has
    // been hit.
    m_vIntervals.assign(kIntervals, kIntervals + kSpeedCount);
    if (m_pProgressBar) m_pProgressBar->setVisible(false);
    initSpeedUI();
    return true;
}

engine::Texture2D* GameSpeedPvp::createBatchTiles() { return createStrokeBatch(kTilePool); }

void GameSpeedPvp::addBg(const Rect& rect) { addBattleBackground(rect); }

// ---- speed markers and effects ------------------------------------------------------------

Color3B GameSpeedPvp::getSpeedColor(int index) const { return index >= 2 ? kFastColor : kSlowColor; }

// The wrap marker is coloured by the speed it stands in for. A null or unknown marker gives -1 in
// markerIndex and is raised to 0 here, so it gets the slow colour.
Color3B GameSpeedPvp::getSpeedColor(Node* marker) const {
    if (marker && marker == m_pWrapNode) return getSpeedColor(m_nWrapIndex);
    return getSpeedColor(std::max(markerIndex(marker), 0));
}

// The speed index of a marker, or -1 for null and for a node that is not a marker of this board.
// The wrap marker answers with the index of the marker it copies, so a hit on the copy has the
// same effect as one on the original.
int GameSpeedPvp::markerIndex(Node* marker) const {
    if (!marker) return -1;
    if (marker == m_pWrapNode) return m_nWrapIndex;
    for (int i = 0; i < kSpeedCount; ++i) {
        if (m_pSpeedNodes[i] == marker) return i;
    }
    return -1;
}

// A tile's user data holds its marker and a marker's user data holds its tile. Both are untyped
// raw pointers, so nothing else may be stored there on this board, and the cast must name the type
// that was put in.
Node* GameSpeedPvp::markerOf(Node* tile) { return tile ? static_cast<Node*>(tile->getUserData()) : nullptr; }

// Links both ways but leaves former partners alone: a tile linked earlier may still point at a
// marker that has since moved to a new tile. recycleTile allows for that.
void GameSpeedPvp::linkMarker(Sprite* tile, Node* marker) {
    if (tile) tile->setUserData(marker);
    if (marker) marker->setUserData(tile);
}

// The marker's origin is the tile's centre, and the picture inside it stands on the tile's bottom
// edge. With a tile 240 high the picture's foot is at -120 and its top at 120. When the picture is
// missing the marker is still returned, empty, so the speed row keeps working without it.
Node* GameSpeedPvp::createSpeedNode(int index) {
    Node* marker = Node::create();
    char name[16];
    std::snprintf(name, sizeof name, "cs_%d.png", index + 1);
    if (Sprite* picture = Sprite::create(name)) {
        const Size content = picture->getContentSize();
        picture->setAnchorPoint(Point(0.5f, 0.f));
        picture->setPosition(Point(0.f, -m_tileSize.height / 2.f));
        if (content.width > 0.f && content.height > 0.f) {
            picture->setScale(m_tileSize.width / content.width, m_tileSize.height / content.height);
        }
        picture->setColor(getSpeedColor(index));
        marker->addChild(picture, 0, kTagMarkerPicture);
    } else {
        engine::log(LogLevel::Warning, "battle: picture %s missing", name);
    }
    marker->setVisible(false);
    // As a child of the scroll node the marker moves down with the rows and needs only its
    // sideways steps set by hand.
    m_pScroll->addChild(marker, kMarkerZOrder);
    return marker;
}

// A pulse of 0.4 s: colour and first growth, more growth, then a fade while shrinking back. With
// m_fEffectScale 1 and m_fEffectPulse 0.4 the scale goes to 1.1, then 1.2, then 1, each times the
// tile scale. The index picks nothing but the colour.
engine::FiniteTimeAction* GameSpeedPvp::effectAction(int index) const {
    const Color3B c = getSpeedColor(index);
    const float base = m_fEffectScale * m_tileScale.x;
    return engine::Sequence::create(
        engine::Spawn::create(engine::TintTo::create(0.1f, c.r, c.g, c.b),
                              engine::ScaleTo::create(0.1f, (m_fEffectPulse * 0.25f + m_fEffectScale) * m_tileScale.x)),
        engine::ScaleTo::create(0.2f, (m_fEffectPulse * 0.5f + m_fEffectScale) * m_tileScale.x),
        engine::Spawn::create(engine::FadeOut::create(0.1f), engine::ScaleTo::create(0.1f, base)));
}

void GameSpeedPvp::initSpeedUI() {
    for (int i = 0; i < kSpeedCount; ++i) m_pSpeedNodes[i] = createSpeedNode(i);
    const Size size = getContentSize();
    for (int i = 0; i < kSpeedCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "z_%d.png", i + 1);
        Sprite* effect = Sprite::create(name);
        if (!effect) {
            engine::log(LogLevel::Warning, "battle: picture %s missing", name);
            continue;
        }
        effect->setPosition(Point(size.width / 2.f, size.height * 0.6f));
        effect->setOpacity(0);
        effect->setScale(m_fEffectScale * m_tileScale.x);
        addChild(effect, kEffectZOrder);
        m_pEffectSprites[i] = effect;
    }
    const float sx = viewScale();
    const std::string start = localized("Start");
    // The font size is multiplied by the view's scale, so the glyphs are rendered near their size
    // on screen. The hint belongs to the scroll node and can take a tile's position directly,
    // while the time label below belongs to the board and stays in place.
    m_pTapHint = engine::LabelTTF::create(start, kUiFont, 60.f * sx);
    if (m_pTapHint) {
        m_pTapHint->setVisible(false);
        m_pTapHint->setScale(startLabelScale() * 0.9f);
        m_pScroll->addChild(m_pTapHint, 1);
    }
    m_pTimeLabel = engine::LabelTTF::create(GameLayer::timeToCStr(m_fTimeLimit), kUiFont, 60.f * sx);
    if (m_pTimeLabel) {
        m_pTimeLabel->setScale(1.f / sx);
        m_pTimeLabel->setColor(Color3B(255, 0, 0));
        m_pTimeLabel->setPosition(Point(size.width / 2.f, size.height - kTimeLabelDrop));
        addChild(m_pTimeLabel, 60);
    }
}

// Puts a marker back to its hidden rest state: full scale, speed colour, picture fitted to the
// tile and opaque. The touch animations leave the picture black and faded out or the marker
// squeezed to zero width, so a marker reused without this would not show. Null is accepted, and it
// may be called in the middle of an animation.
void GameSpeedPvp::speedAnimateCallBack(Node* marker) {
    if (!marker) return;
    marker->stopAllActions();
    marker->setVisible(false);
    marker->setScale(1.f);
    if (auto* picture = dynamic_cast<Sprite*>(marker->getChildByTag(kTagMarkerPicture))) {
        picture->stopAllActions();
        picture->setColor(getSpeedColor(marker));
        const Size content = picture->getContentSize();
        if (content.width > 0.f && content.height > 0.f) {
            picture->setScale(m_tileSize.width / content.width, m_tileSize.height / content.height);
        }
        picture->setOpacity(255);
    }
}

Sprite* GameSpeedPvp::getEffectSprite(Node* marker) {
    const int index = markerIndex(marker);
    return index >= 0 && index < kSpeedCount ? m_pEffectSprites[index] : nullptr;
}

// Full opacity shows the effect at once; the action run right after it ends in a fade-out that
// hides it again.
void GameSpeedPvp::resetEffectSprite(Sprite* effect) {
    if (!effect) return;
    effect->stopAllActions();
    effect->setColor(Color3B(255, 255, 255));
    effect->setScale(m_fEffectScale * m_tileScale.x);
    effect->setOpacity(255);
}

// The animation of the speed tile that was hit. A tile without a marker is left alone.
void GameSpeedPvp::playSpeedTouchAnimate(Sprite* tile) {
    Node* marker = markerOf(tile);
    if (!marker) return;
    if (auto* picture = dynamic_cast<Sprite*>(marker->getChildByTag(kTagMarkerPicture))) {
        const float sx = picture->getScaleX();
        const float sy = picture->getScaleY();
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::TintTo::create(0.05f, 255, 255, 255), engine::ScaleTo::create(0.05f, 1.25f * sx, 1.25f * sy)),
            engine::DelayTime::create(0.05f),
            engine::Spawn::create(engine::TintTo::create(0.1f, 0, 0, 0), engine::ScaleTo::create(0.1f, sx, sy)),
            engine::DelayTime::create(0.2f), engine::FadeOut::create(0.2f)));
    }
    // The picture's steps add up to 0.05 + 0.05 + 0.1 + 0.2 + 0.2 = 0.6 s, and the marker is reset
    // just then. A change to one of those times needs the same change here, or the reset cuts the
    // fade short or comes late.
    marker->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                               engine::CallFuncN::create([this](Node* n) { speedAnimateCallBack(n); })));
    const int index = markerIndex(marker);
    if (Sprite* effect = getEffectSprite(marker)) {
        resetEffectSprite(effect);
        // Indexes 0 and 1 pulse in the slow colour, the others in the fast one; the sprite itself
        // is still that of the exact speed hit.
        effect->runAction(effectAction(index < 2 ? 0 : 3));
    }
}

// The speed tiles that were not hit: the marker closes to zero width and is then reset, while the
// tile flashes grey and turns white. The tile must not be null, though it may lack a marker.
void GameSpeedPvp::playSpeedTouchOtherAnimate(Sprite* tile) {
    Node* marker = markerOf(tile);
    if (marker) {
        if (Node* picture = marker->getChildByTag(kTagMarkerPicture)) picture->runAction(engine::FadeOut::create(0.1f));
        marker->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.f, 1.f),
                                                   engine::CallFuncN::create([this](Node* n) { speedAnimateCallBack(n); })));
    }
    const Color3B white = getTileColor(kTileWhite);
    tile->runAction(engine::Sequence::create(engine::TintTo::create(0.05f, 128, 128, 128),
                                             engine::TintTo::create(0.05f, white.r, white.g, white.b)));
}

// ---- a battle ------------------------------------------------------------------------------

void GameSpeedPvp::reload() {
    clearNewRedDot();
    unschedule(schedule_selector(GameSpeedPvp::scroll));
    unschedule(schedule_selector(GameSpeedPvp::timeUpdate));
    unschedule(schedule_selector(GameSpeedPvp::headStartScroll));
    // No boost is offered again: a new battle starts without one.
    m_bBoosting = false;
    m_boost.clear();
    m_nToolUse = 0;
    m_fSpeed = 0.f;
    m_fSpeedTarget = 0.f;
    m_fSpeedStep = 0.005f * cellSpeedFactor();
    m_nEscaped = 0;
    // newRow counts first and compares afterwards, so without a boost four plain rows are dealt
    // and the fifth call makes the first special row.
    m_nInterval = 5;
    m_nSpeedIndex = 0;
    m_nPvpScore = 0;
    GamePvpBase::reload();
    setScoreText("00");
    if (m_pTimeLabel) m_pTimeLabel->setVisible(true);
}

void GameSpeedPvp::reset() {
    m_nLastBlackCol = -1;
    // Tiles are pooled. A link left on one would make markerOf find a marker on a later plain
    // tile, and save would then hold that tile back from the base.
    for (Sprite* tile : m_activeTiles) tile->setUserData(nullptr);
    clearTiles();
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // The bottom row is blank: isTouchable refuses its tag, so it can scroll out without counting
    // as a miss, and a touch on it costs nothing.
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, 0.5f * h));
        tile->setTag(kTileBlank);
        tile->setColor(getTileColor(kTileWhite));
        tile->setOpacity(255);
    }
    // The rows above the blank one each have one black tile. With m_nStartRows at 4 these are rows
    // 1 to 3; in tiles 160 wide, column 2 has its centre at 2.5 * 160 = 400.
    for (int row = 1; row < m_nStartRows; ++row) {
        const int b = getBlackTileIndex();
        for (int k = 0; k < m_nColumns; ++k) {
            Sprite* tile = getFreeTile();
            const int tag = k == b ? kTileBlack : kTileWhite;
            tile->setPosition(Point((k + 0.5f) * w, (row + 0.5f) * h));
            tile->setTag(tag);
            tile->setColor(getTileColor(tag));
            tile->setOpacity(tag == kTileBlack ? 255 : 64);
        }
    }
    m_pSpecialNodes.clear();
    for (Node* marker : m_pSpeedNodes) speedAnimateCallBack(marker);
    if (m_pWrapNode) {
        // The pointer does not own the node, so it is cleared together with the removal; the
        // checks on m_pWrapNode elsewhere rely on that.
        m_pWrapNode->removeFromParent();
        m_pWrapNode = nullptr;
    }
    m_pWrapTile->stopAllActions();
    recycleTapAnimation(m_pWrapTile);
    m_pWrapTile->setVisible(false);
    m_pWrapTile->setUserData(nullptr);
    m_nWrapIndex = 0;
    m_bWaitTap = false;
    m_bSpecialActive = false;
    if (m_pTapHint) {
        m_pTapHint->stopAllActions();
        m_pTapHint->setVisible(false);
    }
    for (Sprite* effect : m_pEffectSprites) {
        if (effect) {
            effect->stopAllActions();
            effect->setOpacity(0);
        }
    }
    if (m_pTimeLabel) m_pTimeLabel->setString(GameLayer::timeToCStr(m_fTimeLimit));
}

// During a boost the normal scroll is not started, because headStartScroll moves the rows and
// headStartEnded schedules the scroll later. Otherwise the battle starts 6 above the start speed,
// at 12 + 6 = 18 a frame. The guide is dropped in both cases.
void GameSpeedPvp::start() {
    if (!m_bBoosting) {
        GameLayer::start();
        schedule(schedule_selector(GameSpeedPvp::scroll));
        m_fSpeed = m_fStartSpeed + 6.f;
        Analytics::event("may_boost_start_show", std::map<std::string, std::string>{{"click_type", "normal_click"}});
        // Played without a boost: the offer goes as the game starts.
        if (m_boost.isOffered()) m_boost.fade(nullptr);
    }
    m_boost.dropGuide(true);
}

void GameSpeedPvp::startTick() { schedule(schedule_selector(GameSpeedPvp::timeUpdate)); }

// Halts the rows but leaves timeUpdate scheduled, so the room's clock and the sideways drift of a
// special row go on while the board waits for a hit.
void GameSpeedPvp::stop() { unschedule(schedule_selector(GameSpeedPvp::scroll)); }

void GameSpeedPvp::close() {
    JRPC::CleanNetCache();
    unschedule(schedule_selector(GameSpeedPvp::timeUpdate));
}

void GameSpeedPvp::timeUpdate(float dt) {
    transSpeedTile();
    tick(dt);
}

// Unscheduling everything ends the scroll, the room tick and the boost's frames together, so no
// further frame reaches m_boost after it is cleared. m_bEnded then makes onTouchBegan and resume
// refuse.
void GameSpeedPvp::complete() {
    clean();
    unscheduleAllSelectors();
    // A boost still running when the time is up ends with the battle.
    m_bBoosting = false;
    m_boost.clear();
    setTouchEnabled(false);
    showBattleResult();
    setScoreVisible(false);
    m_bEnded = true;
}

void GameSpeedPvp::resume(engine::Ref*) {
    if (!m_bStarted || !m_bPaused || m_bEnded) return;
    liftLowestBlackTile();
    // The room's clock ran on while the game was away: the room tick goes on at once, the rows
    // wait for the player's next hit.
    GameLayer::resume();
    stop();
    m_bWaitTap = true;
    // Without a touchable tile the hint is left as it was; the next accepted hit still restarts
    // the rows, since touch looks at m_bWaitTap.
    if (Sprite* tile = getTouchableTile(0); tile && m_pTapHint) {
        m_pTapHint->setPosition(tile->getPosition());
        m_pTapHint->setVisible(true);
    }
}

// ---- colours and tiles ---------------------------------------------------------------------

Color3B GameSpeedPvp::getTileColor(int tag) {
    if (tag == kTagSpeedTile) return kTileColor[kTileColorBlack];
    return GameLayer::fixedTileColor(tag);
}

Sprite* GameSpeedPvp::getFreeTile() { return takeFreeTile(); }

void GameSpeedPvp::recycleTile(Node* tile) {
    if (!tile) return;
    // The marker's link is cut only if it still points at this tile. newSpecial reuses the same
    // markers, so an old tile may leave the board after its marker has gone to a newer row;
    // clearing the link blindly would part the new tile from its marker, and the tile would stop
    // moving with it.
    if (Node* marker = markerOf(tile); marker && marker->getUserData() == tile) marker->setUserData(nullptr);
    tile->setUserData(nullptr);
    GameLayer::recycleTile(tile);
}

void GameSpeedPvp::save(Sprite* tile) {
    // Speed tiles are held back from the base's save for as long as they are linked to a marker.
    if (tile && !markerOf(tile)) GameLayer::save(tile);
}

bool GameSpeedPvp::isTouchable(Node* tile) {
    return tile && (tile->getTag() == kTileBlack || tile->getTag() == kTagSpeedTile);
}

// ---- rows ----------------------------------------------------------------------------------

void GameSpeedPvp::newRow() {
    // Rows dealt during a boost are counted too but stay plain. If the count has reached the
    // interval by the end of the boost, the next row is a special one.
    m_nEscaped += 1;
    if (!m_bBoosting && m_nEscaped >= m_nInterval) {
        m_nEscaped = 0;
        m_nSpeedIndex = std::clamp(m_nSpeedIndex, 0, kSpeedCount - 1);
        // The interval belongs to the speed hit last. Letting a special row pass does not change
        // m_nSpeedIndex, so the same spacing is used again.
        m_nInterval = m_vIntervals[static_cast<size_t>(m_nSpeedIndex)];
        newSpecial();
        m_nRowIndex += 1;
        return;
    }
    m_nRowIndex += 1;
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // The new row stands one tile above the last active tile. This needs the active tiles kept
    // from bottom to top, four to a row, an order that scroll and recycleHeadRow depend on as
    // well.
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    int b = getBlackTileIndex();
    // This board deals four columns; a black column beyond them is drawn again, since otherwise
    // the row would have no black tile.
    if (b > 3) b = static_cast<int>(engine::Random::next() % 4);
    for (int k = 0; k < 4; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        if (k == b) {
            tile->setTag(kTileBlack);
            tile->setColor(getTileColor(kTileBlack));
            tile->setOpacity(255);
            newRowCallback(b, static_cast<int>(y), tile);
        } else {
            tile->setTag(kTileWhite);
            tile->setColor(getTileColor(kTileWhite));
            tile->setOpacity(64);
        }
    }
}

void GameSpeedPvp::newSpecial() {
    m_bSpecialActive = true;
    // Markers may still be animating from the previous special row, so they are reset before being
    // placed again.
    for (Node* marker : m_pSpeedNodes) speedAnimateCallBack(marker);
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    // Starts the row with either half of the speeds: with four speeds the order is 0, 1, 2, 3 or
    // 2, 3, 0, 1.
    const int first = engine::Random::next() % 2 == 0 ? 2 : 0;
    m_pSpecialNodes.clear();
    for (int k = 0; k < 4; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        tile->setTag(kTagSpeedTile);
        tile->setColor(getTileColor(kTagSpeedTile));
        tile->setOpacity(255);
        Node* marker = m_pSpeedNodes[(first + k) % kSpeedCount];
        linkMarker(tile, marker);
        marker->setPosition(tile->getPosition());
        marker->setVisible(true);
        m_pSpecialNodes.push_back(marker);
    }
}

void GameSpeedPvp::transSpeedTile() {
    // Moves the special row to the left, and stops by itself once touch or miss has emptied the
    // list. With a top speed of 32.5 and a start speed of 12 the step is floor(2.7 + 8) = 10 a
    // call, and at top speed floor(1 + 8) = 9.
    if (m_pSpecialNodes.size() != static_cast<size_t>(kSpeedCount)) return;
    // A board standing still (before the first hit) turns as slowly as one at the start speed.
    const float shift = std::floor(m_fMaxSpeed / std::max(m_fSpeed, m_fStartSpeed) + 8.f);
    const float w = m_tileSize.width;
    for (Node* marker : m_pSpecialNodes) {
        auto* tile = static_cast<Sprite*>(marker->getUserData());
        const float x = marker->getPositionX() - shift;
        // A tile whose left edge leaves the board jumps four widths to the right, and a copy takes
        // its old place to slide out. With tiles 160 wide and a step of 10, a centre at 80 would
        // go to 70: the original moves to 710, showing its first 10 units at the right, while the
        // copy is placed at 80.
        if (x - w / 2.f < 0.f) {
            if (m_pWrapNode) m_pWrapNode->removeFromParent();
            m_nWrapIndex = markerIndex(marker);
            m_pWrapNode = createSpeedNode(m_nWrapIndex);
            m_pWrapNode->setPosition(marker->getPosition());
            m_pWrapNode->setVisible(true);
            m_pWrapTile->stopAllActions();
            recycleTapAnimation(m_pWrapTile);
            m_pWrapTile->setScale(m_tileScale.x, m_tileScale.y);
            m_pWrapTile->setTag(kTagSpeedTile);
            m_pWrapTile->setColor(getTileColor(kTagSpeedTile));
            m_pWrapTile->setOpacity(255);
            m_pWrapTile->setVisible(true);
            if (tile) m_pWrapTile->setPosition(tile->getPosition());
            linkMarker(m_pWrapTile, m_pWrapNode);
            marker->setPositionX(x + 4.f * w);
            if (tile) tile->setPositionX(x + 4.f * w);
        } else {
            marker->setPositionX(x);
            if (tile) tile->setPositionX(x);
        }
    }
    // Moved after the loop, a fresh copy set at the old position also takes this call's step and
    // lands where the original would have been, at 70 in the example above.
    if (m_pWrapNode && m_pWrapNode->isVisible()) {
        m_pWrapNode->setPositionX(m_pWrapNode->getPositionX() - shift);
        m_pWrapTile->setPositionX(m_pWrapTile->getPositionX() - shift);
    }
}

// ---- scrolling -----------------------------------------------------------------------------

void GameSpeedPvp::updateSpeed() {
    // Once the speed is at or above the target the step goes back to its normal size, so the
    // larger step set by back lasts only for the recovery. A target of 0 means no recovery is
    // running.
    m_fSpeed = std::min(m_fSpeed + m_fSpeedStep, m_fMaxSpeed);
    if (m_fSpeed >= m_fSpeedTarget) m_fSpeedStep = 0.005f * cellSpeedFactor();
}

void GameSpeedPvp::scroll(float) {
    m_pScroll->setPositionY(m_pScroll->getPositionY() - m_fSpeed);
    updateSpeed();
    // While recovering from a miss five more steps are added to the one from updateSpeed, six a
    // frame in all; back divides by 6 for this reason. Reaching the target clears it.
    if (m_fSpeedTarget > 0.f && m_fSpeed > m_fStartSpeed) {
        if (m_fSpeed < m_fSpeedTarget) {
            m_fSpeed = std::min(m_fSpeed + 5.f * m_fSpeedStep, m_fMaxSpeed);
        } else {
            m_fSpeedTarget = 0.f;
        }
    }

    recycleHeadRow();

    const float h = m_tileSize.height;
    if (m_activeTiles.size() >= 4) {
        size_t row = 0;
        // A row stays in the list for a while after leaving the board, so the check moves on to
        // the second row once the first is far enough down. With tiles 240 high, a first row at
        // -370 passes the check to the row at -130, which is below -120 and so counts as gone.
        if (convert(m_activeTiles[0]->getPosition()).y < -1.5f * h && m_activeTiles.size() >= 8) row = 4;
        if (convert(m_activeTiles[row]->getPosition()).y < -0.5f * h) {
            for (size_t i = row; i < row + 4; ++i) {
                if (isTouchable(m_activeTiles[i])) {
                    // One tile is reported per frame. A missed special row does not stop the
                    // scroll, so its tiles are turned into passed ones over successive frames.
                    miss(m_activeTiles[i]);
                    break;
                }
            }
        }
    }
    // A missed black tile has taken the scroll off the schedule, and no new rows are dealt while
    // the board waits.
    if (!isScheduled(schedule_selector(GameSpeedPvp::scroll))) return;
    dealRowsToTop();
}

void GameSpeedPvp::recycleHeadRow() {
    if (m_activeTiles.empty() || convert(m_activeTiles.front()->getPosition()).y >= -2.5f * m_tileSize.height) return;
    // Takes one row of four. The loop reads the front again each time, so it relies on recycleTile
    // taking the tile out of the active list.
    for (int i = 0; i < 4 && !m_activeTiles.empty(); ++i) recycleTile(m_activeTiles.front());
}

// A special row that passes costs no points: its tiles turn white and the row count starts again.
// A missed black tile costs two points, brings the tile back into view and holds the rows until
// the next hit.
void GameSpeedPvp::miss(Sprite* tile) {
    if (!tile) return;
    if (tile->getTag() == kTagSpeedTile) {
        Node* marker = markerOf(tile);
        const int index = std::max(markerIndex(marker), 0);
        // The drift leaves tiles between columns, so the tile is set on the column of its marker's
        // index; different markers give different columns.
        tile->setPositionX((index + 0.5f) * m_tileSize.width);
        tile->setColor(getTileColor(kTileWhite));
        tile->setTag(kTilePassed);
        if (marker) marker->setVisible(false);
        m_nEscaped = 0;
        m_bSpecialActive = false;
        m_pSpecialNodes.clear();
        if (m_pWrapTile->isVisible()) {
            // The copy loses its speed tag too, so isTouchSpecial no longer accepts it.
            m_pWrapTile->setColor(getTileColor(kTileWhite));
            m_pWrapTile->setTag(kTileWhite);
        }
        if (m_pWrapNode) m_pWrapNode->setVisible(false);
        return;
    }
    subScore();
    if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
    const Color3B c = tile->getColor();
    tile->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, 255, 255, 255)),
                                 engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, c.r, c.g, c.b))),
        2));
    back(tile);
    stop();
}

void GameSpeedPvp::back(Sprite* tile) {
    const float h = m_tileSize.height;
    const float y = convert(tile->getPosition()).y;
    // Lifts the rows until the missed tile's centre is at one and a half tiles plus 1. With tiles
    // 240 high and the tile at -130, the move is 361 + 130 = 491.
    m_pScroll->runAction(engine::EaseSineOut::create(engine::MoveBy::create(0.15f, Point(0.f, 1.5f * h + 1.f - y))));
    const float old = m_fSpeed;
    const float fresh = std::max(old / 2.f, m_fStartSpeed);
    // A second miss during a recovery keeps the higher target, so the player still gets back to
    // the speed held before the first one.
    if (old > m_fSpeedTarget) m_fSpeedTarget = old;
    // The recovery's length in frames, in proportion to the speed lost from: at 26 of 32.5 it is
    // 240 frames. The speed drops to 13, and the step is 13 / 6 / 240, about 0.009; six steps a
    // frame over 240 frames bring back the 13. A speed of 0 leaves the step as it is, which avoids
    // a division by zero.
    const float share = old / m_fMaxSpeed * 300.f;
    if (share > 0.f) m_fSpeedStep = ((old - fresh) / 6.f) / share;
    m_fSpeed = fresh;
    m_bWaitTap = true;
    if (m_pTapHint) {
        const float s = startLabelScale();
        m_pTapHint->stopAllActions();
        m_pTapHint->setPosition(tile->getPosition());
        m_pTapHint->setScale(0.9f * s);
        m_pTapHint->setVisible(true);
        m_pTapHint->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, s)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 0.9f * s)))));
    }
}

void GameSpeedPvp::showScore() {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nPvpScore);
    setScoreText(text);
}

void GameSpeedPvp::subScore() {
    // Two points off, not below zero: 5 becomes 3, while 2 and 1 become 0. The hit count itself is
    // lowered, because touch copies it into the score after the next hit.
    m_nTilesHit = m_nTilesHit < 3 ? 0 : m_nTilesHit - 2;
    m_nPvpScore = m_nTilesHit;
    showScore();
}

void GameSpeedPvp::touchError(Sprite* tile) {
    tile->setScale(m_tileScale.x, m_tileScale.y);
    const float sx = viewScale();
    if (engine::LabelTTF* minus = engine::LabelTTF::create("-2", kUiFont, 80.f * sx)) {
        const float s = 1.f / sx;
        minus->setColor(kMinusBlue);
        minus->setPosition(tile->getPosition());
        minus->setScale(0.3f * s);
        m_pScroll->addChild(minus, kMarkerZOrder);
        minus->runAction(engine::Sequence::create(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.2f, s)),
                                                  engine::DelayTime::create(0.5f), engine::RemoveSelf::create(true)));
    }
    // As a passed tile it no longer matches the white test in onTouchBegan, so tapping it again
    // does not cost another two points.
    tile->setTag(kTilePassed);
    subScore();
    if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
}

// ---- touches -------------------------------------------------------------------------------

bool GameSpeedPvp::isTouchSpecial(const Point& p) {
    // Tests the copy that slides out at the left edge. It is kept apart from the active tiles, so
    // onTouchBegan has to ask for it separately.
    if (!m_bSpecialActive || !m_pWrapNode || !m_pWrapNode->isVisible() || !m_pWrapTile->isVisible()) return false;
    if (m_pWrapTile->getTag() != kTagSpeedTile || !hitWidened(m_pWrapTile, p)) return false;
    touch(m_pWrapTile);
    return true;
}

bool GameSpeedPvp::onTouchBegan(engine::Touch* finger) {
    // Only the battle's own time counts: no tile is played before the count-down has ended.
    if (m_bEnded || m_nPvpState != kPvpPlaying) return false;
    const std::vector<Sprite*> row = hitRow();
    if (row.empty()) return false;
    const Point p = m_pTiles->convertTouchToNodeSpace(finger);
    bool special = false;
    for (Sprite* tile : row) special = special || tile->getTag() == kTagSpeedTile;
    if (special && isTouchSpecial(p)) return true;
    // Touchable tiles are tried first and with a widened area, so a finger just beside a black
    // tile counts as a hit before the white neighbour can count as an error. Blank and passed
    // tiles match neither loop.
    for (Sprite* tile : row) {
        if (isTouchable(tile) && hitWidened(tile, p)) {
            touch(tile);
            return true;
        }
    }
    for (Sprite* tile : row) {
        if (tile->getTag() == kTileWhite && tile->boundingBox().containsPoint(p)) {
            touchError(tile);
            return true;
        }
    }
    return false;
}

void GameSpeedPvp::touch(Sprite* tile) {
    if (!tile) return;
    // The first hit after a miss or a resume sets the rows going again.
    if (m_bWaitTap) {
        schedule(schedule_selector(GameSpeedPvp::scroll));
        if (m_pTapHint) {
            m_pTapHint->stopAllActions();
            m_pTapHint->setVisible(false);
        }
        m_bWaitTap = false;
    }
    Node* marker = markerOf(tile);
    if (tile->getTag() == kTagSpeedTile && marker) {
        m_bSpecialActive = false;
        int index = markerIndex(marker);
        if (index < 0) index = 1;
        m_nSpeedIndex = index;
        // The speed hit also sets the rows to the next special row.
        m_nInterval = m_vIntervals[static_cast<size_t>(index)];
        m_nEscaped = 0;
        // The speed does not fall below the start speed. A factor that lifts it above the maximum
        // is cut back by updateSpeed in the next scroll frame.
        m_fSpeed = std::max(kSpeedFactors[index] * m_fSpeed, m_fStartSpeed);
        playSpeedTouchAnimate(tile);
        // The rest of the row, including the visible copy or, if the copy was hit, its original.
        // They turn white so that scroll does not report them as missed later.
        std::vector<Sprite*> others;
        for (Node* node : m_pSpecialNodes) {
            auto* other = static_cast<Sprite*>(node->getUserData());
            if (other && other != tile) others.push_back(other);
        }
        if (m_pWrapTile->isVisible() && m_pWrapTile != tile && m_pWrapTile->getTag() == kTagSpeedTile) {
            others.push_back(m_pWrapTile);
        }
        for (Sprite* other : others) {
            playSpeedTouchOtherAnimate(other);
            other->setTag(kTileWhite);
        }
        tile->setTag(kTileWhite);
        // Picking a speed ends a recovery still running after a miss; otherwise the rows would
        // climb back towards the old speed.
        m_fSpeedTarget = 0.f;
        m_pSpecialNodes.clear();
    }
    tile->stopAllActions();
    // Kept from before the base's touch, so that countHit can compare the hit count on both sides
    // of it.
    const int before = m_nTilesHit;
    GameLayer::touch(tile);
    // While the boost takes hits back, the count is lowered again and the shown score stays as it
    // was.
    if (m_bBoosting && m_boost.takesBackHits()) {
        m_nTilesHit -= 1;
    } else {
        m_nPvpScore = m_nTilesHit;
        showScore();
    }
    if (m_bBoosting && m_boost.countHit(before, m_nTilesHit)) {
        m_nPvpScore = m_nTilesHit;
        showScore();
    }
}

// ---- boost start ---------------------------------------------------------------------------

void GameSpeedPvp::initHeadStart(int best) {
    m_boost.offer(best, kAnalyticsModeName, menu_selector(GameSpeedPvp::headStart),
                  BoostStart::placementFor(sceneMode(), m_nSubMode, m_nMode, kCols));
    // The players' line, with the rivals' names under it, crosses the rows where a guided
    // button's tip stands under its price: such a tip goes over its button instead, under the
    // time label, where the rows hold nothing else.
    const float line = convertToWorldSpace(Point(0.f, kPlayersLineRows * m_tileSize.height)).y + kTipLineGap;
    for (SpriteButton* button : {m_boost.getShortButton(), m_boost.getLongButton()}) {
        Node* tip = button ? button->getChildByTag(BoostStart::kTagTip) : nullptr;
        if (!tip || !tip->isVisible()) continue;
        const Rect box = tip->boundingBox();
        if (button->convertToWorldSpace(Point(0.f, box.getMinY())).y > line) continue;
        // The length of one button unit in world space, used to turn the gap into the button's own
        // units: at 0.5 a gap of 8 becomes 16. A collapsed button is skipped because of the
        // division.
        const float unit = button->convertToWorldSpace(Point(0.f, 1.f)).y - button->convertToWorldSpace(Point(0.f, 0.f)).y;
        if (unit <= 0.f) continue;
        tip->setPositionY(button->getContentSize().height + kTipLineGap / unit + box.size.height / 2.f);
    }
}

void GameSpeedPvp::headStart(engine::Ref* sender) {
    // A boost can be bought only between the end of the count-down and the first hit. A purchase
    // that returns 0 leaves m_nToolUse alone.
    if (m_bStarted || m_bBoosting || m_bEnded || m_nPvpState != kPvpPlaying) return;
    if (const int tool = m_boost.buy(sender, kAnalyticsModeName)) m_nToolUse = tool;
}

void GameSpeedPvp::headStart(int n) {
    if (m_bBoosting) return;
    // The flag keeps start from scheduling the normal scroll and newRow from dealing special rows
    // while the boost drives the board.
    m_bBoosting = true;
    m_fSpeedTarget = m_boost.run(n, m_fStartSpeed, m_fMaxSpeed);
    schedule(schedule_selector(GameSpeedPvp::headStartScroll));
}

void GameSpeedPvp::headStartScroll(float) { m_boost.frame(); }

void GameSpeedPvp::headStartSpeed() { m_boost.speedStep(); }

void GameSpeedPvp::boostRows() {
    // The row work of a boost frame, in the same order as in scroll: the passed row goes, then new
    // ones are dealt. In between, rows below one and a half tiles are played for the player, so
    // there is no check for misses.
    recycleHeadRow();
    playRowsBelow(1.5f * m_tileSize.height);
    dealRowsToTop();
}

void GameSpeedPvp::headStartEnded() {
    // Hands the rows back to the normal scroll from a standstill. Until the speed passes the start
    // speed it gains a single step a frame, since the extra steps in scroll wait for that.
    schedule(schedule_selector(GameSpeedPvp::scroll));
    m_fSpeed = 0.f;
    unschedule(schedule_selector(GameSpeedPvp::headStartScroll));
    m_bBoosting = false;
    popupStart();
}

void GameSpeedPvp::extraScore() {
    if (!m_boost.extraFrame(m_nTilesHit)) return;
    m_nPvpScore = m_nTilesHit;
    showScore();
}

void GameSpeedPvp::shakeScore(float old) { m_boost.shake(old); }

// ---- end operations ------------------------------------------------------------------------

void GameSpeedPvp::preEnd(GameOverDef& record) {
    record.skipPlayOn = Sharer::shareApp()->shareUserData()->getIsXmasShow() && m_bFestival;
    record.ownResult = false;
    const float height = m_pBoard->getContentSize().height;
    // Turns the speed per frame into board heights per second, taking a frame as 0.016 s: a speed
    // of 16 on a board 1000 high gives 1. A board without height gives 0.
    record.speed = height > 0.f ? m_fSpeed / 0.016f / height : 0.f;
}

void GameSpeedPvp::end(Node* object) {
    m_boost.dropGuide(false);
    // Pauses this board's scheduled steps, the scroll and the room tick among them, without
    // removing them, unlike complete, which unschedules them.
    getScheduler()->pauseTarget(this);
    setTouchEnabled(false);
    GameLayer::end(object);
}

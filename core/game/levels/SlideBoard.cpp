// The slide games' bar, hint, collision and explosion.
#include "core/game/levels/SlideBoard.h"

#include <cmath>

#include "core/game/BoardTables.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

// Supplies the parts from which a slide game builds its round. The first touch starts the round,
// later touches slide or drag the bar, and the mode's check() uses lowBlackTile, touchesBar and
// recycleBottomRow to judge the rows that scroll past it. A collision leads to showAnimate(),
// which freezes the round and calls end() once the explosion has had its time. Bar, hint and
// explosion are children of the layer, while the tiles move with the scroll node, so comparing
// them needs a common space.
constexpr const char* kBarPicture = "whiteBlock.png";
constexpr int kBarZOrder = 2;
constexpr float kStripHeight = 60.f;
constexpr float kStripAbove = 100.f;
constexpr float kHandWidth = 90.f;
constexpr float kHandAbove = 50.f;
constexpr float kLineHeight = 3.f;
const Color3B kBarRed(255, 0, 0);

// The two rows of each pattern: two zig-zags, then one column twice.
constexpr int kPatterns[SlideBoard::kPatternCount][2] = {{0, 2}, {1, 3}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};

// The unsigned cast keeps the remainder within 0 to n - 1 even if the generator answers a negative
// number; n must not be 0.
int drawBelow(int n) { return static_cast<int>(static_cast<unsigned long>(engine::Random::next()) % static_cast<unsigned long>(n)); }

}  // namespace

// A pattern outside the table reads as pattern 0, so both rows are set whatever comes in.
void SlideBoard::patternRows(int pattern, int& first, int& second) {
    const int p = pattern >= 0 && pattern < kPatternCount ? pattern : 0;
    first = kPatterns[p][0];
    second = kPatterns[p][1];
}

std::vector<int> SlideBoard::makeColumnList() {
    std::vector<int> list;
    list.reserve(1 + 2 * kListPairs);
    list.push_back((engine::Random::next() & 1) + 1);
    int previous = -1;
    int pattern = drawBelow(kPatternCount);
    for (int i = 0; i < kListPairs; ++i) {
        if (pattern == previous && isSameColumnPattern(pattern)) pattern = (pattern + 1) % kPatternCount;
        int a = 0, b = 0;
        patternRows(pattern, a, b);
        list.push_back(a);
        list.push_back(b);
        previous = pattern;
        // After a same-column pair only patterns 0 and 1 are drawn, the two zig-zags. Pattern 4
        // followed by a draw of 1, for example, deals the columns 2, 2, 1, 3.
        pattern = isSameColumnPattern(pattern) ? drawBelow(2) : drawBelow(kPatternCount);
    }
    return list;
}

// Needs the layer's size and m_tileSize, so it runs after the base init. The sprite is cut at full
// width and narrowed by its scale: on a layer 640 wide, a widthScale of 0.3 gives a bar of 192.
// Code that needs the real width must therefore multiply by the scale or use boundingBox().
bool SlideBoard::buildBar(float yCells, float widthScale, float heightCells) {
    const Size size = getContentSize();
    const float h = m_tileSize.height;
    m_pBar = Sprite::create(kBarPicture, Rect(0.f, 0.f, size.width, heightCells * h));
    // Without a bar there is no game, so the caller's init fails; a missing line below is
    // tolerated.
    if (!m_pBar) return false;
    m_pBar->setColor(kBarRed);
    m_pBar->setAnchorPoint(Point(0.5f, 0.5f));
    m_pBar->setScaleX(widthScale);
    m_pBar->setPosition(Point(size.width / 2.f, yCells * h));
    addChild(m_pBar, kBarZOrder);
    m_pBarLine = Sprite::create(kBarPicture, Rect(0.f, 0.f, size.width, kLineHeight));
    if (m_pBarLine) {
        m_pBarLine->setColor(kBarRed);
        m_pBarLine->setPosition(Point(size.width / 2.f, yCells * h));
        addChild(m_pBarLine, kBarZOrder - 1);
    }
    return true;
}

// Places everything relative to the bar, so buildBar has to come first; without a bar the heights
// count from 0.
void SlideBoard::buildHint() {
    const Size size = getContentSize();
    const float barY = m_pBar ? m_pBar->getPositionY() : 0.f;
    m_pHintStrip = Sprite::create(kBarPicture, Rect(0.f, 0.f, size.width, kStripHeight));
    if (m_pHintStrip) {
        m_pHintStrip->setColor(kTileColor[kTileColorGrey]);
        m_pHintStrip->setOpacity(200);
        m_pHintStrip->setPosition(Point(size.width / 2.f, barY + kStripAbove));
        addChild(m_pHintStrip, kBarZOrder);
    }
    m_pHand = Sprite::create(kHandPicture);
    if (!m_pHand) {
        engine::log(engine::LogLevel::Warning, "levels: \"%s\" is missing; no hand on the hint", kHandPicture);
        return;
    }
    m_pHand->setColor(Color3B(0, 0, 0));
    // Scales the picture to 90 points wide, so one 180 wide gets 0.5; the test avoids a division
    // by zero.
    if (m_pHand->getContentSize().width > 0.f) m_pHand->setScale(kHandWidth / m_pHand->getContentSize().width);
    m_pHand->setPosition(Point(size.width / 2.f, barY + kHandAbove));
    addChild(m_pHand, kBarZOrder + 1);
    const float y = m_pHand->getPositionY();
    // The first move covers 0.3 of the width from the middle, later ones 0.6, each in one second.
    // It repeats until hideHint stops it.
    m_pHand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(1.f, Point(0.8f * size.width, y)),
                                 engine::MoveTo::create(1.f, Point(0.2f * size.width, y)))));
}

void SlideBoard::hideHint() {
    if (m_pHand) {
        m_pHand->stopAllActions();
        m_pHand->setVisible(false);
    }
    if (m_pHintStrip) m_pHintStrip->setVisible(false);
}

void SlideBoard::barToMiddle() {
    if (!m_pBar) return;
    // A slide still running would otherwise pull the bar away from the middle again.
    m_pBar->stopAllActions();
    m_pBar->setPositionX(getContentSize().width / 2.f);
}

float SlideBoard::getBarX() const { return m_pBar ? m_pBar->getPositionX() : 0.f; }

// Marks the black columns of the lowest row, then tries three places for the bar. With four cells
// of width cw and a scale of 0.45, the bar in the middle spans 1.1 to 2.9 cw and meets columns 1
// and 2; at x = -1 it meets only column 0, and just past the right edge only column 3. If all
// three are blocked, the bar's present place is returned.
float SlideBoard::clearBarX() {
    Sprite* lowest = getTouchableTile(0);
    if (!lowest || !m_pBar) return getBarX();
    const float cw = m_tileSize.width;
    std::vector<bool> black(static_cast<size_t>(kCols), false);
    for (Sprite* t : m_activeTiles) {
        // Tiles keep their own positions while the scroll node moves, so tiles dealt with one
        // shared y still compare equal.
        if (t->getTag() != kTileBlack || t->getPositionY() != lowest->getPositionY()) continue;
        const int k = static_cast<int>(t->getPositionX() / cw);
        if (k >= 0 && k < kCols) black[static_cast<size_t>(k)] = true;
    }
    const float width = getContentSize().width;
    const float half = m_pBar->getContentSize().width * m_pBar->getScaleX() / 2.f;
    for (float x : {width / 2.f, -1.f, width + 1.f}) {
        bool clear = true;
        for (int k = 0; k < kCols; ++k) {
            const bool meets = !(x + half < k * cw || (k + 1) * cw < x - half);
            clear = clear && !(meets && black[static_cast<size_t>(k)]);
        }
        if (clear) return x;
    }
    return getBarX();
}

Sprite* SlideBoard::lowBlackTile(float cells) {
    Sprite* tile = getTouchableTile(0);
    // The tile's own position ignores the scroll, so convert() comes first. A centre exactly on
    // the limit does not count as low yet.
    if (!tile || convert(tile->getPosition()).y >= cells * m_tileSize.height) return nullptr;
    return tile;
}

// Tile and bar hang under different parents, so both boxes are brought into world space. Sizes are
// taken over unconverted, which matches only while the layer and the scroll node are not scaled.
bool SlideBoard::touchesBar(Sprite* tile) const {
    if (!tile || !m_pBar) return false;
    const Point centre = m_pTiles->convertToWorldSpace(tile->getPosition());
    const Rect cell(centre.x - m_tileSize.width / 2.f, centre.y - m_tileSize.height / 2.f, m_tileSize.width,
                    m_tileSize.height);
    const Rect box = m_pBar->boundingBox();
    const Point origin = convertToWorldSpace(box.origin);
    return cell.intersectsRect(Rect(origin.x, origin.y, box.size.width, box.size.height));
}

void SlideBoard::recycleBottomRow() {
    if (m_activeTiles.empty() || convert(m_activeTiles.front()->getPosition()).y >= -1.5f * m_tileSize.height) return;
    // The front is read anew each time, since recycling shifts the list.
    for (int i = 0; i < kCols && !m_activeTiles.empty(); ++i) recycleTile(m_activeTiles.front());
}

void SlideBoard::explode(int zOrder) {
    // m_pExplosion can name only one explosion, so an earlier one has to leave the layer first.
    removeExplosion();
    m_pExplosion = engine::ParticleSystemQuad::create(kExplosionList);
    // A list that does not load costs only the effect; showAnimate still goes on to end().
    if (!m_pExplosion) {
        engine::log(engine::LogLevel::Warning, "levels: \"%s\" does not load; no explosion", kExplosionList);
        return;
    }
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kExplosionPicture)) {
        m_pExplosion->setTexture(texture);
    }
    const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
    const engine::Color4F none(0.f, 0.f, 0.f, 0.f);
    m_pExplosion->setStartColor(white);
    m_pExplosion->setEndColor(white);
    m_pExplosion->setStartColorVar(none);
    m_pExplosion->setEndColorVar(none);
    m_pExplosion->setStartSize(20.f);
    m_pExplosion->setEndSize(20.f);
    m_pExplosion->setStartSpin(0.f);
    m_pExplosion->setEndSpin(90.f);
    m_pExplosion->setEndSpinVar(360.f);
    const Point bar = m_pBar ? m_pBar->getPosition() : Point(getContentSize().width / 2.f, 0.f);
    m_pExplosion->setPosition(Point(bar.x, bar.y + 0.2f * m_tileSize.height));
    addChild(m_pExplosion, zOrder);
}

void SlideBoard::removeExplosion() {
    if (!m_pExplosion) return;
    m_pExplosion->removeFromParentAndCleanup(true);
    m_pExplosion = nullptr;
}

// Stopping the selectors first keeps scroll() and check() from judging the same collision again,
// and m_bEnded turns further touches away. The delayed end() is an action of this layer.
void SlideBoard::showAnimate() {
    unscheduleAllSelectors();
    m_bEnded = true;
    setTouchEnabled(false);
    explode(kExplosionZOrder);
    runAction(engine::Sequence::create(engine::DelayTime::create(kExplosionDelay),
                                       engine::CallFunc::create([this] { end(); })));
}

void SlideBoard::slideBarTo(engine::Touch* touch) {
    if (!m_pBar) return;
    const float x = convertTouchToNodeSpace(touch).x;
    const float width = getContentSize().width;
    m_pBar->stopAllActions();
    // The time grows with the distance: half the width takes 1/6 s and the full width 1/3 s.
    const float duration = width > 0.f ? std::fabs(x - m_pBar->getPositionX()) / (3.f * width) : 0.f;
    m_pBar->runAction(engine::MoveTo::create(duration, Point(x, m_pBar->getPositionY())));
}

void SlideBoard::moveBarTo(engine::Touch* touch) {
    if (!m_pBar) return;
    // A drag replaces the slide from touch-down; left running, that slide would fight the finger.
    m_pBar->stopAllActions();
    m_pBar->setPositionX(convertTouchToNodeSpace(touch).x);
}

// The touch that starts or resumes the round also steers, so the bar heads for the finger at once.
// Returning true claims the touch for the moves that follow.
bool SlideBoard::onTouchBegan(engine::Touch* touch) {
    if (m_bEnded) return false;
    if (!m_bStarted) {
        start();
    } else if (m_bPaused) {
        // Back from the background the rows wait for the finger, as the tile board's do.
        resume();
    }
    slideBarTo(touch);
    return true;
}

void SlideBoard::onTouchMoved(engine::Touch* touch) {
    // The round can end while the finger is still down.
    if (m_bEnded) return;
    moveBarTo(touch);
}

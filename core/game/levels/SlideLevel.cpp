// The slide levels: the rows from fragments, the finish line and its stars, the pass, the fail
// and the note that two hits close together play only once.
#include "core/game/levels/SlideLevel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/app/Sharer.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/levels/UIGameOverLv.h"
#include "core/ui/ProgressBar.h"
#include "core/util/Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::Rect;
using engine::Sprite;

namespace {

// Runs one level of finite length. reload() draws the rows as text and counts their black tiles,
// newRow() turns one entry into tiles at a time and lays the finish line on the last, and check()
// decides each frame between pass, collision and a tile gone by. Either outcome sets m_bPassed and
// m_bBlocked before showAnimate(), because end() reads the result only after the explosion. A pass
// of the furthest level reached moves the stored level on.
constexpr int kResultZOrder = 3;
constexpr float kFinishLineHeight = 12.f;
constexpr float kFinishBelowBar = 100.f;     // the pass is judged this far under the bar
constexpr int kStarCount = 4;
const engine::Color3B kFinishGreen(0, 255, 0);

}  // namespace

// Entries are rows: a number is a black column, an underscore joins two columns in one row, and -1
// leaves the row white. Each fragment ends in a comma so that they can be strung together, and its
// columns must stay within 0 to 3.
const char* const SlideLevel::kFragments[kFragmentCount] = {
    "1,3,-1,2,0,0,-1,1,2,-1,",       "2,1,1,3,0,-1,-1,1,2,3,-1,",   "2_0,-1,2,-1,0,2,-1,3,0,-1,",
    "0,2,2,1,2,-1,3,0,1,-1,",        "1_3,-1,1,2,2,-1,3,-1,0,2,-1,", "2,2,0,0,-1,1,1_3,1,2,-1,",
    "1,1,0,2,-1,1_3,2,2,1,-1,",
};

// Indexed by level and scaled to the cell in reload(). On the reference cell the first level takes
// 3000 frames from speed 10 to 25, the last 150.
const float SlideLevel::kLevelAccel[kLevelCount] = {0.005f, 0.02f, 0.03f, 0.04f, 0.04f, 0.04f,
                                                    0.04f,  0.05f, 0.06f, 0.07f, 0.09f, 0.1f};

// The value is the furthest level reached, and kLevelCount itself is valid: it means the last
// level was passed.
int SlideLevel::storedLevel() {
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kLevelKey, 0);
    if (stored < 0 || stored > kLevelCount) {
        engine::log(engine::LogLevel::Warning, "levels: stored level %d is out of range; read as %d", stored,
                    std::clamp(stored, 0, kLevelCount));
    }
    return std::clamp(stored, 0, kLevelCount);
}

// Has to agree with the tiles newRow() deals. The first fragment has seven single columns and
// three -1 rows, so it adds 7.
int SlideLevel::targetOf(const std::vector<std::string>& rows) {
    int total = 0;
    for (const std::string& row : rows) {
        if (row.empty() || row == "-1") continue;
        total += row.find('_') != std::string::npos ? 2 : 1;
    }
    return total;
}

SlideLevel::~SlideLevel() { engine::TextureCache::getInstance()->removeTextureForKey("cloud.png"); }

void SlideLevel::setLevel(int level) { m_nLevel = std::clamp(level, 0, kLevelCount - 1); }

void SlideLevel::makeList(int level) {
    std::string text;
    const int n = std::clamp(level, 0, kLevelCount - 1);
    // Level 0 gets one fragment, level 1 seven and level 2 thirteen.
    for (int i = 0; i < 6 * n + 1; ++i) {
        text += kFragments[static_cast<unsigned long>(engine::Random::next()) % kFragmentCount];
    }
    // With the -1 that closes the last fragment this makes four white rows, and the finish lies on
    // the fourth.
    text += "-1,-1,-1";
    m_vRows = Sharer::split(text, ",");
    m_nTotal = targetOf(m_vRows);
}

bool SlideLevel::init() {
    // Set ahead of the base init, so a board laid out there already has two blank rows.
    m_nBlankRows = 2;
    if (!GameModes::init()) return false;
    if (!buildBar(0.4f, 0.45f, 0.25f)) return false;
    buildHint();
    // GameModes::init has just hidden it; a level has a known length to show.
    if (m_pProgressBar) m_pProgressBar->setVisible(true);
    return true;
}

void SlideLevel::reload() {
    m_nRowPos = 0;
    m_nLastHitMs = 0;
    m_bPassed = m_bBlocked = false;
    // The rows must exist before the base reload, as reset() deals the start rows through
    // newRow().
    makeList(m_nLevel);
    GameModes::reload();
    barToMiddle();
    if (m_pStartLabel) {
        m_pStartLabel->stopAllActions();
        m_pStartLabel->setVisible(false);
    }
    // Replaces the common acceleration that GameModes::init worked out.
    m_fAccel = kLevelAccel[std::clamp(m_nLevel, 0, kLevelCount - 1)] * cellSpeedFactor();
    if (m_pFinishLine) m_pFinishLine->setVisible(false);
    if (m_pFinishStars) m_pFinishStars->setVisible(false);
    progress();
}

void SlideLevel::start() {
    GameModes::start();
    hideHint();
    removeExplosion();
    m_bPaused = false;
    m_bStarted = true;
}

// Each row stands one cell above the last active tile, or at half a cell on an empty board. Once
// the list is used up the rows come out all white, so the board can scroll on past the finish.
void SlideLevel::newRow() {
    m_nRowIndex += 1;
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    const int count = static_cast<int>(m_vRows.size());
    std::vector<bool> black(static_cast<size_t>(kCols), false);
    if (m_nRowPos < count) {
        const std::string row = m_vRows[static_cast<size_t>(m_nRowPos)];
        m_nRowPos += 1;
        for (const std::string& part : Sharer::split(row, "_")) {
            char* end = nullptr;
            const long column = std::strtol(part.c_str(), &end, 10);
            // Only a part that is a whole number from 0 up makes a black tile, so "1_3" blackens
            // columns 1 and 3 and "-1" none.
            if (part.empty() || *end != '\0' || column < 0) continue;
            if (column < kCols) black[static_cast<size_t>(column)] = true;
        }
    }
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        const int tag = black[static_cast<size_t>(k)] ? kTileBlack : kTileWhite;
        tile->setPosition(Point((k + 0.5f) * w, y));
        tile->setTag(tag);
        tile->setColor(getTileColor(tag));
    }
    if (m_nRowPos == count) {
        // Stepping past count keeps later rows from moving the finish again.
        m_nRowPos = count + 1;
        placeFinish(y);
    }
}

// Line and stars are created at the first finish and reused afterwards. As children of m_pTiles
// they scroll with the rows.
void SlideLevel::placeFinish(float y) {
    const float width = getContentSize().width;
    if (!m_pFinishLine) {
        m_pFinishLine = Sprite::create("whiteBlock.png", Rect(0.f, 0.f, width, kFinishLineHeight));
        if (m_pFinishLine) {
            m_pFinishLine->setColor(kFinishGreen);
            m_pTiles->addChild(m_pFinishLine, 2);
        }
    }
    if (!m_pFinishStars) {
        m_pFinishStars = engine::Node::create();
        for (int i = 0; i < kStarCount; ++i) {
            Sprite* star = Sprite::create("star.png");
            if (!star) continue;
            if (star->getContentSize().width > 0.f) star->setScale(0.8f * m_tileSize.width / star->getContentSize().width);
            // Offsets of -1.5, -0.5, 0.5 and 1.5 cells put a star over each of the four columns.
            star->setPosition(Point((i - 1.5f) * m_tileSize.width, 0.f));
            m_pFinishStars->addChild(star);
        }
        m_pTiles->addChild(m_pFinishStars, 3);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_pFinishLine), m_pFinishStars}) {
        if (!node) continue;
        node->setPosition(Point(width / 2.f, y));
        node->setVisible(true);
    }
}

// The finish is judged before the tiles, so a pass wins if both would fall in the same frame.
// m_bBlocked then keeps the outcome from being decided twice.
void SlideLevel::check() {
    if (m_bBlocked) return;
    recycleBottomRow();
    if (m_pFinishLine && m_pFinishLine->isVisible() && m_pBar) {
        // The bar belongs to the layer and the line to m_pTiles, so the bar is carried through
        // world space into the tiles' space.
        const Point bar = m_pTiles->convertToNodeSpace(convertToWorldSpace(m_pBar->getPosition()));
        const Point judge(bar.x, bar.y - kFinishBelowBar);
        const Rect line = m_pFinishLine->boundingBox();
        // A fast board moves the line further than its own height in a frame; a line already
        // past the point has reached the bar as well.
        if (line.containsPoint(judge) || line.getMaxY() < judge.y) {
            m_bPassed = true;
            m_bBlocked = true;
            showAnimate();
            return;
        }
    }
    Sprite* tile = lowBlackTile(1.f);
    if (!tile) return;
    // The bar covers about 0.275 to 0.525 cells in height. A tile centred just under 1 cell
    // already reaches down to it, so from there on only the sideways position decides.
    if (touchesBar(tile)) {
        m_bPassed = false;
        m_bBlocked = true;
        showAnimate();
        return;
    }
    // A tile that gets below 0.7 cells without meeting the bar counts as hit. At most one is taken
    // per frame, so the pair of a "1_3" row falls on separate frames.
    if (convert(tile->getPosition()).y < 0.7f * m_tileSize.height) touch(tile);
}

void SlideLevel::touch(Sprite* tile) {
    if (!tile) return;
    hitTile(tile);
    const int64_t now = Utils::getMilliSecond();
    if (now - m_nLastHitMs > kNoteGapMs && BoardHooks::sounds().playTouchEffect) BoardHooks::sounds().playTouchEffect(true);
    // Updated even when the note is skipped, so in a run of hits each close to the one before only
    // the first sounds.
    m_nLastHitMs = now;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nTilesHit);
    setScoreText(text);
    progress();
}

void SlideLevel::pause() {
    SlideBoard::pause();
    // The slide is the bar's own action, so it is stopped here as well; the next touch gives it a
    // new target.
    if (m_pBar) m_pBar->stopAllActions();
}

void SlideLevel::resume() { SlideBoard::resume(); }

void SlideLevel::showAnimate() {
    unscheduleAllSelectors();
    m_bEnded = true;
    setTouchEnabled(false);
    explode(kExplosionZOrder);
    runAction(engine::Sequence::create(engine::DelayTime::create(kExplosionDelay),
                                       engine::CallFunc::create([this] { end(); })));
}

void SlideLevel::end() {
    unscheduleAllSelectors();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene or a result screen only the display is skipped; the progress below
    // is still stored.
    if (UIGameOverLv* result = scene ? UIGameOverLv::create() : nullptr) {
        scene->addChild(result, kResultZOrder, kTagGameOver);
        // Runs before the store changes, so storedLevel() still gives the old value here.
        result->initResult(kName, m_nTilesHit, m_bPassed, m_nLevel);
    }
    // With 5 stored, passing level 3 changes nothing and passing level 5 stores 6.
    if (m_bPassed && m_nLevel >= storedLevel()) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(kLevelKey, m_nLevel + 1);
        store->flush();
    }
}

bool SlideLevel::onTouchBegan(engine::Touch* touch) {
    if (m_bBlocked) return false;
    return SlideBoard::onTouchBegan(touch);
}

void SlideLevel::onTouchMoved(engine::Touch* touch) {
    if (m_bBlocked) return;
    SlideBoard::onTouchMoved(touch);
}

// The bar comes back without a parent, or null if the picture fails, so the caller has to check it
// and add it to a node.
Sprite* SlideLevel::finishBlock() {
    const float h = m_tileSize.height;
    Sprite* bar = Sprite::create("whiteBlock.png", Rect(0.f, 0.f, getContentSize().width, 0.25f * h));
    if (!bar) return nullptr;
    bar->setColor(engine::Color3B(255, 0, 0));
    bar->setScaleX(0.5f);
    bar->setPosition(Point(getContentSize().width / 2.f, 0.3f * h));
    return bar;
}

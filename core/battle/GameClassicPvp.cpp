// The classic battle board: tap-driven rows under the battle room's cycle.
#include "core/battle/GameClassicPvp.h"

#include <algorithm>
#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

// Runs the tap-driven battle board on top of the room cycle in GamePvpBase. startTick schedules
// tickLoading, which feeds the base's tick, and close takes that schedule away again. Touches
// count only while the cycle is in its playing state: a hit on a black tile adds a point, a white
// tile takes points away. push scrolls the rows down by one tile and adds a new row, and done, the
// scroll's callback, redraws the score and allows the next penalty. The score lives in
// m_nPvpScore, which the base reads when it syncs with the room.
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
// The sub-mode in which touchAfter moves the black tiles of the higher rows to other columns.
constexpr int kSubModeChange = 2;
// The sub-mode for which init sets the repeat limit to 0.
constexpr int kSubModeNoRepeat = 3;

}  // namespace

GameClassicPvp* GameClassicPvp::create(int subMode) {
    // A static method writes kRows and kCols, so they are shared state and not the board's own.
    // They are set before the constructor runs, and init sets them again ahead of the base's
    // set-up.
    kRows = kCols = 4;
    auto* board = new GameClassicPvp(subMode);
    board->m_nMode = kGameModeSpeedPvp;
    if (!board->init()) {
        engine::log(LogLevel::Error, "battle: the classic battle board could not be built");
        delete board;
        return nullptr;
    }
    board->setTag(1);
    board->autorelease();
    return board;
}

GameClassicPvp::GameClassicPvp(int subMode) : GamePvpBase(subMode) {}

bool GameClassicPvp::init() {
    kRows = kCols = 4;
    if (!GamePvpBase::init()) return false;
    // Has to follow the base's init: the new tiles are made from m_pTileTexture and the tile size
    // and become children of m_pTiles, so all three must be set by then.
    if (!replaceTilePool(kTilePool)) return false;
    if (m_nSubMode == kSubModeNoRepeat) m_nRepeatLimit = 0;
    // push goes to the finish once the row index reaches this target, and at 100000000 rows the
    // battle's clock runs out long before that.
    m_nTarget = m_nTotal = kTarget;
    return true;
}

void GameClassicPvp::onEnter() {
    PkManager::outputAddTimeLog("GameClassicPvp::onEnter");
    GamePvpBase::onEnter();
    if (!m_pTimeLabel) {
        const float sx = viewScale();
        const Size size = getContentSize();
        m_pTimeLabel = engine::LabelTTF::create("", kUiFont, 60.f * sx);
        if (m_pTimeLabel) {
            // The font is enlarged by the view scale and the node shrunk by the same factor, which
            // keeps the size on the board while the glyphs get more pixels: at scale 2 a 120 point
            // font is shown at 0.5.
            m_pTimeLabel->setScale(1.f / sx);
            m_pTimeLabel->setColor(Color3B(255, 0, 0));
            m_pTimeLabel->setPosition(Point(size.width / 2.f, size.height - kTimeLabelDrop));
            m_pTimeLabel->setVisible(false);
            addChild(m_pTimeLabel, 60);
        }
    }
    // onTouchBegan refuses touches until this is set, so a board that has not been entered plays
    // no tile.
    m_bReady = true;
}

void GameClassicPvp::addBg(const Rect& rect) { addBattleBackground(rect); }

engine::Texture2D* GameClassicPvp::createBatchTiles() { return createStrokeBatch(kTilePool); }

Sprite* GameClassicPvp::getFreeTile() { return takeFreeTile(); }

void GameClassicPvp::recycleTile(Node* tile) {
    if (!tile) return;
    GameLayer::recycleTile(tile);
}

Color3B GameClassicPvp::getTileColor(int tag) {
    // A black tile takes a random entry of m_blackColors. The empty list is ruled out first, since
    // the remainder would otherwise divide by zero.
    if (tag == kTileBlack && !m_blackColors.empty()) {
        return m_blackColors[static_cast<size_t>(engine::Random::next()) % m_blackColors.size()];
    }
    return GameLayer::fixedTileColor(tag);
}

// ---- the room cycle's hooks ----------------------------------------------------------------

void GameClassicPvp::startTick() {
    schedule(schedule_selector(GameClassicPvp::tickLoading), tickStep());
}

void GameClassicPvp::tickLoading(float dt) { tick(dt); }

// The counterpart of startTick: without the tickLoading schedule the room cycle gets no more time.
// closeRoom calls this just before complete.
void GameClassicPvp::close() {
    JRPC::CleanNetCache();
    unschedule(schedule_selector(GameClassicPvp::tickLoading));
}

// Called by countDown as play begins; puts the start label on the first touchable tile. Nothing
// moves if the label is already visible or there is no such tile.
void GameClassicPvp::beginClick() {
    Analytics::event("duizhan_click");
    if (!m_pStartLabel || m_pStartLabel->isVisible()) return;
    Sprite* first = getTouchableTile(0);
    if (!first) return;
    const float sx = viewScale();
    const float width = m_pStartLabel->getContentSize().width;
    // Fits the label into the tile less a margin of 10. At view scale 1, a label 200 wide on a
    // tile 160 wide gets min(1, 150 / 200) = 0.75, and the factor 0.9 below makes that 0.675. A
    // label of no width skips the division.
    const float s = width > 0.f ? std::min(1.f / sx, (m_tileSize.width - 10.f * sx) / width) : 1.f / sx;
    m_pStartLabel->setPosition(first->getPosition());
    m_pStartLabel->setOpacity(255);
    m_pStartLabel->setVisible(true);
    m_pStartLabel->setScale(0.9f * s);
}

// ---- a battle ------------------------------------------------------------------------------

void GameClassicPvp::reload() {
    // The base's reload may already schedule the tick when the room is entered directly. The tick
    // cannot run before this method returns, so the score and time cleared below are 0 at the
    // first step.
    GamePvpBase::reload();
    if (m_pStartLabel) {
        m_pStartLabel->stopAllActions();
        m_pStartLabel->setVisible(false);
    }
    clearNewRedDot();
    removeFinish(m_pFinish);
    m_fTimeEscaped = 0.f;
    m_nPvpScore = 0;
    m_bErrorShown = false;
    showScore();
    if (m_pProgressBar) {
        m_pProgressBar->setVisible(true);
        m_pProgressBar->setColor(Color3B(0, 255, 0));
        m_pProgressBar->setPercentage(100.f);
    }
}

void GameClassicPvp::reset() {
    m_nLastBlackCol = -1;
    clearTiles();
    // The bottom row is filler: its tiles look white but carry the blank tag, which neither loop
    // in onTouchBegan accepts.
    m_nBlankRows = 1;
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, 0.5f * h));
        tile->setTag(kTileBlank);
        tile->setColor(getTileColor(kTileWhite));
    }
    // Tiles are taken from left to right and from the bottom row upwards. This keeps m_activeTiles
    // in row order, which getColorPos and newRow count on.
    for (int row = 1; row < m_nStartRows; ++row) {
        const int b = getBlackTileIndex();
        for (int k = 0; k < m_nColumns; ++k) {
            Sprite* tile = getFreeTile();
            const int tag = k == b ? kTileBlack : kTileWhite;
            tile->setPosition(Point((k + 0.5f) * w, (row + 0.5f) * h));
            tile->setTag(tag);
            tile->setOpacity(tag == kTileBlack ? 255 : 64);
            tile->setColor(getTileColor(tag));
        }
    }
}

void GameClassicPvp::start() { GameLayer::start(); }

void GameClassicPvp::newRow() {
    m_nRowIndex += 1;
    int b = getBlackTileIndex();
    // The row has columns 0 to 3. A larger index would leave it without a black tile to hit, so a
    // random column replaces it.
    if (b > 3) b = static_cast<int>(engine::Random::next() % 4);
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // The last active tile is in the top row, so the new row goes one tile height above it: with
    // tiles 100 high and a top row at 350, y is 450. On an empty board the row starts at half a
    // tile.
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    for (int k = 0; k < 4; ++k) {
        Sprite* tile = getFreeTile();
        tile->setPosition(Point((k + 0.5f) * w, y));
        m_pTiles->reorderChild(tile, kRowZOrder);
        if (k == b) {
            tile->setTag(kTileBlack);
            tile->setColor(getTileColor(kTileBlack));
            tile->setOpacity(255);
            newRowCallback(b, static_cast<int>(y), tile);
        } else {
            tile->setOpacity(64);
            tile->setTag(kTileWhite);
            tile->setColor(getTileColor(kTileWhite));
        }
    }
}

void GameClassicPvp::showScore() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nPvpScore);
    setScoreText(text);
}

// Black tiles are tried first, with the widened test, and white ones afterwards by their exact
// box. A touch just beside a black tile can thus count as a hit before the white neighbour turns
// it into an error.
bool GameClassicPvp::onTouchBegan(engine::Touch* finger) {
    // Only the battle's own time counts: no tile is played before the count-down has ended.
    if (m_bEnded || !m_bReady || m_nPvpState != kPvpPlaying) return false;
    const std::vector<Sprite*> row = hitRow();
    // With no row left to hit, the touch ends the battle.
    if (row.empty()) {
        complete();
        return true;
    }
    const Point p = m_pTiles->convertTouchToNodeSpace(finger);
    for (Sprite* tile : row) {
        if (tile->getTag() != kTileBlack || !hitWidened(tile, p)) continue;
        // Every hit draws a new budget of wide tries.
        m_nWideCount = 0;
        m_nWideBudget = static_cast<int>(engine::Random::next() % 5);
        touch(tile);
        // The point is added at once but drawn by done, when the row move has ended.
        m_nPvpScore += 1;
        return true;
    }
    // One error at a time: the next white tile counts only after a correct hit's row move.
    if (m_bErrorShown) return false;
    for (Sprite* tile : row) {
        if (tile->getTag() != kTileWhite || !tile->boundingBox().containsPoint(p)) continue;
        flashError(tile);
        touchError(tile);
        if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
        return true;
    }
    return false;
}

void GameClassicPvp::touch(Sprite* tile) {
    if (!tile) return;
    GameLayer::touch(tile);
}

// Scrolls one tile height down with done as the callback, while newRow fills up the top. From the
// target index on, the finish is pushed in and no row is added.
void GameClassicPvp::push() {
    const float h = m_tileSize.height;
    if (m_nRowIndex < m_nTarget) {
        markPassedTiles();
        scrollBy(-h, [this] { done(); });
        newRow();
        return;
    }
    pushIntoFinish(m_pFinish, m_nTarget);
}

void GameClassicPvp::done() {
    GameLayer::done();
    showScore();
    m_bErrorShown = false;
}

void GameClassicPvp::touchError(Sprite* tile) {
    m_bErrorShown = true;
    // The score stops at 0: from 1 it becomes max(1 - 2, 0) = 0, although the label still reads
    // "-2".
    m_nPvpScore = std::max(m_nPvpScore - 2, 0);
    const float sx = viewScale();
    if (engine::LabelTTF* minus = engine::LabelTTF::create("-2", kUiFont, 50.f * sx)) {
        minus->setScale(1.f / sx);
        minus->setColor(Color3B(0, 0, 255));
        minus->setPosition(tile->getPosition());
        m_pScroll->addChild(minus, kRowZOrder + 1);
        Point target = tile->getPosition();
        if (m_pScoreLabel && m_pScoreLabel->getParent()) {
            // The score label has another parent, so its position goes through world space into
            // that of m_pScroll, where the "-2" moves. Without a placed score label the target
            // stays the tile's own position.
            target = m_pScroll->convertToNodeSpace(m_pScoreLabel->getParent()->convertToWorldSpace(m_pScoreLabel->getPosition()));
        }
        // The label rests for half a second and flies for another half. moveEnd then removes it
        // and redraws the score, so the loss shows on arrival unless done has redrawn the score
        // sooner.
        minus->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::EaseExponentialIn::create(engine::MoveTo::create(0.5f, target)),
                                                  engine::CallFuncN::create([this](Node* n) { moveEnd(n); })));
    }
    if (m_pTimeLabel) {
        m_pTimeLabel->setVisible(true);
        // A hide still waiting is cancelled first, so a new error restarts the two seconds: errors
        // at 0 and 1.5 seconds hide the label at 3.5.
        unschedule("classic_time_shown");
        scheduleOnce([this](float) { timeShowEnd(); }, kTimeShown, "classic_time_shown");
    }
}

void GameClassicPvp::moveEnd(Node* label) {
    if (label) label->removeFromParent();
    showScore();
}

void GameClassicPvp::timeShowEnd() {
    if (m_pTimeLabel) m_pTimeLabel->setVisible(false);
}

Sprite* GameClassicPvp::getListBoj(int n) {
    if (n < 0 || n >= static_cast<int>(m_activeTiles.size())) return nullptr;
    return m_activeTiles[static_cast<size_t>(n)];
}

// A count of 0 gives 0 and avoids a division by zero. That is no valid index into an empty list,
// so changeBlackTiles checks for one before it calls.
int GameClassicPvp::getNewBlackIndex(int count) {
    return count > 0 ? static_cast<int>(engine::Random::next() % static_cast<unsigned long>(count)) : 0;
}

void GameClassicPvp::changeBlackTiles(const std::vector<Sprite*>& candidates) {
    if (candidates.empty()) return;
    Sprite* tile = candidates[static_cast<size_t>(getNewBlackIndex(static_cast<int>(candidates.size())))];
    tile->setTag(kTileBlack);
    tile->setColor(getTileColor(kTileBlack));
}

void GameClassicPvp::touchAfter(Sprite*) {
    if (m_nSubMode != kSubModeChange) return;
    // From the fourth row up every row's black tile moves to another of its tiles.
    std::vector<Sprite*> candidates;
    for (size_t i = 0; i < m_activeTiles.size(); ++i) {
        const int rowNumber = static_cast<int>(i) / m_nStartRows + 1;
        Sprite* tile = m_activeTiles[i];
        if (rowNumber >= 4) {
            if (tile->getTag() == kTileBlack) {
                tile->setTag(kTileWhite);
                tile->setColor(getTileColor(kTileWhite));
            } else if (tile->getTag() == kTileWhite || tile->getTag() == kTileBlank) {
                // The tile that was black is recoloured in the branch above and not offered here,
                // so the draw cannot put the black tile back in its old place.
                candidates.push_back(tile);
            }
        }
        if ((i + 1) % static_cast<size_t>(m_nStartRows) == 0) {
            // Rows below the fourth add no candidates, and an empty list leaves the row as it is.
            changeBlackTiles(candidates);
            candidates.clear();
        }
    }
}

// ---- the end -------------------------------------------------------------------------------

void GameClassicPvp::complete() {
    // A child with the game-over tag means the end has already been shown; a second call must not
    // save or show it again.
    if (getChildByTag(m_nGameOverTag)) return;
    addAdTime();
    Sharer::shareApp()->shareUserData()->saveGameData(true);
    clean();
    unscheduleAllSelectors();
    setTouchEnabled(false);
    showBattleResult();
    if (m_pFinish) {
        // The finish's position is taken from tile space through world space into the board's.
        // Moving the scroll by its negative height brings the finish down to the board's lower
        // edge: found at 300, it moves by -300.
        const Point bottom = m_pBoard->convertToNodeSpace(m_pTiles->convertToWorldSpace(m_pFinish->getPosition()));
        m_pScroll->runAction(engine::MoveBy::create(m_fMoveDuration, Point(0.f, -bottom.y)));
    }
    setScoreVisible(false);
    m_bEnded = true;
}

void GameClassicPvp::end(const Point& point, const Color3B& color) {
    // A Classic record, whatever the scene's mode, with no tile score.
    GameOverDef record = endRecord(point, color);
    record.mode = kGameModeClassic;
    record.score = 0;
    GameLayer::end(record);
}

void GameClassicPvp::resume(engine::Ref*) {
    JRPC::CleanNetCache();
    getScheduler()->resumeTarget(this);
}

// With its schedules paused the board gets no tick, so the room cycle stands still until resume.
void GameClassicPvp::pause(engine::Ref*) { getScheduler()->pauseTarget(this); }

void GameClassicPvp::backToHome(engine::Ref* object) {
    // Leaving needs the room cycle's consent in m_bCanLeave and happens once, as m_bHalted is set
    // at the end.
    if (!m_bCanLeave || m_bHalted) return;
    // Schedules stop before the overlay and markers go, so no later tick works on a board that is
    // leaving.
    unscheduleAllSelectors();
    dropOverlay();
    removeColorBlocksInBegin();
    JRPC::CleanNetCache();
    GamePvpBase::backToHome(object);
    m_bHalted = true;
}

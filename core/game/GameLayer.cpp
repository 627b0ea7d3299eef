// The tile board: deal, hit test, one-row move, tap animation, colours and the end of a game.
#include "core/game/GameLayer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameArcade.h"
#include "core/game/GameDelegate.h"
#include "core/game/Sound.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "core/util/Tools.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::UserDefault;

namespace {

// Runs a board of pooled tiles: it deals rows, turns taps into hits and ends the game.
// onTouchBegan looks at the lowest row that still has a touchable tile. A hit goes through touch,
// hitTile and push, which scrolls one row, deals a new one on top and later recycles the lowest; a
// white tile goes through end, saveData and toGameOver. m_activeTiles lists rows from the bottom
// up, kCols tiles each from the left, and the index arithmetic depends on that order. reload
// starts afresh, while save continues an ended game with its count kept.
constexpr const char* kTileTexture = "whiteBlock.png";
constexpr const char* kScoreFont = "score_font.fnt";
constexpr const char* kScoreFontPage = "score_font.png";
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr const char* kTilesMovementKey = "tiles_movement";
constexpr const char* kTapAnimationKey = "tap_animation";
constexpr const char* kNewRedDotKey = "new_red_dot_show_3";
constexpr const char* kAutoThemeKey = "auto_theme";
constexpr const char* kSelectedColorsKey = "SelectedColors";
constexpr float kBaseMoveDuration = 0.15f;
constexpr float kMaxMovementFactor = 10.f;
constexpr int kModeCount = 16;

// Falls back to 1 without a view or with a scale that is not positive, so callers can divide by
// the result.
float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}
float viewScaleY() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleY() > 0.f ? view->getScaleY() : 1.f;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Quietly: most of the time there is nothing to remove.
void removeFromScene(int tag) {
    engine::Scene* scene = runningScene();
    if (Node* child = scene ? scene->getChildByTag(tag) : nullptr) scene->removeChild(child, true);
}

UserData* userData() { return Sharer::shareApp()->shareUserData(); }

// "tiles_movement" is a factor of the move's base duration; a damaged value gets the default.
float moveDurationFromStore() {
    const float factor = UserDefault::getInstance()->getFloatForKey(kTilesMovementKey, 1.f);
    // Written as a negated range test so that NaN is refused too, as every comparison with it is
    // false. A factor of 2 gives a move of 0.3 s.
    if (!(factor >= 0.f && factor <= kMaxMovementFactor)) {
        engine::log(LogLevel::Warning, "board: stored tile movement %f refused, using 1", static_cast<double>(factor));
        return kBaseMoveDuration;
    }
    return factor * kBaseMoveDuration;
}

// The scheduler of notifications wants a pointer to a base-class method. The cast holds only
// because the observer registered with it is a GameLayer.
engine::SEL_CallFuncO observer(void (GameLayer::*method)(engine::Ref*)) {
    return static_cast<engine::SEL_CallFuncO>(method);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------

void GameLayer::installHooks() {
    // The hook looks for the board when it is called and keeps no pointer to one, so it may
    // outlive any single board.
    HostNatives::hooks().againToPlay = [] { GameLayer::againToPlay(); };
    BoardHooks::services().submitScore = [](int reportIndex, int score) {
        if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->submitScore(reportIndex, score);
    };
}

void GameLayer::againToPlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    GameLayer* board = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // The cast result is assigned on each pass, so board is null after the loop when no child
        // is a GameLayer.
        if ((board = dynamic_cast<GameLayer*>(child))) break;
    }
    if (!board) return;
    if (engine::Node* panel = board->getChildByTag(board->getGameOverTag())) panel->removeFromParent();
    board->reload();
}

GameLayer::GameLayer(int subMode) : m_nSubMode(subMode) {
    m_fMoveDuration = moveDurationFromStore();
    m_tLastStart = m_tRoundStart = engine::Clock::nowSeconds();
    // A board of 4 rows starts with one blank row, a board of 6 with two.
    m_nBlankRows = kRows < 6 ? 1 : 2;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // resume and pause are overloaded; the inner cast picks the version that takes a notification
    // object.
    centre->addObserver(this, observer(static_cast<void (GameLayer::*)(engine::Ref*)>(&GameLayer::resume)),
                        kNotificationDidEnterForeground, nullptr);
    centre->addObserver(this, observer(static_cast<void (GameLayer::*)(engine::Ref*)>(&GameLayer::pause)),
                        kNotificationDidEnterBackground, nullptr);
    centre->addObserver(this, observer(&GameLayer::onAdStatusChanged), kNotificationAdChanged, nullptr);
    UniqueNotificationCenter::getInstance()->addObserver(this, observer(&GameLayer::backToHome),
                                                         kNotificationPressBackKey);
}

GameLayer::~GameLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    // Taps, delayed recycles and moves call back into this board; none may outlive it, even when
    // the board was taken out of the scene without clean-up.
    if (m_pScroll) m_pScroll->stopAllActions();
    if (m_pTiles) {
        for (Node* tile : m_pTiles->getChildren()) tile->stopAllActions();
    }
    engine::safeRelease(m_pProgressAction);
    // Gives back the one reference that getTapAnimation took on each action. An action sits in one
    // of the two lists at a time, so none is released twice.
    for (engine::Action* a : m_activeTapActions) a->release();
    for (engine::Action* a : m_freeTapActions) a->release();
}

bool GameLayer::init() {
    if (!initBoard()) return false;
    // A theme brings its own colours; the stored selection is read only when the automatic theme
    // is off.
    if (!initTheme()) {
        const std::string stored = UserDefault::getInstance()->getStringForKey(kSelectedColorsKey, "");
        for (const std::string& part : Sharer::split(stored, ",")) {
            char* endp = nullptr;
            const long value = std::strtol(part.c_str(), &endp, 10);
            // The end pointer catches trailing characters, so "12a" is refused as a whole. If no
            // part survives, m_blackColors stays empty and getTileColor uses the fixed black.
            if (part.empty() || *endp != '\0' || value < 0 || value > 0xFFFFFF) {
                if (!part.empty()) engine::log(LogLevel::Warning, "board: stored colour \"%s\" skipped", part.c_str());
                continue;
            }
            m_blackColors.push_back(Tools::convertColorFromInt(static_cast<int>(value)));
        }
    }
    return true;
}

bool GameLayer::initBoard() {
    if (!engine::Layer::init()) return false;
    m_nMaxPlayOns = kMaxPlayOns;
    claimTouches(0);

    const Size size = getContentSize();
    addBg(Rect(0.f, 0.f, size.width, size.height));
    m_bTapAnimation = UserDefault::getInstance()->getBoolForKey(kTapAnimationKey, true);

    // Rows move by shifting m_pScroll alone. The node around it is anchored at its centre, so a
    // rotation of the board turns about the middle of the screen.
    m_pBoard = Node::create();
    m_pBoard->setAnchorPoint(Point(0.5f, 0.5f));
    m_pBoard->setContentSize(size);
    m_pBoard->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(m_pBoard);
    m_pScroll = Node::create();
    m_pBoard->addChild(m_pScroll);
    // Also creates m_pTiles as a side effect, so it has to run before that node is added to the
    // scroll node.
    m_pTileTexture = createBatchTiles();
    if (!m_pTileTexture) return false;
    m_pScroll->addChild(m_pTiles);

    const float sx = viewScaleX();
    const float sy = viewScaleY();
    const float w = size.width / kCols;
    const float h = size.height / kRows;
    m_tileSize = Size(w, h);
    // Shrinks each tile by one screen pixel, which lets the black background show as a grid line.
    // A width of 160 at a view scale of 2 gives (160 - 0.5) / 160, about 0.997.
    m_tileScale = Point((w - 1.f / sx) / w, (h - 1.f / sy) / h);

    // Three rows more than the board shows are made up front, so quick taps rarely have to create
    // sprites; getFreeTile adds more if these run out.
    for (int i = 0; i < (kRows + 3) * kCols; ++i) {
        Sprite* tile = Sprite::createWithTexture(m_pTileTexture, Rect(0.f, 0.f, w, h));
        if (!tile) return false;
        tile->setVisible(false);
        m_pTiles->addChild(tile);
        m_freeTiles.push_back(tile);
    }

    m_pProgressBar = ProgressBar::create(m_pTileTexture, Rect(0.f, 0.f, size.width, 5.f));
    if (m_pProgressBar) {
        m_pProgressBar->setAnchorPoint(Point(0.f, 0.f));
        m_pProgressBar->setPosition(Point(0.f, size.height - 5.f));
        m_pProgressBar->setPercentage(0.f);
        engine::SpriteBatchNode* bars = engine::SpriteBatchNode::createWithTexture(m_pTileTexture, 2);
        bars->addChild(m_pProgressBar);
        addChild(bars, 1);
        m_pProgressTween = engine::ActionTween::create(m_fMoveDuration, SpriteProgressBar::kPercentageKey, 0.f, 0.f);
        // Only the ease action is retained. m_pProgressTween is a plain pointer to the tween
        // inside it, which progress adjusts before each run.
        engine::assignRetained(m_pProgressAction, static_cast<engine::Action*>(engine::EaseSineOut::create(m_pProgressTween)));
        m_pProgressBar->runAction(engine::DelayTime::create(FLT_MAX));
    }

    const std::string start = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey("Start");
    m_pStartLabel = engine::LabelTTF::create(start, kUiFont, 60.f * sx);
    if (m_pStartLabel) {
        m_pStartLabel->setVisible(false);
        m_pStartLabel->setScale(startLabelScale());
        m_pScroll->addChild(m_pStartLabel, 1);
    }

    m_pScoreLabel = SpriteFontLabel::create("00000000", kScoreFont);
    m_pScoreShadow = SpriteFontLabel::create("00000000", kScoreFont);
    engine::SpriteBatchNode* scores =
        m_pScoreLabel ? engine::SpriteBatchNode::create(kScoreFontPage, 32) : nullptr;
    if (m_pScoreLabel && m_pScoreShadow && scores) {
        m_pScoreLabel->setAnchorPoint(Point(0.5f, 1.f));
        m_pScoreLabel->setPosition(Point(size.width / 2.f, size.height));
        m_pScoreLabel->setColor(kTileColor[kTileColorError]);
        m_pScoreShadow->setAnchorPoint(Point(0.5f, 1.f));
        m_pScoreShadow->setPosition(Point(size.width / 2.f + 2.5f, size.height - 5.f));
        m_pScoreShadow->setColor(Color3B(0, 0, 0));
        m_pScoreShadow->setOpacity(64);
        // Added before the label so that it is drawn underneath.
        scores->addChild(m_pScoreShadow);
        scores->addChild(m_pScoreLabel);
        addChild(scores, 1);
        setScoreVisible(false);
    } else {
        engine::log(LogLevel::Warning, "board: the score font is missing; the board shows no score");
        // Both are cleared even if one was made, so the null checks in the score methods turn them
        // into no-ops.
        m_pScoreLabel = m_pScoreShadow = nullptr;
    }
    return true;
}

void GameLayer::addBg(const Rect& rect) {
    m_pBackground = Sprite::create(kTileTexture, rect);
    if (!m_pBackground) return;
    m_pBackground->setColor(Color3B(0, 0, 0));
    m_pBackground->setAnchorPoint(Point(0.f, 0.f));
    m_pBackground->setPosition(rect.origin);
    addChild(m_pBackground, -1);
}

// The node is created even when the texture is missing; initBoard tests the returned texture and
// gives up there.
engine::Texture2D* GameLayer::createBatchTiles() {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kTileTexture);
    m_pTiles = Node::create();
    return texture;
}

float GameLayer::startLabelScale() const {
    const float sx = viewScaleX();
    // Without a label or with an empty one there is no width to divide by, so only the view scale
    // counts.
    if (!m_pStartLabel || m_pStartLabel->getContentSize().width <= 0.f) return 1.f / sx;
    // Takes the smaller of the screen scale and the one that fits the tile. With a view scale of 2
    // and a tile 160 wide, a label of 200 gets min(0.5, 0.7) = 0.5 and one of 400 gets 0.35.
    return std::min(1.f / sx, (m_tileSize.width - 10.f * sx) / m_pStartLabel->getContentSize().width);
}

int GameLayer::sceneMode() const {
    const Node* parent = getParent();
    // The parent's tag carries the mode, as set in takePlaceOf. A tag outside the known modes
    // means the parent is some other node, and the board's own mode is used.
    if (parent && parent->getTag() >= 0 && parent->getTag() < kModeCount) return parent->getTag();
    return m_nMode;
}

bool GameLayer::takePlaceOf(engine::Node* screen, int mode, const Start& start) {
    engine::Node* parent = screen ? screen->getParent() : nullptr;
    if (!parent) return false;
    // Done before the loop below, which removes this screen itself if it carries one of the two
    // tags. After that loop only the parent is used.
    screen->stopAllActions();
    screen->unscheduleAllSelectors();
    // A round left behind would lie under the new one with the same tag.
    for (int tag : {kTagGameOver, kTagBoard}) {
        if (parent->getChildByTag(tag)) parent->removeChildByTag(tag, true);
    }
    // Set before the board is added and start runs, because reload asks sceneMode for the mode.
    parent->setTag(mode);
    Sound::resetPiano(mode == kGameModeMusic);
    parent->addChild(this, 0, kTagBoard);
    if (start) start(*this);
    return true;
}

// ---- a game -------------------------------------------------------------------------------

void GameLayer::reload() {
    if (BoardHooks::services().playReport) BoardHooks::services().playReport();

    const int mode = sceneMode();
    const std::string active = NativeUtils::getActiveString(0, "active_id");
    // The start events are sent when no activity is active or when the mode is an ordinary one; a
    // battle sends none.
    if ((active.empty() || (mode >= 0 && mode <= kGameModeCloud)) && mode != kGameModeSpeedPvp) {
        const std::string name =
            GameDelegate::getHomeMenuLabel(mode) + "-" + GameDelegate::getInstance()->getSubModeName(mode, m_nSubMode);
        Analytics::event("mode_start", name);
        Analytics::beginLogPageView(name);
        Analytics::startLevel(name);
        Analytics::event(name);
    }

    reloadBoard();

    // A battle has no play count of its own.
    if (m_nMode == kGameModeSpeedPvp) return;
    const int index = GameDelegate::getInstance()->getSubModeIndex(m_nMode, m_nSubMode);
    userData()->addPlayTimes(index, 1, false);
    Analytics::event("mode_use", m_bFestival ? std::string("happynewyear_played") : userData()->getPlayTimesKey(index));
}

void GameLayer::reloadBoard() {
    // Has to come first: the start label below is placed on the lowest touchable tile of the new
    // deal.
    reset();

    if (Sprite* first = getTouchableTile(0); first && m_pStartLabel) {
        const float s = startLabelScale();
        m_pStartLabel->stopAllActions();
        m_pStartLabel->setPosition(first->getPosition());
        m_pStartLabel->setOpacity(255);
        m_pStartLabel->setVisible(true);
        m_pStartLabel->setScale(0.9f * s);
        // Two pulses of 1.5 s each: one second of rest, a quarter to grow to full size and a
        // quarter to shrink back to 0.9 of it.
        m_pStartLabel->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::DelayTime::create(1.f),
                                     engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, s)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 0.9f * s))),
            2));
    }

    // Counts the black rows already dealt: 4 rows with one blank give 3. GameClassic::push
    // compares this number with its target.
    m_nRowIndex = kRows - m_nBlankRows;
    m_nTilesHit = 0;
    m_tLastStart = m_tRoundStart = engine::Clock::nowSeconds();
    m_nWideCount = m_nWideBudget = 0;
    m_nRepeatCount = 0;
    m_nPlayOnsUsed = 0;
    m_bStarted = m_bEnded = m_bPaused = false;
    setScoreVisible(true);
    // Drops the tile remembered from the last tap, which onTouchEnded would otherwise still
    // rescale.
    setUserObject(nullptr);
    setTouchEnabled(true);

    scheduleOnce(schedule_selector(GameLayer::loadAd), 1.f);
    scheduleOnce(schedule_selector(GameLayer::removeOther), 0.05f);
}

void GameLayer::clearTiles() {
    // A move left over from the last game would recycle a row of the new deal when it ends. The
    // position goes back to zero because the new tiles are placed from the bottom row up.
    m_pScroll->stopAllActions();
    m_pScroll->setPosition(Point(0.f, 0.f));
    for (Sprite* tile : m_activeTiles) {
        tile->setVisible(false);
        tile->stopAllActions();
        recycleTapAnimation(tile);
        if (tile->getZOrder() > 0) m_pTiles->reorderChild(tile, 0);
        m_freeTiles.push_back(tile);
    }
    m_activeTiles.clear();
}

void GameLayer::reset() {
    // No column is -1, so the first row of a game cannot count as a repeat.
    m_nLastBlackCol = -1;
    clearTiles();

    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // These two sub-modes start with black rows right from the bottom instead of leaving blank
    // ones.
    const bool reverse = (m_nMode == kGameModeArcade && m_nSubMode == 2) || (m_nMode == kGameModeRush && m_nSubMode == 1);
    const int blank = reverse ? 0 : m_nBlankRows;
    for (int j = 0; j < blank; ++j) {
        for (int k = 0; k < kCols; ++k) {
            Sprite* tile = getFreeTile();
            tile->setPosition(Point((k + 0.5f) * w, (j + 0.5f) * h));
            tile->setTag(kTileBlank);
            tile->setColor(getTileColor(kTileWhite));
        }
    }
    for (int i = blank; i < kRows; ++i) {
        const int b = getBlackTileIndex();
        for (int k = 0; k < kCols; ++k) {
            Sprite* tile = getFreeTile();
            const int tag = k == b ? kTileBlack : kTileWhite;
            tile->setPosition(Point((k + 0.5f) * w, (i + 0.5f) * h));
            tile->setTag(tag);
            tile->setColor(getTileColor(tag));
        }
    }
}

void GameLayer::start() {
    startBoard();
    Analytics::event("mode_start_new",
                     userData()->getPlayTimesKey(GameDelegate::getInstance()->getSubModeIndex(m_nMode, m_nSubMode)));
    if (BoardHooks::services().addAdPlays) BoardHooks::services().addAdPlays(1);
}

void GameLayer::startBoard() {
    if (m_pStartLabel) {
        m_pStartLabel->stopAllActions();
        m_pStartLabel->setVisible(false);
    }
    m_bStarted = true;
    m_tRoundStart = engine::Clock::nowSeconds();
    // The menus and the old result stay until the first hit. They go before the texture purge so
    // that their pictures can be freed by it.
    removeFromScene(kTagSubModeBar);
    removeFromScene(kTagHomeLayer);
    removeFromScene(kTagGameOver);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameLayer::resume(engine::Ref*) { resume(); }

void GameLayer::resume() {
    getActionManager()->resumeTarget(m_pScroll);
    getScheduler()->resumeTarget(this);
    m_bPaused = false;
}

void GameLayer::pause(engine::Ref*) {
    // Entering the background pauses only a running game. A board that waits for its first tap has
    // nothing to hold, and a paused or ended one is left as it is.
    if (m_bStarted && !m_bPaused && !m_bEnded) pause();
}

void GameLayer::pause() {
    // Holds the row move and this layer's timers. Actions on the tiles themselves, such as tints
    // and taps, run on. The next hit resumes the board through hitTile.
    getActionManager()->pauseTarget(m_pScroll);
    getScheduler()->pauseTarget(this);
    m_bPaused = true;
}

void GameLayer::clean() {
    // Tiles point to their tap action through the user object; clearing it keeps
    // recycleTapAnimation from handling an action that already went back to the pool.
    for (Sprite* tile : m_freeTiles) tile->setUserObject(nullptr);
    for (Sprite* tile : m_activeTiles) tile->setUserObject(nullptr);
    // A running tap ends at once at its final scale; the actions stay pooled for the next game.
    for (engine::Action* action : m_activeTapActions) {
        if (Node* target = action->getTarget()) {
            target->stopAction(action);
            target->setScale(m_tileScale.x, m_tileScale.y);
        }
        m_freeTapActions.push_back(action);
    }
    m_activeTapActions.clear();
}

// ---- rows ---------------------------------------------------------------------------------

int GameLayer::getBlackTileIndex() {
    int c = static_cast<int>(static_cast<unsigned long>(engine::Random::next()) % static_cast<unsigned long>(kCols));
    if (c == m_nLastBlackCol) {
        m_nRepeatCount += 1;
        // The count covers repeats since the last forced shift or reload, and a different column
        // in between does not clear it. With a limit of 1, the first repeat stands and the second
        // is moved one column right, or left from the last column.
        if (m_nRepeatCount > m_nRepeatLimit) {
            c = c == kCols - 1 ? c - 1 : c + 1;
            m_nRepeatCount = 0;
        }
    }
    m_nLastBlackCol = c;
    return c;
}

void GameLayer::newRow() {
    m_nRowIndex += 1;
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    // Taken before the loop, since getFreeTile appends to the list and back() would then be a tile
    // of this row. Positions are relative to the scrolled node, so a running move does not disturb
    // them.
    const float y = m_activeTiles.empty() ? 0.5f * h : m_activeTiles.back()->getPositionY() + h;
    const int b = getBlackTileIndex();
    for (int k = 0; k < kCols; ++k) {
        Sprite* tile = getFreeTile();
        const int tag = k == b ? kTileBlack : kTileWhite;
        tile->setPosition(Point((k + 0.5f) * w, y));
        tile->setTag(tag);
        tile->setColor(getTileColor(tag));
        // Called with the tile already placed, tagged and coloured, so a derived board can change
        // it.
        if (tag == kTileBlack) newRowCallback(b, static_cast<int>(y), tile);
    }
}

void GameLayer::newRowCallback(int, int, Sprite*) {}

Sprite* GameLayer::getTouchableTile(int n) {
    for (Sprite* tile : m_activeTiles) {
        // n counts down on touchable tiles alone, because the second test is skipped for the
        // others.
        if (isTouchable(tile) && n-- == 0) return tile;
    }
    return nullptr;
}

Sprite* GameLayer::getFreeTile() {
    Sprite* tile = nullptr;
    if (!m_freeTiles.empty()) {
        tile = m_freeTiles.front();
        m_freeTiles.erase(m_freeTiles.begin());
        tile->setVisible(true);
    } else {
        tile = Sprite::createWithTexture(m_pTileTexture, Rect(0.f, 0.f, m_tileSize.width, m_tileSize.height));
        m_pTiles->addChild(tile);
    }
    // A reused tile may still carry the size of a tap or of a widened hit test.
    tile->setScale(m_tileScale.x, m_tileScale.y);
    // The order of calls becomes the order of the list, so callers have to take the tiles of a row
    // from left to right and finish the row.
    m_activeTiles.push_back(tile);
    return tile;
}

void GameLayer::recycleTile(Node* node) {
    Sprite* tile = dynamic_cast<Sprite*>(node);
    // A second recycle of the same tile is ignored; in the free list twice, it would be dealt to
    // two cells at once.
    if (!tile || std::find(m_freeTiles.begin(), m_freeTiles.end(), tile) != m_freeTiles.end()) return;
    tile->setVisible(false);
    tile->stopAllActions();
    recycleTapAnimation(tile);
    auto it = std::find(m_activeTiles.begin(), m_activeTiles.end(), tile);
    if (it != m_activeTiles.end()) m_activeTiles.erase(it);
    if (tile->getZOrder() > 0 && tile->getParent()) tile->getParent()->reorderChild(tile, 0);
    m_freeTiles.push_back(tile);
}

bool GameLayer::isTouchable(Node* tile) { return tile && tile->getTag() == kTileBlack; }

// ---- taps ---------------------------------------------------------------------------------

engine::Action* GameLayer::getTapAnimation() {
    engine::Action* action = nullptr;
    if (!m_freeTapActions.empty()) {
        action = m_freeTapActions.front();
        m_freeTapActions.erase(m_freeTapActions.begin());
    } else {
        action = engine::Sequence::create(
            engine::EaseExponentialOut::create(engine::ScaleTo::create(0.15f, m_tileScale.x, m_tileScale.y)),
            engine::CallFuncN::create([this](Node* tile) { recycleTapAnimation(tile); }));
        action->setTag(m_nTapActionTag);
        // This reference keeps the action alive between runs, while no tile is using it. The
        // destructor gives it back.
        action->retain();
    }
    m_activeTapActions.push_back(action);
    return action;
}

void GameLayer::recycleTapAnimation(Node* tile) {
    if (!tile) return;
    engine::Action* action = dynamic_cast<engine::Action*>(tile->getUserObject());
    if (!action) return;
    // Clearing the user object may drop a reference, so the action is held until it is back in the
    // pool.
    action->retain();
    tile->setUserObject(nullptr);
    tile->stopActionByTag(m_nTapActionTag);
    auto it = std::find(m_activeTapActions.begin(), m_activeTapActions.end(), action);
    // An action that clean already moved to the free list is not found here, which prevents a
    // double entry.
    if (it != m_activeTapActions.end()) {
        m_activeTapActions.erase(it);
        m_freeTapActions.push_back(action);
    }
    action->release();
}

bool GameLayer::onTouchBegan(engine::Touch* finger) {
    if (m_bEnded) return false;

    const std::vector<Sprite*> row = hitRow();
    // No touchable tile is left, as after the last row of a Classic game, so the tap asks for the
    // ending instead of counting as a miss.
    if (row.empty()) {
        complete();
        return true;
    }

    const Point p = m_pTiles->convertTouchToNodeSpace(finger);
    // The whole row is searched for a hit before the white tiles are tried. A tap on the edge of a
    // white tile can therefore still count for the black one beside it.
    for (Sprite* tile : row) {
        if (isTouchable(tile) && hitWidened(tile, p)) {
            touch(tile);
            return true;
        }
    }

    for (Sprite* tile : row) {
        // Only plain white ends the game; blank, hit and passed tiles let the tap fall through.
        if (tile->getTag() != kTileWhite || !tile->boundingBox().containsPoint(p)) continue;
        tile->setVisible(true);
        flashError(tile);
        end(static_cast<Node*>(tile));
        if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
        return true;
    }
    return false;
}

std::vector<Sprite*> GameLayer::hitRow() {
    const size_t cols = static_cast<size_t>(kCols);
    for (size_t r = 0; r < m_activeTiles.size(); r += cols) {
        const auto first = m_activeTiles.begin() + static_cast<long>(r);
        const auto last = m_activeTiles.begin() + static_cast<long>(std::min(r + cols, m_activeTiles.size()));
        // Rows are scanned from the bottom, so a higher row cannot be played while a lower one
        // still has a touchable tile.
        if (std::any_of(first, last, [this](Sprite* tile) { return isTouchable(tile); })) return {first, last};
    }
    return {};
}

void GameLayer::flashError(Sprite* tile) {
    tile->setOpacity(255);
    // Read before the tint starts, as the sequence returns to this colour between its red phases.
    // It ends on red, and the tile stays so until save fades it to white.
    const Color3B own = tile->getColor();
    const Color3B red = kTileColor[kTileColorError];
    auto flash = engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::TintTo::create(0.04f, red.r, red.g, red.b)),
        engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, own.r, own.g, own.b)),
        engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, red.r, red.g, red.b)));
    tile->runAction(engine::Repeat::create(flash, 2));
}

bool GameLayer::hitWidened(Sprite* tile, const Point& p) {
    // The tile is enlarged for the test itself, because boundingBox follows the scale. Double
    // height always counts, so a tap half a tile above or below the row's black tile is a hit.
    tile->setScaleY(2.f);
    if (tile->boundingBox().containsPoint(p)) {
        m_nWideCount = 0;
        m_nWideBudget = static_cast<int>(engine::Random::next() % 5);
        tile->setScaleX(1.5f);
        return true;
    }
    tile->setScaleX(1.5f);
    m_nWideCount += 1;
    // Taps beside the tile get a wider box only while the count is within the budget of 0 to 4.
    // With a budget of 2, two such taps are tested against it and the third is refused, which
    // draws a new budget. After a reload both are 0, so the first is refused.
    if (static_cast<unsigned>(m_nWideBudget) < static_cast<unsigned>(m_nWideCount)) {
        m_nWideCount = 0;
        m_nWideBudget = static_cast<int>(engine::Random::next() % 5);
    } else if (tile->boundingBox().containsPoint(p)) {
        return true;
    }
    // Only a miss restores the size here; after a hit, hitTile sets the scale itself.
    tile->setScale(m_tileScale.x, m_tileScale.y);
    return false;
}

void GameLayer::onTouchEnded(engine::Touch*) {
    if (!m_bTapAnimation) {
        if (Sprite* tile = dynamic_cast<Sprite*>(getUserObject()); tile && tile->isVisible()) {
            tile->setScale(m_tileScale.x, m_tileScale.y);
        }
    }
    setUserObject(nullptr);
}

void GameLayer::touch(Sprite* tile) {
    if (!tile) return;
    hitTile(tile);
    if (BoardHooks::sounds().playTouchEffect) BoardHooks::sounds().playTouchEffect(true);
}

void GameLayer::hitTile(Sprite* tile) {
    // Raised before push, which compares it with the target to spot the last hit.
    m_nTilesHit += 1;
    const Color3B c = tile->getColor();
    // Keeps a fifth of the colour and adds 204, so 0 becomes 204 and 255 stays 255; the result
    // cannot leave the byte range.
    tile->setColor(Color3B(static_cast<uint8_t>(0.2f * c.r + 204.f), static_cast<uint8_t>(0.2f * c.g + 204.f),
                           static_cast<uint8_t>(0.2f * c.b + 204.f)));
    // Set before push, because markPassedTiles finds the row to retire by this tag.
    tile->setTag(kTileHit);
    setUserObject(tile);
    push();
    if (m_bTapAnimation) {
        // The tile drops to 40 units less in each direction and grows back: a width of 160 starts
        // at 0.75.
        tile->setScale((m_tileSize.width - 40.f) / m_tileSize.width, (m_tileSize.height - 40.f) / m_tileSize.height);
        engine::Action* tap = getTapAnimation();
        // Lets recycleTapAnimation find the pooled action that belongs to this tile.
        tile->setUserObject(tap);
        tile->runAction(tap);
    } else {
        tile->setScale(m_tileScale.x, m_tileScale.y);
    }
    // The first hit starts the game, after its row has already been pushed; a hit on a paused
    // board wakes it.
    if (!m_bStarted) {
        start();
    } else if (m_bPaused) {
        resume();
    }
    if (m_pProgressBar && m_pProgressBar->isVisible()) progress();
    touchAfter(tile);
}

void GameLayer::touchAfter(Sprite*) {}

void GameLayer::markPassedTiles() {
    const size_t cols = static_cast<size_t>(kCols);
    for (size_t p = 0; p < m_activeTiles.size(); ++p) {
        if (m_activeTiles[p]->getTag() != kTileHit) continue;
        // Everything from the bottom to the end of the hit row is retired, whatever its tag. With
        // 4 columns and a hit at index 5, the end is 5 - 1 + 4 = 8, so tiles 0 to 7 change.
        const size_t stop = std::min(p - p % cols + cols, m_activeTiles.size());
        for (size_t i = 0; i < stop; ++i) m_activeTiles[i]->setTag(kTilePassed);
        return;
    }
}

void GameLayer::pushIntoFinish(Sprite*& finish, int target) {
    const float h = m_tileSize.height;
    if (!finish) {
        const Size size = getContentSize();
        finish = Sprite::createWithTexture(m_pTileTexture, Rect(0.f, 0.f, size.width, size.height + h));
        if (finish) {
            finish->setColor(kTileColor[kTileColorGreen]);
            finish->setAnchorPoint(Point(0.f, 0.f));
            // Places the area right above the last black row: one blank row and a target of 25 put
            // it 26 rows up.
            finish->setPosition(Point(0.f, static_cast<float>(m_nBlankRows + target) * h));
            finish->setVisible(false);
            m_pTiles->addChild(finish, 2, kTagClassicFinish);
        }
    }
    if (finish && !finish->isVisible()) {
        finish->setVisible(true);
        if (m_pProgressBar) m_pProgressBar->setVisible(false);
    }
    // No new row is dealt any more, so the list shrinks by its lowest row. Each of these tiles
    // waits for the move to end before it is recycled.
    for (int i = 0; i < kCols && i < static_cast<int>(m_activeTiles.size()); ++i) {
        m_activeTiles[static_cast<size_t>(i)]->runAction(
            engine::Sequence::create(engine::DelayTime::create(m_fMoveDuration),
                                     engine::CallFuncN::create([this](Node* tile) { recycleTile(tile); })));
    }
    if (m_nTilesHit == target) {
        // The last move covers two rows. For a target of 25, the 24 moves before it and these two
        // add up to 26, which brings the area's lower edge to the bottom on a board with one blank
        // row.
        scrollBy(-2.f * h, [this] { complete(); });
        return;
    }
    markPassedTiles();
    scrollBy(-h, nullptr);
}

void GameLayer::removeFinish(Sprite*& finish) {
    // Looked up by tag rather than through the pointer, and the caller's pointer is cleared in the
    // same step so that it cannot dangle.
    if (Node* area = m_pTiles->getChildByTag(kTagClassicFinish)) m_pTiles->removeChild(area, true);
    finish = nullptr;
}

void GameLayer::clearNewRedDot() {
    UserDefault* store = UserDefault::getInstance();
    // A missing entry counts as true, so the store is written and flushed on the first call and
    // left alone later.
    if (!store->getBoolForKey(kNewRedDotKey, true)) return;
    store->setBoolForKey(kNewRedDotKey, false);
    store->flush();
}

void GameLayer::scrollBy(float dy, std::function<void()> then) {
    engine::FiniteTimeAction* move = engine::EaseSineOut::create(engine::MoveBy::create(m_fMoveDuration, Point(0.f, dy)));
    if (then) {
        // The follow-up is part of the action on m_pScroll, so stopping that node's actions also
        // cancels it.
        m_pScroll->runAction(engine::Sequence::create(move, engine::CallFunc::create(std::move(then))));
    } else {
        m_pScroll->runAction(move);
    }
}

void GameLayer::push() {
    markPassedTiles();
    // The row that leaves is recycled when the move ends, while the new one is dealt at once above
    // the board, ready to slide in.
    scrollBy(-m_tileSize.height, [this] { done(); });
    newRow();
}

void GameLayer::done() {
    // Takes from the front each time, since recycleTile removes the tile from the list and the
    // next one moves up.
    for (int i = 0; i < kCols && !m_activeTiles.empty(); ++i) recycleTile(m_activeTiles.front());
}

void GameLayer::progress(float fraction) {
    if (!m_pProgressBar || !m_pProgressAction) return;
    // One action is reused for every step, so it has to stop before its ends are changed. It
    // starts from the value shown now, so a quick second hit does not make the bar jump.
    m_pProgressBar->stopAction(m_pProgressAction);
    m_pProgressTween->setFrom(m_pProgressBar->percentage());
    m_pProgressTween->setTo(fraction);
    m_pProgressBar->runAction(m_pProgressAction);
}

// 10 hits of 50 give 0.2; without a total the bar stays empty.
void GameLayer::progress() { progress(m_nTotal > 0 ? static_cast<float>(m_nTilesHit) / m_nTotal : 0.f); }

void GameLayer::popupStart() {
    if (!m_pStartLabel) return;
    const float s = startLabelScale();
    m_pStartLabel->stopAllActions();
    m_pStartLabel->setScale(0.f);
    m_pStartLabel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, s)));
    m_pStartLabel->setVisible(true);
    m_pStartLabel->setOpacity(255);
    // The label hangs under the board and turns with it, so the opposite angle keeps the text
    // upright.
    m_pStartLabel->setRotation(-m_pBoard->getRotation());
    if (Sprite* first = getTouchableTile(0)) {
        m_pStartLabel->setPosition(first->getPosition());
        // A variant may have hidden or faded the tile, but the label has to point at something the
        // player can see.
        first->setVisible(true);
        first->setOpacity(255);
    }
}

// ---- services -----------------------------------------------------------------------------

void GameLayer::loadAd(float) {
    BoardServices& services = BoardHooks::services();
    const int mode = sceneMode();
    if (!userData()->getAdSetting(mode) && services.showAd) services.showAd(true, false, mode);
    if (services.prepareInterstitial) services.prepareInterstitial();
    NativeUtils::showQVPicksAd(false);
}

void GameLayer::onAdStatusChanged(engine::Ref*) {
    if (!m_bEnded && BoardHooks::services().showAd) BoardHooks::services().showAd(false, false, m_nMode);
}

void GameLayer::removeOther(float) { removeFromScene(kTagGameOver); }

void GameLayer::backToHome(engine::Ref*) {
    BoardServices& services = BoardHooks::services();
    if (services.recommendDownloads) services.recommendDownloads(true);
    unscheduleAllSelectors();
    setTouchEnabled(false);
    // With this observer gone, a second press of the back key cannot start the way home again.
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    if (BoardHooks::sounds().playTouchEffect) BoardHooks::sounds().playTouchEffect(false);
    // Comes last, so nothing here uses the board after it has been handed over.
    if (services.leaveToHome) services.leaveToHome(this);
}

// ---- score label ----------------------------------------------------------------------------

void GameLayer::setScoreText(const std::string& text) {
    if (m_pScoreLabel) m_pScoreLabel->setString(text);
    if (m_pScoreShadow) m_pScoreShadow->setString(text);
}

void GameLayer::setScoreVisible(bool visible) {
    if (m_pScoreLabel) m_pScoreLabel->setVisible(visible);
    if (m_pScoreShadow) m_pScoreShadow->setVisible(visible);
}

std::string GameLayer::getScoreText() const { return m_pScoreLabel ? m_pScoreLabel->getString() : std::string(); }

// ---- colours ------------------------------------------------------------------------------

Color3B GameLayer::fixedTileColor(int tag) {
    // Tags without a colour of their own, including negative ones, are shown white.
    if (tag < 0 || tag >= kTileColorCount) return kTileColor[kTileColorWhite];
    return kTileColor[tag];
}

Color3B GameLayer::getTileColor(int tag) {
    if (tag == kTileBlack) {
        // Asking for black has a side effect: each call moves a running theme fade one step on and
        // may draw a random number. Callers should ask once per tile dealt.
        changColor();
        if (!m_blackColors.empty()) {
            return m_blackColors[static_cast<size_t>(engine::Random::next()) % m_blackColors.size()];
        }
    }
    if (tag == kTileWhite && m_nThemeIndex >= 0) return m_whiteColor;
    return fixedTileColor(tag);
}

bool GameLayer::initTheme() {
    // When this returns false, init goes on to read the player's own colours instead. When it
    // returns true, that stored selection is emptied.
    if (!UserDefault::getInstance()->getBoolForKey(kAutoThemeKey, true)) return false;
    m_nThemeIndex = kThemePlain;
    m_blackColors.assign(1, kThemeBlackColors[kThemePlain]);
    m_whiteColor = kThemeWhiteColors[kThemePlain];
    UserDefault::getInstance()->setStringForKey(kSelectedColorsKey, "");
    return true;
}

void GameLayer::changColor() {
    // Negative steps or no target mean that no fade is running.
    if (m_nThemeIndex < 0 || m_nThemeTarget < 0 || m_nThemeSteps < 0) return;
    // The final call sets the exact theme colours, because the twelve steps before it use whole
    // numbers and may stop short. The index changes only here, so during the fade it still names
    // the old theme.
    if (m_nThemeSteps == 0) {
        m_nThemeIndex = std::min(m_nThemeTarget, kThemeCount - 1);
        m_nThemeTarget = -1;
        m_blackColors.assign(1, kThemeBlackColors[m_nThemeIndex]);
        m_whiteColor = kThemeWhiteColors[m_nThemeIndex];
    } else {
        if (m_blackColors.empty()) m_blackColors.push_back(kThemeBlackColors[m_nThemeIndex]);
        Color3B& black = m_blackColors.front();
        black = Color3B(static_cast<uint8_t>(black.r + m_themeStep[0]), static_cast<uint8_t>(black.g + m_themeStep[1]),
                        static_cast<uint8_t>(black.b + m_themeStep[2]));
        m_whiteColor = Color3B(static_cast<uint8_t>(m_whiteColor.r + m_themeStep[3]),
                               static_cast<uint8_t>(m_whiteColor.g + m_themeStep[4]),
                               static_cast<uint8_t>(m_whiteColor.b + m_themeStep[5]));
    }
    m_nThemeSteps -= 1;
}

void GameLayer::changeTheme() {
    if (m_nThemeIndex < 0) return;
    int next = 0;
    // The new theme comes from another group than the current one. From 0 to 7 it is 8 to 21, and
    // from 16 upwards it is 0 to 15. From the middle group 0 to 13 is drawn and values above 7
    // move up by 8, so 8 becomes 16 and 13 becomes 21.
    if (m_nThemeIndex <= 7) {
        next = 8 + static_cast<int>(engine::Random::next() % 14);
    } else if (m_nThemeIndex <= 15) {
        next = static_cast<int>(engine::Random::next() % 14);
        if (next > 7) next += 8;
    } else {
        next = static_cast<int>(engine::Random::next() % 16);
    }
    if (next < 0 || next > 21) next = 0;
    // Steps start from the colours shown now, so a change during a fade still lands on target.
    const Color3B black = m_blackColors.empty() ? kThemeBlackColors[m_nThemeIndex] : m_blackColors.front();
    const Color3B& toBlack = kThemeBlackColors[next];
    const Color3B& toWhite = kThemeWhiteColors[next];
    m_nThemeTarget = next;
    m_nThemeSteps = 12;
    // Whole-number division rounds towards zero: from 255 to 0 the step is -21, which leaves 3
    // after twelve steps, and changColor's last call closes that gap.
    m_themeStep[0] = (toBlack.r - black.r) / 12;
    m_themeStep[1] = (toBlack.g - black.g) / 12;
    m_themeStep[2] = (toBlack.b - black.b) / 12;
    m_themeStep[3] = (toWhite.r - m_whiteColor.r) / 12;
    m_themeStep[4] = (toWhite.g - m_whiteColor.g) / 12;
    m_themeStep[5] = (toWhite.b - m_whiteColor.b) / 12;
}

// ---- end of a game ------------------------------------------------------------------------

void GameLayer::end() { userData()->saveGameData(true); }

void GameLayer::preEnd(GameOverDef&) {}

void GameLayer::addAdTime() {
    if (userData()->getAdSetting(sceneMode()) == 1 && BoardHooks::services().addAdTime) {
        BoardHooks::services().addAdTime(static_cast<float>(engine::Clock::nowSeconds() - m_tLastStart));
    }
}

void GameLayer::end(Node* node) {
    Sprite* tile = dynamic_cast<Sprite*>(node);
    if (!tile) return;
    // A white tile or a bomb is a wrong tap and gives the error colour; any other tile, such as a
    // black one that was missed, passes its own.
    if (tile->getTag() != kTileWhite && tile->getTag() != kTileBomb) {
        end(tile->getPosition(), tile->getColor());
    } else {
        end(tile->getPosition(), kTileColor[kTileColorError]);
    }
}

void GameLayer::end(const Point& point, const Color3B& color) {
    if (m_bEnded) return;
    addAdTime();
    GameOverDef record = endRecord(point, color);
    // Lets a derived board adjust the record before it is saved and shown.
    preEnd(record);
    end(record);
}

GameOverDef GameLayer::endRecord(const Point& point, const Color3B& color) const {
    GameOverDef record;
    record.mode = sceneMode();
    record.subMode = m_nSubMode;
    record.score = m_nTilesHit;
    record.color = color;
    record.position = point;
    return record;
}

void GameLayer::stopForEnd(GameOverDef& record) {
    clean();
    removeFromScene(kTagSubModeBar);
    // Has to run before toGameOver, which schedules the result screen on this same layer.
    unscheduleAllSelectors();
    setTouchEnabled(false);
    // From here the position is in world space and no longer in that of the tiles, so a record
    // must pass through this step once.
    record.position = m_pTiles->convertToWorldSpace(record.position);
    record.canPlayOn = m_nPlayOnsUsed < m_nMaxPlayOns;
    // The price counts at least 100 tiles and doubles with each use: 130 hits cost 260 the first
    // time and 520 the second, while 40 hits start at 200.
    record.playOnCost = static_cast<int>(std::max(m_nTilesHit, 100) * std::pow(2.0, m_nPlayOnsUsed + 1));
    record.tilesHit = m_nTilesHit;
    record.playedOn = m_nPlayOnsUsed != 0;
    record.overTag = m_nGameOverTag;
}

void GameLayer::end(GameOverDef& record) {
    if (m_bEnded) return;
    stopForEnd(record);
    // The game data is saved only when the game is over for good, not while the player may still
    // play on.
    if (!record.canPlayOn) end();
    saveData(record);

    if (m_nMode >= 0 && m_nMode <= kGameModeCloud) {
        std::string score;
        // These modes are scored by tiles, so the count is sent; the others send what the label
        // shows, such as a time.
        if (m_nMode == kGameModeArcade || m_nMode == kGameModeZen || m_nMode == kGameModeRelay ||
            m_nMode == kGameModeArcadePlus) {
            score = std::to_string(record.tilesHit);
        } else {
            score = getScoreText();
        }
        const int themeUse = UserDefault::getInstance()->getBoolForKey(kAutoThemeKey, true) ? 2 : 3;
        char text[512];
        std::snprintf(text, sizeof text,
                      "gamemode=%d&gamescore=%s&player=0&dead_speed=0&game_time=0&rank=2&rankid=2&action=%d&user=2"
                      "&tooluse=%d&tooluse2=%d&themeuse=%d",
                      GameDelegate::getInstance()->getReportIndex(m_nMode, record.subMode), score.c_str(), 4,
                      m_nToolUse, m_nToolUse2, themeUse);
        NativeUtils::reportOrShowEnd(10, text);
    }
    toGameOver(record);
    m_bEnded = true;
}

void GameLayer::saveData(GameOverDef& record) {
    // The board takes over the mode of the record, and both the report in end and toGameOver
    // branch on it afterwards.
    m_nMode = record.mode;
    m_nLastSubMode = record.subMode;
    const int v = record.score;
    GameDelegate* modes = GameDelegate::getInstance();
    const std::string best = modes->getKeyBest(record.mode, record.subMode);
    const std::string daily = modes->getKeyDailyBest(record.mode, record.subMode);
    const int reportIndex = modes->getReportIndex(record.mode, record.subMode);
    UserDefault* store = UserDefault::getInstance();
    BoardServices& services = BoardHooks::services();

    if (record.mode == kGameModeClassic) {
        record.bestState = 0;
        return;
    }
    if (record.mode == kGameModeRush) {
        // Rush scores arrive in thousandths: 5234 means 5.234. The 0.5 added below rounds the
        // value back to a whole number after the float steps.
        const float s = v * 0.001f;
        const float b = store->getFloatForKey(best, 0.f);
        if (s > 0.f && (b <= 0.f || s > b)) {
            if (services.submitScore) services.submitScore(reportIndex, static_cast<int>(s * 1000.f + 0.5f));
            setUserData(this);
            store->setFloatForKey(best, s);
            // A new best is also the best of the day, so both keys are written together.
            store->setFloatForKey(daily, s);
            store->flush();
            record.bestState = 1;
            return;
        }
        Sharer::shareApp()->saveRetryTime(record);
        const float d = store->getFloatForKey(daily, 0.f);
        if ((d == 0.f && s != 0.f) || s > d) {
            setUserData(this);
            store->setFloatForKey(daily, s);
            store->flush();
            record.bestState = 2;
        } else {
            record.bestState = 0;
        }
        return;
    }
    const int b = store->getIntegerForKey(best, 0);
    // A damaged negative value counts as 0, and a score of 0 is not a new best.
    if (std::max(b, 0) < v) {
        if (services.submitScore) services.submitScore(reportIndex, v);
        Sharer::shareApp()->reportUmengNewBest(record);
        setUserData(this);
        store->setIntegerForKey(best, v);
        store->setIntegerForKey(daily, v);
        store->flush();
        record.bestState = 1;
        return;
    }
    Sharer::shareApp()->saveRetryTime(record);
    const int d = store->getIntegerForKey(daily, 0);
    // The day's value stays when it is at least as high. With 0 stored, a score of 5 becomes the
    // daily best, and a score of 0 changes nothing.
    if ((d != 0 || v == 0) && d >= v) {
        record.bestState = 0;
    } else {
        setUserData(this);
        store->setIntegerForKey(daily, v);
        store->flush();
        record.bestState = 2;
    }
}

void GameLayer::toGameOver(GameOverDef& record) {
    if (record.canPlayOn && !record.finished && !record.skipPlayOn) {
        // For these modes the panel hook is still called, but its flag is false.
        const bool noPlayOn = m_nMode == kGameModeClassic || m_nMode == kGameModeZen || m_nMode == kGameModeRelay ||
                              (m_nMode == kGameModeArcadePlus && m_nSubMode == 0);
        if (BoardHooks::handOver().playOnPanel) BoardHooks::handOver().playOnPanel(this, record, !noPlayOn, kResultDelay);
        return;
    }
    if (record.skipPlayOn) record.canPlayOn = false;
    // The callback runs after kResultDelay, when the caller's record may be gone, so it carries
    // its own copy.
    const GameOverDef copy = record;
    scheduleOnce([this, copy](float) { toResult(this, copy); }, kResultDelay, "board_to_result");
}

void GameLayer::toResult(Node*, GameOverDef record) {
    if (!BoardHooks::handOver().createResult) return;
    Node* result = BoardHooks::handOver().createResult(record, ResultEntry::AfterEnd);
    if (!result) return;
    result->setPosition(record.position);
    if (engine::Scene* scene = runningScene()) scene->addChild(result, 2, kTagGameOver);
}

void GameLayer::save(Sprite* tile) {
    // A black tile still has to be hit, so it keeps its colour; others fade to white, which
    // removes the red left by flashError.
    if (!tile || tile->getTag() == kTileBlack) return;
    const Color3B white = getTileColor(kTileWhite);
    tile->runAction(EaseSinExpOut::create(engine::TintTo::create(0.25f, white.r, white.g, white.b)));
}

void GameLayer::save(Node* panel) {
    if (panel) {
        // The panel's position belongs to its parent, so it goes to world space first and then
        // into that of the tiles, where the bounding boxes are.
        const Point world = panel->getParent() ? panel->getParent()->convertToWorldSpace(panel->getPosition())
                                               : panel->getPosition();
        const Point local = m_pTiles->convertToNodeSpace(world);
        for (Sprite* tile : m_activeTiles) {
            if (tile->boundingBox().containsPoint(local)) {
                save(tile);
                break;
            }
        }
    }
    // Undoes what stopForEnd switched off.
    setTouchEnabled(true);
    popupStart();
    m_bEnded = false;
    // The next hit calls start again, which sets the timers that the end had removed. m_nTilesHit
    // is not reset, so the score goes on from where it was.
    m_bStarted = false;
    m_tLastStart = engine::Clock::nowSeconds();
    // Raises the next price and, at m_nMaxPlayOns, makes the next end final.
    m_nPlayOnsUsed += 1;
    m_nToolUse2 += 1;
}

void GameLayer::complete() {}

const char* GameLayer::timeToCStr(float s) {
    // One buffer serves all calls, so the text is valid until the next call; copy it to keep it.
    static char buffer[64];
    if (!std::isfinite(s) || s < 0.f) s = 0.f;
    // Traced through, 3725.5 s is 1 hour with 125.5 left, then 2 minutes and 5.5, shown as
    // 01:02:05.50 and the seconds sign. Below a minute three decimals are used, so 9.5 shows as
    // 9.500.
    const int hours = static_cast<int>(s / 3600.f);
    const float r = s - hours * 3600.f;
    const int minutes = static_cast<int>(r / 60.f);
    const float seconds = r - minutes * 60.f;
    if (hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%05.2f\"", hours, minutes, static_cast<double>(seconds));
    } else if (minutes <= 0) {
        std::snprintf(buffer, sizeof buffer, "%.3f\"", static_cast<double>(seconds));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%05.2f\"", minutes, static_cast<double>(seconds));
    }
    return buffer;
}

// ---- boards that scroll by themselves -------------------------------------------------------

Point GameLayer::convert(const Point& point) const {
    return m_pBoard->convertToNodeSpace(m_pTiles->convertToWorldSpace(point));
}

float GameLayer::cellSpeedFactor() const {
    const float h = m_tileSize.height;
    // Small cells slow the board in proportion: half the reference height gives 0.5. Taller cells
    // do not speed it up.
    return h < kReferenceCellHeight ? h / kReferenceCellHeight : 1.f;
}

void GameLayer::playRowsBelow(float y) {
    const size_t cols = static_cast<size_t>(kCols);
    for (size_t row = 0; row + cols <= m_activeTiles.size(); row += cols) {
        // Rows are listed from the bottom up, so the first one at or above the line ends the
        // search.
        if (convert(m_activeTiles[row]->getPosition()).y >= y) break;
        int played = 0;
        // A copy, because touch deals and may recycle rows, which changes the list while the loop
        // runs.
        const std::vector<Sprite*> tiles(m_activeTiles.begin() + static_cast<long>(row),
                                         m_activeTiles.begin() + static_cast<long>(row + cols));
        for (Sprite* tile : tiles) {
            if (!isTouchable(tile)) continue;
            touch(tile);
            // A row with several touchable tiles counts as one hit: each tile after the first
            // takes back what hitTile added.
            if (played++ > 0) m_nTilesHit -= 1;
        }
    }
}

void GameLayer::dealRowsToTop() {
    // Rows are added until the upper edge of the last one reaches this height. An empty list has
    // no row to build on, so nothing is dealt then.
    const float top = m_pBoard->getContentSize().height;
    const float h = m_tileSize.height;
    while (!m_activeTiles.empty() && convert(m_activeTiles.back()->getPosition()).y + 0.5f * h < top) newRow();
}

void GameLayer::flashMissedTile(Sprite* tile) {
    if (BoardHooks::sounds().playErrorEffect) BoardHooks::sounds().playErrorEffect();
    // Read before the tint starts; unlike flashError, this blink ends on the tile's own colour.
    const Color3B c = tile->getColor();
    tile->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, 255, 255, 255)),
                                 engine::EaseExponentialOut::create(engine::TintTo::create(0.1f, c.r, c.g, c.b))),
        3));
}

void GameLayer::slideBackThenEnd(Sprite* tile) {
    const float h = m_tileSize.height;
    // The slide brings the tile's centre one unit above the middle of the second row: with cells
    // 100 high and the tile at -50, the move is 150 + 50 + 1 = 201 and ends at 151.
    const float y = convert(tile->getPosition()).y;
    // Tiles live in the board's pool as long as the board and this action do.
    m_pScroll->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.15f, Point(0.f, 1.5f * h - y + 1.f))),
        engine::CallFunc::create([this, tile] {
            // The slide only held the game back; the end itself runs now.
            m_bEnded = false;
            getScheduler()->resumeTarget(this);
            end(static_cast<Node*>(tile));
        })));
    // Set after the slide has begun, so taps are refused while it runs. The callback has to clear
    // it first, as end returns at once on an ended board.
    m_bEnded = true;
}

bool GameLayer::liftLowestBlackTile() {
    const float h = m_tileSize.height;
    for (Sprite* tile : m_activeTiles) {
        if (tile->getTag() != kTileBlack) continue;
        const float y = convert(tile->getPosition()).y;
        // Lifts all rows together until the lowest black tile sits in the middle of the second
        // row: with cells 100 high and the tile at 20, the scroll rises by 130. A tile already at
        // that height or above stays put.
        if (y < 1.5f * h) m_pScroll->setPositionY(m_pScroll->getPositionY() + 1.5f * h - y);
        return true;
    }
    return false;
}

// The battle board's room cycle: everything runs on the main thread, driven by the derived
// board's per-frame update through tick.
#include "core/battle/GamePvpBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <rapidjson/document.h>

#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/CountDownLayer.h"
#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PkUserScore.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/battle/RegisterLayer.h"
#include "core/battle/SearchLayer.h"
#include "core/battle/UIResult.h"
#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "core/game/Sound.h"
#include "core/util/ObjectTools.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Takes a battle from the registration check through search, count-down, play and upload to the
// result. reload clears the last battle, and the path through checkUserRegistered, challenge and
// onEnterRoom ends in startTick; from then on tick runs the method for the state in m_nPvpState.
// PkManager holds the room: sync sends it the score, and its room state decides most changes of
// state. During play checkUserProcess ranks the members at one common battle time and moves the
// rivals' bars relative to the player's own. Network answers come back through callbacks, which
// test m_pAlive before they touch the board.
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr const char* kYeahPlist = "yeah.plist";
constexpr const char* kStrokeTile = "strokeWhiteBlock.png";
constexpr const char* kReportQuery =
    "gamemode=%d&gamescore=0&player=0&dead_speed=0&game_time=%lld&rank=0&rankid=0&action=%d&user=0&&tooluse=0"
    "&tooluse2=0&themeuse=0";
// The action reported when the search gives way to the count-down; the time sent with it is the
// length of the search.
constexpr int kReportSearch = 8;
// The action reported when the room closes during the upload, with the time since the battle
// ended.
constexpr int kReportUpload = 7;
// The code in the registration check's answer that brings up the RegisterLayer.
constexpr int kRegisterRefused = -9;
const Color3B kRivalNameColor(232, 178, 115);
// A bar's name stands over the lead shade: a deeper orange keeps it readable there.
const Color3B kBarNameColor(190, 100, 30);
const Color3B kMyNameColor(82, 152, 222);
const Color3B kTimeGreen(0, 255, 0);
const Color3B kTimeRed(255, 0, 0);

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

int64_t localTime() { return PkManager::getLocalTime(); }

void report(int64_t millis, int action) {
    char query[320];
    std::snprintf(query, sizeof query, kReportQuery, static_cast<int>(kGameModeSpeedPvp), static_cast<long long>(millis),
                  action);
    NativeUtils::reportOrShowEnd(10, query);
}

// The glyphs are made at the size times the view scale and the node is shrunk by the same factor:
// at scale 2 a 30 point label uses a 60 point font at 0.5. Callers must expect null.
engine::LabelTTF* boldLabel(const std::string& text, float size, const Color3B& color) {
    const float sx = GamePvpBase::viewScale();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kUiFont, size * sx);
    if (!label) return nullptr;
    label->setScale(1.f / sx);
    label->setColor(color);
    return label;
}

// A picture stretched to a width (its height kept).
Sprite* stretchedLine(const char* picture, float width) {
    Sprite* line = Sprite::create(picture);
    if (!line) {
        engine::log(LogLevel::Warning, "battle: picture %s missing", picture);
        return nullptr;
    }
    // A picture of no width keeps its scale, as the division would have no usable result.
    if (line->getContentSize().width > 0.f) line->setScaleX(width / line->getContentSize().width);
    return line;
}

// A tile: one cell of the board showing the whole stroked picture, so its rim stands at the
// cell's edge whatever the cell's size.
class StrokeTile : public Sprite {
public:
    static StrokeTile* create(engine::Texture2D* texture, const Size& cell) {
        auto* tile = new StrokeTile();
        if (!tile->initWithTexture(texture, engine::Rect(0.f, 0.f, cell.width, cell.height))) {
            delete tile;
            return nullptr;
        }
        // The rect above gave the sprite the cell's size; the coordinates are now set to cover the
        // whole picture. With the rect alone, a cell of 160 by 240 would show just that much of
        // the picture.
        tile->setTextureCoords(engine::Rect(Point(0.f, 0.f), texture->getContentSize()));
        tile->autorelease();
        return tile;
    }
};

}  // namespace

GamePvpBase::GamePvpBase(int subMode) : GameLayer(subMode) {
    // Observed for the board's whole life, so the notification can arrive in any state;
    // registerSuc sorts out the ones that matter.
    engine::NotificationCenter::getInstance()->addObserver(
        this, static_cast<engine::SEL_CallFuncO>(&GamePvpBase::registerSuc), kNotificationEventRegisterSucceed, nullptr);
}

GamePvpBase::~GamePvpBase() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kNotificationEventRegisterSucceed);
    // The room callbacks were handed over with this board as their owner, so they are given up
    // while the pointer is still valid.
    if (PkManager::m_pInstance) PkManager::getInstance()->clearCallback(this);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kYeahPlist);
    for (Node* bar : m_pRivalBars) {
        if (bar) bar->stopAllActions();
    }
    if (m_pMyBar) m_pMyBar->stopAllActions();
    // The markers stand on the running scene; without their board they have no meaning.
    if (m_pMyStartMarker) m_pMyStartMarker->removeFromParent();
    for (auto& marker : m_pRivalStartMarkers) {
        if (marker) marker->removeFromParent();
    }
}

bool GamePvpBase::init() {
    if (!GameLayer::init()) return false;
    // The cheer's animation takes its frames from the cache.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kYeahPlist)) {
        engine::log(LogLevel::Warning, "battle: %s missing; cheers show no animation", kYeahPlist);
    }
    return true;
}

std::string GamePvpBase::localized(const std::string& key) const {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

// The states "0" and "4" count as offline and all others as connected.
bool GamePvpBase::hasNetwork() {
    const std::string state = NativeUtils::doAction2(NativeQueryCode::kNetworkState);
    return state != "0" && state != "4";
}

void GamePvpBase::onEnter() {
    GameLayer::onEnter();
    if (m_pTimeBar) return;
    const Size size = getContentSize();
    auto* bar = engine::Scale9Sprite::create("white_square.png", engine::Rect(0.f, 0.f, 32.f, 32.f),
                                             engine::Rect(5.f, 5.f, 22.f, 22.f));
    if (!bar) {
        engine::log(LogLevel::Warning, "battle: white_square.png missing; the board shows no time bar");
        return;
    }
    bar->setContentSize(Size(size.width, 32.f));
    bar->setColor(kTimeGreen);
    // Anchored at its top left corner, the bar shrinks towards the left edge as playInRoom lowers
    // its x scale.
    bar->setAnchorPoint(Point(0.f, 1.f));
    // The content stays 32 high, so the nine-part picture keeps its proportions, and the scale
    // leaves a strip of 3.2 units.
    bar->setScaleY(0.1f);
    bar->setPosition(Point(0.f, size.height));
    addChild(bar, 50);
    m_pTimeBar = bar;
}

float GamePvpBase::viewScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without a view, or with a scale that is not above 0, the answer is 1, so callers can divide
    // by it.
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

// A view scaled below 1 gets 20 steps a second, the others 60: a scale of 0.5 gives 1 / 0.5 = 2,
// which is above 1, so the step is 0.05.
float GamePvpBase::tickStep() { return 1.f / viewScale() > 1.f ? 0.05f : 1.f / 60.f; }

// Takes over the result layer that was put up for the upload. A battle that ended because the room
// closed or was lost during play has none yet, and one is made here.
void GamePvpBase::showBattleResult() {
    auto* result = dynamic_cast<UIResult*>(m_pOverlay.get());
    if (!result) {
        result = UIResult::create();
        if (result && runningScene()) runningScene()->addChild(result, 2, kTagGameOver);
    }
    if (result) {
        if (m_bUploadFailed) result->setSynResultFail();
        result->showResult();
    }
    // The pointer is let go without removing the layer, so the result stays on the scene and a
    // later dropOverlay cannot take it away.
    m_pOverlay = nullptr;
}

// ---- tiles ------------------------------------------------------------------------------

engine::Texture2D* GamePvpBase::createStrokeBatch(unsigned int capacity) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kStrokeTile);
    if (!texture) {
        engine::log(LogLevel::Error, "battle: %s missing; the board cannot be built", kStrokeTile);
        return nullptr;
    }
    m_pTiles = engine::SpriteBatchNode::createWithTexture(texture, capacity);
    return texture;
}

Sprite* GamePvpBase::makeStrokeTile() {
    Sprite* tile = StrokeTile::create(m_pTileTexture, m_tileSize);
    if (!tile) return nullptr;
    tile->setScale(m_tileScale.x, m_tileScale.y);
    m_pTiles->addChild(tile);
    return tile;
}

// Exchanges the free tiles alone. Those in m_activeTiles stay, so on a board with rows in play old
// and new tiles would mix. A tile that cannot be made ends the filling and returns false.
bool GamePvpBase::replaceTilePool(int count) {
    for (Sprite* tile : m_freeTiles) tile->removeFromParent();
    m_freeTiles.clear();
    for (int i = 0; i < count; ++i) {
        Sprite* tile = makeStrokeTile();
        if (!tile) return false;
        // Free tiles remain children of the batch and are merely hidden; takeFreeTile shows them
        // again.
        tile->setVisible(false);
        m_freeTiles.push_back(tile);
    }
    return true;
}

// Takes the first free tile, or makes one when the pool is empty, and appends it to m_activeTiles.
// The order of calls is therefore the order of the tiles on the board. Position, tag and colour
// are left to the caller, since a reused tile may still carry old ones.
Sprite* GamePvpBase::takeFreeTile() {
    Sprite* tile = nullptr;
    if (!m_freeTiles.empty()) {
        tile = m_freeTiles.front();
        m_freeTiles.erase(m_freeTiles.begin());
        tile->setVisible(true);
        tile->setScale(m_tileScale.x, m_tileScale.y);
    } else {
        tile = makeStrokeTile();
    }
    tile->setOpacity(255);
    m_activeTiles.push_back(tile);
    return tile;
}

void GamePvpBase::addBattleBackground(const engine::Rect& rect) {
    const Point centre(rect.origin.x + rect.size.width / 2.f, rect.origin.y + rect.size.height / 2.f);
    if (auto* bg = engine::Scale9Sprite::create("whiteBlock.png")) {
        bg->setContentSize(rect.size);
        bg->setPosition(centre);
        addChild(bg, -100);
    }
    // The alert lies over the board at z 100 and stays hidden until checkUserProcess shows it or
    // playBooSound blinks it.
    if (auto* alert = engine::Scale9Sprite::create("alert.png")) {
        alert->setContentSize(rect.size);
        alert->setPosition(centre);
        alert->setVisible(false);
        addChild(alert, 100);
        m_pAlertOverlay = alert;
    }
}

// ---- set-up -----------------------------------------------------------------------------

void GamePvpBase::reload() {
    GameLayer::reload();

    if (m_pAlertOverlay) {
        m_pAlertOverlay->stopAllActions();
        m_pAlertOverlay->setVisible(false);
    }
    // Bars of the last battle go; createColorBlock makes fresh ones.
    for (Node*& bar : m_pRivalBars) {
        if (bar) {
            bar->stopAllActions();
            bar->removeFromParent();
        }
        bar = nullptr;
    }
    if (m_pMyBar) {
        m_pMyBar->stopAllActions();
        m_pMyBar->removeFromParent();
        m_pMyBar = nullptr;
    }
    // The list names the bars just removed, and showNewUser must not hand one of those out.
    m_vFreeRivalBars.clear();
    removeColorBlocksInBegin();
    m_vFreeStartPositions.clear();
    m_bRoomBegun = false;
    m_pRoomUsers.clear();

    if (m_pTimeBar) {
        m_pTimeBar->setColor(kTimeGreen);
        m_pTimeBar->setScaleX(1.f);
    }
    m_nOfflineTicks = 0;
    m_fOfflineTime = 0.f;
    m_nMyOldScore = 0;
    m_nLastSoundTime = 0;
    m_nLastSoundKind = 0;
    m_bUploadFailed = false;
    m_fUploadTime = 0.f;
    m_bEnded = false;
    m_fLastSyncTime = 0.f;
    m_fTimeEscaped = 0.f;
    m_fTickTime = 0.f;
    m_bMyselfShown = false;
    m_bSearchShown = false;
    m_bPastThreeSeconds = false;
    m_bCanLeave = false;
    m_nPvpState = kPvpIdle;

    // After "Again" the old result stays up until the first hit; the back key is this board's.
    UniqueNotificationCenter::getInstance()->addObserver(
        this, static_cast<engine::SEL_CallFuncO>(&GamePvpBase::backToHome), kNotificationPressBackKey);

    JRPC::CleanNetCache();
    // The flag is read and cleared at once, so it holds for one reload; the next plain reload goes
    // through the registration check again.
    const bool direct = m_bEnterDirectly;
    m_bEnterDirectly = false;
    if (!direct) checkUserRegistered();
    // Reads the rows standing on the board, so they must be laid out by now.
    getColorPos();
    createColorBlock(this);
    // The room has already been entered, so the cycle starts without beginChallenge.
    if (direct) onEnterRoom(true);
}

void GamePvpBase::reloadInRoom() {
    m_bEnterDirectly = true;
    reload();
}

// A known user id goes straight to challenge. Otherwise the helper's unique id is sent, and the
// answer leads home on a failure, to the RegisterLayer on a refusal, or to a filled PlayerManager
// and then challenge.
void GamePvpBase::checkUserRegistered() {
    PlayerManager* player = PlayerManager::getInstance();
    if (player->getUserId() != PlayerManager::kNoUserId) {
        challenge();
        return;
    }
    rapidjson::Document body(rapidjson::kObjectType);
    Helper* helper = Sharer::shareApp()->shareHelper();
    const std::string hardId = helper ? helper->getUniqueID() : std::string();
    PkManager::addStringMember(body, "hardid", hardId, body.GetAllocator());
    PkManager::addNumberMember(body, "protocol_ver", 1, body.GetAllocator());
    // The weak pointer expires with the board's m_pAlive, so an answer that comes after the board
    // is gone returns before it uses this.
    std::weak_ptr<char> alive = m_pAlive;
    JRPC::Call(
        kBattleCmdCheckRegister, ObjectTools::toJson(body),
        [this, alive](bool ok, std::string& answer) {
            if (alive.expired()) return;
            rapidjson::Document doc;
            if (!ok || !ObjectTools::parseObject(answer, doc)) {
                // backToHome does nothing unless m_bCanLeave is set, so the flag has to come
                // first.
                m_bCanLeave = true;
                backToHome(nullptr);
                return;
            }
            if (doc.HasMember("code") && doc["code"].IsInt() && doc["code"].GetInt() == kRegisterRefused) {
                // Nothing runs yet: the registration screen may go home at any time.
                m_bCanLeave = true;
                // The board stays idle from here; when the registration succeeds, the notification
                // reaches registerSuc, which takes up the challenge.
                if (engine::Scene* scene = runningScene()) {
                    if (RegisterLayer* layer = RegisterLayer::create()) scene->addChild(layer, kOverlayZOrder);
                }
                return;
            }
            PlayerManager* player = PlayerManager::getInstance();
            // Each field is tested for presence and type before it is read. One that is missing or
            // of another type leaves the player's value as it was.
            if (doc.HasMember("userid") && doc["userid"].IsInt64()) player->setUserId(doc["userid"].GetInt64());
            if (doc.HasMember("user_name") && doc["user_name"].IsString()) player->setUserName(doc["user_name"].GetString());
            if (doc.HasMember("head_icon") && doc["head_icon"].IsInt()) {
                char icon[32];
                std::snprintf(icon, sizeof icon, "icon_%d.png", doc["head_icon"].GetInt());
                player->setUserIcon(icon);
            }
            if (doc.HasMember("cups") && doc["cups"].IsInt()) player->setCup(doc["cups"].GetInt());
            if (doc.HasMember("gold") && doc["gold"].IsInt()) player->setCoin(doc["gold"].GetInt());
            if (doc.HasMember("pt") && doc["pt"].IsInt()) player->setLife(doc["pt"].GetInt());
            if (doc.HasMember("highscore") && doc["highscore"].IsInt()) player->setBestScore(doc["highscore"].GetInt());
            if (doc.HasMember("champion") && doc["champion"].IsInt()) player->setChampion(doc["champion"].GetInt());
            if (player->getUserId() == PlayerManager::kNoUserId) {
                // An answer without an id could never start a battle: the player may leave.
                engine::log(LogLevel::Warning, "battle: the registration check named no user id");
                m_bCanLeave = true;
                backToHome(nullptr);
                return;
            }
            challenge();
        },
        true);
}

void GamePvpBase::registerSuc(engine::Ref*) {
    // Only a board still waiting for its player enters a room on a registration.
    if (m_nPvpState != kPvpIdle || m_bEnded) return;
    challenge();
}

void GamePvpBase::challenge() {
    // A registration notice proves no user id by itself; without one no room is entered.
    if (PlayerManager::getInstance()->getUserId() == PlayerManager::kNoUserId) return;
    enterRoom(0.f);
}

void GamePvpBase::enterRoom(float) {
    if (!hasNetwork()) {
        PromptTips::show(kTipsNoNetwork, "");
        m_bCanLeave = true;
        backToHome(nullptr);
        return;
    }
    std::weak_ptr<char> alive = m_pAlive;
    PkManager::getInstance()->beginChallenge(
        [this, alive](bool entered) {
            if (!alive.expired()) onEnterRoom(entered);
        },
        this);
}

void GamePvpBase::onEnterRoom(bool entered) {
    if (!entered) {
        m_bCanLeave = true;
        backToHome(nullptr);
        return;
    }
    m_nPvpState = kPvpSearching;
    // Two clocks start here: m_nPhaseStart measures the search for the report, and
    // m_nLastAnswerTime gives the room its full kSearchSilenceMs before it counts as quiet.
    m_nPhaseStart = localTime();
    m_nLastAnswerTime = m_nPhaseStart;
    startTick();
}

// ---- the room cycle ---------------------------------------------------------------------

void GamePvpBase::tick(float dt) {
    m_fTickTime += dt;
    const float step = tickStep();
    // Calls may come faster than the step, so their time is added up until a step is full. The
    // 1e-5 absorbs rounding: with a step of 0.05, a sum of 0.049995 already counts.
    if (m_fTickTime + 1e-5f < step) return;
    // The whole time gathered is passed on, so a slow frame loses none of the battle's time.
    const float time = m_fTickTime;
    m_fTickTime = 0.f;
    // A change of state normally takes effect on the next step. playInRoom is the exception, as it
    // calls uploadScore or closeRoom itself when the battle ends.
    switch (m_nPvpState) {
        case kPvpSearching: searchGamePlayer(time); break;
        case kPvpCountingDown: countDown(time); break;
        case kPvpPlaying: playInRoom(time); break;
        case kPvpUploading: uploadScore(time); break;
        case kPvpClosing: closeRoom(); break;
        default: break;
    }
}

void GamePvpBase::sync(int score, int64_t timeMs) {
    JRPC::CleanNetCache();
    std::weak_ptr<char> alive = m_pAlive;
    PkManager::getInstance()->synchronizedMsgPvp(
        score, timeMs,
        [this, alive](bool ok) {
            // A good answer restarts the silence that the search and the battle measure; a failed
            // one leaves the old time standing.
            if (!alive.expired() && ok) m_nLastAnswerTime = localTime();
        },
        this);
}

void GamePvpBase::searchGamePlayer(float dt) {
    // Offline, the step ends before any time is counted: m_fTimeEscaped stands still and nothing
    // is sent, while the player is free to leave.
    if (!hasNetwork()) {
        m_bCanLeave = true;
        PromptTips::show(kTipsNoNetwork, "");
        return;
    }
    // Leaving is locked again on each connected step until a case below allows it.
    m_bCanLeave = false;
    m_fTimeEscaped += dt;
    if (!m_bSearchShown) {
        m_bSearchShown = true;
        SearchLayer* search = SearchLayer::create();
        if (search && runningScene()) {
            runningScene()->addChild(search, kOverlayZOrder);
            m_pOverlay = search;
        }
    }
    PkManager* room = PkManager::getInstance();
    const int state = room->getRoomState();
    if (state == kRoomClosed) {
        m_bCanLeave = true;
        backToHome(nullptr);
        return;
    }
    // The player's own marker is shown once, but the rivals are looked for on every step, as
    // members join while the search goes on.
    if (!m_bMyselfShown) showMyself();
    createColorBlockInBegin();

    // A room seen over already began while no answer came.
    if (state == kRoomCountDown || state == kRoomOver) m_bRoomBegun = true;
    if (!m_bRoomBegun) {
        if (localTime() - m_nLastAnswerTime >= kSearchSilenceMs) {
            // The server has gone quiet: the player may leave while the search goes on.
            m_bCanLeave = true;
            PromptTips::show(kTipsNoNetwork, "");
        }
        // While searching, a score of 0 at time 0 goes out once per interval; its answers keep
        // m_nLastAnswerTime fresh.
        if (m_fTimeEscaped >= m_fLastSyncTime + kSyncInterval) {
            m_fLastSyncTime = m_fTimeEscaped;
            sync(0, 0);
        }
        return;
    }

    // countDownLeft subtracts this time when the clock is unaligned, so the search's seconds must
    // be gone first: after 10 seconds of searching it would give 3 - 10 = -7 and no count-down.
    m_fTimeEscaped = 0.f;
    dropOverlay();
    const float length = countDownLeft();
    CountDownLayer* countDown = CountDownLayer::create();
    if (countDown && runningScene()) {
        runningScene()->addChild(countDown, kOverlayZOrder);
        // Rounding up keeps a number for its whole second: 2.4 seconds left show 3, and exactly 2
        // show 2.
        countDown->upDateTime(static_cast<int>(std::ceil(length)));
        m_pOverlay = countDown;
    }
    m_nPvpState = kPvpCountingDown;
    // The report needs m_nPhaseStart, so it goes out before the value is cleared.
    report(localTime() - m_nPhaseStart, kReportSearch);
    m_nPhaseStart = 0;
    m_fTimeEscaped = 0.f;
    m_fLastSyncTime = 0.f;
}

float GamePvpBase::countDownLeft() const {
    PkManager* room = PkManager::getInstance();
    // The room's remaining time already runs down with the clock; only an unaligned clock
    // counts the three seconds here.
    if (!room->isTimeAligned()) return kCountDownSeconds - m_fTimeEscaped;
    // The manager's time is in milliseconds and is capped: 4200 gives 3 seconds, 1500 gives 1.5.
    return std::min(static_cast<float>(room->getRemainBeginTime()) / 1000.f, kCountDownSeconds);
}

void GamePvpBase::countDown(float dt) {
    m_fTimeEscaped += dt;
    const float left = countDownLeft();
    // If the overlay is missing or of another type the cast gives null, and the count-down runs on
    // without a number.
    if (auto* layer = dynamic_cast<CountDownLayer*>(m_pOverlay.get())) layer->upDateTime(static_cast<int>(std::ceil(left)));
    if (left > 0.f) return;
    // Battle time starts at 0 here; playInRoom counts it up to m_nGameTime.
    m_fTimeEscaped = 0.f;
    dropOverlay();
    removeColorBlocksInBegin();
    for (Node* bar : m_pRivalBars) {
        // Bars to which showNewUser gave an owner appear; in a room with fewer rivals the spare
        // ones stay hidden.
        if (bar && bar->getUserObject()) bar->setVisible(true);
    }
    if (m_pMyBar) m_pMyBar->setVisible(true);
    if (engine::Scene* scene = runningScene()) {
        if (Node* bar = scene->getChildByTag(kTagSubModeBar)) scene->removeChild(bar, true);
    }
    // Nothing is synced during the count-down, so the silence limit starts afresh and play does
    // not begin with part of it used up.
    m_nLastAnswerTime = localTime();
    m_nPvpState = kPvpPlaying;
    // The player is shown where the battle starts.
    beginClick();
}

void GamePvpBase::playInRoom(float dt) {
    if (!hasNetwork()) {
        // The tick count remembers an outage for the tip in uploadScore, even after the network is
        // back. The offline time measures the present outage alone and returns to 0 with the
        // connection.
        m_nOfflineTicks += 1;
        m_fOfflineTime += dt;
    } else {
        m_fOfflineTime = 0.f;
    }
    m_bCanLeave = false;
    // Capped at the battle's length, so a late step cannot run past it: in a 30 second battle,
    // 29.98 + 0.05 gives 30.
    m_fTimeEscaped = std::min(m_fTimeEscaped + dt, static_cast<float>(m_nGameTime));
    if (m_fTimeEscaped > 3.f) m_bPastThreeSeconds = true;

    const float left = std::max(static_cast<float>(m_nGameTime) - m_fTimeEscaped, 0.f);
    if (m_pTimeLabel) m_pTimeLabel->setString(GameLayer::timeToCStr(left));
    if (m_pTimeBar) {
        // The scale is the share of time left, so 12 of 30 seconds give 0.4. A game time of 0
        // gives an empty bar and no division.
        m_pTimeBar->setScaleX(m_nGameTime > 0 ? left / static_cast<float>(m_nGameTime) : 0.f);
        if (left < 5.f) m_pTimeBar->setColor(kTimeRed);
    }

    const int state = PkManager::getInstance()->getRoomState();
    // A closed room is dealt with before the other endings, since there is no score left to upload
    // to it.
    if (state == kRoomClosed) {
        m_nPvpState = kPvpClosing;
        dropOverlay();
        markEnded();
        closeRoom();
        return;
    }
    // The room counts as lost after kOfflineLimit seconds without network in one stretch, or after
    // kPlaySilenceMs without a good answer even though the network seems to be there.
    if (m_fOfflineTime >= kOfflineLimit || localTime() - m_nLastAnswerTime >= kPlaySilenceMs) {
        roomLost();
        return;
    }
    if (m_fTimeEscaped >= static_cast<float>(m_nGameTime) || state == kRoomOver) {
        // Sends the score with the time really played. uploadScore, called below, sends it again
        // with the full game time unless the room has closed.
        sync(std::max(m_nPvpScore, 0), static_cast<int64_t>(m_fTimeEscaped * 1000.f));
        m_nPvpState = kPvpUploading;
        showResultLayer();
        m_nPhaseStart = localTime();
        markEnded();
        stop();
        uploadScore(dt);
        return;
    }
    if (m_fTimeEscaped >= m_fLastSyncTime + kSyncInterval) {
        m_fLastSyncTime = m_fTimeEscaped;
        sync(std::max(m_nPvpScore, 0), static_cast<int64_t>(m_fTimeEscaped * 1000.f));
        checkUserProcess(kSyncInterval);
    }
}

void GamePvpBase::showResultLayer() {
    UIResult* result = UIResult::create();
    if (result && runningScene()) {
        runningScene()->addChild(result, 2, kTagGameOver);
        // Kept as the overlay so that showBattleResult finds this layer and fills it when the room
        // closes.
        m_pOverlay = result;
    }
}

void GamePvpBase::roomLost() {
    engine::log(LogLevel::Warning, "battle: the room stopped answering; the battle ends on the local ranking");
    PromptTips::show(kTipsNoNetwork, "");
    // showBattleResult passes this on to the result layer, so it has to be set before closeRoom.
    m_bUploadFailed = true;
    // Set before checkUserProcess: in the closing state the ranking goes by the members' indexes,
    // and moveBar places the bars at once.
    m_nPvpState = kPvpClosing;
    markEnded();
    stop();
    checkUserProcess(kSyncInterval);
    closeRoom();
}

// Runs on each step until the room is closed or kUploadLimit seconds have passed. Both lead to the
// closing state, and the next tick calls closeRoom.
void GamePvpBase::uploadScore(float dt) {
    // An outage during the battle brings the tip once, as the count is cleared here; a network
    // that is still missing brings it on each step.
    if (m_nOfflineTicks > 0 || !hasNetwork()) {
        m_nOfflineTicks = 0;
        PromptTips::show(kTipsNoNetwork, "");
    }
    m_fUploadTime += dt;
    if (PkManager::getInstance()->getRoomState() == kRoomClosed) {
        // The state changes before the ranking, so that the last order comes from the indexes and
        // the bars are not animated.
        m_nPvpState = kPvpClosing;
        checkUserProcess(kSyncInterval);
        report(localTime() - m_nPhaseStart, kReportUpload);
        return;
    }
    if (m_fUploadTime > kUploadLimit) {
        m_nPvpState = kPvpClosing;
        m_bUploadFailed = true;
        checkUserProcess(kSyncInterval);
    }
    // The final score always carries the whole battle's time.
    sync(std::max(m_nPvpScore, 0), static_cast<int64_t>(m_nGameTime) * 1000);
}

void GamePvpBase::closeRoom() {
    for (Node* bar : m_pRivalBars) {
        if (bar) bar->stopAllActions();
    }
    if (m_pMyBar) m_pMyBar->stopAllActions();
    // The room's data is given up here, which is why roomLost and uploadScore do their last
    // ranking beforehand.
    PkManager::getInstance()->resetRoomInfo();
    close();
    complete();
    m_nPvpState = kPvpIdle;
    // The result screen has the back key now; the board no longer holds the player.
    m_bCanLeave = true;
}

// May be called with no overlay up, so callers need not check.
void GamePvpBase::dropOverlay() {
    if (!m_pOverlay) return;
    m_pOverlay->removeFromParent();
    m_pOverlay = nullptr;
}

// ---- ranking ----------------------------------------------------------------------------

void GamePvpBase::getDataAndSort() {
    // Orders m_pRoomUsers from last place to first. When the manager names no members, the users
    // of the previous call are kept and ranked again.
    const PkManager::Members& members = PkManager::getInstance()->getScoresInRoom(m_nPvpScore);
    if (!members.empty()) {
        m_pRoomUsers.clear();
        for (const auto& entry : members) {
            if (entry.second) m_pRoomUsers.emplace_back(entry.second.get());
        }
    }
    if (m_pRoomUsers.size() < 2) return;
    // While closing, the members' indexes decide. The highest comes first, which matches the order
    // in which classifyUsers numbers them from 4 downwards.
    if (m_nPvpState == kPvpClosing) {
        std::stable_sort(m_pRoomUsers.begin(), m_pRoomUsers.end(),
                         [](const engine::RefPtr<PkUserScore>& a, const engine::RefPtr<PkUserScore>& b) {
                             return a->getIndex() > b->getIndex();
                         });
        return;
    }
    const int64_t t = static_cast<int64_t>(m_fTimeEscaped * 1000.f);
    std::vector<std::pair<int64_t, engine::RefPtr<PkUserScore>>> scored;
    // All scores are read for the same time t before the sort, so players are compared at one
    // moment. The stable sort leaves equal scores in their former order.
    for (auto& user : m_pRoomUsers) scored.emplace_back(user->getScore(t), user);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < scored.size(); ++i) m_pRoomUsers[i] = scored[i].second;
}

// Splits the sorted users around the player: those before go to below, those after to above. If
// the player is not among them the result is null and all the users are in below.
PkUserScore* GamePvpBase::classifyUsers(std::vector<PkUserScore*>& above, std::vector<PkUserScore*>& below) {
    above.clear();
    below.clear();
    const int64_t myId = PlayerManager::getInstance()->getUserId();
    PkUserScore* me = nullptr;
    for (size_t i = 0; i < m_pRoomUsers.size(); ++i) {
        PkUserScore* user = m_pRoomUsers[i].get();
        // In a room of four the last player gets 4 - 0 = 4 and the leader 4 - 3 = 1. While closing
        // the indexes stay, as the order was made from them.
        if (m_nPvpState != kPvpClosing) user->setIndex(4 - static_cast<int>(i));
        if (!me && user->getUserId() == myId) {
            me = user;
        } else if (!me) {
            below.push_back(user);
        } else {
            above.push_back(user);
            // A rival who is ahead loses the alert's readiness and regains it in checkUserProcess
            // after falling more than 2 points behind.
            user->setReadyAlert(false);
        }
    }
    return me;
}

float GamePvpBase::barHeightFor(int64_t gap) const {
    const float unit = getContentSize().height / 20.f;
    // The player's own line stands two tile heights up, and a point of difference is a twentieth
    // of the board. On a board 960 high with tiles of 240, a gap of 3 gives 480 + 3 * 48 = 624,
    // and a gap of -3 gives 336.
    return 2.f * m_tileSize.height + static_cast<float>(gap) * unit;
}

// Compares the ids of the owners that showNewUser attached. Bars without an owner are passed over,
// and an id with no bar gives null.
Node* GamePvpBase::getRivalBarOf(int64_t userId) const {
    for (Node* bar : m_pRivalBars) {
        auto* owner = bar ? dynamic_cast<PkUserScore*>(bar->getUserObject()) : nullptr;
        if (owner && owner->getUserId() == userId) return bar;
    }
    return nullptr;
}

Sprite* GamePvpBase::getRivalStartMarker(int i) const {
    return i >= 0 && i < kRivalCount ? m_pRivalStartMarkers[i].get() : nullptr;
}

void GamePvpBase::checkUserProcess(float moveTime) {
    getDataAndSort();
    std::vector<PkUserScore*> above;
    std::vector<PkUserScore*> below;
    PkUserScore* me = classifyUsers(above, below);
    // A player who is not in the list has nothing to be compared with, so the bars and old scores
    // stay as they are.
    if (!me) return;
    const int64_t t = static_cast<int64_t>(m_fTimeEscaped * 1000.f);
    const int64_t mine = me->getScore(t);

    for (PkUserScore* rival : below) {
        // A lead of 2 leaves the rival as it is, a lead of 3 makes it ready for the alert.
        if (!rival->getReadyAlert() && mine - rival->getScore(t) > 2) rival->setReadyAlert(true);
    }
    // Indexes 1 to 4 become z values -9 to -6, so a leader's bar is drawn beneath the bars of
    // those behind.
    if (m_pMyBar && m_pMyBar->getParent()) m_pMyBar->getParent()->reorderChild(m_pMyBar, me->getIndex() - 10);

    if (m_pAlertOverlay) {
        const bool alert = !below.empty() && m_bPastThreeSeconds && mine - below.front()->getScore(t) <= 2 &&
                           below.front()->getReadyAlert();
        if (alert) {
            // The sound goes with the alert coming up, not with every tick that keeps it.
            if (!m_pAlertOverlay->isVisible() && m_pAlertOverlay->getNumberOfRunningActions() == 0) {
                Sound::playEffect("alert.mp3");
            }
            m_pAlertOverlay->setVisible(true);
        } else if (m_pAlertOverlay->getNumberOfRunningActions() == 0) {
            // Reached only when the overlay has no running action, so a blink started by
            // playBooSound is not cut short.
            m_pAlertOverlay->setVisible(false);
        }
    }

    // Both calls compare with the old scores, so they must run before the loop below overwrites
    // those.
    checkLowAry(below, me, moveTime);
    checkHighAry(above, me, moveTime);
    placeBarNames();

    // What was shown becomes the "last time" of the next comparison, falls included.
    for (auto& user : m_pRoomUsers) {
        const int64_t score = user->getScore(t);
        if (user.get() == me) {
            m_nMyOldScore = score;
        } else if (score != user->getOldCorrectScore()) {
            user->setOldCorrectScore(score);
        }
    }
}

void GamePvpBase::placeBarNames() {
    // Rivals at one score stand on one line, and names at one place would be written over each
    // other: each name takes the first column where no name already placed stands at its height.
    struct Placed {
        float y;
        size_t column;
    };
    std::vector<Placed> placed;
    for (Node* bar : m_pRivalBars) {
        // Hidden bars and bars without a name label take up no column.
        auto* name = bar && bar->isVisible() ? dynamic_cast<engine::LabelTTF*>(bar->getChildByTag(kTagBarName)) : nullptr;
        if (!name) continue;
        const float y = bar->getPositionY();
        // Names whose lines are closer than this would touch: a label 36 high at scale 0.5 needs
        // 18 + 4 = 22.
        const float clearance = name->getContentSize().height * name->getScaleY() + 4.f;
        // If all the columns are taken at this height, the name goes to column 0.
        size_t column = 0;
        for (size_t c = 0; c < std::size(kBarNameColumns); ++c) {
            const bool taken = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
                return p.column == c && std::fabs(p.y - y) < clearance;
            });
            if (!taken) {
                column = c;
                break;
            }
        }
        placed.push_back({y, column});
        name->setPositionX(kBarNameColumns[column] * m_tileSize.width);
    }
}

// While closing, the bar is put in place directly, because closeRoom stops the bars' actions and
// would leave a move unfinished.
void GamePvpBase::moveBar(Node* bar, float target, float moveTime, bool overtaken, bool cheer, float soundTime) {
    if (m_nPvpState == kPvpClosing) {
        bar->setPosition(Point(0.f, target));
        return;
    }
    // The move outlasts the interval by a fifth, so a bar is still on its way when the next
    // ranking stops it, and it does not pause in between.
    bar->runAction(engine::MoveTo::create(moveTime * 1.2f, Point(0.f, target)));
    // During the upload the bars still move, but the battle is over and no cheer or boo follows.
    if (!overtaken || m_nPvpState == kPvpUploading) return;
    // The wait runs on the board and not on the bar, whose actions the next ranking may stop
    // before the sound has played.
    runAction(engine::Sequence::create(engine::DelayTime::create(soundTime), engine::CallFunc::create([this, cheer] {
                                           cheer ? playCheerSound() : playBooSound();
                                       })));
}

// Moves the bars of the rivals behind the player. Each starts from the gap of the last comparison
// and runs to the present one, with 10 units below the lower edge as its limit.
void GamePvpBase::checkLowAry(const std::vector<PkUserScore*>& below, PkUserScore* me, float d) {
    if (below.empty()) {
        if (m_pMyBar) m_pMyBar->setVisible(true);
        return;
    }
    const int64_t t = static_cast<int64_t>(m_fTimeEscaped * 1000.f);
    const int64_t mine = me->getScore(t);
    const int64_t myOld = m_nMyOldScore;
    const float half = getContentSize().height / 2.f;
    for (PkUserScore* rival : below) {
        const int64_t his = rival->getScore(t);
        const int64_t hisOld = rival->getOldCorrectScore();
        // Bars stand for the gap and not for the score: from 8 against 5 to 10 against 7 the gap
        // stays 3, and the bar is left alone.
        if (mine - his == myOld - hisOld) continue;
        Node* bar = getRivalBarOf(rival->getUserId());
        if (!bar) continue;
        if (bar->getParent()) bar->getParent()->reorderChild(bar, rival->getIndex() - 10);
        if (Node* shade = bar->getChildByTag(kTagLeadShade)) shade->setVisible(false);
        // A rival far behind waits just outside the board; without the limit its bar would need
        // most of the move to come back into view.
        const float former = std::max(barHeightFor(hisOld - myOld), -10.f);
        bar->stopAllActions();
        bar->setPosition(Point(0.f, former));
        float target = barHeightFor(his - mine);
        // Below the edge before and after, the bar has no visible move to make.
        if (target < 0.f && former < 0.f) continue;
        target = std::max(target, -10.f);
        // The rival was level or ahead last time and is behind now: from 5 against 6 to 8 against
        // 7 counts. A rival still at 0 does not, nor does a player who has just reached the
        // rival's former score.
        const bool overtook = hisOld >= myOld && mine > his && his != 0 && mine != hisOld;
        float cheerTime = d;
        if (overtook && former != target) {
            // Times the cheer to the bar passing the middle of the board. From 600 down to 360,
            // with the middle at 480, that is (600 - 480) / 240 = half of d. A bar that does not
            // cross the middle gives a value outside 0 to d, and the cheer waits for d.
            cheerTime = (former - half) / (former - target) * d;
            if (cheerTime > d || cheerTime < 0.f) cheerTime = d;
        }
        moveBar(bar, target, d, overtook, true, cheerTime);
    }
}

// The mirror of checkLowAry for the rivals ahead, with 10 units above the upper edge as the limit.
void GamePvpBase::checkHighAry(const std::vector<PkUserScore*>& above, PkUserScore* me, float d) {
    const int64_t t = static_cast<int64_t>(m_fTimeEscaped * 1000.f);
    const int64_t mine = me->getScore(t);
    const int64_t myOld = m_nMyOldScore;
    const float height = getContentSize().height;
    const float half = height / 2.f;
    for (PkUserScore* rival : above) {
        const int64_t his = rival->getScore(t);
        const int64_t hisOld = rival->getOldCorrectScore();
        if (mine - his == myOld - hisOld) continue;
        Node* bar = getRivalBarOf(rival->getUserId());
        if (!bar) continue;
        if (bar->getParent()) bar->getParent()->reorderChild(bar, rival->getIndex() - 10);
        // A lead of 9 keeps the shade hidden, a lead of 10 shows it.
        if (Node* shade = bar->getChildByTag(kTagLeadShade)) shade->setVisible(his - mine > 9);
        bar->setVisible(true);
        const float former = std::min(barHeightFor(hisOld - myOld), height + 10.f);
        bar->stopAllActions();
        bar->setPosition(Point(0.f, former));
        float target = barHeightFor(his - mine);
        // The former place is already capped, so a bar that stood at the limit and would go beyond
        // it stays where it is.
        if (target > height + 10.f && former >= height + 10.f) continue;
        target = std::min(target, height + 10.f);
        // The rival was level or behind last time and is ahead now: from 5 against 5 to 5 against
        // 6 counts, a lead that merely grows does not.
        const bool overtook = myOld >= hisOld && his > mine;
        float booTime = d;
        if (overtook && target != former) {
            // The same timing for a rising bar: from 432 to 528, with the middle at 480, the boo
            // comes after (480 - 432) / 96 = half of d.
            booTime = (half - former) / (target - former) * d;
            if (booTime > d || booTime < 0.f) booTime = d;
        }
        moveBar(bar, target, d, overtook, false, booTime);
    }
}

// ---- cheers and boos ------------------------------------------------------------------------

bool GamePvpBase::soundTooSoon(int64_t now) const {
    // The quiet time depends on the sound played last, not on the one now wanted, so a boo after a
    // cheer waits for kCheerQuietMs. After a reload the kind is 0 and nothing has to wait.
    return (m_nLastSoundKind == 1 && now - m_nLastSoundTime <= kCheerQuietMs) ||
           (m_nLastSoundKind == 2 && now - m_nLastSoundTime <= kBooQuietMs);
}

void GamePvpBase::playCheerSound() {
    const int64_t now = localTime();
    if (!soundTooSoon(now)) {
        Sound::playEffect("cheer.m4a");
        m_nLastSoundKind = 1;
        m_nLastSoundTime = now;
    }
    // The animation plays even when the sound is held back.
    playYeahAni();
}

void GamePvpBase::playBooSound() {
    const int64_t now = localTime();
    if (!soundTooSoon(now)) {
        Sound::playEffect("boo.wav");
        m_nLastSoundKind = 2;
        m_nLastSoundTime = now;
    }
    // Blinks even without the sound. While it runs, the overlay has a running action, which keeps
    // checkUserProcess from hiding it.
    if (m_pAlertOverlay) m_pAlertOverlay->runAction(engine::Blink::create(m_fMoveDuration, 3));
}

void GamePvpBase::playYeahAni() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "yeah_%d.png", i);
        // Frames missing from the cache are left out, and with none at all there is no animation.
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) frames.push_back(frame);
    }
    if (frames.empty()) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(frames.front());
    if (!sprite) return;
    const Size size = getContentSize();
    sprite->setPosition(Point(size.width - 70.f, size.height / 2.f + 50.f));
    addChild(sprite, 100);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.1f);
    // The sprite is made for one run and removed at its end by showYeahAniEnd.
    sprite->runAction(engine::Sequence::create(engine::Animate::create(animation),
                                               engine::CallFuncN::create([this](Node* n) { showYeahAniEnd(n); })));
}

void GamePvpBase::showYeahAniEnd(Node* sprite) {
    if (sprite) sprite->removeFromParent();
}

void GamePvpBase::showOverstepAni() {
    const Size size = getContentSize();
    const float line = 2.f * m_tileSize.height;
    // The two sprites are made on the first call and then reused, hidden between runs.
    if (!m_pOverstepLine) {
        m_pOverstepLine = Sprite::create("f_1.png");
        m_pOverstepFlash = Sprite::create("f_2.png");
        if (!m_pOverstepLine || !m_pOverstepFlash) {
            engine::log(LogLevel::Warning, "battle: the overtaking flash pictures are missing");
            // Both are dropped together, as the code below uses the pair; the next call tries
            // again.
            m_pOverstepLine = m_pOverstepFlash = nullptr;
            return;
        }
        m_pOverstepLine->setAnchorPoint(Point(0.5f, 1.f));
        if (m_pOverstepLine->getContentSize().width > 0.f) {
            m_pOverstepLine->setScaleX(size.width / m_pOverstepLine->getContentSize().width);
        }
        m_pOverstepLine->setPosition(Point(size.width / 2.f, line));
        m_pBoard->addChild(m_pOverstepLine);
        m_pOverstepFlash->setAnchorPoint(Point(0.5f, 1.f));
        m_pBoard->addChild(m_pOverstepFlash, m_pTiles->getZOrder() + 2);
    }
    // A run that is still going is stopped, and the values it changes are put back below.
    // Otherwise the new run would start half faded or half shrunk.
    m_pOverstepFlash->stopAllActions();
    m_pOverstepLine->stopAllActions();
    m_pOverstepFlash->setPosition(Point(size.width / 2.f, line));
    m_pOverstepFlash->setVisible(true);
    m_pOverstepLine->setVisible(true);
    m_pOverstepLine->setOpacity(255);
    m_pOverstepLine->setScaleY(1.f);
    auto end = [this](Node* n) { showOverstepAniEnd(n); };
    // The present x scale is passed on, so the line keeps its stretched width and shrinks in
    // height alone.
    m_pOverstepLine->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, m_pOverstepLine->getScaleX(), 0.05f),
                                                        engine::FadeOut::create(0.1f), engine::CallFuncN::create(end)));
    m_pOverstepFlash->setOpacity(0);
    // The fades take 0.05 + 0.1 + 0.05 seconds and the moves 0.05 + 0.15, so both end after 0.2
    // seconds, when the callback hides the flash.
    m_pOverstepFlash->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Sequence::create(engine::FadeIn::create(0.05f), engine::DelayTime::create(0.1f), engine::FadeOut::create(0.05f)),
            engine::Sequence::create(engine::MoveBy::create(0.05f, Point(0.f, 110.f)), engine::MoveBy::create(0.15f, Point(0.f, 50.f)))),
        engine::CallFuncN::create(end)));
}

void GamePvpBase::showOverstepAniEnd(Node* node) {
    if (!node) return;
    node->setVisible(false);
    // Undoes the flash's rise of 110 + 50 = 160 units.
    node->setPositionY(2.f * m_tileSize.height);
}

// ---- start markers and bars -------------------------------------------------------------

void GamePvpBase::createColorBlock(Node* parent) {
    if (!parent) return;
    const Size size = getContentSize();
    const float line = 2.f * m_tileSize.height;
    m_pMyBar = Node::create();
    m_pMyBar->setPosition(Point(0.f, line));
    // At 1.1 times the width the line reaches past the board by a twentieth on either side.
    if (Sprite* blue = stretchedLine("xiaoxue_blueLine.png", size.width * 1.1f)) {
        blue->setPosition(Point(size.width / 2.f, 0.f));
        m_pMyBar->addChild(blue, 200);
    }
    if (Sprite* arrow = Sprite::create("xiaoxue_arrow_2.png")) {
        arrow->setAnchorPoint(Point(0.5f, 0.f));
        arrow->setPosition(Point(50.f, 10.f));
        m_pMyBar->addChild(arrow, 200);
    }
    m_pMyBar->setVisible(false);
    parent->addChild(m_pMyBar);

    for (Node*& bar : m_pRivalBars) {
        bar = Node::create();
        bar->setPosition(Point(0.f, line));
        if (auto* shade = engine::Scale9Sprite::create("xiaoxue_gradientOrange.png")) {
            // As deep as the ten points of lead that show it.
            shade->setContentSize(Size(size.width, size.height / 2.f));
            // Anchored at its top edge, the shade hangs down from the bar's line.
            shade->setAnchorPoint(Point(0.f, 1.f));
            shade->setPosition(Point(0.f, 0.f));
            shade->setVisible(false);
            bar->addChild(shade, -1, kTagLeadShade);
        }
        if (Sprite* orange = stretchedLine("xiaoxue_orangeLine.png", size.width * 1.1f)) {
            orange->setPosition(Point(size.width / 2.f, 0.f));
            bar->addChild(orange, 200);
        }
        if (engine::LabelTTF* name = boldLabel("", 30.f, kBarNameColor)) {
            // In the first column until placeBarNames moves it: a column holds the longest
            // name limitTextWidth lets through.
            name->setAnchorPoint(Point(0.5f, 1.f));
            name->setPosition(Point(kBarNameColumns[0] * m_tileSize.width, -20.f));
            bar->addChild(name, 1, kTagBarName);
        }
        bar->setVisible(false);
        parent->addChild(bar);
        // The bar counts as free until showNewUser gives it to a member.
        m_vFreeRivalBars.push_back(bar);
    }
}

void GamePvpBase::getColorPos() {
    m_vFreeStartPositions.clear();
    // Looks at the two lowest rows. With 4 columns these are tiles 0 to 7; the black tile becomes
    // the player's place, and the other tiles of the second row, 4 to 7, become places for rivals.
    const size_t n = std::min(m_activeTiles.size(), static_cast<size_t>(2 * m_nColumns));
    for (size_t i = 0; i < n; ++i) {
        Sprite* tile = m_activeTiles[i];
        // The markers stand on the scene and not on the board, so the places are kept in world
        // coordinates.
        const Point world = m_pTiles->convertToWorldSpace(tile->getPosition());
        if (tile->getTag() == kTileBlack) {
            m_tMyStartPosition = world;
        } else if (i >= static_cast<size_t>(m_nColumns)) {
            m_vFreeStartPositions.push_back(world);
        }
    }
}

Sprite* GamePvpBase::createBeginColor(const std::string& picture, bool withArrow) {
    Sprite* marker = Sprite::create(picture);
    if (!marker) {
        engine::log(LogLevel::Warning, "battle: picture %s missing", picture.c_str());
        return nullptr;
    }
    const Size content = marker->getContentSize();
    if (content.width > 0.f && content.height > 0.f) {
        // Fits the picture to one tile: 80 by 120 on a tile of 160 by 240 is scaled by 2 both
        // ways.
        marker->setScale(m_tileSize.width / content.width, m_tileSize.height / content.height);
    }
    marker->setAnchorPoint(Point(0.5f, 1.f));
    if (withArrow) {
        if (Sprite* arrow = Sprite::create("xiaoxue_arrow_1.png")) {
            arrow->setAnchorPoint(Point(0.5f, 0.f));
            arrow->setPosition(Point(content.width / 2.f, content.height + 10.f));
            marker->addChild(arrow);
        }
    }
    if (engine::Scene* scene = runningScene()) scene->addChild(marker, kMarkerZOrder);
    return marker;
}

namespace {

// A name inside a marker at its normal size, whatever the marker's scale.
void nameMarker(Sprite* marker, const std::string& name, const Color3B& color, float width) {
    engine::LabelTTF* label = boldLabel("", 30.f, color);
    if (!label) return;
    GamePvpBase::limitTextWidth(label, name, static_cast<int>(width), "...");
    const Size content = marker->getContentSize();
    // A child is scaled along with its parent, so the marker's scale is divided out: a label at
    // 0.5 in a marker at 2 is set to 0.25 and still appears at 0.5. The floor of 0.01 avoids a
    // division by zero.
    label->setScale(label->getScaleX() / std::max(marker->getScaleX(), 0.01f),
                    label->getScaleY() / std::max(marker->getScaleY(), 0.01f));
    label->setPosition(Point(content.width / 2.f, content.height / 2.f));
    marker->addChild(label, 1);
}

}  // namespace

void GamePvpBase::showMyself() {
    // Set even if the marker cannot be made, so a missing picture is not tried again on each step
    // of the search.
    m_bMyselfShown = true;
    if (!m_pMyStartMarker) m_pMyStartMarker = createBeginColor("xiaoxue_blue.png", true);
    Sprite* marker = m_pMyStartMarker.get();
    if (!marker) return;
    // The marker hangs from its top edge. For a tile 240 high centred at 360 that edge starts at
    // 360 - 100 = 260, and the move below raises it to 480, two tile heights up.
    marker->setPosition(m_tMyStartPosition - Point(0.f, m_tileSize.height / 2.f - 20.f));
    marker->setVisible(true);
    nameMarker(marker, PlayerManager::getInstance()->getUserName(), kMyNameColor, m_tileSize.width - 20.f);
    marker->runAction(engine::MoveTo::create(0.3f, Point(marker->getPositionX(), 2.f * m_tileSize.height)));
}

void GamePvpBase::createColorBlockInBegin() {
    // Runs on each step of the search but makes only the markers that are missing.
    for (auto& marker : m_pRivalStartMarkers) {
        if (!marker) {
            marker = createBeginColor("xiaoxue_orange.png", false);
            if (marker) {
                marker->setVisible(false);
                // A new marker makes the free list out of date; once emptied, it is built again
                // below.
                m_vFreeStartMarkers.clear();
            }
        }
    }
    if (m_vFreeStartMarkers.empty()) {
        for (auto& marker : m_pRivalStartMarkers) {
            // A marker with a user object already belongs to a member.
            if (marker && !marker->getUserObject()) m_vFreeStartMarkers.push_back(marker.get());
        }
    }
    showNewUser();
}

void GamePvpBase::showNewUser() {
    const int64_t myId = PlayerManager::getInstance()->getUserId();
    const PkManager::Members& members = PkManager::getInstance()->getScoresInRoom(-1);
    for (const auto& entry : members) {
        PkUserScore* member = entry.second.get();
        if (!member || member->getUserId() == myId || member->getShow()) continue;
        // Marked before the free places are checked, so a member who finds none is not taken up
        // again on the next step.
        member->setShow(true);
        // A member needs a place, a marker and a bar together; none is taken unless all three are
        // there.
        if (m_vFreeStartPositions.empty() || m_vFreeStartMarkers.empty() || m_vFreeRivalBars.empty()) continue;
        const Point place = m_vFreeStartPositions.front();
        m_vFreeStartPositions.erase(m_vFreeStartPositions.begin());
        Sprite* marker = m_vFreeStartMarkers.front();
        m_vFreeStartMarkers.erase(m_vFreeStartMarkers.begin());
        Node* bar = m_vFreeRivalBars.front();
        m_vFreeRivalBars.erase(m_vFreeRivalBars.begin());

        // Marker and bar share an owner object of their own that carries the member's id, which is
        // what getRivalBarOf compares.
        PkUserScore* owner = PkUserScore::create();
        owner->setUserId(member->getUserId());
        nameMarker(marker, member->getUserName(), kRivalNameColor, m_tileSize.width - 20.f);
        marker->setUserObject(owner);
        marker->setPosition(place - Point(0.f, m_tileSize.height / 2.f - 20.f));
        marker->setVisible(true);
        marker->runAction(engine::MoveTo::create(0.3f, Point(marker->getPositionX(), 2.f * m_tileSize.height)));
        bar->setUserObject(owner);
        if (auto* label = dynamic_cast<engine::LabelTTF*>(bar->getChildByTag(kTagBarName))) {
            limitTextWidth(label, member->getUserName(), static_cast<int>(m_tileSize.width - 20.f), "...");
        }
    }
}

// Ends the search's display. The markers are children of the scene, so they would stay there if
// the board did not remove them.
void GamePvpBase::removeColorBlocksInBegin() {
    if (m_pMyStartMarker) {
        m_pMyStartMarker->stopAllActions();
        m_pMyStartMarker->removeFromParent();
        m_pMyStartMarker = nullptr;
    }
    for (auto& marker : m_pRivalStartMarkers) {
        if (!marker) continue;
        marker->stopAllActions();
        marker->removeFromParent();
        marker = nullptr;
    }
    // The search or count-down overlay goes too, so a new overlay may be put up only after this
    // call.
    dropOverlay();
    m_vFreeStartMarkers.clear();
}

std::vector<std::string> GamePvpBase::splitWord(const std::string& text) { return UIResult::splitWord(text); }

void GamePvpBase::limitTextWidth(engine::LabelTTF* label, const std::string& text, int width, const std::string& suffix) {
    UIResult::limitTextWidth(label, text, width, suffix);
}

// ---- leaving ----------------------------------------------------------------------------

void GamePvpBase::backToHome(engine::Ref* sender) {
    // The cycle opens and shuts this gate: play keeps it shut, while a failed entry, a closed room
    // or a finished battle opens it.
    if (!m_bCanLeave) return;
    removeColorBlocksInBegin();
    if (PkManager::m_pInstance) PkManager::getInstance()->clearCallback(this);
    GameLayer::backToHome(sender);
}

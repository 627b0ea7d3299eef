// The result screen: Classic's time records, the best line, the notes of the round paid once,
// the rating prompt, the end-of-round report, and the ways on (Play On, again, home).
#include "core/game/GameOver.h"

#include "core/game/StarsNode.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/document.h>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameLayer.h"
#include "core/game/ShotFlash.h"
#include "core/game/Sound.h"
#include "core/online/RecommendRequest.h"
#include "core/online/RecommendSwitch.h"
#include "core/online/ResultItemNode.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/NotesCounter.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ObjectTools.h"
#include "core/util/Tools.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr int kModeTitleCount = 7;
const char* const kModeTitles[kModeTitleCount] = {
    "Classic Mode", "Arcade Mode", "Zen Mode", "Rush Mode", "Relay Mode", "Arcade+ Mode", "Cloud Mode",
};
constexpr const char* kDressTitle = "The Dress Mode";
constexpr const char* kBoostEnableKey = "kboost_enable";
constexpr const char* kAutoThemeKey = "auto_theme";
constexpr const char* kLastPlayFormat = "lastplay_%d";
constexpr float kEntranceTime = 0.5f;
constexpr float kHideTime = 0.35f;
constexpr float kSaveDelay = 0.25f;
constexpr float kSlideTime = 0.5f;
constexpr float kAgainDelay = 0.03f;
constexpr int kPicksTag = 1234;
// The screen's own pictures, let go with it.
const char* const kDroppedPictures[] = {NotesCounter::kIcon,  "share_white.png",   "white_square.png",
                                        "video_bar_bg.png",   "video_bar_btn.png", "video_icon.png"};

float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

std::string tr(const std::string& key) {
    LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
    return strings ? strings->localizedStringForKey(key) : key;
}

UserData* user() { return Sharer::shareApp()->shareUserData(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

std::string speedText(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f/s", static_cast<double>(v));
    return buffer;
}

bool sameColour(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

int GameOver::playTimes = 0;

GameOver::Hooks& GameOver::hooks() {
    static Hooks s_hooks;
    return s_hooks;
}

void GameOver::resetHooks() { hooks() = Hooks(); }

std::string GameOver::modeTitle(int mode) {
    if (mode < 0 || mode >= kModeTitleCount) return tr(kModeTitles[kGameModeCloud]);
    return tr(kModeTitles[mode]);
}

std::string GameOver::fillCount(const std::string& text, int n) {
    std::string out = text;
    const size_t at = out.find("%d");
    if (at == std::string::npos) {
        engine::log(LogLevel::Warning, "GameOver: the text '%s' has no place for its number", text.c_str());
        return out;
    }
    out.replace(at, 2, std::to_string(n));
    return out;
}

// ---- building ---------------------------------------------------------------------------

GameOver* GameOver::create(const GameOverDef* def) {
    if (!def) {
        engine::log(LogLevel::Warning, "GameOver: no record; no result screen");
        return nullptr;
    }
    GameDelegate* modes = GameDelegate::getInstance();
    user()->addTilesTapped(modes->getSubModeIndex(def->mode, def->subMode), def->tilesHit, false);
    GameOver* screen = new GameOver(*def);
    if (!screen->initScreen()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool GameOver::initScreen() {
    if (!engine::Layer::init()) return false;
    RecommendRequest::getInstance()->onDownLoadResume();
    playTimes += 1;
    engine::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(GameOver::onInstallSuccess),
                                                           kNotificationInstallSuccess, nullptr);
    const Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setPosition(Point(win.width / 2.f, win.height / 2.f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(false);
    m_bDress = m_def.skipPlayOn;
    m_bEvent = m_def.eventRound;

    m_pBackground = engine::Sprite::create("whiteBlock.png");
    if (m_pBackground) {
        const Size size = m_pBackground->getContentSize();
        m_pBackground->setAnchorPoint(Point(0.f, 0.f));
        if (size.width > 0.f && size.height > 0.f) {
            m_pBackground->setScale(win.width / size.width, win.height / size.height);
        }
        addChild(m_pBackground, -1);
    } else {
        engine::log(LogLevel::Warning, "GameOver: whiteBlock.png is missing; no background");
    }
    addChild(Node::create(), 0, kActivityBackgroundTag);   // activity backgrounds go here
    if (LabelTTF* product = makeLabel(tr("Marivel"), 25.f, 0.f)) {
        product->setAnchorPoint(Point(1.f, 1.f));
        product->setPosition(Point(10.f + product->getContentSize().width * product->getScaleX(), win.height - 20.f));
        product->setColor(Color3B(128, 128, 128));
        addChild(product, 1, kProductLabelTag);
    }
    if (LabelTTF* version = makeLabel("Android v4.0.7", 20.f, 0.f)) {
        version->setAnchorPoint(Point(0.f, 0.f));
        version->setPosition(Point(20.f, 20.f));
        version->setColor(Color3B(128, 128, 128));
        addChild(version, 1, kVersionLabelTag);
    }
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(GameOver::onBackKey),
                                                         kNotificationPressBackKey);
    showVideoTips();
    schedule(schedule_selector(GameOver::onRefreshTilesNum), 3.f);

    const int mode = m_def.mode;
    const int sub = m_def.subMode;
    if (mode == kGameModeClassic) {
        const int millis = std::max(m_def.score, 0);
        initMode(kGameModeClassic, sub);
        if (millis != 0) {
            ignoreAnchorPointForPosition(true);
            setPosition(Point(0.f, 0.f));
            if (m_pBackground) m_pBackground->setVisible(false);
            initScore(millis / 1000.f, true);
            done();
        } else {
            if (m_pBackground) m_pBackground->setColor(kTileColor[kTileColorError]);
            initScore(tr("Failed!").c_str());
            const float best = store()->getFloatForKey(modes()->getKeyBest(mode, sub), -1.f);
            if (best > 0.f && best < kClassicWorst) {
                setBestLine(tr("BEST") + "   " + GameLayer::timeToCStr(best), false);
            } else {
                setBestLine("", false);
            }
        }
    } else {
        if (mode == kGameModeRush) {
            initMode(kGameModeRush, sub);
            initScore(m_def.score * 0.001f, false);
        } else {
            initMode(mode, sub, m_bDress, m_bEvent);
            initScore(m_def.score, false);
        }
        if (sameColour(m_def.color, kTileColor[kTileColorBlack])) {
            if (m_pBackground) m_pBackground->setColor(Color3B(0, 0, 0));
            const Color3B white(255, 255, 255);
            for (Node* node : {static_cast<Node*>(m_pScoreLabel), static_cast<Node*>(m_pBestLabel),
                               static_cast<Node*>(m_pTitle), static_cast<Node*>(m_pSubTitle)}) {
                if (node) node->setColor(white);
            }
        } else if (m_pBackground) {
            m_pBackground->setColor(m_def.color);
        }
    }

    if (!m_def.canPlayOn || m_def.finished) {
        initOverMenu();
    } else {
        initSaveMenu();
    }

    if (m_bEvent) initCloudAct();
    if (m_bEvent || mode == kGameModeMusic) {
        const std::string active = NativeUtils::getActiveString(0, "active_id");
        Analytics::event(active.empty() ? "gameover_page_show" : "gameover_page_show_" + active);
    } else {
        if (m_bDress) initXmas(m_def.score);
        const std::string name = analyticsName();
        Analytics::endLogPageView(name);
        Analytics::finishLevel(name);
        Analytics::event("gameover_page_show", name);
    }
    return true;
}

GameDelegate* GameOver::modes() { return GameDelegate::getInstance(); }

std::string GameOver::analyticsName() const {
    return GameDelegate::getHomeMenuLabel(m_def.mode) + "-" + modes()->getSubModeName(m_def.mode, m_def.subMode);
}

LabelTTF* GameOver::makeLabel(const std::string& text, float size, float maxWidth) const {
    const float s = screenScale();
    LabelTTF* l = LabelTTF::create(text, kFont, size * s);
    if (!l) return nullptr;
    float k = 1.f / s;
    const float w = l->getContentSize().width;
    if (maxWidth > 0.f && w > 0.f && w * k > maxWidth) k = maxWidth / w;
    l->setScale(k);
    l->setColor(Color3B(0, 0, 0));
    return l;
}

void GameOver::initMode(int mode, int sub, bool dress, bool event) {
    (void)event;
    m_nMode = mode;
    m_nSubMode = sub;
    const Size win = getContentSize();
    std::string title;
    std::string subTitle;
    if (dress) {
        title = tr(kDressTitle);
    } else {
        title = modeTitle(mode);
        const std::string name = modes()->getSubModeNameForGameOver(mode, sub);
        if (!name.empty()) subTitle = tr(name);
    }
    if (m_pTitle) m_pTitle->removeFromParent();
    if (m_pSubTitle) m_pSubTitle->removeFromParent();
    m_pTitle = makeLabel(title, 80.f, win.width - 100.f);
    if (m_pTitle) {
        float y = 0.8f * win.height;
        if (mode == kGameModeArcade && sub == 0) {
            m_pTitle->setScale(m_pTitle->getScaleX() * 0.6f);
            y = 0.85f * win.height;
        }
        m_pTitle->setPosition(Point(win.width / 2.f, y));
        addChild(m_pTitle, 2);
    }
    m_pSubTitle = makeLabel(subTitle, 25.f, win.width - 100.f);
    if (m_pSubTitle) {
        const float below = m_pTitle ? m_pTitle->getContentSize().height * m_pTitle->getScaleY() / 2.f : 40.f;
        m_pSubTitle->setPosition(Point(win.width / 2.f, (m_pTitle ? m_pTitle->getPositionY() : 0.8f * win.height) -
                                                             below - 20.f));
        addChild(m_pSubTitle, 2);
    }
}

void GameOver::initScore(const char* text) {
    const Size win = getContentSize();
    if (m_pScoreLabel) m_pScoreLabel->removeFromParent();
    m_pScoreLabel = makeLabel(text ? text : "", 120.f, win.width - 200.f);
    if (!m_pScoreLabel) return;
    m_pScoreLabel->setPosition(Point(win.width / 2.f, (m_bDress ? 0.5f : 0.55f) * win.height));
    addChild(m_pScoreLabel, 2);
}

void GameOver::setBestLine(const std::string& text, bool record) {
    const Size win = getContentSize();
    if (m_pBestLabel) m_pBestLabel->removeFromParent();
    m_pBestLabel = makeLabel(text, 50.f, win.width - 200.f);
    if (record) setUserData(this);
    if (!m_pBestLabel) return;
    if (m_pScoreLabel) m_pBestLabel->setColor(m_pScoreLabel->getColor());
    const float scoreY = m_pScoreLabel ? m_pScoreLabel->getPositionY() : 0.55f * win.height;
    const float below = m_pScoreLabel ? m_pScoreLabel->getContentSize().height * m_pScoreLabel->getScaleY() / 2.f : 60.f;
    m_pBestLabel->setPosition(Point(win.width / 2.f, scoreY - below - 30.f));
    addChild(m_pBestLabel, 2);
}

void GameOver::initScore(float value, bool lowerIsBetter) {
    const int mode = m_def.mode;
    const int sub = m_def.subMode;
    const std::string bestKey = modes()->getKeyBest(mode, sub);
    const std::string dailyKey = modes()->getKeyDailyBest(mode, sub);
    const std::string titleKey = modeTitle(mode);
    const float d = lowerIsBetter ? kClassicWorst : 0.f;
    float best = store()->getFloatForKey(bestKey, d);
    const float old = store()->getFloatForKey(titleKey, d);
    best = lowerIsBetter ? std::min(best, old) : std::max(best, old);

    if (!lowerIsBetter) {
        initScore(speedText(value).c_str());
        // The board kept the records; a round that scored nothing holds none.
        const int state = value > 0.f ? m_def.bestState : 0;
        if (state == 1) {
            setBestLine(tr("NEW BEST"), true);
        } else if (state == 2) {
            setBestLine(tr("DAILY BEST"), true);
        } else {
            setBestLine(tr("BEST") + "  " + speedText(std::max(best, 0.f)), false);
        }
        return;
    }

    // Classic: one rounded count of milliseconds gives the label, the stored time and the
    // submitted score, so they always agree.
    const long millis = std::lround(static_cast<double>(value) * 1000.0);
    const float t = static_cast<float>(millis / 1000.0);
    initScore(GameLayer::timeToCStr(t));
    if (millis <= 0) {
        setBestLine("", false);
        return;
    }
    if (t < best || best <= 0.f) {
        if (sub != 2) {
            if (Helper* helper = Sharer::shareApp()->shareHelper()) {
                helper->submitScore(modes()->getReportIndex(mode, sub), static_cast<int>(millis));
            }
        }
        setBestLine(tr("NEW BEST"), true);
        store()->setFloatForKey(bestKey, t);
        store()->setFloatForKey(dailyKey, t);
        store()->flush();
        return;
    }
    Sharer::shareApp()->saveRetryTime(m_def);
    const float daily = store()->getFloatForKey(dailyKey, 0.f);
    if (daily <= 0.f || t < daily) {
        setBestLine(tr("DAILY BEST"), true);
        store()->setFloatForKey(dailyKey, t);
        store()->flush();
    } else {
        setBestLine(tr("BEST") + "  " + GameLayer::timeToCStr(best), false);
    }
}

void GameOver::initScore(int score, bool) {
    const Size win = getContentSize();
    const int mode = m_def.mode;
    const int sub = m_def.subMode;
    initScore(std::to_string(score).c_str());
    const int best = std::max(store()->getIntegerForKey(modes()->getKeyBest(mode, sub), 0),
                              store()->getIntegerForKey(modeTitle(mode), 0));
    if (mode == kGameModeArcade && sub == 0) {
        const int stars = std::max(store()->getIntegerForKey(kArcadeStarKey, 0), score);
        store()->setIntegerForKey(kArcadeStarKey, stars);
        if (hooks().createStars) {
            if (Node* node = hooks().createStars(score)) {
                // On short screens (3:4) the stars would reach into the title: they come down
                // to sit under it instead.
                float y = 0.68f * win.height;
                if (m_pTitle) {
                    const float top = node->getContentSize().height * node->getScaleY();
                    y = std::min(y, m_pTitle->boundingBox().getMinY() - top);
                }
                node->setPosition(Point(0.24f * win.width, y));
                addChild(node, kStarsZOrder, kStarsTag);
            }
        }
    }
    if (mode == kGameModeMusic && sub == 1 && songRoundLine()) return;
    const int state = score > 0 ? m_def.bestState : 0;
    if (state == 1) {
        setBestLine(tr("NEW BEST"), true);
    } else if (state == 2) {
        setBestLine(tr("DAILY BEST"), true);
    } else {
        setBestLine(tr("BEST") + "  " + std::to_string(std::max(best, 0)), false);
        if (auto* stars = dynamic_cast<StarsNode*>(getChildByTag(kStarsTag))) stars->playSound();
    }
}

bool GameOver::songRoundLine() {
    // The song board ends its round error red when the song stayed locked and green when the
    // lock score was passed; the activity's two texts are "failure;success".
    const std::vector<std::string> pieces = Sharer::split(NativeUtils::getActiveString(0, "result_page_text_lock_score"), ";");
    const std::string failure = pieces.empty() ? std::string() : pieces[0];
    const std::string success = pieces.size() < 2 ? std::string() : pieces[1];
    if (sameColour(m_def.color, kTileColor[kTileColorError]) && !failure.empty()) {
        setBestLine(failure, false);
        return true;
    }
    if (sameColour(m_def.color, kTileColor[kTileColorGreen]) && !success.empty()) {
        setBestLine(success, false);
        playCheer();
        Analytics::event("mode_pass_" + NativeUtils::getActiveString(0, "active_id"));
        store()->setBoolForKey("unlock_music", true);
        return true;
    }
    return false;
}

void GameOver::initScore(int score, const char* unit) {
    if (!unit || !*unit) {
        initScore(score, false);
        return;
    }
    initScore(score * 0.001f, std::string(unit) == "\"");
}

// ---- menus ------------------------------------------------------------------------------

SpriteButton* GameOver::makeLabelButton(const std::string& text, float size, float touchHeights, int tag) {
    const float s = screenScale();
    LabelTTF* l = LabelTTF::create(text, kFont, size * s);
    SpriteButton* button = SpriteButton::create();
    if (!l || !button) return nullptr;
    const Size ls = l->getContentSize();
    l->setAnchorPoint(Point(0.f, 0.f));
    l->setPosition(Point(0.f, 0.f));
    l->setColor(m_pScoreLabel ? m_pScoreLabel->getColor() : Color3B(0, 0, 0));
    button->setContentSize(ls);
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->addChild(l);
    button->setCascadeOpacityEnabled(true);
    button->setTouchRect(engine::Rect(0.f, -(touchHeights - 1.f) / 2.f * ls.height, ls.width, touchHeights * ls.height));
    button->setScale(1.f / s);
    button->setDelegate(this);
    button->setTag(tag);
    return button;
}

void GameOver::layoutRow(Node* menu, float padding) {
    float total = 0.f;
    std::vector<Node*> buttons;
    for (Node* child : menu->getChildren()) {
        if (dynamic_cast<SpriteButton*>(child)) buttons.push_back(child);
    }
    std::sort(buttons.begin(), buttons.end(), [](Node* a, Node* b) { return a->getTag() < b->getTag(); });
    for (Node* b : buttons) total += b->getContentSize().width * b->getScaleX();
    total += padding * (buttons.empty() ? 0.f : static_cast<float>(buttons.size() - 1));
    float x = -total / 2.f;
    for (Node* b : buttons) {
        const float w = b->getContentSize().width * b->getScaleX();
        b->setPosition(Point(x + w / 2.f, 0.f));
        x += w + padding;
    }
    const float room = getContentSize().width - 100.f;
    if (total > room && total > 0.f) menu->setScale(room / total);
}

void GameOver::pulse(Node* node, bool pauseFirst) {
    if (!node) return;
    const float base = node->getScaleX();
    engine::FiniteTimeAction* up = engine::ScaleTo::create(0.25f, base * 1.1f);
    engine::FiniteTimeAction* back = engine::ScaleTo::create(0.25f, base);
    if (pauseFirst) {
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(1.f), engine::EaseSineOut::create(static_cast<engine::ActionInterval*>(up)),
            engine::EaseSineIn::create(static_cast<engine::ActionInterval*>(back)))));
    } else {
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(up, back, engine::DelayTime::create(1.f))));
    }
}

void GameOver::initSaveMenu() {
    const Size win = getContentSize();
    if (getChildByTag(kSaveMenuTag)) removeChildByTag(kSaveMenuTag);
    Node* menu = Node::create();
    menu->setPosition(Point(win.width / 2.f, (m_bDress ? 0.5f : 0.25f) * win.height));
    const float size = m_bDress ? 40.f : 50.f;
    SpriteButton* playOnButton = makeLabelButton(tr("Play On"), size, 3.f, 0);
    SpriteButton* giveUpButton = makeLabelButton(tr("End Game"), size, 3.f, 1);
    if (playOnButton) {
        playOnButton->setListner(this, menu_selector(GameOver::playOn));
        menu->addChild(playOnButton);
    }
    if (giveUpButton) {
        giveUpButton->setListner(this, menu_selector(GameOver::giveUp));
        menu->addChild(giveUpButton);
    }
    layoutRow(menu, 60.f);
    addChild(menu, 3, kSaveMenuTag);
    if (!playOnButton) return;

    // The price under "Play On", and the hint while it is still shown.
    Node* price = Node::create();
    float x = 0.f;
    if (engine::Sprite* icon = engine::Sprite::create("yin1_white.png")) {
        icon->setScale(0.6f);
        icon->setAnchorPoint(Point(0.f, 0.5f));
        icon->setColor(m_pScoreLabel ? m_pScoreLabel->getColor() : Color3B(0, 0, 0));
        price->addChild(icon);
        x = icon->getContentSize().width * 0.6f + 10.f;
    }
    if (LabelTTF* cost = makeLabel(std::to_string(m_def.playOnCost), size, 0.f)) {
        cost->setAnchorPoint(Point(0.f, 0.5f));
        cost->setPosition(Point(x, 0.f));
        if (m_pScoreLabel) cost->setColor(m_pScoreLabel->getColor());
        price->addChild(cost);
        x += cost->getContentSize().width * cost->getScaleX();
    }
    price->setScale(0.75f);
    const Point at = playOnButton->getPosition();
    const float below = playOnButton->getContentSize().height * playOnButton->getScaleY();
    price->setPosition(Point(at.x - x * 0.75f / 2.f, at.y - below));
    menu->addChild(price);
    const int tips = store()->getIntegerForKey(kPlayOnTipsKey, 2);
    if (tips > 0) {
        if (LabelTTF* hint = makeLabel(tr("PlayOnTips"), 25.f, win.width - 100.f)) {
            hint->setPosition(Point(at.x, at.y - 2.f * below));
            if (m_pScoreLabel) hint->setColor(m_pScoreLabel->getColor());
            menu->addChild(hint);
        }
        store()->setIntegerForKey(kPlayOnTipsKey, tips - 1);
        store()->flush();
    }
    if (user()->getTilesCollected() >= m_def.playOnCost) pulse(playOnButton, true);
}

void GameOver::initOverMenu() {
    const Size win = getContentSize();
    if (getChildByTag(kOverMenuTag)) removeChildByTag(kOverMenuTag);
    Node* menu = Node::create();
    menu->setPosition(Point(win.width / 2.f, 0.21f * win.height));
    const float size = m_bDress ? 42.f : 50.f;
    const char* const texts[3] = {"Share", "Exit", "Again"};
    const engine::SEL_MenuHandler handlers[3] = {menu_selector(GameOver::share), menu_selector(GameOver::exit),
                                                 menu_selector(GameOver::again)};
    SpriteButton* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = makeLabelButton(tr(texts[i]), size, 1.5f, i);
        if (!buttons[i]) continue;
        buttons[i]->setListner(this, handlers[i]);
        menu->addChild(buttons[i]);
    }
    layoutRow(menu, m_bDress ? 56.f : 40.f);
    addChild(menu, 3, kOverMenuTag);
    if (hasRecord()) pulse(buttons[m_bDress ? 2 : 0], false);
}

SpriteButton* GameOver::getMenuButton(int menuTag, int buttonTag) const {
    Node* menu = getChildByTag(menuTag);
    return menu ? dynamic_cast<SpriteButton*>(menu->getChildByTag(buttonTag)) : nullptr;
}

void GameOver::setMenuEnable(bool enabled) {
    for (int tag : {kOverMenuTag, kSaveMenuTag}) {
        Node* menu = getChildByTag(tag);
        if (!menu) continue;
        for (Node* child : menu->getChildren()) {
            if (SpriteButton* button = dynamic_cast<SpriteButton*>(child)) button->setEnabled(enabled);
        }
    }
}

// ---- show, done, notes ------------------------------------------------------------------

void GameOver::show(float delay) {
    const Size win = getContentSize();
    setScale(0.f);
    setOpacity(0);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { popupAd(); }),
        engine::EaseExponentialOut::create(engine::Spawn::create(
            engine::FadeIn::create(kEntranceTime), engine::ScaleTo::create(kEntranceTime, 1.f),
            engine::MoveTo::create(kEntranceTime, Point(win.width / 2.f, win.height / 2.f)))),
        engine::CallFunc::create([this] { done(); })));
}

void GameOver::hide() {
    runAction(engine::Sequence::create(
        EaseSinExpOut::create(engine::Spawn::create(engine::FadeOut::create(kHideTime),
                                                    engine::ScaleTo::create(kHideTime, 0.f),
                                                    engine::MoveTo::create(kHideTime, m_def.position))),
        engine::RemoveSelf::create()));
    NativeUtils::showQVPicksAd(false);
}

void GameOver::done() {
    if (m_def.canPlayOn && !m_def.finished) return;
    if (m_bDone) return;
    m_bDone = true;
    addTile();
    const int plays = user()->getTotalPlayTimes();
    if (plays > 0 && plays % kRatePeriod == 0 && !store()->getBoolForKey(kRateKey, false)) {
        const std::string title = tr("Rate 5 if you like the game.");
        const std::string rate = tr("toRate");
        const std::string later = tr("Later");
        if (PopupLayer* popup = PopupLayer::create(title.c_str(), nullptr, this, rate.c_str(), later.c_str())) {
            popup->show(kRatePopupTag);
        }
        store()->setBoolForKey(kRateKey, true);
        store()->flush();
    }
    if (hasRecord()) playCheer();
    reportTips(4);
    // The offer bar joins every finished result of the board's own modes; event rounds and the
    // dress test keep their own layouts.
    // Next frame: Classic's finished round gets here while the screen is still being built, and
    // the bar is placed between the lines and buttons it finds.
    if (!m_bEvent && !m_bDress) {
        scheduleOnce([this](float) { showCard(RecommendSwitch::getInstance()->getSwitchInfo().result_frequency_num); },
                     0.f, "show_card");
    }
    engine::Scene* scene = runningScene();
    if (scene && hooks().createSubModeList) {
        char key[32];
        std::snprintf(key, sizeof key, kLastPlayFormat, m_nMode);
        if (Node* list = hooks().createSubModeList(m_nMode, store()->getIntegerForKey(key, 0))) {
            if (scene->getChildByTag(kTagSubModeBar)) scene->removeChildByTag(kTagSubModeBar);
            list->setVisible(false);
            scene->addChild(list, kSubModeListZOrder, kTagSubModeBar);
        }
    } else if (scene) {
        engine::log(LogLevel::Debug, "GameOver: no sub-mode bar is wired");
    }
}

void GameOver::flyNotes(int notes, float delay) {
    if (!m_pNotesNode) return;
    const Size win = getContentSize();
    NotesCounter* group = NotesCounter::create("+" + std::to_string(notes), 50.f, Color3B(255, 255, 255));
    if (!group) return;
    const Point from(win.width / 2.f - group->getContentSize().width / 2.f, (m_bDress ? 0.3785f : 0.55f) * win.height);
    // The group's row starts at its origin, half its height up: it lands on the counter's left edge.
    const Point to = m_pNotesNode->getPosition() - Point(m_pNotesNode->getContentSize().width / 2.f,
                                                         m_pNotesNode->getContentSize().height / 2.f) -
                     Point(0.f, group->getContentSize().height / 2.f);
    group->setPosition(from - Point(0.f, group->getContentSize().height / 2.f));
    group->setOpacity(0);
    group->setVisible(false);
    addChild(group, 5);
    engine::BezierConfig path;
    path.endPosition = to;
    path.controlPoint_1 = from + (to - from) * 0.2f;
    path.controlPoint_2 = from + (to - from) * 0.8f;
    NotesCounter* counter = m_pNotesNode;
    group->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::FadeIn::create(0.5f), engine::BezierTo::create(1.5f, path)),
        engine::FadeOut::create(0.5f), engine::Hide::create(), engine::CallFunc::create([this, counter] {
            refreshNotes();
            counter->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.3f)),
                                                        engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.f))));
        })));
}

void GameOver::addTile() {
    if (m_bNotesPaid) return;
    m_bNotesPaid = true;
    if (!m_bEvent && !m_pNotesNode) {
        m_pNotesNode = NotesCounter::create(std::to_string(user()->getTilesCollected()), 30.f, Color3B(255, 255, 255));
        if (m_pNotesNode) {
            m_pNotesNode->setAnchorPoint(Point(0.5f, 1.f));
            m_pNotesNode->ignoreAnchorPointForPosition(false);
            m_pNotesNode->setOpacity(128);
            placeNotes();
            addChild(m_pNotesNode, 4);
        }
    }
    int notes = std::max(m_def.tilesHit, 0);
    if (notes > 0 && !m_bEvent) flyNotes(notes, 0.35f);
    const int partyRow = hooks().partyItemIndex ? hooks().partyItemIndex() : -1;
    if (notes > 0 && partyRow >= 0 && m_def.mode == kGameModeArcadePlus && m_def.subMode == partyRow) {
        if (!m_bEvent) {
            if (LabelTTF* doubled = makeLabel(tr("DoubleScore"), 30.f, 0.f)) {
                if (m_pScoreLabel) {
                    doubled->setAnchorPoint(Point(0.f, 0.5f));
                    doubled->setPosition(m_pScoreLabel->getPosition() +
                                         Point(m_pScoreLabel->getContentSize().width * m_pScoreLabel->getScaleX() / 2.f + 10.f, 0.f));
                }
                addChild(doubled, 2);
            }
            flyNotes(notes, 1.35f);
        }
        notes += m_def.tilesHit;
    }
    user()->addTilesCollected(notes, true);
}

// ---- buttons ----------------------------------------------------------------------------

GameLayer* GameOver::board() const {
    engine::Scene* scene = runningScene();
    return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(kTagBoard)) : nullptr;
}

void GameOver::playOn(engine::Ref*) {
    if (m_bLeaving) return;
    m_bLeaving = true;
    if (!user()->useTilesCollected(m_def.playOnCost, true)) {
        m_bLeaving = false;
        const int have = user()->getTilesCollected();
        const std::string line = fillCount(tr(have < 2 ? "You have %d note now." : "You have %d notes now."), have);
        const std::string message = line + "\n" + tr("Play more rounds to collect more notes");
        const std::string title = tr("Not enough notes");
        const std::string ok = tr("OK");
        if (PopupLayer* popup = PopupLayer::create(title.c_str(), message.c_str(), this, ok.c_str())) popup->show(-1);
        return;
    }
    setMenuEnable(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    hide();
    // The board finds the tile to restore by the end position.
    GameLayer* b = board();
    if (!b) return;
    const Point end = m_def.position;
    b->scheduleOnce([b, end](float) {
        Node* marker = Node::create();
        marker->setPosition(end);
        b->save(marker);
    }, kSaveDelay, "result_play_on");
}

void GameOver::giveUp(engine::Ref*) {
    if (m_bLeaving || !m_def.canPlayOn) return;
    setMenuEnable(false);
    const float w = getContentSize().width;
    if (Node* save = getChildByTag(kSaveMenuTag)) {
        for (Node* child : save->getChildren()) {
            const float dx = child->getPositionX() < 0.f || child->getTag() == 0 ? -w : w;
            child->runAction(engine::Sequence::create(
                engine::EaseExponentialOut::create(engine::MoveBy::create(kSlideTime, Point(dx / save->getScaleX(), 0.f))),
                engine::Hide::create()));
        }
    }
    m_def.canPlayOn = false;
    initOverMenu();
    if (Node* over = getChildByTag(kOverMenuTag)) {
        for (Node* child : over->getChildren()) {
            const Point place = child->getPosition();
            const float dx = child->getTag() == 0 ? -w : (child->getTag() == 2 ? w : (place.x < 0.f ? -w : w));
            child->setPosition(place + Point(dx / over->getScaleX(), 0.f));
            child->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideTime, place)));
        }
    }
    setMenuEnable(false);
    addTile();
    if (GameLayer* b = board()) b->end();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideTime), engine::CallFunc::create([this] {
                                           setMenuEnable(true);
                                           done();
                                       })));
}

void GameOver::leave() {
    m_bLeaving = true;
    stopActionByTag(kAdActionTag);
    setMenuEnable(false);
    NativeUtils::showQVPicksAd(false);
}

void GameOver::again(engine::Ref*) {
    if (m_bLeaving) return;
    if (BoardHooks::services().recommendDownloads) BoardHooks::services().recommendDownloads(false);
    leave();
    reportTips(2);
    Sound::playTouchEffect(false);
    Analytics::event("gameover_again_click", m_bDress ? std::string(kDressTitle) : analyticsName());
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    setVisible(false);
    if (GameLayer* b = board()) b->reload();
    // The bar shows itself: the reloaded board removes this screen within the same few frames,
    // and an action of this screen would go with it.
    engine::Scene* scene = runningScene();
    if (Node* list = scene ? scene->getChildByTag(kTagSubModeBar) : nullptr) {
        list->runAction(engine::Sequence::create(engine::DelayTime::create(kAgainDelay), engine::Show::create()));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kAgainDelay), engine::RemoveSelf::create()));
}

void GameOver::exit(engine::Ref*) {
    if (m_bLeaving) return;
    leave();
    Sound::playTouchEffect(false);
    if (store()->getBoolForKey(kBoostEnableKey, true)) NativeUtils::doAction(NativeActionCode::kResultExit);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    Analytics::event("gameover_exit_click", analyticsName());
    engine::Scene* scene = runningScene();
    if (!scene) return;
    retain();
    Node* welcome = scene->getChildByTag(kTagWelcomeLayer);
    if (!welcome) {
        if (hooks().goHome) {
            hooks().goHome(scene);
        } else {
            engine::log(LogLevel::Warning, "GameOver: no home screen is wired");
        }
    } else {
        welcome->setVisible(true);
        if (hooks().revealWelcome) hooks().revealWelcome(welcome);
        if (getParent()) removeFromParent();
        if (scene->getChildByTag(kTagBoard)) scene->removeChildByTag(kTagBoard);
    }
    if (scene->getChildByTag(kTagSubModeBar)) scene->removeChildByTag(kTagSubModeBar);
    autorelease();
}

void GameOver::share(engine::Ref* sender) {
    if (m_bLeaving) return;
    if (hooks().share) {
        hooks().share(this);
        return;
    }
    shareResult(sender);
}

void GameOver::onBackKey(engine::Ref*) { exit(nullptr); }

// ---- reports, ads, sounds ---------------------------------------------------------------

void GameOver::reportTips(int action) {
    const int mode = m_def.mode;
    std::string score;
    if (mode == kGameModeArcade || mode == kGameModeZen || mode == kGameModeRelay || mode == kGameModeArcadePlus) {
        score = std::to_string(m_def.tilesHit);
    } else if (m_pScoreLabel) {
        score = m_pScoreLabel->getString();
    }
    GameLayer* b = board();
    const int tool = b ? b->getToolUse() : 0;
    const int tool2 = b ? b->getToolUse2() : 0;
    const int theme = store()->getBoolForKey(kAutoThemeKey, true) ? 2 : 3;
    char text[512];
    std::snprintf(text, sizeof text,
                  "gamemode=%d&gamescore=%s&player=0&dead_speed=0&game_time=0&rank=2&rankid=2&action=%d&user=2&&"
                  "tooluse=%d&tooluse2=%d&themeuse=%d",
                  modes()->getReportIndex(mode, m_def.subMode), score.c_str(), action, tool, tool2, theme);
    NativeUtils::reportOrShowEnd(NativeReportChannel::kRoundEnd, text);
}

void GameOver::popupAd() {
    UserData* data = user();
    if (m_def.canPlayOn && !data->isPopAdQuickly()) return;
    if (!data->getEnableAd()) return;
    if (!hooks().fullScreenAdDue) {
        engine::log(LogLevel::Debug, "GameOver: no ad frequency yet; no full-screen ad");
        return;
    }
    Helper* helper = Sharer::shareApp()->shareHelper();
    if (hooks().fullScreenAdDue(m_def.mode)) {
        if (helper) helper->showAd(true, true, m_def.mode);
        return;
    }
    if (helper) helper->prepareAd(true, m_def.mode);
    engine::Action* picks =
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { showPicks(); })));
    if (picks) picks->setTag(kAdActionTag);
}

void GameOver::showPicks() {
    if (!getChildByTag(kPicksTag) && !getChildByTag(kVideoOfferTag)) NativeUtils::showQVPicksAd(true);
}

void GameOver::playCheer() { Sound::playEffect(kCheerSound); }

void GameOver::onRefreshTilesNum(float) {
    m_nRefreshCount += 1;
    refreshNotes();
    if (m_vVideoTexts.size() == 2) {
        Node* offer = getChildByTag(kVideoOfferTag);
        if (auto* label = offer ? dynamic_cast<LabelTTF*>(offer->getChildByTag(kVideoOfferLabelTag)) : nullptr) {
            label->setString(m_vVideoTexts[static_cast<size_t>(m_nRefreshCount) % 2]);
            fitOfferTitle(label);
        }
    }
}

void GameOver::refreshNotes() {
    if (!m_pNotesNode) return;
    m_pNotesNode->setCount(user()->getTilesCollected());
    placeNotes();
}

void GameOver::placeNotes() {
    if (!m_pNotesNode) return;
    const Size win = getContentSize();
    m_pNotesNode->setPosition(Point(win.width - 20.f - m_pNotesNode->getContentSize().width / 2.f, win.height - 20.f));
}

// ---- listeners --------------------------------------------------------------------------

void GameOver::popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) {
    if (popup && popup->getTag() == kRatePopupTag && index == 0) {
        if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->rateMe();
        store()->setBoolForKey(kRateKey, true);
    }
    store()->flush();
}

void GameOver::buttonSelected(SpriteButton* button) {
    if (!button) return;
    button->stopActionByTag(1);
    engine::Action* zoom = button->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.15f, 1.2f / screenScale())));
    if (zoom) zoom->setTag(1);
}

void GameOver::buttonUnselected(SpriteButton* button) {
    if (!button) return;
    button->stopActionByTag(1);
    button->setScale(1.f / screenScale());
}

void GameOver::onExit() {
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    engine::Layer::onExit();
}

GameOver::~GameOver() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    PopupLayer::cleanDelegate(this);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : kDroppedPictures) cache->removeTextureForKey(name);
}

// ---- offers, sharing, special layouts ---------------------------------------------------

namespace {

constexpr const char* kShareFormat = "%s! %s %s!! Awesome! Who can beat me in # Marivel #";
constexpr const char* kOfferButton = "MV1_resultBg.png";
constexpr const char* kDressPicture = "wuse.jpg";
constexpr const char* kDressFooter = "Tessaly-The Dress";
constexpr float kOfferY = 0.11f;
constexpr float kCardBarY = 0.39f;
constexpr int kCardBarZ = 10;
constexpr int kOfferZ = 10;
// The mode's score unit in the share text, modes 0 to 6.
const char* const kShareUnits[7] = {"", "pts", "pts", "", "pts", "pts", "pts"};

struct DressVerdict {
    int upTo;
    const char* text;
};
const DressVerdict kDressVerdicts[] = {
    {50, "Normal sight W&G"}, {100, "Sharp-eyed W&G"}, {150, "20/20 vision B&B"}, {250, "Hawk eyes B&B"},
};
constexpr const char* kDressTopVerdict = "God's eyes B&B";

// "r,g,b", "#RRGGBB" or a decimal 0xRRGGBB; false for anything else.
bool parseColour(const std::string& text, Color3B& out) {
    int r = 0, g = 0, b = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) == 3 && r >= 0 && r < 256 && g >= 0 && g < 256 &&
        b >= 0 && b < 256) {
        out = Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        return true;
    }
    unsigned int value = 0;
    if (text.size() == 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%6x%c", &value, &tail) == 1) {
        out = Tools::convertColorFromInt(static_cast<int>(value));
        return true;
    }
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && end && (*end == '\0' || *end == ',') && n >= 0 && n <= 0xffffff) {
        out = Tools::convertColorFromInt(static_cast<int>(n));
        return true;
    }
    return false;
}

// The next entry of a rotation kept in the store; "" for an empty list.
std::string rotate(const std::string& joined, const char* key) {
    std::vector<std::string> list;
    Tools::splitString(joined, ";", list);
    list.erase(std::remove(list.begin(), list.end(), std::string()), list.end());
    if (list.empty()) return "";
    const int index = std::max(store()->getIntegerForKey(key, 0), 0);
    store()->setIntegerForKey(key, (index + 1) % static_cast<int>(list.size()));
    store()->flush();
    return list[static_cast<size_t>(index) % list.size()];
}

void fitHeight(Node* node, float height) {
    const float h = node->getContentSize().height;
    if (h > 0.f) node->setScale(height / h);
}

}  // namespace

std::string GameOver::replaceFirst(const std::string& text, const std::string& mark, const std::string& value) {
    std::string out = text;
    const size_t at = out.find(mark);
    if (at != std::string::npos) out.replace(at, mark.size(), value);
    return out;
}

std::string GameOver::fillTexts(const std::string& format, const std::vector<std::string>& texts) {
    std::string out;
    size_t from = 0;
    for (const std::string& text : texts) {
        const size_t at = format.find("%s", from);
        if (at == std::string::npos) break;
        out += format.substr(from, at - from) + text;
        from = at + 2;
    }
    return out + format.substr(from);
}

std::string GameOver::scoreText() const { return m_pScoreLabel ? m_pScoreLabel->getString() : ""; }

std::string GameOver::shareText() const {
    const std::string link = Helper::settings().shareLink;
    if (m_bEvent) {
        std::string text = NativeUtils::getActiveString(0, "result_page_share_text_fmt");
        text = replaceFirst(text, "%score", scoreText());
        return replaceFirst(text, "%string", m_pTitle ? m_pTitle->getString() : "");
    }
    if (m_bDress) {
        return tr(m_def.score < 101 ? "I see white and gold, and you? Test now!" : "I see blue and black, and you? Test now!");
    }
    if (m_def.mode == kGameModeMusic) {
        return fillTexts(tr(kShareFormat), {NativeUtils::getActiveString(0, "result_page_text_lock_name"), scoreText(),
                                            tr("pts")}) + " -> " + link;
    }
    const std::string subTitle = m_pSubTitle ? m_pSubTitle->getString() : "";
    const std::string head = subTitle + " " + modeTitle(m_def.mode);
    const int mode = m_def.mode;
    const std::string unit = mode >= 0 && mode < 7 && *kShareUnits[mode] ? tr(kShareUnits[mode]) : "";
    return fillTexts(tr(kShareFormat), {head, scoreText(), unit}) + " -> " + link;
}

void GameOver::shareResult(engine::Ref* sender) {
    if (auto* button = dynamic_cast<Node*>(sender)) {
        button->stopAllActions();
        button->setScale(1.f / screenScale());
    }
    stopActionByTag(kAdActionTag);
    screenShoot();
    const std::string active = NativeUtils::getActiveString(0, "active_id");
    if (m_bEvent || m_def.mode == kGameModeMusic) Analytics::event("share_click_activeid_" + active);
    const std::string text = shareText();
    if (Helper* helper = Sharer::shareApp()->shareHelper()) {
        helper->socialShareActivity(text, engine::FileUtils::getInstance()->getWritablePath() + kShotName);
    }
    Analytics::event("share", "event_share");
    Analytics::event("share_click", m_bDress ? std::string(kDressTitle) : analyticsName());
}

void GameOver::screenShoot() {
    if (!m_bShotTaken) m_bShotTaken = ShotFlash::save("GameOver");
    ShotFlash::flash(getContentSize());
}

void GameOver::showCard(int n) {
    store()->setIntegerForKey(kShowCardKey, 1);
    store()->setIntegerForKey(kFrequencyTimesKey, n);
    store()->flush();
    if (getChildByTag(kCardBarTag)) removeChildByTag(kCardBarTag);
    ResultItemNode* bar = ResultItemNode::create();
    if (!bar) return;
    const Size win = getContentSize();
    float y = kCardBarY * win.height;
    float scale = 1.f;
    // The bar sits between the best line and the buttons; where the large score leaves less
    // room than the bar needs (squat screens), it is centred in the gap and made smaller.
    const float height = 0.15f * win.width;
    const float gap = 10.f;
    float top = win.height;
    float bottom = 0.f;
    if (m_pBestLabel && !m_pBestLabel->getString().empty()) {
        top = m_pBestLabel->getPositionY() -
              m_pBestLabel->getContentSize().height * m_pBestLabel->getScaleY() * m_pBestLabel->getAnchorPoint().y;
    }
    if (Node* menu = getChildByTag(kOverMenuTag)) {
        float tallest = 0.f;
        for (Node* button : menu->getChildren()) tallest = std::max(tallest, button->getContentSize().height * button->getScaleY());
        bottom = menu->getPositionY() + tallest * menu->getScaleY() / 2.f;
    }
    if (y + height / 2.f + gap > top || y - height / 2.f - gap < bottom) {
        y = (top + bottom) / 2.f;
        const float room = top - bottom - 2.f * gap;
        if (room < height) scale = std::max(room, 0.f) / height;
    }
    bar->setScale(scale);
    // Scaled about the window's middle, where the bar's children are laid out.
    bar->setPosition(Point(win.width / 2.f * (1.f - scale), y));
    addChild(bar, kCardBarZ, kCardBarTag);
}

void GameOver::fitOfferTitle(LabelTTF* label) const {
    if (!label) return;
    const Size win = getContentSize();
    // The title stays inside the button, right of the icon.
    const float room = std::min(0.61f * win.width, 0.5f * win.width - 0.07f * win.height - 0.08f * win.width);
    const float s = screenScale();
    float k = 1.f / s;
    const float w = label->getContentSize().width;
    if (w > 0.f && w * k > room) k = room / w;
    label->setScale(k);
}

void GameOver::showVideoTips() {
    if (getChildByTag(kVideoOfferTag)) removeChildByTag(kVideoOfferTag);
    m_vVideoTexts.clear();
    m_strVideoJson = NativeUtils::doAction3(NativeTextActionCode::kResultVideoOffer, "");
    rapidjson::Document doc;
    if (m_strVideoJson.empty() || !ObjectTools::parseObject(m_strVideoJson, doc)) return;
    const std::string title = ObjectTools::getString(doc, "title", "");
    const std::string icon = ObjectTools::getString(doc, "icon_image_path", "");
    if (title.empty() || icon.empty()) return;
    m_vVideoTexts.push_back(title);
    const std::string subtitle = ObjectTools::getString(doc, "subtitle", "");
    if (!subtitle.empty()) m_vVideoTexts.push_back(subtitle);

    const Size win = getContentSize();
    Node* offer = Node::create();
    offer->setPosition(Point(0.f, kOfferY * win.height));
    SpriteButton* button = SpriteButton::create(kOfferButton, kOfferButton, kOfferButton);
    if (!button) {
        engine::log(LogLevel::Warning, "GameOver: %s is missing; no video offer", kOfferButton);
        return;
    }
    const Size bs = button->getContentSize();
    if (bs.width > 0.f && bs.height > 0.f) button->setScale(0.5f * win.width / bs.width, 0.15f * win.width / bs.height);
    button->setPosition(Point(win.width / 2.f, 0.f));
    button->setListner(this, menu_selector(GameOver::playVideo));
    offer->addChild(button, 0);
    const float left = win.width / 2.f - 0.25f * win.width;
    float textX = left + 0.04f * win.width;
    if (engine::Sprite* image = engine::Sprite::create(icon)) {
        fitHeight(image, 0.07f * win.height);
        image->setColor(Color3B(255, 255, 255));
        const float w = image->getContentSize().width * image->getScaleX();
        image->setPosition(Point(textX + w / 2.f, 0.f));
        const float base = image->getScaleX();
        image->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, base * 1.1f), engine::ScaleTo::create(0.5f, base), engine::DelayTime::create(2.f))));
        offer->addChild(image, 1);
        textX += w + 0.02f * win.width;
    }
    if (LabelTTF* label = LabelTTF::create(title, kFont, 33.f * screenScale())) {
        label->setColor(Color3B(0, 0, 0));
        label->setAnchorPoint(Point(0.f, 0.5f));
        label->setPosition(Point(textX, 0.f));
        fitOfferTitle(label);
        offer->addChild(label, 1, kVideoOfferLabelTag);
    }
    addChild(offer, kOfferZ, kVideoOfferTag);
}

void GameOver::playVideo(engine::Ref*) {
    // The offer removes itself from this screen inside its own handler.
    engine::RefPtr<Node> self(this);
    NativeUtils::doAction3(NativeTextActionCode::kResultVideoPressed, m_strVideoJson);
    if (getChildByTag(kVideoOfferTag)) removeChildByTag(kVideoOfferTag);
}

void GameOver::onInstallSuccess(engine::Ref*) {
    scheduleOnce(schedule_selector(GameOver::onUpdate), 0.1f);
}

void GameOver::onUpdate(float) {
    // The installed app's card leaves with its bar; the host may propose a new video.
    if (getChildByTag(kCardBarTag)) removeChildByTag(kCardBarTag);
    showVideoTips();
    onRefreshTilesNum(1.1f);
}

void GameOver::updateCouplePosY(Node* a, Node* b, float y, float gap) {
    if (!a || !b) return;
    const float ha = a->getContentSize().height * a->getScaleY();
    const float hb = b->getContentSize().height * b->getScaleY();
    const float t = ha + hb + gap;
    a->setAnchorPoint(Point(0.5f, 0.f));
    a->setPositionY(y - ha + t / 2.f);
    b->setAnchorPoint(Point(0.5f, 1.f));
    b->setPositionY(y - t / 2.f + hb);
}

void GameOver::initXmas(int score) {
    (void)score;
    const Size win = getContentSize();
    for (int tag : {kProductLabelTag, kVersionLabelTag}) {
        if (Node* label = getChildByTag(tag)) label->setVisible(false);
    }
    if (m_pBackground) m_pBackground->setColor(Color3B(255, 255, 255));
    if (m_pTitle) m_pTitle->setPositionY(0.557f * win.height);
    const char* verdict = kDressTopVerdict;
    for (const DressVerdict& v : kDressVerdicts) {
        if (m_def.tilesHit <= v.upTo) {
            verdict = v.text;
            break;
        }
    }
    if (m_pSubTitle) {
        m_pSubTitle->setString(tr(verdict));
        const float k = m_pSubTitle->getContentSize().width > 0.f
                            ? std::min(1.f / screenScale(), (win.width - 100.f) / m_pSubTitle->getContentSize().width)
                            : 1.f / screenScale();
        m_pSubTitle->setScale(k);
        m_pSubTitle->setVisible(true);
        if (m_pTitle) {
            m_pSubTitle->setPositionY(m_pTitle->getPositionY() - m_pTitle->getContentSize().height * m_pTitle->getScaleY() / 2.f -
                                      m_pSubTitle->getContentSize().height * k / 2.f - 6.f);
        }
    }
    if (engine::Sprite* dress = engine::Sprite::create(kDressPicture)) {
        dress->setPosition(Point(win.width / 2.f, 0.77f * win.height));
        fitHeight(dress, 0.303f * win.height);
        addChild(dress, 2);
    }
    if (m_pScoreLabel) {
        m_pScoreLabel->setPositionY(0.4285f * win.height);
        m_pScoreLabel->setColor(Color3B(77, 77, 77));
    }
    if (m_pBestLabel) {
        m_pBestLabel->setAnchorPoint(Point(0.f, 1.f));
        m_pBestLabel->setPosition(Point(20.f, win.height - 20.f));
        m_pBestLabel->setColor(Color3B(77, 77, 77));
    }
    if (LabelTTF* footer = makeLabel(tr(kDressFooter), 25.f, win.width - 40.f)) {
        footer->setAnchorPoint(Point(0.5f, 0.f));
        footer->setPosition(Point(win.width / 2.f, 10.f));
        footer->setColor(Color3B(128, 128, 128));
        addChild(footer, 2);
    }
}

void GameOver::initCloudAct() {
    const Size win = getContentSize();
    const float s = screenScale();
    Color3B text(0, 0, 0);
    const bool coloured = parseColour(NativeUtils::getActiveString(0, "result_page_text_color"), text);
    const std::string title = rotate(NativeUtils::getActiveString(0, "result_page_title"), kTitleIndexKey);
    if (m_pTitle) {
        if (!title.empty()) m_pTitle->setString(title);
        m_pTitle->setPositionY(0.8482f * win.height);
        const float w = m_pTitle->getContentSize().width;
        m_pTitle->setScale(w > 0.f ? std::min(1.f / s, 0.8f * win.width / w) : 1.f / s);
    }
    if (m_pSubTitle) m_pSubTitle->setVisible(false);
    if (m_pScoreLabel) {
        m_pScoreLabel->setFontSize(90.f * s);
        m_pScoreLabel->setPositionY(0.68f * win.height + 38.f);
    }
    if (m_pBestLabel) {
        m_pBestLabel->setFontSize(40.f * s);
        if (m_pScoreLabel) {
            m_pBestLabel->setPositionY(m_pScoreLabel->getPositionY() -
                                       m_pScoreLabel->getContentSize().height * m_pScoreLabel->getScaleY() / 2.f - 30.f);
        }
    }
    if (Node* menu = getChildByTag(kOverMenuTag)) menu->setPositionY(0.5f * win.height);
    if (coloured) {
        for (Node* node : {static_cast<Node*>(m_pTitle), static_cast<Node*>(m_pScoreLabel), static_cast<Node*>(m_pBestLabel)}) {
            if (node) node->setColor(text);
        }
        if (Node* menu = getChildByTag(kOverMenuTag)) {
            for (Node* button : menu->getChildren()) {
                for (Node* label : button->getChildren()) label->setColor(text);
            }
        }
    }
    Color3B background;
    if (m_pBackground && parseColour(NativeUtils::getActiveString(0, "result_page_up_bg_color"), background) &&
        !(background.r == 255 && background.g == 255 && background.b == 255)) {
        m_pBackground->setColor(background);
    }
    const std::string picture = rotate(NativeUtils::getActiveString(0, "result_page_bt_bmp_all"), kBackgroundIndexKey);
    Node* holder = getChildByTag(kActivityBackgroundTag);
    if (!picture.empty() && holder) {
        const std::string path = NativeUtils::getActiveResPath(0, picture);
        if (engine::Sprite* bg = engine::Sprite::create(path.empty() ? picture : path)) {
            bg->setAnchorPoint(Point(0.5f, 0.f));
            bg->setPosition(Point(win.width / 2.f, 0.f));
            const float w = bg->getContentSize().width;
            if (w > 0.f) bg->setScale(win.width / w);
            holder->addChild(bg);
        }
    }
    const std::string footerText = NativeUtils::getActiveString(0, "result_page_bt_text");
    if (!footerText.empty()) {
        if (LabelTTF* footer = makeLabel(footerText, 25.f, win.width - 40.f)) {
            footer->setAnchorPoint(Point(0.5f, 0.f));
            footer->setPosition(Point(win.width / 2.f, 10.f));
            if (coloured) footer->setColor(text);
            addChild(footer, 2);
        }
    }
    const std::string buttonPicture = NativeUtils::getActiveString(0, "result_page_btn");
    if (!buttonPicture.empty()) {
        const std::string path = NativeUtils::getActiveResPath(0, buttonPicture);
        const std::string file = path.empty() ? buttonPicture : path;
        if (SpriteButton* button = SpriteButton::create(file.c_str(), file.c_str(), file.c_str())) {
            button->setPosition(Point(win.width / 2.f, 0.36f * win.height));
            button->setListner(this, menu_selector(GameOver::qx2Callback));
            addChild(button, 3);
            Analytics::event("result_page_btnshow_" + NativeUtils::getActiveString(0, "active_id"));
        }
    }
}

void GameOver::qx2Callback(engine::Ref*) {
    Helper* helper = Sharer::shareApp()->shareHelper();
    if (m_def.mode == kGameModeMusic) {
        if (helper) helper->openUrl(Helper::settings().siblingActivityStoreUrl);
        Analytics::event("result_page_btnclick_" + NativeUtils::getActiveString(0, "active_id"));
    } else {
        if (helper) helper->openUrl(Helper::settings().siblingAdStoreUrl);
        Analytics::event("AD_result_click_android");
    }
}

void GameOver::h5Callback(engine::Ref* sender) {
    Analytics::event("gameover_ad_click");
    if (auto* node = dynamic_cast<Node*>(sender)) node->setVisible(false);
    NativeUtils::showQVPicksAd(false);
}

// The welcome screen. Its group decision reads the cloud switch each launch; a drawn group is
// kept in the store, so a device stays in it while the switch asks for a draw.
#include "core/front/WelcomeLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/front/StartupLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

// Shared by the whole program: initTest sets it and the isWelcomeA hook reads it. Until initTest
// has run, the hook answers false.
int WelcomeLayer::isA = 0;

namespace {
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
const Color3B kBlack(0, 0, 0);
const Color3B kGrey(166, 166, 166);
const Color3B kWhite(255, 255, 255);
constexpr int kButtonCount = 3;
constexpr float kPulseScale = 1.1f;

float viewScaleX() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

std::string localized(const std::string& key) {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    return texts ? texts->localizedStringForKey(key) : key;
}

// Renders the text at screen resolution and scales it back by 1/s, so the label's own content size
// is s times what is seen. Code that sets the scale later has to keep that factor. Null is passed
// on, and callers test for it.
engine::LabelTTF* label(const std::string& text, float size, const Color3B& colour, const Point& anchor) {
    const float s = viewScaleX();
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size * s);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setScale(1.f / s);
    l->setAnchorPoint(anchor);
    return l;
}

// The switch's integer value; false for text that is no integer.
bool switchValue(const std::string& text, long& value) {
    // errno is cleared because strtol leaves an old error in place on success. The whole text must
    // be a number: "2" passes, "2x" and empty text do not.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0';
}
}  // namespace

WelcomeLayer* WelcomeLayer::welcomeLayer() {
    auto* layer = new WelcomeLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->setTouchEnabled(true);
    // The layer listens for the back key from here until its destructor, also while it is hidden;
    // back tests for that.
    UniqueNotificationCenter::getInstance()->addObserver(layer, callfuncO_selector(WelcomeLayer::back),
                                                         kNotificationPressBackKey);
    layer->m_bHasActivity = false;
    return layer;
}

bool WelcomeLayer::init() {
    const Size win = engine::Director::getInstance()->getWinSize();
    return initWithColor(engine::Color4B(255, 255, 255, 255), win.width, win.height);
}

WelcomeLayer::~WelcomeLayer() {
    // Scheduled calls and notifications both refer to this layer, so both are ended before it is
    // gone.
    unscheduleAllSelectors();
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
}

// Sets isA from the cloud switch and returns it. Empty text gives 0, "1" gives 1, "2" gives 0 and
// "0" asks for a draw. Text that is no integer, or another number, leaves isA as it was.
int WelcomeLayer::initTest() {
    const std::string text = NativeUtils::getCloudCfgString(kSwitchName);
    if (text.empty()) {
        isA = 0;
        return isA;
    }
    long value = -1;
    if (!switchValue(text, value)) return isA;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    switch (value) {
        case 0: {
            int drawn = store->getIntegerForKey(kGroupKey, -1);
            // Anything but 0 or 1 counts as not drawn yet, including the -1 that stands for a
            // missing key. The flush keeps the new group even if the program ends soon after.
            if (drawn != 0 && drawn != 1) {
                drawn = static_cast<int>(engine::Random::next() % 2);
                store->setIntegerForKey(kGroupKey, drawn);
                store->flush();
            }
            isA = drawn;
            break;
        }
        case 1: isA = 1; break;
        case 2: isA = 0; break;
        default: break;
    }
    return isA;
}

void WelcomeLayer::installHooks() {
    FrontHooks::hooks().isWelcomeA = [] { return WelcomeLayer::isA == 1; };
    // The counterpart of stepAside: the hidden screen is shown again, takes touches and has its
    // ads, count and actions renewed by doShow. Nodes of another type are ignored.
    FrontHooks::hooks().revealWelcome = [](engine::Node* node) {
        auto* welcome = dynamic_cast<WelcomeLayer*>(node);
        if (!welcome) return;
        welcome->setVisible(true);
        welcome->setTouchEnabled(true);
        welcome->doShow();
    };
}

void WelcomeLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow touches, so one it accepts does not reach targets
    // of later priority.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void WelcomeLayer::onEnter() {
    engine::LayerColor::onEnter();
    // onEnter runs each time the layer enters a running scene, while its children stay. The flag
    // prevents a second set of labels and buttons.
    if (m_bBuilt) return;
    m_bBuilt = true;
    initHead();
    initBtn();
    // Comes after initHead, because doShow fills in the count label made there.
    doShow();
    scheduleOnce(schedule_selector(WelcomeLayer::removeStartup), kRemoveStartupDelay);
}

void WelcomeLayer::initHead() {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    // "Title(Subtitle)": the title before the first "(", the subtitle up to the first ")".
    const std::string name = localized("Marivel");
    const size_t open = name.find('(');
    // Without a bracket, open is npos and the title is the whole name. For "Title(Sub)" the
    // brackets are at 5 and 9, so the title has 5 characters and the subtitle 9 - 5 - 1 = 3.
    const std::string title = name.substr(0, open);
    std::string subtitle;
    if (open != std::string::npos) {
        const size_t close = name.find(')', open + 1);
        subtitle = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    if (engine::LabelTTF* t = label(title, 100.f, kBlack, Point(0.5f, 0.5f))) {
        t->setPosition(Point(w / 2.f, 0.85f * h));
        addChild(t, 1);
    }
    if (engine::LabelTTF* t = label(subtitle, 36.f, kBlack, Point(0.5f, 0.5f))) {
        t->setPosition(Point(w / 2.f, 0.79f * h));
        addChild(t, 1);
    }
    float iconWidth = 0.f;
    if (engine::Sprite* icon = engine::Sprite::create("yin1_white.png")) {
        icon->setColor(kGrey);
        icon->setScale(0.6f);
        icon->setAnchorPoint(Point(1.f, 1.f));
        icon->setPosition(Point(0.99f * w, 0.99f * h));
        // This is the width before scaling, hence the factor 0.6 where the count is placed. If the
        // picture is missing the width stays 0 and the count moves to the right edge.
        iconWidth = icon->getContentSize().width;
        addChild(icon, 1);
    }
    if (engine::LabelTTF* notes = label("0", 30.f, kGrey, Point(1.f, 1.f))) {
        notes->setPosition(Point(0.98f * w - 0.6f * iconWidth, 0.99f * h));
        addChild(notes, 1, kNotesTag);
    }
}

void WelcomeLayer::initBtn() {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float s = viewScaleX();
    // The buttons and the link share this node and are found by tag in gotoGame, so their tags are
    // what decides the action of a tap.
    m_pButtons = engine::Node::create();
    if (!m_pButtons) return;
    addChild(m_pButtons, 2, kButtonsTag);
    std::string titles[kButtonCount] = {localized("Arcade"), localized("Classic"), localized("Shuffle")};
    const std::string subtitles[kButtonCount] = {localized("Normal"), "25\"", ""};
    const std::string entrance = NativeUtils::getActiveString(0, "entrance_text");
    if (!entrance.empty()) {
        // The flag goes with the title: when the third button shows the activity's text, a tap on
        // it starts the activity instead of the shuffle.
        m_bHasActivity = true;
        titles[2] = entrance;
    }
    // 0.3 w high on tall screens; on short ones (3:4) the rows, 0.2 h apart, would run together
    // and the lowest would cover the song icon.
    const Size buttonSize(0.7f * w, std::min(0.3f * w, 0.16f * h));
    for (int k = 0; k < kButtonCount; ++k) {
        // The rows are centred at 0.6, 0.4 and 0.2 of the height. On a 768 by 1024 screen they are
        // 204.8 apart and the buttons 163.84 high, so they do not touch.
        const Point at(0.f, (0.6f - 0.2f * k) * h);
        engine::Scale9Sprite* button = engine::Scale9Sprite::create("black_btn.9.png");
        if (!button) {
            engine::log(engine::LogLevel::Warning, "welcome: \"black_btn.9.png\" is missing; button %d left out", k);
            continue;
        }
        button->setContentSize(buttonSize);
        button->setAnchorPoint(Point(0.f, 0.5f));
        button->setPosition(at);
        m_pButtons->addChild(button, 0, k);
        const float textX = 0.08f * w;
        const float room = buttonSize.width - 2.f * textX;
        if (engine::LabelTTF* t = label(titles[k], 72.f, kWhite, Point(0.f, 0.5f))) {
            const float width = t->getContentSize().width;
            // Long titles shrink to fit. On a 640-unit screen the room is 448 - 102.4 = 345.6; at
            // a view scale of 2 a title 1000 wide gets scale 0.3456 instead of 0.5.
            if (width > 0.f) t->setScale(std::min(1.f / s, room / width));
            // A button without a subtitle has its title in the middle; otherwise the title moves
            // up to make room.
            t->setPosition(Point(textX, subtitles[k].empty() ? buttonSize.height / 2.f : 0.62f * buttonSize.height));
            button->addChild(t, 1, 0);
        }
        if (engine::LabelTTF* t = label(subtitles[k], 32.f, kWhite, Point(0.f, 0.5f))) {
            t->setPosition(Point(textX, 0.28f * buttonSize.height));
            button->addChild(t, 1, 1);
        }
        if (engine::Scale9Sprite* line = engine::Scale9Sprite::create("separator.9.png")) {
            line->setContentSize(Size(w, line->getOriginalSize().height));
            line->setAnchorPoint(Point(0.f, 0.f));
            line->setPosition(at);
            // The line is a child of the layer, not of m_pButtons, so it lies under the buttons
            // and plays no part in the hit test.
            addChild(line, 1);
        }
    }
    if (engine::Node* arcade = m_pButtons->getChildByTag(0)) {
        for (int part : {0, 1}) {
            engine::Node* text = arcade->getChildByTag(part);
            if (!text) continue;
            // Two rounds of a 3 s wait and a 0.5 s pulse, 7 s in all. The scales are divided by s
            // to match label(): at a view scale of 2 the text goes from 0.5 to 0.55 and back.
            text->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::DelayTime::create(3.f),
                                         engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, kPulseScale / s)),
                                         engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 1.f / s))),
                2));
        }
    }
    char more[128];
    std::snprintf(more, sizeof more, "%s >>", localized("More").c_str());
    if (engine::LabelTTF* link = label(more, 40.f, kBlack, Point(1.f, 0.f))) {
        link->setPosition(Point(0.95f * w, 0.05f * w));
        m_pButtons->addChild(link, 1, kMoreTag);
    }
    if (engine::Sprite* icon = engine::Sprite::create("ic_song.png")) {
        icon->setAnchorPoint(Point(0.f, 0.f));
        icon->setPosition(Point(0.05f * w, 0.05f * w));
        m_pButtons->addChild(icon, 1, kSongIconTag);
        if (engine::Sprite* dot = engine::Sprite::create("ic_indicator.png")) {
            const Size is = icon->getContentSize();
            // The dot is a sibling of the icon, so its place is worked out from the icon's lower
            // left corner: 0.88 of the way across and up, near the top right.
            dot->setPosition(Point(icon->getPositionX() + 0.88f * is.width, icon->getPositionY() + 0.88f * is.height));
            m_pButtons->addChild(dot, 2, 5);
            if (engine::LabelTTF* one = label("1", 20.f, kWhite, Point(0.5f, 0.5f))) {
                one->setPosition(Point(dot->getContentSize().width / 2.f, dot->getContentSize().height / 2.f));
                dot->addChild(one, 1, 6);
            }
        }
    }
    // Has to follow the reading of the entrance text, because it depends on m_bHasActivity.
    setRedDot();
}

void WelcomeLayer::setRedDot() {
    m_bActiveRedDot = m_bHasActivity && !engine::UserDefault::getInstance()->getBoolForKey(kActiveRedDotKey, false);
}

void WelcomeLayer::doShow() {
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->showAd(false, false, getTag());
    if (auto* notes = dynamic_cast<engine::LabelTTF*>(getChildByTag(kNotesTag))) {
        // The count is read again on each showing, since rounds played while the screen was hidden
        // may have raised it.
        notes->setString(std::to_string(Sharer::shareApp()->shareUserData()->getTilesCollected()));
    }
    resumeSchedulerAndActions();
    Analytics::event("abtest_atable_show");
}

// Puts a new board in the place of the old one under this layer's parent and leaves the mode in
// the parent's tag.
void WelcomeLayer::goGame(int mode, int subMode) {
    engine::Node* parent = getParent();
    if (!parent) return;
    // The board is made before anything is removed, so a failure leaves the scene as it was. The
    // two calls below then undo what stepAside did.
    GameLayer* board = GameLayer::create(mode, subMode);
    if (!board) {
        engine::log(engine::LogLevel::Warning, "welcome: mode %d sub-mode %d cannot start; the screen stays", mode, subMode);
        setVisible(true);
        setTouchEnabled(true);
        return;
    }
    // The old board must go before the new one takes the same tag, or a lookup by tag could find
    // the wrong one.
    for (int tag : {kTagGameOver, kTagBoard}) {
        if (engine::Node* old = parent->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    }
    parent->setTag(mode);
    parent->addChild(board, 0, kTagBoard);
    board->reload();
}

void WelcomeLayer::showActive() {
    const std::string kind = NativeUtils::getActiveString(0, "game_template");
    static const struct {
        const char* kind;
        int mode;
    } kActivities[] = {{"1", 7}, {"2", 8}, {"3", 9}, {"4", 10}};
    for (const auto& a : kActivities) {
        if (kind == a.kind) {
            goGame(a.mode, 0);
            return;
        }
    }
}

// The screen is hidden, not removed, so that revealWelcome can bring it back without building it
// again.
void WelcomeLayer::stepAside() {
    setVisible(false);
    setTouchEnabled(false);
    stopAllActions();
}

void WelcomeLayer::gotoGame(engine::Touch* touch) {
    if (!m_pButtons || !touch) return;
    // boundingBox is given in the parent's coordinates, so the touch is converted into those of
    // m_pButtons. The loop stops at the lowest tag that contains it.
    const Point at = m_pButtons->convertTouchToNodeSpace(touch);
    int hit = -1;
    for (int k = 0; k <= kMoreTag && hit < 0; ++k) {
        engine::Node* child = m_pButtons->getChildByTag(k);
        if (child && child->boundingBox().containsPoint(at)) hit = k;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    switch (hit) {
        case 0:
            stepAside();
            goGame(kGameModeArcade, 0);
            Analytics::event("abtest_atable_click", "1");
            break;
        case 1:
            stepAside();
            goGame(kGameModeClassic, 0);
            Analytics::event("abtest_atable_click", "2");
            break;
        case 2:
            stepAside();
            if (m_bHasActivity) {
                showActive();
                Analytics::event("abtest_atable_click", "3");
            } else if (HomeLayer* home = scene ? HomeLayer::create() : nullptr) {
                scene->addChild(home, 3, HomeLayer::kTag);
                // The home layer is already in the scene when the shuffle starts.
                home->shuffle();
                Analytics::event("abtest_atable_click", "4");
            }
            break;
        case kMoreTag:
            Analytics::event("abtest_atable_click", "5");
            if (HomeLayer* home = scene ? HomeLayer::create() : nullptr) scene->addChild(home, 3, HomeLayer::kTag);
            Sound::playTouchEffect(false);
            removeFromParentAndCleanup(true);
            // The removal may have freed this layer, so the method leaves at once and touches no
            // member. That is why the sound is played before it.
            return;
        default:
            // A touch beside the buttons makes no sound and sends no event.
            return;
    }
    Sound::playTouchEffect(false);
}

bool WelcomeLayer::onTouchBegan(engine::Touch* touch) {
    // The action happens as the finger goes down. The touch is claimed even when nothing was hit,
    // which keeps it from whatever lies below.
    gotoGame(touch);
    return true;
}

void WelcomeLayer::removeStartup(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* startup = scene ? scene->getChildByTag(HomeLayer::kStartupTag) : nullptr;
    if (!startup) return;
    // The start-up layer hands over: the day's award, then it goes.
    if (auto* layer = dynamic_cast<StartupLayer*>(startup)) {
        // Its running actions are stopped first, so none of them acts during the hand-over.
        // gotoGame may remove the layer, and the pointer is not used after it.
        layer->stopAllActions();
        layer->gotoGame(0.f);
        return;
    }
    // A start-up node of another type has no hand-over of its own, so it is stopped and removed
    // directly.
    startup->stopAllActions();
    startup->unscheduleAllSelectors();
    startup->removeFromParentAndCleanup(true);
}

void WelcomeLayer::back(engine::Ref*) {
    // The observer stays registered while a game covers the screen, so without this test the back
    // key would open the end prompt from a hidden layer.
    if (!isVisible()) return;
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->popupEndGame();
    Sound::playTouchEffect(false);
}

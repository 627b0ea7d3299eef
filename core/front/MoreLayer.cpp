// The settings menu's layout, its toggles (written durably before they are reported), its
// hand-overs to the host, its red dots and the host's settings card on tile 1.
#include "core/front/MoreLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <rapidjson/document.h>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/front/AboutLayer.h"
#include "core/front/AdOptions.h"
#include "core/front/HomeLayer.h"
#include "core/front/MessageLayer.h"
#include "core/front/SongsPicker.h"
#include "core/front/LanguageLayer.h"
#include "core/front/ProfileLayer.h"
#include "core/front/RestReminder.h"
#include "core/front/ThemeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/Sound.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ObjectTools.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::UserDefault;

namespace {

constexpr const char* kTileTexture = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kRedDotImage = "white_circle.png";
constexpr float kLabelFontSize = 35.f;
constexpr float kSubFontSize = 40.f;
constexpr float kCardFontSize = 33.f;
// Taken off the tile's width once, for both sides together: a centred label that fills its room
// keeps 25 units free at each end. kSubItemMargin works the same way for the songs sub-menu and
// leaves 40.
constexpr float kLabelMargin = 50.f;
constexpr float kSubItemMargin = 80.f;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);

// The label of each tile ("" where a state text is set instead), and its handler.
struct TileRow {
    const char* label;
    void (MoreLayer::*handler)(engine::Ref*);
};
// A row's position is its tile number, and the rest of the code uses those numbers as literals (5
// and 6 for the state texts, 7 for the boost switch, 11 for the split tile), so moving a row means
// changing them too. languageChanged() reads label[0] of each row, so a label may be empty but not
// null.
const TileRow kTiles[MoreLayer::kTileCount] = {
    {"Back", &MoreLayer::back},        {"Rate", &MoreLayer::rate},
    {"Profile", &MoreLayer::info},     {"Privacy Policy", &MoreLayer::rank},
    {"Songs", &MoreLayer::songs},      {"", &MoreLayer::tap},
    {"", &MoreLayer::sound},           {"Feedback", &MoreLayer::move},
    {"Theme", &MoreLayer::theme},      {"Language", &MoreLayer::lang},
    {"More Game", &MoreLayer::more},   {"About", &MoreLayer::about},
};

// The left column starts black from the top, the right column white.
bool tileIsWhite(int i) { return ((i & 1) == 1) == ((i / 2) % 2 == 0); }

UserDefault* store() { return UserDefault::getInstance(); }

// A type that is none of the three named sounds reads as "OFF". The returned text is a
// localization key, which setLabel() translates.
const char* soundText(int type) {
    switch (type) {
        case Sound::kSoundPiano: return "Sound: Piano";
        case Sound::kSoundClick: return "Sound: Default";
        case Sound::kSoundTypewriter: return "Sound: Typewriter";
        default: return "Sound: OFF";
    }
}

// Both casts give null rather than fail, so a null sender, a sender that is not a node and a node
// without a label under kLabelTag all come back as null. The callers have to handle that.
engine::LabelTTF* labelOf(engine::Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? dynamic_cast<engine::LabelTTF*>(node->getChildByTag(MoreLayer::kLabelTag)) : nullptr;
}

Sprite* redCircle() {
    Sprite* dot = Sprite::create(kRedDotImage);
    if (dot) dot->setColor(kTileColor[kTileColorError]);
    return dot;
}

}  // namespace

// Builds in two steps: init() makes the tiles, and the observers are added after it has succeeded.
// Until autorelease() the object belongs to this function, which is why a failed init() is
// answered with a plain delete.
MoreLayer* MoreLayer::create() {
    auto* menu = new MoreLayer();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(menu, callfuncO_selector(MoreLayer::messageUpdated), kNotificationMessageUpdate, nullptr);
    centre->addObserver(menu, callfuncO_selector(MoreLayer::languageChanged), kNotificationLanguageChanged, nullptr);
    // The current unread count goes through the same handler that later notifications call, so the
    // start state and the updates share one path.
    const int unread = Sharer::shareApp()->shareUserData()->getUnCheckMessageCount();
    menu->messageUpdated(engine::Integer::create(unread));
    return menu;
}

// Removes this object's registrations by observer, so no notification can reach the menu once it
// is gone.
MoreLayer::~MoreLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void MoreLayer::reportRedDot(int tab, int area, int reddot, int action) {
    // 80 bytes hold the longest result: 26 characters of fixed text, four ints of at most 11
    // characters each and the terminator make 71.
    char text[80];
    std::snprintf(text, sizeof text, "tab=%d&area=%d&reddot=%d&action=%d", tab, area, reddot, action);
    NativeUtils::reportOrShowEnd(kReportChannel, text);
}

// The rect gives the sprite, and so the item, its size; the colour is a tint on the shared tile
// texture. The callback holds a plain pointer to this layer, which fits items that live in the
// layer's own menus. Returns null when the texture gives no sprite.
engine::MenuItemSprite* MoreLayer::makeItem(const Size& size, bool white, void (MoreLayer::*handler)(engine::Ref*)) {
    Sprite* image = Sprite::create(kTileTexture, Rect(0.f, 0.f, size.width, size.height));
    if (!image) return nullptr;
    image->setColor(white ? kWhite : kBlack);
    return engine::MenuItemSprite::create(image, nullptr, nullptr,
                                          [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
}

// The glyphs are rendered at the view's scale and the node is shrunk by the same factor, so the
// text stays sharp without growing. With a view scale of 2, size 35 is rendered at 70 and shown at
// scale 0.5. The label goes under kLabelTag, where labelOf() looks for it.
engine::LabelTTF* MoreLayer::makeLabel(Node* item, const std::string& text, float fontSize, bool whiteText) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, fontSize * s);
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setColor(whiteText ? kWhite : kBlack);
    label->setScale(1.f / s);
    const Size& size = item->getContentSize();
    label->setPosition(Point(size.width / 2.f, size.height / 2.f));
    item->addChild(label, 1, kLabelTag);
    return label;
}

void MoreLayer::fitLabel(engine::LabelTTF* label, float room) const {
    if (!label) return;
    const float s = ScreenText::viewScaleX();
    const float width = label->getContentSize().width;
    label->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
}

// Takes a localization key, not finished text. The fit is redone on each change because a
// translation can be wider than the text before it. A null label is ignored, which lets callers
// pass slots that the split layout leaves empty.
void MoreLayer::setLabel(engine::LabelTTF* label, const std::string& key) {
    if (!label) return;
    label->setString(ScreenText::localized(key));
    fitLabel(label, getContentSize().width / 2.f - kLabelMargin);
}

bool MoreLayer::init() {
    if (!StackPage::init()) return false;
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const Size tile(w / 2.f, h / 6.f);
    m_sSettingCard.clear();
    // Decides the layout before any tile is made, and the flag is not changed afterwards. Any
    // answer other than exactly "1", the empty string included, gives the normal layout.
    m_bGameSdkClosed = NativeUtils::getCloudCfgString(kGameSdkCloseSwitch) == "1";

    m_pMenu = engine::Menu::create();
    if (!m_pMenu) return false;
    m_pMenu->setAnchorPoint(Point(0.f, 0.f));
    m_pMenu->setPosition(Point(0.f, 0.f));
    addChild(m_pMenu);
    for (int i = 0; i < kTileCount; ++i) {
        auto handler = kTiles[i].handler;
        // In the split layout tile 7 becomes the boost switch, and its usual handler, move(), goes
        // to the lower half of tile 11 instead.
        if (i == 7 && m_bGameSdkClosed) handler = &MoreLayer::enableBoost;
        const bool white = tileIsWhite(i);
        m_pItems[i] = makeItem(tile, white, handler);
        // Giving up halfway is fine here: create() deletes the menu, and the tiles added so far go
        // with it.
        if (!m_pItems[i]) return false;
        m_pItems[i]->setTag(i);
        // Two tiles share a row, with row 0 at the top. Tiles 0 and 1 both give 13 >> 1 = 12 >> 1
        // = 6, so their centre is at 5.5 sixths of the height; tiles 10 and 11 give 1 and sit at
        // 0.5 sixths. The columns are centred at a quarter and three quarters of the width.
        m_pItems[i]->setPosition(Point((i & 1) ? 0.75f * w : 0.25f * w, (((13 - i) >> 1) - 0.5f) * h / 6.f));
        m_pMenu->addChild(m_pItems[i], 0, i);
        // Leaves m_pLabels[11] null, since the two halves built below carry their own labels.
        // getLabel(11) returns the "About" one in that case.
        if (i == 11 && m_bGameSdkClosed) continue;
        m_pLabels[i] = makeLabel(m_pItems[i], "", kLabelFontSize, !white);
    }
    if (m_bGameSdkClosed) {
        // Tile 11 becomes two halves: "About" above "Feedback".
        const Size half(w / 2.f, h / 12.f);
        // Tile 11 is black in the checkerboard, so the upper half keeps that colour and the lower
        // one is white. Their text colours are the opposite, as on the full tiles.
        engine::MenuItemSprite* aboutHalf = makeItem(half, false, &MoreLayer::about);
        engine::MenuItemSprite* feedbackHalf = makeItem(half, true, &MoreLayer::move);
        m_pSplitMenu = engine::Menu::create();
        if (!aboutHalf || !feedbackHalf || !m_pSplitMenu) return false;
        aboutHalf->setAnchorPoint(Point(0.f, 0.f));
        aboutHalf->setPosition(Point(0.f, h / 12.f));
        feedbackHalf->setAnchorPoint(Point(0.f, 0.f));
        feedbackHalf->setPosition(Point(0.f, 0.f));
        m_pSplitMenu->setAnchorPoint(Point(0.f, 0.f));
        m_pSplitMenu->setPosition(Point(0.f, 0.f));
        m_pSplitMenu->setContentSize(tile);
        m_pSplitMenu->addChild(aboutHalf);
        m_pSplitMenu->addChild(feedbackHalf);
        m_pItems[11]->addChild(m_pSplitMenu, 2);
        m_pAboutLabel = makeLabel(aboutHalf, "", kLabelFontSize, true);
        m_pFeedbackLabel = makeLabel(feedbackHalf, "", kLabelFontSize, false);
    }
    // The order of these calls matters. The labels are created empty and get their text here, and
    // updateReddot() places its dots by the width of that text. showNeitui() has to come after
    // both, because languageChanged() removes the settings card it finds on tile 1.
    languageChanged(nullptr);
    updateReddot();
    observeBackKey();
    showNeitui();
    return true;
}

// A full height below the resting place, since y grows upward; this is what makes the menu come in
// from the bottom edge.
engine::Point MoreLayer::slideOffset() const { return Point(0.f, -getContentSize().height); }

engine::MenuItemSprite* MoreLayer::getItem(int index) const {
    return index >= 0 && index < kTileCount ? m_pItems[index] : nullptr;
}

// Red dots are placed through this lookup, so a dot for tile 11 lands on the "About" half in the
// split layout. An index outside 0 to 11 gives null, which the badge methods treat as nothing to
// do.
engine::LabelTTF* MoreLayer::getLabel(int index) const {
    if (index < 0 || index >= kTileCount) return nullptr;
    if (index == 11 && m_bGameSdkClosed) return m_pAboutLabel;
    return m_pLabels[index];
}

// Rebuilds the texts from the saved settings, both at start-up and after a language change. The
// toggles depend on this: tap() and enableBoost() read their state by comparing the shown text
// with the current translation, so a label left in the old language would be misread.
void MoreLayer::languageChanged(engine::Ref*) {
    for (int i = 0; i < kTileCount; ++i) {
        if (kTiles[i].label[0] != '\0') setLabel(m_pLabels[i], kTiles[i].label);
    }
    if (m_bGameSdkClosed) {
        setLabel(m_pAboutLabel, "About");
        setLabel(m_pFeedbackLabel, "Feedback");
    }
    setLabel(m_pLabels[6], soundText(Sharer::shareApp()->getSoundSettingType()));
    setLabel(m_pLabels[5], store()->getBoolForKey(kMessageKey, true) ? "Tap Animation: ON" : "Tap Animation: OFF");
    if (m_bGameSdkClosed) {
        // Has to follow the loop over kTiles, which has just written "Feedback" on tile 7. The
        // state text replaces it when the tile acts as the boost switch. A key that was never
        // stored counts as ON.
        setLabel(m_pLabels[7], store()->getBoolForKey(kBoostKey, true) ? "Game Boost: ON" : "Game Boost: OFF");
    }
    // The card's title is text from the host and not a key, so it cannot be translated here; the
    // card is taken off and the "Rate" tile shows again.
    if (m_pItems[1] && m_pItems[1]->getChildByTag(kCardTag)) m_pItems[1]->removeChildByTag(kCardTag, true);
}

// ---- coming and going ---------------------------------------------------------------------

void MoreLayer::show(Node* behind) { showOver(behind); }

void MoreLayer::hide(Node* behind) {
    hideTo(behind);
    NativeUtils::showFloatBall();
}

void MoreLayer::setMenuEnabled(bool enabled) {
    if (m_pMenu) m_pMenu->setEnabled(enabled);
    // The split halves sit in a menu of their own, so it has to be switched together with the main
    // one or they would go on taking taps while a page is open.
    if (m_pSplitMenu) m_pSplitMenu->setEnabled(enabled);
}

void MoreLayer::back(engine::Ref*) {
    // Stops a second back press, from the tile or the back key, from starting the exit again when
    // the page may not leave.
    if (!canGoBack()) return;
    Sound::playTouchEffect(false);
    setMenuEnabled(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    hide(dynamic_cast<Node*>(getUserObject()));
    // The home screen takes its taps back and refreshes its red dots.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* home = scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag)) : nullptr) {
        home->setMenuEnabled(true);
        home->updateRedPoint();
    }
}

// ---- pages ----------------------------------------------------------------------------------

void MoreLayer::openPage(SettingsPage* page, const char* name) {
    if (page && page->showOver(this)) return;
    engine::log(LogLevel::Warning, "settings: the %s page cannot be built; the menu stays", name);
    setMenuEnabled(true);
}

void MoreLayer::pageNotLinked(const char* page) {
    engine::log(LogLevel::Info, "settings: the %s page is not linked in; the menu stays", page);
    setMenuEnabled(true);
}

bool MoreLayer::clearBadge(const char* key) {
    // A key that was never written reads as true, so on a fresh store the first call returns true
    // and later ones return false.
    if (!store()->getBoolForKey(key, true)) return false;
    store()->setBoolForKey(key, false);
    store()->flush();
    return true;
}

void MoreLayer::storeBool(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void MoreLayer::info(engine::Ref*) {
    setMenuEnabled(false);
    if (clearBadge(kProfileBadgeKey)) removeBadgeOnItem(2);
    Sound::playTouchEffect(false);
    Analytics::event("setting", "profile");
    openPage(ProfileLayer::create(), "profile");
}

void MoreLayer::songs(engine::Ref*) {
    setMenuEnabled(false);
    int reddot = 0;
    // Does not use clearBadge(), because this badge is off by default: with that function's
    // default of true, a fresh store would report a red dot that was never set.
    if (store()->getBoolForKey(kSongsBadgeKey, false)) {
        Analytics::event("red_point_click_2");
        storeBool(kSongsBadgeKey, false);
        removeBadgeOnItem(4);
        reddot = 1;
    }
    reportRedDot(2, 23, reddot, 2);
    Sound::playTouchEffect(false);
    Analytics::event("setting", "songs");
    openSongs();
}

void MoreLayer::openSongs() {
    SongsPicker* page = SongsPicker::create();
    if (!page || !page->show(this, false)) pageNotLinked("songs");
}

void MoreLayer::theme(engine::Ref*) {
    int reddot = 0;
    if (clearBadge(kThemeRedDotKey)) {
        removeBadgeOnItem(8);
        reddot = 1;
    }
    reportRedDot(2, 22, reddot, 2);
    Sound::playTouchEffect(false);
    ThemeLayer* page = ThemeLayer::create();
    if (page) page->show(this);
}

void MoreLayer::lang(engine::Ref*) {
    setMenuEnabled(false);
    if (clearBadge(kLanguageBadgeKey)) removeBadgeOnItem(9);
    Analytics::event("setting", "lang");
    Sound::playTouchEffect(false);
    openPage(LanguageLayer::create(), "languages");
}

void MoreLayer::about(engine::Ref*) {
    setMenuEnabled(false);
    Analytics::event("setting", "about");
    Sound::playTouchEffect(false);
    UserData* user = Sharer::shareApp()->shareUserData();
    // The dot this tile carries is its own (tile 11, the newest-version notice); tile 9's dot
    // belongs to the languages page.
    if (!user->hadNoticeNewestVersion()) {
        // Saved before the dot is removed, so updateReddot() will not put it back when the menu is
        // next built.
        user->setHadNoticeNewestVersion(true);
        removeBadgeOnItem(11);
    }
    openPage(AboutLayer::create(), "about");
}

void MoreLayer::ad(engine::Ref*) {
    setMenuEnabled(false);
    if (clearBadge(kAdOptionBadgeKey)) removeBadgeOnItem(1);
    Sound::playTouchEffect(false);
    AdOptions* page = AdOptions::create();
    if (page && page->showOver(this)) return;
    pageNotLinked("ad options");
}

void MoreLayer::rest(engine::Ref*) {
    setMenuEnabled(false);
    Sound::playTouchEffect(false);
    openPage(RestReminder::create(), "rest reminder");
}

void MoreLayer::msg(engine::Ref*) {
    Sound::playTouchEffect(false);
    Analytics::event("setting", "msg");
    if (MessageLayer* inbox = MessageLayer::create()) inbox->show();
}

void MoreLayer::songList(engine::Ref*) {
    setMenuEnabled(false);
    Sound::playTouchEffect(false);
    Analytics::event("setting", "songs");
    openSongs();
}

void MoreLayer::composer(engine::Ref*) {
    setMenuEnabled(false);
    Sound::playTouchEffect(false);
    Analytics::event("setting", "composer");
    pageNotLinked("composer");
}

// ---- toggles and hand-overs -----------------------------------------------------------------

void MoreLayer::sound(engine::Ref*) {
    Sharer* sharer = Sharer::shareApp();
    // Cycles 0, 1, 2, 3 and back to 0: (3 + 1) % 4 = 0. The same number indexes kNames, so the
    // order of those names has to match the sound types.
    const int next = (sharer->getSoundSettingType() + 1) % 4;
    static const char* const kNames[] = {"sound_off", "sound_piano", "sound_default", "sound_typewriter"};
    if (next == Sound::kSoundTypewriter && clearBadge(kSoundBadgeKey)) removeBadgeOnItem(6);
    setLabel(m_pLabels[6], soundText(next));
    sharer->setSoundSettingType(next);
    store()->flush();
    Analytics::event("effect_sound", kNames[next]);
    Sound::playTouchEffect(false);
}

void MoreLayer::tap(engine::Ref*) {
    engine::LabelTTF* label = m_pLabels[5];
    // The shown text is the current state: anything but the ON text, or no label at all, turns the
    // setting on. setLabel() writes the same translation that is compared here, so repeated taps
    // alternate.
    const bool turnOn = !label || label->getString() != ScreenText::localized("Tap Animation: ON");
    setLabel(label, turnOn ? "Tap Animation: ON" : "Tap Animation: OFF");
    storeBool(kMessageKey, turnOn);
    if (turnOn) {
        Analytics::event("setting", "notifycation_message_on");
        NativeUtils::doAction(NativeActionCode::kMessagesOn);
        Analytics::event("notification_msg_on", std::map<std::string, std::string>{{"notification_on", "On"}});
    } else {
        Analytics::event("setting", "notifycation_message_off");
        NativeUtils::doAction(NativeActionCode::kMessagesOff);
        Analytics::event("notification_msg_off", std::map<std::string, std::string>{{"notification_off", "Off"}});
    }
    Sound::playTouchEffect(false);
}

// Handles tile 7 in the split layout. It works like tap(), but the result goes to the store and
// the analytics, with no host action.
void MoreLayer::enableBoost(engine::Ref*) {
    engine::LabelTTF* label = m_pLabels[7];
    const bool turnOn = !label || label->getString() != ScreenText::localized("Game Boost: ON");
    setLabel(label, turnOn ? "Game Boost: ON" : "Game Boost: OFF");
    storeBool(kBoostKey, turnOn);
    if (turnOn) {
        Analytics::event("setting", "game_boost_switch_on");
        Analytics::event("game_boost_switch_on", std::map<std::string, std::string>{{"boost_on", "On"}});
    } else {
        Analytics::event("setting", "game_boost_switch_off");
        Analytics::event("game_boost_switch_off", std::map<std::string, std::string>{{"boost_off", "Off"}});
    }
    Sound::playTouchEffect(false);
}

void MoreLayer::tutorial(engine::Ref* sender) {
    engine::LabelTTF* label = labelOf(sender);
    // Here a missing label means off, the reverse of tap(): without one, false is stored.
    const bool turnOn = label && label->getString() != ScreenText::localized("Tutorial: ON");
    if (label) setLabel(label, turnOn ? "Tutorial: ON" : "Tutorial: OFF");
    storeBool(kTutorialKey, turnOn);
    Analytics::event("setting", turnOn ? "tutorial_on" : "tutorial_off");
    Sound::playTouchEffect(false);
}

void MoreLayer::size(engine::Ref* sender) {
    engine::LabelTTF* label = labelOf(sender);
    const std::string title = ScreenText::localized("Tiles Size");
    // A label reading "4x4" switches to 5; any other text, or no label, gives 4.
    const bool toFive = label && label->getString() == title + ": 4x4";
    const int n = toFive ? 5 : 4;
    if (label) {
        // The text is a translated title plus a fixed suffix and so not a key. setLabel() would
        // try to translate it, which is why the string is set and fitted by hand.
        label->setString(title + (toFive ? ": 5x5" : ": 4x4"));
        fitLabel(label, getContentSize().width / 2.f - kLabelMargin);
    }
    // The board dimensions in memory change at once, and the stored value below keeps the choice
    // for later.
    kRows = kCols = n;
    store()->setIntegerForKey(kTilesSizeKey, n);
    store()->flush();
    Sound::playTouchEffect(false);
}

void MoreLayer::rate(engine::Ref*) {
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->rateMe();
    Analytics::event("setting", "rate");
    Sound::playTouchEffect(false);
}

void MoreLayer::rank(engine::Ref*) {
    NativeUtils::doAction(NativeActionCode::kPrivacyPolicy);
    Sound::playTouchEffect(false);
}

void MoreLayer::move(engine::Ref*) { NativeUtils::doAction(NativeActionCode::kGameSdkPage); }

void MoreLayer::more(engine::Ref*) {
    if (clearBadge(kMoreGameRedDotKey)) {
        Analytics::event("moregame_click", "1");
        reportRedDot(2, 21, 1, 2);
        removeBadgeOnItem(10);
    } else {
        Analytics::event("moregame_click", "2");
        reportRedDot(2, 21, 0, 2);
    }
    NativeUtils::doAction(NativeActionCode::kMoreGames);
}

// ---- the songs sub-menu ---------------------------------------------------------------------

void MoreLayer::showSongSubItems(Node* tile) {
    // The sub-menu is built on the first call and kept on the tile; later calls find it by tag and
    // just replay the slide. The main menu stays disabled until showSubItemsDone() runs at the
    // end.
    if (!tile) return;
    setMenuEnabled(false);
    const Size ts = tile->getContentSize();
    const float s = ScreenText::viewScaleX();
    auto* sub = dynamic_cast<engine::Menu*>(tile->getChildByTag(kSongSubMenuTag));
    // The tile's tag is its index, so an odd one is in the right column. Its items start one tile
    // width to the left, and those of a left tile start one to the right, so both come from the
    // middle of the screen.
    const float side = (tile->getTag() & 1) ? -ts.width : ts.width;
    if (!sub) {
        sub = engine::Menu::create();
        if (!sub) return;
        sub->setAnchorPoint(Point(0.f, 0.f));
        sub->setPosition(Point(0.f, 0.f));
        sub->setContentSize(ts);
        const bool tileWhite = tileIsWhite(tile->getTag());
        static const struct {
            const char* text;
            void (MoreLayer::*handler)(engine::Ref*);
        } kSubItems[] = {{"List", &MoreLayer::songList}, {"Composer", &MoreLayer::composer}, {".  .  .", &MoreLayer::none}};
        for (int k = 0; k < 3; ++k) {
            const bool white = (k % 2 == 0) ? tileWhite : !tileWhite;
            engine::MenuItemSprite* item = makeItem(Size(ts.width, ts.height / 5.f), white, kSubItems[k].handler);
            if (!item) continue;
            item->setAnchorPoint(Point(0.f, 0.f));
            item->setTag(k);
            engine::LabelTTF* label = makeLabel(item, ScreenText::localized(kSubItems[k].text), kSubFontSize, !white);
            fitLabel(label, ts.width - kSubItemMargin);
            (void)s;
            sub->addChild(item, 0, k);
        }
        tile->addChild(sub, 5, kSongSubMenuTag);
    }
    sub->setVisible(true);
    sub->setEnabled(false);
    for (int k = 0; k < 3; ++k) {
        Node* item = sub->getChildByTag(k);
        if (!item) continue;
        // Items are a fifth of the tile high and stacked from the bottom: item 0 rests at two
        // fifths, item 1 at one fifth and item 2 at 0.
        const Point to(0.f, (2 - k) * ts.height / 5.f);
        // A slide still running from an earlier call would go on moving the item away from the
        // start position set next.
        item->stopAllActions();
        item->setPosition(Point(side, to.y));
        engine::FiniteTimeAction* slideIn = engine::EaseExponentialOut::create(engine::MoveTo::create(0.3f, to));
        // Item 2 starts last, after 0.3 s, and slides for 0.3 s, so its end at 0.6 s is the end of
        // the whole animation. That is where both menus are enabled.
        if (k == 2) {
            item->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f * k), slideIn,
                                                     engine::CallFunc::create([this, tile] { showSubItemsDone(tile); })));
        } else {
            item->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f * k), slideIn));
        }
    }
}

void MoreLayer::showSubItemsDone(Node* tile) {
    if (auto* sub = tile ? dynamic_cast<engine::Menu*>(tile->getChildByTag(kSongSubMenuTag)) : nullptr) {
        sub->setEnabled(true);
    }
    setMenuEnabled(true);
}

// ---- red dots -------------------------------------------------------------------------------

void MoreLayer::addBadgeOnItem(int index) {
    engine::LabelTTF* label = getLabel(index);
    // A tile carries one dot at most, whichever of the two methods added it, because both use the
    // same tag.
    if (!label || label->getChildByTag(kRedDotTag)) return;
    Sprite* rim = Sprite::create(kRedDotImage);
    Sprite* dot = redCircle();
    if (!rim || !dot) return;
    // The larger circle takes the text colour and shows as a ring around the dot, which is drawn
    // at 0.8 of its size on top.
    rim->setColor(label->getColor());
    const Size& rs = rim->getContentSize();
    dot->setScale(0.8f);
    dot->setPosition(Point(rs.width / 2.f, rs.height / 2.f));
    rim->addChild(dot);
    rim->setAnchorPoint(Point(0.5f, 1.f));
    const Size& ls = label->getContentSize();
    rim->setPosition(Point(ls.width, ls.height));
    label->addChild(rim, 0, kRedDotTag);
}

void MoreLayer::addBadgeOnItemNew(int index) {
    engine::LabelTTF* label = getLabel(index);
    if (!label || label->getChildByTag(kRedDotTag)) return;
    Sprite* dot = redCircle();
    if (!dot) return;
    // The dot is a child of a label that is itself scaled by 1/s, so the factor s cancels that:
    // with s = 2, 1.2 times 0.5 gives 0.6 on screen.
    dot->setScale(0.6f * ScreenText::viewScaleX());
    const Size& ls = label->getContentSize();
    dot->setPosition(Point(1.1f * ls.width, ls.height));
    label->addChild(dot, 0, kRedDotTag);
}

void MoreLayer::removeBadgeOnItem(int index) {
    engine::LabelTTF* label = getLabel(index);
    if (label && label->getChildByTag(kRedDotTag)) label->removeChildByTag(kRedDotTag, true);
}

void MoreLayer::updateReddot() {
    if (!Sharer::shareApp()->shareUserData()->hadNoticeNewestVersion()) addBadgeOnItem(11);
    // The songs dot wins over the "More Game" dot, so at most one of the two is shown. On a fresh
    // store the songs key defaults to false and the other to true, so tile 10 gets the dot and
    // area 21 is reported. The action is 1 here and 2 in the tap handlers.
    if (store()->getBoolForKey(kSongsBadgeKey, false)) {
        addBadgeOnItemNew(4);
        Analytics::event("red_point_show_2");
        reportRedDot(2, 23, 1, 1);
    } else if (store()->getBoolForKey(kMoreGameRedDotKey, true)) {
        addBadgeOnItemNew(10);
        Analytics::event("moregame_show", "1");
        reportRedDot(2, 21, 1, 1);
    } else {
        Analytics::event("moregame_show", "2");
        reportRedDot(2, 0, 0, 1);
    }
}

// ---- the settings card ----------------------------------------------------------------------

void MoreLayer::showNeitui() {
    // The raw text is kept because toNeitui() sends it back to the host on a press. No card is
    // made when the text is empty, does not parse, or lacks a title or an icon path.
    m_sSettingCard = NativeUtils::doAction3(NativeTextActionCode::kSettingsPromotion, "");
    if (m_sSettingCard.empty() || !m_pItems[1]) return;
    rapidjson::Document card;
    if (!ObjectTools::parseObject(m_sSettingCard, card)) return;
    const std::string title = ObjectTools::getString(card, "title", "");
    const std::string redDot = ObjectTools::getString(card, "show_red_dot_setting_card", "");
    const std::string iconPath = ObjectTools::getString(card, "icon_image_path", "");
    if (title.empty() || iconPath.empty()) return;
    // A card whose icon is missing or does not load would be a blank button over "Rate".
    Sprite* icon = Sprite::create(iconPath.c_str());
    if (!icon || icon->getContentSize().height <= 0.f) {
        engine::log(LogLevel::Warning, "settings: the card's icon does not load; no card is shown");
        return;
    }
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float s = ScreenText::viewScaleX();
    Node* node = Node::create();
    SpriteButton* button = SpriteButton::create(kTileTexture, nullptr, nullptr, true);
    if (!node || !button) return;
    node->setPosition(Point(0.f, 0.f));
    button->setListner(this, menu_selector(MoreLayer::toNeitui));
    const Size bs = button->getContentSize();
    // Stretches the button to exactly one tile, half the width by a sixth of the height. Its
    // centre, a quarter and a twelfth, is the middle of that tile, as the card is placed in the
    // tile's own coordinates.
    if (bs.width > 0.f && bs.height > 0.f) button->setScale(w / 2.f / bs.width, h / 6.f / bs.height);
    button->setPosition(Point(w / 4.f, h / 12.f));
    node->addChild(button);

    icon->setScale(0.07f * h / icon->getContentSize().height);
    icon->setColor(kWhite);
    icon->setPosition(Point(0.09f * w, button->getPositionY()));
    // ScaleTo takes absolute values, so the fitted scale is remembered for the pulse to return to.
    // One round lasts 3 s: half a second up to 1.1 times, half a second back and a 2 s pause.
    const float scale = icon->getScale();
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 1.1f * scale)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, scale)), engine::DelayTime::create(2.f))));
    node->addChild(icon, 1, kCardIconTag);
    if (redDot == "1") {
        if (Sprite* dot = redCircle()) {
            dot->setScale(0.6f);
            dot->setAnchorPoint(Point(0.f, 0.f));
            dot->setPosition(Point(0.16f * w, 0.11f * h));
            node->addChild(dot, 2, kCardRedDotTag);
        }
    }
    if (engine::LabelTTF* label = engine::LabelTTF::create(title, kFont, kCardFontSize * s)) {
        label->setColor(kBlack);
        label->setAnchorPoint(Point(0.f, 0.5f));
        const float width = label->getContentSize().width;
        // The same rule as fitLabel(), with 0.35 of the page width as the room.
        label->setScale(width > 0.f ? std::min(1.f / s, 0.35f * w / width) : 1.f / s);
        label->setPosition(Point(0.18f * w, button->getPositionY()));
        node->addChild(label, 1, kCardIconTag);
    }
    // The high z-order puts the card above the tile's own label, which is at 1.
    m_pItems[1]->addChild(node, 100, kCardTag);
}

void MoreLayer::toNeitui(engine::Ref*) {
    NativeUtils::doAction3(NativeTextActionCode::kSettingsPromotionPressed, m_sSettingCard);
    // The card may already have been removed by a language change, hence the null check. A press
    // takes away the red dot and leaves the card in place.
    Node* card = m_pItems[1] ? m_pItems[1]->getChildByTag(kCardTag) : nullptr;
    if (card && card->getChildByTag(kCardRedDotTag)) card->removeChildByTag(kCardRedDotTag, true);
}

// The home screen's layout, its tile handlers, the entrance and exit slides, red dots, the
// random entrances and the start-up sequence that runs 1.5 s after every entry.
#include "core/front/HomeLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/battle/JRPC.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/front/GameSubHandler.h"
#include "core/front/GameSubList.h"
#include "core/front/MoreLayer.h"
#include "core/front/SongsPicker.h"
#include "core/front/StartupLayer.h"
#include "core/front/WelcomeLayer.h"
#include "core/front/ThemeLayer.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/game/GameMode.h"
#include "core/game/Sound.h"
#include "core/game/levels/LevelHooks.h"
#include "core/ui/NotesCounter.h"
#include "core/ui/PopupLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/base/String.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemFont.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::UserDefault;

// Lays out eight tiles in two columns and turns a tap into a board, the level list, a page or a
// random pick. create() builds the layer and adds its observers, show() slides the tiles in with
// the menu locked, and showDone() unlocks it. A tap on a mode runs item(), game() and play(),
// which puts the board in place and calls hide(), whose end removes the layer. Each path that
// stays here after a failed start has to unlock the menu again. firstIn, shared by all instances,
// counts entries so that the first can treat the floating ball differently.
int HomeLayer::firstIn = 0;

namespace {

constexpr const char* kTileTexture = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kRedDotImage = "white_circle.png";
constexpr const char* kNoteIcon = NotesCounter::kIcon;
constexpr const char* kStarImage = "ic_star_active.png";
constexpr float kTileFontSize = 50.f;
constexpr float kHalfFontSize = 40.f;
constexpr float kNotesFontSize = 30.f;
constexpr float kMenuItemFontSize = 60.f;
constexpr float kLabelMargin = 80.f;            // 40 points each side
constexpr uint8_t kDimmerOpacity = 128;
constexpr int kBannerPosition = 11;
constexpr int kHomeReportChannel = 12;
constexpr int kSubListTouchPriority = -128;

// Store keys.
constexpr const char* kNewRedDotKey = "new_red_dot_show_3";
constexpr const char* kMoreBadgeKey = "more_badge_5";
constexpr const char* kArcadeGuideKey = "arcade_yd";
constexpr const char* kMoreGameRedDotKey = "moregame_red_dot_show";
constexpr const char* kPopupFacebookKey = "popup_facebook";
constexpr const char* kRecommendNetworkErrorKey = "recommend_network_error";
constexpr const char* kActiveRedDotKey = "Active_Redot_Show";
// The spelling is part of the stored key. Under another one the saved id would read back as an
// empty string and updateActive() would take a running activity for a new one.
constexpr const char* kActiveIdKey = "Paino_Active_ID";
constexpr const char* kUnlockMusicKey = "unlock_music";

const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
const Color3B kSettingTint(40, 40, 40);
const Color3B kLightTint(202, 202, 202);

// Tile colours by index: left column white, black, white, black; right column the reverse.
const bool kTileIsWhite[HomeLayer::kTileCount] = {true, false, false, true, true, false, false, true};

// Textures only the home screen uses, dropped when it goes.
const char* const kHomeTextures[] = {
    "light.png",        "homepage_snow.png",     "homepage_snow2.png",     "santa.png", "ic_star_active.png",
    "snownman.png",     "homepage_tessaly.png",  "homepage_blacktile.png", kNoteIcon,  kRedDotImage,
};

// Never returns zero or less: without a view, or with a scale that is not positive, it gives 1,
// because fitLabel() divides by the result.
float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Most of these children are there only sometimes; their absence is normal.
void removeTagged(Node* parent, int tag) {
    if (parent && parent->getChildByTag(tag)) parent->removeChildByTag(tag, true);
}

std::string localized(const std::string& key) {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

// The operator ~ works on int, so the cast is needed to keep the low byte: ~255 is -256 and
// becomes 0, ~40 is -41 and becomes 215.
Color3B inverse(const Color3B& c) {
    return Color3B(static_cast<uint8_t>(~c.r), static_cast<uint8_t>(~c.g), static_cast<uint8_t>(~c.b));
}

// May return null, which is logged, so callers test the result before they use it.
Helper* helper() {
    Helper* h = Sharer::shareApp()->shareHelper();
    if (!h) engine::log(LogLevel::Info, "home: the platform facade is not linked in; its call is skipped");
    return h;
}

// The cast drops the class from the method's type. The result may therefore only be called on a
// HomeLayer, which holds here because it is always registered together with one.
engine::SEL_CallFuncO observer(void (HomeLayer::*method)(engine::Ref*)) {
    return static_cast<engine::SEL_CallFuncO>(method);
}

// Empty pieces are kept and the result has at least one element, even for an empty text;
// makeColorFont() relies on that when it divides by the count. "a||b" gives "a", "" and "b".
std::vector<std::string> splitPieces(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// The board leaves for the welcome screen when there is one, else for a new home screen.
void leaveBoardForHome(GameLayer* board) {
    engine::Scene* scene = runningScene();
    if (!scene || !board) return;
    if (Node* welcome = scene->getChildByTag(HomeLayer::kWelcomeTag)) {
        welcome->setVisible(true);
        if (auto* layer = dynamic_cast<engine::Layer*>(welcome)) layer->setTouchEnabled(true);
        FrontHooks::hooks().revealWelcome(welcome);
        // The welcome screen is visible and takes touches again before the board goes, and no home
        // screen is built in this branch.
        board->removeFromParentAndCleanup(true);
        return;
    }
    HomeLayer* home = HomeLayer::create();
    if (!home) return;
    scene->addChild(home, HomeLayer::kZOrder, HomeLayer::kTag);
    const float delay = home->show(0.4f);
    // show() returns the length of the entrance, and the board stays for that time, so the tiles
    // slide in over a filled screen.
    board->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
}

}  // namespace

// One instance for the whole program, built at the first call and handed out by reference, so a
// change made by one caller is seen by the next.
HomeLayer::Settings& HomeLayer::settings() {
    static Settings s_settings;
    return s_settings;
}

// ---- the tile map -----------------------------------------------------------------------

int HomeLayer::modeForTag(int tag) {
    // Tile 4 and the Relay half are the two places whose tag is not their mode. Other tags pass
    // through unchanged: tag 5 gives 5, and the Shuffle tag stays what item() compares with
    // kShuffleMode.
    if (tag == 4) return kGameModeZen;
    if (tag == kRelayTag) return kGameModeRelay;
    return tag;
}

// Callers test this before they map a tag to a mode; otherwise tile 2 would pass through
// modeForTag() as mode 2 and start a board.
bool HomeLayer::opensLevelList(int tag) { return tag == 2 || tag == kLevelListTag; }

// Gives -1 for an index out of range and for a tile that opens the level list, so a caller must
// test for a negative result before using it as a mode.
int HomeLayer::subListModeForTile(int index) {
    if (index < 0 || index > kGameModeArcadePlus || opensLevelList(index)) return -1;
    return modeForTag(index);
}

// Returns 0 for an unknown mode, so a range test such as sub >= count rejects each row of it.
int HomeLayer::subModeCountForTile(int mode) {
    if (mode < 0 || mode > kGameModeArcadePlus) return 0;
    return static_cast<int>(GameSubHandler::rowCountForMode(mode));
}

// Index 0 is the top left tile and 7 the bottom right one; odd indexes are in the right column. On
// a 640 by 960 layer index 0 gives (160, 840) and index 7 gives (480, 120). The unsigned 7u - i
// needs i to be at most 7.
Point HomeLayer::innerPosOfIndex(unsigned int i) const {
    const Size& size = getContentSize();
    return Point(size.width / 2.f * ((i & 1u) ? 1.5f : 0.5f),
                 size.height / 4.f * (static_cast<float>((7u - i) >> 1) + 0.5f));
}

// Same height as the inner position, so tiles move sideways only. On a layer 640 wide the centres
// are -320 and 960; a tile 320 wide then lies fully outside either edge.
Point HomeLayer::outerPosOfIndex(unsigned int i) const {
    const Size& size = getContentSize();
    return Point(size.width / 2.f * ((i & 1u) ? 3.f : -1.f), innerPosOfIndex(i).y);
}

// ---- creation -----------------------------------------------------------------------------

engine::Scene* HomeLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (Node* startup = StartupLayer::startupLayer()) scene->addChild(startup, kStartupZOrder, kStartupTag);
    // Group A of the first-screen test starts on the welcome screen; its "More" link leads here.
    if (WelcomeLayer::initTest() == 1) {
        // When the welcome screen cannot be built, control falls through to the home screen below,
        // so the scene still gets something to show.
        if (WelcomeLayer* welcome = WelcomeLayer::welcomeLayer()) {
            scene->addChild(welcome, kZOrder, kWelcomeTag);
            return scene;
        }
    }
    // No show() here: init() has already placed the tiles at their inner positions, so the first
    // home screen stands still and needs no unlocking.
    if (HomeLayer* home = create()) scene->addChild(home, kZOrder, kTag);
    return scene;
}

HomeLayer* HomeLayer::create() {
    HomeLayer* home = new HomeLayer();
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    // These observers are added once init() has succeeded. onExit() drops three of them by name,
    // while the message and language ones last until the destructor.
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(home, observer(&HomeLayer::onRefresh), kNotificationRecommendImageDownloaded, nullptr);
    centre->addObserver(home, observer(&HomeLayer::onInstallSuccess), kNotificationInstallSuccess, nullptr);
    centre->addObserver(home, observer(&HomeLayer::messageUpdated), kNotificationMessageUpdate, nullptr);
    centre->addObserver(home, observer(&HomeLayer::languageChanged), kNotificationLanguageChanged, nullptr);
    centre->addObserver(home, observer(&HomeLayer::onFlashLayerOut), kNotificationFlashLayerOut, nullptr);
    return home;
}

// The layer has put itself into two notification centres and, as a delegate, into the Facebook
// popup. It withdraws from each here, since a call arriving later would reach a destroyed object.
HomeLayer::~HomeLayer() {
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : kHomeTextures) cache->removeTextureForKey(name);
    PopupLayer::cleanDelegate(this);
}

// Tiles and halves are one white picture cut to size and tinted. The default callback leads to
// item(), which decides by the tag; init() replaces it for tile 7 and for the Setting and Songs
// halves. Returns null when the picture is missing.
engine::MenuItemSprite* HomeLayer::makeItem(const Size& size, const Color3B& color, int tag) {
    Sprite* image = Sprite::create(kTileTexture, Rect(0.f, 0.f, size.width, size.height));
    if (!image) return nullptr;
    image->setColor(color);
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(image, nullptr, nullptr, [this](engine::Ref* sender) { this->item(sender); });
    if (item) item->setTag(tag);
    return item;
}

// The text is rasterised larger by the view's scale and then shrunk by fitLabel(), which keeps it
// sharp: at scale 2 a size of 50 is drawn at 100 and shown at half size. The tag matters, as
// goRandom() and the badge code find the label by it.
engine::LabelTTF* HomeLayer::makeLabel(Node* item, const std::string& key, float fontSize, const Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(localized(key), kFont, fontSize * viewScaleX());
    if (!label) return nullptr;
    label->setColor(color);
    fitLabel(label);
    const Size& size = item->getContentSize();
    label->setPosition(Point(size.width / 2.f, size.height / 2.f));
    item->addChild(label, 1, kLabelTag);
    return label;
}

// Takes the smaller of the normal scale and the one that fits the tile less its margins. On a
// layer 640 wide the room is 240, so at view scale 2 a label 600 wide gets min(0.5, 0.4) = 0.4. An
// empty label takes the normal scale and avoids a division by zero.
void HomeLayer::fitLabel(engine::LabelTTF* label) const {
    if (!label) return;
    const float s = viewScaleX();
    const float width = label->getContentSize().width;
    const float room = getContentSize().width / 2.f - kLabelMargin;
    label->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
}

bool HomeLayer::init() {
    if (!engine::Layer::init()) return false;
    const Size size = getContentSize();
    const Size tile(size.width / 2.f, size.height / 4.f);
    const Size half(size.width / 2.f, size.height / 8.f);

    // These are static settings of the class, so they also hold for font items created later by
    // other screens.
    engine::MenuItemFont::setFontName(kFont);
    engine::MenuItemFont::setFontSize(kMenuItemFontSize);

    m_pMenu = engine::Menu::create();
    if (!m_pMenu) return false;
    m_pMenu->setAnchorPoint(Point(0.f, 0.f));
    m_pMenu->setPosition(Point(0.f, 0.f));
    addChild(m_pMenu);
    for (int i = 0; i < kTileCount; ++i) {
        const Color3B color = kTileIsWhite[i] ? kWhite : kBlack;
        m_pItems[i] = makeItem(tile, color, i);
        if (!m_pItems[i]) return false;
        m_pItems[i]->setPosition(innerPosOfIndex(static_cast<unsigned int>(i)));
        m_pMenu->addChild(m_pItems[i], 1, i);
        // Tile 6 is covered by two halves and gets no label of its own. Its slot is filled further
        // down with the Shuffle half's label, so code that works by index still finds one.
        if (i != 6) m_pLabels[i] = makeLabel(m_pItems[i], kHomeMenuLabels[i], kTileFontSize, inverse(color));
    }
    m_pItems[7]->setCallback([this](engine::Ref* sender) { more(sender); });

    // Tile 7: "Songs" above "Setting".
    m_pSettingItem = makeItem(half, kSettingTint, 0);
    m_pSongsItem = makeItem(half, kLightTint, kSongsTag);
    // Tile 6: "Relay" above "Shuffle".
    m_pRelayItem = makeItem(half, kBlack, kRelayTag);
    m_pShuffleItem = makeItem(half, kLightTint, kShuffleMode);
    if (!m_pSettingItem || !m_pSongsItem || !m_pRelayItem || !m_pShuffleItem) return false;
    // Setting carries tag 0, the same as the first tile, so with the default callback a tap on it
    // would start mode 0. Songs leads to facebook(), which opens the songs page.
    m_pSettingItem->setCallback([this](engine::Ref* sender) { more(sender); });
    m_pSongsItem->setCallback([this](engine::Ref* sender) { facebook(sender); });
    // With the anchor in the lower left corner, a position of (0, half height) puts a half exactly
    // in the upper part of its tile.
    for (engine::MenuItemSprite* h : {m_pSettingItem, m_pSongsItem, m_pRelayItem, m_pShuffleItem}) {
        h->setAnchorPoint(Point(0.f, 0.f));
    }
    m_pSettingItem->setPosition(Point(0.f, 0.f));
    m_pSongsItem->setPosition(Point(0.f, half.height));
    m_pRelayItem->setPosition(Point(0.f, half.height));
    m_pShuffleItem->setPosition(Point(0.f, 0.f));
    m_pSettingLabel = makeLabel(m_pSettingItem, "Setting", kHalfFontSize, kWhite);
    m_pSongsLabel = makeLabel(m_pSongsItem, "Songs", kHalfFontSize, kWhite);
    m_pRelayLabel = makeLabel(m_pRelayItem, "Relay", kHalfFontSize, kWhite);
    m_pLabels[6] = makeLabel(m_pShuffleItem, kHomeMenuLabels[6], kTileFontSize, kWhite);

    engine::Menu* settingMenu = engine::Menu::create();
    engine::Menu* shuffleMenu = engine::Menu::create();
    if (!settingMenu || !shuffleMenu) return false;
    for (engine::Menu* m : {settingMenu, shuffleMenu}) {
        m->setAnchorPoint(Point(0.f, 0.f));
        m->setPosition(Point(0.f, 0.f));
        m->setContentSize(tile);
    }
    settingMenu->addChild(m_pSettingItem, 0, 0);
    settingMenu->addChild(m_pSongsItem, 0, kSongsTag);
    // Order 2 lifts the halves above the label that tile 7 itself got in the loop, which has order
    // 1.
    m_pItems[7]->addChild(settingMenu, 2);
    shuffleMenu->addChild(m_pRelayItem, 1, kRelayTag);
    shuffleMenu->addChild(m_pShuffleItem, 0, kShuffleMode);
    m_pItems[6]->addChild(shuffleMenu, 2);

    // A dimmer behind the menu. Its fades also serve as the clock of show() and hide(), and back()
    // looks at them to see whether a slide is running.
    m_pBackground = Sprite::create(kTileTexture, Rect(0.f, 0.f, size.width, size.height));
    if (m_pBackground) {
        m_pBackground->setColor(kBlack);
        m_pBackground->setOpacity(kDimmerOpacity);
        m_pBackground->setAnchorPoint(Point(0.f, 0.f));
        m_pBackground->setPosition(Point(0.f, 0.f));
        addChild(m_pBackground, -1);
    }

    UniqueNotificationCenter::getInstance()->addObserver(this, observer(&HomeLayer::back), kNotificationPressBackKey);
    if (Helper* h = helper()) h->showAd(false, false, kBannerPosition);

    // Unset means false, so the popup appears only after true has been stored. Either answer
    // clears the flag in popupLayerClickedButtonAtIndex().
    if (UserDefault::getInstance()->getBoolForKey(kPopupFacebookKey, false)) {
        // The texts are kept in named strings because create() gets bare character pointers, which
        // must stay valid during the call.
        const std::string title = localized("Like us on Facebook.");
        const std::string like = localized("Like");
        const std::string no = localized("No");
        if (PopupLayer* popup = PopupLayer::create(title.c_str(), nullptr, this, like.c_str(), no.c_str())) {
            popup->show(kFacebookPopupTag);
        }
    }

    // The notes count on tile 1.
    m_pNotesNode = NotesCounter::create("0", kNotesFontSize, kWhite);
    m_pNotesLabel = m_pNotesNode ? m_pNotesNode->getLabel() : nullptr;
    if (m_pNotesNode) {
        m_pNotesNode->setAnchorPoint(Point(0.5f, 1.f));
        m_pNotesNode->setOpacity(kDimmerOpacity);
        m_pNotesNode->setColor(kWhite);
    }
    if (m_pNotesNode) m_pItems[1]->addChild(m_pNotesNode, 1);
    showGift(0.f);

    // The count is polled twice a second, so notes gained or spent elsewhere show up here within
    // half a second without a notification. The direct call above fills in the first value at
    // once.
    schedule(schedule_selector(HomeLayer::showGift), 0.5f);
    // Has to come after the labels exist, as it measures the label of tile 1.
    makeColorFont();
    return true;
}

engine::MenuItemSprite* HomeLayer::getItem(int index) const {
    return index >= 0 && index < kTileCount ? m_pItems[index] : nullptr;
}

engine::LabelTTF* HomeLayer::getLabel(int index) const {
    return index >= 0 && index < kTileCount ? m_pLabels[index] : nullptr;
}

// Null until the tile's list has been opened once, and again after a language change, which
// removes the lists.
GameSubList* HomeLayer::getSubList(int tile) const {
    engine::MenuItemSprite* item = getItem(tile);
    return item ? dynamic_cast<GameSubList*>(item->getChildByTag(GameSubList::kTag)) : nullptr;
}

// ---- launch and host wiring -------------------------------------------------------------

void HomeLayer::installHooks() {
    // A slot that someone has already filled (another module, a test) is left as it is.
    GameApplication::LaunchHooks& launch = GameApplication::launchHooks();
    // Finds out whether someone replaced createHomeScene. Two std::function objects cannot be
    // compared, so the hooks are saved, reset to their defaults, and the types of the stored
    // callables are compared: equal types mean that the slot still holds the default.
    const GameApplication::LaunchHooks current = launch;
    GameApplication::resetLaunchHooks();
    const bool homeUnset = current.createHomeScene.target_type() == launch.createHomeScene.target_type();
    // Puts the saved slots back before anything is filled in; without this the reset above would
    // wipe out hooks that others have installed.
    launch = current;
    if (homeUnset) launch.createHomeScene = []() -> engine::Scene* { return HomeLayer::scene(); };

    HostNatives::Hooks& natives = HostNatives::hooks();
    if (!natives.goHomeLayer) {
        natives.goHomeLayer = [](Node* node) {
            // The cast filters the node: anything that is not a home screen is ignored. For a home
            // screen the start-up step runs now instead of waiting for its timer.
            if (auto* home = dynamic_cast<HomeLayer*>(node)) home->removeStartup(0.f);
        };
    }
    if (!natives.gotoSongManager) {
        natives.gotoSongManager = [] {
            HomeLayer* home = HomeLayer::gotoHome(false);
            if (SongsPicker* page = home ? SongsPicker::create() : nullptr) page->show(home, false);
        };
    }
    if (!natives.gotoThemeManager) {
        natives.gotoThemeManager = [] {
            HomeLayer* home = HomeLayer::gotoHome(false);
            if (ThemeLayer* page = home ? ThemeLayer::create() : nullptr) page->show(home);
        };
    }
    // Assigned outright, as are the level slots below, whereas the host and result slots around
    // them are filled only when empty.
    BoardHooks::services().leaveToHome = leaveBoardForHome;

    LevelHooks& levels = LevelHooks::hooks();
    // The return value tells the caller how long the entrance takes; 0 means that no home screen
    // was added.
    levels.showHome = [](engine::Scene* scene) -> float {
        HomeLayer* home = scene ? HomeLayer::create() : nullptr;
        if (!home) return 0.f;
        scene->addChild(home, kZOrder, kTag);
        return home->show(0.4f);
    };
    levels.playLevel = [](Node* node, int level) {
        if (auto* home = dynamic_cast<HomeLayer*>(node)) home->playGuanka(level);
    };
    // The counterpart of openLevelList below: it gives back the layer's touches, the tiles and the
    // halves, which were switched off when the level list opened.
    levels.enableHome = [](Node* node) {
        auto* home = dynamic_cast<HomeLayer*>(node);
        if (!home) return;
        home->setTouchEnabled(true);
        home->reenableMenu();
    };
    levels.openLevelList = [](Node* node) {
        auto* home = dynamic_cast<HomeLayer*>(node);
        if (!home) return;
        home->setTouchEnabled(false);
        home->setHalfItemsEnabled(false);
        FrontHooks::hooks().openLevelList(home);
    };

    GameOver::Hooks& result = GameOver::hooks();
    if (!result.goHome) {
        result.goHome = [](engine::Scene* scene) {
            HomeLayer* home = scene ? HomeLayer::create() : nullptr;
            if (!home) return;
            scene->addChild(home, kZOrder, kTag);
            home->show(0.4f);
        };
    }
    if (!result.revealWelcome) {
        result.revealWelcome = [](Node* welcome) {
            if (auto* layer = dynamic_cast<engine::Layer*>(welcome)) layer->setTouchEnabled(true);
            FrontHooks::hooks().revealWelcome(welcome);
        };
    }
    if (!result.createSubModeList) {
        result.createSubModeList = [](int mode, int selected) -> Node* {
            return GameModeSelectLayer::create(mode, selected);
        };
    }
}

// Replaces everything in the running scene by a new home screen and returns it, or null with the
// scene unchanged when it cannot be built.
HomeLayer* HomeLayer::gotoHome(bool animate) {
    engine::Scene* scene = runningScene();
    if (!scene) return nullptr;
    // The list is copied before the new screen is added, so that screen is not among the nodes to
    // remove. Retaining the old nodes keeps the pointers valid if one of them is removed
    // meanwhile.
    std::vector<Node*> old(scene->getChildren().begin(), scene->getChildren().end());
    for (Node* n : old) n->retain();
    HomeLayer* home = create();
    if (home) {
        scene->addChild(home, kZOrder, kTag);
        const float delay = animate ? home->show(0.4f) : 0.f;
        for (Node* n : old) {
            // Skips a node that has left the scene since the copy was made. Without animation the
            // delay is 0, yet the removal is still an action and happens after this method has
            // returned.
            if (n->getParent() == scene) {
                n->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
            }
        }
    }
    for (Node* n : old) n->release();
    return home;
}

// ---- entrances and exits ----------------------------------------------------------------

void HomeLayer::setHalfItemsEnabled(bool enabled) {
    // The halves sit in menus of their own inside tiles 6 and 7, and setMenuEnabled() does not set
    // them, so code that locks or unlocks the whole screen calls both.
    for (engine::MenuItemSprite* h : {m_pSettingItem, m_pSongsItem, m_pRelayItem, m_pShuffleItem}) {
        if (h) h->setEnabled(enabled);
    }
}

// Returns the seconds until showDone() runs, which callers use as the delay before removing what
// was there before. The menu stays locked until then, so a tap cannot start anything from a moving
// tile.
float HomeLayer::show(float duration) {
    if (m_pMenu) m_pMenu->setEnabled(false);
    setHalfItemsEnabled(false);
    for (int i = 0; i < kTileCount; ++i) {
        engine::MenuItemSprite* tile = m_pItems[i];
        tile->stopAllActions();
        tile->setPosition(outerPosOfIndex(static_cast<unsigned int>(i)));
        tile->setEnabled(false);
        // The integer division i / 2 gives both tiles of a row the same delay: 0, 0.25, 0.5 and
        // 0.75 s from top to bottom. With a duration of 0.4 the last row arrives after 1.15 s.
        tile->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i / 2) * 0.25f),
            engine::EaseExponentialOut::create(engine::MoveTo::create(duration, innerPosOfIndex(static_cast<unsigned int>(i))))));
    }
    const float total = duration + kShowFadeExtra;
    if (m_pBackground) {
        // Stopping the old fade also drops the callback at its end, so an interrupted entrance or
        // exit cannot finish later in the middle of this one.
        m_pBackground->stopAllActions();
        m_pBackground->setOpacity(0);
        m_pBackground->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::FadeTo::create(total, kDimmerOpacity)),
            engine::CallFunc::create([this] { showDone(); })));
    } else {
        // Without the dimmer a timer of the same length takes over; otherwise the menu would stay
        // locked.
        scheduleOnce([this](float) { showDone(); }, total, "HomeLayer.showDone");
    }
    return total;
}

void HomeLayer::showDone() {
    setMenuEnabled(true);
    setHalfItemsEnabled(true);
    for (engine::MenuItemSprite* tile : m_pItems) tile->setEnabled(true);
    NativeUtils::showQVPicksAd(false);
    if (Helper* h = helper()) h->showAd(false, false, kBannerPosition);
    if (engine::Scene* scene = runningScene()) {
        // Clears the screens the player came from, in case they are still in the scene. It works
        // by tag, so a board put there before the entrance ends would be removed as well.
        for (int tag : {kTagGameOver, kTagBoard, kTagLevelBoard, kTagSubModeBar}) removeTagged(scene, tag);
    }
}

// Slides the tiles out row by row and then removes the layer. The last row starts after 0.6 s and
// needs 0.25 s, so it is gone at 0.85 s; with a duration of 0.4 the removal comes at 1.2 s, after
// the tiles have left.
void HomeLayer::hide(float duration) {
    NativeUtils::hideFloatBall();
    setMenuEnabled(false);
    setHalfItemsEnabled(false);
    for (int i = 0; i < kTileCount; ++i) {
        engine::MenuItemSprite* tile = m_pItems[i];
        tile->stopAllActions();
        tile->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i / 2) * 0.2f),
            engine::EaseSineIn::create(engine::MoveTo::create(0.25f, outerPosOfIndex(static_cast<unsigned int>(i)))),
            engine::CallFunc::create([tile] { tile->setEnabled(false); })));
    }
    const float total = duration + 0.8f;
    if (m_pBackground) {
        m_pBackground->stopAllActions();
        m_pBackground->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::FadeTo::create(total, 0)),
                                                          engine::CallFunc::create([this] { hideDone(); })));
    } else {
        scheduleOnce([this](float) { hideDone(); }, total, "HomeLayer.hideDone");
    }
}

// The parent's reference ends here and the layer may be destroyed, so nothing may touch it after
// this call.
void HomeLayer::hideDone() { removeFromParentAndCleanup(true); }

// ---- menu state ---------------------------------------------------------------------------

void HomeLayer::setMenuEnabled(bool enabled) {
    if (!m_pMenu) return;
    m_pMenu->setEnabled(enabled);
    for (engine::MenuItemSprite* tile : m_pItems) {
        if (!tile) continue;
        tile->setEnabled(enabled);
        // A sub-mode list takes touches by itself and not through the menu, so it has to be
        // switched along with its tile.
        if (auto* list = dynamic_cast<GameSubList*>(tile->getChildByTag(GameSubList::kTag))) list->setTouchEnabled(enabled);
    }
}

void HomeLayer::reenableMenu() {
    setMenuEnabled(true);
    setHalfItemsEnabled(true);
}

// Unfolds the list inside its tile. The menu is locked while the rows scroll in, and
// showSubItemsDone() unlocks it after a fixed delay.
void HomeLayer::showSubItems(int tile, int subMode) {
    const int mode = subListModeForTile(tile);
    if (mode < 0) {
        engine::log(LogLevel::Warning, "home: tile %d has no sub-mode list", tile);
        return;
    }
    // Comes after the test for a missing list, so a tile without one leaves the menu as it was.
    setMenuEnabled(false);
    UserDefault* store = UserDefault::getInstance();
    // Unset counts as true, so this runs at the first unfolding; the flag is then stored and the
    // badge on tile 5 does not come off twice.
    if (store->getBoolForKey(kArcadeGuideKey, true)) {
        store->setBoolForKey(kArcadeGuideKey, false);
        store->flush();
        removeBadgeOnItem(5);
    }
    engine::MenuItemSprite* item = m_pItems[tile];
    GameSubList* list = getSubList(tile);
    // A list is built at its first use and then stays a hidden child of the tile, so later calls
    // just scroll the existing one in.
    if (!list) {
        list = GameSubList::create(item->getContentSize(), mode);
        if (!list) return;
        item->addChild(list, 3, GameSubList::kTag);
    }
    list->setTouchPriority(kSubListTouchPriority);
    list->show(subMode);
    scheduleOnce(schedule_selector(HomeLayer::showSubItemsDone), kSubItemsDoneDelay);
}

void HomeLayer::showSubItemsDone(float) { setMenuEnabled(true); }

// Disables the tiles as well, with or without a list, and does not enable them again; more() and
// facebook() call reenableMenu() when their page fails to open.
void HomeLayer::hideSubItems() {
    for (int i = 0; i < kTileCount; ++i) {
        m_pItems[i]->setEnabled(false);
        GameSubList* list = getSubList(i);
        if (list && list->isVisible()) list->hide();
    }
}

// ---- starting things ----------------------------------------------------------------------

int HomeLayer::getLastSubmode(int mode) const {
    const int sub = UserDefault::getInstance()->getIntegerForKey(GameModeSelectLayer::lastPlayKey(mode), 0);
    const int count = static_cast<int>(GameModeSelectLayer::itemsForMode(mode).size());
    // Guards against a stored row that the mode does not have: with 5 rows, 5 or -1 becomes 0. If
    // the mode has no item list there is nothing to check against, and the stored value is
    // returned as it is.
    if (count > 0 && (sub < 0 || sub >= count)) {
        engine::log(LogLevel::Warning, "home: stored sub-mode %d of mode %d is out of range; 0 is used", sub, mode);
        return 0;
    }
    return sub;
}

// The common tap handler of the tiles and the Relay and Shuffle halves, also called by goRandom()
// and shuffle() with a tile they have chosen. The sender's tag alone decides what starts.
void HomeLayer::item(engine::Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    // Locked before anything else, so a second tap cannot start another tile while the first is
    // being handled.
    setMenuEnabled(false);
    Sound::playTouchEffect(false);
    if (Node* gift = getChildByTag(kGiftNodeTag)) gift->setVisible(false);

    const int tag = node->getTag();
    if (opensLevelList(tag)) {
        setTouchEnabled(false);
        setHalfItemsEnabled(false);
        FrontHooks::hooks().openLevelList(this);
        return;
    }
    const int mode = modeForTag(tag);
    hideSubItems();
    char report[80];
    // The area is 10 plus the mode, so mode 3 sends "tab=1&area=13&reddot=0&action=2".
    std::snprintf(report, sizeof report, "tab=%d&area=%d&reddot=%d&action=%d", 1, 10 + mode, 0, 2);
    NativeUtils::reportOrShowEnd(kHomeReportChannel, report);

    if (mode == kShuffleMode) {
        // The Shuffle half has two uses: while the host supplies an entrance text it opens the
        // activity, otherwise it picks a random tile.
        if (!NativeUtils::getActiveString(0, "entrance_text").empty()) {
            showActive();
        } else {
            // The value is made unsigned before the modulo, so the result lies in 0 to 5 even for
            // a negative draw. The split tiles 6 and 7 are therefore never picked, and item()
            // cannot come back to this branch with one of them.
            const int r = static_cast<int>(static_cast<unsigned long>(engine::Random::next()) % 6ul);
            setMenuEnabled(false);
            goRandom(r);
        }
        return;
    }
    const int sub = getLastSubmode(mode);
    // On failure game() has already unlocked the menu, so it is enough to leave without adding the
    // sub-mode bar.
    if (!game(mode, sub)) return;
    if (engine::Scene* scene = runningScene()) {
        if (GameModeSelectLayer* bar = GameModeSelectLayer::create(mode, sub)) {
            scene->addChild(bar, GameModeSelectLayer::kZOrder, GameModeSelectLayer::kTag);
        }
    }
}

bool HomeLayer::game(int mode, int subMode) {
    Node* parent = getParent();
    GameLayer* board = parent ? GameLayer::create(mode, subMode) : nullptr;
    if (!board) {
        // A mode without a board must not leave an empty scene behind.
        engine::log(LogLevel::Warning, "home: mode %d sub-mode %d cannot start; the home screen stays", mode, subMode);
        reenableMenu();
        return false;
    }
    return play(board, mode);
}

// Returns false, with the menu unlocked, when there is no board or the home screen is not in a
// parent; callers need no clean-up of their own.
bool HomeLayer::play(GameLayer* board, int mode) {
    Node* parent = getParent();
    if (!board || !parent) {
        reenableMenu();
        return false;
    }
    // However the board was asked for (a tile, the activity entrance, the host), the gift icon
    // does not stay over it.
    if (Node* gift = getChildByTag(kGiftNodeTag)) gift->setVisible(false);
    board->takePlaceOf(this, mode, &GameLayer::reload);
    // The layer outlives this call: it slides out and is removed 1.2 s later, so it is still valid
    // when the caller goes on.
    hide(0.4f);
    FrontHooks::hooks().pauseRecommendDownloads();
    return true;
}

void HomeLayer::game(engine::TableViewCell* cell) {
    if (!cell) return;
    // A row's parent is the list's scrolling container and the parent of that is the list, hence
    // the two steps up. Any other cell ends in null and is ignored.
    auto* list = dynamic_cast<GameSubList*>(cell->getParent() ? cell->getParent()->getParent() : nullptr);
    if (!list) return;
    const int mode = list->getMode();
    const int sub = static_cast<int>(cell->getIdx());
    // Checks the row against the mode's count, so Arcade+ accepts 0 to 11 and the other listed
    // modes 0 to 4.
    if (mode < 0 || mode > kGameModeArcadePlus || sub < 0 || sub >= subModeCountForTile(mode)) return;
    game(mode, sub);
}

// Starts a level board and lets the home screen slide out over it.
void HomeLayer::playGuanka(int level) {
    hideSubItems();
    stopAllActions();
    engine::Scene* scene = runningScene();
    if (scene) {
        // Older boards and results go before the new one starts, so that a search by tag cannot
        // find one of them instead.
        for (int tag : {kTagGameOver, kTagBoard, kTagLevelBoard}) removeTagged(scene, tag);
        Sound::resetPiano(false);
        FrontHooks::hooks().startLevelBoard(scene, level);
    }
    hide(0.4f);
    // From now on updateRedPoint() no longer marks tile 2 as new and asks the host about the
    // Setting dot instead.
    UserDefault::getInstance()->setBoolForKey(kNewRedDotKey, false);
}

void HomeLayer::more(engine::Ref*) {
    NativeUtils::hideFloatBall();
    hideSubItems();
    setMenuEnabled(false);
    MoreLayer* menu = MoreLayer::create();
    if (!menu || !getParent()) {
        engine::log(LogLevel::Warning, "home: the settings menu could not be built; the home screen stays");
        // hideSubItems() and setMenuEnabled(false) have switched the tiles off by now, so without
        // this the player would be left on a dead screen.
        reenableMenu();
    } else {
        menu->show(this);
    }
    UserDefault* store = UserDefault::getInstance();
    // Runs whether or not the settings menu opened: the first tap is enough to count the badge as
    // seen.
    if (store->getBoolForKey(kMoreBadgeKey, true)) {
        store->setBoolForKey(kMoreBadgeKey, false);
        store->flush();
    }
    if (m_pSettingLabel) removeTagged(m_pSettingLabel, kRedDotTag);
    Sound::playTouchEffect(false);
}

void HomeLayer::facebook(engine::Ref*) {
    hideSubItems();
    setMenuEnabled(false);
    SongsPicker* page = SongsPicker::create();
    // Both a page that cannot be created and one that refuses to show lead to the same unlocking.
    if (!page || !page->show(this, true)) {
        engine::log(LogLevel::Warning, "home: the songs page could not be built; the home screen stays");
        reenableMenu();
    }
    Sound::playTouchEffect(false);
}

void HomeLayer::back(engine::Ref*) {
    // The key is ignored while something moves: the layer itself, tile 5 or the dimmer. The
    // dimmer's fade runs for the whole entrance and exit, so the key cannot interrupt either.
    if (getNumberOfRunningActions() > 0 || (m_pItems[5] && m_pItems[5]->getNumberOfRunningActions() > 0) ||
        (m_pBackground && m_pBackground->getNumberOfRunningActions() > 0)) {
        return;
    }
    engine::Scene* scene = runningScene();
    Node* welcome = scene ? scene->getChildByTag(kWelcomeTag) : nullptr;
    Node* overlay = scene ? scene->getChildByTag(kOverlayTag) : nullptr;
    // A waiting welcome screen comes first: the home screen goes at once, without a slide. Since
    // the removal may destroy this layer, the sound is played before it and the method returns
    // straight after.
    if (welcome) {
        welcome->setVisible(true);
        if (auto* layer = dynamic_cast<engine::Layer*>(welcome)) layer->setTouchEnabled(true);
        FrontHooks::hooks().revealWelcome(welcome);
        Sound::playTouchEffect(false);
        removeFromParentAndCleanup(true);
        return;
    }
    // An open overlay takes the key for itself, so the host's end-of-game popup is asked for only
    // when no overlay is left.
    if (overlay) {
        overlay->removeFromParentAndCleanup(true);
    } else if (Helper* h = helper()) {
        h->popupEndGame();
    }
    Sound::playTouchEffect(false);
}

void HomeLayer::callGame(engine::Ref* code) {
    // The host's integer stands in the object's place; it is compared, never read.
    const intptr_t which = reinterpret_cast<intptr_t>(code);
    // 1 opens the songs page; any other number, 0 included, opens the activity.
    if (which == 1) {
        facebook(nullptr);
        Analytics::event("billoboard_music_exchange_button_click");
    } else {
        showActive();
    }
}

// The host's template text picks the mode, always with sub-mode 0: "3" starts kGameModeShift. An
// unknown or empty text starts nothing.
void HomeLayer::showActive() {
    const std::string kind = NativeUtils::getActiveString(0, "game_template");
    static const struct {
        const char* text;
        int mode;
    } kTemplates[] = {{"1", kGameModeSnow}, {"2", kGameModeSchema}, {"3", kGameModeShift}, {"4", kGameModeMusic},
                      {"5", kGameModeBg}};
    bool started = false;
    for (const auto& t : kTemplates) {
        if (kind == t.text) {
            started = game(t.mode, 0);
            break;
        }
    }
    // Needed because item() locked the menu before coming here and an unknown template never
    // reaches game(), which would have unlocked it.
    if (!started) reenableMenu();
    // Marks the activity as seen, so updateActive() adds no dot for the same id.
    UserDefault::getInstance()->setBoolForKey(kActiveRedDotKey, true);
}

void HomeLayer::goRandom(int index) {
    if (index < 0 || index >= kTileCount) return;
    engine::MenuItemSprite* tile = m_pItems[index];
    Node* label = tile->getChildByTag(kLabelTag);
    // Without a label on the tile itself there is no pulse and the tile opens at once.
    if (!label) {
        item(tile);
        return;
    }
    const float f = label->getScale();
    engine::ActionInterval* grow = engine::EaseSineOut::create(engine::ScaleBy::create(0.3f, 1.15f * f));
    // ScaleBy is relative, so its reverse brings the tile back to the size it started with. The
    // tile opens after 0.3 + 0.3 + 0.1 = 0.7 s.
    tile->runAction(engine::Sequence::create(grow, grow->reverse(), engine::DelayTime::create(0.1f),
                                             engine::CallFunc::create([this, tile] { item(tile); })));
}

void HomeLayer::shuffle() {
    // Draws 0 to 37. Below 30 the quotient by 5 is the tile and the remainder the row: 13 gives
    // tile 2, row 3. From 30 on the draw goes to tile 5 with 5 added to the row: 32 gives row 7.
    const int a = static_cast<int>(static_cast<unsigned long>(engine::Random::next()) % 38ul);
    int tile = a / 5;
    int sub = a % 5;
    if (tile > 5) {
        tile = 5;
        sub += 5;
    }
    setHalfItemsEnabled(false);
    stopAllActions();
    Analytics::event("Shuffle");
    const int mode = subListModeForTile(tile);
    if (mode < 0) {
        // The level-list tile has no sub-modes: the draw opens it, as the random tile entrance does.
        item(m_pItems[tile]);
        return;
    }
    // Keeps the row inside the list that is about to open, as the draw does not know how many rows
    // it has.
    sub = std::min(sub, subModeCountForTile(mode) - 1);
    showSubItems(tile, sub);
    m_fShuffleWait = 0.f;
    // Drops the polling of an earlier shuffle, so that two draws cannot both open a row. The
    // interval 0 then calls the new one on each frame.
    unschedule("HomeLayer.shuffle");
    schedule([this, tile, sub](float dt) { m_fShuffleWait += dt; openShuffledCell(tile, sub); }, 0.f,
             "HomeLayer.shuffle");
}

void HomeLayer::openShuffledCell(int tile, int sub) {
    GameSubList* list = getSubList(tile);
    const bool moving = list && list->getContainer() &&
                        list->getContainer()->getActionByTag(TableViewExt::kAnimatedScrollTag) != nullptr;
    // Called each frame until the list has stopped scrolling, because the row should blink at its
    // final place. The limit ends the wait if the scroll never finishes.
    if (moving && m_fShuffleWait < kShuffleWaitLimit) return;
    unschedule("HomeLayer.shuffle");
    engine::TableViewCell* cell = list ? list->cellAtIndex(static_cast<unsigned int>(sub)) : nullptr;
    auto* label = cell ? dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(GameSubHandler::kLabelTag)) : nullptr;
    // If the row or its label cannot be found, the chosen sub-mode starts straight away without
    // the blinking.
    if (!cell || !label) {
        game(subListModeForTile(tile), sub);
        return;
    }
    const Color3B color = label->getColor();
    const Color3B other = inverse(color);
    std::vector<engine::FiniteTimeAction*> steps;
    // Four changes to the inverse colour and back, 0.3 s each, so the game starts after 1.2 s with
    // the label in its own colour.
    for (int i = 0; i < 4; ++i) {
        steps.push_back(engine::EaseOut::create(engine::TintTo::create(0.15f, other.r, other.g, other.b), 2.f));
        steps.push_back(engine::EaseOut::create(engine::TintTo::create(0.15f, color.r, color.g, color.b), 2.f));
    }
    // The callback uses the cell 1.2 s from now, and this reference keeps it alive until then; the
    // release in the callback is its counterpart.
    cell->retain();
    steps.push_back(engine::CallFunc::create([this, cell] {
        game(cell);
        cell->release();
    }));
    label->runAction(engine::Sequence::create(steps));
}

// ---- red dots and badges ------------------------------------------------------------------

Sprite* HomeLayer::makeRedDot() const {
    Sprite* dot = Sprite::create(kRedDotImage);
    if (!dot) return nullptr;
    dot->setColor(kTileColor[kTileColorError]);
    // The dot becomes a child of a label that is usually scaled by 1 / view scale, and the factor
    // here cancels that: at scale 2 it is 1.2 times 0.5, so the dot shows at 0.6.
    dot->setScale(0.6f * viewScaleX());
    return dot;
}

void HomeLayer::addBadgeOnItem(engine::MenuItem* item) {
    Node* label = item ? item->getChildByTag(kLabelTag) : nullptr;
    // The dot hangs on the label and not on the tile, so it follows the label's place and scale.
    // The tag test keeps a second dot from being stacked on the first.
    if (!label || label->getChildByTag(kRedDotTag)) return;
    if (Sprite* dot = makeRedDot()) {
        const Size& ls = label->getContentSize();
        dot->setPosition(Point(ls.width * 1.1f, ls.height));
        label->addChild(dot, 0, kRedDotTag);
    }
}

void HomeLayer::addNewUserRedot() {
    Node* label = m_pLabels[2];
    if (!label || label->getChildByTag(kRedDotTag)) return;
    if (Sprite* dot = makeRedDot()) {
        // The lower left corner is the anchor, so the dot sits just outside the text's upper right
        // corner.
        dot->setAnchorPoint(Point(0.f, 0.f));
        dot->setPosition(Point(label->getContentSize().width, label->getContentSize().height));
        label->addChild(dot, 0, kRedDotTag);
    }
}

void HomeLayer::addBlackBlueModeRedot() {
    // Slot 6 holds the Shuffle half's label, so the dot appears on that half and not on Relay.
    Node* label = m_pLabels[6];
    if (!label || label->getChildByTag(kRedDotTag)) return;
    if (Sprite* dot = makeRedDot()) {
        dot->setAnchorPoint(Point(0.f, 0.f));
        dot->setPosition(Point(label->getContentSize().width, label->getContentSize().height));
        label->addChild(dot, 0, kRedDotTag);
    }
}

void HomeLayer::addBadgeOnItem(int index) {
    Node* label = getLabel(index);
    if (!label || label->getChildByTag(kRedDotTag)) return;
    if (Sprite* dot = makeRedDot()) {
        const Size& ls = label->getContentSize();
        dot->setPosition(Point(ls.width * 1.1f, ls.height));
        label->addChild(dot, 0, kRedDotTag);
    }
}

void HomeLayer::removeBadgeOnItem(int index) {
    if (Node* label = getLabel(index)) removeTagged(label, kRedDotTag);
}

// Uses a tag of its own, so this badge can stand beside a red dot and is not taken away by
// removeAllReddot().
void HomeLayer::addBadgeOnItemEx(int index, const char* image) {
    engine::LabelTTF* label = getLabel(index);
    if (!label || !image || label->getChildByTag(kBadgeExTag)) return;
    Sprite* badge = Sprite::create(image);
    if (!badge) return;
    badge->setColor(label->getColor());
    const Size& ls = label->getContentSize();
    badge->setPosition(Point(ls.width * 1.2f, ls.height));
    engine::ActionInterval* pulse = engine::Sequence::create(
        engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.3f)),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.f)));
    // The two run together and a round lasts as long as the longer one, the 0.4 s pulse. The badge
    // thus turns 30 degrees in the first 0.1 s and rests for the remaining 0.3 s.
    badge->runAction(engine::RepeatForever::create(engine::Spawn::create(engine::RotateBy::create(0.1f, 30.f), pulse)));
    label->addChild(badge, 0, kBadgeExTag);
}

void HomeLayer::removeBadgeOnItemEx(int index) {
    if (Node* label = getLabel(index)) removeTagged(label, kBadgeExTag);
}

void HomeLayer::removeAllReddot() {
    for (engine::LabelTTF* label : m_pLabels) {
        if (label) removeTagged(label, kRedDotTag);
    }
    // These three labels of the halves are not in the array above; the fourth, Shuffle, is there
    // as slot 6.
    for (engine::LabelTTF* label : {m_pSettingLabel, m_pSongsLabel, m_pRelayLabel}) {
        if (label) removeTagged(label, kRedDotTag);
    }
}

// Leaves at most one dot. The one for new users goes first, and while it is due the host is not
// asked about the Setting dot.
void HomeLayer::updateRedPoint() {
    removeAllReddot();
    if (UserDefault::getInstance()->getBoolForKey(kNewRedDotKey, true)) {
        addNewUserRedot();
        return;
    }
    if (NativeUtils::doAction3(NativeTextActionCode::kHomeRedDot, "") == "1") addBadgeOnItem(m_pSettingItem);
}

// ---- the start-up sequence ----------------------------------------------------------------

void HomeLayer::onEnter() {
    engine::Layer::onEnter();
    // At the very first entry firstIn is still 0 and the ball waits for removeStartup(), which
    // sees 1 and shows it once the start-up picture is about to go. Later entries show it right
    // away.
    if (firstIn > 0) NativeUtils::showFloatBall();
    ++firstIn;
    engine::NotificationCenter::getInstance()->addObserver(this, observer(&HomeLayer::callGame), kNotificationCallGame,
                                                           nullptr);
    scheduleOnce(schedule_selector(HomeLayer::removeStartup), kStartupDelay);
    const std::string network = NativeUtils::doAction2(NativeQueryCode::kNetworkState);
    if (network != "0" && network != "4") JRPC::CleanNetCache();
}

void HomeLayer::onExit() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The centre's language and message observers are missing from this list on purpose of
    // lifetime alone: they stay registered until the destructor removes them.
    for (const char* name : {kNotificationCallGame, kNotificationInstallSuccess, kNotificationRecommendImageDownloaded,
                             kNotificationFlashLayerOut}) {
        centre->removeObserver(this, name);
    }
    engine::Layer::onExit();
}

// Runs from the timer set in onEnter(), or earlier when the host calls goHomeLayer. It may run
// twice; the second time there is no start-up node and the host gets the other action code.
void HomeLayer::removeStartup(float) {
    if (firstIn == 1) NativeUtils::showFloatBall();
    showAward();
    engine::Scene* scene = runningScene();
    if (Node* startup = scene ? scene->getChildByTag(kStartupTag) : nullptr) {
        startup->stopAllActions();
        startup->unscheduleAllSelectors();
        startup->removeFromParentAndCleanup(true);
        NativeUtils::doAction(NativeActionCode::kStartupNodeRemoved);
    } else {
        NativeUtils::doAction(NativeActionCode::kStartupNodeMissing);
    }
    updateRedPoint();
    FrontHooks::hooks().refreshRecommendConfig(UserDefault::getInstance()->getBoolForKey(kRecommendNetworkErrorKey, true));
    FrontHooks::hooks().addCardAward();
    // Has to come after the start-up node is gone and before the gift icon is made, because
    // showSelfAd() returns early while either is present.
    showSelfAd(0.1f, false);
    // The gift icon shows a card whose picture is already here; one that arrives later brings
    // the icon with it (onRefresh).
    delayCreateMiddleNode(0.f);
}

void HomeLayer::showAward() {
    engine::Scene* scene = runningScene();
    // An open overlay keeps the award layer away; it gets another chance when the flash layer
    // leaves, through onFlashLayerOut().
    if (scene && !scene->getChildByTag(kOverlayTag)) AwardLayer::show(scene, nullptr);
}

void HomeLayer::showSelfAd(float, bool) {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildByTag(kStartupTag) || scene->getChildByTag(kTagSubModeBar) ||
        getChildByTag(kGiftNodeTag)) {
        return;
    }
    FrontHooks::hooks().refreshSiblingSwitches();
}

void HomeLayer::showSelfAd1(float dt) {
    showSelfAd(dt, false);
    showFlashAD();
}

void HomeLayer::showFlashAD() {
    if (engine::Scene* scene = runningScene()) (void)scene->getChildByTag(kStartupTag);
}

void HomeLayer::onRefresh(engine::Ref* object) {
    auto* dict = dynamic_cast<engine::Dictionary*>(object);
    if (!dict) return;
    auto* section = dynamic_cast<engine::String*>(dict->objectForKey("section"));
    // Comparing with a std::string compares the characters and not the pointers. Messages about
    // other sections, or without one, are ignored.
    if (section && section->getCString() == std::string("1")) {
        showSelfAd(0.1f, false);
        // An icon already on the screen is kept, so it does not restart when another picture
        // arrives.
        if (!getChildByTag(kGiftNodeTag)) delayCreateMiddleNode(0.f);
    }
}

void HomeLayer::onFlashLayerOut(engine::Ref*) { showAward(); }

void HomeLayer::onInstallSuccess(engine::Ref*) {
    // Rebuilds the icon only where there is one, so the hook can choose anew after the
    // installation; if it returns nothing, the icon disappears.
    if (getChildByTag(kGiftNodeTag)) delayCreateMiddleNode(0.f);
}

// ---- notes count and texts ----------------------------------------------------------------

void HomeLayer::layoutNotes() {
    if (!m_pNotesNode) return;
    const Size& size = getContentSize();
    const float width = m_pNotesNode->getContentSize().width;
    // The node is anchored at the middle of its top edge, so this leaves 10 points to the tile's
    // right edge and 15 to its top. On a 640 by 960 layer a count 80 wide goes to (270, 225), with
    // its right edge at 310.
    m_pNotesNode->setPosition(Point(size.width / 2.f - width / 2.f - 10.f, size.height / 4.f - 15.f));
}

void HomeLayer::showGift(float) {
    if (!m_pNotesNode) return;
    const std::string text = std::to_string(Sharer::shareApp()->shareUserData()->getTilesCollected());
    // Runs every half second, so the text is set only when the number has changed.
    if (m_pNotesNode->getText() != text) m_pNotesNode->setText(text);
    layoutNotes();
}

void HomeLayer::awardLayerDismissed() {
    // Brings the number up to date first, so the short pulse shows the new count and not the old
    // one.
    showGift(0.f);
    if (!m_pNotesNode) return;
    m_pNotesNode->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1.2f)),
                                                     engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.f))));
}

void HomeLayer::languageChanged(engine::Ref*) {
    for (int i = 0; i < kTileCount; ++i) {
        if (m_pLabels[i]) {
            m_pLabels[i]->setString(localized(kHomeMenuLabels[i]));
            fitLabel(m_pLabels[i]);
        }
        // The lists were built for the old language. With them gone, the next showSubItems()
        // builds new ones.
        removeTagged(m_pItems[i], GameSubList::kTag);
    }
    const struct {
        engine::LabelTTF* label;
        const char* key;
    } halves[] = {{m_pRelayLabel, "Relay"}, {m_pSongsLabel, "Songs"}, {m_pSettingLabel, "Setting"}};
    for (const auto& h : halves) {
        if (!h.label) continue;
        h.label->setString(localized(h.key));
        fitLabel(h.label);
    }
    // Both calls depend on the new texts: the letters are spread over the width of label 1, and
    // dots are placed by the width of their label.
    makeColorFont();
    updateRedPoint();
}

// Draws the name of tile 1 as separate white letters over its label, with a star below. It can be
// called again at any time, since the earlier letters and star are removed first.
void HomeLayer::makeColorFont() {
    engine::MenuItemSprite* tile = m_pItems[1];
    engine::LabelTTF* label = m_pLabels[1];
    if (!tile || !label) return;
    // Black on the black tile: the label itself disappears but still supplies the width and scale,
    // and carries the badges.
    label->setColor(kBlack);
    removeTagged(tile, kColorFontTag);
    removeTagged(tile, kColorStarTag);

    const float s = viewScaleX();
    const std::string text = localized("Arcade - 2");
    const std::vector<std::string> pieces = splitPieces(text);
    const float labelScale = label->getScale();
    const float scaledWidth = labelScale * label->getContentSize().width;
    // Each piece gets an equal share of the label's width: six letters over 180 points start 30
    // points apart.
    const float d = scaledWidth / static_cast<float>(pieces.size());
    Node* letters = Node::create();
    for (size_t k = 0; k < pieces.size(); ++k) {
        engine::LabelTTF* piece = engine::LabelTTF::create(pieces[k], kFont, kTileFontSize * s);
        if (!piece) continue;
        piece->setColor(kWhite);
        piece->setScale(labelScale);
        piece->setAnchorPoint(Point(0.f, 0.5f));
        float x = static_cast<float>(k) * d;
        // Only for this exact text the second letter moves 5 points to the right, so with 30
        // points each it starts at 35.
        if (k == 1 && text == "A|r|c|a|d|e") x = d + 5.f;
        piece->setPosition(Point(x, 0.f));
        letters->addChild(piece);
    }
    const Size& ts = tile->getContentSize();
    letters->setPosition(Point(ts.width / 2.f - scaledWidth / 2.f, ts.height / 2.f));
    tile->addChild(letters, 1, kColorFontTag);

    if (Sprite* star = Sprite::create(kStarImage)) {
        star->setColor(kWhite);
        const float w = star->getContentSize().width;
        // Makes the star 15 % of the tile's width: on a tile 320 wide a picture of 96 gets the
        // scale 0.5 and shows 48 wide.
        if (w > 0.f) star->setScale(0.15f * ts.width / w);
        star->setAnchorPoint(Point(0.5f, 0.f));
        const float shown = w * star->getScaleX();
        // The anchor is the star's lower edge, placed 1.6 star widths below the tile's middle: on
        // a tile 240 high and a star 48 wide that is 120 - 76.8 = 43.2.
        star->setPosition(Point(ts.width / 2.f, ts.height / 2.f - 1.6f * shown));
        tile->addChild(star, 1, kColorStarTag);
    }
}

// ---- started by no screen -----------------------------------------------------------------

void HomeLayer::updateActive() {
    engine::LabelTTF* label = m_pLabels[6];
    if (!label) return;
    const float s = viewScaleX();
    const std::string entrance = NativeUtils::getActiveString(0, "entrance_text");
    label->setFontSize(kTileFontSize * s);
    // Without an entrance text the half goes back to its ordinary name, and the stored id and
    // flags are left alone.
    if (entrance.empty()) {
        label->setString(localized("Shuffle"));
        fitLabel(label);
        return;
    }
    label->setString(entrance);
    const float width = label->getContentSize().width;
    // An entrance text may take 40 % of the layer's width: on 640 that is 256, so at view scale 2
    // a text 800 wide gets min(0.5, 0.32) = 0.32.
    label->setScale(width > 0.f ? std::min(1.f / s, 0.4f * getContentSize().width / width) : 1.f / s);
    UserDefault* store = UserDefault::getInstance();
    const std::string activeId = NativeUtils::getActiveString(0, "active_id");
    // A new id starts the activity afresh: the seen and unlock flags are reset and the dot
    // appears. With the same id the dot returns until showActive() has stored it as seen.
    if (store->getStringForKey(kActiveIdKey, "") != activeId) {
        store->setStringForKey(kActiveIdKey, activeId);
        store->setBoolForKey(kActiveRedDotKey, false);
        store->setBoolForKey(kUnlockMusicKey, false);
        removeAllReddot();
        addBlackBlueModeRedot();
    } else if (!store->getBoolForKey(kActiveRedDotKey, false)) {
        removeAllReddot();
        addBlackBlueModeRedot();
    }
}

void HomeLayer::channgeBG() {
    for (int i = 0; i < 7; ++i) {
        // The same light tiles as in kTileIsWhite, without tile 7, which the loop leaves out.
        const bool light = i == 0 || i == 3 || i == 4;
        Sprite* back = Sprite::create(light ? "homepage_tessaly.png" : "homepage_blacktile.png");
        if (!back) continue;
        const Size& ts = m_pItems[i]->getContentSize();
        const Size& bs = back->getContentSize();
        // Width and height are scaled separately, so the picture fills the tile whatever its
        // proportions. Order 0 below keeps it under the labels.
        if (bs.width > 0.f && bs.height > 0.f) back->setScale(ts.width / bs.width, ts.height / bs.height);
        back->setPosition(Point(ts.width / 2.f, ts.height / 2.f));
        m_pItems[i]->addChild(back, 0);
    }
    // The tag test keeps a second call from adding more snow, and low-end devices get no
    // particles. Both emitters stand above the top edge, so the flakes enter from outside the
    // screen.
    if (!Sharer::isLowDevice && !getChildByTag(kSnowTag)) {
        const Size& size = getContentSize();
        Node* snow = Node::create();
        if (auto* flakes = engine::ParticleSystemQuad::create("snowfloat.plist")) {
            flakes->setPosition(Point(size.width / 2.f - 30.f, 1.2f * size.height));
            snow->addChild(flakes, 0, 1);
        }
        if (auto* dots = engine::ParticleSystemQuad::create("snowdot.plist")) {
            dots->setPosition(Point(size.width / 2.f - 30.f, 1.1f * size.height));
            snow->addChild(dots, 0, 2);
        }
        addChild(snow, 10, kSnowTag);
    }
    showSnowBlock();
}

void HomeLayer::delayCreateMiddleNode(float) {
    // The old icon goes before the hook is asked, so there is never more than one; a null answer
    // leaves the middle empty.
    removeTagged(this, kGiftNodeTag);
    Node* gift = FrontHooks::hooks().createGiftNode();
    if (!gift) return;
    const Size& size = getContentSize();
    gift->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(gift, 81, kGiftNodeTag);
}

void HomeLayer::moreGame(engine::Ref*) {
    hideSubItems();
    UserDefault* store = UserDefault::getInstance();
    int reddot = 0;
    // The first tap ever is told apart from later ones: it sends event value "1" and reddot=1,
    // then stores the flag. Later taps send "2" and reddot=0.
    if (store->getBoolForKey(kMoreGameRedDotKey, true)) {
        store->setBoolForKey(kMoreGameRedDotKey, false);
        store->flush();
        Analytics::event("moregame_click", "1");
        reddot = 1;
    } else {
        Analytics::event("moregame_click", "2");
    }
    char report[80];
    std::snprintf(report, sizeof report, "tab=%d&area=%d&reddot=%d&action=%d", 1, 17, reddot, 2);
    NativeUtils::reportOrShowEnd(kHomeReportChannel, report);
    if (m_pSongsLabel) removeTagged(m_pSongsLabel, kRedDotTag);
    NativeUtils::doAction(NativeActionCode::kMoreGames);
}

void HomeLayer::popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) {
    // The tag test keeps answers to other popups from clearing the Facebook flag.
    if (!popup || popup->getTag() != kFacebookPopupTag) return;
    UserDefault::getInstance()->setBoolForKey(kPopupFacebookKey, false);
    UserDefault::getInstance()->flush();
    // Button 0 opens the fan page. The flag was cleared above for either button, so the question
    // is not asked again at the next home screen.
    if (index == 0) {
        if (Helper* h = helper()) h->openUrl(settings().fanPageUrl);
    }
}

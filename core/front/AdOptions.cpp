// The ad options page: eight tiles, two columns by four rows, coloured like the settings menu.
// Tile 1 is an empty, disabled tile; tiles 2 to 7 show the six modes' ad kinds.
#include "core/front/AdOptions.h"

#include <algorithm>

#include "core/app/Analytics.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/SettingsPage.h"
#include "core/game/GameDelegate.h"
#include "core/game/Sound.h"
#include "core/ui/PopupLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
constexpr float kLabelFontSize = 40.f;
constexpr float kLabelMargin = 50.f;
// getTitle() shows this kind as Popup, as it does every kind but 0.
constexpr int kDefaultKind = 1;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);

// The left column starts black from the top, the right column white.
bool tileIsWhite(int i) { return ((i & 1) == 1) == ((i / 2) % 2 == 0); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
}  // namespace

// The notice is shown each time a page is created until its second button stores false under
// kShowAboutKey; with nothing stored the default is true. The page is the notice's delegate, and
// it is returned even if the notice cannot be made.
AdOptions* AdOptions::create() {
    auto* page = new AdOptions();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    if (store()->getBoolForKey(kShowAboutKey, true)) {
        const std::string title = SettingsPage::localized("Ad Options");
        const std::string message = SettingsPage::localized("About Ad Android");
        const std::string ok = SettingsPage::localized("OK");
        const std::string never = SettingsPage::localized("Never Show Again");
        if (PopupLayer* box = PopupLayer::create(title.c_str(), message.c_str(), page, ok.c_str(), never.c_str())) {
            box->show(kPopupTag);
        }
    }
    return page;
}

// The notice may still be open and pointing at this page as its delegate, so that link is cut
// before the page is gone.
AdOptions::~AdOptions() { PopupLayer::cleanDelegate(this); }

std::string AdOptions::getTitle(int mode, int kind) {
    return SettingsPage::localized(GameDelegate::getHomeMenuLabel(mode)) + ": " +
           SettingsPage::localized(kind != 0 ? "Popup" : "Banner");
}

// One full page height straight down: a page 960 high gives (0, -960).
engine::Point AdOptions::slideOffset() const { return Point(0.f, -getContentSize().height); }

bool AdOptions::init() {
    if (!StackPage::init()) return false;
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float s = SettingsPage::viewScaleX();
    m_pMenu = engine::Menu::create();
    if (!m_pMenu) return false;
    m_pMenu->setAnchorPoint(Point(0.f, 0.f));
    m_pMenu->setPosition(Point(0.f, 0.f));
    addChild(m_pMenu);
    UserData* user = Sharer::shareApp()->shareUserData();
    for (int i = 0; i < kTileCount; ++i) {
        // Works out as a chequerboard: tiles 0, 3, 4 and 7 are black, 1, 2, 5 and 6 white. The
        // label takes the opposite colour to stay readable.
        const bool white = tileIsWhite(i);
        engine::Sprite* image = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, w / 2.f, h / 4.f));
        if (!image) return false;
        image->setColor(white ? kWhite : kBlack);
        void (AdOptions::*handler)(engine::Ref*) = i == 0 ? &AdOptions::back : i == 1 ? &AdOptions::none : &AdOptions::toggle;
        // The callback keeps a bare this, without retaining the page; the item sits in the page's
        // own menu.
        m_pItems[i] = engine::MenuItemSprite::create(image, nullptr, nullptr,
                                                     [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        if (!m_pItems[i]) return false;
        // Centres of a two by four grid, filled from the top in pairs: tiles 0 and 1 give 4 - 0.5,
        // or 0.875 of the height, tiles 2 and 3 give 0.625, and tiles 6 and 7 end at 0.125.
        m_pItems[i]->setPosition(Point((i & 1) ? 0.75f * w : 0.25f * w, (((9 - i) >> 1) - 0.5f) * h / 4.f));
        // The tag is the mode number: tiles 2 to 7 carry 0 to 5, while Back has -2 and the empty
        // tile -1.
        m_pMenu->addChild(m_pItems[i], 0, i - 2);
        const std::string text = i == 0 ? SettingsPage::localized("Back") : i == 1 ? "" : getTitle(i - 2, user->getAdSetting(i - 2));
        m_pLabels[i] = engine::LabelTTF::create(text, SettingsPage::kFont, kLabelFontSize * s);
        if (!m_pLabels[i]) continue;
        m_pLabels[i]->setHorizontalAlignment(engine::TextHAlignment::Center);
        m_pLabels[i]->setColor(white ? kBlack : kWhite);
        const float width = m_pLabels[i]->getContentSize().width;
        // The font was enlarged by s, so 1 / s brings the text back to its nominal size, and a
        // wide text shrinks further. With w at 640 and s at 1 there is room for 270: a label 300
        // wide is scaled by 0.9, one 200 wide stays at 1. The width check covers the empty text of
        // tile 1.
        m_pLabels[i]->setScale(width > 0.f ? std::min(1.f / s, (w / 2.f - kLabelMargin) / width) : 1.f / s);
        // In the tile's own coordinates, the middle of a tile w / 2 by h / 4.
        m_pLabels[i]->setPosition(Point(w / 4.f, h / 8.f));
        m_pItems[i]->addChild(m_pLabels[i], 1, kLabelTag);
    }
    m_pItems[1]->setEnabled(false);
    if (m_pLabels[1]) m_pLabels[1]->setVisible(false);
    observeBackKey();
    return true;
}

engine::MenuItemSprite* AdOptions::getItem(int index) const {
    return index >= 0 && index < kTileCount ? m_pItems[index] : nullptr;
}

engine::LabelTTF* AdOptions::getLabel(int index) const {
    return index >= 0 && index < kTileCount ? m_pLabels[index] : nullptr;
}

void AdOptions::setMenuEnabled(bool enabled) {
    if (m_pMenu) m_pMenu->setEnabled(enabled);
}

// The menu is switched off before the page starts to leave, so no tile can be tapped on the way
// out.
void AdOptions::back(engine::Ref* sender) {
    if (!canGoBack()) return;
    Sound::playTouchEffect(false);
    setMenuEnabled(false);
    StackPage::back(sender);
}

void AdOptions::toggle(engine::Ref*) { Sound::playTouchEffect(false); }

void AdOptions::reset(engine::Ref*) {
    Sound::playTouchEffect(false);
    UserData* user = Sharer::shareApp()->shareUserData();
    for (int k = 0; k < kModeCount; ++k) {
        if (user->getAdSetting(k) != kDefaultKind) toggle(m_pItems[k + 2]);
    }
    Analytics::event("setting", "reset_ad");
}

// Only index 1, Never Show Again, is stored, and it is flushed at once; after any other button the
// notice returns with the next page.
void AdOptions::popupLayerClickedButtonAtIndex(PopupLayer*, int index) {
    if (index != 1) return;
    store()->setBoolForKey(kShowAboutKey, false);
    store()->flush();
}

/*
 * Runs the leaderboard page: Back, Friends and Global on top, the mode tabs at the bottom and one
 * score table between them. The table shown depends on the tabs' active index and on m_bFriends.
 * The top buttons go through showView and a tab change arrives as a notification, and both end in
 * switchTable, which swaps the table only when the choice differs. willLeave stores both values
 * and init restores them.
 */
#include "core/front/KTLeaderboardLayer.h"

#include <algorithm>

#include "core/front/KTLeaderboardMode.h"
#include "core/front/KTLeaderboardTable.h"
#include "core/front/KTLeaderboardTabs.h"
#include "core/front/LeaderboardData.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {
constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr float kButtonFontSize = 37.5f;
const Color3B kPageBackground(229, 229, 229);
const Color3B kLine(178, 178, 178);
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
// A button's place in this list is also its child tag, and the handlers in init follow the same
// order.
constexpr const char* kButtonTexts[3] = {"Back", "Friends", "Global"};

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
}  // namespace

KTLeaderboardLayer* KTLeaderboardLayer::create() {
    auto* page = new KTLeaderboardLayer();
    // A page that fails to build is deleted directly, as it has not been autoreleased yet.
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

KTLeaderboardLayer::~KTLeaderboardLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// One page height straight down.
Point KTLeaderboardLayer::slideOffset() const { return Point(0.f, -getContentSize().height); }

bool KTLeaderboardLayer::init() {
    if (!StackPage::init()) return false;
    const Size size = getContentSize();
    const float s = ScreenText::viewScaleX();
    Sprite* back = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, size.height));
    if (!back) return false;
    back->setColor(kPageBackground);
    back->setAnchorPoint(Point(0.f, 0.f));
    addChild(back, -1);
    if (Sprite* line = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, 1.f))) {
        line->setColor(kLine);
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setPosition(Point(0.f, size.height - m_fTopBarHeight));
        addChild(line, 2);
    }
    engine::Texture2D* white = engine::TextureCache::getInstance()->addImage(kBlock);
    const float third = size.width / 3.f;
    const engine::SEL_MenuHandler handlers[3] = {menu_selector(KTLeaderboardLayer::back),
                                                 menu_selector(KTLeaderboardLayer::friends),
                                                 menu_selector(KTLeaderboardLayer::global)};
    for (int i = 0; i < 3; ++i) {
        engine::SpriteFrame* frame = white ? engine::SpriteFrame::createWithTexture(white, Rect(0.f, 0.f, third, m_fTopBarHeight)) : nullptr;
        SpriteButton* button = frame ? SpriteButton::createWithSpriteFrames(frame, nullptr, nullptr) : nullptr;
        if (!button) return false;
        button->setAnchorPoint(Point(0.f, 1.f));
        button->setPosition(Point(i * third, size.height));
        button->setColor(kBlack);
        button->setListner(this, handlers[i]);
        if (engine::LabelTTF* label = engine::LabelTTF::create(ScreenText::localized(kButtonTexts[i]), kFont, kButtonFontSize * s)) {
            const float width = label->getContentSize().width;
            // Long translations shrink to leave 50 points of the button free. With a third of 200
            // and s 2, a label 400 wide gets 150 / 400 = 0.375 instead of 0.5.
            label->setScale(width > 0.f ? std::min(1.f / s, (third - 50.f) / width) : 1.f / s);
            label->setColor(kWhite);
            label->setPosition(Point(third / 2.f, m_fTopBarHeight / 2.f));
            button->addChild(label, 1, kButtonLabelTag);
        }
        addChild(button, 3, i);
    }
    m_pTabs = KTLeaderboardTabs::create(m_fBottomBarHeight);
    if (!m_pTabs) return false;
    m_pTabs->setPosition(Point(0.f, 0.f));
    addChild(m_pTabs, 4, kTabsTag);
    // Registered before showView below, whose restored tab announces itself through this
    // notification.
    engine::NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(KTLeaderboardLayer::onTabActivated), KTLeaderboardMode::kUpdateNotification, nullptr);
    observeBackKey();
    // Without a stored choice the page opens on the friends view.
    showView(store()->getBoolForKey(kPreviousLeaderboardKey, true));
    return true;
}

SpriteButton* KTLeaderboardLayer::getButton(int tag) const { return dynamic_cast<SpriteButton*>(getChildByTag(tag)); }

// Swaps the colours so that the chosen view's button is white with black text and the other the
// reverse. The chosen button is also kept as the page's user data.
void KTLeaderboardLayer::select(int tag) {
    for (int t : {kFriendsTag, kGlobalTag}) {
        SpriteButton* button = getButton(t);
        if (!button) continue;
        const bool selected = t == tag;
        button->setColor(selected ? kWhite : kBlack);
        if (engine::Node* label = button->getChildByTag(kButtonLabelTag)) label->setColor(selected ? kBlack : kWhite);
    }
    setUserData(getButton(tag));
}

void KTLeaderboardLayer::showView(bool friendsView) {
    m_bFriends = friendsView;
    select(friendsView ? kFriendsTag : kGlobalTag);
    // A tab that is already active keeps its mode, so Friends and Global switch only the view. The
    // stored index counts just when no tab is active, as on opening.
    int index = m_pTabs ? m_pTabs->getActiveMode() : -1;
    if (index < 0) {
        index = store()->getIntegerForKey(kPreviousModeKey, 0);
        // A stored index no tab shows restores as the first leaderboard.
        int tab = 0, sub = 0;
        if (index < 0 || index > kMaxIndex || !KTLeaderboardTabs::tabOfIndex(index, tab, sub)) index = 0;
        if (m_pTabs) m_pTabs->setActiveMode(index, true);   // its tab's notification shows the table
    }
    // Does nothing when the notification has already put up this table; otherwise, as after a
    // change of view, it builds the new one.
    switchTable(index);
}

void KTLeaderboardLayer::friends(engine::Ref*) { showView(true); }

void KTLeaderboardLayer::global(engine::Ref*) { showView(false); }

void KTLeaderboardLayer::onTabActivated(engine::Ref* object) {
    auto* tab = dynamic_cast<KTLeaderboardMode*>(static_cast<engine::Ref*>(object));
    // The notification may come from a tab outside this page, so only children of this page's own
    // tab container are followed.
    if (!tab || !m_pTabs || tab->getParent() != m_pTabs->getContainer()) return;
    switchTable(tab->activeIndex());
}

void KTLeaderboardLayer::switchTable(int index) {
    if (index < 0 || index > kMaxIndex) return;
    // The tag joins index and view, so the same mode has a different tag under Friends and Global,
    // and comparing tags is enough to spot a repeated request.
    const int tag = index + (m_bFriends ? kFriendsTableBase : kGlobalTableBase);
    if (m_pTable && m_pTable->getTag() == tag && m_pTable->getParent() == this) return;
    if (m_pTable) m_pTable->removeFromParentAndCleanup(true);
    const Size size = getContentSize();
    const std::string id = LeaderboardData::sharedInstance()->getKTLeaderboardID(index, m_bFriends);
    // The table takes the height the two bars leave: a page of 960 with bars of 100 each would
    // give it 760. If none can be built, m_pTable is null and the next call tries again.
    m_pTable = KTLeaderboardTable::create(id, Size(size.width, size.height - m_fTopBarHeight - m_fBottomBarHeight), index, m_bFriends);
    if (!m_pTable) return;
    m_pTable->setPosition(Point(0.f, m_fBottomBarHeight));
    addChild(m_pTable, 0, tag);
}

// Switches just the three top buttons; the tabs are not touched here.
void KTLeaderboardLayer::setStackTouches(bool on) {
    for (int tag : {kBackTag, kFriendsTag, kGlobalTag}) {
        if (SpriteButton* button = getButton(tag)) button->setEnabled(on);
    }
}

void KTLeaderboardLayer::willLeave() {
    // Dropped first, so that tab changes no longer swap tables on a page that is leaving.
    engine::NotificationCenter::getInstance()->removeObserver(this, KTLeaderboardMode::kUpdateNotification);
    store()->setBoolForKey(kPreviousLeaderboardKey, m_bFriends);
    const int index = m_pTabs ? m_pTabs->getActiveMode() : -1;
    // With no active tab, -1 is stored as 0, the first leaderboard.
    store()->setIntegerForKey(kPreviousModeKey, index >= 0 ? index : 0);
    store()->flush();
}

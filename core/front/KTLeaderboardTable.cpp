/*
 * Shows the rows of one leaderboard and fetches more when it is pulled past the bottom. A request
 * that was accepted starts a short delay, after which the loading strip appears; the answer
 * arrives as a notification, ends the waiting and decides between a notice, a plain reload and a
 * reload that keeps the scroll position. Notifications are heard only between onEnter and onExit.
 * The Add Friends button and the login prompt are children of the table's parent, found there by
 * tag.
 */
#include "core/front/KTLeaderboardTable.h"

#include "core/front/KTLeaderboardHandler.h"
#include "core/front/KTPlayMgr.h"
#include "core/front/LeaderboardData.h"
#include "core/ui/LoadingLayer.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kPanel = "white_dot_empty.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
const engine::Color3B kGrey(96, 96, 96);

// Gives an empty string for a null dictionary, a missing key or a value that is not a String, so
// callers can compare without checks of their own.
std::string textOf(engine::Dictionary* d, const char* key) {
    engine::Ref* value = d ? d->objectForKey(key) : nullptr;
    if (auto* s = dynamic_cast<engine::String*>(value)) return s->getCString();
    return std::string();
}

// Numbers arrive as text. "12" gives 12 and text without leading digits gives 0, so an answer
// lacking StartIndex is handled as a first page.
int intOf(engine::Dictionary* d, const char* key) {
    const std::string text = textOf(d, key);
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() ? static_cast<int>(v) : 0;
}

}  // namespace

KTLeaderboardTable* KTLeaderboardTable::create(const std::string& leaderboardId, const Size& size, int index,
                                               bool friends) {
    auto* table = new KTLeaderboardTable();
    if (!table->initWithViewSize(size, nullptr)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->m_sLeaderboardId = leaderboardId;
    table->m_nIndex = index;
    table->m_bFriends = friends;
    const Size win = engine::Director::getInstance()->getWinSize();
    table->m_pHandler = new KTLeaderboardHandler(Size(win.width, KTLeaderboardHandler::kCellHeight), leaderboardId);
    table->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    table->setDirection(engine::ScrollViewDirection::Vertical);
    // The handler, the fill order and the direction are set before reloadData, which lays out the
    // rows from them.
    table->setDataSource(table->m_pHandler);
    table->setDragBottomActionThreshold(kBottomThreshold);
    table->setDragEdgeActionDelegate(table);
    table->reloadData();
    return table;
}

KTLeaderboardTable::~KTLeaderboardTable() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_bLoadingShown) LoadingLayer::dismiss();
    // Both pointers are cleared before the handler goes, because the base destructor still runs
    // after this body.
    setDataSource(nullptr);
    setDragEdgeActionDelegate(nullptr);
    delete m_pHandler;
}

void KTLeaderboardTable::onEnter() {
    TableViewExt::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, callfuncO_selector(KTLeaderboardTable::onLeaderboardData), kDataNotification, nullptr);
    centre->addObserver(this, callfuncO_selector(KTLeaderboardTable::onLoggedIn), kLoggedInNotification, nullptr);
}

void KTLeaderboardTable::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // A strip still waiting for its delay is cancelled and one already up is taken down, so
    // neither outlives the table's time on screen.
    stopActionByTag(kLoadingActionTag);
    if (m_bLoadingShown) hideLoading();
    TableViewExt::onExit();
}

// The tagged delay action is itself the pending state; there is no separate flag to keep in step.
bool KTLeaderboardTable::isLoadingPending() const { return getActionByTag(kLoadingActionTag) != nullptr; }

void KTLeaderboardTable::tableViewDragBottomActivated(TableViewExt*) {
    LeaderboardData* data = LeaderboardData::sharedInstance();
    const bool asked = m_bFriends ? data->nextPageFriendsLeaderboard(m_sLeaderboardId, kPageSize)
                                  : data->nextPageGameLeaderboard(m_sLeaderboardId, kPageSize);
    // No strip without an accepted request, and no second delay while one is running.
    if (!asked || isLoadingPending()) return;
    // An answer within 0.2 seconds stops this action through hideLoading, so a fast page never
    // flashes the strip.
    engine::Action* later = engine::Sequence::create(engine::DelayTime::create(kLoadingDelay),
                                                     engine::CallFunc::create(this, callfunc_selector(KTLeaderboardTable::showLoading)));
    later->setTag(kLoadingActionTag);
    runAction(later);
}

// The old value is kept in the expression, so a call that returns false does not make the table
// forget a strip it already put up and still has to dismiss.
void KTLeaderboardTable::showLoading() { m_bLoadingShown = LoadingLayer::unblockShow() || m_bLoadingShown; }

void KTLeaderboardTable::hideLoading() {
    stopActionByTag(kLoadingActionTag);
    // Dismisses only a strip this table raised, leaving one raised elsewhere alone.
    if (m_bLoadingShown) LoadingLayer::dismiss();
    m_bLoadingShown = false;
}

void KTLeaderboardTable::onLeaderboardData(engine::Ref* object) {
    auto* answer = dynamic_cast<engine::Dictionary*>(object);
    // Comes before the checks because a failed answer ends the waiting as well.
    hideLoading();
    if (!answer || textOf(answer, "Result") != "true") {
        PopupLayer::showNotice(ScreenText::localized("Oops"), ScreenText::localized("Get data failed. Please try again later."),
                               ScreenText::localized("Confirm"), -1);
        return;
    }
    // The notification reaches every table that observes it, so answers for other leaderboards are
    // dropped here.
    if (textOf(answer, "LeaderboardID") != m_sLeaderboardId) return;
    const int start = intOf(answer, "StartIndex");
    const int count = intOf(answer, "ItemCount");
    if (m_bFriends && count == 1 && start <= 0) {
        // Only the player: invite friends.
        showAddFriends(true);
        reloadData();
    } else if (start == 0 || (start == 1 && !m_bFriends)) {
        showAddFriends(false);
        reloadData();
    } else {
        // A further page: the rows on show stay where they are while the content grows below.
        showAddFriends(false);
        // Height and offset must be read before reloadData changes them.
        const float before = getContentSize().height;
        const Point offset = getContentOffset();
        reloadData();
        // The offset is measured from the content's bottom, so rows added below push the old ones
        // up by the growth. If the height goes from 1000 to 1800 at offset -200, the new offset is
        // -200 - 800 = -1000 and the old rows stay put.
        setContentOffset(Point(offset.x, offset.y - (getContentSize().height - before)), false);
    }
}

void KTLeaderboardTable::onLoggedIn(engine::Ref*) {
    LeaderboardData::sharedInstance()->friendsLeaderboard(m_sLeaderboardId, 0, kPageSize);
    if (getParent()) getParent()->removeChildByTag(kLoginPromptTag, true);
}

// The button belongs to the parent, so it does not scroll with the rows. Showing it twice adds no
// second one, and hiding it when absent does nothing.
void KTLeaderboardTable::showAddFriends(bool shown) {
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::Node* existing = parent->getChildByTag(kAddFriendsTag);
    if (!shown) {
        if (existing) existing->removeFromParentAndCleanup(true);
        return;
    }
    if (existing) return;
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* text = engine::LabelTTF::create(ScreenText::localized("Add Friends"), kFont, 36.f * s);
    if (!text) return;
    text->setScale(1.f / s);
    text->setColor(kGrey);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(text, this, menu_selector(KTLeaderboardTable::addFriends));
    engine::Node* button = engine::Node::create();
    const Size win = engine::Director::getInstance()->getWinSize();
    const Point centre(win.width / 2.f, win.height / 2.f);
    // The content size is in enlarged text units, so it is divided by s to get the size on screen.
    // With s 2, a text of 360 by 80 counts as 180 by 40 and the panel becomes 240 by 70.
    const Size label(text->getContentSize().width / s, text->getContentSize().height / s);
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanel)) {
        panel->setContentSize(Size(label.width + 60.f, label.height + 30.f));
        panel->setPosition(centre);
        button->addChild(panel, 0);
    }
    item->setPosition(centre);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    // With the menu at the origin, the item's position is in the same coordinates as the panel's,
    // and the two share one centre.
    menu->setPosition(Point::ZERO);
    button->addChild(menu, 1);
    parent->addChild(button, 5, kAddFriendsTag);
}

void KTLeaderboardTable::addFriends(engine::Ref*) { KTPlayMgr::showKT(); }

/*
 * Draws one mode tab and carries a choice from its unfolded list to the bar. The bar highlights a
 * tab, the first highlight builds the list, and a chosen row arrives in modeSelected, which hands
 * a leaderboard index to the bar. The bar then answers with setActiveSubMode followed by setActive
 * on its tabs, and the activation is announced by notification. Two flags, active and highlighted,
 * decide the colours, and redraw applies them after the changes made through setActive and
 * setHightLight.
 */
#include "core/front/KTLeaderboardMode.h"

#include <algorithm>

#include "core/front/KTLModeHandler.h"
#include "core/front/KTLeaderboardTabs.h"
#include "core/game/GameDelegate.h"
#include "core/ui/ScreenText.h"
#include "core/ui/TableViewExt.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

// The position in this array is the tab's tag and the mode number passed to GameDelegate, so the
// order matters. The strings are also the keys looked up by ScreenText::localized.
const char* const KTLeaderboardMode::kTabNames[kTabCount] = {"Classic", "Arcade", "Slide", "Rush", "Zen", "Arcade+"};

namespace {
constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr float kNameSize = 40.f;
constexpr float kSubSize = 15.f;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
}  // namespace

// Null when the init fails. The half-built tab is deleted directly because it has not been
// autoreleased yet.
KTLeaderboardMode* KTLeaderboardMode::create(int tag, const Size& size, KTLeaderboardTabs* bar) {
    auto* tab = new KTLeaderboardMode();
    if (!tab->initWithTag(tag, size, bar)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

// The base destructor, which lets go of the children, runs after this body. The table must
// therefore forget the handler before the handler is deleted.
KTLeaderboardMode::~KTLeaderboardMode() {
    if (m_pSubModeTable) {
        m_pSubModeTable->setDataSource(nullptr);
        m_pSubModeTable->setDelegate(nullptr);
    }
    delete m_pHandler;
}

bool KTLeaderboardMode::initWithTag(int tag, const Size& size, KTLeaderboardTabs* bar) {
    if (!engine::Layer::init()) return false;
    // The tag has to be set before redraw and buildList, which read the mode back through getTag.
    setTag(tag);
    m_pBar = bar;
    ignoreAnchorPointForPosition(true);
    setContentSize(size);
    const float s = ScreenText::viewScaleX();
    m_pBackground = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, size.height));
    if (!m_pBackground) return false;
    m_pBackground->setAnchorPoint(Point(0.f, 0.f));
    addChild(m_pBackground, 0);
    if (tag == 0 || tag == kTabCount - 1) {
        // Half a window beyond the bar's end, so a bounce never shows an empty gap.
        const float win = engine::Director::getInstance()->getWinSize().width;
        m_pEdge = Sprite::create(kBlock, Rect(0.f, 0.f, win / 2.f, size.height));
        if (m_pEdge) {
            // The first tab's strip hangs to the left of x 0 and the last tab's starts at its
            // right side, so both lie outside the tab's own area.
            m_pEdge->setAnchorPoint(Point(tag == 0 ? 1.f : 0.f, 0.f));
            m_pEdge->setPosition(Point(tag == 0 ? 0.f : size.width, 0.f));
            addChild(m_pEdge, 0);
        }
    }
    const std::string name = tag >= 0 && tag < kTabCount ? ScreenText::localized(kTabNames[tag]) : std::string();
    m_pNameLabel = engine::LabelTTF::create(name, kFont, kNameSize * s);
    if (m_pNameLabel) {
        const float width = m_pNameLabel->getContentSize().width;
        // The text is rendered s times too large and scaled back by 1/s. A name too wide for the
        // tab is shrunk further to leave 10 units on each side. With s 2, a tab of 150 and a raw
        // width of 320, 1/s would show 160 units, so (150 - 20) / 320, about 0.41, is taken and
        // 130 are shown.
        m_pNameLabel->setScale(width > 0.f ? std::min(1.f / s, (size.width - 20.f) / width) : 1.f / s);
        m_pNameLabel->setPosition(Point(size.width / 2.f, size.height / 2.f));
        addChild(m_pNameLabel, 1);
    }
    m_pSubModeLabel = engine::LabelTTF::create("", kFont, kSubSize * s);
    if (m_pSubModeLabel) {
        m_pSubModeLabel->setScale(1.f / s);
        // Anchored at its bottom right corner, because redraw pins that corner to the top right of
        // the name.
        m_pSubModeLabel->setAnchorPoint(Point(1.f, 0.f));
        m_pSubModeLabel->setVisible(false);
        addChild(m_pSubModeLabel, 1);
    }
    claimTouches(kTouchPriority);
    redraw();
    return true;
}

// A row within the mode's range also marks the tab active, while -1 or a row past the end marks it
// inactive. Nothing is redrawn or posted here, so setActive has to follow.
void KTLeaderboardMode::setActiveSubMode(int sub) {
    m_nActiveSubMode = sub;
    m_bActive = sub >= 0 && sub < static_cast<int>(KTLModeHandler::rowsOf(getTag()));
}

int KTLeaderboardMode::activeIndex() const {
    if (!m_bActive || m_nActiveSubMode < 0) return -1;
    return GameDelegate::getInstance()->getSubModeIndex(getTag(), m_nActiveSubMode);
}

// The flag is stored before the post, so a receiver that asks isActive or activeIndex gets the new
// state. The sub-mode must be set beforehand for the same reason. An activation posts even if the
// tab was active already.
void KTLeaderboardMode::setActive(bool active) {
    m_bActive = active;
    if (active) engine::NotificationCenter::getInstance()->postNotification(kUpdateNotification, this);
    redraw();
}

void KTLeaderboardMode::setHightLight(bool highlighted) {
    if (highlighted == m_bHighlighted) return;
    m_bHighlighted = highlighted;
    // The list is built at the first highlight and afterwards only shown or hidden, so it keeps
    // its scroll position between openings.
    if (highlighted && !m_pSubModeList) buildList();
    if (m_pSubModeList) m_pSubModeList->setVisible(highlighted);
    redraw();
}

void KTLeaderboardMode::redraw() {
    // An unfolded tab looks like the active one, white on black, but only the active tab carries a
    // sub-mode name.
    const bool reverse = m_bActive || m_bHighlighted;
    const Color3B back = reverse ? kBlack : kWhite;
    const Color3B text = reverse ? kWhite : kBlack;
    if (m_pBackground) m_pBackground->setColor(back);
    if (m_pEdge) m_pEdge->setColor(back);
    if (m_pNameLabel) m_pNameLabel->setColor(text);
    if (!m_pSubModeLabel) return;
    const std::string sub = m_bActive && m_nActiveSubMode >= 0
                                ? GameDelegate::getInstance()->getSubModeName(getTag(), m_nActiveSubMode)
                                : std::string();
    m_pSubModeLabel->setVisible(!sub.empty());
    if (sub.empty()) return;
    m_pSubModeLabel->setString(ScreenText::localized(sub));
    m_pSubModeLabel->setColor(text);
    if (m_pNameLabel) {
        // The bounding box includes the label's scale and is in this tab's coordinates, so the
        // sub-mode name follows a shrunken name too.
        const Rect name = m_pNameLabel->getBoundingBox();
        m_pSubModeLabel->setPosition(Point(name.getMaxX(), name.getMaxY()));
    }
}

void KTLeaderboardMode::buildList() {
    const Size tab = getContentSize();
    const Size list(tab.width, kListHeight);
    m_pSubModeList = engine::Node::create();
    // The list stands on the tab's upper edge, outside the tab's content size. It is visible there
    // only because the bar does not clip its children.
    m_pSubModeList->setPosition(Point(0.f, tab.height));
    m_pSubModeList->setContentSize(list);
    addChild(m_pSubModeList, 10);
    if (Sprite* panel = Sprite::create(kBlock, Rect(0.f, 0.f, list.width, list.height))) {
        panel->setColor(kBlack);
        panel->setAnchorPoint(Point(0.f, 0.f));
        m_pSubModeList->addChild(panel, 0);
    }
    for (float x : {0.f, list.width}) {
        if (Sprite* edge = Sprite::create(kBlock, Rect(0.f, 0.f, 1.f, list.height))) {
            edge->setColor(kBlack);
            edge->setAnchorPoint(Point(0.5f, 0.f));
            edge->setPosition(Point(x, 0.f));
            m_pSubModeList->addChild(edge, 1);
        }
    }
    // The handler is kept in a member because the destructor deletes it, also when the table below
    // cannot be created.
    m_pHandler = new KTLModeHandler(this, getTag(), Size(tab.width, KTLModeHandler::kRowHeight));
    m_pSubModeTable = TableViewExt::create(m_pHandler, list);
    if (!m_pSubModeTable) return;
    m_pSubModeTable->setDelegate(m_pHandler);
    m_pSubModeTable->setTag(getTag());
    m_pSubModeTable->setTouchPriority(kListTouchPriority);
    m_pSubModeTable->reloadData();
    m_pSubModeList->addChild(m_pSubModeTable, 2);
    if (getTag() == kTabCount - 1) {
        // The long list comes down into place, showing that it scrolls.
        const Point top = m_pSubModeTable->getContentOffset();
        m_pSubModeTable->setContentOffset(Point(top.x, top.y - list.height), false);
        m_pSubModeTable->setContentOffset(top, true);
    } else {
        m_pSubModeTable->setBounceable(false);
    }
}

void KTLeaderboardMode::modeSelected(int row) {
    // The tab does not activate itself: going through the bar also deactivates the other tabs.
    // Passing false leaves the bar's scroll position alone.
    if (m_pBar) m_pBar->setActiveMode(GameDelegate::getInstance()->getSubModeIndex(getTag(), row), false);
    setHightLight(false);
}

// Only a highlighted tab takes touches. One on the tab itself or above the bar folds the lists and
// is claimed; one elsewhere on the bar is left to others. With a bar 120 high, a touch at y 400 is
// claimed, while one at y 60 on a neighbouring tab is not.
bool KTLeaderboardMode::onTouchBegan(engine::Touch* touch) {
    if (!m_bHighlighted || !isVisible() || !touch) return false;
    const Point at = touch->getLocation();
    const Point local = convertToNodeSpace(at);
    const Size size = getContentSize();
    const bool inside = local.x >= 0.f && local.y >= 0.f && local.x < size.width && local.y < size.height;
    const float barTop = m_pBar ? m_pBar->getViewSize().height : size.height;
    // The touch is in screen coordinates and is compared with the bar's height alone, which relies
    // on the bar standing at the bottom of the screen.
    if (!inside && at.y <= barTop) return false;
    if (m_pBar) m_pBar->unighlightAllModes();
    return true;
}

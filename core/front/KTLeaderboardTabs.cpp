/*
 * Lays the six tabs out in a scrolling container and keeps at most one of them active and one
 * unfolded. A tap toggles the list of the tab under it and folds the others. Activation goes by
 * leaderboard index: tabOfIndex finds the tab and sub-mode, setActiveMode clears the other tabs,
 * and the chosen tab then announces itself. The bar stores no active index of its own;
 * getActiveMode asks the tabs.
 */
#include "core/front/KTLeaderboardTabs.h"

#include <algorithm>

#include "core/front/KTLModeHandler.h"
#include "core/front/KTLeaderboardMode.h"
#include "core/game/GameDelegate.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
constexpr const char* kBlock = "whiteBlock.png";
const Color3B kTopLine(178, 178, 178);
const Color3B kSeparator(96, 96, 96);
}  // namespace

KTLeaderboardTabs* KTLeaderboardTabs::create(float height) {
    auto* bar = new KTLeaderboardTabs();
    if (!bar->build(height)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool KTLeaderboardTabs::build(float height) {
    const float width = engine::Director::getInstance()->getWinSize().width;
    if (!initWithViewSize(Size(width, height), nullptr)) return false;
    setDirection(engine::ScrollViewDirection::Horizontal);
    // The sub-mode lists unfold above the bar's upper edge and would be cut off with clipping on.
    setClippingToBounds(false);
    // In a window 640 wide a tab takes 147.2 and the six take 883.2, so the bar scrolls over
    // 243.2.
    const float tabWidth = width * kTabWidthShare;
    setContentSize(Size(tabWidth * KTLeaderboardMode::kTabCount, height));
    engine::Node* content = getContainer();
    for (int tag = 0; tag < KTLeaderboardMode::kTabCount; ++tag) {
        KTLeaderboardMode* tab = KTLeaderboardMode::create(tag, Size(tabWidth, height), this);
        if (!tab) return false;
        tab->setPosition(Point(tag * tabWidth, 0.f));
        // The child tag equals the mode number, which is how getTab finds the tab again.
        content->addChild(tab, 0, tag);
    }
    // Starts at 1 because lines stand only between tabs, each centred on the border.
    for (int i = 1; i < KTLeaderboardMode::kTabCount; ++i) {
        if (engine::Sprite* line = engine::Sprite::create(kBlock, Rect(0.f, 0.f, 1.f, height))) {
            line->setColor(kSeparator);
            line->setAnchorPoint(Point(0.5f, 0.f));
            line->setPosition(Point(i * tabWidth, 0.f));
            content->addChild(line, 1);
        }
    }
    // Six tabs need no position marker; it would only blink at the bar's corner.
    for (engine::Scale9Sprite* marker : {getHorizontalIndicator(), getVerticalIndicator()}) {
        if (marker) marker->setVisible(false);
    }
    // The top line stays put while the tabs scroll under it.
    if (engine::Sprite* line = engine::Sprite::create(kBlock, Rect(0.f, 0.f, width, 1.f))) {
        line->setColor(kTopLine);
        line->setAnchorPoint(Point(0.f, 1.f));
        line->setPosition(Point(0.f, height));
        addChild(line, 5);
    }
    return true;
}

KTLeaderboardMode* KTLeaderboardTabs::getTab(int tag) const {
    engine::Node* content = getContainer();
    return content ? dynamic_cast<KTLeaderboardMode*>(content->getChildByTag(tag)) : nullptr;
}

int KTLeaderboardTabs::getActiveMode() const {
    for (int tag = 0; tag < KTLeaderboardMode::kTabCount; ++tag) {
        KTLeaderboardMode* tab = getTab(tag);
        if (tab && tab->isActive()) return tab->activeIndex();
    }
    return -1;
}

// Searches the tabs in order and stops at the first match. The two results are written only on
// success, which lets setActiveMode keep its defaults.
bool KTLeaderboardTabs::tabOfIndex(int index, int& tab, int& sub) {
    const GameDelegate* modes = GameDelegate::getInstance();
    for (int t = 0; t < KTLeaderboardMode::kTabCount; ++t) {
        for (int s = 0; s < static_cast<int>(KTLModeHandler::rowsOf(t)); ++s) {
            if (modes->getSubModeIndex(t, s) == index) {
                tab = t;
                sub = s;
                return true;
            }
        }
    }
    return false;
}

void KTLeaderboardTabs::setActiveMode(int index, bool scroll) {
    int target = 0, sub = 0;
    // An unknown index such as -1 falls back to leaderboard 0; should that not be found either,
    // tab 0 with sub-mode 0 stays chosen.
    if (!tabOfIndex(index, target, sub)) tabOfIndex(0, target, sub);
    // The others first, so that the one activated is the only active tab when it says so.
    for (int tag = 0; tag < KTLeaderboardMode::kTabCount; ++tag) {
        KTLeaderboardMode* tab = getTab(tag);
        if (!tab || tag == target) continue;
        // The sub-mode is cleared first, so the redraw in setActive already hides its name.
        tab->setActiveSubMode(-1);
        tab->setActive(false);
    }
    KTLeaderboardMode* tab = getTab(target);
    if (!tab) return;
    // Must precede setActive, whose notification lets receivers ask for the index of this
    // sub-mode.
    tab->setActiveSubMode(sub);
    tab->setActive(true);
    if (!scroll) return;
    const float view = getViewSize().width;
    const float tabWidth = tab->getContentSize().width;
    // The offset that centres the tab, then limited to the scroll range. With a view of 640 and
    // tabs of 147.2, tab 2 at 294.4 gives 320 - 294.4 - 73.6 = -48. Tab 0 gives 246.4 and is held
    // at 0; tab 5 gives -489.6 and is held at -243.2. The inner min keeps the lower limit from
    // exceeding 0, which std::clamp requires.
    const float x = view / 2.f - tab->getPositionX() - tabWidth / 2.f;
    setContentOffset(Point(std::clamp(x, std::min(0.f, view - getContentSize().width), 0.f), 0.f), false);
}

void KTLeaderboardTabs::unighlightAllModes() {
    for (int tag = 0; tag < KTLeaderboardMode::kTabCount; ++tag) {
        if (KTLeaderboardMode* tab = getTab(tag)) tab->setHightLight(false);
    }
}

void KTLeaderboardTabs::onTouchMoved(engine::Touch* touch) {
    ScrollViewExt::onTouchMoved(touch);
    // Asked after the base class has handled the move, so the lock reflects this movement.
    if (isDirectionLocked()) unighlightAllModes();
}

void KTLeaderboardTabs::onTouchEnded(engine::Touch* touch) {
    // Read before the base class ends the touch, since that may change both values.
    const bool tap = !isDirectionLocked() && !m_bAnimatedScrolling;
    ScrollViewExt::onTouchEnded(touch);
    if (!tap || !touch) return;
    for (int tag = 0; tag < KTLeaderboardMode::kTabCount; ++tag) {
        KTLeaderboardMode* tab = getTab(tag);
        if (!tab) continue;
        const Point local = tab->convertToNodeSpace(touch->getLocation());
        const Size size = tab->getContentSize();
        const bool under = local.x >= 0.f && local.y >= 0.f && local.x < size.width && local.y < size.height;
        // The tab under the finger flips and the others fold, so two lists are never left open by
        // a tap.
        tab->setHightLight(under ? !tab->isHighlighted() : false);
    }
}

// The front end's page stack: one slide, one way back, for every page.
#include "core/front/StackPage.h"

#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/HomeLayer.h"
#include "core/ui/EaseSinExpOut.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using engine::Point;

namespace {

// Moves two pages at once: the new page and the one behind it slide by the same offset, and going
// back slides both the other way. Each page keeps the one behind it as its user object, so the
// stack is a chain with no list of its own. A slide carries one fixed tag, by which it is replaced
// and by which canGoBack knows that a move is still running.
engine::ActionInterval* slide(const Point& by) {
    return EaseSinExpOut::create(engine::MoveBy::create(StackPage::kSlideDuration, by));
}

void runSlide(engine::Node* node, engine::FiniteTimeAction* first, engine::FiniteTimeAction* then = nullptr) {
    node->stopActionByTag(StackPage::kSlideActionTag);
    engine::Action* action = then ? engine::Sequence::create(first, then) : static_cast<engine::Action*>(first);
    // The tag goes on the whole sequence, so the page counts as sliding until the hide or the
    // removal at its end has run too.
    action->setTag(StackPage::kSlideActionTag);
    node->runAction(action);
}

}  // namespace

bool StackPage::init() { return engine::Layer::init(); }

StackPage::~StackPage() { UniqueNotificationCenter::getInstance()->removeAllObservers(this); }

Point StackPage::slideOffset() const { return Point(getContentSize().width, 0.f); }

void StackPage::observeBackKey() {
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(StackPage::back),
                                                         kNotificationPressBackKey);
}

bool StackPage::isSliding() const { return getActionByTag(kSlideActionTag) != nullptr; }

void StackPage::setPageEnabled(engine::Node* page, bool enabled) {
    if (auto* home = dynamic_cast<HomeLayer*>(page)) {
        if (enabled) {
            home->reenableMenu();
            home->updateRedPoint();
        } else {
            home->setMenuEnabled(false);
        }
    } else if (auto* stacked = dynamic_cast<StackPage*>(page)) {
        stacked->setStackTouches(enabled);
    }
}

bool StackPage::showOver(engine::Node* behind) {
    if (!behind || !behind->getParent() || getParent()) return false;
    const Point offset = slideOffset();
    setPageEnabled(behind, false);
    runSlide(behind, slide(Point(-offset.x, -offset.y)), engine::Hide::create());
    behind->getParent()->addChild(this, behind->getZOrder());
    setPosition(offset);
    runSlide(this, slide(Point(-offset.x, -offset.y)));
    setUserObject(behind);
    return true;
}

void StackPage::hideTo(engine::Node* behind) {
    // Never cleared again: from here on canGoBack refuses, so a second back cannot start another
    // slide.
    m_bLeaving = true;
    setTouchEnabled(false);
    setStackTouches(false);
    willLeave();
    const Point offset = slideOffset();
    retain();   // the page behind may let go of it below
    if (getParent()) runSlide(this, slide(offset), engine::RemoveSelf::create(true));
    if (behind) {
        // showOver hid this page at the end of its slide, so it must be visible again before it
        // moves in.
        behind->setVisible(true);
        runSlide(behind, slide(offset));
        setPageEnabled(behind, true);
    }
    release();
}

bool StackPage::canGoBack() const {
    if (m_bLeaving || isSliding()) return false;
    // When the page behind is no StackPage the cast gives null, and only this page's own state
    // counts.
    auto* behind = dynamic_cast<StackPage*>(getUserObject());
    return !behind || !behind->isSliding();
}

void StackPage::back(engine::Ref*) {
    if (!canGoBack()) return;
    auto* behind = dynamic_cast<engine::Node*>(getUserObject());
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    hideTo(behind);
}

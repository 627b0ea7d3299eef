// The inbox's list: its cards, its own drag, fling and bounce, and the press on a card.
#include "core/front/MessageTable.h"

#include <algorithm>
#include <cmath>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/front/MessageSprite.h"
#include "core/ui/EaseCircleIn.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ObjectTools.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// Stacks message cards from the bottom up in a scrolling container and handles drag, fling, bounce
// and card presses itself. addNewMessage puts a card on top of the stack, grows the content and
// then slides to the newest one. A single tracked touch drives the rest: onTouchBegan starts a
// possible press, onTouchMoved turns it into a drag, and onTouchEnded fires the card's button,
// starts deaccelerateScrolling or lets relocateContainer settle the list. Moves are followed by
// scrollViewDidScroll, which refreshes the indicator and hides cards out of view. m_bDragging,
// m_bAnimatedScrolling and m_tScrollDistance are shared by the touch handlers and the scheduled
// steps, so both sides must agree on them.
constexpr const char* kFont = "Arial";
// Lets a new animated scroll stop the previous one without ending other actions on the container.
constexpr int kAnimatedScrollTag = 723485399;
constexpr float kInsetRatio = 0.2f;                 // how far past either end a fling may carry
const Color3B kLinkTextColor(64, 64, 64);
const Color3B kSeparatorColor(166, 166, 166);
const Color3B kUnreadTextColor(22, 162, 252);
const Color3B kReadTextColor(32, 32, 32);
const Color3B kPressedColor(242, 242, 242);

float viewScaleY() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleY() > 0.f ? view->getScaleY() : 1.f;
}

}  // namespace

MessageTable* MessageTable::create(const Size& size) {
    auto* table = new MessageTable();
    if (!table->initWithSize(size)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool MessageTable::initWithSize(const Size& size) {
    if (!initWithViewSize(size, nullptr)) return false;
    // Cards may stick out past the view's edges; scrollViewDidScroll hides those that lie wholly
    // outside. MessageLayer::back turns clipping on for the slide out.
    setClippingToBounds(false);
    m_pIndicator = engine::Scale9Sprite::create(Rect(9.f, 9.f, 2.f, 2.f), kIndicatorPicture);
    if (m_pIndicator) {
        m_pIndicator->setColor(Color3B(255, 255, 255));
        m_pIndicator->setOpacity(0);
        // Anchored at its lower right corner, so updateIndicator can set the bar's bottom edge
        // directly and the bar stays flush with the right side.
        m_pIndicator->setAnchorPoint(Point(1.f, 0.f));
        m_pIndicator->setPositionX(size.width);
        m_pIndicator->setVisible(false);
        addChild(m_pIndicator, 1);
    }
    m_pMessages = engine::Array::createWithCapacity(16);
    // createWithCapacity hands out an autoreleased array, so the table takes its own reference and
    // gives it back in the destructor.
    m_pMessages->retain();
    setDirection(engine::ScrollViewDirection::Vertical);
    // The content starts as one gap, which becomes the space below the first card.
    engine::ScrollView::setContentSize(Size(size.width, kGap));
    // Puts the empty container's origin at the top edge of the view, so the first cards start out
    // above it and resetContentOffset slides them down into place.
    m_pContainer->setPositionY(size.height);
    claimTouches(kTouchPriority);
    setDelegate(this);
    return true;
}

MessageTable::~MessageTable() {
    if (m_pMessages) m_pMessages->release();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The default picture is shared by the cards, so it is dropped from the cache by the table and
    // not by each sprite; MessageSprite::create loads it again when needed.
    if (engine::Texture2D* texture = cache->textureForKey(cache->fullPathForName(MessageSprite::kDefaultPicture))) {
        cache->removeTexture(texture);
    }
}

// ---- cards ---------------------------------------------------------------------------------

void MessageTable::addNewMessage(engine::Array* messages) {
    if (!messages) return;
    for (engine::Ref* object : *messages) {
        auto* message = dynamic_cast<engine::Dictionary*>(object);
        // Entries that are not dictionaries, and messages already listed, are skipped, so the same
        // array can be passed in again after it has grown.
        if (message && !m_pMessages->containsObject(message)) addNewMessage(message);
    }
    // Done once after the loop, when the content has its final height, so a batch of messages
    // causes one slide instead of one per card.
    resetContentOffset();
}

void MessageTable::addNewMessage(engine::Dictionary* message) {
    if (!message) return;
    // Read as soon as it is listed, expired or not, so the unread count drops to 0.
    const bool wasUnread = !ObjectTools::toBool(message->objectForKey("isRead"), false);
    // The flag changes here, but wasUnread keeps the old state, because the text colour further
    // down still depends on it.
    if (wasUnread) message->setObject(engine::String::create("1"), "isRead");
    const int expire = message->intForKey("expire", 0);
    // An expire of 0, or none, means no limit. The end second itself counts as expired: expire
    // 1000 at time 1000 makes no card. Such a message is not put in m_pMessages, so a later call
    // looks at it afresh.
    if (expire > 0 && engine::Clock::nowSeconds() >= expire) return;
    m_pMessages->addObject(message);

    const float scale = ScreenText::viewScaleX();
    const float pixel = 1.f / viewScaleY();
    engine::Scale9Sprite* card = engine::Scale9Sprite::create(Rect(15.f, 15.f, 1.f, 1.f), kCardPicture);
    if (!card) return;
    card->setTag(kCardTag);
    card->setAnchorPoint(Point(0.5f, 0.f));
    // The card's bottom goes where the content now ends, so later messages land higher and the
    // newest is on top.
    card->setPosition(Point(getViewSize().width / 2.f, getContentSize().height));
    const int id = message->intForKey("id", 0);
    // Running height of the card, built from the bottom up: link row, picture, text, then a
    // closing gap. Each part is placed at the current h before h grows.
    float h = 0.f;
    SpriteButton* button = nullptr;

    const std::string url = message->stringForKey("url");
    if (!url.empty()) {
        if (engine::Sprite* line = engine::Sprite::create(kCardPicture, Rect(16.f, 16.f, 1.f, 1.f))) {
            line->setColor(kSeparatorColor);
            line->setOpacity(128);
            line->setScaleX(kCardWidth);
            // The sprite is a 1 x 1 cut of the card picture, so its scales are its size in units.
            // At a view scale of 0.5, pixel is 2 units, which is one pixel on the screen.
            line->setScaleY(pixel);
            line->setPosition(Point(kCardWidth / 2.f, kLinkRowHeight));
            card->addChild(line);
        }
        button = SpriteButton::create();
        // The button does not listen for touches itself. The table passes them on from
        // onTouchBegan, so it can take the press back once the finger starts to drag.
        button->setTouchEnabled(false);
        button->setDelegate(this);
        button->setTag(kButtonTag);
        // The order is a contract with buttonActivated: the address at index 0, the label for the
        // click event at index 1.
        engine::Array* link = engine::Array::create();
        link->addObject(engine::String::create(url));
        link->addObject(engine::String::createWithFormat("%s_%d", kLinkLabel, id));
        button->setUserObject(link);
        card->addChild(button);
        // Rendered at screen resolution and scaled back. At a scale of 2 the size is 30 * 2 - 2 =
        // 58, shown as 29 units.
        engine::LabelTTF* check = engine::LabelTTF::create(ScreenText::localized("Check it out"), kFont, 30.f * scale - 2.f);
        check->setScale(1.f / scale);
        check->setAnchorPoint(Point(0.f, 0.5f));
        check->setColor(kLinkTextColor);
        check->setPosition(Point(50.f, 40.f));
        card->addChild(check);
        if (engine::Sprite* arrow = engine::Sprite::create(kLinkPicture)) {
            arrow->setPosition(Point(kCardWidth - 50.f, 40.f));
            card->addChild(arrow);
        }
        h += kLinkRowHeight;
    }

    const std::string imageUrl = message->stringForKey("imageUrl");
    if (!imageUrl.empty()) {
        h += kGap;
        if (MessageSprite* picture = MessageSprite::create(id, imageUrl)) {
            const Size size = picture->getContentSize();
            picture->setAnchorPoint(Point(0.5f, 0.f));
            // The default picture is shrunk to the frame if too large but not enlarged: 1150 wide
            // gives 0.5, 500 wide stays at 1. addImageAsyncCallBack later replaces both scales
            // with ones fitted to the downloaded picture.
            picture->setScaleX(std::min(1.f, MessageSprite::kPictureWidth / size.width));
            picture->setScaleY(std::min(1.f, MessageSprite::kPictureHeight / size.height));
            picture->setPosition(Point(kCardWidth / 2.f, h));
            picture->setTag(kPictureTag);
            card->addChild(picture);
            h += size.height * picture->getScaleY();
        }
    }

    const std::string content = message->stringForKey("content");
    if (!content.empty()) {
        h += kGap;
        // The width is fixed and the height of 0 leaves it open, so long text wraps and the label
        // grows downwards as needed.
        engine::LabelTTF* text = engine::LabelTTF::create(content, kFont, 30.f * scale, Size(480.f * scale, 0.f),
                                                          engine::TextHAlignment::Center);
        text->setScale(1.f / scale);
        text->setColor(wasUnread ? kUnreadTextColor : kReadTextColor);
        text->setAnchorPoint(Point(0.5f, 0.f));
        text->setPosition(Point(kCardWidth / 2.f, h));
        card->addChild(text);
        // The label's size is in rendered units and has to be scaled back: 240 high at a scale of
        // 2 takes 120 units of the card.
        h += text->getContentSize().height * text->getScale();
    }

    h += kGap;
    card->setContentSize(Size(kCardWidth, h));
    // Set last because the card's height is known only now. The button sits at the card's origin,
    // so this rectangle makes the whole card react, not just the link row.
    if (button) button->setTouchRect(Rect(0.f, 0.f, kCardWidth, h));
    m_pContainer->addChild(card);
    Size content2 = getContentSize();
    // With the content at kGap, the first card sits at kGap and the content grows to kGap + h +
    // kGap, which is exactly where the next card's bottom goes.
    content2.height += h + kGap;
    engine::ScrollView::setContentSize(content2);
}

size_t MessageTable::getCardCount() const {
    size_t n = 0;
    // Counts by tag, so cards that scrollViewDidScroll has hidden are included.
    for (Node* child : m_pContainer->getChildren()) n += child->getTag() == kCardTag ? 1 : 0;
    return n;
}

Node* MessageTable::getCard(size_t index) const {
    for (Node* child : m_pContainer->getChildren()) {
        if (child->getTag() != kCardTag) continue;
        // The index goes down on cards alone, other children having been skipped. Index 1 passes
        // over the first card and returns the second; an index past the end gives null.
        if (index-- == 0) return child;
    }
    return nullptr;
}

void MessageTable::resetContentOffset() {
    const Point lowest = minContainerOffset();
    // Slides downwards only, towards the top of the list. With a new lowest offset of -500, a list
    // at 400 slides down by 900, while one already at -500 stays put.
    if (getContentOffset().y > lowest.y) setContentOffset(Point(0.f, lowest.y), true);
}

// ---- the cards' buttons ----------------------------------------------------------------------

void MessageTable::buttonSelected(SpriteButton* button) {
    // The card is the button's parent, as addNewMessage built it.
    Node* card = button ? button->getParent() : nullptr;
    if (!card) return;
    card->setColor(kPressedColor);
    if (Node* picture = card->getChildByTag(kPictureTag)) picture->setColor(kPressedColor);
}

// Undoes the tint of buttonSelected. onTouchEnded and releaseButton both call it, so the card
// returns to white whether the press counted or not.
void MessageTable::buttonUnselected(SpriteButton* button) {
    Node* card = button ? button->getParent() : nullptr;
    if (!card) return;
    card->setColor(Color3B(255, 255, 255));
    if (Node* picture = card->getChildByTag(kPictureTag)) picture->setColor(Color3B(255, 255, 255));
}

void MessageTable::buttonActivated(SpriteButton* button) {
    auto* link = button ? dynamic_cast<engine::Array*>(button->getUserObject()) : nullptr;
    if (!link || link->count() < 2) return;
    auto* url = dynamic_cast<engine::String*>(link->objectAtIndex(0));
    auto* label = dynamic_cast<engine::String*>(link->objectAtIndex(1));
    if (!url || !label) return;
    // A notice's link opens only as a web or store address; anything else it carries stays unopened.
    if (NativeUtils::isAllowedUrl(url->getString())) {
        Sharer::shareApp()->shareHelper()->openUrl(url->getString());
    } else {
        engine::log(engine::LogLevel::Warning, "inbox: the link of %s is no web or store address; not opened",
                    label->getCString());
    }
    // Sent whether or not the link was opened, so the event counts presses on cards rather than
    // pages opened.
    Analytics::event("message_click", label->getString());
}

// ---- scrolling -------------------------------------------------------------------------------

void MessageTable::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    Point to = offset;
    // A table that may bounce takes the offset as it is, which lets drags and flings run past the
    // ends; otherwise it is held within the limits.
    if (!isBounceable()) to = clampOffset(offset, minContainerOffset(), maxContainerOffset());
    m_pContainer->setPosition(to);
    scrollViewDidScroll(this);
}

void MessageTable::setContentOffsetInDuration(const Point& offset, float duration) {
    m_bAnimatedScrolling = true;
    // Two moves at once would pull the container in different directions. The stopped sequence
    // does not reach its callback, so the flag set above stays true for the new one.
    m_pContainer->stopActionByTag(kAnimatedScrollTag);
    engine::Action* move = engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, offset)),
        engine::CallFunc::create([this] { stoppedAnimatedScroll(); }));
    move->setTag(kAnimatedScrollTag);
    m_pContainer->runAction(move);
    // The action moves the container directly and not through setContentOffset, so the indicator
    // and the cards' visibility need this refresh on each frame.
    schedule(schedule_selector(MessageTable::performedAnimatedScroll));
}

void MessageTable::performedAnimatedScroll(float) {
    // A finger on the list ends the per-frame refresh. If the paused move resumes later,
    // stoppedAnimatedScroll still makes a final update.
    if (m_bDragging) {
        unschedule(schedule_selector(MessageTable::performedAnimatedScroll));
        return;
    }
    scrollViewDidScroll(this);
}

// Reached in two ways: at the end of the animated move, or from onTouchMoved when a drag takes
// over before that.
void MessageTable::stoppedAnimatedScroll() {
    m_bAnimatedScrolling = false;
    fadeOutIndicator();
    unschedule(schedule_selector(MessageTable::performedAnimatedScroll));
    scrollViewDidScroll(this);
}

void MessageTable::relocateContainer(bool animated) {
    const Point at = getContentOffset();
    const Point to = clampOffset(at, minContainerOffset(), maxContainerOffset());
    // Within the limits there is nothing to move and just the indicator goes. With limits of -500
    // and 0, an offset of -200 stays and one of 60 slides back to 0.
    if (to.y == at.y) {
        fadeOutIndicator();
        return;
    }
    setContentOffset(Point(at.x, to.y), animated);
}

void MessageTable::deaccelerateScrolling(float) {
    // A new touch takes over the list, so the fling gives up its state and stops itself.
    if (m_bDragging) {
        m_bBouncing = false;
        m_bDecelerating = false;
        unschedule(schedule_selector(MessageTable::deaccelerateScrolling));
        return;
    }
    const Size& view = getViewSize();
    const Size& content = getContentSize();
    // In a view 1000 high, a fling may carry 200 units past either limit.
    const float inset = view.height * kInsetRatio;
    const Point hi = maxContainerOffset() + Point(0.f, inset);
    const Point lo = minContainerOffset() - Point(0.f, inset);
    Point at = m_pContainer->getPosition() + m_tScrollDistance;
    at.x = 0.f;
    // std::clamp needs its lower bound not to exceed the upper one, which a short list can break:
    // limits of 700 and 0 with an inset of 200 give lo 500 and hi 200, so the upper bound is
    // raised to 500.
    at.y = std::clamp(at.y, lo.y, std::max(lo.y, hi.y));
    m_tScrollDistance = m_tScrollDistance * kDecelerationRate;
    setContentOffset(at, false);
    m_bDecelerating = true;
    // The bounce starts once per fling, as soon as the list is past an end. With a view of 1000
    // and content of 1500, offsets of 60 or -560 start it and -200 does not. A speed of 100 is
    // first cut to 75 and then capped at 35.
    if (!m_bBouncing && ((0.f < at.y && at.y < hi.y) || (lo.y < at.y && at.y < view.height - content.height))) {
        m_bBouncing = true;
        m_tScrollDistance.y = std::clamp(m_tScrollDistance.y * 0.75f, -35.f, 35.f);
    }
    // Applied on top of the normal slowing, in the starting frame as well, so the list loses speed
    // faster beyond its end than within it.
    if (m_bBouncing) m_tScrollDistance = m_tScrollDistance * kBounceRate;
    const float stop = m_bBouncing ? kBounceStopSpeed : kStopSpeed;
    const bool slow = std::fabs(m_tScrollDistance.x) <= stop && std::fabs(m_tScrollDistance.y) <= stop;
    // The fling ends when it is slow on both axes or has used up the inset. relocateContainer then
    // slides an overshot list back to its limit, or fades the indicator out.
    if (slow || at.y >= hi.y || at.y <= lo.y) {
        m_bBouncing = false;
        m_bDecelerating = false;
        unschedule(schedule_selector(MessageTable::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void MessageTable::scrollViewDidScroll(engine::ScrollView*) {
    updateIndicator();
    const float viewHeight = getViewSize().height;
    for (Node* card : m_pContainer->getChildren()) {
        if (card->getTag() != kCardTag) continue;
        // Card positions are relative to the container, so its offset is added to get view
        // coordinates. In a view 1000 high, a container at -500 puts a card at 300 with height 150
        // between -200 and -50, so it is hidden.
        const float bottom = m_pContainer->getPositionY() + card->getPositionY();
        const float top = bottom + card->getContentSize().height;
        card->setVisible(bottom < viewHeight && top > 0.f);
    }
}

// ---- indicator -------------------------------------------------------------------------------

void MessageTable::updateIndicator() {
    if (!m_pIndicator) return;
    const float view = getViewSize().height;
    const float content = getContentSize().height;
    // A hidden indicator is faded in only when the content is taller than the view; its size and
    // place follow from the next call on.
    if (!m_pIndicator->isVisible()) {
        if (content > view) fadeInIndicator();
        return;
    }
    const float p = m_pContainer->getPositionY();
    const float lo = minContainerOffset().y;
    const float hi = maxContainerOffset().y;
    // The bar takes the share of the view that the view takes of the content: 1000 of 2000 gives
    // 500. Pulling 60 past an end shortens it to 440, but not below its own width.
    float length = view / content * view;
    if (p < lo) length -= lo - p;
    if (p > hi) length -= p - hi;
    length = std::max(length, kIndicatorWidth);
    m_pIndicator->setContentSize(Size(kIndicatorWidth, length));
    const float range = content - view;
    // 0 at the top of the list and 1 at its bottom. With a view of 1000 and content of 2000, an
    // offset of -1000 gives 0 and puts a 500 long bar at y 500; an offset of 0 gives 1 and y 0.
    // The range check avoids a division by zero.
    const float t = range > 0.f ? std::clamp((p + content - view) / range, 0.f, 1.f) : 0.f;
    m_pIndicator->setPositionY((1.f - t) * (view - length));
    // Full opacity is set just when no fade is running; otherwise this call would undo
    // fadeOutIndicator frame by frame.
    if (m_pIndicator->getOpacity() != kIndicatorOpacity && m_pIndicator->getNumberOfRunningActions() == 0) {
        m_pIndicator->setOpacity(kIndicatorOpacity);
    }
}

void MessageTable::fadeInIndicator() {
    if (!m_pIndicator) return;
    m_pIndicator->setVisible(true);
    // Cancels a fade-out in progress, whose closing Hide would make the bar vanish again.
    m_pIndicator->stopAllActions();
    m_pIndicator->runAction(engine::EaseSineOut::create(engine::FadeTo::create(0.2f, kIndicatorOpacity)));
}

void MessageTable::fadeOutIndicator() {
    if (!m_pIndicator || !m_pIndicator->isVisible()) return;
    m_pIndicator->stopAllActions();
    // The closing Hide matters: updateIndicator takes an invisible bar as the sign to fade it in
    // on the next scroll.
    m_pIndicator->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                     EaseCircleIn::create(engine::FadeTo::create(0.25f, 0)),
                                                     engine::Hide::create()));
}

// ---- touches ---------------------------------------------------------------------------------

void MessageTable::trackTouch(engine::Touch* touch) {
    // The extra reference keeps the touch alive for the later handlers, which compare the one they
    // get with the stored one.
    touch->retain();
    m_touches.push_back(touch);
}

bool MessageTable::onTouchBegan(engine::Touch* touch) {
    if (!touch || !isVisibleInTree()) return false;
    // One finger at a time: a new touch cancels the one being tracked, which also clears the press
    // state tested on the next line.
    if (!m_touches.empty()) onTouchCancelled(m_touches.front());
    if (m_bTouchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
    trackTouch(touch);
    m_tTouchPoint = convertTouchToNodeSpace(touch);
    m_bTouchMoved = false;
    m_bDragging = true;
    // Forgets the speed of an earlier fling, so a touch that does not move cannot pass it on.
    m_tScrollDistance = Point::ZERO;
    // A touch during an animated scroll holds the list still and presses no card. onTouchEnded
    // resumes the move; onTouchMoved drops it.
    if (m_bAnimatedScrolling) {
        m_pContainer->getActionManager()->pauseTarget(m_pContainer);
        return true;
    }
    if (m_pPressedButton) releaseButton();
    for (Node* card : m_pContainer->getChildren()) {
        auto* button = card->getTag() == kCardTag ? dynamic_cast<SpriteButton*>(card->getChildByTag(kButtonTag)) : nullptr;
        if (button && button->onTouchBegan(touch)) {
            m_pPressedButton = button;
            break;
        }
    }
    return true;
}

void MessageTable::onTouchMoved(engine::Touch* touch) {
    // The drag replaces the held animation. The container was paused in onTouchBegan, so it must
    // be resumed after its actions are stopped, or later actions on it would not run.
    if (m_bAnimatedScrolling) {
        stoppedAnimatedScroll();
        m_pContainer->stopAllActions();
        m_pContainer->getActionManager()->resumeTarget(m_pContainer);
    }
    if (!m_bPressCancelled) {
        // The steps are summed with their signs, so a finger trembling up 6 and down 6 counts as
        // 0. Past the limit the press is given up for the rest of the touch, even if the finger
        // comes back.
        m_tPressDistance = m_tPressDistance + touch->getDelta();
        if (std::fabs(m_tPressDistance.y) > kPressCancelDistance) {
            m_bPressCancelled = true;
            m_tPressDistance = Point::ZERO;
            releaseButton();
        }
    }
    if (m_touches.size() != 1 || m_touches.front() != touch || !m_bDragging) return;
    const Point now = convertTouchToNodeSpace(touch);
    Point move = now - m_tTouchPoint;
    if (!m_bTouchMoved) {
        engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
        const float scale = glView ? (glView->getScaleX() + glView->getScaleY()) / 2.f : 1.f;
        // The move is turned into inches so the threshold feels alike on different screens: 16
        // units at a scale of 1 and 160 dots per inch are 0.1 inch.
        if (std::fabs(move.y) * scale / kScreenDpi < kDragStartInches) return;
        // The distance used up by the threshold is discarded, so the list does not jump when the
        // drag begins.
        move = Point::ZERO;
    }
    m_tTouchPoint = now;
    m_bTouchMoved = true;
    move.x = 0.f;
    const float offset = getContentOffset().y;
    const float lo = minContainerOffset().y;
    const float hi = maxContainerOffset().y;
    // Between the limits the list follows the finger one to one; past them it moves at most half
    // as far. The middle case is a list shorter than the view, where the lowest offset lies above
    // the highest.
    if (offset < lo)
        move.y *= rubberBand(lo - offset, getViewSize().height);
    else if (lo > hi && offset > lo)
        move.y *= rubberBand(lo - offset, getContentSize().height);
    else if (offset > hi)
        move.y *= rubberBand(hi - offset, getViewSize().height);
    // The last step is also the speed with which deaccelerateScrolling starts after release.
    m_tScrollDistance = move;
    setContentOffset(m_pContainer->getPosition() + move, false);
}

void MessageTable::onTouchEnded(engine::Touch* touch) {
    const bool tracked = !m_touches.empty() && m_touches.front() == touch;
    if (tracked) {
        if (m_bAnimatedScrolling)
            m_pContainer->getActionManager()->resumeTarget(m_pContainer);
        else if (m_touches.size() == 1 && m_bTouchMoved)
            schedule(schedule_selector(MessageTable::deaccelerateScrolling));
        else
            relocateContainer(true);
        // Comes after the choice above, which still needs the touch in the list.
        forgetTouch(touch);
    }
    if (SpriteButton* button = m_pPressedButton) {
        m_pPressedButton = nullptr;
        // Keeps the button alive while its activation runs, because it is used again afterwards.
        engine::RefPtr<SpriteButton> keep(button);
        button->setSelected(false);
        buttonActivated(button);
        buttonUnselected(button);
    }
    // Clears m_bDragging before the next frame; deaccelerateScrolling, just scheduled, would
    // otherwise stop at its first step.
    if (m_touches.empty()) resetPress();
}

// Settles the list like a release, but without a fling and without activating the pressed card.
void MessageTable::onTouchCancelled(engine::Touch* touch) {
    const bool tracked = !m_touches.empty() && m_touches.front() == touch;
    if (tracked) relocateContainer(true);
    releaseButton();
    if (tracked) forgetTouch(touch);
    if (m_touches.empty()) resetPress();
}

void MessageTable::releaseButton() {
    SpriteButton* button = m_pPressedButton;
    if (!button) return;
    // Cleared first, so a second call finds nothing to release.
    m_pPressedButton = nullptr;
    button->setSelected(false);
    buttonUnselected(button);
}

// m_tScrollDistance is left alone, since the fling scheduled by onTouchEnded starts from it.
void MessageTable::resetPress() {
    m_bDragging = false;
    m_bTouchMoved = false;
    m_bPressCancelled = false;
    m_tTouchPoint = Point::ZERO;
    m_tPressDistance = Point::ZERO;
}

// Returns the share of a finger's move that the list follows, from 0.5 at the limit down to 0 one
// full span beyond it. At 100 over with a span of 1000 it is 0.45, so a move of 20 shifts the list
// by 9.
float MessageTable::rubberBand(float over, float span) {
    if (span <= 0.f) return 0.f;
    return std::clamp((1.f - std::fabs(over) / span) * 0.5f, 0.f, 0.5f);
}

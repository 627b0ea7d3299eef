// Button states, layout and the touch-to-event mapping.
#include "engine/widgets/ControlButton.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/widgets/LabelFactory.h"
#include "engine/widgets/LabelProtocol.h"
#include "engine/widgets/Scale9Sprite.h"

namespace engine {

namespace {
// Picks title, colour and background from per-state maps and turns touches into control events.
// Setters store their value and call needsLayout, which asks getState what to show, updates the
// children and sizes the button around them. A touch runs through began, moved, and then ended or
// cancelled: m_bPushed marks that one is being tracked and m_bHighlighted that it was last seen
// inside, and the two decide which event a move sends. States without an entry of their own use
// the Normal one.
constexpr int kZoomActionTag = 0x0c0b7001;
}  // namespace

ControlButton* ControlButton::create(Node* label, Scale9Sprite* background) {
    ControlButton* b = new ControlButton();
    if (!b->initWithLabel(label, background)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(LabelFactory::createLabel(title, fontName, fontSize), nullptr);
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    return create(LabelFactory::createLabel("", "Helvetica", 30.f), background);
}

ControlButton::~ControlButton() {
    // Balances the retain made for each map entry; a sprite set for two states was retained twice.
    for (auto& kv : m_backgrounds) kv.second->release();
}

bool ControlButton::initWithLabel(Node* label, Scale9Sprite* background) {
    if (!Control::init()) return false;
    // The label has to be a Node for the tree and a LabelProtocol for its text, so a node without
    // that interface is replaced.
    if (!label || !dynamic_cast<LabelProtocol*>(label)) {
        log("ControlButton: the title needs a label node; using an empty one");
        label = LabelFactory::createLabel("", "Helvetica", 30.f);
    }
    ignoreAnchorPointForPosition(false);
    m_pTitleLabel = label;
    m_pTitleLabel->setAnchorPoint(Point(0.5f, 0.5f));
    addChild(m_pTitleLabel, 1);
    // The label's own text and colour become the Normal entries, because needsLayout writes the
    // map values back to the label.
    m_titles[ControlState::Normal] = dynamic_cast<LabelProtocol*>(label)->getString();
    m_titleColors[ControlState::Normal] = label->getColor();
    if (background) setBackgroundSpriteForState(background, ControlState::Normal);
    // Until this is set needsLayout returns at once, so setting the background above does not lay
    // out a half-built button.
    m_bLaidOut = true;
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    m_titles[state] = title;
    // A Normal title may be showing in another state as the fallback, so it refreshes too.
    if (getState() == state || state == ControlState::Normal) needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    auto it = m_titles.find(state);
    if (it != m_titles.end()) return it->second;
    it = m_titles.find(ControlState::Normal);
    return it != m_titles.end() ? it->second : std::string();
}

std::string ControlButton::getCurrentTitle() const { return getTitleForState(getState()); }

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state) {
    m_titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end()) return it->second;
    it = m_titleColors.find(ControlState::Normal);
    return it != m_titleColors.end() ? it->second : Color3B::WHITE;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        // Leaving early keeps the sprite from being released and then retained again, which could
        // destroy it in between.
        if (it->second == sprite) return;
        // The shown sprite leaves the tree before its map entry goes, so m_pShownBackground never
        // points to a released sprite.
        if (it->second == m_pShownBackground) {
            removeChild(m_pShownBackground, true);
            m_pShownBackground = nullptr;
        }
        it->second->release();
        m_backgrounds.erase(it);
    }
    // A null sprite just clears the entry, and the state falls back to the Normal background.
    if (sprite) {
        // Only the shown background is a child; this reference keeps the others alive while they
        // are out of the tree.
        sprite->retain();
        m_backgrounds[state] = sprite;
    }
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) return it->second;
    it = m_backgrounds.find(ControlState::Normal);
    return it != m_backgrounds.end() ? it->second : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    m_obPreferredSize = size;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    m_bAdjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    m_fMarginH = horizontal;
    m_fMarginV = vertical;
    needsLayout();
}

// Order matters: text first, then the background, then the sizes, since the title's content size
// is read after the new string is set.
void ControlButton::needsLayout() {
    if (!m_bLaidOut || !m_pTitleLabel) return;
    ControlState state = getState();
    if (auto* label = dynamic_cast<LabelProtocol*>(m_pTitleLabel)) label->setString(getTitleForState(state));
    m_pTitleLabel->setColor(getTitleColorForState(state));

    Scale9Sprite* bg = getBackgroundSpriteForState(state);
    // States that share a sprite, for example through the Normal fallback, switch without touching
    // the tree.
    if (bg != m_pShownBackground) {
        if (m_pShownBackground) removeChild(m_pShownBackground, true);
        m_pShownBackground = bg;
        if (bg) {
            // A node has one parent, so a sprite attached elsewhere is detached first, without
            // cleanup.
            if (bg->getParent()) bg->removeFromParentAndCleanup(false);
            // Order 0 puts it below the title, which was added at 1.
            addChild(bg, 0);
            bg->setAnchorPoint(Point(0.5f, 0.5f));
        }
    }

    Size title = m_pTitleLabel->getContentSize();
    Size size = title;
    if (m_pShownBackground) {
        Size bgSize;
        if (m_bAdjustBackgroundImage) {
            // The background wraps the title plus margins and grows to the preferred size. A title
            // of 80x20 with margins 10 and 5 needs 100x30; a preferred size of 120x25 makes it
            // 120x30.
            bgSize = Size(title.width + 2.f * m_fMarginH, title.height + 2.f * m_fMarginV);
            bgSize = Size(std::max(bgSize.width, m_obPreferredSize.width), std::max(bgSize.height, m_obPreferredSize.height));
        } else {
            // Without adjusting, the preferred size counts only if both sides are above zero;
            // otherwise the sprite's current content size stays.
            bgSize = m_obPreferredSize.width > 0.f && m_obPreferredSize.height > 0.f ? m_obPreferredSize
                                                                                    : m_pShownBackground->getContentSize();
        }
        m_pShownBackground->setPreferredSize(bgSize);
        // The button's touch area covers both children, even when the title is larger than its
        // background.
        size = Size(std::max(size.width, bgSize.width), std::max(size.height, bgSize.height));
    } else {
        size = Size(std::max(size.width, m_obPreferredSize.width), std::max(size.height, m_obPreferredSize.height));
    }
    setContentSize(size);
    Point centre(size.width / 2.f, size.height / 2.f);
    m_pTitleLabel->setPosition(centre);
    if (m_pShownBackground) m_pShownBackground->setPosition(centre);
}

void ControlButton::setHighlighted(bool highlighted) {
    // Compared before the base class overwrites the flag; a repeated value must not restart the
    // zoom.
    bool changed = highlighted != m_bHighlighted;
    Control::setHighlighted(highlighted);
    if (!changed || !m_bZoomOnTouchDown) return;
    // A quick press and release would otherwise leave two scale actions running against each
    // other; the tag leaves other actions alone.
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.05f, highlighted ? kZoomScale : 1.f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

bool ControlButton::onTouchBegan(Touch* touch) {
    // m_bPushed refuses a second finger while the first is still tracked. Returning false leaves
    // the touch to others.
    if (!m_bEnabled || m_bPushed || !isVisibleInTree() || !isTouchInside(touch)) return false;
    m_bPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    // A button disabled or selected during the touch loses its highlight and sends no drag events,
    // but m_bPushed stays set so that the end of the touch is still handled.
    if (!m_bEnabled || !m_bPushed || m_bSelected) {
        if (m_bHighlighted) setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(touch);
    // The highlight is the memory of the previous move. A finger that leaves, keeps moving
    // outside, returns and moves on sends DragExit, DragOutside, DragEnter and DragInside.
    if (inside && !m_bHighlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(kControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(kControlEventTouchDragInside);
    } else if (m_bHighlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(kControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(kControlEventTouchDragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch) {
    if (!m_bPushed) return;
    // State is reset before anything is sent, also for a button disabled meanwhile, so the next
    // touch can begin and handlers see a released button.
    m_bPushed = false;
    setHighlighted(false);
    if (!m_bEnabled) return;
    // The send comes last because a handler may drop the button; no member is used after it.
    sendActionsForControlEvents(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch*) {
    if (!m_bPushed) return;
    m_bPushed = false;
    setHighlighted(false);
    // Unlike the end of a touch, a cancel is reported even if the button has been disabled since.
    sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace engine

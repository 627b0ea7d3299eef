// SpriteButton: frames per state, the hit test, and the press, slide and release rules.
#include "core/ui/SpriteButton.h"

#include "core/ui/SpriteButtonDelegate.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Point;
using engine::Rect;
using engine::SpriteFrame;
using engine::Texture2D;

namespace {

// Builds a touchable sprite from up to three frames and turns touches into presses. The factories
// resolve files, textures or names to frames and meet in initWithSpriteFrames; this helper then
// hands out the button or deletes it. Touch events go through the hit test to setSelected, which
// changes the look and runs the repeat timer, and a release goes to finishPress, which fires or
// deactivates. The selected flag means a press is in progress, while the activated flag outlives
// the press and gives a toggle its state.
SpriteButton* finish(SpriteButton* button, bool ok) {
    if (!ok) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

// A temporary sprite does the loading and supplies the frame. A null path gives a null frame,
// which is how optional states are left out.
SpriteFrame* frameOfFile(const char* file) {
    if (!file) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite->displayFrame() : nullptr;
}

SpriteFrame* frameOfTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    // The frame's rectangle is the texture size divided by the scale factor: 200 x 100 at factor 2
    // becomes 100 x 50.
    engine::Size size = texture->getContentSize() / engine::Director::getInstance()->getContentScaleFactor();
    return SpriteFrame::createWithTexture(texture, Rect(Point::ZERO, size));
}

SpriteFrame* frameOfName(const char* name) {
    return name ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) : nullptr;
}

using RepeatEntry = void (SpriteButton::*)(float);

}  // namespace

SpriteButton* SpriteButton::create() {
    auto* b = new SpriteButton();
    return finish(b, b->init());
}

SpriteButton* SpriteButton::create(const char* normal, const char* selected, const char* disabled, bool rectOnly) {
    auto* b = new SpriteButton(rectOnly ? 1 : 0);
    return finish(b, b->init(normal, selected, disabled));
}

SpriteButton* SpriteButton::createWithTextures(Texture2D* normal, Texture2D* selected, Texture2D* disabled) {
    auto* b = new SpriteButton();
    return finish(b, b->initWithTextures(normal, selected, disabled));
}

SpriteButton* SpriteButton::createWithSpriteFrameNames(const char* normal, const char* selected, const char* disabled) {
    auto* b = new SpriteButton();
    return finish(b, b->initWithSpriteFrameNames(normal, selected, disabled));
}

SpriteButton* SpriteButton::createWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected, SpriteFrame* disabled) {
    auto* b = new SpriteButton();
    return finish(b, b->initWithSpriteFrames(normal, selected, disabled));
}

SpriteButton::~SpriteButton() {
    // Balances the references that replaceFrame took.
    safeRelease(m_pNormalFrame);
    safeRelease(m_pSelectedFrame);
    safeRelease(m_pDisabledFrame);
}

bool SpriteButton::init() { return Sprite::init(); }

bool SpriteButton::init(const char* normal, const char* selected, const char* disabled) {
    return initWithSpriteFrames(frameOfFile(normal), frameOfFile(selected), frameOfFile(disabled));
}

bool SpriteButton::initWithTextures(Texture2D* normal, Texture2D* selected, Texture2D* disabled) {
    return initWithSpriteFrames(frameOfTexture(normal), frameOfTexture(selected), frameOfTexture(disabled));
}

bool SpriteButton::initWithSpriteFrameNames(const char* normal, const char* selected, const char* disabled) {
    return initWithSpriteFrames(frameOfName(normal), frameOfName(selected), frameOfName(disabled));
}

bool SpriteButton::initWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected, SpriteFrame* disabled) {
    // Only the normal frame is required; without the others the button keeps its current look in
    // those states.
    if (!normal) {
        engine::log(engine::LogLevel::Warning, "SpriteButton: no normal frame; the button is not made");
        return false;
    }
    Texture2D* texture = normal->getTexture();
    // A file name without a texture means the load failed. A frame with neither goes on to
    // initWithTexture.
    if (!texture && !normal->getTextureFilename().empty()) return false;    // the texture cache logged it
    if (!initWithTexture(texture, normal->getRect())) return false;
    setDisplayFrame(normal);
    replaceFrame(m_pNormalFrame, normal);
    // The frame came from the caller and may be shared, so setTextureRect has to copy it before
    // changing it.
    m_bNormalFrameOwned = false;
    replaceFrame(m_pSelectedFrame, selected);
    replaceFrame(m_pDisabledFrame, disabled);
    m_obTouchRect.size = getContentSize();
    return true;
}

// ---- listener and state ----

void SpriteButton::setListner(engine::Ref* target, engine::SEL_MenuHandler handler) {
    // Stored without taking a reference: the target must outlive the button or be removed with
    // setUnListener.
    m_pListener = target;
    m_pfnHandler = handler;
}

void SpriteButton::setUnListener() {
    m_pListener = nullptr;
    m_pfnHandler = nullptr;
}

// The type is tested because activated sets the flag on the other button types too.
bool SpriteButton::isActivated() const { return m_eButtonType == kSpriteButtonToggle && m_bActivated; }

void SpriteButton::setTouchRect(const Rect& rect) {
    // Rectangle and radius replace each other: setting one clears the other, and with both empty
    // onTouchBegan refuses every touch.
    m_obTouchRect = rect;
    m_fTouchRadius = 0.f;
}

void SpriteButton::setTouchRadius(float radius) {
    m_fTouchRadius = radius;
    m_obTouchRect = Rect::ZERO;
}

void SpriteButton::setEnabled(bool enabled) {
    // Setting the same state again neither changes the frame nor calls the delegate.
    if (enabled == m_bEnabled) return;
    m_bEnabled = enabled;
    if (!enabled) stopRepeat();     // a held repeat button must not go on firing while disabled
    if (m_pDisabledFrame) show(enabled ? m_pNormalFrame : m_pDisabledFrame);
    if (m_pDelegate) {
        if (enabled)
            m_pDelegate->buttonEnabled(this);
        else
            m_pDelegate->buttonDisabled(this);
    }
}

void SpriteButton::setSelected(bool selected) {
    // Recorded even while disabled, but then the frame, the repeat timer and the delegate are left
    // alone.
    m_bSelected = selected;
    if (!m_bEnabled) return;
    if (selected) {
        if (m_pSelectedFrame) show(m_pSelectedFrame);
        if (m_eButtonType == kSpriteButtonRepeat) {
            // The first shot comes with the press and the timer adds the rest: an interval of 0.5
            // fires at about 0, 0.5 and 1 s.
            activated();
            // The inner cast picks the overload taking a float. stopRepeat must name the same one,
            // or the timer would not be found and would go on firing.
            schedule(static_cast<engine::SEL_SCHEDULE>(static_cast<RepeatEntry>(&SpriteButton::activated)),
                     m_fActivatedInterval);
        }
        if (m_pDelegate) m_pDelegate->buttonSelected(this);
    } else {
        // An activated toggle keeps its selected look.
        if (m_pNormalFrame && !isActivated() && !isFrameDisplayed(m_pNormalFrame)) show(m_pNormalFrame);
        if (m_eButtonType == kSpriteButtonRepeat) stopRepeat();
        if (m_pDelegate) m_pDelegate->buttonUnselected(this);
    }
}

void SpriteButton::stopRepeat() {
    unschedule(static_cast<engine::SEL_SCHEDULE>(static_cast<RepeatEntry>(&SpriteButton::activated)));
}

void SpriteButton::activated() {
    // Set before the callbacks, so a listener that asks isActivated on a toggle sees the new
    // state.
    m_bActivated = true;
    // The listener or the delegate may drop the last other reference to the button.
    engine::RefPtr<SpriteButton> keep(this);
    if (m_pListener && m_pfnHandler) (m_pListener->*m_pfnHandler)(this);
    if (m_pDelegate) m_pDelegate->buttonActivated(this);
}

void SpriteButton::activated(float) { activated(); }

void SpriteButton::deactivated() {
    // Reports the change to the delegate alone, and just once per activation; the listener is not
    // called.
    if (!m_bActivated) return;
    m_bActivated = false;
    if (m_pDelegate) m_pDelegate->buttonDeactivated(this);
}

// ---- frames ----

void SpriteButton::show(SpriteFrame* frame) {
    // A null frame leaves the current look in place.
    if (frame) setDisplayFrame(frame);
}

void SpriteButton::replaceFrame(SpriteFrame*& field, SpriteFrame* frame) { engine::assignRetained(field, frame); }

void SpriteButton::setNormalFrame(SpriteFrame* frame) {
    replaceFrame(m_pNormalFrame, frame);
    m_bNormalFrameOwned = false;
    // The new frame appears at once only if its state is the current one; otherwise it waits for
    // the next state change. The other two setters work alike.
    if (m_bEnabled && !m_bSelected) show(frame);
}

void SpriteButton::setSelectedFrame(SpriteFrame* frame) {
    replaceFrame(m_pSelectedFrame, frame);
    if (m_bEnabled && m_bSelected) show(frame);
}

void SpriteButton::setDisabledFrame(SpriteFrame* frame) {
    replaceFrame(m_pDisabledFrame, frame);
    if (!m_bEnabled) show(frame);
}

void SpriteButton::setTextureRect(const Rect& rect) {
    Sprite::setTextureRect(rect);
    if (m_pNormalFrame) {
        // The frame may be the cache's, shared by every sprite of that name: change a copy.
        if (!m_bNormalFrameOwned) {
            // The copy is made once; later calls change it directly until a new normal frame is
            // set and clears the flag.
            SpriteFrame* copy = m_pNormalFrame->clone();
            replaceFrame(m_pNormalFrame, copy);
            m_bNormalFrameOwned = true;
        }
        // Without this, the next return to the normal look would bring back the old rectangle.
        m_pNormalFrame->setRect(rect);
    }
    // The touch area follows the new size unless a radius is in use; the rectangle's origin is
    // kept.
    if (m_fTouchRadius <= 0.f) m_obTouchRect.size = rect.size;
}

// ---- touches ----

bool SpriteButton::isTouchInside(engine::Touch* touch) const {
    Point p = convertTouchToNodeSpace(touch);
    // The circle is centred on the content, and its edge counts as outside. For a 100 x 60 button
    // with radius 30 the centre is (50, 30): a touch at (70, 50) gives 800 < 900 and hits, while
    // (50, 60) gives exactly 900 and misses.
    if (m_fTouchRadius > 0.f && !m_bRectOnly) {
        Point centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
        float dx = p.x - centre.x, dy = p.y - centre.y;
        return dx * dx + dy * dy < m_fTouchRadius * m_fTouchRadius;
    }
    return m_obTouchRect.containsPoint(p);
}

bool SpriteButton::onTouchBegan(engine::Touch* touch) {
    if (!m_bEnabled || !isVisibleInTree()) return false;
    bool hasArea = m_fTouchRadius > 0.f || !(m_obTouchRect.size == engine::Size::ZERO);
    if (!hasArea) return false;
    if (!isTouchInside(touch)) return false;
    // For a repeat button this already fires the first activation.
    setSelected(true);
    return true;
}

void SpriteButton::onTouchMoved(engine::Touch* touch) {
    if (!m_bEnabled) return;
    bool inside = isTouchInside(touch);
    // Sliding off ends the press without activating, so lifting outside does nothing; sliding back
    // on presses again, and a repeat button then fires anew.
    if (m_bSelected && !inside)
        setSelected(false);
    else if (!m_bSelected && inside)
        setSelected(true);
}

void SpriteButton::onTouchEnded(engine::Touch*) { finishPress(); }

void SpriteButton::onTouchCancelled(engine::Touch*) { finishPress(); }

void SpriteButton::finishPress() {
    if (!m_bSelected) return;
    // The callbacks may drop the last other reference, yet setSelected still runs on the button
    // afterwards.
    engine::RefPtr<SpriteButton> keep(this);
    if (!m_bEnabled) {
        // Disabled during the press: it ends without firing.
        m_bSelected = false;
        return;
    }
    // A toggle alternates: the first press finds the flag down and activates, the next one
    // deactivates. A repeat button already fired while held, so its release deactivates instead of
    // firing once more. Other types activate on each release.
    if ((m_eButtonType == kSpriteButtonToggle || m_eButtonType == kSpriteButtonRepeat) && m_bActivated)
        deactivated();
    else
        activated();
    // Comes after the flag is settled, because it decides the look: a toggle just activated keeps
    // its selected frame, one just deactivated returns to the normal frame.
    setSelected(false);
}

void SpriteButton::onEnter() {
    Sprite::onEnter();
    // The flag keeps the button from being added twice and tells onExit whether there is anything
    // to remove.
    if (m_bTouchEnabled && !m_bRegistered) {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
        m_bRegistered = true;
    }
}

void SpriteButton::onExit() {
    if (m_bRegistered) {
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        m_bRegistered = false;
    }
    // The press can never be released now: end it without firing, or a held repeat button
    // would fire for ever once it is back on stage.
    if (m_bSelected) {
        stopRepeat();
        // Cleared directly instead of through setSelected, so the delegate gets no
        // buttonUnselected call while the button leaves the stage.
        m_bSelected = false;
        if (m_pNormalFrame && m_bEnabled && !isActivated()) show(m_pNormalFrame);
    }
    Sprite::onExit();
}

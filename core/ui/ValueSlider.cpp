// ValueSlider: layout of its three nodes, the value-to-width rule and thumb dragging.
#include "core/ui/ValueSlider.h"

#include "core/ui/ValueSliderDelegate.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using engine::Point;
using engine::Size;

ValueSlider* ValueSlider::create(engine::Node* thumb, engine::Node* progress, engine::Node* background) {
    auto* slider = new ValueSlider();
    if (!slider->initWithNodes(thumb, progress, background)) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

ValueSlider::~ValueSlider() {
    safeRelease(m_pThumb);
    safeRelease(m_pProgress);
}

bool ValueSlider::initWithNodes(engine::Node* thumb, engine::Node* progress, engine::Node* background) {
    if (!thumb || !progress || !background) {
        engine::log(engine::LogLevel::Warning, "ValueSlider: the thumb, progress and background are all needed");
        return false;
    }
    if (!init()) return false;
    setContentSize(progress->getContentSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    const Size& size = getContentSize();
    progress->setAnchorPoint(Point(0.f, 0.5f));
    progress->setPosition(0.f, size.height / 2.f);
    thumb->setPositionY(progress->getPositionY());
    background->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(background, -1);
    addChild(progress);
    addChild(thumb);
    setThumb(thumb);
    setProgress(progress);
    setValue(1.f);
    return true;
}

void ValueSlider::setThumb(engine::Node* thumb) { engine::assignRetained(m_pThumb, thumb); }

void ValueSlider::setProgress(engine::Node* progress) { engine::assignRetained(m_pProgress, progress); }

void ValueSlider::setValue(float value) {
    if (!(value > m_fMinimum)) value = m_fMinimum;     // NaN too
    if (value > m_fMaximum) value = m_fMaximum;
    if (value == m_fValue) return;
    m_fValue = value;
    const Size& size = getContentSize();
    float width = m_fThumbOffset + value * (size.width - 2.f * m_fThumbOffset);
    if (m_pProgress) m_pProgress->setContentSize(Size(width, size.height));
    if (m_pThumb) m_pThumb->setPositionX(width);
    if (m_pDelegate) m_pDelegate->sliderValueUpdated(this, value);
}

// ---- touches ----

bool ValueSlider::onTouchBegan(engine::Touch* touch) {
    if (!m_pThumb || !isVisibleInTree()) return false;
    if (!m_pThumb->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) return false;
    if (m_pDelegate) m_pDelegate->sliderTouchBegan(this);
    return true;
}

void ValueSlider::onTouchMoved(engine::Touch* touch) {
    float width = getContentSize().width;
    if (width > 0.f) {
        float dx = convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getPreviousLocation()).x;
        setValue(m_fValue + dx / width);
    }
    if (m_pDelegate) m_pDelegate->sliderTouchMoved(this);
}

void ValueSlider::onTouchEnded(engine::Touch*) {
    if (m_pDelegate) m_pDelegate->sliderReleased(this);
}

void ValueSlider::onTouchCancelled(engine::Touch*) {
    if (m_pDelegate) m_pDelegate->sliderReleased(this);
}

void ValueSlider::onEnter() {
    Node::onEnter();
    if (!m_bRegistered) {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        m_bRegistered = true;
    }
}

void ValueSlider::onExit() {
    if (m_bRegistered) {
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        m_bRegistered = false;
    }
    Node::onExit();
}

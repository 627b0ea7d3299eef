// The notes counter: a row of number and icon whose width is measured after every change, and
// whose parts take the row's opacity so that the row fades and dims as one.
#include "core/ui/NotesCounter.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::Size;

namespace {

// Builds a label and an optional icon as children of one node, then places them side by side.
// Creation and each text change both end in layout, which measures the parts and sets the node's
// content size, so a parent that aligns the row must read the size again after a change.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";

float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    // Callers divide by this, so a scale of zero or less becomes 1.
    return s > 0.f ? s : 1.f;
}

}  // namespace

NotesCounter* NotesCounter::create(const std::string& text, float fontSize, const engine::Color3B& colour, Order order,
                                   float padding) {
    NotesCounter* counter = new NotesCounter();
    // Order and padding must be in place before initCounter, whose layout call reads them.
    counter->m_eOrder = order;
    counter->m_fPadding = padding;
    if (!counter->initCounter(text, fontSize, colour)) {
        delete counter;
        return nullptr;
    }
    counter->autorelease();
    return counter;
}

bool NotesCounter::initCounter(const std::string& text, float fontSize, const engine::Color3B& colour) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    const float s = screenScale();
    m_pLabel = engine::LabelTTF::create(text, kFont, fontSize * s);
    if (!m_pLabel) return false;
    // A font size of 20 at scale 2 is rendered at 40 and drawn at half size, so it keeps its
    // design size.
    m_pLabel->setScale(1.f / s);
    m_pLabel->setAnchorPoint(Point(0.f, 0.5f));
    m_pLabel->setColor(colour);
    m_pLabel->setCascadeOpacityEnabled(true);
    addChild(m_pLabel, 0, 1);
    m_pIcon = engine::Sprite::create(kIcon);
    if (m_pIcon) {
        m_pIcon->setScale(kIconScale);
        m_pIcon->setAnchorPoint(Point(0.f, 0.5f));
        m_pIcon->setColor(colour);
        m_pIcon->setCascadeOpacityEnabled(true);
        addChild(m_pIcon, 0, 2);
    }
    layout();
    return true;
}

void NotesCounter::setText(const std::string& text) {
    if (!m_pLabel) return;
    m_pLabel->setString(text);
    layout();
}

std::string NotesCounter::getText() const { return m_pLabel ? m_pLabel->getString() : std::string(); }

void NotesCounter::layout() {
    const float labelW = m_pLabel->getContentSize().width * m_pLabel->getScaleX();
    const float labelH = m_pLabel->getContentSize().height * m_pLabel->getScaleY();
    const float iconW = m_pIcon ? m_pIcon->getContentSize().width * kIconScale : 0.f;
    const float iconH = m_pIcon ? m_pIcon->getContentSize().height * kIconScale : 0.f;
    const float height = std::max(labelH, iconH);
    // Without an icon the gap goes too, leaving the row exactly as wide as the number.
    const float gap = m_pIcon ? m_fPadding : 0.f;
    // A label 40 wide, a gap of 10 and a 50-wide picture at 0.6 make 40 + 10 + 30 = 80. The icon
    // then starts at 50, or with the icon first the number starts at 40.
    setContentSize(Size(labelW + gap + iconW, height));
    const bool numberFirst = m_eOrder == Order::NumberThenIcon;
    m_pLabel->setPosition(Point(numberFirst ? 0.f : iconW + gap, height / 2.f));
    if (m_pIcon) m_pIcon->setPosition(Point(numberFirst ? labelW + gap : 0.f, height / 2.f));
}

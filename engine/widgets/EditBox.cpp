// Edit box text rules, the single keyboard focus, and tap-to-focus.
#include "engine/widgets/EditBox.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/LabelFactory.h"
#include "engine/widgets/LabelProtocol.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/Utf8Text.h"

namespace engine {

namespace {
EditBox* s_pFocused = nullptr;    // not retained; cleared when the box leaves the scene or dies
EditBox::FocusListener& focusListener() {
    static EditBox::FocusListener s_listener;
    return s_listener;
}
void focusChanged(EditBox* box) {
    if (focusListener()) focusListener()(box);
}
constexpr float kTextInset = 5.f;
const char* const kBullet = "\xE2\x97\x8F";

void setLabelString(Node* label, const std::string& s) {
    if (auto* p = dynamic_cast<LabelProtocol*>(label)) p->setString(s);
}
}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    EditBox* e = new EditBox();
    if (!e->initWithSize(size, normal, pressed, disabled)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

EditBox::~EditBox() {
    if (s_pFocused != this) return;
    s_pFocused = nullptr;
    focusChanged(nullptr);
}

EditBox* EditBox::getFocused() { return s_pFocused; }

void EditBox::sendTextToFocused(const std::string& utf8) {
    if (s_pFocused) s_pFocused->insertText(utf8);
}

void EditBox::sendBackspaceToFocused() {
    if (s_pFocused) s_pFocused->deleteBackward();
}

void EditBox::setFocusListener(FocusListener listener) { focusListener() = std::move(listener); }

bool EditBox::initWithSize(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    if (!Control::init()) return false;
    ignoreAnchorPointForPosition(false);
    setContentSize(size);
    Scale9Sprite* given[3] = {normal, pressed, disabled};
    for (int i = 0; i < 3; ++i) {
        if (!given[i]) continue;
        if (given[i]->getParent()) given[i]->removeFromParentAndCleanup(false);
        m_pBackgrounds[i] = given[i];
        given[i]->setAnchorPoint(Point::ZERO);
        given[i]->setPosition(Point::ZERO);
        given[i]->setPreferredSize(size);
        addChild(given[i], -1);
    }
    m_pLabel = LabelFactory::createLabel("", m_sFontName, m_fFontSize);
    m_pPlaceholderLabel = LabelFactory::createLabel("", m_sPlaceholderFontName, m_fPlaceholderFontSize);
    for (Node* l : {m_pLabel, m_pPlaceholderLabel}) {
        l->setAnchorPoint(Point(0.f, 0.5f));
        l->setPosition(Point(kTextInset, size.height / 2.f));
        addChild(l, 1);
    }
    refreshLabels();
    needsLayout();
    return true;
}

std::string EditBox::filtered(const std::string& utf8) const {
    const char* allowed = nullptr;
    switch (m_eInputMode) {
        case EditBoxInputMode::Numeric: allowed = "0123456789"; break;
        case EditBoxInputMode::Decimal: allowed = "0123456789.-"; break;
        case EditBoxInputMode::PhoneNumber: allowed = "0123456789+*#-() "; break;
        default: break;
    }
    std::string out;
    for (char c : utf8) {
        if (c == '\n' || c == '\r') continue;
        if (allowed && !std::strchr(allowed, c)) continue;
        out += c;
    }
    return out;
}

void EditBox::setText(const std::string& utf8) {
    std::string text = filtered(utf8);
    if (m_nMaxLength > 0) text = Utf8Text::prefix(text, static_cast<size_t>(m_nMaxLength));
    m_sText = text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    m_sPlaceHolder = utf8;
    refreshLabels();
}

void EditBox::setMaxLength(int maxLength) {
    if (maxLength < 0) {
        log("EditBox: maximum length %d refused; no limit", maxLength);
        maxLength = 0;
    }
    m_nMaxLength = maxLength;
    if (m_nMaxLength > 0 && Utf8Text::countCodePoints(m_sText) > static_cast<size_t>(m_nMaxLength)) setText(m_sText);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    m_eInputFlag = flag;
    refreshLabels();
}

void EditBox::setFont(const std::string& name, float size) {
    m_sFontName = name;
    m_fFontSize = size > 0.f ? size : m_fFontSize;
    Node* label = LabelFactory::createLabel("", m_sFontName, m_fFontSize);
    label->setAnchorPoint(m_pLabel->getAnchorPoint());
    label->setPosition(m_pLabel->getPosition());
    removeChild(m_pLabel, true);
    m_pLabel = label;
    addChild(label, 1);
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    m_sPlaceholderFontName = name;
    m_fPlaceholderFontSize = size > 0.f ? size : m_fPlaceholderFontSize;
    Node* label = LabelFactory::createLabel("", m_sPlaceholderFontName, m_fPlaceholderFontSize);
    label->setAnchorPoint(m_pPlaceholderLabel->getAnchorPoint());
    label->setPosition(m_pPlaceholderLabel->getPosition());
    removeChild(m_pPlaceholderLabel, true);
    m_pPlaceholderLabel = label;
    addChild(label, 1);
    refreshLabels();
}

void EditBox::setFontColor(const Color3B& color) {
    m_tFontColor = color;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_tPlaceholderColor = color;
    refreshLabels();
}

void EditBox::refreshLabels() {
    if (!m_pLabel || !m_pPlaceholderLabel) return;
    std::string shown = m_sText;
    if (m_eInputFlag == EditBoxInputFlag::Password) {
        shown.clear();
        for (size_t i = Utf8Text::countCodePoints(m_sText); i > 0; --i) shown += kBullet;
    }
    setLabelString(m_pLabel, shown);
    setLabelString(m_pPlaceholderLabel, m_sPlaceHolder);
    m_pLabel->setColor(m_tFontColor);
    m_pPlaceholderLabel->setColor(m_tPlaceholderColor);
    m_pLabel->setVisible(!m_sText.empty());
    m_pPlaceholderLabel->setVisible(m_sText.empty());
}

Node* EditBox::getShownLabel() const { return m_sText.empty() ? m_pPlaceholderLabel : m_pLabel; }

std::string EditBox::getShownString() const {
    auto* p = dynamic_cast<LabelProtocol*>(getShownLabel());
    return p ? p->getString() : std::string();
}

void EditBox::needsLayout() {
    int shown = 0;
    ControlState s = getState();
    if (s == ControlState::Highlighted && m_pBackgrounds[1]) shown = 1;
    if (s == ControlState::Disabled && m_pBackgrounds[2]) shown = 2;
    for (int i = 0; i < 3; ++i)
        if (m_pBackgrounds[i]) m_pBackgrounds[i]->setVisible(i == shown);
}

bool EditBox::attachWithIME() {
    if (!m_bEnabled) return false;
    if (s_pFocused == this) return true;
    if (s_pFocused) s_pFocused->detachWithIME();
    s_pFocused = this;
    focusChanged(this);
    if (m_pDelegate) m_pDelegate->editBoxEditingDidBegin(this);
    return true;
}

void EditBox::detachWithIME() {
    if (s_pFocused != this) return;
    s_pFocused = nullptr;
    focusChanged(nullptr);
    if (m_pDelegate) m_pDelegate->editBoxEditingDidEnd(this);
}

bool EditBox::isAttached() const { return s_pFocused == this; }

void EditBox::insertText(const std::string& utf8) {
    if (!isAttached()) return;
    size_t newline = utf8.find_first_of("\r\n");
    std::string typed = filtered(utf8.substr(0, newline));
    if (!typed.empty()) {
        std::string text = m_sText + typed;
        if (m_nMaxLength > 0) text = Utf8Text::prefix(text, static_cast<size_t>(m_nMaxLength));
        if (text != m_sText) {
            m_sText = text;
            refreshLabels();
            if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_sText);
        }
    }
    if (newline != std::string::npos) {
        // The delegate may drop the box from the scene: keep it alive through both calls.
        retain();
        if (m_pDelegate) m_pDelegate->editBoxReturn(this);
        detachWithIME();
        release();
    }
}

void EditBox::deleteBackward() {
    if (!isAttached() || m_sText.empty()) return;
    m_sText = Utf8Text::dropLast(m_sText);
    refreshLabels();
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_sText);
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!m_bEnabled || m_bPushed || !isVisibleInTree() || !isTouchInside(touch)) return false;
    m_bPushed = true;
    setHighlighted(true);
    return true;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (!m_bPushed) return;
    m_bPushed = false;
    setHighlighted(false);
    if (isTouchInside(touch)) {
        sendActionsForControlEvents(kControlEventTouchUpInside);
        attachWithIME();
    }
}

void EditBox::onTouchCancelled(Touch*) {
    m_bPushed = false;
    setHighlighted(false);
}

void EditBox::onExit() {
    detachWithIME();
    Control::onExit();
}

}  // namespace engine

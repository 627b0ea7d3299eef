// Message box layout, entrance and exit, and its button touches.
#include "core/ui/PopupLayer.h"

#include <algorithm>
#include <vector>

#include "core/ui/CascadingScale9Sprite.h"
#include "core/ui/PopupDelegate.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"

using namespace engine;

namespace {

// Builds a modal box as a full-window dimming layer with a centred panel, then drives it through
// entrance, button press and exit. Setup measures the texts first, because the panel's height and
// the positions in it follow from them. show adds the box to the running scene and animates it in;
// a touch let go on a button tells the delegate its index and starts dismiss, which reports the
// end and removes the box. Touches do nothing while the panel animates. Every box alive is listed,
// so a departing delegate can be unhooked from all of them.
constexpr float kPanelWidth = 540.f;
constexpr float kRowHeight = 88.f;            // the button row, and the empty background above it
constexpr float kTextWidth = 440.f;
constexpr float kTitleTop = 44.f;             // from the panel's top to the title's top
constexpr float kMessageGap = 30.f;           // under the title, and the message's extra room
constexpr float kMessageExtra = 5.f;          // added to the message label's own height
constexpr float kTitleFontSize = 36.f;
constexpr float kMessageFontSize = 30.f;
constexpr float kButtonFontSize = 32.f;
constexpr float kButtonTextMargin = 50.f;
constexpr uint8_t kDimmedOpacity = 128;
constexpr uint8_t kPanelStartOpacity = 64;
constexpr float kPanelStartScale = 1.25f;
constexpr float kPanelEndScale = 0.75f;
const Color3B kDividerColor(166, 166, 166);
const Color3B kPressedColor(232, 232, 232);
const Color3B kMessageColor(64, 64, 64);
const Color3B kFirstButtonColor(40, 140, 255);
const Color3B kSecondButtonColor(40, 130, 255);
const char* const kTitleFont = "Arial";
const char* const kMessageFont = "Helvetica Neue";

// Pieces of the disc picture and their stretchable centres (picture points, origin top-left).
const Rect kBackgroundRect(0, 0, 32, 16), kBackgroundInsets(15, 15, 1, 1);
const Rect kLeftButtonRect(0, 16, 16, 16), kLeftButtonInsets(15, 0, 1, 1);
const Rect kRightButtonRect(16, 16, 16, 16), kRightButtonInsets(0, 0, 1, 1);
const Rect kWideButtonRect(0, 16, 32, 16), kWideButtonInsets(16, 0, 1, 1);

// Every box alive, so a delegate going away reaches boxes outside the running scene too.
std::vector<PopupLayer*>& liveBoxes() {
    // Created on first use, so it is ready whatever order the program's static objects are built
    // in.
    static std::vector<PopupLayer*> s_boxes;
    return s_boxes;
}

// Text is rendered at screen resolution: made at the size times the view's scale, drawn back
// at its inverse.
float viewScale() {
    GLView* view = Director::getInstance()->getOpenGLView();
    float s = view ? view->getScaleX() : 1.f;
    // Callers divide by this, so a scale of zero or less becomes 1.
    return s > 0.f ? s : 1.f;
}

LabelTTF* makeLabel(const char* text, const char* font, float size, float wrapWidth, const Color3B& colour) {
    const float s = viewScale();
    // The wrap width grows with the font, so the lines break much as they would at scale 1: 440 at
    // scale 2 is laid out in 880 and drawn at half size.
    LabelTTF* label = LabelTTF::create(text, font, size * s, Size(wrapWidth * s, 0.f), TextHAlignment::Center);
    if (!label) return nullptr;
    label->setScale(1.f / s);
    label->setColor(colour);
    label->setCascadeOpacityEnabled(true);
    return label;
}

// A label that was not made counts as no height, so the sums below need no special case.
float designHeight(const LabelTTF* label) { return label ? label->getContentSize().height * label->getScaleY() : 0.f; }

// A slice of the box picture; without the picture (no GL, a missing file) the box still lays
// out and takes touches, it only draws nothing there.
CascadingScale9Sprite* makeSlice(const Rect& rect, const Rect& insets, bool& missing) {
    // Once one load has failed the flag stays set, so the later slices go straight to the empty
    // sprite and the caller logs a single line.
    CascadingScale9Sprite* sprite = missing ? nullptr : CascadingScale9Sprite::create(kImageFilePath, rect);
    if (sprite) {
        sprite->setCapInsets(insets);
    } else {
        missing = true;
        sprite = CascadingScale9Sprite::createWithTexture(nullptr, rect, insets);
    }
    return sprite;
}

LayerColor* makeDivider(float width, float height) {
    LayerColor* line = LayerColor::create(Color4B(kDividerColor.r, kDividerColor.g, kDividerColor.b, 255), width, height);
    line->setCascadeOpacityEnabled(true);
    return line;
}

}  // namespace

// Listing in the constructor and unlisting in the destructor also covers a box whose setup fails
// and one that is never shown.
PopupLayer::PopupLayer() { liveBoxes().push_back(this); }

PopupLayer::~PopupLayer() {
    auto& boxes = liveBoxes();
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

PopupLayer* PopupLayer::create(const char* title, const char* message, PopupDelegate* delegate,
                               const char* firstButton, const char* secondButton) {
    auto* box = new PopupLayer();
    if (!box->initWithTexts(title, message, delegate, firstButton, secondButton)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool PopupLayer::initWithTexts(const char* title, const char* message, PopupDelegate* delegate,
                               const char* firstButton, const char* secondButton) {
    const Size win = Director::getInstance()->getWinSize();
    // Starts fully transparent; show fades the dimming in.
    if (!initWithColor(Color4B(0, 0, 0, 0), win.width, win.height)) return false;
    m_pDelegate = delegate;

    // The panel's own opacity is not taken from the dimming layer; its pieces take the panel's.
    m_pPanel = Node::create();
    // The centred anchor makes the entrance and exit scaling grow and shrink about the middle of
    // the window.
    m_pPanel->setAnchorPoint(Point(0.5f, 0.5f));
    m_pPanel->setPosition(Point(win.width / 2.f, win.height / 2.f));
    addChild(m_pPanel);

    // The spare row height ends up as 44 above the title and 44 under the message. With a title 40
    // high and a message 65 high the background is 88 + 40 + 65 + 30 = 223 and the panel 311. The
    // title's top is then at 267, the message's at 197 and its bottom at 132, which is 44 above
    // the button row.
    float backgroundHeight = kRowHeight;
    if (title) {
        m_pTitleLabel = makeLabel(title, kTitleFont, kTitleFontSize, kTextWidth, Color3B::BLACK);
        if (m_pTitleLabel) {
            m_pTitleLabel->setAnchorPoint(Point(0.5f, 1.f));
            backgroundHeight += designHeight(m_pTitleLabel);
        }
    }
    if (message) {
        m_pMessageLabel = makeLabel(message, kMessageFont, kMessageFontSize, kTextWidth, kMessageColor);
        if (m_pMessageLabel) {
            m_pMessageLabel->setAnchorPoint(Point(0.5f, 1.f));
            const float s = viewScale();
            // The content height is in rendered units already, so only the width and the extra
            // room are multiplied by the scale.
            m_pMessageLabel->setDimensions(
                Size(kTextWidth * s, m_pMessageLabel->getContentSize().height + kMessageExtra * s));
            backgroundHeight += designHeight(m_pMessageLabel) + kMessageGap;
        }
    }
    const float panelHeight = kRowHeight + backgroundHeight;
    // Shared by all the slices below, so it is final only after the last button is made.
    bool missing = false;
    m_pPanel->setContentSize(Size(kPanelWidth, panelHeight));

    m_pBackground = makeSlice(kBackgroundRect, kBackgroundInsets, missing);
    m_pBackground->setContentSize(Size(kPanelWidth, backgroundHeight));
    m_pBackground->setAnchorPoint(Point(0.5f, 0.f));
    m_pBackground->setPosition(Point(kPanelWidth / 2.f, kRowHeight));
    m_pPanel->addChild(m_pBackground);

    LayerColor* rowTop = makeDivider(kPanelWidth, 1.f);
    rowTop->setPosition(Point(0.f, kRowHeight));
    m_pPanel->addChild(rowTop, 1);

    const float titleTop = panelHeight - kTitleTop;
    if (m_pTitleLabel) {
        m_pTitleLabel->setPosition(Point(kPanelWidth / 2.f, titleTop));
        m_pPanel->addChild(m_pTitleLabel, 1);
    }
    if (m_pMessageLabel) {
        m_pMessageLabel->setPosition(Point(kPanelWidth / 2.f, titleTop - designHeight(m_pTitleLabel) - kMessageGap));
        m_pPanel->addChild(m_pMessageLabel, 1);
    }

    const char* firstText = firstButton ? firstButton : "OK";
    // The presence of a second caption picks the form: two halves with a line between them, or one
    // button over the full width.
    if (secondButton) {
        m_pButton0 = makeSlice(kLeftButtonRect, kLeftButtonInsets, missing);
        m_pButton0->setContentSize(Size(kPanelWidth / 2.f, kRowHeight));
        // Anchored at its bottom right corner, so the position set after both branches, the
        // panel's middle, puts it over the left half.
        m_pButton0->setAnchorPoint(Point(1.f, 0.f));
        m_pButton1 = makeSlice(kRightButtonRect, kRightButtonInsets, missing);
        m_pButton1->setContentSize(Size(kPanelWidth / 2.f, kRowHeight));
        m_pButton1->setAnchorPoint(Point(0.f, 0.f));
        m_pButton1->setPosition(Point(kPanelWidth / 2.f, 0.f));
        // The last argument is the tag, which onTouchEnded hands to the delegate as the button's
        // index; the first button gets 0.
        m_pPanel->addChild(m_pButton1, 0, 1);
        LayerColor* between = makeDivider(1.f, kRowHeight);
        between->setPosition(Point(kPanelWidth / 2.f - 1.f, 0.f));   // on whole pixels at scale 1
        m_pPanel->addChild(between, 1);
    } else {
        m_pButton0 = makeSlice(kWideButtonRect, kWideButtonInsets, missing);
        m_pButton0->setContentSize(Size(kPanelWidth, kRowHeight));
        m_pButton0->setAnchorPoint(Point(0.5f, 0.f));
    }
    m_pButton0->setPosition(Point(kPanelWidth / 2.f, 0.f));
    m_pPanel->addChild(m_pButton0, 0, 0);

    // Captions sit on the panel above their buttons, so a pressed button's tint leaves them be.
    auto caption = [&](CascadingScale9Sprite* button, const char* text, const Color3B& colour) {
        const float s = viewScale();
        LabelTTF* label = LabelTTF::create(text, kTitleFont, kButtonFontSize * s);
        if (!label) return;
        label->setColor(colour);
        label->setCascadeOpacityEnabled(true);
        // Read from the button's placed frame, so a caption can be made only after its button has
        // its size, anchor and position.
        const Rect box = button->getBoundingBox();
        const float widest = box.size.width - kButtonTextMargin;
        float scale = 1.f / s;
        // Shrinks only captions that are too wide. Half a panel leaves 270 - 50 = 220; a label
        // rendered 500 wide at scale 2 would draw at 250, so its scale drops from 0.5 to 220 / 500
        // = 0.44. The width test also keeps an empty caption out of the division.
        if (label->getContentSize().width * scale > widest && label->getContentSize().width > 0.f)
            scale = widest / label->getContentSize().width;
        label->setScale(scale);
        label->setPosition(Point(box.getMidX(), box.getMidY()));
        m_pPanel->addChild(label, 2);
    };
    if (missing) log(LogLevel::Warning, "PopupLayer: no picture \"%s\"; the box is drawn without it", kImageFilePath);
    caption(m_pButton0, firstText, kFirstButtonColor);
    if (m_pButton1) caption(m_pButton1, secondButton, kSecondButtonColor);

    claimTouches(kTouchPriority);
    return true;
}

void PopupLayer::showNotice(const std::string& title, const std::string& message, const std::string& button, int tag) {
    // These pointers are not null even for empty strings, so an empty button text stays empty and
    // does not become "OK".
    PopupLayer* box = create(title.c_str(), message.c_str(), nullptr, button.c_str(), nullptr);
    // If no scene is running, show only logs, and the autoreleased box goes away by itself.
    if (box) box->show(tag);
}

CascadingScale9Sprite* PopupLayer::getButton(int index) const {
    return index == 0 ? m_pButton0 : index == 1 ? m_pButton1 : nullptr;
}

void PopupLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void PopupLayer::show(int tag) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log(LogLevel::Warning, "PopupLayer: no running scene to show the box in");
        return;
    }
    // A box that already has a parent keeps its place and its tag; a second show only logs.
    if (getParent()) {
        log(LogLevel::Warning, "PopupLayer: the box (tag %d) is already shown", getTag());
        return;
    }
    setTag(tag);
    scene->addChild(this, kPopupZOrder, tag);
    // The dimming and the panel fade separately, the layer to half opacity and the panel to full.
    runAction(FadeTo::create(kAnimationTime, kDimmedOpacity));
    // The starting scale and opacity are set before the actions run, so the entrance begins from
    // 1.25 and 64 whatever the panel had before.
    m_pPanel->setScale(kPanelStartScale);
    m_pPanel->setOpacity(kPanelStartOpacity);
    m_pPanel->runAction(EaseSineOut::create(
        Spawn::create(ScaleTo::create(kAnimationTime, 1.f), FadeTo::create(kAnimationTime, 255))));
}

void PopupLayer::dismiss() {
    // A repeated call during the exit does nothing, so the delegate is not told twice and the fade
    // does not start over.
    if (m_bDismissing) return;
    m_bDismissing = true;
    if (m_pPressedButton) m_pPressedButton->setColor(Color3B::WHITE);
    m_pPressedButton = nullptr;
    // An entrance still under way would pull scale and opacity against the exit, so it is stopped
    // and the exit goes on from the values reached.
    stopAllActions();
    m_pPanel->stopAllActions();
    // The delegate is told after the fade but before RemoveSelf, while the box is still in its
    // scene.
    runAction(Sequence::create(FadeTo::create(kAnimationTime, 0), CallFunc::create([this] { afterDismissed(); }),
                               RemoveSelf::create()));
    m_pPanel->runAction(EaseSineOut::create(
        Spawn::create(ScaleTo::create(kAnimationTime, kPanelEndScale), FadeTo::create(kAnimationTime, 0))));
}

void PopupLayer::afterDismissed() {
    // The delegate is looked up only now, so one cleared during the fade is not called.
    if (m_pDelegate) m_pDelegate->popupLayerDismissed(this);
}

PopupLayer* PopupLayer::getPopupLayer(int tag) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        // Other children may carry the same tag, so a node that is not a box, or a hidden box, is
        // passed over and the search goes on. A box fading out is still found until it is removed.
        if (child->getTag() != tag) continue;
        auto* box = dynamic_cast<PopupLayer*>(child);
        if (box && box->isVisible()) return box;
    }
    return nullptr;
}

// Boxes hold a plain pointer to their delegate, so a delegate must call this before it is
// destroyed. The boxes stay up and still close, without telling anyone.
void PopupLayer::cleanDelegate(PopupDelegate* delegate) {
    if (!delegate) return;
    for (PopupLayer* box : liveBoxes()) {
        if (box->m_pDelegate == delegate) box->m_pDelegate = nullptr;
    }
}

// The panel's actions cover the entrance; the flag covers the exit up to the removal, even if the
// panel's own actions end first.
bool PopupLayer::isAnimating() const { return m_bDismissing || m_pPanel->getNumberOfRunningActions() > 0; }

CascadingScale9Sprite* PopupLayer::buttonAt(Touch* touch) const {
    for (CascadingScale9Sprite* button : {m_pButton1, m_pButton0}) {
        if (!button) continue;
        // Measured in the button's own space, so the panel's position and scale need no correction
        // here.
        const Point p = button->convertTouchToNodeSpace(touch);
        const Size& size = button->getContentSize();
        // The edges do not count, so a touch exactly on the line between two buttons presses
        // neither.
        if (p.x > 0.f && p.x < size.width && p.y > 0.f && p.y < size.height) return button;
    }
    return nullptr;
}

// Keeps at most one button tinted: the old one goes back to white before the new one darkens, and
// null just lets go.
void PopupLayer::press(CascadingScale9Sprite* button) {
    if (button == m_pPressedButton) return;
    if (m_pPressedButton) m_pPressedButton->setColor(Color3B::WHITE);
    m_pPressedButton = button;
    if (m_pPressedButton) m_pPressedButton->setColor(kPressedColor);
}

bool PopupLayer::onTouchBegan(Touch* touch) {
    // The touch is still taken during the animation, but no button is pressed.
    if (isAnimating()) return true;
    press(buttonAt(touch));
    return true;
}

void PopupLayer::onTouchMoved(Touch* touch) {
    if (isAnimating()) return;
    // Runs on every move, so sliding off a button releases it and sliding onto the other presses
    // that one.
    press(buttonAt(touch));
}

void PopupLayer::onTouchEnded(Touch* touch) {
    (void)touch;
    if (isAnimating() || !m_pPressedButton) return;
    CascadingScale9Sprite* button = m_pPressedButton;
    // The tint and the pointer are cleared before the delegate runs; the local copy still gives
    // the index.
    press(nullptr);
    // The delegate may drop the box's last owner or dismiss it itself.
    RefPtr<PopupLayer> keep(this);
    if (m_pDelegate) m_pDelegate->popupLayerClickedButtonAtIndex(this, button->getTag());
    // Any button closes the box. If the delegate has already dismissed it, this call does nothing.
    dismiss();
}

void PopupLayer::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

// The loading layer: its form, the dots' endless run, the cancel button and the one pointer.
#include "core/ui/LoadingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace engine;

namespace {

// Puts a waiting layer on the running scene and keeps at most one recorded as showing, through
// s_pShowing. Both public show calls go through _show, which refuses while one is recorded, then
// builds the layer, records it and adds it to the scene. The pointer owns nothing, so dismissal,
// leaving the scene and destruction clear it, and entering a scene can set it again. A cancel
// press is noted when the touch begins and decided when it ends: the handler runs first, then the
// layer goes.
LoadingLayer* s_pShowing = nullptr;     // not retained: the scene owns the layer

const char* const kDotFile = "loading_dot.png";
const char* const kCancelFile = "loading_cancel.png";
const char* const kTipFont = "SourceSansPro-Bold.ttf";
constexpr float kTipFontSize = 36.f;
constexpr float kStripHeightOfWidth = 0.08f;
constexpr float kCancelMargin = 30.f;
constexpr uint8_t kCancelIdleOpacity = 128;

}  // namespace

LoadingLayer::~LoadingLayer() {
    // A layer whose setup failed is deleted without having been recorded, so only a matching
    // pointer is cleared.
    if (s_pShowing == this) s_pShowing = nullptr;
}

LoadingLayer* LoadingLayer::getShowing() { return s_pShowing; }

LoadingLayer* LoadingLayer::_show(bool blocking) {
    if (s_pShowing) return nullptr;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log(LogLevel::Warning, "LoadingLayer: no running scene to show in");
        return nullptr;
    }
    auto* layer = new LoadingLayer();
    if (!layer->initWithBlocking(blocking)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    s_pShowing = layer;
    scene->addChild(layer, kZOrder, kTag);
    return layer;
}

bool LoadingLayer::show(const std::string& tips, Ref* target, SEL_CallFunc handler) {
    LoadingLayer* layer = _show(true);
    if (!layer) return false;
    layer->setTips(tips);
    // Without both a target and a handler no cancel button is made, and the caller must end the
    // wait with dismiss.
    if (target && handler) layer->setDelegate(target, handler);
    return true;
}

bool LoadingLayer::unblockShow() { return _show(false) != nullptr; }

void LoadingLayer::dismiss() {
    LoadingLayer* layer = s_pShowing;
    if (!layer) return;
    // Forgotten before removal, so code reached from the removal sees no layer showing. The layer
    // is not touched after removeFromParent, which may release its last owner.
    s_pShowing = nullptr;
    layer->stopAllActions();
    for (Sprite* dot : layer->m_pDots)
        if (dot) dot->stopAllActions();
    layer->removeFromParent();
}

bool LoadingLayer::initWithBlocking(bool blocking) {
    const Size win = Director::getInstance()->getWinSize();
    // A strip on a 640-wide window is 640 * 0.08 = 51.2 high.
    const float height = blocking ? win.height : win.width * kStripHeightOfWidth;
    if (!initWithColor(Color4B(0, 0, 0, kOpacity), win.width, height)) return false;
    // Must be set before startDots, which picks the dots' height from it.
    m_bBlocking = blocking;
    if (!blocking) setPosition(Point(0.f, win.height - height));
    for (Sprite*& dot : m_pDots) {
        dot = Sprite::create(kDotFile);
        if (!dot) {
            log(LogLevel::Warning, "LoadingLayer: no picture \"%s\"; the dots are not drawn", kDotFile);
            // An empty sprite fills the slot, because startDots uses every entry without a null
            // check.
            dot = Sprite::create();
        }
        dot->setAnchorPoint(Point(0.5f, 0.5f));
        dot->setVisible(false);
        addChild(dot);
    }
    startDots();
    if (blocking) {
        claimTouches(kTouchPriority);
    }
    return true;
}

void LoadingLayer::startDots() {
    const Size size = getContentSize();
    const float w = size.width;
    const float y = size.height * (m_bBlocking ? 0.53f : 0.5f);
    for (int i = 0; i < kDotCount; ++i) {
        const float e = 0.05f * i;
        m_pDots[i]->setPosition(Point((-0.02f - e) * w, y));
        auto* cycle = Sequence::create(
            MoveTo::create(0.01f, Point((-0.02f - e) * w, y)), Show::create(), DelayTime::create(0.2f * i),
            EaseElasticOut::create(MoveTo::create(1.f, Point((0.6f - e) * w, y)), 5.f), DelayTime::create(0.3f),
            EaseElasticIn::create(MoveTo::create(1.f, Point((1.25f - e) * w, y)), 5.f), Hide::create(),
            DelayTime::create(0.5f + 0.2f * (kDotCount - 1 - i)));
        m_pDots[i]->runAction(RepeatForever::create(cycle));
    }
}

Sprite* LoadingLayer::getDot(int index) const {
    return index >= 0 && index < kDotCount ? m_pDots[index] : nullptr;
}

void LoadingLayer::setTips(const std::string& text) {
    // The strip has no room for a tip, so the text is dropped.
    if (!m_bBlocking) return;
    if (!m_pTipLabel) {
        m_pTipLabel = LabelTTF::create(text, kTipFont, kTipFontSize);
        if (!m_pTipLabel) return;
        m_pTipLabel->setAnchorPoint(Point(0.5f, 0.5f));
        const Size win = Director::getInstance()->getWinSize();
        m_pTipLabel->setPosition(Point(win.width * 0.5f, win.height * 0.45f));
        addChild(m_pTipLabel);
        return;
    }
    m_pTipLabel->setString(text);
}

void LoadingLayer::setDelegate(Ref* target, SEL_CallFunc handler) {
    // Replaced on every call, even with nulls, so an owner about to go away can clear itself here.
    // A button already made stays, and pressing it then only dismisses the layer.
    m_pCancelTarget = target;
    m_cancelHandler = handler;
    if (!m_bBlocking || m_pCancelButton || !target || !handler) return;
    m_pCancelButton = Sprite::create(kCancelFile);
    if (!m_pCancelButton) {
        log(LogLevel::Warning, "LoadingLayer: no picture \"%s\"; the cancel button is not drawn", kCancelFile);
        m_pCancelButton = Sprite::create();
    }
    m_pCancelButton->setAnchorPoint(Point(1.f, 0.f));
    m_pCancelButton->setPosition(Point(getContentSize().width - kCancelMargin, kCancelMargin));
    m_pCancelButton->setOpacity(kCancelIdleOpacity);
    addChild(m_pCancelButton);
}

Rect LoadingLayer::cancelArea() const {
    if (!m_pCancelButton) return Rect::ZERO;
    Rect box = m_pCancelButton->getBoundingBox();
    // Grown by 30 on each side: a 100 by 40 button takes touches over 160 by 100, reaching the
    // layer's right and bottom edges.
    return Rect(box.origin.x - kCancelMargin, box.origin.y - kCancelMargin, box.size.width + 2 * kCancelMargin,
                box.size.height + 2 * kCancelMargin);
}

bool LoadingLayer::cancelHit(Touch* touch) const {
    return m_pCancelButton && cancelArea().containsPoint(convertTouchToNodeSpace(touch));
}

void LoadingLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool LoadingLayer::onTouchBegan(Touch* touch) {
    m_bCancelPressed = cancelHit(touch);
    if (m_bCancelPressed) m_pCancelButton->setOpacity(255);
    // Taken wherever it lands, since the blocking form covers the whole screen.
    return true;
}

void LoadingLayer::onTouchMoved(Touch* touch) { (void)touch; }

void LoadingLayer::onTouchEnded(Touch* touch) {
    if (!m_bCancelPressed) return;
    m_bCancelPressed = false;
    m_pCancelButton->setOpacity(kCancelIdleOpacity);
    // Letting go outside the area calls the cancel off; the layer stays and the button has already
    // dimmed.
    if (!cancelHit(touch)) return;
    // The handler may dismiss the layer itself; the dispatcher keeps it alive meanwhile.
    RefPtr<LoadingLayer> keep(this);
    if (m_pCancelTarget && m_cancelHandler) (m_pCancelTarget->*m_cancelHandler)();
    // The handler may have dismissed this layer and shown another, which must not be dismissed in
    // its place.
    if (s_pShowing == this) dismiss();
}

void LoadingLayer::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void LoadingLayer::onEnter() {
    LayerColor::onEnter();
    // Back on stage after a scene pushed over it was popped: it is the one showing again.
    if (!s_pShowing) s_pShowing = this;
}

void LoadingLayer::onExit() {
    // Cleared only if it is this layer, so a newer one recorded meanwhile stays.
    if (s_pShowing == this) s_pShowing = nullptr;
    LayerColor::onExit();
}

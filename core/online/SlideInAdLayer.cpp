// The promotions' shared veil, picture, slide and touches.
#include "core/online/SlideInAdLayer.h"

#include "core/online/EnteringAdLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"

using engine::Point;
using engine::Size;

// Builds a promotion layer around one picture, slides its content in and turns touches into the
// hooks pictureTapped and closeTapped. A subclass has to get true from initPicture before it calls
// slideIn, which moves the content node made there. Two flags gate the touches: m_bReady, set by
// finish once the content is in place, and m_bLeaving, set by an accepted picture tap or by
// removeSelf. The veil is the layer itself and stays still while the content node moves.
SlideInAdLayer::Fit SlideInAdLayer::fitPicture(engine::Sprite* picture, const Size& win) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float viewScale = view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
    const Size size = picture->getContentSize();
    const float t = EnteringAdLayer::targetWidth(size.width / viewScale, size.height / viewScale, win.width, win.height);
    // Width alone sets the scale, so the proportions hold: a 600 by 900 picture with a target
    // width of 300 gets scale 0.5 and height 450. A zero width falls back to 1 instead of dividing
    // by zero.
    const float s = size.width > 0.f ? t / size.width : 1.f;
    picture->setScale(s);
    picture->setPosition(Point(win.width / 2.f, win.height / 2.f));
    return Fit{t, size.height * s, s};
}

bool SlideInAdLayer::initPicture(int veilAlpha, const std::string& picture, const char* owner, const char* whatNot) {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, veilAlpha), win.width, win.height)) return false;
    m_sPicture = picture;
    m_pPicture = m_sPicture.empty() ? nullptr : engine::Sprite::create(m_sPicture);
    if (!m_pPicture) {
        engine::log(engine::LogLevel::Warning, "%s: picture \"%s\" is missing; %s", owner, m_sPicture.c_str(), whatNot);
        return false;
    }
    m_pContent = engine::Node::create();
    m_pContent->setContentSize(win);
    addChild(m_pContent, 1, kContentTag);
    return true;
}

SlideInAdLayer::~SlideInAdLayer() { dropPicture(); }

void SlideInAdLayer::dropPicture() {
    if (!m_sPicture.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_sPicture);
}

void SlideInAdLayer::slideIn(bool animated) {
    if (!animated) {
        m_pContent->setPosition(Point(0.f, 0.f));
        finish();
        return;
    }
    m_pContent->setPosition(Point(0.f, -getContentSize().height));
    m_pContent->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, Point(0.f, 0.f))),
        engine::CallFunc::create([this] { finish(); })));
}

void SlideInAdLayer::finish() { m_bReady = true; }

void SlideInAdLayer::removeSelf() {
    m_bLeaving = true;
    setTouchEnabled(false);
    // The parent may hold the last reference: nothing of this layer is used after removal.
    if (getParent()) removeFromParentAndCleanup(true);
}

// A bounding box is in the parent's coordinates, so the touch is converted to the content node's
// space; sprites tested here must be its direct children. A null sprite is never hit.
bool SlideInAdLayer::hits(engine::Sprite* sprite, engine::Touch* touch) const {
    return sprite && sprite->boundingBox().containsPoint(m_pContent->convertToNodeSpace(touch->getLocation()));
}

bool SlideInAdLayer::onTouchBegan(engine::Touch* touch) {
    if (!m_bReady || m_bLeaving) return true;
    if (hits(m_pCloseBtn, touch)) {
        m_pCloseBtn->setOpacity(255);
    } else if (hits(m_pPicture, touch)) {
        // Set at once, not after the delay, so lifting this finger or tapping again can neither
        // close the layer nor queue a second pictureTapped.
        m_bLeaving = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kClickDelay),
                                           engine::CallFunc::create([this] { pictureTapped(); })));
    }
    return true;
}

void SlideInAdLayer::onTouchMoved(engine::Touch*) {}

void SlideInAdLayer::onTouchEnded(engine::Touch* touch) {
    if (!m_bReady || m_bLeaving) return;
    // The button dims wherever the finger lifts, and before closeTapped, whose override may remove
    // the layer.
    if (m_pCloseBtn) m_pCloseBtn->setOpacity(kButtonOpacity);
    if (hits(m_pCloseBtn, touch)) closeTapped();
}

void SlideInAdLayer::onTouchCancelled(engine::Touch*) {
    if (m_pCloseBtn && !m_bLeaving) m_pCloseBtn->setOpacity(kButtonOpacity);
}

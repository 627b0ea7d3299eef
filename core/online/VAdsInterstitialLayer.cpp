// Laid out as the entering ad is, so the two promotions look alike; the layer keeps its
// interstitial alive until it has told it that it is gone.
#include "core/online/VAdsInterstitialLayer.h"

#include "core/online/EnteringAdLayer.h"
#include "core/online/VAdsInterstitial.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::LogLevel;
using engine::Point;
using engine::Size;

// Puts an ad picture over the running scene and steers it from slide-in to removal. create builds
// the layer and hangs it on the scene, show places it, and touches then open the ad's link or
// close it. dismiss tells the interstitial that the layer is about to leave, and removeSelf that
// it is gone. Once m_bLeaving is set, further touches and dismissals have no effect.
VAdsInterstitialLayer* VAdsInterstitialLayer::create(VAdsInterstitial* interstitial, engine::Texture2D* picture) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!interstitial || !picture || !scene) return nullptr;
    auto* layer = new VAdsInterstitialLayer();
    if (!layer->init(interstitial, picture)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer, kZOrder, kTag);
    return layer;
}

bool VAdsInterstitialLayer::init(VAdsInterstitial* interstitial, engine::Texture2D* picture) {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, kVeilAlpha), win.width, win.height)) return false;
    m_pPicture = engine::Sprite::createWithTexture(picture);
    if (!m_pPicture) return false;
    // Taken only after the steps that can fail, so a layer deleted by create after a failed init
    // has no interstitial to report to from its destructor.
    engine::assignRetained(m_pInterstitial, interstitial);

    // Comes first because the badge and the close button are both placed from this fit.
    const SlideInAdLayer::Fit fit = SlideInAdLayer::fitPicture(m_pPicture, win);
    addChild(m_pPicture);

    m_pBadge = EnteringAdLayer::makeBadge(fit, win);
    if (m_pBadge) addChild(m_pBadge);
    m_pCloseBtn = EnteringAdLayer::makeCloseButton(fit, win);
    if (m_pCloseBtn) {
        addChild(m_pCloseBtn);
    } else {
        engine::log(LogLevel::Warning, "VAds: the close button's picture is missing");
    }

    claimTouches(kTouchPriority);
    return true;
}

// Covers a layer destroyed without removeSelf, for example together with its scene: the
// interstitial still hears that its layer is gone.
VAdsInterstitialLayer::~VAdsInterstitialLayer() {
    if (m_pInterstitial) m_pInterstitial->layerRemoved();
    engine::safeRelease(m_pInterstitial);
}

void VAdsInterstitialLayer::show(bool animated) {
    if (!animated) {
        setPosition(Point(0.f, 0.f));
        return;
    }
    // With a height of 960 the layer starts at y = -960 and eases up to 0.
    setPosition(Point(0.f, -getContentSize().height));
    runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideInTime, Point(0.f, 0.f))));
}

void VAdsInterstitialLayer::dismiss(bool animated) {
    if (m_bLeaving) return;
    m_bLeaving = true;
    if (m_pInterstitial) m_pInterstitial->layerWillDismiss();
    stopAllActions();
    if (!animated) {
        removeSelf();
        return;
    }
    runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::MoveTo::create(kSlideOutTime, Point(0.f, -getContentSize().height))),
        engine::CallFunc::create([this] { removeSelf(); })));
}

void VAdsInterstitialLayer::removeSelf() {
    m_bLeaving = true;
    setTouchEnabled(false);
    if (m_pInterstitial) {
        m_pInterstitial->layerRemoved();
        engine::safeRelease(m_pInterstitial);
    }
    // The parent may hold the last reference: nothing of this layer is used after removal.
    if (getParent()) removeFromParentAndCleanup(true);
}

// The sprites are direct children, so their boxes are in this layer's space; converting the touch
// keeps the test right while the layer slides. A missing sprite is never hit.
bool VAdsInterstitialLayer::hits(engine::Sprite* sprite, engine::Touch* touch) const {
    return sprite && sprite->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool VAdsInterstitialLayer::onTouchBegan(engine::Touch* touch) {
    // Every touch is claimed, so nothing under the veil reacts.
    if (m_bLeaving) return true;
    // Tested before the picture, so a tap where the two overlap closes the ad instead of opening
    // the link.
    if (hits(m_pCloseBtn, touch)) {
        m_pCloseBtn->setOpacity(255);
    } else if (hits(m_pPicture, touch)) {
        // Must precede dismiss(false), which goes straight to removeSelf and gives up the
        // interstitial.
        if (m_pInterstitial) m_pInterstitial->openUrl();
        dismiss(false);
    }
    return true;
}

void VAdsInterstitialLayer::onTouchMoved(engine::Touch*) {}

void VAdsInterstitialLayer::onTouchEnded(engine::Touch* touch) {
    if (m_bLeaving) return;
    if (m_pCloseBtn) m_pCloseBtn->setOpacity(EnteringAdLayer::kButtonOpacity);
    // Closing waits for the release, so a finger that slides off the button before lifting leaves
    // the ad up.
    if (hits(m_pCloseBtn, touch)) dismiss(true);
}

void VAdsInterstitialLayer::onTouchCancelled(engine::Touch*) {
    if (m_pCloseBtn && !m_bLeaving) m_pCloseBtn->setOpacity(EnteringAdLayer::kButtonOpacity);
}

// Sized as the own-interstitial layer sizes its picture, so both promotions look alike; the
// picture is also kept within the screen's height, so a tall one is never cut off.
#include "core/online/EnteringAdLayer.h"

#include <algorithm>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/Sharer.h"
#include "core/online/EnteringAdData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::LogLevel;
using engine::Point;
using engine::Size;

// Puts one promoted game's picture on screen, fitted to the window, and turns its two possible
// taps into bookkeeping on the shared data object. create hands back a layer already added to the
// scene but not yet in view; show then slides it in. init loads the picture first, because the fit
// computed from it places and scales both the badge and the close button. A close or a tap on the
// picture is reported to the data object before the layer removes itself.
EnteringAdLayer* EnteringAdLayer::create(engine::Scene* scene, EnteringAdData* data) {
    if (!scene || !data) return nullptr;
    auto* layer = new EnteringAdLayer();
    if (!layer->init(data)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer, kZOrder, kTag);
    return layer;
}

// Works in three steps: the width left by the margin, a limit on enlarging small pictures, then a
// limit by height. On a 640 x 960 screen a 200 x 300 picture starts at 600, is held to 1.75 * 200
// = 350 and stays there, since its height of 525 fits within 920.
float EnteringAdLayer::targetWidth(float w0, float h0, float W, float H) {
    float t = W - kMargin;
    if (w0 < t) {
        if (kMaxEnlarge * w0 <= t) {
            t = kMaxEnlarge * w0;
        } else if (H - kMargin < kMaxEnlarge * h0 && h0 > 0.f) {
            t = std::min(t, w0 * (H - kMargin) / h0);
        }
    }
    // Catches pictures the branch above passes by, such as those already wider than the space. An
    // 800 x 2000 picture on 640 x 960 would be 1500 high at width 600, so it shrinks to 800 * 920
    // / 2000 = 368.
    if (w0 > 0.f && h0 > 0.f && t * h0 / w0 > H - kMargin) t = w0 * (H - kMargin) / h0;
    // A screen narrower than the margin would otherwise give a negative width.
    return std::max(t, 0.f);
}

bool EnteringAdLayer::init(EnteringAdData* data) {
    if (!initPicture(kVeilAlpha, data->getPicPath(), "EnteringAdLayer", "no entering ad")) return false;
    // Held until the destructor, since the taps that need the data come long after init.
    engine::assignRetained(m_pData, data);

    const Size win = getContentSize();
    const Fit fit = fitPicture(m_pPicture, win);
    m_pContent->addChild(m_pPicture);

    m_pBadge = makeBadge(fit, win);
    if (m_pBadge) {
        m_pContent->addChild(m_pBadge);
    } else {
        engine::log(LogLevel::Warning, "EnteringAdLayer: picture %s is missing", kBadgePicture);
    }
    m_pCloseBtn = makeCloseButton(fit, win);
    if (m_pCloseBtn) {
        m_pContent->addChild(m_pCloseBtn);
    } else {
        engine::log(LogLevel::Warning, "EnteringAdLayer: picture %s is missing; only the picture answers", kClosePicture);
    }

    claimTouches(kTouchPriority);
    return true;
}

engine::Sprite* EnteringAdLayer::makeBadge(const Fit& fit, const Size& win) {
    engine::Sprite* badge = engine::Sprite::create(kBadgePicture);
    if (!badge) return nullptr;
    const float s = fit.scale;
    badge->setAnchorPoint(Point(1.f, 0.f));
    // The window's centre less half the picture is its bottom edge: a 600 high picture on a 960
    // high window gives 480 - 300 + 10 = 190.
    const float bottom = win.height / 2.f - fit.height / 2.f + kButtonInset;
    badge->setPosition(Point(win.width / 2.f + fit.width / 2.f - kButtonInset, bottom));
    badge->setOpacity(kButtonOpacity);
    badge->setScale(s);
    // Both ends of the pulse are multiples of the fitted scale, so each one-second cycle ends
    // where the next begins.
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseTime, kPulseScale * s)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseTime, s)))));
    return badge;
}

engine::Sprite* EnteringAdLayer::makeCloseButton(const Fit& fit, const Size& win) {
    engine::Sprite* close = engine::Sprite::create(kClosePicture);
    if (!close) return nullptr;
    close->setAnchorPoint(Point(0.f, 0.f));
    const float bottom = win.height / 2.f - fit.height / 2.f + kButtonInset;
    close->setPosition(Point(win.width / 2.f - fit.width / 2.f + kButtonInset, bottom));
    close->setOpacity(kButtonOpacity);
    close->setScale(fit.scale);
    return close;
}

EnteringAdLayer::~EnteringAdLayer() { engine::safeRelease(m_pData); }

void EnteringAdLayer::show(bool animated) { slideIn(animated); }

void EnteringAdLayer::closeTapped() {
    m_pData->noteClosed();
    removeSelf();
}

void EnteringAdLayer::openGame() {
    // The data object is used before removeSelf, which comes last because it can drop the scene's
    // hold on this layer.
    m_pData->noteClicked();
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(m_pData->getMarketUrl());
    Analytics::event("AD_Click_" + m_pData->getShortName());
    removeSelf();
}

void EnteringAdLayer::removeSelf() {
    dropPicture();
    SlideInAdLayer::removeSelf();
}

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
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::LogLevel;
using engine::Point;
using engine::Size;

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

float EnteringAdLayer::targetWidth(float w0, float h0, float W, float H) {
    float t = W - kMargin;
    if (w0 < t) {
        if (kMaxEnlarge * w0 <= t) {
            t = kMaxEnlarge * w0;
        } else if (H - kMargin < kMaxEnlarge * h0 && h0 > 0.f) {
            t = std::min(t, w0 * (H - kMargin) / h0);
        }
    }
    if (w0 > 0.f && h0 > 0.f && t * h0 / w0 > H - kMargin) t = w0 * (H - kMargin) / h0;
    return std::max(t, 0.f);
}

bool EnteringAdLayer::init(EnteringAdData* data) {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, kVeilAlpha), win.width, win.height)) return false;
    m_sPicture = data->getPicPath();
    m_pPicture = m_sPicture.empty() ? nullptr : engine::Sprite::create(m_sPicture);
    if (!m_pPicture) {
        engine::log(LogLevel::Warning, "EnteringAdLayer: picture \"%s\" is missing; no entering ad", m_sPicture.c_str());
        return false;
    }
    engine::assignRetained(m_pData, data);

    m_pContent = engine::Node::create();
    m_pContent->setContentSize(win);
    addChild(m_pContent, 1, kContentTag);

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float viewScale = view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
    const Size picture = m_pPicture->getContentSize();
    const float t = targetWidth(picture.width / viewScale, picture.height / viewScale, win.width, win.height);
    const float s = picture.width > 0.f ? t / picture.width : 1.f;
    const float hp = picture.height * s;
    m_pPicture->setScale(s);
    m_pPicture->setPosition(Point(win.width / 2.f, win.height / 2.f));
    m_pContent->addChild(m_pPicture);

    const float bottom = win.height / 2.f - hp / 2.f + kButtonInset;
    m_pBadge = engine::Sprite::create(kBadgePicture);
    if (m_pBadge) {
        m_pBadge->setAnchorPoint(Point(1.f, 0.f));
        m_pBadge->setPosition(Point(win.width / 2.f + t / 2.f - kButtonInset, bottom));
        m_pBadge->setOpacity(kButtonOpacity);
        m_pBadge->setScale(s);
        m_pBadge->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseTime, kPulseScale * s)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseTime, s)))));
        m_pContent->addChild(m_pBadge);
    } else {
        engine::log(LogLevel::Warning, "EnteringAdLayer: picture %s is missing", kBadgePicture);
    }
    m_pCloseBtn = engine::Sprite::create(kClosePicture);
    if (m_pCloseBtn) {
        m_pCloseBtn->setAnchorPoint(Point(0.f, 0.f));
        m_pCloseBtn->setPosition(Point(win.width / 2.f - t / 2.f + kButtonInset, bottom));
        m_pCloseBtn->setOpacity(kButtonOpacity);
        m_pCloseBtn->setScale(s);
        m_pContent->addChild(m_pCloseBtn);
    } else {
        engine::log(LogLevel::Warning, "EnteringAdLayer: picture %s is missing; only the picture answers", kClosePicture);
    }

    claimTouches(kTouchPriority);
    return true;
}

EnteringAdLayer::~EnteringAdLayer() {
    if (!m_sPicture.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_sPicture);
    engine::safeRelease(m_pData);
}

void EnteringAdLayer::show(bool animated) {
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

void EnteringAdLayer::finish() { m_bReady = true; }

bool EnteringAdLayer::hits(engine::Sprite* sprite, engine::Touch* touch) const {
    return sprite && sprite->boundingBox().containsPoint(m_pContent->convertToNodeSpace(touch->getLocation()));
}

bool EnteringAdLayer::onTouchBegan(engine::Touch* touch) {
    // Every touch is claimed, so nothing under the veil reacts, but only counts once slid in.
    if (!m_bReady || m_bLeaving) return true;
    if (hits(m_pCloseBtn, touch)) {
        m_pCloseBtn->setOpacity(255);
    } else if (hits(m_pPicture, touch)) {
        m_bLeaving = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kClickDelay),
                                           engine::CallFunc::create([this] { openGame(); })));
    }
    return true;
}

void EnteringAdLayer::onTouchMoved(engine::Touch*) {}

void EnteringAdLayer::onTouchEnded(engine::Touch* touch) {
    if (!m_bReady || m_bLeaving) return;
    if (m_pCloseBtn) m_pCloseBtn->setOpacity(kButtonOpacity);
    if (!hits(m_pCloseBtn, touch)) return;
    m_pData->noteClosed();
    removeSelf();
}

void EnteringAdLayer::onTouchCancelled(engine::Touch*) {
    if (m_pCloseBtn && !m_bLeaving) m_pCloseBtn->setOpacity(kButtonOpacity);
}

void EnteringAdLayer::openGame() {
    m_pData->noteClicked();
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(m_pData->getMarketUrl());
    Analytics::event("AD_Click_" + m_pData->getShortName());
    removeSelf();
}

void EnteringAdLayer::removeSelf() {
    m_bLeaving = true;
    setTouchEnabled(false);
    if (!m_sPicture.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_sPicture);
    // The parent may hold the last reference: nothing of this layer is used after removal.
    if (getParent()) removeFromParentAndCleanup(true);
}

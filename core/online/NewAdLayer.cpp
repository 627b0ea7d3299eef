// The popup's picture is sized as the other promotions size theirs; its touches wait until it has
// slid in, so a tap meant for the screen below cannot open the store by accident.
#include "core/online/NewAdLayer.h"

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/online/CloudConfig.h"
#include "core/online/EnteringAdLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::Point;
using engine::Size;

namespace {

// Language index to the code in the pictures' names; every other language shows English.
struct LanguageCode {
    int language;
    const char* code;
};
constexpr LanguageCode kPictureLanguages[] = {
    {1, "cn"}, {2, "tw"}, {3, "fr"}, {6, "es"}, {8, "ru"}, {9, "ko"}, {10, "jp"}, {12, "pt"}, {13, "ar"},
};
constexpr const char* kDefaultCode = "en";
constexpr const char* kKindPrefixes[] = {"qx2_ad_", "qx2_home_", "qx2_result_"};

}  // namespace

NewAdLayer::Settings& NewAdLayer::settings() {
    static Settings s_settings = {
        "com.velkorstudio.marivel2",
        "market://details?id=com.velkorstudio.marivel2&referrer=utm_source%3Dmarivel_popup",
    };
    return s_settings;
}

std::string NewAdLayer::getNameByLan(int kind) {
    if (kind < kKindPopup || kind > kKindResultIcon) return "";
    const int language = Sharer::shareApp()->shareLocalizedString()->getLanguage();
    const char* code = kDefaultCode;
    for (const LanguageCode& entry : kPictureLanguages) {
        if (entry.language == language) code = entry.code;
    }
    return std::string(kKindPrefixes[kind]) + code + ".png";
}

bool NewAdLayer::siblingWanted() {
    if (NativeUtils::doAction(kHostAllowsAction) == 0) return false;
    Helper* helper = Sharer::shareApp()->shareHelper();
    return !(helper && helper->checkInstalled(settings().package));
}

std::string NewAdLayer::homeShowIcon() {
    if (!siblingWanted() || !CloudConfig::instance()->getShowAD(CloudConfig::kHomeIconIndex)) return "";
    return getNameByLan(kKindHomeIcon);
}

std::string NewAdLayer::overShowIcon() {
    if (!siblingWanted() || !CloudConfig::instance()->getShowAD(CloudConfig::kResultIconIndex)) return "";
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int64_t now = engine::Clock::nowSeconds();
    int shows = store->getIntegerForKey(kResultShowsKey, 0);
    const int64_t windowStart = store->getIntegerForKey(kResultDayKey, 0);
    if (now - windowStart > kWindowSeconds || windowStart > now) {
        store->setIntegerForKey(kResultDayKey, static_cast<int>(now));
        shows = 0;
    } else if (shows >= kResultIconsPerWindow) {
        return "";
    }
    store->setIntegerForKey(kResultShowsKey, shows + 1);
    store->flush();
    Analytics::event("AD_result_show_android");
    return getNameByLan(kKindResultIcon);
}

NewAdLayer* NewAdLayer::create(int kind) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto* layer = new NewAdLayer();
    if (!layer->init(kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer, kZOrder, kTag);
    return layer;
}

bool NewAdLayer::init(int kind) {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, kVeilAlpha), win.width, win.height)) return false;
    m_nKind = kind;
    m_sPicture = getNameByLan(kKindPopup);
    m_pPicture = engine::Sprite::create(m_sPicture);
    if (!m_pPicture) {
        engine::log(LogLevel::Warning, "NewAdLayer: picture \"%s\" is missing; no popup", m_sPicture.c_str());
        return false;
    }
    m_pContent = engine::Node::create();
    m_pContent->setContentSize(win);
    addChild(m_pContent, 1, kContentTag);

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float viewScale = view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
    const Size size = m_pPicture->getContentSize();
    const float t = EnteringAdLayer::targetWidth(size.width / viewScale, size.height / viewScale, win.width, win.height);
    const float s = size.width > 0.f ? t / size.width : 1.f;
    const float hp = size.height * s;
    m_pPicture->setScale(s);
    m_pPicture->setPosition(Point(win.width / 2.f, win.height / 2.f));
    m_pContent->addChild(m_pPicture);

    m_pCloseBtn = engine::Sprite::create(kClosePicture);
    if (m_pCloseBtn) {
        m_pCloseBtn->setPosition(Point(win.width / 2.f + t / 2.f - kCloseInset, win.height / 2.f + hp / 2.f - kCloseInset));
        m_pCloseBtn->setScale(s);
        m_pCloseBtn->setOpacity(EnteringAdLayer::kButtonOpacity);
        m_pContent->addChild(m_pCloseBtn);
    } else {
        engine::log(LogLevel::Warning, "NewAdLayer: picture %s is missing", kClosePicture);
    }

    claimTouches(kTouchPriority);
    return true;
}

NewAdLayer::~NewAdLayer() {
    if (!m_sPicture.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_sPicture);
}

void NewAdLayer::show(bool animated) {
    if (m_nKind == kKindPopup || m_nKind == kKindHomeIcon) Analytics::event("AD_popup_show_android");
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

void NewAdLayer::finish() { m_bReady = true; }

void NewAdLayer::dismiss(bool tapped) {
    if (tapped) goH5();
    removeSelf();
}

void NewAdLayer::goH5() {
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(settings().storeUrl);
    Analytics::event("AD_popup_click_android");
}

void NewAdLayer::closeCallback(engine::Ref*) { dismiss(false); }

void NewAdLayer::removeSelf() {
    m_bLeaving = true;
    setTouchEnabled(false);
    // The parent may hold the last reference: nothing of this layer is used after removal.
    if (getParent()) removeFromParentAndCleanup(true);
}

bool NewAdLayer::hits(engine::Sprite* sprite, engine::Touch* touch) const {
    return sprite && sprite->boundingBox().containsPoint(m_pContent->convertToNodeSpace(touch->getLocation()));
}

bool NewAdLayer::onTouchBegan(engine::Touch* touch) {
    // Claimed even before it has slid in, so nothing under the veil reacts meanwhile.
    if (!m_bReady || m_bLeaving) return true;
    if (hits(m_pCloseBtn, touch)) {
        m_pCloseBtn->setOpacity(255);
    } else if (hits(m_pPicture, touch)) {
        m_bLeaving = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(kClickDelay),
                                           engine::CallFunc::create([this] { dismiss(true); })));
    }
    return true;
}

void NewAdLayer::onTouchMoved(engine::Touch*) {}

void NewAdLayer::onTouchEnded(engine::Touch* touch) {
    if (!m_bReady || m_bLeaving) return;
    if (m_pCloseBtn) m_pCloseBtn->setOpacity(EnteringAdLayer::kButtonOpacity);
    if (hits(m_pCloseBtn, touch)) closeCallback(this);
}

void NewAdLayer::onTouchCancelled(engine::Touch*) {
    if (m_pCloseBtn && !m_bLeaving) m_pCloseBtn->setOpacity(EnteringAdLayer::kButtonOpacity);
}

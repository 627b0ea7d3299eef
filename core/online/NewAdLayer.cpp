// The popup's picture is sized as the other promotions size theirs; its touches wait until it has
// slid in, so a tap meant for the screen below cannot open the store by accident.
#include "core/online/NewAdLayer.h"

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/online/CloudConfig.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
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
    m_nKind = kind;
    if (!initPicture(kVeilAlpha, getNameByLan(kKindPopup), "NewAdLayer", "no popup")) return false;
    const Size win = getContentSize();
    const Fit fit = fitPicture(m_pPicture, win);
    const float t = fit.width;
    const float s = fit.scale;
    const float hp = fit.height;
    m_pContent->addChild(m_pPicture);

    m_pCloseBtn = engine::Sprite::create(kClosePicture);
    if (m_pCloseBtn) {
        m_pCloseBtn->setPosition(Point(win.width / 2.f + t / 2.f - kCloseInset, win.height / 2.f + hp / 2.f - kCloseInset));
        m_pCloseBtn->setScale(s);
        m_pCloseBtn->setOpacity(kButtonOpacity);
        m_pContent->addChild(m_pCloseBtn);
    } else {
        engine::log(LogLevel::Warning, "NewAdLayer: picture %s is missing", kClosePicture);
    }

    claimTouches(kTouchPriority);
    return true;
}

void NewAdLayer::show(bool animated) {
    if (m_nKind == kKindPopup || m_nKind == kKindHomeIcon) Analytics::event("AD_popup_show_android");
    slideIn(animated);
}

void NewAdLayer::dismiss(bool tapped) {
    if (tapped) goH5();
    removeSelf();
}

void NewAdLayer::goH5() {
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(settings().storeUrl);
    Analytics::event("AD_popup_click_android");
}

void NewAdLayer::closeCallback(engine::Ref*) { dismiss(false); }

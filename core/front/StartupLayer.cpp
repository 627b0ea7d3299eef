// The start-up logo: swallows every touch and starts the registry's warm-up.
#include "core/front/StartupLayer.h"

#include "core/app/Analytics.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/ui/PopupLayer.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

const char* const StartupLayer::kLogoFile = "logo.png";
const char* const StartupLayer::kBackdropFile = "whiteBlock.png";

StartupLayer* StartupLayer::startupLayer() {
    auto* layer = new StartupLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool StartupLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    // The logo covers the whole first scene: the home screen building up behind it must not show
    // through, as it takes no taps until the logo goes.
    if (engine::Sprite* backdrop = engine::Sprite::create(kBackdropFile, engine::Rect(0.f, 0.f, size.width, size.height))) {
        backdrop->setColor(engine::Color3B(0, 0, 0));
        backdrop->setAnchorPoint(engine::Point(0.f, 0.f));
        backdrop->setPosition(engine::Point(0.f, 0.f));
        addChild(backdrop, -1);
    }
    // A missing logo is logged by the texture cache; the layer still covers and warms up.
    if (engine::Sprite* logo = engine::Sprite::create(kLogoFile)) {
        logo->setAnchorPoint(engine::Point(0.5f, 0.5f));
        logo->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
        addChild(logo);
    }
    setTouchEnabled(true);
    // The start's first frame draws only this layer: the home screen built behind it is not
    // drawn until the second frame, so the first one waits for no shader but the logo's (llvmpipe
    // compiles one per texture kind and blending the first time it is drawn). The home's own are
    // made in the frames after, which nobody sees under the logo.
    setCoversSurface(true);
    scheduleOnce(schedule_selector(StartupLayer::initData), kInitDelay);
    return true;
}

void StartupLayer::visit() {
    engine::Layer::visit();
    setCoversSurface(false);
}

StartupLayer::~StartupLayer() {
    unscheduleAllSelectors();
    stopAllActions();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::TextureCache::getInstance()->removeTextureForKey(kLogoFile);
    PopupLayer::cleanDelegate(this);
}

void StartupLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool StartupLayer::onTouchBegan(engine::Touch*) { return true; }

void StartupLayer::initData(float) {
    Sharer::shareApp()->startSchedule();
    NativeUtils::doAction(NativeActionCode::kStartUpBegun);
}

void StartupLayer::gotoGame(float) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) AwardLayer::show(scene, nullptr);
    unscheduleAllSelectors();
    Analytics::event("abtest_game_open", FrontHooks::hooks().isWelcomeA() ? "1" : "0");
    removeFromParentAndCleanup(true);
}

void StartupLayer::popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) {
    if (!popup || popup->getTag() != AwardLayer::kUpdatePopupTag) return;
    if (index == 0) Analytics::event("newwindow_cancel");
    if (index == 1) Analytics::event("newwindow_update");
}

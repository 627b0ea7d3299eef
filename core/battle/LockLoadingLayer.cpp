// The lock spinner: a dimmed window that claims every touch first, and the turning picture.
#include "core/battle/LockLoadingLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Puts a layer over the running scene that holds back input until its owner removes it. show()
// gets the layer from create(), whose init() claims touches before the layer is on stage;
// onEnter() then builds what the player sees. No timer ends the lock and no pointer to the layer
// is kept here.
const char* const kSpinnerFile = "loading.png";

}  // namespace

LockLoadingLayer* LockLoadingLayer::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log(engine::LogLevel::Warning, "LockLoadingLayer: no running scene to lock");
        return nullptr;
    }
    LockLoadingLayer* layer = create();
    if (layer) scene->addChild(layer, kZOrder);
    return layer;
}

LockLoadingLayer* LockLoadingLayer::create() {
    auto* layer = new LockLoadingLayer();
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a plain delete is right.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LockLoadingLayer::init() {
    if (!LayerColor::init()) return false;
    claimTouches(kTouchPriority);
    return true;
}

void LockLoadingLayer::onEnter() {
    LayerColor::onEnter();
    // The spinner child marks the layer as built; if its picture was missing, the next entry tries
    // again.
    if (getChildrenCount() > 0) return;     // back on stage: already built
    setColor(engine::Color3B::BLACK);
    setOpacity(kOpacity);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* spinner = engine::Sprite::create(kSpinnerFile);
    if (!spinner) {
        engine::log(engine::LogLevel::Warning, "LockLoadingLayer: no picture \"%s\"; the lock shows no spinner",
                    kSpinnerFile);
        // Even without a picture the layer stays, dimmed and taking touches.
        return;
    }
    spinner->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
    spinner->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, kTurnDegrees)));
    addChild(spinner);
}

bool LockLoadingLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    // Returning true claims the touch for this layer, wherever it lands.
    return true;
}

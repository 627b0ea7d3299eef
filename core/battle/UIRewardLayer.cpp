// A colour layer that takes its dimming colour as it enters, whatever it was made with.
#include "core/battle/UIRewardLayer.h"

UIRewardLayer* UIRewardLayer::create() {
    auto* layer = new UIRewardLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void UIRewardLayer::setData(engine::Ref*) {}

void UIRewardLayer::onEnter() {
    engine::LayerColor::onEnter();
    setColor(engine::Color3B(0, 0, 0));
    setOpacity(kDimOpacity);
}

// The boost-start guide: a stencil window in a dimmed screen, and its one-time flag.
#include "core/game/GameTileGuidLayer.h"

#include <climits>
#include <map>
#include <string>

#include "core/app/Analytics.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

using engine::Point;

GameTileGuidLayer* GameTileGuidLayer::create() {
    GameTileGuidLayer* layer = new GameTileGuidLayer();
    if (!layer->init() || !layer->initLayer()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameTileGuidLayer::isFirstUse() { return engine::UserDefault::getInstance()->getBoolForKey(kFirstUseKey, true); }

bool GameTileGuidLayer::initLayer() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ClippingNode* outer = engine::ClippingNode::create();
    engine::ClippingNode* window = engine::ClippingNode::create();
    // A stencil belongs to its clipping node alone, so the outer stencil is a twin of the dim.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity));
    engine::LayerColor* everywhere = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity));
    if (!outer || !window || !dim || !everywhere) return false;
    window->setInverted(true);
    window->setAlphaThreshold(0.f);
    outer->setStencil(everywhere);
    window->addChild(dim);
    engine::Node* stencil = engine::Node::create();
    m_pWindowShape = engine::DrawNode::create();
    if (!m_pWindowShape) return false;
    stencil->addChild(m_pWindowShape);
    drawWindow(engine::Rect(visible.width / 2.f, visible.height / 2.f, kWindowSide, kWindowSide));
    window->setStencil(stencil);
    outer->addChild(window);
    addChild(outer);

    claimTouches(kTouchPriority);
    return true;
}

void GameTileGuidLayer::drawWindow(const engine::Rect& box) {
    m_tWindow = box;
    m_pWindowShape->clear();
    m_pWindowShape->setPosition(box.origin);
    const float w = box.size.width;
    const float h = box.size.height;
    const Point corners[4] = {Point(0.f, 0.f), Point(w, 0.f), Point(w, h), Point(0.f, h)};
    const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
    m_pWindowShape->drawPolygon(corners, 4, white, 0.f, white);
}

void GameTileGuidLayer::frameWindow(const engine::Rect& box) {
    if (box.size.width <= 0.f || box.size.height <= 0.f) return;
    drawWindow(box);
}

void GameTileGuidLayer::show(engine::Scene* scene) {
    if (getParent() || !scene) return;
    scene->addChild(this, INT_MAX - 1, kTag);   // tagged too, so hide finds it
}

void GameTileGuidLayer::show(engine::Node* node) {
    if (getParent() || !node) return;
    doReport("show");
    node->addChild(this, 1, kTag);
}

void GameTileGuidLayer::hide() {
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kFirstUseKey, false);
    store->flush();
    parent->removeChildByTag(kTag, true);
}

void GameTileGuidLayer::doReport(const char* name) {
    Analytics::event(kReportEvent, std::map<std::string, std::string>{{"click_type", name ? name : ""}});
}

// The guide only points the way: every touch goes on to the board under it, whose first hit
// removes the guide. Taking touches here would leave the board deaf while the guide is up, and
// a boost bought from the guide would end in a miss.
bool GameTileGuidLayer::onTouchBegan(engine::Touch*) { return false; }
void GameTileGuidLayer::onTouchMoved(engine::Touch*) {}
void GameTileGuidLayer::onTouchEnded(engine::Touch*) {}

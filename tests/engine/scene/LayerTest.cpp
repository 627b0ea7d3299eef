// Layers: touch and keypad registration through their life in the scene, and colour layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using scenetest::SceneFixture;

namespace {

// Sends taps through the view to layers in a running scene and reads from a shared trace which
// layers heard them and in what order. A TouchLayer claims each touch offered to it, so whether
// the next layer hears the tap depends on swallowing alone. The tests change priority, mode,
// swallowing or parent and tap again to see that the registration followed. The last tests leave
// touches aside and check sizes, corners and corner colours of layers.
class TouchLayer : public Layer {
public:
    // Touch handling is switched on before the layer is in a scene; the registration itself comes
    // with entering. The trace must not be null, because the handlers write to it unchecked.
    static TouchLayer* create(std::string name, std::vector<std::string>* trace) {
        auto* l = new TouchLayer();
        l->init();
        l->m_sName = std::move(name);
        l->m_pTrace = trace;
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    ~TouchLayer() override {
        if (pDeaths) ++*pDeaths;
    }
    // Returning true claims the touch; a swallowing layer then keeps it from those behind. The
    // position is not looked at, so a tap anywhere will do.
    bool onTouchBegan(Touch*) override {
        m_pTrace->push_back(m_sName);
        if (onBegan) onBegan(this);
        return true;
    }
    void keyBackClicked() override { m_pTrace->push_back(m_sName + " back"); }

    // Runs inside the touch handler after the trace entry, to let a test change the scene in the
    // middle of a dispatch.
    std::function<void(TouchLayer*)> onBegan;
    int* pDeaths = nullptr;

private:
    std::string m_sName;
    std::vector<std::string>* m_pTrace = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

class LayerTest : public SceneFixture {
protected:
    // Begins and ends the same finger. Left down, finger 1 would be cancelled by the began of the
    // next tap.
    void tap() {
        GLView* v = director()->getOpenGLView();
        v->handleTouchesBegin({1}, {100}, {100});
        v->handleTouchesEnd({1}, {100}, {100});
    }
    Trace trace;
};

TEST_F(LayerTest, ChildRegisteredAfterItsLayerHearsFirstUntilPrioritiesDiffer) {
    Scene* scene = Scene::create();
    TouchLayer* parent = TouchLayer::create("parent", &trace);
    TouchLayer* child = TouchLayer::create("child", &trace);
    scene->addChild(parent);
    // Added before the scene runs, so both layers register when the scene enters, in the first
    // frame.
    parent->addChild(child);
    director()->runWithScene(scene);
    frames(1);

    tap();
    EXPECT_EQ(trace, (Trace{"child"}));   // and it swallows

    trace.clear();
    // The child still claims the touch but no longer keeps it, so the same tap goes on to the
    // parent.
    child->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(trace, (Trace{"child", "parent"}));

    trace.clear();
    parent->setTouchPriority(-10);   // re-registers while running
    tap();
    // Lower numbers hear first. The parent now goes ahead of its child and, still swallowing,
    // leaves it nothing.
    EXPECT_EQ(trace, (Trace{"parent"}));
}

TEST_F(LayerTest, ExitUnregistersTouchesAndKeysAndEnterRegistersThemAgain) {
    Scene* scene = runningScene();
    // Holds the layer through removeFromParent, which gives up the scene's reference; the test
    // goes on to query it and add it back.
    RefPtr<TouchLayer> layer(TouchLayer::create("layer", &trace));
    layer->setKeypadEnabled(true);
    scene->addChild(layer.get());
    TouchDispatcher* td = director()->getTouchDispatcher();
    // A layer can be registered as either kind of delegate, so the cast names the one to look up.
    EXPECT_TRUE(td->isRegistered(static_cast<TargetedTouchDelegate*>(layer.get())));
    // The result tells whether a handler took the key: true with the layer in the scene, false
    // once it has left.
    EXPECT_TRUE(director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Back));
    EXPECT_EQ(trace, (Trace{"layer back"}));

    layer->removeFromParent();
    EXPECT_FALSE(td->isRegistered(static_cast<TargetedTouchDelegate*>(layer.get())));
    EXPECT_FALSE(director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Back));

    scene->addChild(layer.get());
    // Switching off works at once on a layer in the running scene, without a removal or a frame in
    // between.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(td->isRegistered(static_cast<TargetedTouchDelegate*>(layer.get())));
    trace.clear();
    tap();
    EXPECT_TRUE(trace.empty());
    layer->setTouchEnabled(true);
    layer->setTouchMode(TouchMode::AllAtOnce);   // a standard delegate now: its began is not claimed
    EXPECT_TRUE(td->isRegistered(static_cast<StandardTouchDelegate*>(layer.get())));
    tap();
    EXPECT_TRUE(trace.empty());
}

TEST_F(LayerTest, ClaimedTouchesComeOneByOneAtThePriorityAndAreSwallowedUnlessNot) {
    Scene* scene = runningScene();
    TouchLayer* back = TouchLayer::create("back", &trace);
    scene->addChild(back);
    // Whatever it was set to before: off, all at once, letting touches through.
    TouchLayer* front = TouchLayer::create("front", &trace);
    front->setTouchEnabled(false);
    front->setTouchMode(TouchMode::AllAtOnce);
    front->setSwallowsTouches(false);
    // Has to undo all three settings above: it enables touches, goes back to one by one and
    // swallows, besides setting the priority.
    front->claimTouches(-5);
    scene->addChild(front);
    EXPECT_EQ(front->getTouchPriority(), -5);
    tap();
    EXPECT_EQ(trace, (Trace{"front"}));

    trace.clear();
    front->claimTouches(-5, false);   // while running: registered again at once
    tap();
    // Without swallowing the tap passes on, from priority -5 to the layer behind it.
    EXPECT_EQ(trace, (Trace{"front", "back"}));

    trace.clear();
    // Now -10 goes before -5, and as the second argument is left out the layer swallows, so front
    // hears nothing.
    back->claimTouches(-10);
    tap();
    EXPECT_EQ(trace, (Trace{"back"}));
}

TEST_F(LayerTest, LayerRemovingItselfInItsTouchHandlerSurvivesTheDispatch) {
    Scene* scene = runningScene();
    int deaths = 0;
    TouchLayer* layer = TouchLayer::create("layer", &trace);
    layer->pDeaths = &deaths;
    // The running function is itself a member of the layer, so freeing the layer here would
    // destroy the function under its own call.
    layer->onBegan = [](TouchLayer* self) { self->removeFromParent(); };
    scene->addChild(layer);
    frames(1);   // the scene holds the only reference
    tap();
    EXPECT_EQ(trace, (Trace{"layer"}));
    // Checked with no frame in between: the layer outlives its handler and is gone when the tap is
    // over.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second tap and a frame would reach the freed layer if the dispatcher still had an entry
    // for it.
    tap();
    frames(1);
}

TEST_F(LayerTest, LayersSpanTheWindowFromTheirBottomLeftCorner) {
    Size win = director()->getWinSize();
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), win);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 20);
    // The layer's own origin lands exactly on its position. An anchor that counted would shift it
    // by a share of the window size.
    EXPECT_EQ(layer->convertToWorldSpace(Point::ZERO), Point(10, 20));
    EXPECT_EQ(LayerColor::create()->getContentSize(), win);
    EXPECT_EQ(LayerColor::create(Color4B(1, 2, 3, 4))->getContentSize(), win);
}

TEST_F(LayerTest, ColourLayerCornersFollowSizeAndDisplayedColour) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 102, 128), 100, 50);
    EXPECT_EQ(layer->getColor(), Color3B(255, 0, 102));
    EXPECT_EQ(layer->getOpacity(), 128);
    const Color4F* c = layer->getSquareColors();
    // The expected channels are scaled by alpha: 128 / 255 = 0.502, red 1 x 0.502, blue 102 / 255
    // x 0.502 = 0.201.
    float a = 128 / 255.f;
    EXPECT_FLOAT_EQ(c[3].a, a);
    EXPECT_FLOAT_EQ(c[3].r, a);   // premultiplied, to suit the default blend
    EXPECT_FLOAT_EQ(c[3].b, 0.4f * a);
    EXPECT_EQ(layer->getSquareVertices()[3], Point(100, 50));

    layer->changeWidth(30);
    // Corner 1 is the bottom right and corner 3 the top right. Changing one side keeps the other,
    // so the size goes from 100 x 50 to 30 x 50 and then to 30 x 70.
    EXPECT_EQ(layer->getSquareVertices()[1], Point(30, 0));
    layer->changeHeight(70);
    EXPECT_EQ(layer->getContentSize(), Size(30, 70));
    EXPECT_EQ(layer->getSquareVertices()[3], Point(30, 70));

    // A fading parent fades the layer's corners when the layer cascades.
    Node* parent = Node::create();
    parent->addChild(layer);
    // The child is the one that asks for the cascade; without this the parent's opacity would not
    // reach its corners.
    layer->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[0].a, 0.f);
    // A new colour is combined with the displayed opacity, not the layer's own 128. Under a parent
    // at 0 it stays at 0 and does not flash up.
    layer->setColor(Color3B(0, 255, 0));
    EXPECT_FLOAT_EQ(layer->getSquareColors()[0].g, 0.f);
    parent->setOpacity(255);
    // The layer's own opacity was kept through the fade, so full green returns as 1 x 128 / 255.
    EXPECT_FLOAT_EQ(layer->getSquareColors()[2].g, a);
}

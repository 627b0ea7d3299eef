// Layers in a running scene against the director's dispatchers: registration order of nested
// layers, and a layer leaving the scene from inside its own handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Drives layers in a running scene through the director's touch and keypad dispatchers. A layer
// registers when it enters the scene and unregisters when it leaves, so tests build a tree, settle
// it and then tap or send a key. Layers write to a shared call list, and m_bLeaveOnTouch makes one
// remove itself inside its own handler. As the pool is drained beforehand, that removal can drop
// the last outside reference, and the dispatcher must keep the layer until its dispatch ends.
class TapLayer : public Layer {
public:
    static TapLayer* create(const std::string& name, Calls* calls, int priority) {
        auto* l = new TapLayer(name, calls);
        l->init();
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        // The caller owns nothing: a layer not yet added to a parent is destroyed when the pool
        // drains.
        l->autorelease();
        return l;
    }
    ~TapLayer() override {
        if (m_pDestroyed) *m_pDestroyed = true;
    }

    bool onTouchBegan(Touch*) override {
        m_pCalls->push_back(m_sName + " began");
        // May drop the scene's reference to this layer. Returning true still claims the touch.
        if (m_bLeaveOnTouch) removeFromParent();
        return true;
    }
    void onTouchEnded(Touch*) override { m_pCalls->push_back(m_sName + " ended"); }
    void keyBackClicked() override {
        m_pCalls->push_back(m_sName + " back");
        if (m_bLeaveOnTouch) removeFromParent();
    }

    // Applies to the back key as well as to touches.
    bool m_bLeaveOnTouch = false;
    bool* m_pDestroyed = nullptr;

private:
    TapLayer(std::string name, Calls* calls) : m_sName(std::move(name)), m_pCalls(calls) {}

    std::string m_sName;
    Calls* m_pCalls;
};

class LayerTouch : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a single shared instance, so scene and registrations of an earlier test
        // must go first.
        director()->reset();
        GLView* view = GLView::create("input-test");
        view->setFrameSize(640.f, 960.f);
        // Design size equals frame size, so touch positions are not scaled.
        view->setDesignResolutionSize(640.f, 960.f, ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        m_pScene = Scene::create();
        director()->runWithScene(m_pScene);
        director()->stepFrame(1.f / 60.f);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    // Begin and end carry the same id, which makes them one touch.
    void tap(int id) {
        GLView* view = director()->getOpenGLView();
        view->handleTouchesBegin({id}, {100.f}, {100.f});
        view->handleTouchesEnd({id}, {100.f}, {100.f});
    }
    // Layers added after the scene runs enter at once, so registration follows the tree.
    void settle() {
        director()->stepFrame(1.f / 60.f);
        // Drops the pool's references, leaving those of the parents and dispatchers, so that
        // leaving the scene can destroy a layer.
        PoolManager::drain();
    }

    Scene* m_pScene = nullptr;
    Calls m_calls;
};

}  // namespace

TEST_F(LayerTouch, ChildLayerGoesBeforeItsParentAtEqualPriority) {
    TapLayer* parent = TapLayer::create("parent", &m_calls, 0);
    TapLayer* child = TapLayer::create("child", &m_calls, 0);
    // Linked before the parent joins the scene, so both enter through the single addChild below.
    parent->addChild(child);
    m_pScene->addChild(parent);
    settle();

    tap(1);
    // The child returns true from onTouchBegan and so claims the touch; the parent hears neither
    // begin nor end.
    EXPECT_EQ(m_calls, (Calls{"child began", "child ended"}));

    // Leaving the scene unregisters both; touches then reach nobody.
    m_pScene->removeChild(parent);
    EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(parent));
    EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(child));
    m_calls.clear();
    tap(2);
    EXPECT_FALSE(director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(LayerTouch, LayerLeavingTheSceneInsideItsOwnHandlerLivesToTheEndOfTheDispatch) {
    bool bDestroyed = false;
    // Lower values are asked first, so -128 beats the board's 0 although the board is added to the
    // scene earlier.
    TapLayer* popup = TapLayer::create("popup", &m_calls, -128);
    popup->m_bLeaveOnTouch = true;
    popup->m_pDestroyed = &bDestroyed;
    TapLayer* board = TapLayer::create("board", &m_calls, 0);
    m_pScene->addChild(board);
    m_pScene->addChild(popup);
    settle();   // the scene now holds the popup's only reference outside the dispatchers

    tap(1);
    EXPECT_TRUE(bDestroyed);
    tap(2);
    // The popup claimed the first tap and then left, so its end reaches nobody and is not passed
    // on to the board. The second tap goes to the board.
    EXPECT_EQ(m_calls, (Calls{"popup began", "board began", "board ended"}));
}

TEST_F(LayerTouch, LayerLeavingTheSceneOnTheBackKeyIsSafeAndOthersStillHearIt) {
    bool bDestroyed = false;
    TapLayer* board = TapLayer::create("board", &m_calls, 0);
    TapLayer* popup = TapLayer::create("popup", &m_calls, -128);
    popup->m_bLeaveOnTouch = true;
    popup->m_pDestroyed = &bDestroyed;
    m_pScene->addChild(board);
    m_pScene->addChild(popup);
    settle();

    EXPECT_TRUE(director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(bDestroyed);
    // Keys ignore touch priority: the board hears the key first because it was added first,
    // despite the popup's -128.
    EXPECT_EQ(m_calls, (Calls{"board back", "popup back"}));
}

// The start-up logo: nothing under it can be touched, and it starts the warm-up only while it stands.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/front/StartupLayer.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

namespace {

struct MenuStandIn : engine::TargetedTouchDelegate {
    int m_nTouches = 0;
    bool onTouchBegan(engine::Touch*) override {
        ++m_nTouches;
        return true;
    }
};

}  // namespace

using namespace hometest;
using StartupLayerTest = HomeFixture;

TEST_F(StartupLayerTest, ATapDuringTheLogoReachesNothingUnderneathNotEvenAMenu) {
    ASSERT_NE(launch(), nullptr);
    MenuStandIn menu;
    director()->getTouchDispatcher()->addTargetedDelegate(&menu, -128, true);
    ASSERT_NE(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    tap(engine::Point(320.f, 400.f));
    EXPECT_EQ(menu.m_nTouches, 0);
    seconds(1.6f);   // the home screen removes the logo
    tap(engine::Point(320.f, 400.f));
    EXPECT_EQ(menu.m_nTouches, 1);
    director()->getTouchDispatcher()->removeDelegate(&menu);
}

TEST_F(StartupLayerTest, RemovedBeforeItsWarmUpTheWarmUpNeverRuns) {
    ASSERT_NE(launch(), nullptr);
    host().clearCalls();
    scene()->getChildByTag(HomeLayer::kStartupTag)->removeFromParentAndCleanup(true);
    seconds(0.5f);
    for (int code : doActions()) EXPECT_NE(code, NativeActionCode::kStartUpBegun);
}

// The first frame waits for no shader of the home screen: it draws the logo alone (its black
// backdrop becomes the clear), and the home screen is drawn under it from the second frame on.
TEST_F(StartupLayerTest, TheFirstFrameDrawsTheLogoAloneAndTheHomeScreenUnderItFromTheSecond) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    ASSERT_NE(launch(), nullptr);   // its first frame
    ASSERT_NE(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    const engine::FrameStats first = engine::SceneRenderer::getInstance()->getLastFrameStats();
    EXPECT_EQ(first.drawCalls, 1u);
    EXPECT_EQ(first.quadsFolded, 1u);
    frames(1);
    const engine::FrameStats second = engine::SceneRenderer::getInstance()->getLastFrameStats();
    EXPECT_GT(second.drawCalls, first.drawCalls + 5) << "the home screen's tiles and labels";
    EXPECT_NE(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr) << "still under the logo";
    engine::SceneRenderer::getInstance()->uninstall();
}

// The scene renderer's installation: once it is taken away, frames visit the scene without
// drawing, and a later installation draws just the frame at hand.
#include "SpriteFixture.h"

#include "engine/scene/Sprite.h"

using namespace spritetest;

TEST_F(SpriteTest, AfterUninstallFramesSubmitNothingAndTheNextInstallDrawsOnlyItsFrame) {
    Scene* scene = runScene();
    Sprite* box = Sprite::createWithTexture(texture(stripes({kWhite}, 2, 2), 2, 2), Rect(0.f, 0.f, 20.f, 20.f));
    ASSERT_NE(box, nullptr);
    box->setPosition(40.f, 40.f);
    scene->addChild(box);
    frame();
    const unsigned int oneFrame = SceneRenderer::getInstance()->getLastFrameStats().vertices;
    EXPECT_GT(oneFrame, 0u);

    SceneRenderer::getInstance()->uninstall();
    EXPECT_EQ(SceneRenderer::activeRenderer(), nullptr);
    const unsigned int before = Renderer::getInstance()->getStats().vertices;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(Renderer::getInstance()->getStats().vertices, before) << "nothing piles up while nothing draws";

    SceneRenderer::getInstance()->install(m_pContext);
    box->setPosition(90.f, 90.f);
    frame();
    EXPECT_EQ(SceneRenderer::getInstance()->getLastFrameStats().vertices, oneFrame);
    EXPECT_TRUE(regionIs(82, 82, 98, 98, kWhite));
}

// The SDL2 window context: on a display when there is one, else on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/WindowGLContext.h"

using namespace engine;

TEST(WindowGLContext, OpensAnEs2ContextThatDrawsAndReadsBack) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        // Kept for the process, as the desktop runner keeps its window: closing SDL's video
        // terminates EGL, and Mesa then frees JIT state through frames LeakSanitizer cannot walk.
        static WindowGLContext* s_context = WindowGLContext::create("marivel render test", 64, 48).release();
        WindowGLContext* context = s_context;
        if (!context) GTEST_SKIP() << "no video driver offers a GL ES 2 window here";
        ASSERT_TRUE(context->makeCurrent());
        EXPECT_FALSE(context->isHeadless());
        EXPECT_EQ(context->getWidth(), 64);
        EXPECT_EQ(context->getHeight(), 48);
        EXPECT_GE(context->getStencilBits(), 8);
        // Raw GL only: the renderer's programs belong to the headless context other tests share.
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[0], 0);
        EXPECT_EQ(rgba[1], 255);
        context->swapBuffers();
    }
    if (rendertest::sharedContext()) rendertest::sharedContext()->makeCurrent();
}

TEST(HeadlessGLContext, FramebufferFallbackDrawsWhereNoPbufferIsOffered) {
    if (!rendertest::sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
    {
        auto context = HeadlessGLContext::create(40, 30, false);
        ASSERT_NE(context, nullptr);
        EXPECT_FALSE(context->usesPbuffer());
        EXPECT_NE(context->getFramebuffer(), 0u);
        EXPECT_GE(context->getStencilBits(), 8);
        glClearColor(1.f, 0.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(39, 29, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[1], 0);
        EXPECT_EQ(rgba[2], 255);
    }
    EXPECT_TRUE(rendertest::sharedContext()->usesPbuffer());
    EXPECT_TRUE(rendertest::sharedContext()->makeCurrent());
}

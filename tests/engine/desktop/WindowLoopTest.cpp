// The window's events as the game hears them: focus and minimising map to background and
// foreground once per change, and the back key goes through the host's native.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "desktop/WindowLoop.h"
#include "engine/base/Ref.h"
#include "engine/glue/AppGlue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/WindowGLContext.h"
#include "engine/scene/Director.h"

namespace {

void pushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    SDL_PushEvent(&event);
}

TEST(WindowLoop, FocusAndMinimisingSendTheGameToTheBackgroundOncePerChange) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A context kept for the process holds the GL driver loaded after SDL's window goes, so the
    // driver's own allocations stay attributable to it (the sanitizer settings name it).
    static std::unique_ptr<engine::HeadlessGLContext> s_keepDriver = engine::HeadlessGLContext::create(1, 1);
    std::unique_ptr<engine::WindowGLContext> window = engine::WindowGLContext::create("test", 64, 64);
    if (!window) GTEST_SKIP() << "no offscreen SDL window on this machine";
    std::vector<bool> heard;
    {
        desktop::WindowLoop loop(*window, [&heard](bool background) { heard.push_back(background); });
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        ASSERT_TRUE(loop.pumpEvents());
        EXPECT_TRUE(loop.isInBackground());
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(loop.pumpEvents());
        EXPECT_FALSE(loop.isInBackground());
        pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        EXPECT_FALSE(loop.pumpEvents()) << "closing the window ends the loop";
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

class BackKeyListener : public engine::Ref, public engine::KeypadDelegate {
public:
    void pressed(engine::Ref*) { ++notified; }
    void keyBackClicked() override { ++keypad; }
    void keyMenuClicked() override { ++menu; }
    int notified = 0;
    int keypad = 0;
    int menu = 0;
};

TEST(WindowLoop, BackKeyGoesThroughTheHostNativeAndTheKeypadMenuKeyOnlyTheKeypad) {
    // Keys reach the keypad once the glue has a surface, as in the runner.
    static std::unique_ptr<engine::HeadlessGLContext> s_surface = engine::HeadlessGLContext::create(8, 8);
    ASSERT_NE(s_surface, nullptr);
    engine::AppGlue::shared().surfaceCreated(s_surface.get());
    engine::AppGlue::shared().surfaceChanged(8, 8);
    BackKeyListener listener;
    UniqueNotificationCenter* centre = UniqueNotificationCenter::getInstance();
    centre->addObserver(&listener, static_cast<engine::SEL_CallFuncO>(&BackKeyListener::pressed),
                        kNotificationPressBackKey, nullptr);
    engine::KeypadDispatcher* keypad = engine::Director::getInstance()->getKeypadDispatcher();
    keypad->addDelegate(&listener);
    desktop::WindowLoop::sendKey(engine::KeypadKey::Back);
    EXPECT_EQ(listener.notified, 1);
    EXPECT_EQ(listener.keypad, 1);
    desktop::WindowLoop::sendKey(engine::KeypadKey::Menu);
    EXPECT_EQ(listener.notified, 1);
    EXPECT_EQ(listener.menu, 1);
    keypad->removeDelegate(&listener);
    centre->removeAllObservers(&listener);
}

}  // namespace

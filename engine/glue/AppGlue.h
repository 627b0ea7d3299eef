// The engine's start-up glue: the one way a host drives the game. The phone's Java layer reaches it
// through the natives of our Java glue class, the desktop runner calls it directly. It keeps the
// surface, creates the application on the first frame and runs its launch, steps the director
// each frame, hands touches and keys to the engine and sends the game to the background and back.
//
// A frame, touch or key that comes before the surface exists or after the end of the process is
// ignored, with one log line per kind and reason.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"

namespace engine {

class Application;
class GLContext;
class GLView;

class AppGlue {
public:
    using Factory = std::function<std::unique_ptr<Application>()>;

    static constexpr float kFixedStep = 1.f / 60.f;
    // Android's key codes, which the phone's host hands over as they are.
    static constexpr int kAndroidBackKey = 4;
    static constexpr int kAndroidMenuKey = 82;

    // One per process, as there is one surface and one director.
    static AppGlue& shared();

    // ---- set-up, before the surface ----
    void setApplicationFactory(Factory factory);
    // The root the asset tool filled, with its folders as search paths.
    void setResourceRoot(const std::string& root);
    // Files, downloads and the store go there; the store opens now, so a damaged file is reported
    // at start-up. False when the store could not be opened and lives in memory only.
    bool setWritableFolder(const std::string& folder);
    // The device's locale ("en_US"); the game asks for it when it picks its language.
    void setDeviceLocale(const std::string& locale) { m_sDeviceLocale = locale; }
    const std::string& getDeviceLocale() const { return m_sDeviceLocale; }
    // Seeds the random source now and again once the application exists (whose constructor seeds
    // it from the time), so a scripted run repeats exactly.
    void setSeed(long seed);
    // Each frame steps the director by 1/60 s instead of the time since the previous frame.
    void setFixedStep(bool fixed) { m_bFixedStep = fixed; }
    // The game's clock stands at the time and moves on 1/60 s with every frame; implies fixed steps.
    void fixClock(int64_t epochMillis);
    bool isClockFixed() const { return m_bClockFixed; }

    // ---- the surface ----
    // The context is current on this thread and stays valid until surfaceDestroyed or end. The
    // first call installs the renderer on it. Any later call means a new context: the old one
    // and every GL object made on it are gone, so every texture, font page, program and render
    // target is made again from its source and the game draws as before. False when refused.
    bool surfaceCreated(GLContext* context);
    // The context is about to go (still current): render targets keep their pixels, and nothing
    // draws until the next surfaceCreated.
    void surfaceDestroyed();
    // The current context is new and every name of the old one is gone: the renderer forgets,
    // programs build again, textures upload again from their files or kept pixels, and render
    // targets get framebuffers again (with the pixels they kept). surfaceCreated does it.
    static void reloadGLResources();
    // The surface's size in pixels; the first call makes the GL view.
    void surfaceChanged(int width, int height);

    // ---- frames ----
    // Creates the application and runs its launch, once a surface and its size are known; the
    // first frame does it when the host has not.
    void launch();
    // One frame. False once the game has ended (it may end itself), so the host stops calling.
    bool drawFrame();
    // The next frame drawn is saved there (PNG or JPEG by the extension) before the buffers swap.
    void requestScreenshot(const std::string& path);

    // ---- input, frame pixels with the origin top-left ----
    // A began for an id that never ended cancels the old touch first; moves and ends of ids
    // that are not down are dropped.
    void touchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void touchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    // The host gave up the gesture: every open touch ends, named or not.
    void touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    // True when a keypad handler took it.
    bool keyDown(KeypadKey key);
    // Android key codes: back and menu; any other is not the engine's and answers false.
    bool androidKeyDown(int keyCode);

    // ---- life cycle ----
    // Once per change; render targets keep their pixels first, in case the context goes with the pause.
    void pause();
    void resume();
    // The end of the process: the game goes to the background, its scenes leave, the application
    // and every GL object go (with the context current), then the store, sound and HTTP. Once.
    void end();

    bool hasSurface() const { return m_pContext != nullptr && m_pView != nullptr; }
    bool isLaunched() const { return m_pApp != nullptr; }
    bool hasEnded() const { return m_bEnded; }
    bool isInBackground() const { return m_bBackground; }
    int getFramesDrawn() const { return m_nFrames; }
    Application* getApplication() const { return m_pApp.get(); }
    GLContext* getContext() const { return m_pContext; }

private:
    AppGlue() = default;
    AppGlue(const AppGlue&) = delete;
    AppGlue& operator=(const AppGlue&) = delete;

    // False, with one log line per kind and reason, when the event cannot reach the game.
    bool accepts(const char* what);
    void ignoredOnce(const std::string& what, const char* reason);
    void releaseEngine();

    Factory m_factory;
    std::unique_ptr<Application> m_pApp;
    GLContext* m_pContext = nullptr;    // the host's; not owned
    GLView* m_pView = nullptr;          // the director retains it
    bool m_bEverHadSurface = false;
    bool m_bLaunchTried = false;
    bool m_bBackground = false;
    bool m_bEnded = false;
    bool m_bEngineReleased = false;
    bool m_bFixedStep = false;
    bool m_bClockFixed = false;
    int64_t m_nClockStart = 0;
    bool m_bSeedGiven = false;
    long m_nSeed = 0;
    int m_nFrames = 0;
    std::string m_sDeviceLocale;
    std::set<std::string> m_ignoredLogged;
};

}  // namespace engine

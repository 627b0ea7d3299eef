// Runs the frame: scheduler, actions, drawing of the running scene, then the autorelease pool.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();

    // ---- scenes ----
    // Every change below takes effect at the start of the next frame: the old scene gets onExit
    // (and, when it leaves the stack, cleanup and release), the new one onEnter and
    // onEnterTransitionDidFinish. A pushed-over scene is only exited, and entered again on pop.
    void runWithScene(Scene* scene);
    // The new scene becomes the running one at the start of the next frame.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return m_pRunningScene; }
    size_t getSceneStackSize() const { return m_scenes.size(); }

    // ---- the frame ----
    // One frame with the time since the previous one from the clock (0 for the first frame
    // after a start or a resume, at most 0.2 s).
    void mainLoop();
    // One frame with a fixed time step (headless runs and tests use 1/60 s); runs even while
    // the animation is stopped. In order: the next scene, the main-thread queue, then unless
    // paused the scheduler (updates, then timers) and the action manager, then the draw hook
    // (or, without one, a visit of the running scene), the frame count, and the autorelease pool.
    void stepFrame(float dt);
    // Paused: schedules and actions stop, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    // Stopped animation: mainLoop does nothing.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !m_bInvalid; }
    void setAnimationInterval(double seconds) { m_dAnimationInterval = seconds; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    // Ends the run at the next frame: scenes are exited and released.
    void end();
    bool hasEnded() const { return m_bEnded; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    float getDeltaTime() const { return m_fDeltaTime; }

    // ---- surface ----
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_pGLView; }
    // Design size of the window.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float f) { m_fContentScaleFactor = f; }
    // GL coordinates (origin bottom-left) from UI coordinates (origin top-left) and back.
    Point convertToGL(const Point& ui) const;
    Point convertToUI(const Point& gl) const;

    // ---- services of the frame ----
    Scheduler* getScheduler() const { return m_pScheduler; }
    ActionManager* getActionManager() const { return m_pActionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }

    // The renderer draws the running scene through this hook, which visits it itself (none: the
    // scene is only visited).
    void setDrawHook(std::function<void(Scene*)> hook) { m_drawHook = std::move(hook); }

    // Tests: drops every scene, schedule, action, delegate and the GL view, as at start-up.
    void reset();

private:
    Director();
    void setNextScene();
    void drawScene();
    void purge();
    void releaseScenes();

    Scene* m_pRunningScene = nullptr;   // retained (also in m_scenes)
    Scene* m_pNextScene = nullptr;      // retained
    bool m_bSendCleanupToScene = false;
    std::vector<Scene*> m_scenes;       // retained
    GLView* m_pGLView = nullptr;        // retained
    Scheduler* m_pScheduler = nullptr;
    ActionManager* m_pActionManager = nullptr;
    TouchDispatcher* m_pTouchDispatcher = nullptr;
    KeypadDispatcher* m_pKeypadDispatcher = nullptr;
    std::function<void(Scene*)> m_drawHook;
    bool m_bPaused = false;
    bool m_bInvalid = false;
    bool m_bEnded = false;
    bool m_bPurgeRequested = false;
    double m_dAnimationInterval = 1.0 / 60.0;
    double m_dLastTime = -1.0;
    float m_fDeltaTime = 0.f;
    float m_fContentScaleFactor = 1.f;
    unsigned int m_uTotalFrames = 0;
};

}  // namespace engine

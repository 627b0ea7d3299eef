// The frame loop and the scene stack.
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Keeps a stack of scenes and turns clock time into frames for the running one. Scene calls only
// edit the stack and store a pending scene; setNextScene does the exits and enters at the next
// frame, so a scene is not swapped out in the middle of an update or draw. The stack, the pending
// slot and the running slot each hold their own reference, so a scene can leave the stack and
// still live until it has exited. mainLoop measures the time and stepFrame does the work, while
// end only sets a flag that the next stepFrame turns into a purge.
constexpr float kMaxFrameDelta = 0.2f;
constexpr Size kDefaultWinSize(640.f, 960.f);
}  // namespace

Director* Director::getInstance() {
    // Lives for the process: nodes released during static destruction still reach it.
    static Director* s_instance = new Director();
    return s_instance;
}

Director::Director() {
    m_pScheduler = new Scheduler();
    m_pActionManager = ActionManager::create();
    // A reference of the Director's own, which the pool drain at the end of a frame cannot take
    // away.
    if (m_pActionManager) m_pActionManager->retain();
    m_pTouchDispatcher = new TouchDispatcher();
    m_pKeypadDispatcher = new KeypadDispatcher();
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Warning, "Director: runWithScene without a scene; ignored");
        return;
    }
    if (!m_scenes.empty()) {
        log(LogLevel::Warning, "Director: runWithScene while a scene runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Warning, "Director: replaceScene without a scene; ignored");
        return;
    }
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot drop its
    // count to zero in between.
    scene->retain();
    m_scenes.back()->release();   // the running scene keeps its own reference until it exits
    m_scenes.back() = scene;
    m_bSendCleanupToScene = true;
    assignRetained(m_pNextScene, scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Warning, "Director: pushScene without a scene; ignored");
        return;
    }
    scene->retain();
    m_scenes.push_back(scene);
    m_bSendCleanupToScene = false;
    // Overwrites a change still pending: after two pushes between frames only the second scene is
    // entered, and the first waits in the stack until a pop reaches it.
    assignRetained(m_pNextScene, scene);
}

void Director::popScene() {
    if (m_scenes.empty()) return;
    m_scenes.back()->release();
    m_scenes.pop_back();
    // Popping the last scene ends the run instead of leaving an empty stack. The scene is still
    // held by m_pRunningScene, so releaseScenes can exit and clean it in the purge.
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    assignRetained(m_pNextScene, m_scenes.back());
}

// With the stack root, game, shop and shop running, shop is only released here and gets its
// cleanup from setNextScene; game is cleaned and released at once, and root becomes pending.
void Director::popToRootScene() {
    if (m_scenes.size() <= 1) return;
    while (m_scenes.size() > 1) {
        Scene* s = m_scenes.back();
        m_scenes.pop_back();
        // Scenes under the top are not running; the top is cleaned when it exits.
        if (s != m_pRunningScene) s->cleanup();
        s->release();
    }
    m_bSendCleanupToScene = true;
    assignRetained(m_pNextScene, m_scenes.back());
}

void Director::setNextScene() {
    Scene* next = m_pNextScene;   // its reference passes to m_pRunningScene
    // Cleared before the callbacks run, so a scene change requested from onExit or onEnter is
    // stored for the next frame and not lost.
    m_pNextScene = nullptr;
    // Happens when a push is undone by a pop before the frame starts: the scene goes on without
    // exit or enter, and only the surplus reference is dropped.
    if (next == m_pRunningScene) {
        if (next) next->release();
        return;
    }
    if (Scene* old = m_pRunningScene) {
        m_pRunningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_bSendCleanupToScene) old->cleanup();
        old->release();
    }
    // Set before onEnter, so code called from there already finds the new scene through
    // getRunningScene.
    m_pRunningScene = next;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::releaseScenes() {
    safeRelease(m_pNextScene);
    // Handled apart from the stack because the running scene may have left it already, after a pop
    // or a replace. Its reference is released last.
    Scene* running = m_pRunningScene;
    if (running) {
        m_pRunningScene = nullptr;
        // A scene that is no longer running has had its exit callbacks and must not get them
        // twice.
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    std::vector<Scene*> scenes;
    // The list is moved out first, so a cleanup that changes the stack does not alter the vector
    // being looped over.
    scenes.swap(m_scenes);
    for (Scene* s : scenes) {
        if (s != running) s->cleanup();
        s->release();
    }
    if (running) running->release();
}

void Director::purge() {
    m_bPurgeRequested = false;
    releaseScenes();
    stopAnimation();
    m_bEnded = true;
}

// ---- the frame ----

void Director::mainLoop() {
    // Checked before m_bInvalid, so end still takes effect while the animation is stopped.
    if (m_bPurgeRequested) {
        stepFrame(0.f);
        return;
    }
    if (m_bInvalid) return;
    double now = Clock::monotonicSeconds();
    float dt = 0.f;
    // m_dLastTime is negative when there is no previous frame, which leaves dt at 0. A gap of 3 s
    // is cut to 0.2 s, so updates never see one huge step from here.
    if (m_dLastTime >= 0.0) dt = static_cast<float>(std::clamp(now - m_dLastTime, 0.0, double(kMaxFrameDelta)));
    m_dLastTime = now;
    stepFrame(dt);
}

void Director::stepFrame(float dt) {
    // The purge frame updates and draws nothing and is not counted in m_uTotalFrames.
    if (m_bPurgeRequested) {
        purge();
        PoolManager::drain();
        return;
    }
    m_fDeltaTime = dt;
    m_pScheduler->beginFrame();
    if (m_pNextScene) setNextScene();
    MainThread::drain();
    if (!m_bPaused) {
        m_pScheduler->update(dt);
        if (m_pActionManager) m_pActionManager->update(dt);
    }
    drawScene();
    ++m_uTotalFrames;
    // Last, so objects autoreleased during the updates stay alive through the draw of the same
    // frame.
    PoolManager::drain();
}

void Director::drawScene() {
    if (!m_pRunningScene) return;
    Scene* scene = m_pRunningScene;
    scene->retain();   // a replace or reset inside the draw hook leaves it for the next frame
    // The hook draws, so it owns the visit: visiting first would draw every node twice.
    if (m_drawHook)
        m_drawHook(scene);
    else
        scene->visit();
    scene->release();
}

void Director::pause() { m_bPaused = true; }

void Director::resume() {
    m_bPaused = false;
    m_dLastTime = -1.0;   // the pause is not one long frame
}

void Director::stopAnimation() { m_bInvalid = true; }

void Director::startAnimation() {
    m_bInvalid = false;
    m_dLastTime = -1.0;
}

void Director::end() { m_bPurgeRequested = true; }

// ---- surface ----

void Director::setOpenGLView(GLView* view) { assignRetained(m_pGLView, view); }

Size Director::getWinSize() const {
    // A view whose design size is not set yet counts as no view, so callers get 640 x 960 and not
    // a zero size.
    if (m_pGLView && m_pGLView->getDesignResolutionSize().width > 0.f) return m_pGLView->getDesignResolutionSize();
    return kDefaultWinSize;
}

Size Director::getWinSizeInPixels() const { return getWinSize() * m_fContentScaleFactor; }

Size Director::getVisibleSize() const {
    if (m_pGLView && m_pGLView->getDesignResolutionSize().width > 0.f) return m_pGLView->getVisibleSize();
    return getWinSize();
}

Point Director::getVisibleOrigin() const {
    if (m_pGLView && m_pGLView->getDesignResolutionSize().width > 0.f) return m_pGLView->getVisibleOrigin();
    return Point::ZERO;
}

// With a window 960 high, y 100 from the top becomes 860 from the bottom. The flip is its own
// inverse, hence the same formula in convertToUI.
Point Director::convertToGL(const Point& ui) const { return Point(ui.x, getWinSize().height - ui.y); }

Point Director::convertToUI(const Point& gl) const { return Point(gl.x, getWinSize().height - gl.y); }

// ---- tests ----

void Director::reset() {
    m_bPurgeRequested = false;
    // Scenes go before the services are emptied, so whatever their exit and cleanup callbacks
    // register is swept away too.
    releaseScenes();
    m_pScheduler->reset();
    if (m_pActionManager) m_pActionManager->removeAllActions();
    m_pTouchDispatcher->removeAllDelegates();
    m_pTouchDispatcher->setDispatchEvents(true);
    m_pKeypadDispatcher->removeAllDelegates();
    safeRelease(m_pGLView);
    m_drawHook = nullptr;
    m_bSendCleanupToScene = false;
    m_bPaused = false;
    m_bInvalid = false;
    m_bEnded = false;
    m_dAnimationInterval = 1.0 / 60.0;
    m_dLastTime = -1.0;
    m_fDeltaTime = 0.f;
    m_fContentScaleFactor = 1.f;
    m_uTotalFrames = 0;
    PoolManager::drain();
}

}  // namespace engine

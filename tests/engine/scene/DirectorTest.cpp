// The frame: scene changes at frame starts, pause and stop, the clock, and what delay 0 means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using scenetest::kDt;
using scenetest::SceneFixture;

namespace {

// Steps frames by hand and checks what the director does to its scenes and when. A TracedScene
// writes its name and each life callback into a vector the test owns, so an expected order can be
// compared as one list, and a death counter shows when a scene is really freed. The usual path is
// to ask the director for a change, check that nothing has happened yet, step with frames(), then
// compare trace, counter and running scene. Scene changes are applied at the start of a frame,
// before that frame's scheduled callbacks.
class TracedScene : public Scene {
public:
    // The creation reference goes to the autorelease pool, so a caller must hand the scene to the
    // director before the next frame drains it. Both pointers may be null: a null trace writes
    // nothing and a null counter counts nothing.
    static TracedScene* create(std::string name, std::vector<std::string>* trace, int* deaths = nullptr) {
        auto* s = new TracedScene();
        s->init();
        s->m_sName = std::move(name);
        s->m_pTrace = trace;
        s->m_pDeaths = deaths;
        s->autorelease();
        return s;
    }
    ~TracedScene() override {
        if (m_pDeaths) ++*m_pDeaths;
    }
    // The note comes before the base call and the hook after it, so onEntered runs when the base
    // class has finished entering and may schedule on the scene.
    void onEnter() override {
        note("enter");
        Scene::onEnter();
        if (onEntered) onEntered(this);
    }
    void onEnterTransitionDidFinish() override {
        note("ready");
        Scene::onEnterTransitionDidFinish();
    }
    // Noted before the base call, like the other callbacks, so the trace gives the order in which
    // the director makes the calls.
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }
    void tick(float) { ++nTicks; }
    // Keeps the frame number rather than a count, so a test can compare the frame that asked with
    // the frame that ran.
    void once(float) { onceFrames.push_back(Director::getInstance()->getTotalFrames()); }

    int nTicks = 0;
    std::vector<unsigned int> onceFrames;
    std::function<void(TracedScene*)> onEntered;

private:
    // Builds entries such as "a enter" from the name and the callback. The null check is what lets
    // a scene be made without a trace.
    void note(const char* what) {
        if (m_pTrace) m_pTrace->push_back(m_sName + " " + what);
    }
    std::string m_sName;
    std::vector<std::string>* m_pTrace = nullptr;
    int* m_pDeaths = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

// The trace outlives the reset in TearDown, which still exits the scenes.
class DirectorTest : public SceneFixture {
protected:
    Trace trace;
    // One counter for the scenes of a test; a scene takes part only if it was created with its
    // address.
    int deaths = 0;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    TracedScene* a = TracedScene::create("a", &trace, &deaths);
    // Only queues the scene: there is no running scene until a frame starts.
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(trace, (Trace{"a enter", "a ready"}));

    trace.clear();
    // Made without the death counter, so the single death expected below can only be that of a.
    TracedScene* b = TracedScene::create("b", &trace);
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(trace.empty());
    frames(1);
    // The old scene exits and is cleaned up before the new one enters, so at no point are both of
    // them entered.
    EXPECT_EQ(trace, (Trace{"a exit", "a cleanup", "b enter", "b ready"}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushedOverSceneWaitsAndResumesAfterThePop) {
    TracedScene* a = TracedScene::create("a", &trace, &deaths);
    director()->runWithScene(a);
    a->schedule(schedule_selector(TracedScene::tick));   // paused until the scene enters
    // The first frame enters the scene and then ticks it, so two frames give two ticks, not one.
    frames(2);
    ASSERT_EQ(a->nTicks, 2);

    // Two pushes with no frame in between: the stack grows to three and the last scene pushed ends
    // up on top.
    director()->pushScene(TracedScene::create("b", &trace, &deaths));
    director()->pushScene(TracedScene::create("c", &trace, &deaths));
    frames(3);
    EXPECT_EQ(a->nTicks, 2);   // paused while covered
    EXPECT_EQ(director()->getSceneStackSize(), 3u);

    trace.clear();
    director()->popToRootScene();
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    // Here b is covered, so it is cleaned up without an exit, while c is running and exits first.
    // The root then enters a second time.
    EXPECT_EQ(trace, (Trace{"b cleanup", "c exit", "c cleanup", "a enter", "a ready"}));
    EXPECT_EQ(deaths, 2);
    // The return of a is applied at the start of the frame, so its schedule already runs in that
    // frame: 2 + 1 = 3.
    EXPECT_EQ(a->nTicks, 3);

    director()->popScene();   // the last one: the run ends at the next frame
    EXPECT_FALSE(director()->hasEnded());
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    // The two popped scenes were counted before; the root makes the third death, in the same frame
    // that ends the run.
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PauseStopsTimeButTheQueueAndTheDrawingGoOn) {
    Scene* scene = runningScene();
    int ticks = 0, draws = 0, tasks = 0;
    // An interval of 0 calls back on every frame, which makes ticks a count of the frames in which
    // time ran.
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director()->setDrawHook([&](Scene* s) {
        EXPECT_EQ(s, scene);
        ++draws;
    });
    director()->pause();
    // Posted while paused and run once: the task queue is drained even though scheduled callbacks
    // stand still.
    MainThread::post([&] { ++tasks; });
    unsigned int before = director()->getTotalFrames();
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(draws, 3);
    // Paused frames count too, so the frame number cannot serve as a measure of game time.
    EXPECT_EQ(director()->getTotalFrames(), before + 3);
    director()->resume();
    frames(2);
    // The three paused frames are not made up for: after resume there are just the two new ticks.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, MainLoopTakesItsStepFromTheClockAndStopsWithTheAnimation) {
    // The time must be fixed before the first mainLoop, because each step is the difference
    // between two clock readings. The first loop has no earlier reading and gets 0.
    Clock::setFixedMillis(1'000'000);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.f);
    Clock::advanceMillis(16);
    director()->mainLoop();
    EXPECT_NEAR(director()->getDeltaTime(), 0.016f, 1e-6f);
    // Five seconds in one go come out as a step of 0.2: long gaps are capped, so a stall does not
    // throw the game far ahead.
    Clock::advanceMillis(5000);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.2f);

    // While stopped, mainLoop does not even count a frame; stepFrame is not bound by the stop and
    // adds one.
    director()->stopAnimation();
    unsigned int frameCount = director()->getTotalFrames();
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), frameCount);
    director()->stepFrame(kDt);   // tests and headless runs step regardless
    EXPECT_EQ(director()->getTotalFrames(), frameCount + 1);
    director()->startAnimation();
    // Three seconds pass after the restart. Measured from the old reading they would give the
    // capped 0.2, so the 0 shows that the loop starts from a new reading.
    Clock::advanceMillis(3000);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.f);   // the stop is not one long frame
    // The clock is static and would stay frozen after this test. The checks above are EXPECTs,
    // which do not leave the test, so this line is reached when one fails.
    Clock::useSystemClock();
}

// Delay 0 means the next frame, wherever in a frame it was asked for.
TEST_F(DirectorTest, ScheduleOnceWithNoDelayRunsInTheFrameAfterTheOneThatAsked) {
    TracedScene* scene = TracedScene::create("s", nullptr);
    std::vector<unsigned int> asked;
    // Notes the current frame and schedules the callback in the same breath, so asked[i] and
    // onceFrames[i] form a pair.
    auto ask = [&asked](TracedScene* s) {
        asked.push_back(director()->getTotalFrames());
        s->scheduleOnce(schedule_selector(TracedScene::once), 0.f);
    };
    // The earliest place to ask: the scheduler has yet to run in this frame, and still the
    // callback must wait for the next one.
    scene->onEntered = ask;   // at the start of the frame that makes it the running scene
    director()->runWithScene(scene);
    frames(3);
    ASSERT_EQ(scene->onceFrames.size(), 1u);
    EXPECT_EQ(scene->onceFrames[0], asked[0] + 1);

    // From a main-thread task (drained before the scheduler) and from a scheduled callback.
    MainThread::post([&] { ask(scene); });
    // The first frame drains the task, which asks; the second runs the callback.
    frames(2);
    // The outer timer fires in the next frame and asks from inside the scheduler, and the callback
    // follows one frame later. The third frame would expose a callback that ran twice.
    scene->scheduleOnce([&](float) { ask(scene); }, 0.f, "from a timer");
    frames(3);
    ASSERT_EQ(asked.size(), 3u);
    ASSERT_EQ(scene->onceFrames.size(), 3u);
    EXPECT_EQ(scene->onceFrames[1], asked[1] + 1);
    EXPECT_EQ(scene->onceFrames[2], asked[2] + 1);
}

TEST_F(DirectorTest, EndExitsAndReleasesEverySceneAtTheNextFrame) {
    // Both are queued before the first frame, so a is already covered by b when the run is ended.
    director()->runWithScene(TracedScene::create("a", &trace, &deaths));
    director()->pushScene(TracedScene::create("b", &trace, &deaths));
    frames(1);
    trace.clear();
    // Only marks the run as ending. The scenes stay alive until the next frame, so a callback may
    // end the run without losing its own scene under it.
    director()->end();
    EXPECT_EQ(deaths, 0);
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(deaths, 2);
    // Taken from the top down. Only b was running, so only b has an exit.
    EXPECT_EQ(trace, (Trace{"b exit", "b cleanup", "a cleanup"}));
    EXPECT_EQ(director()->getSceneStackSize(), 0u);
}

TEST_F(DirectorTest, WindowSizesComeFromTheView) {
    // The design is 640 wide with the aspect of a 720 x 1280 frame: 640 / 720 x 1280 = 1137.78
    // points high, at 1.125 pixels a point.
    const float designHeight = 640.f / 720.f * 1280.f;
    EXPECT_EQ(director()->getWinSize(), Size(640.f, designHeight));
    EXPECT_EQ(director()->getVisibleSize(), Size(640.f, designHeight));
    EXPECT_EQ(director()->getVisibleOrigin(), Point::ZERO);
    // The factor changes only the size in pixels, here 1280 x 2275.56; later checks still get
    // sizes and points in design units.
    director()->setContentScaleFactor(2.f);
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(1280.f, designHeight * 2.f));
    // UI points count y down from the top and GL points up from the bottom, so the flip is height
    // - y: 0 becomes 1137.78, and 100 becomes 1037.78 on the way back.
    EXPECT_EQ(director()->convertToGL(Point(10, 0)), Point(10, designHeight));
    EXPECT_EQ(director()->convertToUI(Point(10, 100)), Point(10, designHeight - 100));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640.f, designHeight));

    director()->reset();   // no view
    // With no view to ask, the director answers with a fixed 640 x 960, so code that reads the
    // window size still gets a usable one.
    EXPECT_EQ(director()->getWinSize(), Size(640.f, 960.f));
    EXPECT_EQ(director()->getVisibleSize(), Size(640.f, 960.f));
}

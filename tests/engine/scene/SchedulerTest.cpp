// Per-frame updates and timers: order, counts on the fixed step, changes made from callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// One update of this length is one frame, so 60 updates make a second and a 0.1 s timer falls due
// on the sixth.
constexpr float kDt = 1.f / 60.f;

// A target that records what the scheduler does to it: how often it was called, the time passed to
// each call and, through a trace shared between probes, the order of calls across targets. onTick
// lets a test change the schedule from inside a callback.
struct Probe : Ref {
    explicit Probe(Scheduler* s, std::vector<std::string>* trace = nullptr, std::string name = "")
        : pScheduler(s), pTrace(trace), sName(std::move(name)) {}
    ~Probe() override {
        // Uses the scheduler, which must therefore outlive the probe. The tests declare the
        // Scheduler first, so locals holding probes are destroyed before it.
        pScheduler->unscheduleAllForTarget(this);
        if (pDeaths) ++*pDeaths;
    }
    void tick(float dt) {
        ++nCalls;
        elapsed.push_back(dt);
        if (pTrace) pTrace->push_back(sName);
        // Runs last, so the hook already sees this call in nCalls, and tick() touches no member
        // after it if the hook gives up the probe's last reference.
        if (onTick) onTick(this);
    }
    void other(float) { ++nOther; }

    Scheduler* pScheduler;
    std::vector<std::string>* pTrace;
    std::string sName;
    int nCalls = 0;
    int nOther = 0;
    int* pDeaths = nullptr;
    std::vector<float> elapsed;
    std::function<void(Probe*)> onTick;
};

void run(Scheduler& s, int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

}  // namespace

TEST(Scheduler, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler s;
    std::vector<std::string> trace;
    RefPtr<Probe> a(new Probe(&s, &trace, "a")), b(new Probe(&s, &trace, "b")), c(new Probe(&s, &trace, "c")),
        d(new Probe(&s, &trace, "d"));
    for (Probe* p : {a.get(), b.get(), c.get(), d.get()}) p->release();   // RefPtr holds the one reference
    auto hook = [](Probe* p) { return [p](float dt) { p->tick(dt); }; };
    // Lower priorities run first: b at -5, d at 0, then a and c, which share 1 and keep the order
    // in which they were scheduled.
    s.scheduleUpdate(a.get(), 1, false, hook(a.get()));
    s.scheduleUpdate(b.get(), -5, false, hook(b.get()));
    s.scheduleUpdate(c.get(), 1, false, hook(c.get()));
    s.scheduleUpdate(d.get(), 0, false, hook(d.get()));
    s.update(kDt);
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "d", "a", "c"}));
}

// Counts on the 1/60 s step: nominal times are kept, so 6 frames make 0.1 s.
TEST(Scheduler, IntervalRepeatAndDelayOnTheFixedStep) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        int calls;
        int firstCallFrame;   // 1-based; 0 when never called
    };
    // Repeat counts the calls after the first, so repeat 2 gives three. A delay takes the place of
    // the interval for the first call: with interval 0.1, repeat 1 and delay 0.5 the calls come in
    // frames 30 and 36, so 35 frames see one and 120 see both.
    const Case cases[] = {
        {0.f, kRepeatForever, 0.f, 10, 10, 1},
        {0.1f, kRepeatForever, 0.f, 60, 10, 6},
        {0.1f, 2, 0.f, 60, 3, 6},
        {0.f, 0, 0.f, 10, 1, 1},
        {0.f, 0, 0.5f, 29, 0, 0},
        {0.f, 0, 0.5f, 60, 1, 30},
        {0.1f, 1, 0.5f, 35, 1, 30},
        {0.1f, 1, 0.5f, 120, 2, 30},
        {0.f, 3, 0.25f, 60, 4, 15},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << k.interval << " repeat " << k.repeat << " delay " << k.delay);
        // A keyed function and a member selector must time alike, so each case runs both ways on a
        // fresh scheduler and probe.
        for (bool keyed : {false, true}) {
            Scheduler s;
            RefPtr<Probe> p(new Probe(&s));
            p->release();
            int frame = 0, first = 0;
            p->onTick = [&](Probe*) {
                if (!first) first = frame;
            };
            if (keyed) {
                Probe* raw = p.get();
                s.schedule([raw](float dt) { raw->tick(dt); }, raw, k.interval, k.repeat, k.delay, false, "k");
            } else {
                s.scheduleSelector(schedule_selector(Probe::tick), p.get(), k.interval, k.repeat, k.delay, false);
            }
            for (frame = 1; frame <= k.frames; ++frame) s.update(kDt);
            EXPECT_EQ(p->nCalls, k.calls) << (keyed ? "keyed" : "selector");
            EXPECT_EQ(first, k.firstCallFrame) << (keyed ? "keyed" : "selector");
            // A timer that has made its repeat + 1 calls must be gone. One still waiting stays
            // scheduled, as in the 29-frame case with no call yet or the 35-frame case with one
            // call of two.
            bool finite = k.repeat != kRepeatForever && p->nCalls == static_cast<int>(k.repeat) + 1;
            EXPECT_EQ(keyed ? s.isScheduled("k", p.get())
                            : s.isScheduled(schedule_selector(Probe::tick), p.get()),
                      !finite);
        }
    }
}

TEST(Scheduler, LongFrameCatchesUpWithTheIntervalAsElapsed) {
    Scheduler s;
    RefPtr<Probe> p(new Probe(&s));
    p->release();
    s.scheduleSelector(schedule_selector(Probe::tick), p.get(), 0.1f, false);
    // Three whole intervals fit into 0.35 s, so one update makes three calls. Each is told 0.1 s,
    // not the length of the frame.
    s.update(0.35f);
    ASSERT_EQ(p->nCalls, 3);
    for (float e : p->elapsed) EXPECT_FLOAT_EQ(e, 0.1f);
    s.update(0.05f);   // the 0.05 s left over from the long frame counts
    EXPECT_EQ(p->nCalls, 4);
}

TEST(Scheduler, EveryFrameTimerGetsTheTimeSinceItsLastCall) {
    Scheduler s;
    RefPtr<Probe> p(new Probe(&s));
    p->release();
    s.scheduleSelector(schedule_selector(Probe::tick), p.get(), 0.f, kRepeatForever, 0.05f, false);
    run(s, 4);   // 4/60 s > 0.05 s: first call in frame 3 with the time since scheduling
    ASSERT_EQ(p->nCalls, 2);
    // The first call's time includes the delay, the second's is a single frame. Together they make
    // the 4/60 s that passed.
    EXPECT_FLOAT_EQ(p->elapsed[0], 3 * kDt);
    EXPECT_FLOAT_EQ(p->elapsed[1], kDt);
}

TEST(Scheduler, WhatACallbackSchedulesFirstRunsInTheNextUpdate) {
    Scheduler s;
    RefPtr<Probe> p(new Probe(&s)), q(new Probe(&s));
    p->release();
    q->release();
    Probe* other = q.get();
    p->onTick = [&s, other](Probe* self) {
        // tick() runs again in the second update; without this guard it would schedule both a
        // second time.
        if (self->nCalls != 1) return;
        s.scheduleSelector(schedule_selector(Probe::other), self, 0.f, false);
        // Priority -100 would put this ahead of other updates, yet it must still wait for the next
        // one.
        s.scheduleUpdate(other, -100, false, [other](float dt) { other->tick(dt); });
    };
    s.scheduleSelector(schedule_selector(Probe::tick), p.get(), 0.f, false);
    s.update(kDt);
    EXPECT_EQ(p->nOther, 0);
    EXPECT_EQ(q->nCalls, 0);
    s.update(kDt);
    EXPECT_EQ(p->nOther, 1);
    EXPECT_EQ(q->nCalls, 1);
}

TEST(Scheduler, UnschedulingInsideACallbackTakesEffectAtOnce) {
    Scheduler s;
    std::vector<std::string> trace;
    RefPtr<Probe> a(new Probe(&s, &trace, "a")), b(new Probe(&s, &trace, "b")), c(new Probe(&s, &trace, "c"));
    for (Probe* p : {a.get(), b.get(), c.get()}) p->release();
    Probe* pb = b.get();
    // a stops itself and b (scheduled after it); c stops every timer there is.
    a->onTick = [&s, pb](Probe* self) {
        s.unscheduleSelector(schedule_selector(Probe::tick), self);
        // b is due later in this same update. A trace of just "a" after three frames shows that b
        // was skipped even in the first.
        s.unscheduleAllForTarget(pb);
    };
    for (Probe* p : {a.get(), b.get()})
        s.scheduleSelector(schedule_selector(Probe::tick), p, 0.f, false);
    run(s, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));

    trace.clear();
    c->onTick = [&s](Probe*) { s.unscheduleAll(); };
    // c goes in first so that it runs before a and b; its unscheduleAll() must then keep both from
    // running in that very update. The hook set on a above is still there but is not reached.
    s.scheduleSelector(schedule_selector(Probe::tick), c.get(), 0.f, false);
    s.scheduleSelector(schedule_selector(Probe::tick), a.get(), 0.f, false);
    s.scheduleSelector(schedule_selector(Probe::tick), b.get(), 0.f, false);
    run(s, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"c"}));
}

TEST(Scheduler, TargetReleasedInItsOwnCallbackLivesUntilTheCallbackReturns) {
    Scheduler s;
    int deaths = 0;
    auto* p = new Probe(&s);   // the only reference, given up inside its own callback
    p->pDeaths = &deaths;
    p->onTick = [&deaths](Probe* self) {
        // Drops the count the test owns while tick() is still on the stack. The scheduler has to
        // keep the target alive for the length of the call, so no death may be counted yet.
        self->release();
        EXPECT_EQ(deaths, 0);
        self->nOther = 7;   // still alive: touching it is fine under the address sanitizer
    };
    s.scheduleSelector(schedule_selector(Probe::tick), p, 0.f, false);
    s.update(kDt);
    // The target dies before update() returns, not at some later frame.
    EXPECT_EQ(deaths, 1);
    run(s, 2);   // the dead target's timer is gone
}

TEST(Scheduler, PausingOneTargetStopsOnlyThatTarget) {
    Scheduler s;
    RefPtr<Probe> a(new Probe(&s)), b(new Probe(&s));
    a->release();
    b->release();
    Probe* pa = a.get();
    s.scheduleSelector(schedule_selector(Probe::tick), pa, 0.f, false);
    // The same target gets a per-frame update beside its timer, counted in nOther, so the pause is
    // checked on both kinds.
    s.scheduleUpdate(pa, 0, false, [pa](float) { ++pa->nOther; });
    s.scheduleSelector(schedule_selector(Probe::tick), b.get(), 0.f, false);
    s.pauseTarget(pa);
    EXPECT_TRUE(s.isTargetPaused(pa));
    run(s, 3);
    EXPECT_EQ(a->nCalls + a->nOther, 0);
    EXPECT_EQ(b->nCalls, 3);
    s.resumeTarget(pa);
    run(s, 2);
    // Two calls for two frames: the three frames spent paused are not made up afterwards.
    EXPECT_EQ(a->nCalls, 2);
    EXPECT_EQ(a->nOther, 2);
}

TEST(Scheduler, TimeScaleStretchesTime) {
    Scheduler s;
    RefPtr<Probe> p(new Probe(&s));
    p->release();
    // At scale 2 each 1/60 s frame counts as 1/30 s, so the 0.1 s timer fires in the third frame
    // instead of the sixth.
    s.setTimeScale(2.f);
    s.scheduleSelector(schedule_selector(Probe::tick), p.get(), 0.1f, false);
    run(s, 3);
    EXPECT_EQ(p->nCalls, 1);
    ScopedLogCapture capture;
    // A negative scale is refused with one log message, and the earlier value of 2 stays in force.
    s.setTimeScale(-1.f);
    EXPECT_EQ(capture.count("time scale"), 1u);
    EXPECT_FLOAT_EQ(s.getTimeScale(), 2.f);
}

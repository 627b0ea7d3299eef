// Design resolution policies, frame pixels to design points, and the table of live touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;
using scenetest::SceneFixture;

namespace {

// Checks how a view maps a device frame onto design space, and how lists of raw finger data turn
// into Touch objects. The policy tests use a view on its own and compare scales, viewport, visible
// area and two converted corners with what was worked out by hand. The touch tests feed ids and
// pixels to the fixture's view and read what arrived from a Recorder registered with the touch
// dispatcher. Frame pixels count y down from the top and design points count it up from the
// bottom, so a converted y is flipped as well as scaled.
void expectSize(const Size& got, const Size& want, const char* what) {
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// Compares with a tolerance because ratios such as 640 / 720 and 1280 / 960 have no exact float
// value.
void expectPoint(const Point& got, const Point& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A standard delegate, so it hears the touches of one call together as a list, and one call makes
// one Event.
struct Recorder : StandardTouchDelegate {
    // The ids and points are copied during the callback, because a Touch changes as its finger
    // moves. The pointers are kept to compare identity and are not meant to be followed later.
    struct Event {
        TouchPhase phase;
        std::vector<int> ids;
        std::vector<Touch*> touches;
        std::vector<Point> points;
    };
    void record(TouchPhase phase, const std::vector<Touch*>& ts) {
        // Phase and pointers are filled here; the two empty lists are filled by the loop, in the
        // same order as the touches, so one index fits all three.
        Event e{phase, {}, ts, {}};
        for (Touch* t : ts) {
            e.ids.push_back(t->getID());
            e.points.push_back(t->getLocation());
        }
        events.push_back(e);
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { record(TouchPhase::Began, t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record(TouchPhase::Moved, t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record(TouchPhase::Ended, t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { record(TouchPhase::Cancelled, t); }
    std::vector<Event> events;
};

}  // namespace

TEST(GLView, DesignResolutionPoliciesOnAPortraitFrame) {
    // This height gives the design the aspect of the frame, so width and height agree on one
    // scale: 720 / 640 = 1280 / 1137.78 = 1.125.
    const float gameHeight = 640.f / 720.f * 1280.f;
    struct Case {
        const char* name;
        Size design;
        ResolutionPolicy policy;
        // Frame pixels per design point. For 640 x 960 the width gives 720 / 640 = 1.125 and the
        // height 1280 / 960 = 1.333: ExactFit keeps both, ShowAll takes the smaller, NoBorder the
        // larger.
        float scaleX, scaleY;
        // The fixed policies rewrite one side of the design that was asked for: FixedHeight makes
        // the width 720 / 1.333 = 540, FixedWidth makes the height 1280 / 1.125 = 1137.78.
        Size usedDesign;
        // In frame pixels, and it may reach past the frame. NoBorder needs 640 x 1.333 = 853.33
        // pixels of width in a frame of 720, so centring starts it at (720 - 853.33) / 2 = -66.67.
        Rect viewport;
        Size visible;
        // The part cut off on the left, in design points: 66.67 / 1.333 = 50. Of the 640 points,
        // 50 to 590 can be seen, hence the visible width of 540.
        Point visibleOrigin;
        // Points in the bands are not clamped. ShowAll leaves 100 pixels above the picture, which
        // is 100 / 1.125 = 88.89 points, so pixel 0 lies at 960 + 88.89 = 1048.89.
        Point topLeftInDesign;       // frame pixel (0, 0)
        Point bottomRightInDesign;   // frame pixel (720, 1280)
    };
    const Case cases[] = {
        {"the game's: 640 wide, frame aspect, no border", Size(640, gameHeight), ResolutionPolicy::NoBorder, 1.125f,
         1.125f, Size(640, gameHeight), Rect(0, 0, 720, 1280), Size(640, gameHeight), Point(0, 0),
         Point(0, gameHeight), Point(640, 0)},
        {"exact fit stretches", Size(640, 960), ResolutionPolicy::ExactFit, 1.125f, 1280.f / 960.f, Size(640, 960),
         Rect(0, 0, 720, 1280), Size(640, 960), Point(0, 0), Point(0, 960), Point(640, 0)},
        {"no border cuts the sides", Size(640, 960), ResolutionPolicy::NoBorder, 1280.f / 960.f, 1280.f / 960.f,
         Size(640, 960), Rect(-200.f / 3.f, 0, 2560.f / 3.f, 1280), Size(540, 960), Point(50, 0),
         Point(50, 960), Point(590, 0)},
        {"show all leaves bands", Size(640, 960), ResolutionPolicy::ShowAll, 1.125f, 1.125f, Size(640, 960),
         Rect(0, 100, 720, 1080), Size(640, 960), Point(0, 0), Point(0, 1048.888916f),
         Point(640, -88.888885f)},
        {"fixed height narrows the design", Size(640, 960), ResolutionPolicy::FixedHeight, 1280.f / 960.f,
         1280.f / 960.f, Size(540, 960), Rect(0, 0, 720, 1280), Size(540, 960), Point(0, 0), Point(0, 960),
         Point(540, 0)},
        {"fixed width lengthens the design", Size(640, 960), ResolutionPolicy::FixedWidth, 1.125f, 1.125f,
         Size(640, gameHeight), Rect(0, 0, 720, 1280), Size(640, gameHeight), Point(0, 0), Point(0, gameHeight),
         Point(640, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new view for each row, so no policy inherits sizes from the row before.
        GLView* v = GLView::create("t");
        v->setFrameSize(720, 1280);
        v->setDesignResolutionSize(k.design.width, k.design.height, k.policy);
        EXPECT_NEAR(v->getScaleX(), k.scaleX, 1e-5f);
        EXPECT_NEAR(v->getScaleY(), k.scaleY, 1e-5f);
        expectSize(v->getDesignResolutionSize(), k.usedDesign, "design");
        expectPoint(v->getViewPortRect().origin, k.viewport.origin, "viewport origin");
        expectSize(v->getViewPortRect().size, k.viewport.size, "viewport size");
        expectSize(v->getVisibleSize(), k.visible, "visible size");
        expectPoint(v->getVisibleOrigin(), k.visibleOrigin, "visible origin");
        // These are corners of the frame, not of the viewport; with bands or cut sides the two
        // differ, which is what tests the viewport offset in the conversion.
        expectPoint(v->convertFramePointToDesign(0, 0), k.topLeftInDesign, "top-left pixel");
        expectPoint(v->convertFramePointToDesign(720, 1280), k.bottomRightInDesign, "bottom-right pixel");
    }
}

TEST(GLView, BadSizesAreRefusedAndKeepTheOldOnes) {
    GLView* v = GLView::create("t");
    v->setFrameSize(720, 1280);
    v->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    // Opened after the valid set-up, so it counts only the lines of the two refusals.
    ScopedLogCapture capture;
    v->setFrameSize(0, 1280);
    // A refused call changes nothing at all: the policy passed along with the bad width is dropped
    // too, and ShowAll stays.
    v->setDesignResolutionSize(-1, 960, ResolutionPolicy::NoBorder);
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_EQ(v->getFrameSize(), Size(720, 1280));
    EXPECT_EQ(v->getDesignResolutionSize(), Size(640, 960));
    EXPECT_EQ(v->getResolutionPolicy(), ResolutionPolicy::ShowAll);
}

using GLViewTouches = SceneFixture;

TEST_F(GLViewTouches, FingersArePairedByIdFromBeganToEnded) {
    Recorder rec;
    director()->getTouchDispatcher()->addStandardDelegate(&rec, 0);
    GLView* v = director()->getOpenGLView();

    // The lists run in parallel: ids, then every x, then every y. Finger 1 is at pixel (360, 640),
    // which becomes (320, 568.89), and finger 2 at (0, 1280), which becomes (0, 0).
    v->handleTouchesBegin({1, 2}, {360, 0}, {640, 1280});
    // The unknown id is dropped and the rest of the call still goes through. Finger 2 moves to (72
    // / 1.125, (1280 - 1270) / 1.125) = (64, 8.89).
    v->handleTouchesMove({7, 2}, {5, 72}, {5, 1270});   // 7 never began
    v->handleTouchesEnd({2}, {72}, {1270});
    v->handleTouchesMove({2}, {0}, {0});                 // 2 has ended
    v->handleTouchesCancel({1}, {360}, {320});

    // Five calls but four events: the move of the ended finger leaves no touch to report, and then
    // the delegate is not called at all.
    ASSERT_EQ(rec.events.size(), 4u);
    EXPECT_EQ(rec.events[0].ids, (std::vector<int>{1, 2}));
    expectPoint(rec.events[0].points[0], Point(320, 640.f / 720.f * 640.f), "centre pixel");
    expectPoint(rec.events[0].points[1], Point(0, 0), "bottom-left pixel");
    EXPECT_EQ(rec.events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(rec.events[1].ids, (std::vector<int>{2}));
    expectPoint(rec.events[1].points[0], Point(64, 10 / 1.125f), "moved");
    EXPECT_EQ(rec.events[1].touches[0], rec.events[0].touches[1]);   // the same finger object
    EXPECT_EQ(rec.events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(rec.events[2].ids, (std::vector<int>{2}));
    EXPECT_EQ(rec.events[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(rec.events[3].ids, (std::vector<int>{1}));
    // The recorder lives on the stack and was registered by its address, so it is taken off before
    // it goes.
    director()->getTouchDispatcher()->removeDelegate(&rec);
}

TEST_F(GLViewTouches, MismatchedListsUseThePairedPartWithALogLine) {
    Recorder rec;
    director()->getTouchDispatcher()->addStandardDelegate(&rec, 0);
    ScopedLogCapture capture;
    // Three ids but two coordinates: the first two fingers begin, and the third is left out
    // because it has no position.
    director()->getOpenGLView()->handleTouchesBegin({1, 2, 3}, {10, 20}, {10, 20});
    EXPECT_EQ(capture.count(), 1u);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].ids, (std::vector<int>{1, 2}));
    director()->getTouchDispatcher()->removeDelegate(&rec);
}

TEST_F(GLViewTouches, ABeganForAFingerStillDownCancelsTheOldOneFirst) {
    Recorder rec;
    director()->getTouchDispatcher()->addStandardDelegate(&rec, 0);
    GLView* v = director()->getOpenGLView();
    // Finger 4 goes down and its end is not reported, so the table still holds it when the next
    // began arrives.
    v->handleTouchesBegin({4}, {10}, {10});
    v->handleTouchesBegin({4}, {20}, {20});   // the host lost the end of the first
    // Two calls make three events, since the second is split into a cancel and a began. A delegate
    // thus gets an end for each began it has heard.
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[1].phase, TouchPhase::Cancelled);
    // The cancel carries the very object of the first began, so a delegate that keeps track by
    // pointer can let go of it.
    EXPECT_EQ(rec.events[1].touches[0], rec.events[0].touches[0]);
    EXPECT_EQ(rec.events[2].phase, TouchPhase::Began);
    EXPECT_EQ(rec.events[2].ids, (std::vector<int>{4}));
    // Closes the second touch after the events have been compared, so this end is not part of the
    // count.
    v->handleTouchesEnd({4}, {20}, {20});
    director()->getTouchDispatcher()->removeDelegate(&rec);
}

TEST_F(GLViewTouches, ACancelOfTheGestureEndsEveryOpenTouchNamedOrNot) {
    Recorder rec;
    director()->getTouchDispatcher()->addStandardDelegate(&rec, 0);
    GLView* v = director()->getOpenGLView();
    // After this each finger is in a different state: 1 stays where it began, 2 ends, 3 moves.
    v->handleTouchesBegin({1, 2, 3}, {10, 20, 30}, {10, 20, 30});
    v->handleTouchesEnd({2}, {20}, {20});
    v->handleTouchesMove({3}, {35}, {35});
    // The open touches are cancelled in one event. Finger 2 is missing from it because its end was
    // already delivered.
    v->cancelAllTouches();
    EXPECT_EQ(v->getOpenTouchCount(), 0u);
    v->handleTouchesEnd({1}, {10}, {10});   // already over: nobody hears it
    ASSERT_EQ(rec.events.size(), 4u);
    EXPECT_EQ(rec.events[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(rec.events[3].ids, (std::vector<int>{1, 3}));
    // No position comes with the cancel, so finger 3 keeps that of its last move, pixel (35, 35),
    // rather than that of its began at (30, 30).
    expectPoint(rec.events[3].points[1], rec.events[2].points[0], "cancelled where it last was");
    director()->getTouchDispatcher()->removeDelegate(&rec);
}

// Scroll views: dragging, frame-by-frame deceleration, bouncing back into range, zoom, claims.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ScrollViewDelegate.h"

using namespace engine;
using widgettest::WidgetFixture;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

}  // namespace

class ScrollViewTest : public WidgetFixture {
protected:
    // A 200 x 300 view at (100, 100) over a 200 x 1000 container, scrolled to the given offset.
    ScrollView* makeView(float offsetY) {
        ScrollView* v = ScrollView::create(Size(200.f, 300.f));
        v->setPosition(Point(100.f, 100.f));
        v->setContentSize(Size(200.f, 1000.f));
        v->setDirection(ScrollViewDirection::Vertical);
        v->setContentOffset(Point(0.f, offsetY));
        v->setDelegate(&delegate);
        m_pScene->addChild(v);
        frames(1);
        return v;
    }
    // A drag of 20 points a move, after the threshold, ending with a 20-point-per-frame fling.
    void fling(float x, float y, float step, int moves) {
        down(x, y);
        move(x, y + (step > 0 ? 8.f : -8.f));   // past the threshold: starts the drag, scrolls nothing
        float at = y + (step > 0 ? 8.f : -8.f);
        for (int i = 0; i < moves; ++i) {
            at += step;
            move(x, at);
        }
        up(x, at);
    }
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, DragMovesTheContainerAlongItsDirectionOnlyAfterTheThreshold) {
    ScrollView* v = makeView(-350.f);
    EXPECT_EQ(v->minContainerOffset(), Point(0.f, -700.f));
    down(150.f, 200.f);
    move(153.f, 205.f);   // under the threshold
    EXPECT_EQ(v->getContentOffset(), Point(0.f, -350.f));
    EXPECT_FALSE(v->isTouchMoved());
    move(150.f, 210.f);
    EXPECT_TRUE(v->isTouchMoved());
    EXPECT_EQ(v->getContentOffset(), Point(0.f, -350.f));
    move(190.f, 240.f);   // the x part is dropped for a vertical view
    EXPECT_EQ(v->getContentOffset(), Point(0.f, -320.f));
    cancel(190.f, 240.f);
    EXPECT_GT(delegate.scrolls, 0);
}

TEST_F(ScrollViewTest, FlingDeceleratesPerFrameThenBouncesBackIntoRange) {
    struct Case {
        float start;
        float step;
        float edgeOfFling;   // the range widened by a fifth of the view
        float rest;          // where the bounce leaves it
    };
    const Case cases[] = {
        {-350.f, 20.f, 60.f, 0.f},         // up past the max offset
        {-650.f, -20.f, -760.f, -700.f},   // down past the min offset
    };
    for (const Case& c : cases) {
        ScrollView* v = makeView(c.start);
        fling(150.f, 250.f, c.step, 2);
        float y = c.start + 2 * c.step;
        EXPECT_FLOAT_EQ(v->getContentOffset().y, y);
        // Frame by frame, whatever the time step says: offset += v; v *= 0.95.
        float speed = c.step;
        for (int f = 0; f < 3; ++f) {
            director()->stepFrame(f == 1 ? 0.5f : widgettest::kDt);
            y += speed;
            speed *= ScrollView::kDecelerationRate;
            EXPECT_NEAR(v->getContentOffset().y, y, 1e-3f) << "frame " << f;
        }
        EXPECT_TRUE(v->isDecelerating());
        // The fling would carry it 380 points: it stops at the edge of what a fling may reach.
        for (int f = 0; f < 60 && v->isDecelerating(); ++f) frames(1);
        EXPECT_FALSE(v->isDecelerating());
        EXPECT_FLOAT_EQ(v->getContentOffset().y, c.edgeOfFling);
        EXPECT_TRUE(v->isAnimating());
        frames(12);   // the bounce takes kBounceDuration
        EXPECT_FALSE(v->isAnimating());
        EXPECT_NEAR(v->getContentOffset().y, c.rest, 1e-3f);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, SlowFlingStopsWhereTheSpeedRunsOutAndStaysInRange) {
    ScrollView* v = makeView(-350.f);
    fling(150.f, 250.f, 2.f, 1);   // 2 points a frame: 2, 1.9, 1.805, ... stops once at or under 1
    frames(30);
    // -348 then 2 + 1.9 + ... + 2*0.95^13 (the 14th step leaves 2*0.95^14 = 0.977)
    float expected = -348.f + 2.f * (1.f - std::pow(0.95f, 14.f)) / 0.05f;
    EXPECT_NEAR(v->getContentOffset().y, expected, 1e-3f);
    EXPECT_FALSE(v->isDecelerating());
    EXPECT_FALSE(v->isAnimating());
}

TEST_F(ScrollViewTest, WithoutBouncingOffsetsAreClampedToTheRange) {
    ScrollView* v = makeView(-350.f);
    v->setBounceable(false);
    v->setContentOffset(Point(0.f, 50.f));
    EXPECT_EQ(v->getContentOffset(), Point(0.f, 0.f));
    v->setContentOffset(Point(0.f, -5000.f));
    EXPECT_EQ(v->getContentOffset(), Point(0.f, -700.f));
    v->setContentOffset(Point(0.f, -20.f), true);
    frames(12);
    EXPECT_NEAR(v->getContentOffset().y, -20.f, 1e-3f);
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheVisibleView) {
    ScrollView* v = makeView(-350.f);
    down(50.f, 50.f);   // outside the view's rectangle
    move(50.f, 150.f);
    up(50.f, 150.f);
    EXPECT_EQ(v->getContentOffset(), Point(0.f, -350.f));

    Node* parent = Node::create();
    v->retain();
    v->removeFromParent();
    parent->addChild(v);
    v->release();
    m_pScene->addChild(parent);
    frames(1);
    parent->setVisible(false);
    down(150.f, 200.f);
    EXPECT_FALSE(v->isDragging());
    up(150.f, 200.f);
}

TEST_F(ScrollViewTest, PinchZoomsWithinLimitsAroundTheFingers) {
    ScrollView* v = makeView(-350.f);
    v->setDirection(ScrollViewDirection::Both);
    v->setMinScale(0.5f);
    v->setMaxScale(2.f);
    down(150.f, 200.f, 1);
    down(250.f, 200.f, 2);   // 100 points apart
    move(300.f, 200.f, 2);   // 150 apart: 1.5 times
    EXPECT_FLOAT_EQ(v->getZoomScale(), 1.5f);
    EXPECT_EQ(delegate.zooms, 1);
    move(400.f, 200.f, 2);   // 250 apart in the view, past the max
    EXPECT_FLOAT_EQ(v->getZoomScale(), 2.f);
    up(400.f, 200.f, 2);
    up(150.f, 200.f, 1);

    v->setZoomScale(0.1f);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 0.5f);

    // Without fingers the view's centre stays put: the container point under it does not move.
    Point centreWorld = v->convertToWorldSpace(Point(100.f, 150.f));
    Point under = v->getContainer()->convertToNodeSpace(centreWorld);
    v->setZoomScale(1.5f, true);
    frames(12);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 1.5f);
    EXPECT_TRUE(v->getContainer()->convertToWorldSpace(under).fuzzyEquals(centreWorld, 1e-3f));
}

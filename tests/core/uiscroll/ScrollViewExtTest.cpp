// The free scroll area headless: one finger at a time, eased scrolls, damping per axis, indicator.
#include <gtest/gtest.h>

#include <cmath>

#include "ScrollFixture.h"
#include "core/ui/ScrollViewExt.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;
using scrolltest::ScrollFixture;

class ScrollViewExtTest : public ScrollFixture {
protected:
    // A 200 x 300 view at (100, 100) over a 200 x 1000 (or the given) container.
    ScrollViewExt* makeView(const Size& content = Size(200.f, 1000.f),
                            ScrollViewDirection direction = ScrollViewDirection::Vertical) {
        ScrollViewExt* s = ScrollViewExt::create(Size(200.f, 300.f));
        s->setDirection(direction);
        s->setContentSize(content);
        s->setPosition(Point(100.f, 100.f));
        m_pScene->addChild(s);
        frames(1);
        return s;
    }
};

TEST_F(ScrollViewExtTest, ASecondFingerCancelsTheFirstAndTheViewReturnsIntoRange) {
    ScrollViewExt* s = makeView();
    down(200.f, 200.f, 1);
    move(200.f, 220.f, 1);
    move(200.f, 280.f, 1);      // dragged up, past the maximum offset (0)
    EXPECT_GT(s->getContentOffset().y, 0.f);
    down(250.f, 250.f, 2);
    EXPECT_TRUE(s->isTouchAccepted());
    EXPECT_TRUE(s->isDragging());
    EXPECT_TRUE(s->isScrolling());  // the return of the cancelled drag
    // The first finger no longer drags.
    float y = s->getContentOffset().y;
    move(200.f, 340.f, 1);
    EXPECT_FLOAT_EQ(s->getContentOffset().y, y);
    up(200.f, 340.f, 1);
    up(250.f, 250.f, 2);
    frames(40);
    EXPECT_FLOAT_EQ(s->getContentOffset().y, 0.f);
}

TEST_F(ScrollViewExtTest, ScrollToOffsetSkipsTheCurrentOffsetAndTakesAtMostOneSecond) {
    ScrollViewExt* s = makeView(Size(200.f, 5000.f));
    Point here = s->getContentOffset();
    s->scrollToOffset(here);
    EXPECT_EQ(s->getContainer()->getNumberOfRunningActions(), 0u);

    s->scrollToOffset(Point(0.f, -4000.f));
    EXPECT_FALSE(s->isScrolling());     // touches are taken as when idle
    frames(55);
    EXPECT_NE(s->getContentOffset().y, -4000.f);
    frames(8);
    EXPECT_FLOAT_EQ(s->getContentOffset().y, -4000.f);

    s->scrollToOffset(Point(0.f, -3900.f));     // 100 points: 0.2 s
    frames(15);
    EXPECT_FLOAT_EQ(s->getContentOffset().y, -3900.f);
}

TEST_F(ScrollViewExtTest, DampingWorksOnTheScrolledAxisOnlyAndNeverAgainstTheFinger) {
    struct Case {
        ScrollViewDirection direction;
        Size content;
        Point step;
        Point expected;     // the content's move on the third finger move (the first only starts)
    };
    const Case cases[] = {
        // 40 past the left edge: x damped by (1 - 40/200) * 0.5, y untouched.
        {ScrollViewDirection::Horizontal, Size(1000.f, 300.f), Point(40.f, 40.f), Point(16.f, 0.f)},
        // Both ways: no damping at all.
        {ScrollViewDirection::Both, Size(1000.f, 1000.f), Point(40.f, 40.f), Point(40.f, 40.f)},
        // Content shorter than the view, 6.67 past its resting place: against the content's height.
        {ScrollViewDirection::Vertical, Size(200.f, 100.f), Point(0.f, 40.f), Point(0.f, 40.f * (1.f - 20.f / 3.f / 100.f) * 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction));
        ScrollViewExt* s = makeView(c.content, c.direction);
        s->setContentOffset(Point(0.f, s->minContainerOffset().y > 0.f ? s->minContainerOffset().y : 0.f));
        down(150.f, 150.f);
        move(150.f + c.step.x, 150.f + c.step.y);
        move(150.f + 2.f * c.step.x, 150.f + 2.f * c.step.y);
        Point before = s->getContentOffset();
        move(150.f + 3.f * c.step.x, 150.f + 3.f * c.step.y);
        Point moved = s->getContentOffset() - before;
        EXPECT_NEAR(moved.x, c.expected.x, 0.01f);
        EXPECT_NEAR(moved.y, c.expected.y, 0.01f);
        // Far past the edge in big steps: still with the finger, or still.
        for (int i = 4; i < 12; ++i) {
            Point b = s->getContentOffset();
            move(150.f + i * 5.f * c.step.x, 150.f + i * 5.f * c.step.y);
            Point m = s->getContentOffset() - b;
            ASSERT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
            ASSERT_GE(m.x * c.step.x, 0.f);
            ASSERT_GE(m.y * c.step.y, 0.f);
        }
        up(150.f, 150.f);
        frames(90);
        s->removeFromParent();
    }
}

TEST_F(ScrollViewExtTest, TheIndicatorIsHiddenAndUntouchedWhileTheContentFitsTheView) {
    ScrollViewExt* s = makeView(Size(200.f, 300.f));
    for (float y : {-50.f, 0.f, 80.f}) {
        s->setContentOffset(Point(0.f, y));
        EXPECT_FALSE(s->getVerticalIndicator()->isVisible());
    }
    s->setContentSize(Size(200.f, 600.f));
    s->setContentOffset(Point(0.f, -10.f));
    EXPECT_TRUE(s->getVerticalIndicator()->isVisible());
    frames(20);
    EXPECT_EQ(s->getVerticalIndicator()->getOpacity(), 64);    // the view's own fade-in
    s->setContentOffset(Point(0.f, -20.f));
    EXPECT_EQ(s->getVerticalIndicator()->getOpacity(), 128);
    EXPECT_FLOAT_EQ(s->getVerticalIndicator()->getContentSize().height, 150.f);
    s->setContentSize(Size(200.f, 300.f));
    s->setContentOffset(Point(0.f, -30.f));
    EXPECT_FALSE(s->getVerticalIndicator()->isVisible());
    EXPECT_TRUE(std::isfinite(s->getVerticalIndicator()->getPositionY()));
}

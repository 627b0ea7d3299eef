// Progress bars and the value slider: the percentage cut, the tween key, the colour ramp, dragging.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteProgressBar.h"
#include "core/ui/ValueSlider.h"
#include "core/ui/ValueSliderDelegate.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Checks the bars and the slider by stepping fixed frames and injecting touches, then reading back
// texture rectangles, colours and delegate calls. The bar tests turn on one number, the
// percentage: set directly or by a tween, it ends up as the width of the texture rectangle and, on
// the timer bar, also as the tint. The slider tests press through the view, so hit testing and
// claiming take part; a recorder keeps what the slider reports, and a catcher layer beneath counts
// the presses that got past it. Frame counts for tweens include at least one extra step, because
// the first step only starts the tween.
class Bars : public UiFixture {};

}  // namespace

TEST_F(Bars, PercentageCutsThePictureOnTheRightAndIsClamped) {
    SpriteProgressBar* bar = SpriteProgressBar::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 200.f, 10.f));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percentage(), 1.f);
    bar->setPercentage(0.25f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 50.f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 50.f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.height, 10.f);
    // The clamp applies to the stored value and not just to the drawn width, so percentage()
    // itself reads 1 here and 0 after -2.
    bar->setPercentage(1.5f);
    EXPECT_FLOAT_EQ(bar->percentage(), 1.f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 200.f);
    bar->setPercentage(-2.f);
    EXPECT_FLOAT_EQ(bar->percentage(), 0.f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 0.f);

    // A new texture rectangle is the new whole.
    bar->setTextureRect(Rect(0.f, 0.f, 80.f, 10.f));
    // Half of the new 80 is 40; measured against the first rectangle it would have been 100.
    bar->setPercentage(0.5f);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 40.f);

    // The background sits at z 1, placed by its origin; a new one replaces it.
    Sprite* back = Sprite::createWithTexture(whiteBlock());
    bar->setBackground(back);
    EXPECT_EQ(back->getParent(), bar);
    EXPECT_EQ(back->getZOrder(), 1);
    EXPECT_TRUE(back->isIgnoreAnchorPointForPosition());
    bar->setBackground(Sprite::createWithTexture(whiteBlock()));
    EXPECT_EQ(back->getParent(), nullptr);
}

TEST_F(Bars, ProgressToTweensThePercentageKeyAndReplacesARunningTween) {
    SpriteProgressBar* bar = SpriteProgressBar::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 100.f, 5.f));
    m_pScene->addChild(bar);
    bar->setPercentage(0.f);
    bar->progressTo(1.f, 0.8f);
    // The arguments are seconds, then target: one step starts the tween and 30 more make half a
    // second, so the bar stands at half of 0.8. Counting all 31 steps would give about 0.413,
    // outside the tolerance.
    frames(31);
    EXPECT_NEAR(bar->percentage(), 0.4f, 1e-4f);
    // A second tween stops the first and starts from where the bar is.
    bool done = false;
    bar->progressTo(0.25f, 0.5f, 0.1f, CallFunc::create([&] { done = true; }));
    // Ten steps are about 0.17 s, shorter than the wait. The bar must hold 0.4 meanwhile, which
    // also shows that the first tween no longer pushes it towards 0.8.
    frames(10);
    EXPECT_NEAR(bar->percentage(), 0.4f, 1e-4f);    // still waiting out the delay
    // Delay and tween take 0.25 + 0.5 = 0.75 s together, 45 steps; 50 have now run, so the bar has
    // reached 0.1 and the callback has fired.
    frames(40);
    EXPECT_NEAR(bar->percentage(), 0.1f, 1e-4f);
    EXPECT_TRUE(done);
    EXPECT_EQ(bar->getActionByTag(SpriteProgressBar::kProgressActionTag), nullptr);

    // The board drives the bar with its own tween on "percentage"; other keys are ignored.
    bar->runAction(ActionTween::create(0.5f, "percentage", 0.f, 0.6f));
    frames(40);
    EXPECT_NEAR(bar->percentage(), 0.6f, 1e-4f);
    bar->updateTweenAction(0.9f, "opacity");
    EXPECT_NEAR(bar->percentage(), 0.6f, 1e-4f);
    // The width is still 60 of 100, so the foreign key changed neither the stored value nor the
    // cut.
    EXPECT_NEAR(bar->getTextureRect().size.width, 60.f, 1e-3f);
}

TEST_F(Bars, TimerBarColourFollowsTheClampedPercentageAndItsShadowFollowsTheBar) {
    struct Case {
        float p;
        Color3B colour;
    };
    // From full to half, red rises as 510 * (1 - p) with green at 255; below half, green falls as
    // 510 * p with red at 255. At 0.75 and 0.25 that gives 127.5, cut to 127. The last two rows
    // lie outside 0..1 and must give the end colours.
    const Case cases[] = {{1.f, {0, 255, 0}},   {0.75f, {127, 255, 0}}, {0.5f, {255, 255, 0}},
                          {0.25f, {255, 127, 0}}, {0.f, {255, 0, 0}},     {3.f, {0, 255, 0}},
                          {-1.f, {255, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(ProgressBar::colorForPercentage(c.p), c.colour);
    }

    ProgressBar* bar = ProgressBar::create(whiteBlock(), Rect(0.f, 0.f, 640.f, 5.f));
    ASSERT_NE(bar, nullptr);
    m_pScene->addChild(bar);
    Sprite* shadow = bar->getShadow();
    EXPECT_EQ(shadow->getParent(), bar);
    EXPECT_EQ(shadow->getZOrder(), -1);
    EXPECT_EQ(shadow->getOpacity(), 64);
    EXPECT_EQ(shadow->getPosition(), Point(0.f, -5.f));
    // One call must update three things: the bar's tint, the bar's rectangle and the shadow's copy
    // of that rectangle. The shadow stays black whatever the tint is.
    bar->setPercentage(0.75f);
    EXPECT_EQ(bar->getColor(), Color3B(127, 255, 0));
    EXPECT_EQ(shadow->getTextureRect(), bar->getTextureRect());
    EXPECT_EQ(shadow->getDisplayedColor(), Color3B(0, 0, 0));
    bar->runAction(ActionTween::create(0.25f, "percentage", 0.75f, 0.25f));
    // A quarter of a second is 15 steps, so 20 finish the tween; the tint has to follow tweened
    // values as well as direct calls.
    frames(20);
    EXPECT_EQ(bar->getColor(), Color3B(255, 127, 0));
    bar->setPercentage(0.f);
    EXPECT_EQ(bar->getTextureRect().size.width, 0.f);
    EXPECT_EQ(shadow->getTextureRect().size.width, 0.f);
    // The shadow's own 64 is scaled by the bar's opacity: 64 * 128 / 255 is 32 in whole numbers.
    bar->setOpacity(128);
    EXPECT_EQ(shadow->getDisplayedOpacity(), 32);
}

namespace {

// Keeps the sent values in order and counts the touch callbacks separately, so a test can tell a
// move that changed the value from one that did not.
class SliderRecorder : public ValueSliderDelegate {
public:
    void sliderValueUpdated(ValueSlider*, float v) override { values.push_back(v); }
    void sliderTouchBegan(ValueSlider*) override { ++began; }
    void sliderTouchMoved(ValueSlider*) override { ++moved; }
    void sliderReleased(ValueSlider*) override { ++released; }
    std::vector<float> values;
    int began = 0, moved = 0, released = 0;
};

// Claims any press that reaches it, so its counter goes up exactly when nothing ahead of it took
// the touch.
class Catcher : public Layer {
public:
    static Catcher* create() {
        auto* c = new Catcher();
        c->init();
        c->setTouchMode(TouchMode::OneByOne);
        c->setTouchEnabled(true);
        c->autorelease();
        return c;
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class Sliders : public UiFixture {
protected:
    // A 448 x 6 slider centred at (320, 480): x from 96 to 544; the thumb is 40 x 40.
    ValueSlider* slider() {
        Sprite* thumb = Sprite::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 40.f, 40.f));
        Sprite* progress = Sprite::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 448.f, 6.f));
        Sprite* background = Sprite::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 448.f, 6.f));
        m_pParent = Node::create();
        m_pScene->addChild(m_pParent);
        ValueSlider* s = ValueSlider::create(thumb, progress, background);
        s->setPosition(320.f, 480.f);
        m_pParent->addChild(s);
        frames(1);
        return s;
    }
    // The thumb's centre in world points.
    static Point thumbAt(const ValueSlider* s) { return s->convertToWorldSpace(s->getThumb()->getPosition()); }

    SliderRecorder m_recorder;
    // Set by slider(). The extra node between scene and slider lets a test hide an ancestor while
    // the slider's own visible flag stays on.
    Node* m_pParent = nullptr;
};

}  // namespace

TEST_F(Sliders, LayoutFollowsTheValueBetweenTheThumbOffsets) {
    ValueSlider* s = slider();
    EXPECT_EQ(s->getContentSize(), Size(448.f, 6.f));
    EXPECT_FLOAT_EQ(s->getValue(), 1.f);
    // The thumb's centre keeps 28 from either end, so it travels 448 - 56 = 392 and the progress
    // picture is 28 + value * 392 wide: 420 at 1, 28 at 0.
    EXPECT_FLOAT_EQ(s->getProgress()->getContentSize().width, 28.f + 448.f - 56.f);
    s->setValue(0.f);
    EXPECT_FLOAT_EQ(s->getProgress()->getContentSize().width, 28.f);
    EXPECT_FLOAT_EQ(s->getThumb()->getPositionX(), 28.f);
    EXPECT_FLOAT_EQ(s->getThumb()->getPositionY(), 3.f);
    s->setValue(-4.f);
    EXPECT_FLOAT_EQ(s->getValue(), 0.f);
    // Without a thumb, create() gives null instead of a partly built slider.
    EXPECT_EQ(ValueSlider::create(nullptr, Node::create(), Node::create()), nullptr);
}

TEST_F(Sliders, DraggingTheThumbByTheFullWidthGoesFromZeroToOneAndNoFurther) {
    ValueSlider* s = slider();
    s->setValue(0.f);
    // Attached after setValue(0), so the recorder holds only what the drag itself causes.
    s->setDelegate(&m_recorder);
    Point at = thumbAt(s);
    down(at.x, at.y);
    EXPECT_EQ(m_recorder.began, 1);
    // Each move of 56 adds 56 / 448 = 0.125, so eight of them reach 1. Finger travel is measured
    // against the full width of 448, although the thumb's centre moves only 392.
    for (int i = 1; i <= 8; ++i) move(at.x + 56.f * i, at.y);
    EXPECT_NEAR(s->getValue(), 1.f, 1e-5f);
    size_t updates = m_recorder.values.size();
    EXPECT_EQ(updates, 8u);
    move(at.x + 600.f, at.y);
    EXPECT_EQ(m_recorder.values.size(), updates);   // nothing changed, nothing sent
    EXPECT_EQ(m_recorder.moved, 9);
    up(at.x + 600.f, at.y);
    EXPECT_EQ(m_recorder.released, 1);
    // Back by a quarter of the width.
    at = thumbAt(s);
    down(at.x, at.y);
    move(at.x - 112.f, at.y);
    // A cancel keeps the dragged value, 1 - 112 / 448 = 0.75, and reports a release just as a
    // normal end does.
    cancel(at.x - 112.f, at.y);
    EXPECT_NEAR(s->getValue(), 0.75f, 1e-5f);
    EXPECT_EQ(m_recorder.released, 2);
}

TEST_F(Sliders, TouchesBesideTheThumbOrUnderAHiddenAncestorAreNotClaimed) {
    ValueSlider* s = slider();
    s->setValue(0.5f);
    s->setDelegate(&m_recorder);
    Catcher* below = Catcher::create();
    m_pScene->addChild(below, -1);
    frames(1);
    Point at = thumbAt(s);

    // At 0.5 the thumb is centred at x 320 and reaches 20 to each side, so a press at 220 misses
    // it. The later move passes over the thumb but must not pick it up, since the press was not
    // claimed.
    down(at.x - 100.f, at.y);       // on the track
    move(at.x + 100.f, at.y);
    up(at.x + 100.f, at.y);
    EXPECT_EQ(below->began, 1);
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);

    m_pParent->setVisible(false);
    down(at.x, at.y);
    move(at.x + 100.f, at.y);
    up(at.x + 100.f, at.y);
    EXPECT_EQ(below->began, 2);
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
    EXPECT_EQ(m_recorder.began, 0);

    m_pParent->setVisible(true);
    // With the parent shown again the same point hits the thumb; the layer's count stays at 2
    // because the slider claims the press first.
    down(at.x, at.y);
    up(at.x, at.y);
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(m_recorder.began, 1);
}

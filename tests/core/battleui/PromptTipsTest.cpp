// The battle's notices (one of each kind at a time, each kind's look and time, the back button
// of the no-network notice) and the lock layer that swallows every touch while it is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uipopup/UiFixture.h"
#include "core/battle/LockLoadingLayer.h"
#include "core/battle/PromptTips.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"

using namespace uitest;
using engine::Point;

namespace {

// The target for the back button's callback. It has to be a Ref, since the notice retains it.
class BackCounter : public engine::Ref {
public:
    void onBack() { ++calls; }
    int calls = 0;
};

// Returns the first item of the first menu that has one, or null for a notice without a button.
engine::MenuItem* backButtonOf(PromptTips* tips) {
    for (engine::Node* child : tips->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            for (engine::Node* item : menu->getChildren())
                if (auto* button = dynamic_cast<engine::MenuItem*>(item)) return button;
    return nullptr;
}

}  // namespace

// Pictures need a surface to load on; a small one does.
class PromptTipsTest : public UiFixture {
protected:
    void SetUp() override {
        useGL(320, 480);
        UiFixture::SetUp();
    }
};

TEST_F(PromptTipsTest, OneNoticePerTypeUntilItsTimeIsUpThenANewOneMayShow) {
    struct Case {
        TipsType type;
        const char* text;       // the type's own, whatever the caller passed
        float life;             // seconds until it goes by itself
    };
    // Each life is measured from the moment of show(). The last three types share one text and
    // differ in type, so the text alone does not tell them apart.
    const Case cases[] = {
        {kTipsServerMaintained, "Server is being maintained.", 2.0f},
        {kTipsAccidentExit, "Accidentally exited. Please try later", 1.5f},
        {kTipsSyncLatency, "Network latency, synchronizing others' scores.", 3.0f},
        {kTipsEnterName, "Please enter your name", 2.0f},
        {kTipsNetworkError, "Network error", 2.0f},
        {kTipsNoNetwork, "Network error", 1.5f},
        {kTipsNoNetworkBack, "Network error", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PromptTips* first = PromptTips::show(c.type, "caller's text");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(PromptTips::show(c.type, ""), first) << "the one already up";
        EXPECT_EQ(first->getZOrder(), PromptTips::kZOrder);
        EXPECT_EQ(first->getMessage(), c.text);
        ASSERT_NE(first->getLabel(), nullptr);
        EXPECT_EQ(first->getLabel()->getString(), c.text);
        // The companion must be of another type than the one under test, so the network error is
        // paired with the name notice. Both companions last 2 seconds.
        PromptTips* other = PromptTips::show(c.type == kTipsNetworkError ? kTipsEnterName : kTipsNetworkError, "");
        EXPECT_NE(other, first) << "another type shows beside it";

        seconds(c.life - 0.1f);
        EXPECT_TRUE(inScene(first));
        // Asking again just before the end returns the notice but does not extend its time. With a
        // life of 2.0 it is still up at 1.9 and gone at 2.1.
        EXPECT_EQ(PromptTips::show(c.type, ""), first);
        seconds(0.2f);
        EXPECT_FALSE(inScene(first));
        EXPECT_EQ(PromptTips::getShown(c.type), nullptr);
        seconds(3.f);   // the other one goes too
        PromptTips* again = PromptTips::show(c.type, "");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(inScene(again));
        // Longer than the longest life in the table, 3.0 seconds, so nothing is left standing when
        // the next case begins.
        seconds(3.1f);
        EXPECT_EQ(PromptTips::getShown(c.type), nullptr);
    }
}

TEST_F(PromptTipsTest, NothingWithoutARunningSceneOrForATypeThatShowsNothing) {
    const size_t children = m_pScene->getChildren().size();
    // Numbers without a notice of their own, cast to the type. create() already refuses them, so
    // show() has nothing to add to the scene or to record as shown.
    for (int type : {0, 7, 8, 9, 10, 13, -1}) {
        const auto tipsType = static_cast<TipsType>(type);
        EXPECT_EQ(PromptTips::create(tipsType, "x"), nullptr) << type;
        EXPECT_EQ(PromptTips::show(tipsType, "x"), nullptr) << type;
        EXPECT_EQ(PromptTips::getShown(tipsType), nullptr) << type << ": nothing recorded";
    }
    EXPECT_EQ(m_pScene->getChildren().size(), children) << "no invisible layer left behind";
    // From here on there is no running scene. m_pScene must not be used after this line, since the
    // director has let go of it.
    director()->reset();
    EXPECT_EQ(PromptTips::show(kTipsNoNetwork, ""), nullptr);
    EXPECT_EQ(PromptTips::getShown(kTipsNoNetwork), nullptr) << "nothing recorded for later";
    EXPECT_EQ(LockLoadingLayer::show(), nullptr);
}

TEST_F(PromptTipsTest, TheMessageBoxSlidesUpFromBelowTheScreen) {
    PromptTips* tips = PromptTips::show(kTipsEnterName, "");
    ASSERT_NE(tips, nullptr);
    engine::Node* label = tips->getLabel();
    engine::Node* holder = label->getParent();
    // The box starts 100 below the lower edge and is centred. It comes to rest at 150, which is
    // checked after 0.55 seconds.
    EXPECT_FLOAT_EQ(holder->getPosition().y, -100.f);
    EXPECT_FLOAT_EQ(holder->getPosition().x, kWinW / 2.f);
    EXPECT_FLOAT_EQ(holder->getContentSize().width, 400.f);
    EXPECT_FLOAT_EQ(holder->getContentSize().height, 70.f) << "one line is shorter than 60";
    seconds(0.55f);
    EXPECT_NEAR(holder->getPosition().y, 150.f, 0.5f);
    // The label is a child of the black box, so this is the colour after any influence of its
    // parent and not just the one set on the label.
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B::WHITE) << "not darkened by the black box";
}

TEST_F(PromptTipsTest, ThePictureNoticesDimTheScreenWithTheirPicture) {
    PromptTips* tips = PromptTips::show(kTipsAccidentExit, "");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getImage(), "accident.png");
    EXPECT_EQ(backButtonOf(tips), nullptr);
    int pictures = 0;
    // A label passes the Sprite cast too and has to be left out, or the caption would be counted
    // as a third picture.
    for (engine::Node* child : tips->getChildren())
        if (dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<engine::LabelTTF*>(child)) ++pictures;
    EXPECT_EQ(pictures, 2) << "the dimming block and the picture";
    EXPECT_LT(tips->getLabel()->getPosition().y, kWinH / 2.f) << "the caption under the picture";
    // Another type, so it shows while the first notice is still up, with its own picture.
    EXPECT_EQ(PromptTips::show(kTipsNoNetwork, "")->getImage(), "noNet.png");
}

TEST_F(PromptTipsTest, TheCountDownCaptionTicksEverySecondDownToZero) {
    PromptTips* tips = PromptTips::show(kTipsCountDown, "");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getLabel()->getString(), "Count down 5s");
    // Each tick writes the whole seconds left straight after the text.
    seconds(1.05f);
    EXPECT_EQ(tips->getLabel()->getString(), "Count down4");
    seconds(3.f);
    EXPECT_EQ(tips->getLabel()->getString(), "Count down1");
    // By now 7.05 seconds have passed, two ticks more than the five it takes to reach zero; the
    // later ones leave the 0 as it is.
    seconds(3.f);
    EXPECT_EQ(tips->getLabel()->getString(), "Count down0") << "never below zero";
    EXPECT_TRUE(inScene(tips)) << "its caller takes it down";
}

TEST_F(PromptTipsTest, TheBackButtonOfTheNoNetworkNoticeGoesBeforeTheLock) {
    std::vector<std::string> log;
    m_pScene->addChild(Recorder::create("board", 0, &log));
    // The object starts with one reference, which the pool will drop, and the retain adds the
    // test's own. That one is given up below while the notice is still alive.
    auto* counter = new BackCounter();
    counter->autorelease();
    counter->retain();
    // The lock goes up before the notice. The button can only be pressed because its menu has a
    // priority of its own that is asked ahead of the lock.
    ASSERT_NE(LockLoadingLayer::show(), nullptr);
    PromptTips* tips =
        PromptTips::show(counter, callfunc_selector(BackCounter::onBack), kTipsNoNetworkBack, "");
    ASSERT_NE(tips, nullptr);
    frames(1);
    engine::MenuItem* back = backButtonOf(tips);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<engine::Menu*>(back->getParent())->getTouchPriority(), PromptTips::kBackMenuPriority);

    tap(0.9f * kWinW, 0.9f * kWinH);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(back->isVisible()) << "hidden once pressed";
    // The same spot once more: the hidden button does not react, and the lock takes the tap before
    // it gets to the board.
    tap(0.9f * kWinW, 0.9f * kWinH);
    EXPECT_EQ(counter->calls, 1) << "a hidden button takes no second press";
    EXPECT_TRUE(log.empty()) << "the lock swallows what the button does not take";

    // The notice keeps the target while it lives: the caller may let go of it meanwhile.
    counter->release();
    // Just over the 1.5 seconds this type lasts, so the notice leaves by itself and drops the
    // target on the way.
    seconds(1.6f);
    EXPECT_FALSE(inScene(tips));
}

TEST_F(PromptTipsTest, NoticesTakeNoTouchesAndGoWithTheirScene) {
    std::vector<std::string> log;
    m_pScene->addChild(Recorder::create("board", 0, &log));
    PromptTips* tips = PromptTips::show(kTipsSyncLatency, "");
    ASSERT_NE(tips, nullptr);
    frames(1);
    tap(kWinW / 2.f, kWinH / 2.f);
    EXPECT_EQ(log.size(), 1u) << "a tap on the caption reaches the board";

    // Taken away before its time (its scene replaced): the type may show again.
    tips->removeFromParent();
    // The record of the shown notice has to be cleared when it is removed from outside, not just
    // when its time runs out. Otherwise getShown() would return a layer that is gone, and show()
    // would refuse to put up a new one.
    EXPECT_EQ(PromptTips::getShown(kTipsSyncLatency), nullptr);
    EXPECT_NE(PromptTips::show(kTipsSyncLatency, ""), nullptr);
}

TEST_F(PromptTipsTest, TheLockSwallowsEveryTouchUntilItsCallerRemovesIt) {
    std::vector<std::string> log;
    m_pScene->addChild(Recorder::create("menu", engine::kMenuHandlerPriority, &log));
    // Lower numbers are asked first, so this listener stands for a popup far ahead of the menus.
    // The lock has to come before it as well.
    m_pScene->addChild(Recorder::create("popup", -9999, &log));
    LockLoadingLayer* lock = LockLoadingLayer::show();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getZOrder(), LockLoadingLayer::kZOrder);
    EXPECT_EQ(lock->getOpacity(), LockLoadingLayer::kOpacity);
    frames(1);
    for (Point p : {Point(10.f, 10.f), Point(kWinW / 2.f, kWinH / 2.f), Point(kWinW - 5.f, kWinH - 5.f)})
        tap(p.x, p.y);
    EXPECT_TRUE(log.empty());

    ASSERT_EQ(lock->getChildrenCount(), 1u);
    engine::Node* spinner = lock->getChildren().front();
    EXPECT_EQ(spinner->getPosition(), Point(kWinW / 2.f, kWinH / 2.f));
    seconds(0.75f);
    // One turn of 359 degrees takes 1.5 seconds, so half that time gives 179.5.
    EXPECT_NEAR(spinner->getRotation(), 179.5f, 2.f);
    seconds(1.5f);
    // After 2.25 seconds in all, one full turn and a half have been made. The angle keeps adding
    // up, 359 + 179.5 = 538.5, and does not start again from zero.
    EXPECT_NEAR(spinner->getRotation(), 359.f + 179.5f, 4.f) << "turning on and on";

    lock->removeFromParent();
    tap(kWinW / 2.f, kWinH / 2.f);
    // With the lock removed the same tap gets through to the popup, which takes it before the
    // menu, so the log has one entry.
    EXPECT_EQ(log, std::vector<std::string>{"popup"});
}

// SpriteButton driven by injected touches on the fixed frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/SpriteButtonDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Records what the button reports, in order.
class Recorder : public Ref, public SpriteButtonDelegate {
public:
    void clicked(Ref*) { events.push_back("click"); }
    void buttonSelected(SpriteButton*) override { events.push_back("selected"); }
    void buttonUnselected(SpriteButton*) override { events.push_back("unselected"); }
    void buttonActivated(SpriteButton*) override { events.push_back("activated"); }
    void buttonDeactivated(SpriteButton*) override { events.push_back("deactivated"); }
    void buttonEnabled(SpriteButton*) override { events.push_back("enabled"); }
    void buttonDisabled(SpriteButton*) override { events.push_back("disabled"); }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    std::vector<std::string> events;
};

// A layer under the button that claims every touch at priority 0.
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

const Rect kNormal(0.f, 0.f, 100.f, 60.f);
const Rect kSelected(0.f, 0.f, 100.f, 61.f);
const Rect kDisabled(0.f, 0.f, 100.f, 62.f);

class Buttons : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (!m_pContext) return;
        addFrame("button_normal.png", kNormal);
        addFrame("button_selected.png", kSelected);
        addFrame("button_disabled.png", kDisabled);
    }
    // A button centred at (320, 480), 100 x 60, under a parent node.
    SpriteButton* button(SpriteButtonType type = kSpriteButtonPush) {
        m_pParent = Node::create();
        m_pScene->addChild(m_pParent);
        SpriteButton* b =
            SpriteButton::createWithSpriteFrameNames("button_normal.png", "button_selected.png", "button_disabled.png");
        b->setPosition(320.f, 480.f);
        b->setButtonType(type);
        b->setListner(&m_recorder, menu_selector(Recorder::clicked));
        b->setDelegate(&m_recorder);
        m_pParent->addChild(b);
        frames(1);
        return b;
    }
    static float shownHeight(const SpriteButton* b) { return b->getTextureRect().size.height; }

    Recorder m_recorder;
    Node* m_pParent = nullptr;
};

}  // namespace

TEST_F(Buttons, PushFiresOnReleaseInsideAndNotAfterSlidingOut) {
    SpriteButton* b = button();
    down(320.f, 480.f);
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(shownHeight(b), 61.f);
    up(320.f, 480.f);
    EXPECT_EQ(m_recorder.events, (std::vector<std::string>{"selected", "click", "activated", "unselected"}));
    EXPECT_EQ(shownHeight(b), 60.f);
    EXPECT_FALSE(b->isActivated());     // only a toggle stays activated

    // Out and released outside: nothing fires, the normal frame is back.
    m_recorder.events.clear();
    down(320.f, 480.f);
    move(500.f, 480.f);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(shownHeight(b), 60.f);
    up(500.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 0);

    // Out and back in before release fires; so does a cancel while inside.
    down(320.f, 480.f);
    move(500.f, 480.f);
    move(330.f, 470.f);
    up(330.f, 470.f);
    EXPECT_EQ(m_recorder.count("click"), 1);
    down(320.f, 480.f);
    cancel(320.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 2);
}

TEST_F(Buttons, ToggleAlternatesAndKeepsItsSelectedLookWhileActivated) {
    SpriteButton* b = button(kSpriteButtonToggle);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_TRUE(b->isActivated());
    EXPECT_EQ(shownHeight(b), 61.f);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_FALSE(b->isActivated());
    EXPECT_EQ(shownHeight(b), 60.f);
    EXPECT_EQ(m_recorder.count("activated"), 1);
    EXPECT_EQ(m_recorder.count("deactivated"), 1);
    EXPECT_EQ(m_recorder.count("click"), 1);
}

TEST_F(Buttons, RepeatFiresOnPressAndEveryIntervalWhileHeld) {
    SpriteButton* b = button(kSpriteButtonRepeat);
    b->setActivatedInterval(0.2f);
    down(320.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 1);
    frames(60);
    EXPECT_GE(m_recorder.count("click"), 5);
    EXPECT_LE(m_recorder.count("click"), 6);
    up(320.f, 480.f);
    int fired = m_recorder.count("click");
    EXPECT_EQ(m_recorder.count("deactivated"), 1);
    frames(30);
    EXPECT_EQ(m_recorder.count("click"), fired);    // the timer stopped with the release
    EXPECT_EQ(shownHeight(b), 60.f);

    // Taken off the stage while held, the press ends without firing and stays ended.
    down(320.f, 480.f);
    fired = m_recorder.count("click");
    b->retain();
    b->removeFromParentAndCleanup(false);
    m_pParent->addChild(b);
    b->release();
    frames(30);
    up(320.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), fired);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(shownHeight(b), 60.f);
}

TEST_F(Buttons, DisabledHiddenOrEmptyButtonsRefuseTouches) {
    Catcher* below = Catcher::create();
    m_pScene->addChild(below);
    SpriteButton* b = button();

    b->setEnabled(false);
    EXPECT_EQ(shownHeight(b), 62.f);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(below->began, 1);
    b->setEnabled(true);
    EXPECT_EQ(shownHeight(b), 60.f);
    EXPECT_EQ(m_recorder.count("disabled"), 1);
    EXPECT_EQ(m_recorder.count("enabled"), 1);

    // Disabled in the middle of a press, it does not fire on release.
    down(320.f, 480.f);
    b->setEnabled(false);
    up(320.f, 480.f);
    b->setEnabled(true);
    EXPECT_EQ(m_recorder.count("click"), 0);
    EXPECT_FALSE(b->isSelected());

    // A hidden ancestor hides the button from touches too.
    m_pParent->setVisible(false);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(below->began, 2);
    m_pParent->setVisible(true);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(m_recorder.count("click"), 1);

    // No frame, no rectangle, no radius: never a hit.
    SpriteButton* empty = SpriteButton::create();
    empty->setPosition(320.f, 480.f);
    empty->setTouchPriority(-200);
    m_pScene->addChild(empty);
    frames(1);
    b->setVisible(false);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(below->began, 3);
    EXPECT_FALSE(empty->isSelected());
}

TEST_F(Buttons, PriorityMinus128BeatsALayerAtZeroUnlessSetOtherwise) {
    SpriteButton* b = button();
    Catcher* above = Catcher::create();
    EXPECT_EQ(b->getTouchPriority(), -128);
    m_pScene->addChild(above, 10);      // registered after the button, drawn over it
    frames(1);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(above->began, 0);
    EXPECT_EQ(m_recorder.count("click"), 1);

    // A new priority takes effect when the button enters the stage again.
    b->setTouchPriority(5);
    b->retain();
    b->removeFromParentAndCleanup(false);
    m_pParent->addChild(b);
    b->release();
    frames(1);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(above->began, 1);
    EXPECT_EQ(m_recorder.count("click"), 1);
}

TEST_F(Buttons, HitAreaIsTheTouchRectangleOrTheRadius) {
    SpriteButton* b = button();
    // The button spans 270..370 x 450..510.
    b->setTouchRect(Rect(0.f, 0.f, 50.f, 60.f));
    down(340.f, 480.f);
    up(340.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 0);
    down(290.f, 480.f);
    up(290.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 1);

    b->setTouchRadius(20.f);
    EXPECT_EQ(b->getTouchRect(), Rect::ZERO);
    down(335.f, 480.f);     // 15 from the centre
    up(335.f, 480.f);
    down(345.f, 480.f);     // 25 from the centre
    up(345.f, 480.f);
    EXPECT_EQ(m_recorder.count("click"), 2);

    // A rect-only button ignores the radius.
    SpriteButton* rectOnly = SpriteButton::create("whiteBlock.png", nullptr, nullptr, true);
    ASSERT_NE(rectOnly, nullptr);
    rectOnly->setTouchRadius(20.f);
    rectOnly->setPosition(100.f, 100.f);
    rectOnly->setListner(&m_recorder, menu_selector(Recorder::clicked));
    m_pScene->addChild(rectOnly);
    frames(1);
    down(100.f, 100.f);
    up(100.f, 100.f);
    EXPECT_EQ(m_recorder.count("click"), 2);
}

TEST_F(Buttons, ChangingTheTextureRectLeavesTheCachedFrameAlone) {
    SpriteButton* b = button();
    SpriteFrame* cached = SpriteFrameCache::getInstance()->spriteFrameByName("button_normal.png");
    b->setTextureRect(Rect(0.f, 0.f, 40.f, 20.f));
    EXPECT_EQ(cached->getRect(), kNormal);
    EXPECT_NE(b->getNormalFrame(), cached);
    EXPECT_EQ(b->getNormalFrame()->getRect(), Rect(0.f, 0.f, 40.f, 20.f));
    EXPECT_EQ(b->getTouchRect().size, Size(40.f, 20.f));

    // Another button of the same name still gets the whole frame, and the first one keeps its
    // own rectangle through a press and release.
    SpriteButton* other = SpriteButton::createWithSpriteFrameNames("button_normal.png", nullptr, nullptr);
    EXPECT_EQ(other->getTextureRect(), kNormal);
    down(320.f, 480.f);
    up(320.f, 480.f);
    EXPECT_EQ(b->getTextureRect(), Rect(0.f, 0.f, 40.f, 20.f));
    EXPECT_EQ(cached->getRect(), kNormal);

    // Frames are replaced and shown in their state.
    SpriteFrame* fresh = SpriteFrame::createWithTexture(whiteBlock(), Rect(0.f, 0.f, 70.f, 70.f));
    b->setNormalFrame(fresh);
    EXPECT_EQ(b->getTextureRect().size, Size(70.f, 70.f));
    b->setDisabledFrame(fresh);
    EXPECT_EQ(b->getTextureRect().size, Size(70.f, 70.f));
    EXPECT_EQ(SpriteButton::createWithSpriteFrameNames(nullptr, nullptr, nullptr), nullptr);
}

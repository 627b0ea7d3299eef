// Buttons and edit boxes: the touch-to-event mapping, states, text limits and keyboard focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;
using widgettest::WidgetFixture;

namespace {

using Events = std::vector<unsigned int>;

// Drives buttons, a menu and edit boxes with simulated touches and keyboard calls, then compares
// what was recorded with the expected sequence. The button made by makeButton reports its control
// events into the events vector, and Recorder does the same for edit box delegate calls, so a
// surplus call fails a test just like a missing one. Widgets are added to the scene and a frame is
// run before input is sent. The focused box and the focus listener are static, shared by all edit
// boxes, so the test that sets the listener also clears it.
struct Recorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { trace.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { trace.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { trace.push_back("text " + text); }
    void editBoxReturn(EditBox*) override { trace.push_back("return"); }
    std::vector<std::string> trace;
};

}  // namespace

class ControlTest : public WidgetFixture {
protected:
    // A 20-point-font title "OK" (20 x 20) with a background: 68 x 44 centred on (200, 200).
    ControlButton* makeButton() {
        ControlButton* real = ControlButton::create("OK", "Sans", 20.f);
        // The null texture gives the background its 30 x 30 size without needing an image.
        real->setBackgroundSpriteForState(Scale9Sprite::createWithTexture(nullptr, Rect(0, 0, 30, 30), Rect::ZERO),
                                          ControlState::Normal);
        real->setPosition(Point(200.f, 200.f));
        // One handler under a wide mask records the different kinds in one list, which keeps their
        // order. It captures this, so it may only fire while the test object lives.
        real->addHandlerForControlEvents([this](Ref*, unsigned int e) { events.push_back(e); }, 0x1FF);
        m_pScene->addChild(real);
        frames(1);
        return real;
    }
    Events events;
};

TEST_F(ControlTest, ButtonReportsUpInsideOnlyWhenReleasedOverItAndTracksDrags) {
    ControlButton* b = makeButton();
    // The title's 20 x 20 plus 48 across and 24 down. Centred on (200, 200) the button spans x 166
    // to 234 and y 178 to 222, and the touch points in this test are chosen against those edges.
    EXPECT_EQ(b->getContentSize(), Size(20.f + 48.f, 20.f + 24.f));
    EXPECT_EQ(b->getTouchPriority(), kControlTouchPriority);

    tap(200.f, 200.f);
    EXPECT_EQ(events, (Events{kControlEventTouchDown, kControlEventTouchUpInside}));

    events.clear();
    down(200.f, 200.f);
    EXPECT_TRUE(b->isHighlighted());
    // x 205 is still inside, 300 crosses the edge and reports an exit, 310 is a drag outside, and
    // (200, 210) enters again. The release at (300, 300) is outside and reports just that, with no
    // second exit before it.
    move(205.f, 200.f);
    move(300.f, 200.f);
    EXPECT_FALSE(b->isHighlighted());
    move(310.f, 200.f);
    move(200.f, 210.f);
    up(300.f, 300.f);
    EXPECT_EQ(events, (Events{kControlEventTouchDown, kControlEventTouchDragInside, kControlEventTouchDragExit,
                              kControlEventTouchDragOutside, kControlEventTouchDragEnter, kControlEventTouchUpOutside}));

    events.clear();
    down(200.f, 200.f);
    // A cancelled touch ends with the cancel event alone, so a handler waiting for a release
    // inside does not run.
    cancel(200.f, 200.f);
    EXPECT_EQ(events, (Events{kControlEventTouchDown, kControlEventTouchCancel}));

    events.clear();
    b->setEnabled(false);
    tap(200.f, 200.f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b->getState(), ControlState::Disabled);
}

TEST_F(ControlTest, ButtonZoomsWhilePressedAndShowsTheTitleOfItsState) {
    ControlButton* b = makeButton();
    b->setTitleForState("Go!", ControlState::Highlighted);
    b->setTitleColorForState(Color3B(255, 0, 0), ControlState::Highlighted);
    down(200.f, 200.f);
    // The zoom takes time, so frames have to pass before the scale reaches its final value; the
    // same holds after the release.
    frames(5);
    EXPECT_FLOAT_EQ(b->getScaleX(), ControlButton::kZoomScale);
    EXPECT_EQ(b->getCurrentTitle(), "Go!");
    EXPECT_EQ(b->getTitleLabel()->getColor(), Color3B(255, 0, 0));
    up(200.f, 200.f);
    frames(5);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);
    EXPECT_EQ(b->getCurrentTitle(), "OK");

    // Without adjusting, the background takes the preferred size.
    b->setAdjustBackgroundImage(false);
    // The size no longer comes from the title and its padding, which would give 68 x 44 again.
    b->setPreferredSize(Size(150.f, 60.f));
    EXPECT_EQ(b->getBackgroundSprite()->getContentSize(), Size(150.f, 60.f));
    EXPECT_EQ(b->getContentSize(), Size(150.f, 60.f));
}

TEST_F(ControlTest, MenuAboveTheButtonTakesTheTouchFirst) {
    ControlButton* b = makeButton();
    (void)b;
    int menuTaps = 0;
    MenuItem* item = MenuItem::create([&](Ref*) { ++menuTaps; });
    // Covers 150 to 250 on both axes, so the whole button lies beneath the item and a tap on its
    // centre could go to either.
    item->setContentSize(Size(100.f, 100.f));
    item->setPosition(Point(200.f, 200.f));
    Menu* menu = Menu::create(item);
    menu->setPosition(Point::ZERO);
    m_pScene->addChild(menu);
    frames(1);
    tap(200.f, 200.f);
    EXPECT_EQ(menuTaps, 1);
    // The button gets not even a touch-down, because the menu swallows the touch that it takes.
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, EditBoxCountsItsMaximumInCodePointsAndTellsItsDelegate) {
    Recorder rec;
    EditBox* box = EditBox::create(Size(200.f, 40.f), Scale9Sprite::createWithTexture(nullptr, Rect(0, 0, 30, 30), Rect::ZERO));
    box->setPosition(Point(300.f, 500.f));
    box->setDelegate(&rec);
    box->setMaxLength(4);
    box->setPlaceHolder("Name");
    m_pScene->addChild(box);
    frames(1);
    // The placeholder is shown only in place of empty text; getText does not return it.
    EXPECT_EQ(box->getShownString(), "Name");

    box->insertText("x");   // not focused yet: ignored
    EXPECT_EQ(box->getText(), "");
    tap(300.f, 500.f);
    EXPECT_TRUE(box->isAttached());
    EXPECT_EQ(EditBox::getFocused(), box);

    box->insertText("h\xC3\xA9");                 // "hé": 2 code points, 3 bytes
    // Two of the four places are taken, so the insertion is cut rather than refused. The cut falls
    // between code points, which keeps the text valid UTF-8.
    box->insertText("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");   // three CJK code points: two fit
    EXPECT_EQ(box->getText(), "h\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC");
    box->insertText("z");                           // full: nothing changes, nothing is said
    box->deleteBackward();                          // drops a whole 3-byte code point
    EXPECT_EQ(box->getText(), "h\xC3\xA9\xE6\x97\xA5");
    // The newline is not stored. It acts as the return key: the "!" is reported first, then the
    // return, and then the box gives up the keyboard, which adds the "end".
    box->insertText("!\n");
    EXPECT_FALSE(box->isAttached());
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    // The "x" typed before focus and the "z" typed at the limit leave no entry, since a text event
    // is sent only for a real change.
    EXPECT_EQ(rec.trace, (std::vector<std::string>{"begin", "text h\xC3\xA9", "text h\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC",
                                                   "text h\xC3\xA9\xE6\x97\xA5", "text h\xC3\xA9\xE6\x97\xA5!",
                                                   "return", "end"}));
    EXPECT_EQ(box->getShownString(), box->getText());

    // Text set from code obeys the limit too: the first four of six characters stay.
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcd");
    box->setInputFlag(EditBoxInputFlag::Password);
    // One U+25CF bullet of three bytes for each code point. Only the shown string is masked; the
    // stored text stays readable through getText.
    EXPECT_EQ(box->getShownString(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    EXPECT_EQ(box->getText(), "abcd");
}

TEST_F(ControlTest, OnlyOneEditBoxHasTheKeyboardAndLeavingTheSceneLetsItGo) {
    Recorder first, second;
    EditBox* a = EditBox::create(Size(100.f, 40.f), nullptr);
    EditBox* b = EditBox::create(Size(100.f, 40.f), nullptr);
    a->setDelegate(&first);
    b->setDelegate(&second);
    b->setInputMode(EditBoxInputMode::Numeric);
    m_pScene->addChild(a);
    m_pScene->addChild(b);
    frames(1);
    std::vector<EditBox*> focus;
    EditBox::setFocusListener([&](EditBox* box) { focus.push_back(box); });
    a->attachWithIME();
    // Attaching b first detaches a, so a's delegate hears "end" and the listener sees nullptr
    // between the two boxes.
    b->attachWithIME();
    EXPECT_EQ(first.trace, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(EditBox::getFocused(), b);
    // Leaves "42"; the backspace makes it "4" and the next digit "47".
    EditBox::sendTextToFocused("4a2");   // numeric: the letter is dropped
    EditBox::sendBackspaceToFocused();
    EditBox::sendTextToFocused("7");
    EXPECT_EQ(b->getText(), "47");
    EXPECT_EQ(a->getText(), "");
    // Leaving the scene ends editing as a normal detach does, so the delegate is told and the
    // listener gets its last nullptr.
    b->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(second.trace.back(), "end");
    EXPECT_EQ(focus, (std::vector<EditBox*>{a, nullptr, b, nullptr}));
    // The listener is stored statically but captures the local focus vector, so it has to go
    // before this scope ends.
    EditBox::setFocusListener(nullptr);
    EditBox::sendTextToFocused("x");   // nobody focused: dropped
}

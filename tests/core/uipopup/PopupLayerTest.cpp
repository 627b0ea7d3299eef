// The message box: who gets a touch first, its two buttons, the entrance and exit that swallow
// touches, finding an open box by its tag, and delegates that go away before the box does.
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace uitest;
using engine::Point;

namespace {

// A box without texts: panel 540 x 176 centred on (320, 480); buttons from y 392 to 480,
// button 0 from x 50 to 320 and button 1 from 320 to 590 (one button: 50 to 590).
const Point kButton0(185.f, 436.f);
// The middles of the two buttons: x (320 + 590) / 2 = 455 and y (392 + 480) / 2 = 436.
const Point kButton1(455.f, 436.f);
// Above the panel, whose top edge is at y 568, but still on the screen that the box dims.
const Point kOutside(320.f, 800.f);

}  // namespace

class PopupTest : public UiFixture {};

TEST_F(PopupTest, TouchesGoToTheBoxFirstThenTheGiftDialogThenButtonsThenBoards) {
    // The recorders write into this list through its address, so it is declared before them and
    // cleared between taps, not replaced.
    std::vector<std::string> got;
    Recorder* board = Recorder::create("board", 0, &got);
    Recorder* button = Recorder::create("button", -128, &got);
    // Lower numbers are asked first. One above INT_MIN leaves just one value that could go ahead
    // of it.
    Recorder* gift = Recorder::create("gift", INT_MIN + 1, &got);
    // Registered in the order that would win if priority did not count.
    m_pScene->addChild(gift);
    // With equal priorities the last one registered wins, so by order alone the board would come
    // first, the reverse of what is expected.
    m_pScene->addChild(button);
    m_pScene->addChild(board);
    RecordingDelegate delegate;
    PopupLayer* box = openBox(&delegate, nullptr, nullptr);

    tap(kOutside.x, kOutside.y);
    EXPECT_TRUE(got.empty()) << "the box swallows every touch, even beside its buttons";
    EXPECT_TRUE(delegate.clicked.empty());
    box->dismiss();
    // The box goes on swallowing touches during its exit, so the recorders can be tested only once
    // it has left the scene.
    seconds(0.3f);
    ASSERT_FALSE(inScene(box));

    // Goes from the strongest to the weakest: the one that took the tap is removed, which opens
    // the way to the next.
    for (engine::Node* winner : std::vector<engine::Node*>{gift, button, board}) {
        got.clear();
        tap(kOutside.x, kOutside.y);
        ASSERT_EQ(got.size(), 1u);
        winner->removeFromParent();
        frames(1);
        // The winner has already left the scene here; its pointer is only compared, not followed.
        const char* expected = winner == gift ? "gift" : winner == button ? "button" : "board";
        EXPECT_EQ(got[0], expected);
    }

    // Equal priorities: the one registered last goes first.
    got.clear();
    // The three recorders above are gone by now, so these two are the only ones competing for the
    // tap.
    m_pScene->addChild(Recorder::create("older", 0, &got));
    m_pScene->addChild(Recorder::create("newer", 0, &got));
    tap(kOutside.x, kOutside.y);
    EXPECT_EQ(got, std::vector<std::string>{"newer"});
}

TEST_F(PopupTest, AButtonReportsItsIndexOnceTheEntranceIsOverAndTheBoxThenCloses) {
    struct Case {
        const char* name;
        Point point;
        // The line at x 320 and the bottom edge at y 392 belong to no button, so a touch exactly
        // on an edge is expected to report nothing.
        int expected;       // -1: nothing reported, the box stays
    };
    const Case cases[] = {
        {"left half", kButton0, 0},
        {"right half", kButton1, 1},
        {"on the line between them", Point(320.f, 436.f), -1},
        {"on the row's bottom edge", Point(185.f, 392.f), -1},
        {"on the white area above", Point(185.f, 520.f), -1},
        {"on the dimmed screen", kOutside, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        PopupLayer* box = openBox(&delegate, "Cancel", "Update");
        tap(c.point.x, c.point.y);
        // Gives a chosen box the time to fade out; for the other cases it shows that nothing
        // closes the box late.
        seconds(0.3f);
        if (c.expected < 0) {
            EXPECT_TRUE(delegate.clicked.empty());
            EXPECT_EQ(delegate.dismissed, 0);
            EXPECT_TRUE(inScene(box));
            // A box left open would swallow the tap of the next case.
            box->removeFromParent();
        } else {
            EXPECT_EQ(delegate.clicked, std::vector<int>{c.expected});
            EXPECT_EQ(delegate.dismissed, 1);
            EXPECT_FALSE(inScene(box));
        }
    }
}

TEST_F(PopupTest, ThePressedButtonFollowsTheFingerAndIsTintedWhileHeld) {
    RecordingDelegate delegate;
    PopupLayer* box = openBox(&delegate, "Cancel", "Update");
    CascadingScale9Sprite* b0 = box->getButton(0);
    CascadingScale9Sprite* b1 = box->getButton(1);
    EXPECT_EQ(b0->getTag(), 0);
    EXPECT_EQ(b1->getTag(), 1);

    down(kButton0.x, kButton0.y);
    EXPECT_EQ(b0->getColor(), engine::Color3B(232, 232, 232));
    // The highlight moves with the finger during one and the same touch, without a new press.
    move(kButton1.x, kButton1.y);
    EXPECT_EQ(b0->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(b1->getColor(), engine::Color3B(232, 232, 232));
    up(kButton1.x, kButton1.y);
    // What counts is the button under the finger when it lifts, not the one first pressed. The
    // index is there at once, before the exit has run.
    EXPECT_EQ(delegate.clicked, std::vector<int>{1});
    EXPECT_EQ(b1->getColor(), engine::Color3B::WHITE);
    // The first box must be gone before the second opens, or the two would compete for the
    // touches.
    seconds(0.3f);

    // Sliding off both buttons and lifting reports nothing and keeps the box.
    RecordingDelegate other;
    PopupLayer* second = openBox(&other, "Cancel", "Update");
    down(kButton0.x, kButton0.y);
    move(kOutside.x, kOutside.y);
    EXPECT_EQ(second->getButton(0)->getColor(), engine::Color3B::WHITE);
    up(kOutside.x, kOutside.y);
    seconds(0.3f);
    EXPECT_TRUE(other.clicked.empty());
    EXPECT_TRUE(inScene(second));
}

TEST_F(PopupTest, TouchesDuringTheEntranceAndTheExitAreSwallowedWithoutEffect) {
    std::vector<std::string> got;
    m_pScene->addChild(Recorder::create("board", 0, &got));
    RecordingDelegate delegate;
    // Shown by hand because the test has to act while the entrance is still running.
    PopupLayer* box = PopupLayer::create(nullptr, nullptr, &delegate, nullptr, nullptr);
    box->show(7);
    frames(6);                                  // 0.1 s into the entrance
    tap(kButton0.x, kButton0.y);
    EXPECT_TRUE(delegate.clicked.empty());
    EXPECT_TRUE(got.empty());
    // A press begun during the entrance and released after it does nothing either.
    down(kButton0.x, kButton0.y);
    // 0.1 s plus 0.3 s is past the end of the entrance, so the release comes when buttons already
    // work; the press itself must have been refused.
    seconds(0.3f);
    up(kButton0.x, kButton0.y);
    EXPECT_TRUE(delegate.clicked.empty());
    // The entrance ends at half opacity, which gives the dimmed grey of 127 over white.
    EXPECT_EQ(box->getOpacity(), 128);

    tap(kButton0.x, kButton0.y);                // the same tap after the entrance
    EXPECT_EQ(delegate.clicked, std::vector<int>{0});
    frames(6);                                  // during the exit
    tap(kButton0.x, kButton0.y);
    // Still a single entry: the tap during the exit reported nothing, and the empty board list
    // shows that it was swallowed too.
    EXPECT_EQ(delegate.clicked, std::vector<int>{0});
    EXPECT_TRUE(got.empty());
    seconds(0.3f);
    EXPECT_EQ(delegate.dismissed, 1);
    // With the box gone the same point reaches the board, which shows that the box had been
    // holding the touches back.
    tap(kButton0.x, kButton0.y);
    EXPECT_EQ(got, std::vector<std::string>{"board"});
}

TEST_F(PopupTest, AnOpenBoxIsFoundByItsTagSoItIsNotOpenedTwice) {
    auto openQuitBox = [&] {
        // The guard relies on show giving the box the tag that getPopupLayer looks for.
        if (PopupLayer::getPopupLayer(113)) return false;
        PopupLayer::create("Are you sure to quit?", "", nullptr, "End Game", "Play On")->show(113);
        return true;
    };
    EXPECT_TRUE(openQuitBox());
    EXPECT_FALSE(openQuitBox());
    PopupLayer* box = PopupLayer::getPopupLayer(113);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 113);
    // Places the box above siblings with a lower z-order, one below the largest int.
    EXPECT_EQ(box->getZOrder(), INT_MAX - 1);
    box->dismiss();
    frames(6);
    // A box on its way out counts as open, so a quick second request does not stack another on top
    // of it.
    EXPECT_EQ(PopupLayer::getPopupLayer(113), box) << "still visible while it fades out";
    // Must neither restart the exit nor break it: the box is gone after the usual 0.3 s.
    box->dismiss();                             // a second back press during the exit
    seconds(0.3f);
    EXPECT_EQ(PopupLayer::getPopupLayer(113), nullptr);
    EXPECT_TRUE(openQuitBox());

    // Only a visible box counts, and only a box.
    PopupLayer::getPopupLayer(113)->setVisible(false);
    EXPECT_EQ(PopupLayer::getPopupLayer(113), nullptr);
    engine::Node* other = engine::Node::create();
    m_pScene->addChild(other, 0, 115);
    // The tag alone is not enough: a plain node with a matching tag is not answered as a box.
    EXPECT_EQ(PopupLayer::getPopupLayer(115), nullptr);
}

TEST_F(PopupTest, ADelegateDestroyedBeforeTheExitEndsIsNotCalled) {
    // Held by pointer so that the test can destroy it at a chosen moment while the box lives on.
    auto delegate = std::make_unique<RecordingDelegate>();
    PopupLayer* box = openBox(delegate.get(), "No", "Shut Down");
    tap(kButton1.x, kButton1.y);
    EXPECT_EQ(delegate->clicked, std::vector<int>{1});
    // Three frames are 0.05 s into the exit, so the report of the dismissal is still to come when
    // the delegate goes.
    frames(3);
    delegate.reset();                           // its destructor calls cleanDelegate
    seconds(0.3f);
    EXPECT_FALSE(inScene(box));

    // A box whose scene was pushed under another one is reached too.
    auto owner = std::make_unique<RecordingDelegate>();
    PopupLayer* under = openBox(owner.get(), nullptr, nullptr);
    under->dismiss();
    // The exit has begun but the box's scene is no longer the running one, so the box stays alive
    // with its delegate set.
    director()->pushScene(engine::Scene::create());
    frames(2);
    EXPECT_EQ(under->getDelegate(), owner.get());
    owner.reset();
    // Shows that the cleaning reaches scenes lower in the stack, not just the running one;
    // otherwise the box would keep a dangling pointer.
    EXPECT_EQ(under->getDelegate(), nullptr);
    director()->popScene();
    // After the pop the box's scene runs again, and the exit can finish without a delegate.
    seconds(0.5f);
    EXPECT_FALSE(inScene(under));
}

TEST_F(PopupTest, ThePanelGrowsByTheTitleAndTheMessageAndKeepsItsButtonRow) {
    PopupLayer* empty = PopupLayer::create(nullptr, nullptr, nullptr);
    // Without texts the height is two parts of 88: the white area and the button row below it.
    EXPECT_EQ(empty->getPanel()->getContentSize(), engine::Size(540.f, 176.f));
    EXPECT_EQ(empty->getBackground()->getContentSize(), engine::Size(540.f, 88.f));
    // A single button takes the full width of the panel.
    EXPECT_EQ(empty->getButton(0)->getContentSize(), engine::Size(540.f, 88.f));
    EXPECT_EQ(empty->getButton(1), nullptr);
    EXPECT_EQ(empty->getBackground()->getBoundingBox().getMinY(), 88.f);

    PopupLayer* box = PopupLayer::create("Not enough notes", "You have 3 notes now.\nPlay more rounds to collect more notes",
                                         nullptr, nullptr, "Later");
    engine::LabelTTF* title = box->getTitleLabel();
    engine::LabelTTF* message = box->getMessageLabel();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    const engine::Rect t = title->getBoundingBox(), m = message->getBoundingBox();
    const engine::Size panel = box->getPanel()->getContentSize();
    EXPECT_GT(t.size.height, 20.f);
    EXPECT_GT(m.size.height, t.size.height) << "two lines of message";
    // From the bottom up: 88 for the buttons, 44 margin, the message, a 30 gap, the title and 44
    // margin. The fixed parts without the gap make 176.
    EXPECT_NEAR(panel.height, 176.f + t.size.height + m.size.height + 30.f, 0.01f);
    EXPECT_NEAR(box->getBackground()->getContentSize().height, panel.height - 88.f, 0.01f);
    EXPECT_NEAR(t.getMaxY(), panel.height - 44.f, 0.01f);
    EXPECT_NEAR(m.getMaxY(), t.getMinY() - 30.f, 0.01f);
    // 88 for the button row plus the lower margin of 44.
    EXPECT_NEAR(m.getMinY(), 132.f, 0.01f);
    // The text width is limited to 440, which leaves 50 on either side of the 540 panel.
    EXPECT_LE(t.size.width, 440.f + 0.01f);
    EXPECT_EQ(box->getButton(0)->getContentSize(), engine::Size(270.f, 88.f));
    EXPECT_EQ(box->getButton(0)->getBoundingBox().getMaxX(), 270.f);
    // Both buttons meet at 540 / 2 = 270, with neither gap nor overlap.
    EXPECT_EQ(box->getButton(1)->getBoundingBox().getMinX(), 270.f);
}

TEST_F(PopupTest, WithoutARunningSceneShowDoesNothing) {
    // Leaves the director without a running scene, so show has nothing to attach the box to.
    director()->reset();
    PopupLayer* box = PopupLayer::create("Oops", "Get data failed. Please try again later.", nullptr, "Confirm");
    box->show(-1);
    EXPECT_EQ(box->getParent(), nullptr);
    // The lookup has to cope with the missing scene too and answer null.
    EXPECT_EQ(PopupLayer::getPopupLayer(-1), nullptr);
}

// Toasts (one at a time, their two kinds, handed over through the store, never taking touches)
// and the loading layer (one at a time, forgotten on every way out, under the message box).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/ui/LoadingLayer.h"
#include "core/ui/ToastLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace uitest;
using engine::Point;

namespace {

// Looks at direct children only and keeps their order. The layout test relies on that order: the
// amount is the last label on both kinds of panel, so back() finds it whether there are one or two
// texts.
std::vector<engine::LabelTTF*> labelsOf(engine::Node* node) {
    std::vector<engine::LabelTTF*> out;
    for (engine::Node* child : node->getChildren())
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) out.push_back(label);
    return out;
}

// Counts cancel handler calls.
class Canceller : public engine::Ref {
public:
    void onCancel() { ++calls; }
    int calls = 0;
};

}  // namespace

class ToastTest : public UiFixture {};

// Walks one toast through its whole life on the fixed 1/60 s step. The checks fall at 3 frames
// (0.05 s), 8 frames (0.13 s), 68 frames (1.13 s) and 146 frames (2.43 s), the last one 8 frames
// after the 2.3 s the toast needs.
TEST_F(ToastTest, OnlyOneToastAtATimeAndItGoesByItselfAfterAboutTwoSeconds) {
    ToastLayer* first = ToastLayer::create("50", ToastLayer::kTypeInstalled);
    ASSERT_NE(first, nullptr);
    // The first toast is not on the scene yet, so it is create() that takes the single place, not
    // entering the scene.
    EXPECT_EQ(ToastLayer::create("80", ToastLayer::kTypeInstalled), nullptr) << "the same frame's second reward";
    m_pScene->addChild(first);
    // Still "50" after the refused create("80"): a call that returns null must not overwrite the
    // stored message.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("toast_msg"), "50");
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("toast_msg_type"), 2);

    frames(3);
    EXPECT_EQ(first->getChildByTag(ToastLayer::kPanelTag), nullptr) << "built 0.1 s after it enters";
    frames(5);
    engine::Node* panel = first->getChildByTag(ToastLayer::kPanelTag);
    ASSERT_NE(panel, nullptr);
    // Opacity below 255 at 0.13 s means the panel is caught during its fade-in; a check made much
    // later would no longer show that there is one.
    EXPECT_LT(panel->getOpacity(), 255);
    seconds(1.0f);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255) << "not taken down by the transparent toast layer";
    for (engine::Node* piece : panel->getChildren()) EXPECT_EQ(piece->getDisplayedOpacity(), 255);
    EXPECT_EQ(ToastLayer::create("80", 1), nullptr);
    seconds(1.3f);                              // 0.1 + 0.2 + 1.5 + 0.5 s in all
    // The toast may already be freed here. inScene only compares addresses, so first is not
    // dereferenced, and no line below may do so either.
    EXPECT_FALSE(inScene(first));
    frames(1);
    EXPECT_FALSE(ToastLayer::isShowing());
    EXPECT_NE(ToastLayer::create("80", 1), nullptr);
    frames(1);

    // A toast the caller never adds is released with the pool, and the next one may come.
    EXPECT_FALSE(ToastLayer::isShowing());
}

// Runs the same panel checks for each kind. On the 448 x 179.2 panel the amount sits at x = 0.48 *
// 448 = 215.04, and at y = 89.6 when it is alone or y = 44.8 when the installed text is there too.
TEST_F(ToastTest, EachKindLaysItsTextsOutOnThePanelAndTheViewReadsTheStore) {
    struct Case {
        int type;
        std::vector<std::string> texts;
        float amountY;   // of the panel's height
    };
    const Case cases[] = {
        {ToastLayer::kTypeCoins, {"+ 120"}, 0.5f},
        {ToastLayer::kTypeInstalled, {"Installed successfully!", "+ 120"}, 0.25f},
        {0, {"Installed successfully!", "+ 120"}, 0.25f},       // a stored type read back as 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ToastLayer* toast = ToastLayer::create("120", c.type);
        ASSERT_NE(toast, nullptr);
        // Deleted after create() and before the toast enters, so the panel is built with no stored
        // type. The expected layout is then that of type 2, not of the 0 passed to create().
        if (c.type == 0) engine::UserDefault::getInstance()->deleteValueForKey("toast_msg_type");
        m_pScene->addChild(toast);
        // 12 frames, enough to pass the 0.1 s delay before the panel is built; any earlier and
        // getChildByTag would find nothing.
        seconds(0.2f);
        engine::Node* panel = toast->getChildByTag(ToastLayer::kPanelTag);
        ASSERT_NE(panel, nullptr);
        const engine::Size size = panel->getContentSize();
        EXPECT_NEAR(size.width, 448.f, 0.01f);
        EXPECT_NEAR(size.height, 179.2f, 0.01f);
        EXPECT_EQ(panel->getPosition(), Point(320.f, 480.f));
        std::vector<std::string> texts;
        for (engine::LabelTTF* label : labelsOf(panel)) {
            texts.push_back(label->getString());
            EXPECT_EQ(label->getAnchorPoint(), Point(0.f, 0.5f));
            EXPECT_EQ(label->getColor(), engine::Color3B::BLACK);
        }
        EXPECT_EQ(texts, c.texts);
        engine::LabelTTF* amount = labelsOf(panel).back();
        EXPECT_NEAR(amount->getPositionX(), 0.48f * size.width, 0.01f);
        EXPECT_NEAR(amount->getPositionY(), c.amountY * size.height, 0.01f);
        EXPECT_EQ(amount->getFontSize(), 40.f);
        // Frees the single toast place for the next case without waiting out the 2.3 s; otherwise
        // the next create() would return null.
        toast->removeSelf();
        frames(1);
    }
}

TEST_F(ToastTest, TheInstalledTextIsInThePlayersLanguage) {
    TempFolder::write(m_store / "fr.plist",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                      "<key>Installed successfully!</key><string>Installé avec succès !</string></dict></plist>");
    // setSearchPaths replaces the whole list, so the fixture's folders are read first and the
    // temporary one is appended to them. TearDown destroys FileUtils, which keeps the extra path
    // out of other tests.
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    paths.push_back(m_store.path());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    // Has to be stored before the panel is built, since the text is chosen then. The expected
    // string shows that value 3 selects fr.plist.
    engine::UserDefault::getInstance()->setIntegerForKey("constLanguageTypeKey", 3);
    ToastLayer* toast = ToastLayer::create("7", ToastLayer::kTypeInstalled);
    m_pScene->addChild(toast);
    seconds(0.2f);
    engine::Node* panel = toast->getChildByTag(ToastLayer::kPanelTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(labelsOf(panel).empty());
    EXPECT_EQ(labelsOf(panel).front()->getString(), "Installé avec succès !");
    EXPECT_EQ(labelsOf(panel).front()->getFontSize(), 32.f);
}

// The tap lands on the panel's centre at 0.5 s, when the panel is up. The recorder notes only the
// start of a touch, so one tap that gets through gives exactly one "board".
TEST_F(ToastTest, TouchesPassThroughAToast) {
    std::vector<std::string> got;
    m_pScene->addChild(Recorder::create("board", 0, &got));
    m_pScene->addChild(ToastLayer::create("5", 1));
    seconds(0.5f);
    tap(320.f, 480.f);
    EXPECT_EQ(got, std::vector<std::string>{"board"});
}

class LoadingTest : public UiFixture {};

TEST_F(LoadingTest, ThePointerIsForgottenOnEveryWayOut) {
    struct Case {
        const char* name;
        // A plain function pointer works because the lambdas capture nothing; the layer comes in
        // as the argument instead.
        void (*leave)(LoadingLayer*);
    };
    const Case cases[] = {
        {"dismiss", [](LoadingLayer*) { LoadingLayer::dismiss(); }},
        {"removeFromParent", [](LoadingLayer* l) { l->removeFromParent(); }},
        {"scene replaced", [](LoadingLayer*) {
             // From here on m_pScene is no longer the running scene, so the rest of the test works
             // through the director and LoadingLayer alone.
             director()->replaceScene(engine::Scene::create());
             director()->stepFrame(kDt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadingLayer::show("Loading..."));
        LoadingLayer* layer = LoadingLayer::getShowing();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTag(), 101);
        EXPECT_EQ(layer->getZOrder(), INT_MAX);
        EXPECT_FALSE(LoadingLayer::show("again")) << "one at a time";
        // The blocking layer and the strip share one place, so either form is refused while the
        // other is up.
        EXPECT_FALSE(LoadingLayer::unblockShow());
        frames(2);
        c.leave(layer);
        // Checked before any further frame: the shared pointer has to be cleared as the layer
        // leaves, not at some later step. The local layer may be dangling by now and is not used
        // again.
        EXPECT_EQ(LoadingLayer::getShowing(), nullptr);
        frames(2);                              // the layer is gone by now; nothing may touch it
        // Called with nothing showing, which dismiss() has to accept. The unblockShow() after it
        // proves that the place is free again.
        LoadingLayer::dismiss();
        EXPECT_TRUE(LoadingLayer::unblockShow());
        LoadingLayer::dismiss();
        frames(1);
    }
    director()->reset();
    EXPECT_FALSE(LoadingLayer::show("no scene"));
}

// Lower priority numbers get a touch first, so the button at -128 comes before the board at 0. The
// empty log shows that the loading layer comes before both.
TEST_F(LoadingTest, TheBlockingFormSwallowsButtonsAndBoardsButNotAMessageBox) {
    std::vector<std::string> got;
    m_pScene->addChild(Recorder::create("board", 0, &got));
    m_pScene->addChild(Recorder::create("button", -128, &got));
    ASSERT_TRUE(LoadingLayer::show("Loading..."));
    LoadingLayer* layer = LoadingLayer::getShowing();
    EXPECT_EQ(layer->getContentSize(), engine::Size(640.f, 960.f));
    EXPECT_EQ(layer->getOpacity(), 180);
    ASSERT_NE(layer->getTipLabel(), nullptr);
    EXPECT_EQ(layer->getTipLabel()->getPosition(), Point(320.f, 432.f));
    tap(320.f, 100.f);
    EXPECT_TRUE(got.empty());

    RecordingDelegate delegate;
    openBox(&delegate, "Cancel", "Update");
    tap(455.f, 436.f);
    EXPECT_EQ(delegate.clicked, std::vector<int>{1}) << "the box is above the loading layer for touches";
    seconds(0.3f);
    EXPECT_EQ(LoadingLayer::getShowing(), layer);
    LoadingLayer::dismiss();
    tap(320.f, 100.f);
    // The button claims the touch and the board does not see it. A single entry also confirms that
    // neither earlier tap reached the recorders.
    EXPECT_EQ(got, std::vector<std::string>{"button"});
}

TEST_F(LoadingTest, TheStripAtTheTopTakesNoTouches) {
    std::vector<std::string> got;
    m_pScene->addChild(Recorder::create("board", 0, &got));
    ASSERT_TRUE(LoadingLayer::unblockShow());
    LoadingLayer* strip = LoadingLayer::getShowing();
    EXPECT_FALSE(strip->isBlocking());
    EXPECT_NEAR(strip->getContentSize().height, 51.2f, 0.01f);
    EXPECT_NEAR(strip->getPositionY(), 960.f - 51.2f, 0.01f);
    EXPECT_EQ(strip->getTipLabel(), nullptr);
    // A target alone, without a handler to call, gives the strip no cancel button.
    strip->setDelegate(strip, nullptr);
    EXPECT_EQ(strip->getCancelButton(), nullptr);
    // The strip covers y from 908.8 to 960, so a tap at 940 falls on it and must still reach the
    // board.
    tap(320.f, 940.f);
    EXPECT_EQ(got, std::vector<std::string>{"board"});
}

// The touch area is larger than the picture: 25 points outside still cancels, 35 does not, so the
// margin lies between the two.
TEST_F(LoadingTest, ReleasingOnTheCancelButtonsEnlargedAreaCancels) {
    engine::RefPtr<Canceller> canceller(new Canceller());
    // The RefPtr holds its own reference, so giving back the one from new leaves it as the only
    // owner.
    canceller->release();
    struct Case {
        const char* name;
        float dx, dy;       // from the picture's lower left corner, outwards
        bool cancels;
    };
    const Case cases[] = {
        {"25 left of the picture", -25.f, 5.f, true},
        {"25 below it", 5.f, -25.f, true},
        {"35 left of it", -35.f, 5.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One canceller serves all the cases and its count keeps growing, so each case compares
        // with the value at its own start.
        const int before = canceller->calls;
        ASSERT_TRUE(LoadingLayer::show("Loading...", canceller.get(), callfunc_selector(Canceller::onCancel)));
        LoadingLayer* layer = LoadingLayer::getShowing();
        engine::Sprite* button = layer->getCancelButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getAnchorPoint(), Point(1.f, 0.f));
        EXPECT_EQ(button->getPosition(), Point(610.f, 30.f));
        EXPECT_EQ(button->getOpacity(), 128);
        const engine::Rect box = button->getBoundingBox();
        // The picture's lower right corner is at (610, 30), so its bottom edge is y = 30 and "25
        // below it" touches y = 5, still on the screen.
        const Point at(box.getMinX() + c.dx, box.getMinY() + c.dy);
        down(at.x, at.y);
        // Pressing inside the area lights the button from 128 to 255 at once; the handler runs
        // only on release.
        EXPECT_EQ(button->getOpacity(), c.cancels ? 255 : 128);
        up(at.x, at.y);
        frames(1);
        EXPECT_EQ(canceller->calls - before, c.cancels ? 1 : 0);
        EXPECT_EQ(LoadingLayer::getShowing() == nullptr, c.cancels);
        // Needed for the case that does not cancel: its layer is still up and would make the next
        // show() return false.
        LoadingLayer::dismiss();
        frames(1);
    }
}

// The waits add up: about 0.03, 0.53, 1.13, 2.53 and 3.73 s since the layer was shown. Changing
// one wait shifts all the later checks.
TEST_F(LoadingTest, DotsEnterOneAfterAnotherGatherInTheMiddleAndLeaveToTheRight) {
    ASSERT_TRUE(LoadingLayer::show("Loading..."));
    LoadingLayer* layer = LoadingLayer::getShowing();
    for (int i = 0; i < LoadingLayer::kDotCount; ++i) {
        ASSERT_NE(layer->getDot(i), nullptr);
        EXPECT_FALSE(layer->getDot(i)->isVisible()) << i;
        EXPECT_NEAR(layer->getDot(i)->getPositionY(), 0.53f * 960.f, 0.01f);
    }
    engine::Node* first = layer->getDot(0);
    engine::Node* last = layer->getDot(4);
    frames(2);
    EXPECT_TRUE(first->isVisible());
    // -0.22 * 640 = -140.8, outside the left edge, where a dot waits for its turn. The resting
    // place is x = 384 and the exit is x = 800, beyond the right edge.
    EXPECT_NEAR(last->getPositionX(), -0.22f * 640.f, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(last->getPositionX(), -0.22f * 640.f, 0.01f) << "the last dot waits 0.8 s";
    seconds(0.6f);                              // 1.1 s: the first dot rests in the middle
    EXPECT_NEAR(first->getPositionX(), 0.6f * 640.f, 0.5f);
    seconds(1.4f);                              // 2.5 s: it has left on the right
    EXPECT_FALSE(first->isVisible());
    EXPECT_NEAR(first->getPositionX(), 1.25f * 640.f, 0.5f);
    seconds(1.2f);                              // 3.7 s: its next round has begun
    EXPECT_TRUE(first->isVisible());
    // Left of the resting place again, so the dot has restarted from the left side and was not
    // merely made visible at x = 800.
    EXPECT_LT(first->getPositionX(), 0.6f * 640.f);
    LoadingLayer::dismiss();

    ASSERT_TRUE(LoadingLayer::unblockShow());
    // The strip centres its dots in its own height, 25.6 of 51.2, whereas the blocking layer puts
    // them at 0.53 of the screen height.
    EXPECT_NEAR(LoadingLayer::getShowing()->getDot(2)->getPositionY(), 0.5f * 51.2f, 0.01f);
}

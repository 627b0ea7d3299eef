// The quit dialog and the sign-in flow: the back key toggles the dialog, its buttons end the
// game or close it; sign-in failures are counted and the second one in a row may ask the user.
#include <string>
#include <vector>

#include "HelperFixture.h"

using namespace helpertest;

namespace {

using Strings = std::vector<std::string>;

const char kSignedResultKey[] = "SIGNED_RESULT_KEY";

// The default of 0 makes a store without the key read as no failures yet. After a successful
// sign-in the stored value is -1.
int failureCount() { return engine::UserDefault::getInstance()->getIntegerForKey(kSignedResultKey, 0); }

class HelperDialogsTest : public HelperFixture {};

}  // namespace

TEST_F(HelperDialogsTest, BackTwiceOpensAndClosesTheQuitDialog) {
    Helper* h = helper();
    h->popupEndGame();
    PopupLayer* box = PopupLayer::getPopupLayer(Helper::kQuitPopupTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(childrenTagged(Helper::kQuitPopupTag), 1);
    // The box reports its buttons through this delegate, so it has to be the facade that opened
    // it.
    EXPECT_EQ(box->getDelegate(), h);
    EXPECT_EQ(hostCalls(), Strings{"showFullScreenAd(4,true,0)"}) << "ads on: an ad comes with the dialog";
    seconds(0.3f);

    host().clearCalls();
    h->popupEndGame();
    // The box is still in the scene at this point and only marked as closing. It is gone after the
    // next 18 frames (0.3 x 60), so the pointer must not be used after them.
    EXPECT_TRUE(box->isDismissing());
    seconds(0.3f);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr);
    EXPECT_EQ(childrenTagged(Helper::kQuitPopupTag), 0);
    EXPECT_TRUE(hostCalls().empty()) << "closing shows no ad";

    // With ads off the dialog comes alone; with the exit-ad switch at 100 % the exit ad comes.
    user()->setEnableAd(false);
    h->popupEndGame();
    EXPECT_TRUE(hostCalls().empty());
    // This second call closes the box again, so that the last popupEndGame() below opens a new one
    // instead of closing this one.
    h->popupEndGame();
    seconds(0.3f);
    user()->setEnableAd(true);
    // The hooks are set long after the facade was made, which works because they are read at each
    // request.
    Helper::hooks().exitAdOn = [] { return true; };
    Helper::hooks().exitAdPercent = [] { return 100; };
    h->popupEndGame();
    EXPECT_EQ(hostCalls(), Strings{"showExitAds(true)"});
    EXPECT_EQ(childrenTagged(Helper::kQuitPopupTag), 1);
}

TEST_F(HelperDialogsTest, QuitDialogButtonsEndTheGameOrCarryOn) {
    Helper* h = helper();
    // With ads off, opening the dialog sends nothing, so any host call seen below comes from a
    // button.
    user()->setEnableAd(false);

    h->popupEndGame();
    seconds(0.3f);
    pressButton(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), 1);
    seconds(0.3f);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr) << "\"Play On\" closes the dialog";
    EXPECT_TRUE(hostCalls().empty());
    // One frame is stepped before looking, so that an end requested by the button would have had
    // time to take effect.
    frames(1);
    EXPECT_FALSE(director()->hasEnded());

    h->popupEndGame();
    seconds(0.3f);
    pressButton(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), 0);
    // The host is told during the press itself, before the frame in which the director ends.
    EXPECT_EQ(hostCalls(), Strings{"doAction(13)"}) << "\"End Game\" tells the host";
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(HelperDialogsTest, SignInFailuresAreCountedFromAFreshStore) {
    Helper* h = helper();
    user()->setLeaderboardType(kLeaderboardTypeGameService);
    // The count stops at 2: the third failure in a row leaves it there.
    for (int expected : {1, 2, 2}) {
        h->gameCenterSignIn(true);
        EXPECT_TRUE(h->isWaitingSignInResult());
        h->signedInResultCallBack(false);
        EXPECT_FALSE(h->isWaitingSignInResult());
        EXPECT_EQ(failureCount(), expected);
    }
    EXPECT_EQ(host().callsOf(NativeUtils::kHostClass, "gameServicesSignIn").size(), 3u);
    // The offer would come 1 s after the failure, so 66 frames are enough to show that it does not
    // come.
    seconds(1.1f);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr)
        << "automatic sign-in was never on: nothing to offer";
    EXPECT_FALSE(user()->autoLogined());

    h->gameCenterSignIn(false);
    h->signedInResultCallBack(true);
    EXPECT_EQ(failureCount(), -1);
    EXPECT_TRUE(user()->autoLogined());
    // No request is waiting here, so this failure arrives unasked. It leaves the -1 in place,
    // turns automatic sign-in off and, as the wait below shows, opens no dialog.
    h->signedInResultCallBack(false);
    EXPECT_EQ(failureCount(), -1) << "after a success failures are no longer counted";
    EXPECT_FALSE(user()->autoLogined()) << "a failure after a success switches automatic sign-in off";
    seconds(1.1f);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr);
}

TEST_F(HelperDialogsTest, SecondFailureInARowWithAutomaticSignInAsksTheUser) {
    struct Case {
        const char* what;
        int button;   // -1: the dialog must not come
        // Whether a new request is sent before the second failure; the facade offers the dialog
        // only for a failure that answers a request.
        bool waiting;
        bool autoLoginAfter;
    } cases[] = {
        {"\"Shut Down\" switches it off", 1, true, false},
        {"\"No\" keeps it on", 0, true, true},
        {"no request waiting: no dialog, switched off", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The facade and the store live on from case to case. Without this reset the count would
        // begin at the 2 left by the case before, and the first failure would not be treated as a
        // first one.
        engine::UserDefault::getInstance()->setIntegerForKey(kSignedResultKey, 0);
        engine::UserDefault::getInstance()->setBoolForKey("AUTO_LOGIN_KEY", false);
        user()->setAutoLogined(true);
        Helper* h = helper();

        h->gameCenterSignIn(true);
        h->signedInResultCallBack(false);
        EXPECT_TRUE(user()->autoLogined()) << "the first failure leaves one more try";
        // Waiting past the 1 s delay shows that no dialog was scheduled, not merely that it has
        // not come yet.
        seconds(1.1f);
        EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr);

        if (c.waiting) h->gameCenterSignIn(true);
        h->signedInResultCallBack(false);
        seconds(0.9f);
        EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr) << "the dialog waits 1 s";
        // Together with the 0.9 s above this makes 1.4 s, well past the delay, so a missing box
        // now means that none was scheduled.
        seconds(0.5f);
        PopupLayer* box = PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag);
        if (c.button < 0) {
            EXPECT_EQ(box, nullptr);
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(childrenTagged(Helper::kSignInFailedPopupTag), 1);
            // Called by hand while the box is open, as a second timer would do; the tag is found
            // and no other box is added.
            h->popupSignedInFailed(0.f);
            EXPECT_EQ(childrenTagged(Helper::kSignInFailedPopupTag), 1) << "never shown twice";
            pressButton(box, c.button);
            seconds(0.3f);
            EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr);
        }
        // Without a dialog the failure itself switches automatic sign-in off; with one, the user's
        // button decides.
        EXPECT_EQ(user()->autoLogined(), c.autoLoginAfter);
    }
}

TEST_F(HelperDialogsTest, AFacadeGoingAwayLeavesItsDialogWithoutADelegate) {
    user()->setEnableAd(false);
    helper()->popupEndGame();
    PopupLayer* box = PopupLayer::getPopupLayer(Helper::kQuitPopupTag);
    ASSERT_NE(box, nullptr);
    // The scene still holds the box, so the pointer stays valid after the facade is gone. The
    // facade has to remove itself as delegate, or the press below would call a destroyed object.
    Sharer::purge();
    EXPECT_EQ(box->getDelegate(), nullptr);
    seconds(0.3f);
    // Button 0 would normally send doAction(13) and end the game; without a delegate neither
    // happens.
    pressButton(box, 0);
    frames(1);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_TRUE(hostCalls().empty());
}

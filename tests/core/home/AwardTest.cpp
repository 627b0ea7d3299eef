// A new user's first launch on the fixed clock: the start-up logo over everything until the home
// screen removes it, the new-user award crediting its notes once its card has flown, nothing more
// that day, the daily award the next day, and the version check in front of the award.
#include <gtest/gtest.h>

#include <memory>

#include "HomeFixture.h"
#include "core/app/UserData.h"
#include "core/front/AwardLayer.h"
#include "core/front/StartupLayer.h"
#include "core/ui/PopupLayer.h"

using namespace hometest;

namespace {

// Runs the launch with the day's award left due and follows the card frame by frame: its arrival
// when the logo goes, its pause, its flight and the credit. The tests share the user defaults,
// which hold the last award day and the new-user flag, and the app-wide notes count. They work by
// timing, so a changed delay in the start-up or the card moves the moments checked here. Days pass
// by advancing the test clock, and a later launch goes through restart(true), which reopens the
// same store without marking the day.
constexpr int64_t kDayMillis = 24LL * 3600 * 1000;

}  // namespace

class Award : public HomeFixture {
protected:
    // Null when no scene runs, when no child has the tag, or when that child is of another type,
    // so a null result serves below as "no award on screen".
    static AwardLayer* card() {
        return scene() ? dynamic_cast<AwardLayer*>(scene()->getChildByTag(AwardLayer::kTag)) : nullptr;
    }
    static int notes() { return Sharer::shareApp()->shareUserData()->getTilesCollected(); }
    // Gives 0 when no day was stored; the version test writes that same 0 to make the award due
    // again.
    static int storedDay() { return engine::UserDefault::getInstance()->getIntegerForKey(AwardLayer::kDateKey, 0); }
};

TEST_F(Award, ANewUserSeesTheLogoThenTheAwardWhichCreditsItsNotesAfterItsFlight) {
    ASSERT_NE(launch(true), nullptr);
    auto* logo = dynamic_cast<StartupLayer*>(scene()->getChildByTag(HomeLayer::kStartupTag));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getZOrder(), HomeLayer::kStartupZOrder);
    // The logo's backdrop covers the whole first scene, so the home screen cannot show through.
    bool covered = false;
    for (engine::Node* child : logo->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        // One child must do it alone: at least the design size, with one point of slack in height,
        // and fully opaque. Two halves side by side would not count.
        covered = covered || (box.size.width >= kDesignW && box.size.height >= kDesignH - 1.f && child->getOpacity() == 255);
    }
    EXPECT_TRUE(covered);
    seconds(1.f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_NE(std::find(doActions().begin(), doActions().end(), NativeActionCode::kStartUpBegun), doActions().end());

    // Read before the card exists, so the differences below are the award's notes alone.
    const int before = notes();
    // 33 frames after the 61 already stepped make 94, or about 1.57 s, just past the 1.5 s at
    // which the logo goes.
    seconds(0.55f);
    EXPECT_EQ(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    const std::vector<int> actions = doActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), NativeActionCode::kStartupNodeRemoved), actions.end());
    AwardLayer* award = card();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->getTitle(), "New-User Award!");
    EXPECT_EQ(award->getAmount(), AwardLayer::kNewUserAmount);
    // The default passed is true, so false proves that the flag was written and is not merely
    // absent.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(AwardLayer::kNewUserKey, true));
    EXPECT_EQ(storedDay(), AwardLayer::dayKey(engine::Clock::localTime())) << "marked before the card shows";

    // While the card stands, the tiles under it take no tap.
    const engine::Point classic = inside(home()->getItem(0));
    tap(classic);
    frames(1);
    EXPECT_EQ(board(), nullptr);
    // With the frame above, the card has been watched for 121 frames without a credit. The 48
    // frames of the next wait must bring it, so the credit falls roughly 2.0 to 2.8 s after the
    // card is first seen.
    seconds(2.f);
    EXPECT_EQ(notes(), before) << "credited only when the card has flown";
    seconds(0.8f);
    EXPECT_EQ(notes(), before + AwardLayer::kNewUserAmount);
    EXPECT_EQ(home()->getNotesLabel()->getString(), std::to_string(before + AwardLayer::kNewUserAmount));
    tap(classic);
    frames(1);
    EXPECT_NE(board(), nullptr) << "touches pass once the card flies";
    seconds(2.5f);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(Award, OncePerDayThenTheDailyAwardTheNextDay) {
    ASSERT_NE(launch(true), nullptr);
    // Long enough for the first card to arrive, credit its notes and leave, so the count read next
    // already includes the new-user award.
    seconds(7.f);
    const int afterFirst = notes();
    ASSERT_EQ(card(), nullptr);

    // The same day: a return home and a fresh launch both show nothing.
    ASSERT_NE(restart(true), nullptr);
    seconds(2.f);
    EXPECT_EQ(card(), nullptr);
    // Called directly to show that the once-a-day check sits in show() and not just in the launch
    // path.
    AwardLayer::show(scene(), nullptr);
    EXPECT_EQ(card(), nullptr);

    engine::Clock::advanceMillis(kDayMillis);
    ASSERT_NE(restart(true), nullptr);
    // Past the logo's 1.5 s but well before the credit, so the card is still there to be read.
    seconds(1.6f);
    AwardLayer* award = card();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->getTitle(), "Daily Check-in Award!");
    const int amount = award->getAmount();
    // The amount is held to a rule, not a value: even, from 100 to 400. 250 would pass, 251 and
    // 402 would not. The credit is then compared with what this card announced.
    EXPECT_GE(amount, 100);
    EXPECT_LE(amount, 400);
    EXPECT_EQ(amount % 2, 0);
    seconds(3.f);
    EXPECT_EQ(notes(), afterFirst + amount);
}

TEST_F(Award, AHostThatGivesTheAwardItselfLeavesTheDayOpen) {
    ASSERT_NE(launch(true), nullptr);
    // Gets the new-user award out of the way, so the next day's launch is a plain daily one.
    seconds(6.f);
    engine::Clock::advanceMillis(kDayMillis);
    // Registered before the restart because the award is asked for during start-up. The handler
    // receives the other actions too and answers them 0, so 1 means yes to the award alone.
    host().registerMethod(kHostClass, "doAction", "(I)I", [](const std::vector<engine::HostValue>& args) {
        return engine::HostValue(args.at(0).asInt() == NativeActionCode::kHostDailyAward ? 1 : 0);
    });
    const int day = storedDay();
    ASSERT_NE(restart(true), nullptr);
    seconds(2.f);
    EXPECT_EQ(card(), nullptr);
    // Still yesterday's key: the game has not recorded today as given, since the host took the
    // award over.
    EXPECT_EQ(storedDay(), day);
}

TEST_F(Award, TheDayKeyTurnsAtMidnightAndAtTheYearsEnd) {
    auto key = [](int year, int mon, int yday) {
        // Fields not set below stay zero, tm_mday among them. The last check, 1 January against 2
        // January, therefore passes only if the key uses tm_yday.
        struct tm t = {};
        t.tm_year = year;
        t.tm_mon = mon;
        t.tm_yday = yday;
        return AwardLayer::dayKey(t);
    };
    EXPECT_EQ(key(127, 0, 0), 1270000);
    // Year 126 with month 11 and day 364 is 31 December 2026; year 127 with zeros is the day after
    // it.
    EXPECT_NE(key(126, 11, 364), key(127, 0, 0));
    EXPECT_NE(key(127, 0, 0), key(127, 0, 1));
}

TEST_F(Award, TheVersionCheckOffersAnUpdateInsteadOfTheAwardOnlyForANewerVersion) {
    // The eighth comma-separated field is the latest version and later fields are ignored, so
    // "...,98,7,7" gives 98. Seven fields give 70, and an empty string gives -1.
    const struct {
        const char* netKey;
        int latest;
    } kParsed[] = {
        {"1,0,3,1,0,3,3", 70}, {"1,0,3,1,0,3,3,99", 99}, {"1,0,3,1,0,3,3,98,7,7", 98}, {"0,0,0,0,0,0,0,0", 0},
        {"", -1},
    };
    for (const auto& c : kParsed) EXPECT_EQ(AwardLayer::latestVersion(c.netKey), c.latest) << c.netKey;

    // 99 and 98 sit on either side of the limit: 99 brings the prompt, 98 does not. The empty
    // string parses to -1, which is no newer version, so the award comes.
    const struct {
        const char* netKey;
        bool prompt;
    } kCases[] = {{"1,0,3,1,0,3,3,99", true}, {"1,0,3,1,0,3,3,98", false}, {"1,0,3,1,0,3,3,0", false}, {"", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.netKey);
        // Without an argument restart() marks today as given, so no card comes up during the wait;
        // the key is then set to 0 and show() is called by hand.
        ASSERT_NE(restart(), nullptr);
        seconds(2.f);
        engine::UserDefault::getInstance()->setIntegerForKey(AwardLayer::kDateKey, 0);
        engine::UserDefault::getInstance()->setStringForKey(AwardLayer::kNetKey, c.netKey);
        StartupLayer* startup = StartupLayer::startupLayer();
        startup->retain();   // kept past the frames below, as the scene would keep it
        auto* logo = dynamic_cast<PopupDelegate*>(startup);
        AwardLayer::show(scene(), logo);
        frames(1);
        PopupLayer* prompt = PopupLayer::getPopupLayer(AwardLayer::kUpdatePopupTag);
        EXPECT_EQ(prompt != nullptr, c.prompt);
        EXPECT_EQ(card() != nullptr, !c.prompt) << "an empty configuration gives the award as usual";
        EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kSignInFailedPopupTag), nullptr) << "its own tag";
        if (prompt) {
            // The start-up layer answers its own prompt's buttons with analytics, nothing more.
            auto events = std::make_shared<EventLog>();
            // Installed just before the clicks, so the log holds their events and nothing from the
            // launch.
            Analytics::setSink(events);
            // The clicks go straight to the delegate and not through the box, which is why the
            // prompt is removed by hand afterwards.
            logo->popupLayerClickedButtonAtIndex(prompt, 0);
            logo->popupLayerClickedButtonAtIndex(prompt, 1);
            ASSERT_EQ(events->events.size(), 2u);
            EXPECT_EQ(events->events[0].name, "newwindow_cancel");
            EXPECT_EQ(events->events[1].name, "newwindow_update");
            Analytics::setSink(nullptr);
            prompt->removeFromParentAndCleanup(true);
        }
        if (card()) card()->removeFromParentAndCleanup(true);
        // Released after the prompt has gone, so the delegate outlives the box it was given to.
        startup->release();
    }
}

TEST_F(Award, TheNotesGoToTheHomeScreenThereWhenTheyAreCreditedNotTheOneThatWasThere) {
    ASSERT_NE(launch(true), nullptr);
    seconds(1.6f);
    ASSERT_NE(card(), nullptr);
    // A new home screen replaces the first one during the card's pause.
    home()->removeFromParentAndCleanup(true);
    HomeLayer* now = HomeLayer::create();
    // Added under the usual tag, by which the home screen is looked up.
    scene()->addChild(now, HomeLayer::kZOrder, HomeLayer::kTag);
    frames(2);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(card(), nullptr) << "the card stays over the new home screen";
    const int before = notes();
    seconds(3.f);
    EXPECT_EQ(notes(), before + AwardLayer::kNewUserAmount);
    // The new screen's label carries the sum, so the card must find the home screen at the moment
    // of the credit; one remembered from when it appeared would be the removed one.
    EXPECT_EQ(now->getNotesLabel()->getString(), std::to_string(notes()));
}

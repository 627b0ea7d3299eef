// Which card each place shows, the counters behind the choice, the time window, the switches,
// and the install reward, all from a configuration fetched from the local services.
#include "OnlineFixture.h"

#include "core/app/GameApplication.h"
#include "core/app/NotificationNames.h"
#include "core/online/ResultItemNode.h"
#include "core/front/HomeGiftNode.h"
#include "core/ui/ToastLayer.h"
#include "engine/base/NotificationCenter.h"

namespace onlinetest {
namespace {

class RecommendCardsTest : public OnlineFixture {
protected:
    // The default of -1 tells a counter that was never written from one that was reset to 0.
    int showOf(int id) const { return store()->getIntegerForKey("card_show:" + std::to_string(id), -1); }
    int totalOf(int id) const { return store()->getIntegerForKey("card_show_max:" + std::to_string(id), 0); }
};

TEST_F(RecommendCardsTest, EachSectionGetsItsBestCardWithItsLocalPicture) {
    // Card 32 is listed first but has priority 5, so getting 31 proves that the priority decides
    // and not the place in the list.
    fetch("\"scene_id_3\":[" + card(32, 5, "a.png") + "," + card(31, 1, "b.png") + "]," +
          "\"scene_id_2\":[" + card(21, 1, "c.png") + "]," + "\"scene_id_4\":[]");
    const CardInfo result = cards()->getCardInfo(RecommendManager::kTypeResult);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.id, 31) << "the lowest priority first";
    EXPECT_EQ(result.title, "Card 31");
    EXPECT_EQ(result.reward_num, 100);
    EXPECT_EQ(result.icon_local_path, m_store.path() + RecommendManager::getCardImageName(result.icon_url));
    // The host receives the card as JSON, so the picture's local path has to be in that text as
    // well as in the struct.
    EXPECT_NE(result.card_json.find("\"icon_local_path\":\"" + result.icon_local_path + "\""), std::string::npos);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHome).id, 21);
    // An empty list and an absent section give different statuses, -1 and 2, and a caller can tell
    // them apart.
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHost).status, -1) << "an empty list";
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeSplash).status, 2) << "no such section";
    EXPECT_EQ(HostNatives::getCardInfo(RecommendManager::kTypeHome), cards()->getCardInfo(RecommendManager::kTypeHome).card_json);

    // A card whose app is installed is passed over; a mistyped key reads as absent.
    m_installed.insert("com.example.app31");
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).id, 32);
    // The id is a string here and the title a number. Such members are left at their defaults and
    // the rest is still read, while text that is not JSON at all gives status -1.
    EXPECT_EQ(CardInfo::fromJson(R"({"id":"7","title":5})").id, 0);
    EXPECT_EQ(CardInfo::fromJson("not json").status, -1);
}

TEST_F(RecommendCardsTest, ShowAndClickCountersCapACycleAndTheSecondPassStartsANewOne) {
    // Home section: 3 shows a cycle, 5 in all.
    fetch("\"scene_id_2\":[" + card(21, 1, "a.png") + "," + card(22, 2, "b.png") + "]");
    // Card 21 is offered three times because asking alone does not count as a show; the counter
    // moves when setCardShow is called, here through the host's entry.
    for (int i = 0; i < 3; ++i) {
        const CardInfo c = cards()->getCardInfo(RecommendManager::kTypeHome);
        ASSERT_EQ(c.id, 21);
        HostNatives::setCardShow(c.id);
    }
    EXPECT_EQ(showOf(21), 3);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHome).id, 22) << "21 used up its cycle";
    // Card 22 has shows left, but a click takes it out of the cycle on its own. The action sent to
    // the host is checked by count, which the later click on "[1]" has to leave at 1.
    cards()->setCardClick(cards()->getCardInfo(RecommendManager::kTypeHome).card_json);
    EXPECT_TRUE(store()->getBoolForKey("card_bool_click:22"));
    EXPECT_EQ(doActionCount(NativeActionCode::kCardClicked), 1);

    // Neither can be offered in this cycle: the second pass resets both and takes 21 again.
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHome).id, 21);
    EXPECT_EQ(showOf(21), 0);
    EXPECT_EQ(showOf(22), 0);
    EXPECT_FALSE(store()->getBoolForKey("card_bool_click:22", true));

    // 21 reaches its 5 shows in all and is never offered again; 22 has shows left.
    cards()->setCardShow(21);
    cards()->setCardShow(21);
    EXPECT_EQ(totalOf(21), 5);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHome).id, 22);
    // Card 22 was only clicked so far, so its shows in all start from 0 and five calls use it up.
    // A new cycle cannot help either card now, because the total is not reset.
    for (int i = 0; i < 5; ++i) cards()->setCardShow(22);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeHome).status, 6) << "every card used up";

    // The result section counts shows in all but never caps on them.
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png") + "]");
    // Nine shows are past both limits of the card, 3 a cycle and 5 in all, and it is still offered
    // in this section.
    for (int i = 0; i < 9; ++i) cards()->setCardShow(31);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).id, 31);

    // A click on something that is no card records nothing.
    cards()->setCardClick("[1]");
    EXPECT_EQ(doActionCount(NativeActionCode::kCardClicked), 1);
    // The host's own click hands the card back to the host.
    const std::string json = cards()->getCardInfo(RecommendManager::kTypeResult).card_json;
    HostNatives::setCardClick(json);
    const auto texts = host().callsOf(kHostClass, "doAction3");
    ASSERT_FALSE(texts.empty());
    // The last call is taken because choosing a card also goes through doAction3, to ask whether
    // its package is installed.
    EXPECT_EQ(texts.back().args[0].asInt(), NativeTextActionCode::kSpCardClick);
    EXPECT_EQ(texts.back().args[1].asText(), json);
    // The stored text is the pending click that the install reward is later worked out from.
    EXPECT_EQ(store()->getStringForKey("card_click:"), json);
}

TEST_F(RecommendCardsTest, TheWindowIsUtcPlus8WallClockAndAMissingBoundIsOpen) {
    const int64_t feb29 = 1456761600;   // 2016-02-29 16:00:00 UTC = 2016-03-01 00:00:00 at UTC+8
    struct Case {
        int64_t now;
        const char* start;
        const char* end;
        bool in;
    } cases[] = {
        {feb29, "2016-1-1 0:0:0", "2016-3-1 0:0:0", true},
        {feb29 + 1, "2016-1-1 0:0:0", "2016-3-1 0:0:0", false},
        {feb29 - 1, "2016-3-1 0:0:0", "2099-1-1 0:0:0", false},
        {feb29, "2016-3-1 0:0:0", "2099-1-1 0:0:0", true},
        {feb29, "", "2016-3-1 0:0:0", true},
        {feb29 + 1, "garbage", "", true},
        {feb29 + 1, "2016-13-1 0:0:0", "2016-2-1 0:0:0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end + " at " + std::to_string(c.now));
        // The cases are in seconds and the clock takes milliseconds.
        engine::Clock::setFixedMillis(c.now * 1000);
        EXPECT_EQ(RecommendManager::isInTime(c.start, c.end) == 0, c.in);
    }
    engine::Clock::setFixedMillis(feb29 * 1000);
    // Past the end, the result is how many seconds too late it is: from 23:59:50 on 29 February to
    // midnight at UTC+8 makes 10. Zero is the answer inside the window, so callers compare with 0.
    EXPECT_EQ(RecommendManager::isInTime("2016-1-1 0:0:0", "2016-2-29 23:59:50"), 10);

    // The same bound picks the card.
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png", "\"start_time\":\"2016-1-1 0:0:0\",\"end_time\":\"2016-3-1 0:0:0\"") + "]");
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).status, 0);
    // One second past the end turns the same fetched card from status 0 to 3, so the window is
    // checked at each choice and not just when the configuration arrives.
    engine::Clock::setFixedMillis((feb29 + 1) * 1000);
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).status, 3);
}

TEST_F(RecommendCardsTest, PictureNamesIgnoreCaseAndKeepThePngKind) {
    EXPECT_EQ(RecommendManager::getCardImageName("HTTP://X/A.PNG"), RecommendManager::getCardImageName("http://x/a.png"));
    // The prefix takes 10 characters and the ending starts at 42, so 32 characters derived from
    // the address lie between them. Any change to that length moves the ending and breaks the two
    // checks below.
    EXPECT_EQ(RecommendManager::getCardImageName("http://x/a.png?x=1").substr(0, 10), "recommend_");
    EXPECT_EQ(RecommendManager::getCardImageName("http://x/A.PNG").substr(42), ".png");
    EXPECT_EQ(RecommendManager::getCardImageName("http://x/a.webp").substr(42), ".jpg");
    EXPECT_EQ(RecommendManager::getCardImageName(""), "");
}

TEST_F(RecommendCardsTest, SwitchObjectsMergeInOrderAndFallBackOutsideTheirWindow) {
    // The priorities are split at "_" and gathered over the objects: "1_2" and then "3" give 1, 2,
    // 3. The second object has no frequency, so the 4 from the first stays. It has no window
    // either and still counts, as a missing bound is open.
    fetch("\"scene_id_5\":[{\"result_priority\":\"1_2\",\"result_ad_frequency_num\":4,\"start_time\":\"2016-1-1 0:0:0\","
          "\"end_time\":\"2099-1-1 0:0:0\"},{\"result_priority\":\"3\",\"cloud_main_animation\":0}]");
    SwitchInfo info = RecommendSwitch::getInstance()->getSwitchInfo();
    EXPECT_EQ(info.result_priority, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(info.result_ad_frequency_num, 4);
    EXPECT_EQ(info.cloud_main_animation, 0);
    EXPECT_EQ(HostNatives::getSwitchInfo().substr(0, 14), "{\"scene_id_5\":");

    // Without the reset the values merged above could remain and hide whether the expired object
    // was ignored.
    RecommendSwitch::getInstance()->reset();
    // The object's window ended in 2016, so its priority 2 and frequency 1 must not appear. The
    // values expected below are the built-in ones, and they differ from the object's on purpose so
    // that a leak would show.
    fetch("\"scene_id_5\":[{\"result_priority\":\"2\",\"result_ad_frequency_num\":1,\"end_time\":\"2016-1-1 0:0:0\"}]");
    info = RecommendSwitch::getInstance()->getSwitchInfo();
    EXPECT_EQ(info.result_priority, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(info.result_ad_frequency_num, 2);
    EXPECT_EQ(info.result_frequency_num, 2);
}

TEST_F(RecommendCardsTest, InstallsAreReportedOncePerDay) {
    m_installed.insert("com.b.two");
    fetch("\"scene_id_5\":[{\"cloud_install_statistics\":\"com.a.one|com.b.two\"}]");
    const auto installs = reportsOn(ReportUtil::kChannelRecommendInstalls);
    // The list is split at "|" and reported in its order, with state 1 for an installed package
    // and 2 for one that is not.
    EXPECT_EQ(installs, (std::vector<std::string>{"&install_states=2&pkgname=com.a.one", "&install_states=1&pkgname=com.b.two"}));
    m_reports.clear();
    // The clock stands still between the two fetches, so it is the same day and the same list
    // sends nothing. The earlier reports were cleared first, as the record would otherwise still
    // hold them.
    fetch("\"scene_id_5\":[{\"cloud_install_statistics\":\"com.a.one|com.b.two\"}]");
    EXPECT_TRUE(reportsOn(ReportUtil::kChannelRecommendInstalls).empty());
}

TEST_F(RecommendCardsTest, AnInstallRewardIsPaidOnceAcrossForegroundReturns) {
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png") + "," + card(32, 2, "b.png", "\"reward_num\":0") + "]");
    GameApplication app;   // its foreground handler collects the rewards
    RecommendManager::installHooks();
    engine::Node* result = engine::Node::create();
    m_pScene->addChild(result, 0, 835);
    int posts = 0;
    struct Counter : engine::Ref {
        void onPost(engine::Ref*) { ++*count; }
        int* count = nullptr;
    };
    engine::RefPtr<Counter> counter(new Counter());
    // A new object starts with one reference and the RefPtr adds its own; releasing the first
    // leaves the RefPtr as the only owner.
    counter->release();
    counter->count = &posts;
    engine::NotificationCenter::getInstance()->addObserver(counter.get(), callfuncO_selector(Counter::onPost),
                                                           kNotificationInstallSuccess, nullptr);
    const int notes = user()->getTilesCollected();

    const CardInfo shown = cards()->getCardInfo(RecommendManager::kTypeResult);
    ASSERT_EQ(shown.id, 31);
    // Opening the card stores it as the pending click. The reward is decided later, when the game
    // returns to the foreground and asks the host whether the package is there.
    cards()->openCard(shown);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(user()->getTilesCollected(), notes) << "not installed yet: the click waits";
    EXPECT_FALSE(store()->getStringForKey("card_click:").empty());

    m_installed.insert("com.example.app31");
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // The reward is the card's reward_num of 100. Paying also records the card's id as rewarded,
    // and that record is what keeps the next return and the direct call below from paying again.
    EXPECT_EQ(user()->getTilesCollected(), notes + 100);
    EXPECT_EQ(store()->getIntegerForKey("already_reward_id_31"), 1);
    EXPECT_TRUE(ToastLayer::isShowing());
    EXPECT_EQ(posts, 1);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    HostNatives::addCardAward();
    EXPECT_EQ(user()->getTilesCollected(), notes + 100) << "paid once";

    // A card with no notes to pay posts the install but pays nothing; a paid card is not offered again.
    m_installed.erase("com.example.app31");
    const CardInfo next = cards()->getCardInfo(RecommendManager::kTypeResult);
    EXPECT_EQ(next.id, 32);
    cards()->openCard(next);
    m_installed.insert("com.example.app32");
    cards()->addCardAward();
    EXPECT_EQ(user()->getTilesCollected(), notes + 100);
    // With a reward of 0 nothing is paid and no paid record is written, but the install is still
    // posted, which brings the count to 2.
    EXPECT_EQ(store()->getIntegerForKey("already_reward_id_32"), 0);
    EXPECT_EQ(posts, 2);
    // The observer goes before counter and posts leave scope, so no later notification can reach
    // them.
    engine::NotificationCenter::getInstance()->removeAllObservers(counter.get());
}

TEST_F(RecommendCardsTest, AJumpTargetOfAnotherSchemeIsAFailedClick) {
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png", "\"jump_type\":2,\"jump_url\":\"javascript:alert(1)\"") + "]");
    const CardInfo c = cards()->getCardInfo(RecommendManager::kTypeResult);
    // The count is compared with its value before the call, so the test does not depend on where
    // it starts.
    const int failed = cards()->getFailedClicks();
    EXPECT_FALSE(cards()->openCard(c));
    EXPECT_EQ(cards()->getFailedClicks(), failed + 1);
    // With no pending click stored, a later install of the package could not be paid from this
    // failed opening.
    EXPECT_TRUE(store()->getStringForKey("card_click:").empty());
    EXPECT_TRUE(host().callsOf(kHostClass, "openUrl").empty());
}

TEST_F(RecommendCardsTest, APictureServedCorruptGivesNoCardAnywhere) {
    m_server->script().setCorruptPicture("a.png", true);
    // Both sections name the same picture, so one damaged file leaves the home and the result
    // places without a card.
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png") + "],\"scene_id_2\":[" + card(21, 1, "a.png") + "]");
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).status, 5);
    EXPECT_EQ(HomeGiftNode::create(), nullptr);
    // No video is ready either, so the result bar has nothing to fall back on. It is still
    // created, with type 0 and no children, whereas the home gift node is not created at all.
    m_nVideoReady = 0;
    ResultItemNode* bar = ResultItemNode::create();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getShownType(), 0);
    EXPECT_TRUE(bar->getChildren().empty());

    // The next preload drops the damaged file and fetches it again, whole this time.
    m_server->script().setCorruptPicture("a.png", false);
    // Only the pictures are loaded again; the configuration fetched above stays in use, so the
    // card's status changes from 5 to 0 through its file alone.
    RecommendCloudConfig::getInstance()->loadCardImage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).status, 0);
}

}  // namespace
}  // namespace onlinetest

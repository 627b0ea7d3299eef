// The notice and ad-setting client against the local services program: notices stored as
// messages with their pictures and the unread count posted, the daily gate with its random
// offset on the fixed clock, the maintenance pause, and the ad settings handed to AdSetting.
#include "OnlineFixture.h"

#include <time.h>

#include <algorithm>

#include "core/app/NotificationNames.h"
#include "core/front/MessageLayer.h"
#include "core/front/MessageSprite.h"
#include "core/front/MessageTable.h"
#include "core/net/HttpBase.h"
#include "core/online/AdSetting.h"
#include "core/online/HttpNetwork.h"
#include "core/ui/PopupLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/render/TextureCache.h"
#include "tools/services/MakerServiceModule.h"

namespace onlinetest {
namespace {

using services::MakerServiceModule;

// Keeps every unread count the client posts.
class CountListener : public engine::Ref {
public:
    void onUpdate(engine::Ref* object) {
        auto* count = dynamic_cast<engine::Integer*>(object);
        // Records -1 for an object that is no Integer, a value no real unread count can have.
        counts.push_back(count ? count->getValue() : -1);
    }
    std::vector<int> counts;
};

// Three messages: two with pictures on the local services, one picture on another scheme.
const char* const kMessages = R"([
    {"id":1,"content":"One","imageUrl":"{base}pictures/n_a.jpg"},
    {"id":2,"content":"Two","imageUrl":"{base}pictures/n_b.jpg","url":"https://example.com/"},
    {"id":3,"content":"Three","imageUrl":"ftp://127.0.0.1/n.jpg"}])";

// Wraps one service description in the content the local server loads, next to the two pictures
// the messages name. The text is inserted as it stands, so it must be a complete JSON value.
std::string makerContent(const std::string& service) {
    return R"({"pictures":{"n_a.jpg":{"width":575,"height":326,"mark":"note"},
                          "n_b.jpg":{"width":575,"height":326,"mark":"star"}},
               "maker_service":)" + service + "}";
}

// Each test sets what the service answers, moves the fixed clock and sends requests through the
// shared network object. It then compares what the server received, what was stored and what was
// posted.
class NoticeClientTest : public OnlineFixture {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Runs after the time zone is set to UTC, because the day numbers checked below depend on
        // local midnight.
        OnlineFixture::SetUp();
        HttpNetwork::installHooks();
        AdSetting::installHooks();
        // Looks the network object up at each call instead of keeping a pointer, so it follows
        // Sharer if the shared objects are made anew.
        HttpBase::setNetworkLocator([]() -> HttpBase* { return Sharer::shareApp()->shareNetworkBase(); });
        HttpBase::setMaintenancePopup(&PopupLayer::showNotice);
        // The question mark ends the base address so that the request fields can follow as its
        // query.
        HttpBase::setServiceBaseUrl(m_server->baseUrl() + "?");
        engine::NotificationCenter::getInstance()->addObserver(
            &m_listener, callfuncO_selector(CountListener::onUpdate), kNotificationMessageUpdate, nullptr);
        // The default answer used unless a test calls serve() again. Its values return in the
        // checks: 105 as the newest version, 2 and 7 under their store keys, and 5 plays and 60
        // seconds for the first ad mode.
        serve(std::string(R"({"notice":{"newVersion":105,"af":2,"st":7,"adqucik":false},"messages":)") + kMessages +
              R"(,"adset":{"list":[{"plays":5,"time":60},{},{},{},{},{}]}})");
    }
    void TearDown() override {
        // The listener is a member of the fixture and was registered by address, so it must be
        // removed before the fixture is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_listener);
        OnlineFixture::TearDown();
        // These settings are static and would otherwise carry over into the next test.
        HttpBase::setServiceBaseUrl("");
        HttpBase::setNetworkLocator(nullptr);
        HttpBase::setMaintenancePopup(nullptr);
    }
    // A failed assertion leaves only this helper, not the test that called it. The same holds for
    // askNotices().
    void serve(const std::string& service) {
        std::string error;
        ASSERT_TRUE(m_server->setContent(makerContent(service), &error)) << error;
    }
    static HttpNetwork* network() { return Sharer::shareApp()->shareNetwork(); }
    int notices() const { return m_server->script().requestCount(MakerServiceModule::kNoticeRoute); }
    int adSettings() const { return m_server->script().requestCount(MakerServiceModule::kAdSettingRoute); }
    // Returns when the traffic has settled, so callers can check the store, the posts and the
    // server's counts straight away.
    void askNotices() {
        network()->sendGetNotice(true, 10);
        ASSERT_TRUE(settle());
    }
    // Seconds from the fixture's moment (31 December 00:00 UTC, day of the year 364).
    static void at(int64_t seconds) { engine::Clock::setFixedMillis(kNow + seconds * 1000); }

    CountListener m_listener;
};

TEST_F(NoticeClientTest, NoticesBecomeSavedUnreadMessagesWithTheirPictures) {
    // 29 old messages, read: with the three new ones the newest 30 are kept.
    engine::Array* old = engine::Array::create();
    for (int i = 0; i < 29; ++i) {
        engine::Dictionary* message = engine::Dictionary::create();
        message->setObject(engine::Integer::create(100 + i), "id");
        // Marked as read so that only the three fetched messages can add to the unread count.
        message->setObject(engine::String::create("1"), "isRead");
        old->addObject(message);
    }
    user()->setLocalMessages(old, true);

    askNotices();
    EXPECT_EQ(notices(), 1);
    const std::string fields = m_server->script().targetsOf(MakerServiceModule::kNoticeRoute).at(0);
    for (const char* field : {"r=api%2Fnotice", "platformId=gle", "version=98", "lang=en", "beginId=0", "count=10", "pv=2"}) {
        EXPECT_NE(fields.find(field), std::string::npos) << field << " in " << fields;
    }
    EXPECT_EQ(m_listener.counts, std::vector<int>{3}) << "the unread count, posted once";
    // The highest id received, 3, plus one. It becomes the beginId of the next request.
    EXPECT_EQ(store()->getIntegerForKey(HttpNetwork::kNextIdKey, 0), 4);
    EXPECT_EQ(store()->getIntegerForKey(HttpNetwork::kVadsFrequencyKey, 0), 2);
    EXPECT_EQ(store()->getIntegerForKey(HttpNetwork::kSaveTimeKey, 0), 7);
    // Days are counted from 0, so 31 December is day 364 in a year of 365 days.
    EXPECT_EQ(store()->getIntegerForKey(HttpNetwork::kLastNoticeDayKey, -1), 364);
    EXPECT_EQ(user()->getNewestVersion(), 105);
    EXPECT_FALSE(user()->isPopAdQuickly());
    EXPECT_EQ(m_events->labelsOf("network"), std::vector<std::string>{"notice_good"});

    // Saved at once, trimmed, and counted unread by the next reader of the store.
    UserData fresh;
    // 29 old and 3 new messages make 32, so two are cut. The unread count of 3 shows that the cut
    // took old ones and left the new.
    ASSERT_EQ(fresh.getLocalMessgaes()->count(), 30u);
    EXPECT_EQ(fresh.getUnCheckMessageCount(), 3);
    const std::string files = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(files + "n1.jpg"));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(files + "n2.jpg"));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(files + "n3.jpg")) << "only http(s) pictures are fetched";
    EXPECT_EQ(m_server->script().requestCount(kPictures), 2);

    // A later page starts where this one ended.
    at(2 * 86400);
    // Two days on, the daily gate is open again; on the same day no second request would be sent.
    askNotices();
    EXPECT_NE(m_server->script().targetsOf(MakerServiceModule::kNoticeRoute).at(1).find("beginId=4"), std::string::npos);
}

TEST_F(NoticeClientTest, TheInboxListsTheFetchedNoticesAndMarksThemRead) {
    if (!m_bScreen) GTEST_SKIP() << "the inbox needs a GL surface";
    askNotices();
    ASSERT_EQ(m_listener.counts, std::vector<int>{3});
    MessageLayer* inbox = MessageLayer::create();
    ASSERT_NE(inbox, nullptr);
    inbox->show();
    frames(static_cast<int>(MessageLayer::kSlideDuration * 60.f) + 3);
    MessageTable* table = inbox->getTable();
    ASSERT_EQ(table->getCardCount(), 3u);
    // Cards follow the order of the messages, so index 1 is message 2, the only one with a url.
    EXPECT_NE(table->getCard(1)->getChildByTag(MessageTable::kButtonTag), nullptr) << "the notice with a link";
    EXPECT_EQ(table->getCard(0)->getChildByTag(MessageTable::kButtonTag), nullptr);
    auto* picture = dynamic_cast<MessageSprite*>(table->getCard(0)->getChildByTag(MessageTable::kPictureTag));
    ASSERT_NE(picture, nullptr);
    // Both conditions are needed: the path can be known while the texture is still being loaded,
    // and the scale is only final after that.
    ASSERT_TRUE(pumpUntil([&] { return !picture->getPicturePath().empty() &&
                                       engine::TextureCache::getInstance()->getPendingAsyncCount() == 0; }));
    frames(1);
    EXPECT_FLOAT_EQ(picture->getScaleX() * picture->getContentSize().width, MessageSprite::kPictureWidth);
    EXPECT_EQ(m_server->script().requestCount(kPictures), 2) << "the inbox reuses the notice client's pictures";
    // The 3 comes from the fetch, the 0 from opening the inbox, which marks everything as read.
    EXPECT_EQ(m_listener.counts, (std::vector<int>{3, 0}));
    // A new UserData reads the store, so this shows that the read marks were saved.
    EXPECT_EQ(UserData().getUnCheckMessageCount(), 0);
}

TEST_F(NoticeClientTest, OneRequestADayBehindTheRandomOffset) {
    // Replaces the random offset with two hours, so that the exact moments below can be tested.
    network()->setDayOffset(7200);
    at(-86400);          // 30 December 00:00
    // It is midnight, before the offset, yet the request goes out: with no day stored there is
    // nothing to wait for.
    askNotices();
    at(-86400 + 3600);
    askNotices();
    EXPECT_EQ(notices(), 1) << "the same day: nothing sent";
    EXPECT_EQ(m_listener.counts.size(), 2u) << "but the unread count is posted";

    at(3600);            // 31 December 01:00, the offset is two hours
    askNotices();
    EXPECT_EQ(notices(), 1);
    // The offset itself already counts as open: 7200 seconds is enough, as the cases 7199 and 7200
    // below confirm.
    at(7200);
    askNotices();
    EXPECT_EQ(notices(), 2) << "the next day from the offset on";
    at(3 * 86400);
    askNotices();
    EXPECT_EQ(notices(), 3) << "two days later at any time";

    // The gate on its own, without requests. With day 363 stored and the clock on day 364,
    // yesterday's mark still holds at 7199 seconds and lapses at 7200. With day 362 stored the gap
    // is two days, so the offset plays no part even at second 0.
    struct Case {
        int stored;          // -1: never written
        int64_t now;         // seconds from 31 December 00:00
        bool done;
    } cases[] = {
        {364, 5000, true},   {363, 3600, true},    {363, 7199, true},  {363, 7200, false}, {362, 0, false},
        {-1, 86400, false},  // 1 January with nothing stored is not "done today"
        {364, 86400 + 100, false},   // new year: the days 364 and 0 are far apart, so it asks at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " at " + std::to_string(c.now));
        if (c.stored < 0) {
            // The key is removed rather than set to -1, so the case tests a value that was never
            // written.
            store()->deleteValueForKey("gate");
        } else {
            store()->setIntegerForKey("gate", c.stored);
        }
        at(c.now);
        EXPECT_EQ(network()->hasDoneSinceToday("gate", 7200), c.done);
    }
}

TEST_F(NoticeClientTest, AMaintenanceAnswerPausesEveryRequestForItsTimeAtMostADay) {
    serve(R"({"maintenance":{"reconnect":60}})");
    askNotices();
    EXPECT_EQ(notices(), 1);
    EXPECT_NE(PopupLayer::getPopupLayer(HttpBase::kPopupTag), nullptr) << "the maintenance message";
    EXPECT_EQ(store()->getIntegerForKey(HttpNetwork::kLastNoticeDayKey, -1), -1) << "no handler, no day marked";
    // A normal answer is put in place first, so only the pause can keep the next request from
    // being sent.
    serve(R"({"adset":{"list":[]}})");
    // The answer came at second 0 and asked for 60 seconds, so second 59 is still inside the pause
    // and second 61 is past it.
    at(59);
    network()->sendGetAdSetting(nullptr, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(adSettings(), 0) << "dropped during the pause";
    at(61);
    network()->sendGetAdSetting(nullptr, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(adSettings(), 1);

    serve(R"({"maintenance":{"reconnect":2000000000}})");
    // This request gets through because the pause is over and the first maintenance answer left
    // the day unmarked.
    askNotices();
    // The answer asks for 2000000000 seconds, but the end time is limited to the longest pause
    // allowed, counted from now.
    EXPECT_EQ(network()->getMaintenanceEndTime(), engine::Clock::nowSeconds() + HttpBase::kMaxPauseSeconds);
}

TEST_F(NoticeClientTest, TheAdSettingsReachAdSettingAndAFailureAsksAgain) {
    // One failure with status 500 for each route; the request after it gets the normal answer.
    m_server->script().setFailure(MakerServiceModule::kAdSettingRoute, 500, 1);
    m_server->script().setFailure(MakerServiceModule::kNoticeRoute, 500, 1);
    HttpNetwork::sendDailyRequests();
    ASSERT_TRUE(settle());
    std::vector<std::string> labels = m_events->labelsOf("network");
    // The two requests run side by side and can finish in either order, so the labels are sorted
    // before the comparison.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"adsetting_error", "notice_failed"})) << "both answers fail, in any order";
    EXPECT_EQ(m_listener.counts, std::vector<int>{0}) << "a failure still posts the unread count";
    EXPECT_EQ(store()->getStringForKey(AdSetting::kStoreKey, ""), "");

    HttpNetwork::sendDailyRequests();
    ASSERT_TRUE(settle());
    EXPECT_EQ(adSettings(), 2) << "nothing was marked, so the next call asks again";
    // Index 1, because the failed first request was recorded by the server as well.
    const std::string fields = m_server->script().targetsOf(MakerServiceModule::kAdSettingRoute).at(1);
    for (const char* field : {"r=api%2Fadset", "mode=6", "platformId=gle", "version=98", "pv=2", "lang=en"}) {
        EXPECT_NE(fields.find(field), std::string::npos) << field << " in " << fields;
    }
    // Mode 0 is the first entry of the served list, the only one with values.
    EXPECT_EQ(Sharer::shareApp()->shareAdSetting()->getModePlays(0), 5);
    EXPECT_FLOAT_EQ(Sharer::shareApp()->shareAdSetting()->getModeTime(0), 60.f);
    EXPECT_NE(store()->getStringForKey(AdSetting::kStoreKey, "").find("\"plays\":5"), std::string::npos);
    HttpNetwork::sendDailyRequests();
    ASSERT_TRUE(settle());
    EXPECT_EQ(adSettings(), 2) << "answered today";
    // Also 2 after three calls: one that failed, one that was answered, and one held back by the
    // mark for today.
    EXPECT_EQ(notices(), 2);
}

}  // namespace
}  // namespace onlinetest

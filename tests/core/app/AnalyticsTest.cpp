// The analytics layer's records, and the JSON-lines file the desktop keeps of them.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "AppFixture.h"
#include "core/app/Analytics.h"
#include "core/app/AnalyticsFileSink.h"
#include "core/app/KTPlay.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

// Checks that calls on the static Analytics interface become AnalyticsEvent records and reach
// whichever sink is set. Recorder keeps copies in memory for direct inspection, while the file
// tests read back what AnalyticsFileSink wrote through lines(). The fixture freezes the clock, so
// times can be compared exactly. The last test covers KTPlay's answers when its SDK is absent and
// needs no fixture.
class Recorder : public AnalyticsSink {
public:
    void record(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

class AnalyticsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Clock::setFixedMillis(1767139200000);
    }
    void TearDown() override {
        // The clock is process-wide, so the fixed time must be lifted before other tests run.
        engine::Clock::useSystemClock();
        AppFixture::TearDown();
    }
};

// getline drops the line ends, and a final one adds no empty entry, so the size equals the number
// of written lines. A file that cannot be opened gives an empty list.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(AnalyticsTest, EveryCallBecomesOneRecordAndTheKeyStaysOut) {
    // The test keeps its own reference, so the records stay readable after the sink is taken away
    // below.
    auto recorder = std::make_shared<Recorder>();
    Analytics::setSink(recorder);
    Analytics::startWithAppkey("0123456789abcdef01234567", "Google_Store");
    // Changes a setting and makes no record, which is why nine calls give eight records.
    Analytics::setLogEnabled(false);
    Analytics::event("mode_start");
    Analytics::event("network", "notice_good");
    Analytics::event("new_best", {{"score", "12.000000"}, {"try_time", "3"}});
    Analytics::beginLogPageView("Classic-25");
    Analytics::endLogPageView("Classic-25");
    Analytics::startLevel("Classic-25");
    Analytics::finishLevel("Classic-25");
    ASSERT_EQ(recorder->events.size(), 8u);
    EXPECT_TRUE(Analytics::isStarted());
    const std::vector<std::string> kinds = {"start",      "event",    "event",       "event",
                                            "page_begin", "page_end", "level_start", "level_finish"};
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(recorder->events[i].kind, kinds[i]);
    // The start record carries the second argument, the channel, as its name.
    EXPECT_EQ(recorder->events[0].name, "Google_Store");
    EXPECT_EQ(recorder->events[2].label, "notice_good");
    EXPECT_EQ(recorder->events[3].values.at("try_time"), "3");
    EXPECT_EQ(recorder->events[3].timeMillis, 1767139200000);
    // Searches for the first 16 characters of the key, so a key cut short after them would be
    // found too.
    for (const AnalyticsEvent& event : recorder->events) {
        EXPECT_EQ(event.name.find("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(event.label.find("0123456789abcdef"), std::string::npos);
    }

    // Without a sink an event is dropped, not queued, and the recorder stays at 8.
    Analytics::setSink(nullptr);
    Analytics::event("dropped");
    EXPECT_EQ(recorder->events.size(), 8u);
}

TEST_F(AnalyticsTest, FileSinkAppendsOneParsableLinePerRecord) {
    auto sink = std::make_shared<AnalyticsFileSink>();
    EXPECT_EQ(sink->path(), folder() + "analytics.jsonl");
    Analytics::setSink(sink);
    // The line break inside the label must be written escaped; a raw one would split the record
    // over two lines and spoil the count of 4.
    Analytics::event("message_click", "say \"hi\"\n\xF0\x9F\x8E\xB9");
    // The literal is split because a hex escape takes in all the hex digits that follow, and b is
    // one of them.
    Analytics::event("bad_utf8", std::string("a\xFF" "b"));
    Analytics::event("new_best", {{"mode", "Classic-25"}, {"score", "1.5"}});
    Analytics::startLevel("Zen-15\"");

    // Read while the sink is still in use, so each record must have reached the file by the time
    // its call returns.
    const std::vector<std::string> written = lines(sink->path());
    ASSERT_EQ(written.size(), 4u);
    std::vector<rapidjson::Document> docs(written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        docs[i].Parse(written[i].c_str(), written[i].size());
        ASSERT_FALSE(docs[i].HasParseError()) << written[i];
        ASSERT_TRUE(docs[i].IsObject());
        EXPECT_EQ(docs[i]["time"].GetInt64(), 1767139200000);
    }
    EXPECT_STREQ(docs[0]["label"].GetString(), "say \"hi\"\n\xF0\x9F\x8E\xB9");
    // The lone byte FF is not valid UTF-8 and comes back as U+FFFD, which is EF BF BD in UTF-8;
    // the letters around it survive.
    EXPECT_STREQ(docs[1]["label"].GetString(), "a\xEF\xBF\xBD" "b");
    EXPECT_STREQ(docs[2]["values"]["mode"].GetString(), "Classic-25");
    EXPECT_STREQ(docs[3]["kind"].GetString(), "level_start");

    // Appends: a second sink on the same file keeps the first lines.
    Analytics::setSink(std::make_shared<AnalyticsFileSink>());
    // Four earlier lines and this one make 5; a sink that truncated the file on opening would
    // leave 1.
    Analytics::event("again");
    EXPECT_EQ(lines(sink->path()).size(), 5u);
}

TEST_F(AnalyticsTest, UnwritableFileLosesRecordsWithOneLogLine) {
    Analytics::setSink(std::make_shared<AnalyticsFileSink>(folder() + "no/such/folder/analytics.jsonl"));
    // Capture starts after the sink is built, so the single line counted comes from the two failed
    // writes: the first reports, the second stays silent.
    engine::ScopedLogCapture capture;
    Analytics::event("a");
    Analytics::event("b");
    EXPECT_EQ(capture.count("analytics"), 1u);
}

TEST(KTPlay, AbsentSdkAnswersTrueForRequestsAndNothingElse) {
    bool called = false;
    KTPlay::setLoginStatusChangedCallback([&](bool, KTUserC*) { called = true; });
    // True means only that the request was accepted. The callback does not run during the test, so
    // a caller must not depend on it for its next step.
    EXPECT_TRUE(KTPlay::requestFriendsLeaderboard("id", 0, 20, [&](bool, const std::string&) { called = true; }));
    EXPECT_TRUE(KTPlay::requestGlobalLeaderboard("id", 0, 20));
    KTPlay::reportScore(100, "id");
    EXPECT_FALSE(KTPlay::isLoggedIn());
    EXPECT_EQ(KTPlay::currentAccount(), nullptr);
    EXPECT_EQ(KTPlay::currentUserId(), "");
    EXPECT_FALSE(called);
}

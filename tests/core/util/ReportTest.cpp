// Report query texts and their hand-over, and the optional log file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "TimeZone.h"
#include "core/util/ReleaseLog.h"
#include "core/util/ReportUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// Captures what the report functions hand to their senders, and reads back the files that the
// optional log writes. A report function builds its query, passes it on with a channel number and
// also returns it, so the tests compare both. Senders, log settings, clock and file utilities are
// shared by the whole process; the fixtures therefore set them up before each test and put them
// back afterwards. Without senders the reports go to the engine log instead.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReportUtil::setSender([this](int channel, const std::string& query) { m_sent.emplace_back(channel, query); });
        ReportUtil::setEventSender(
            [this](const std::string& id, const std::string& value) { m_events.emplace_back(id, value); });
    }
    // The senders hold a pointer to this fixture, so they must be removed before it is destroyed;
    // a later report would otherwise write into freed vectors.
    void TearDown() override {
        ReportUtil::setSender(nullptr);
        ReportUtil::setEventSender(nullptr);
    }
    std::vector<std::pair<int, std::string>> m_sent;
    std::vector<std::pair<std::string, std::string>> m_events;
};

TEST_F(ReportTest, VideoReportPutsActionBeforeAdVideoAndAStartedVideoSendsAnEvent) {
    // The arguments are area, video and action, but the query has area, action and video. The
    // three different numbers 5, 1 and 2 would show a mix-up.
    EXPECT_EQ(ReportUtil::reportVidioAD(5, 1, 2), "&area=5&action=2&ad_video=1");
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0], std::make_pair(13, std::string("&area=5&action=2&ad_video=1")));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], std::make_pair(std::string("video_ad_show"), std::string("2")));

    // The actions here are 3, 1 and 6. Only action 2 sends the event, so the reports grow to four
    // while the events stay at one.
    const int others[][3] = {{0, 2, 3}, {4, 1, 1}, {2, 1, 6}};
    for (const auto& v : others) ReportUtil::reportVidioAD(v[0], v[1], v[2]);
    EXPECT_EQ(m_sent.back().second, "&area=2&action=6&ad_video=1");
    EXPECT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(m_events.size(), 1u);  // only a started video is an event
}

TEST_F(ReportTest, EveryReportHasItsChannelAndQuery) {
    ReportUtil::reportneitui_app(1, 3, 2, 77, "com.example.app");
    ReportUtil::reportneitui_installs(2, "com.example.app");
    ReportUtil::reportneitui_yun(5, 0, 200, "", "", 431, "10.0.0.1");
    ReportUtil::reportFlashFaileReasons("com.example.app", 2, 7);
    // The four report kinds arrive in call order on channels 14 to 17. Empty texts keep their
    // parameter name, as in &pkgname=, so the set of parameters does not change with the values.
    const std::vector<std::pair<int, std::string>> expected = {
        {14, "&source=1&style=3&action=2&card_id=77&pkgname=com.example.app"},
        {15, "&install_states=2&pkgname=com.example.app"},
        {16, "&section=5&card_id=0&err_code=200&pkgname=&err_info=&request_time=431&ip_info=10.0.0.1"},
        {17, "&pkgname=com.example.app&action=2&err_code=7"},
    };
    EXPECT_EQ(m_sent, expected);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(ReportTest, ServerTextsAreEncodedSoTheyCannotAddParameters) {
    const std::string hostile = "evil&action=9&x=\r\n%zz #?";
    // The percent sign is encoded too, so %zz becomes %25zz and decoding once gives back exactly
    // the original text.
    const std::string encoded = "evil%26action%3D9%26x%3D%0D%0A%25zz%20%23%3F";
    EXPECT_EQ(ReportUtil::reportneitui_installs(1, hostile), "&install_states=1&pkgname=" + encoded);
    EXPECT_EQ(ReportUtil::reportFlashFaileReasons(hostile, 1, 2), "&pkgname=" + encoded + "&action=1&err_code=2");
    EXPECT_EQ(ReportUtil::reportneitui_app(4, 1, 1, 3, hostile),
              "&source=4&style=1&action=1&card_id=3&pkgname=" + encoded);
    EXPECT_EQ(ReportUtil::reportneitui_yun(1, 2, 3, hostile, hostile, 4, hostile),
              "&section=1&card_id=2&err_code=3&pkgname=" + encoded + "&err_info=" + encoded +
                  "&request_time=4&ip_info=" + encoded);
    // Long texts are sent whole.
    const std::string longName(5000, 'p');
    EXPECT_EQ(ReportUtil::reportneitui_installs(1, longName).size(), std::string("&install_states=1&pkgname=").size() + 5000);
}

// Uses no fixture and counts on both senders being empty, which ReportTest ensures after each of
// its tests.
TEST(ReportUtil, WithoutASenderReportsAreLoggedAtDebugLevel) {
    std::vector<engine::LogLevel> levels;
    // The sink refers to the local vector, so the previous one has to be back in place before this
    // function ends.
    engine::LogSink previous = engine::setLogSink([&](engine::LogLevel level, const std::string&) { levels.push_back(level); });
    ReportUtil::reportVidioAD(3, 1, 2);
    engine::setLogSink(previous);
    ASSERT_EQ(levels.size(), 2u);  // the report and the event
    EXPECT_EQ(levels[0], engine::LogLevel::Debug);
    EXPECT_EQ(levels[1], engine::LogLevel::Debug);
    engine::ScopedLogCapture log;
    ReportUtil::reportVidioAD(3, 1, 1);
    EXPECT_EQ(log.count("report 13: &area=3&action=1&ad_video=1"), 1u);
}

// Gives every log test its own writable folder and a fixed time zone.
class ReleaseLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the old instance first makes sure the new one starts without a path or other
        // state from an earlier test.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(m_folder / "writable");
    }
    void TearDown() override {
        ReleaseLog::setEnabled(false);
        ReleaseLog::setLogFolder("log");
        engine::Clock::useSystemClock();
        engine::FileUtils::destroyInstance();
    }
    std::string logPath(const char* name) { return m_folder / "writable/log/" + name + ".txt"; }

    TempFolder m_folder;
    // The expected times are UTC. Without this they would shift with the zone of the machine that
    // runs the tests.
    ScopedTimeZone m_zone{"UTC"};
};

TEST_F(ReleaseLogTest, OffByDefaultAndWritesNothing) {
    EXPECT_FALSE(ReleaseLog::isEnabled());
    ReleaseLog::logFile("hello", "diag");
    struct stat st;
    // The folder itself must be missing too, so a disabled log does not even prepare its place.
    EXPECT_NE(::stat((m_folder / "writable/log").c_str(), &st), 0);
}

TEST_F(ReleaseLogTest, WhenOnLinesAreTimedPrivateAndAppended) {
    // 1377993600 is midnight UTC, and the sum adds 9 hours, 5 minutes and 7 seconds before the
    // change to milliseconds. In the log the hour has no leading zero, so the line starts with
    // [9:05:07].
    engine::Clock::setFixedMillis((1377993600LL + 9 * 3600 + 5 * 60 + 7) * 1000);  // 09:05:07
    ReleaseLog::setEnabled(true);
    EXPECT_EQ(ReleaseLog::getLogFolder(), m_folder / "writable/log/");
    ReleaseLog::logFile("hello", "diag");
    engine::Clock::advanceMillis(3600 * 1000);
    ReleaseLog::logFile("again", "diag");
    EXPECT_EQ(TempFolder::read(logPath("diag")), "[9:05:07] hello\r\n[10:05:07] again\r\n");

    struct stat st;
    ASSERT_EQ(::stat(logPath("diag").c_str(), &st), 0);
    // Only the owner may read or write the log file. For the folder the check covers just the
    // group and other bits, which must all be clear.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((m_folder / "writable/log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    // Without a name the lines go to log.txt. The three calls cover an int, a real printed without
    // extra zeros, and a number too big for 32 bits.
    ReleaseLog::logFile(42);
    ReleaseLog::logFile(2.5);
    ReleaseLog::logFile(12345678901LL);
    EXPECT_EQ(TempFolder::read(logPath("log")), "[10:05:07] 42\r\n[10:05:07] 2.5\r\n[10:05:07] 12345678901\r\n");
}

TEST_F(ReleaseLogTest, NamesAndFoldersStayInsideTheWritableFolder) {
    ReleaseLog::setEnabled(true);
    engine::ScopedLogCapture log;
    for (const char* name : {"../escape", "a/b", "", "..", "tab\tname"}) {
        ReleaseLog::logFile("x", name);
    }
    ReleaseLog::logFile("x", nullptr);
    // Five names from the list and the null one. A tab is refused as well as separators, the empty
    // name and the parent folder.
    EXPECT_EQ(log.count("refused log name"), 6u);
    EXPECT_FALSE(ReleaseLog::setLogFolder("../outside"));
    EXPECT_FALSE(ReleaseLog::setLogFolder("/tmp"));
    EXPECT_TRUE(ReleaseLog::setLogFolder("diag/files"));
    ReleaseLog::logFile("kept", "n");
    // Searches for the end of the line because the clock is not fixed here and the time in front
    // varies.
    EXPECT_NE(TempFolder::read(m_folder / "writable/diag/files/n.txt").find("kept\r\n"), std::string::npos);
    struct stat st;
    // The name ../escape would land in the writable folder if joined to the log folder, and one
    // level higher if joined to the writable folder, so both places are checked.
    EXPECT_NE(::stat((m_folder / "escape.txt").c_str(), &st), 0);
    EXPECT_NE(::stat((m_folder / "writable/escape.txt").c_str(), &st), 0);
}

TEST_F(ReleaseLogTest, MkdirsMakesEveryLevelAndRefusesAnEmptyPath) {
    EXPECT_TRUE(ReleaseLog::mkdirs((m_folder / "a/b/c/").c_str()));
    struct stat st;
    ASSERT_EQ(::stat((m_folder / "a/b/c").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    engine::ScopedLogCapture log;
    EXPECT_FALSE(ReleaseLog::mkdirs(""));
    EXPECT_FALSE(ReleaseLog::mkdirs(nullptr));
    EXPECT_EQ(log.count("strlen(dir) is 0 or dir is NULL."), 2u);
    TempFolder::write(m_folder / "file", "x");
    // A plain file stands where a folder is needed, so the next level cannot be made.
    EXPECT_FALSE(ReleaseLog::mkdirs((m_folder / "file/sub").c_str()));
}

}  // namespace

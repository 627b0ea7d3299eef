// The built `marivel --headless` as a person would run it: the game from its home screen through a
// Classic round, the test card, a script of taps and shots, bad arguments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "desktop/RasterThreads.h"
#include "desktop/RunOptions.h"
#include "engine/render/Image.h"
#include "engine/storage/UserDefault.h"

namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("marivel-runner-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // Runs marivel with the arguments in the test's folder; stdout and stderr land in files there.
    int run(const std::vector<std::string>& args) {
        std::vector<std::string> all{MARIVEL_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = (m_dir / "stdout.txt").string(), err = (m_dir / "stderr.txt").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(m_dir.c_str()) != 0) ::_exit(127);
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(m_dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Whether a shot of the frame size exists and is more than one colour.
    static ::testing::AssertionResult isVariedShot(const fs::path& path) {
        engine::Image image;
        if (!image.initWithFile(path.string())) return ::testing::AssertionFailure() << path << " is no picture";
        if (image.getWidth() != 405 || image.getHeight() != 720) {
            return ::testing::AssertionFailure() << path << " is " << image.getWidth() << "x" << image.getHeight();
        }
        const engine::Color4B corner = image.getPixel(0, 0);
        for (int y = 0; y < image.getHeight(); y += 7) {
            for (int x = 0; x < image.getWidth(); x += 7) {
                const engine::Color4B p = image.getPixel(x, y);
                if (p.r != corner.r || p.g != corner.g || p.b != corner.b) return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << path << " is one flat colour";
    }

    // The frame a line "marivel: frame N: <what>" names, or 0.
    static int frameOf(const std::string& out, const std::string& what) {
        const size_t at = out.find(": " + what);
        if (at == std::string::npos) return 0;
        const size_t start = out.rfind("frame ", at);
        return start == std::string::npos ? 0 : std::atoi(out.c_str() + start + 6);
    }

    fs::path m_dir;
};

// The Classic tile is the home screen's top-left quarter of the top row, in 405x720 frame pixels.
// After the new user's award card, which takes every touch from frame 90 to 225.
const char* const kClassicTile = "101,90@270";

TEST_F(RunnerTest, HeadlessGamePlaysAClassicRoundFromHomeToTheResultScreen) {
    const fs::path home = m_dir / "home.png", board = m_dir / "board.png", result = m_dir / "result.png";
    const int rc = run({"--headless", "--frames", "570", "--writable", m_dir.string(), "--tap", kClassicTile,
                        "--autoplay", "200", "--shot", "269:" + home.string(), "--shot", "300:" + board.string(),
                        "--shot", "560:" + result.string()});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");

    const int boardFrame = frameOf(out, "a board of mode 0, sub-mode 0 is in play");
    const int resultFrame = frameOf(out, "the result screen (tag 835) shows");
    EXPECT_GT(boardFrame, 270) << out;
    EXPECT_GT(resultFrame, boardFrame) << out;
    EXPECT_LT(resultFrame, 560) << "the result shot is taken after the result showed\n" << out;
    EXPECT_EQ(frameOf(out, "the Play On panel (tag 835) shows"), 0) << "Classic offers no Play On\n" << out;
    // A Classic round is 25 tiles; autoplay stops once the round has ended.
    EXPECT_NE(out.find("autoplay taps 25;"), std::string::npos) << out;
    EXPECT_NE(out.find("tiles hit 25"), std::string::npos) << out;
    for (const fs::path& shot : {home, board, result}) EXPECT_TRUE(isVariedShot(shot));

    const std::string analytics = read("analytics.jsonl");
    EXPECT_NE(analytics.find("\"kind\":\"level_start\",\"name\":\"Classic-25\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"name\":\"gameover_page_show\""), std::string::npos) << analytics;
    const std::string calls = read("host_calls.log");
    // The launch asks the cloud, the home screen the network state; the round reports its score.
    EXPECT_NE(calls.find("getCloudCfgString (Ljava/lang/String;)Ljava/lang/String; [text(\"restricted_party_cfg\")] "
                         "-> text(\"{\"restricted_conf\""),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find("doAction2 (I)Ljava/lang/String; [int(16)] -> text(\"3\")"), std::string::npos) << calls;
    EXPECT_NE(calls.find("submitScore"), std::string::npos) << calls;
    EXPECT_TRUE(fs::exists(m_dir / "UserDefault.sqlite"));
}

// An Arcade round that ends on a miss: the Play On panel (on the board) shows, the back key ends
// the game, a second one goes home; the summary still tells the panel's frame and the round's hits.
TEST_F(RunnerTest, TheSummaryTellsThePlayOnPanelAndTheLastRoundsHitsAfterTheBoardHasGone) {
    const int rc = run({"--headless", "--frames", "1170", "--writable", m_dir.string(), "--tap", "303,90@270",
                        "--autoplay", "30", "--key", "back@970", "--key", "back@1070"});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    const int boardFrame = frameOf(out, "a board of mode 1, sub-mode 0 is in play");
    const int panelFrame = frameOf(out, "the Play On panel (tag 835) shows");
    EXPECT_GT(boardFrame, 270) << out;
    EXPECT_GT(panelFrame, boardFrame) << out;
    EXPECT_LT(panelFrame, 970) << out;
    EXPECT_EQ(frameOf(out, "the result screen (tag 835) shows"), 970) << out;
    EXPECT_GT(frameOf(out, "the board has gone and the home screen is back"), 1070) << out;
    EXPECT_NE(out.find("Play On panel from frame " + std::to_string(panelFrame) + ","), std::string::npos) << out;
    EXPECT_NE(out.find("tiles hit 30 in the last round"), std::string::npos) << out;
}

// What the benchmarks read: the home screen's first drawn frame, and one line per round played.
TEST_F(RunnerTest, RoundsPlayAgainAfterEachResultAndTheRunEndsAtTheLast) {
    const int rc = run({"--headless", "--frames", "2000", "--writable", m_dir.string(), "--tap", kClassicTile,
                        "--autoplay", "1000", "--rounds", "2"});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    EXPECT_EQ(frameOf(out, "the home screen is drawn"), 1) << out;
    const int first = frameOf(out, "round 1 of 2 ended");
    const int second = frameOf(out, "round 2 of 2 ended");
    EXPECT_GT(first, 270) << out;
    EXPECT_GT(second, first) << out;
    EXPECT_EQ(frameOf(out, "round 3"), 0) << out;
    EXPECT_NE(out.find("headless run of " + std::to_string(second) + " frames"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay taps 50;"), std::string::npos) << "two rounds of 25 tiles\n" << out;
}

TEST_F(RunnerTest, BackKeyOnTheBoardReachesTheGameWhichGoesHome) {
    const int rc = run({"--headless", "--frames", "470", "--writable", m_dir.string(), "--tap", kClassicTile,
                        "--autoplay", "5", "--key", "back@310"});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    const int home = frameOf(out, "the board has gone and the home screen is back");
    EXPECT_GE(home, 310) << out;
    EXPECT_EQ(frameOf(out, "the result screen (tag 835) shows"), 0) << out;
}

TEST_F(RunnerTest, HeadlessCardTakesATapAndShowsTheToolkitPopupAtItsFrame) {
    const fs::path first = m_dir / "a.png", later = m_dir / "b.png";
    const int rc = run({"--headless", "--card", "--frames", "170", "--shot", "10:" + first.string(), "--shot",
                        "165:" + later.string(), "--tap", "200,360@5", "--writable", m_dir.string()});
    ASSERT_EQ(rc, 0) << read("stdout.txt") << read("stderr.txt");
    ASSERT_TRUE(isVariedShot(first));
    ASSERT_TRUE(isVariedShot(later));

    engine::Image image, popup;
    ASSERT_TRUE(image.initWithFile(first.string()));
    ASSERT_TRUE(popup.initWithFile(later.string()));
    // The tap's ring is drawn where the tap landed, in frame pixels from the top-left.
    const engine::Color4B ring = image.getPixel(200, 360);
    EXPECT_GT(ring.b, 150) << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
    EXPECT_GT(ring.b, ring.r + 80);
    // Where the popup's white panel comes (after 2.5 s), the card is dark before it.
    auto white = [](const engine::Color4B& p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    EXPECT_FALSE(white(image.getPixel(360, 300)));
    EXPECT_TRUE(white(popup.getPixel(360, 300)));
    EXPECT_TRUE(white(popup.getPixel(60, 420)));

    const std::string out = read("stdout.txt");
    EXPECT_NE(out.find("170 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("scripted taps 1, keys 0; the card took 1 taps; shots written 2 of 2"), std::string::npos) << out;
    // The card asks the host for the network state; host.json answers it and the log keeps it.
    EXPECT_NE(read("host_calls.log").find("NativeUtils.doAction2 (I)Ljava/lang/String; [int(16)] -> text(\"3\")"),
              std::string::npos)
        << read("host_calls.log");
    EXPECT_TRUE(fs::exists(m_dir / "UserDefault.sqlite"));
}

TEST_F(RunnerTest, OpenSettingsSlidesTheSettingsMenuUpFromTheHomeScreensSettingTile) {
    const fs::path shot = m_dir / "settings.png";
    const int rc = run({"--headless", "--frames", "400", "--writable", m_dir.string(), "--open", "settings", "--shot",
                        "400:" + shot.string()});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    EXPECT_EQ(frameOf(out, "the settings menu opens from the home screen's Setting tile"), 1) << out;
    ASSERT_TRUE(isVariedShot(shot));
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(shot.string()));
    // The menu's top row: the black "Back" tile on the left, the white "Rate" tile on the right,
    // where the home screen has a white tile and a black one.
    EXPECT_EQ(image.getPixel(10, 10).r, 0);
    EXPECT_EQ(image.getPixel(395, 10).r, 255);
}

TEST_F(RunnerTest, OpenThemesShowsTheColourThemePageOverTheHomeScreenAndItsBackKeyLeaves) {
    const fs::path page = m_dir / "themes.png", back = m_dir / "home.png";
    // The home screen is shot once the new user's award card has gone.
    const int rc = run({"--headless", "--frames", "400", "--writable", m_dir.string(), "--open", "themes", "--shot",
                        "40:" + page.string(), "--key", "back@60", "--shot", "400:" + back.string()});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    EXPECT_EQ(frameOf(out, "the colour-theme page opens over the home screen"), 1) << out;
    ASSERT_TRUE(isVariedShot(page));
    ASSERT_TRUE(isVariedShot(back));
    engine::Image shot, home;
    ASSERT_TRUE(shot.initWithFile(page.string()));
    ASSERT_TRUE(home.initWithFile(back.string()));
    // The palette's grey band runs along the bottom of the page (design y 110 to 120 shows it
    // between the cells and the preview); the back button's dark disc sits in the top-left
    // corner, where the home screen's white Classic tile is once the back key took the page away.
    auto bandGreys = [](const engine::Image& image) {
        int n = 0;
        for (int x = 10; x < 405; x += 20) {
            const engine::Color4B p = image.getPixel(x, 647);
            n += p.r == p.g && p.g == p.b && p.r > 150 && p.r < 235;
        }
        return n;
    };
    EXPECT_GE(bandGreys(shot), 5);
    const engine::Color4B disc = shot.getPixel(31, 12), tile = home.getPixel(31, 12);
    EXPECT_LT(disc.r, 160) << int(disc.r);
    EXPECT_EQ(tile.r, 255);
    EXPECT_EQ(tile.b, 255);
    // Leaving wrote the automatic choice's eight colours where nothing was stored: reported.
    EXPECT_NE(read("host_calls.log").find("tab=0&area=0&reddot=0&action=3"), std::string::npos)
        << read("host_calls.log");
}

TEST_F(RunnerTest, OpenMusicGiftGivesTheDaysGiftOnceAndThenPreviewsItsCard) {
    // Ten in the morning of the campaign's second day, in the zone the runner reads it in.
    struct tm day = {};
    day.tm_year = 2016 - 1900;
    day.tm_mon = 1;
    day.tm_mday = 8;
    day.tm_hour = 10;
    day.tm_isdst = -1;
    const std::string clock = std::to_string(static_cast<long long>(std::mktime(&day)) * 1000);
    const fs::path card = m_dir / "gift.png";
    const std::vector<std::string> args = {"--headless", "--frames", "130", "--writable", m_dir.string(), "--clock", clock,
                                           "--open", "music-gift", "--shot", "130:" + card.string()};
    ASSERT_EQ(run(args), 0) << read("stdout.txt") << read("stderr.txt");
    EXPECT_EQ(frameOf(read("stdout.txt"), "the festival song gift card opens over the home screen"), 1)
        << read("stdout.txt");
    EXPECT_NE(read("stdout.txt").find("festival gift 2 given"), std::string::npos) << read("stdout.txt");

    // The same day again: nothing more is given, and the card shows as a preview once the
    // start-up logo has left (the first day's award, shown over it before, is already taken).
    ASSERT_EQ(run(args), 0) << read("stderr.txt");
    EXPECT_NE(read("stdout.txt").find("no festival gift today (giftIndex2 = 2); a preview of gift 2"),
              std::string::npos)
        << read("stdout.txt");
    ASSERT_TRUE(isVariedShot(card));
    engine::Image shot;
    ASSERT_TRUE(shot.initWithFile(card.string()));
    const engine::Color4B band = shot.getPixel(60, 200);   // the card's red band, left of its icon
    EXPECT_EQ(band.r, 252);
    EXPECT_EQ(band.g, 62);
}

TEST_F(RunnerTest, ModeStartsTheFirstSlideLevelWhichAutoplayPassesAndTheUnlockStays) {
    const std::vector<std::string> args = {"--headless", "--frames", "1300", "--writable", m_dir.string(), "--mode",
                                           "15:0", "--autoplay", "3000"};
    ASSERT_EQ(run(args), 0) << read("stderr.txt");
    const std::string out = read("stdout.txt");
    EXPECT_GT(frameOf(out, "--mode 15:0 started"), 1) << "after the start-up logo: " << out;
    EXPECT_NE(out.find("a board of mode 15"), std::string::npos) << out;
    // The same folder again: the store holds the unlocked level.
    ASSERT_EQ(run({"--headless", "--frames", "2", "--writable", m_dir.string()}), 0);
    engine::UserDefault::setStoreFolder(m_dir.string());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("level", 0), 1);
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStoreFolder("");
}

// A whole battle as a person plays it, headless: the battle home's Battle button, the registration
// the local battle server asks a new device for (a name typed, then Battle), the rival search,
// the count-down, 30 s of play and the ranking. On the fixed clock the server keeps the game's
// time, so the scripted rivals fill the room and score as they would in a window.
TEST_F(RunnerTest, OpenBattlePlaysAWholeBattleFromTheBattleHomeToTheRanking) {
    const fs::path playing = m_dir / "playing.png", result = m_dir / "result.png";
    const int rc = run({"--headless", "--frames", "2800", "--writable", m_dir.string(), "--clock", "1767225600000",
                        "--open", "battle", "--tap", "202,486@400", "--tap", "200,360@440", "--type", "Ann@450",
                        "--tap", "200,493@460", "--autoplay", "3000", "--shot", "1500:" + playing.string(), "--shot",
                        "2800:" + result.string()});
    const std::string out = read("stdout.txt");
    ASSERT_EQ(rc, 0) << out << read("stderr.txt");
    const int board = frameOf(out, "a board of mode 13, sub-mode 0 is in play");
    const int search = frameOf(out, "the battle looks for rivals");
    const int countDown = frameOf(out, "the battle counts down");
    const int play = frameOf(out, "the battle plays");
    const int final = frameOf(out, "the battle sends its final score");
    const int ranked = frameOf(out, "the battle result ranks 4 players");
    EXPECT_GT(board, 400) << out;
    EXPECT_GT(search, 460) << "the search waits for the registration\n" << out;
    EXPECT_GT(countDown, search) << out;
    // The count-down is 3 s; the battle 30 s, on the game's clock.
    EXPECT_NEAR(play - countDown, 180, 30) << out;
    EXPECT_NEAR(final - play, 1800, 30) << out;
    EXPECT_GT(ranked, final) << out;
    EXPECT_NE(out.find("texts 1,"), std::string::npos) << out;
    EXPECT_EQ(out.find("the final score was not taken"), std::string::npos) << out;
    EXPECT_TRUE(isVariedShot(playing));
    EXPECT_TRUE(isVariedShot(result));
    engine::UserDefault::setStoreFolder(m_dir.string());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("user_name"), "Ann") << "the typed name registered";
    EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("user_best_score", 0), 0) << "the battle was played";
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStoreFolder("");
}

// The start-up benchmark times a start by this line: every step it reads, in the order of the start.
TEST_F(RunnerTest, AskedForItTheStartTimelineListsEveryStepInOrderBeforeTheHomeScreenLine) {
    ASSERT_EQ(run({"--headless", "--frames", "1", "--offline", "--writable", "store"}), 0) << read("stderr.txt");
    EXPECT_EQ(read("stdout.txt").find("start timeline"), std::string::npos) << "only when asked";

    setenv("MARIVEL_START_TIMELINE", "1", 1);
    const int exit = run({"--headless", "--frames", "1", "--offline", "--writable", "store2"});
    unsetenv("MARIVEL_START_TIMELINE");
    ASSERT_EQ(exit, 0) << read("stderr.txt");
    const std::string out = read("stdout.txt");
    const size_t line = out.find("marivel: start timeline (monotonic µs): ");
    ASSERT_NE(line, std::string::npos) << out;
    EXPECT_LT(line, out.find("the home screen is drawn"));
    const size_t from = out.find("): ", line) + 3;
    std::istringstream entries(out.substr(from, out.find('\n', line) - from));
    std::map<std::string, long long> at;
    for (std::string entry; entries >> entry;) at[entry.substr(0, entry.find('='))] = std::atoll(entry.c_str() + entry.find('=') + 1);
    const char* const order[] = {"main", "store", "environment", "gl-joined", "context", "launched",
                                 "frame-updated", "frame-submitted", "frame-finished", "home"};
    for (size_t i = 0; i < std::size(order); ++i) {
        ASSERT_TRUE(at.count(order[i])) << order[i] << " missing in " << out.substr(line, 400);
        if (i > 0) EXPECT_LE(at[order[i - 1]], at[order[i]]) << order[i - 1] << " then " << order[i];
    }
    // The driver loads beside the environment and is in before the main thread takes it.
    ASSERT_TRUE(at.count("gl-driver"));
    EXPECT_LE(at["main"], at["gl-driver"]);
    EXPECT_LE(at["gl-driver"], at["gl-joined"]);
}

TEST_F(RunnerTest, BadArgumentsExitWithTwoAndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "12x"},
        {"--headless", "--frames", "0"},
        {"--headless", "--size", "0x720"},
        {"--headless", "--size", "405"},
        {"--headless", "--size", "720x405"},
        {"--size", "1024x768"},
        {"--headless", "--size", "600x600"},
        {"--headless", "--tap", "200,360"},
        {"--headless", "--tap", "200@3"},
        {"--headless", "--key", "home@3"},
        {"--headless", "--type", "Ann"},
        {"--headless", "--type", "@3"},
        {"--headless", "--frames", "30", "--type", "Ann@31"},
        {"--headless", "--shot", "10"},
        {"--headless", "--frames", "30", "--shot", "31:late.png"},
        {"--headless", "--frames", "30", "--tap", "1,1@40"},
        {"--headless", "--seed", "one"},
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "many"},
        {"--headless", "--open", "no-such-page"},
        {"--headless", "--open"},
        {"--headless", "--card", "--open", "themes"},
        {"--headless", "--rounds", "0"},
        {"--headless", "--clock", "-5"},
        {"--clock", "1000"},
        {"--headless", "--mode", "slide"},
        {"--headless", "--mode", "16"},
        {"--headless", "--mode", "15:x"},
        {"--headless", "--card", "--mode", "14"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(run(args), 2) << line;
        EXPECT_NE(read("stderr.txt").find("usage: marivel"), std::string::npos) << line;
    }
    // Resources that are not there would draw a black screen.
    EXPECT_EQ(run({"--headless", "--res", "no-such-folder"}), 2);
    EXPECT_NE(read("stderr.txt").find("--res: no folder at \"no-such-folder\""), std::string::npos) << read("stderr.txt");
    EXPECT_EQ(read("stdout.txt"), "") << "nothing ran";
}

TEST(RunOptions, ALandscapeSizeIsRefusedForTheGameAndSaysWhy) {
    desktop::RunOptions o;
    std::string error;
    const char* const wide[] = {"marivel", "--headless", "--size", "1280x720"};
    EXPECT_FALSE(desktop::RunOptions::parse(4, wide, o, &error));
    EXPECT_NE(error.find("1280x720 is not portrait"), std::string::npos) << error;
    const char* const tall[] = {"marivel", "--headless", "--size", "360x840"};
    EXPECT_TRUE(desktop::RunOptions::parse(4, tall, o, &error)) << error;
    const char* const card[] = {"marivel", "--card", "--size", "1280x720"};
    EXPECT_TRUE(desktop::RunOptions::parse(4, card, o, &error)) << "the test card is not the game: " << error;
}

TEST(RasterThreads, TheSurfaceSetsTheCountWithinTheCoresUnlessTheUserDid) {
    struct Case {
        int width, height;
        unsigned cores;
        int threads;
    } cases[] = {{1, 1, 15, 1},   {405, 720, 15, 2},   {405, 720, 1, 1}, {768, 1024, 15, 3},
                 {1080, 1920, 15, 8}, {4096, 4096, 64, 8}, {405, 720, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(desktop::RasterThreads::forSurface(c.width, c.height, c.cores), c.threads)
            << c.width << "x" << c.height << " on " << c.cores;

    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(desktop::RasterThreads::apply(405, 720), std::thread::hardware_concurrency() > 1 ? "2" : "1");
    setenv("LP_NUM_THREADS", "0", 1);
    EXPECT_EQ(desktop::RasterThreads::apply(1080, 1920), "0");
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0");
    unsetenv("LP_NUM_THREADS");
}

TEST(RunOptions, ScriptIsReadAsWrittenAndFramesDefaultOnlyHeadless) {
    const char* const argv[] = {"marivel", "--headless", "--size", "360x640", "--tap", "10,20@3", "--tap", "30,40@4",
                                "--key", "menu@5", "--type", "a@b@7", "--shot", "6:shots/x.png", "--seed", "-7", "--writable", "w",
                                "--autoplay", "40", "--open", "themes", "--rounds", "3", "--clock", "1798675200000"};
    desktop::RunOptions o;
    std::string error;
    ASSERT_TRUE(desktop::RunOptions::parse(static_cast<int>(std::size(argv)), argv, o, &error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.frames, desktop::RunOptions::kDefaultHeadlessFrames);
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_EQ(o.taps[1].x, 30.f);
    EXPECT_EQ(o.taps[1].y, 40.f);
    EXPECT_EQ(o.taps[1].frame, 4);
    ASSERT_EQ(o.keys.size(), 1u);
    EXPECT_EQ(o.keys[0].key, engine::KeypadKey::Menu);
    ASSERT_EQ(o.texts.size(), 1u);
    EXPECT_EQ(o.texts[0].text, "a@b") << "the frame follows the last @";
    EXPECT_EQ(o.texts[0].frame, 7);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].frame, 6);
    EXPECT_EQ(o.shots[0].path, "shots/x.png");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.autoplay, 40);
    EXPECT_EQ(o.open, "themes");
    EXPECT_EQ(o.rounds, 3);
    EXPECT_TRUE(o.clockGiven);
    EXPECT_EQ(o.clockMillis, 1798675200000LL);
    EXPECT_FALSE(o.card) << "the game runs unless the card is asked for";

    const char* const window[] = {"marivel", "--tap", "1,1@500", "--card"};
    ASSERT_TRUE(desktop::RunOptions::parse(4, window, o, &error)) << error;
    EXPECT_TRUE(o.card);
    EXPECT_EQ(o.autoplay, 0);
    EXPECT_TRUE(o.open.empty());
    EXPECT_EQ(o.frames, 0) << "a window runs until it is closed";
    EXPECT_EQ(o.width, desktop::RunOptions::kDefaultWidth);
}

TEST_F(RunnerTest, TheGiftIconsAppInstalledFromTheStorePaysItsRewardOnceAndOfflineShowsNone) {
    // The home screen's centre after the award: the gift icon of the local services' home card.
    const int rc = run({"--headless", "--frames", "470", "--writable", m_dir.string(), "--tap", "202,360@400",
                        "--tap", "202,360@440"});
    const std::string out = read("stdout.txt"), err = read("stderr.txt");
    ASSERT_EQ(rc, 0) << out << err;
    EXPECT_NE(out.find("marivel: services at http://127.0.0.1:"), std::string::npos) << out;
    EXPECT_NE(out.find("the host opens the store page of com.marivel.melodies"), std::string::npos) << out;
    EXPECT_NE(out.find("the game goes to the background"), std::string::npos) << out;
    const std::string paid = "add award 100";
    ASSERT_NE(err.find(paid), std::string::npos) << err;
    EXPECT_EQ(err.find(paid, err.find(paid) + 1), std::string::npos) << "paid once; the icon went with the card";

    const int offline = run({"--headless", "--offline", "--frames", "430", "--writable", (m_dir / "off").string(),
                             "--tap", "202,360@400"});
    const std::string quiet = read("stdout.txt");
    ASSERT_EQ(offline, 0) << quiet;
    EXPECT_NE(quiet.find("offline: no outside services"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("store page"), std::string::npos) << quiet;
}

}  // namespace

// The built `marivel --headless` as a person would run it: a script of taps and shots, bad arguments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/RunOptions.h"
#include "engine/render/Image.h"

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

    fs::path m_dir;
};

TEST_F(RunnerTest, HeadlessRunTapsTheCardAndWritesAShotOfTheFrameSize) {
    const std::string shot = (m_dir / "a.png").string();
    const int rc = run({"--headless", "--frames", "30", "--shot", "10:" + shot, "--tap", "200,360@5", "--writable",
                        m_dir.string()});
    ASSERT_EQ(rc, 0) << read("stdout.txt") << read("stderr.txt");

    engine::Image image;
    ASSERT_TRUE(image.initWithFile(shot));
    EXPECT_EQ(image.getWidth(), 405);
    EXPECT_EQ(image.getHeight(), 720);
    const engine::Color4B corner = image.getPixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.getHeight() && !varied; y += 7) {
        for (int x = 0; x < image.getWidth() && !varied; x += 7) {
            const engine::Color4B p = image.getPixel(x, y);
            varied = p.r != corner.r || p.g != corner.g || p.b != corner.b;
        }
    }
    EXPECT_TRUE(varied) << "the shot is one flat colour";
    // The tap's ring is drawn where the tap landed, in frame pixels from the top-left.
    const engine::Color4B ring = image.getPixel(200, 360);
    EXPECT_GT(ring.b, 150) << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
    EXPECT_GT(ring.b, ring.r + 80);

    const std::string out = read("stdout.txt");
    EXPECT_NE(out.find("30 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("scripted taps 1, keys 0; the card took 1 taps; shots written 1 of 1"), std::string::npos) << out;
    // The card asks the host for the network state; host.json answers it and the log keeps it.
    EXPECT_NE(read("host_calls.log").find("NativeUtils.doAction2 (I)Ljava/lang/String; [int(16)] -> text(\"3\")"),
              std::string::npos)
        << read("host_calls.log");
    EXPECT_TRUE(fs::exists(m_dir / "UserDefault.sqlite"));
}

TEST_F(RunnerTest, BadArgumentsExitWithTwoAndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "12x"},
        {"--headless", "--frames", "0"},
        {"--headless", "--size", "0x720"},
        {"--headless", "--size", "405"},
        {"--headless", "--tap", "200,360"},
        {"--headless", "--tap", "200@3"},
        {"--headless", "--key", "home@3"},
        {"--headless", "--shot", "10"},
        {"--headless", "--frames", "30", "--shot", "31:late.png"},
        {"--headless", "--frames", "30", "--tap", "1,1@40"},
        {"--headless", "--seed", "one"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(run(args), 2) << line;
        EXPECT_NE(read("stderr.txt").find("usage: marivel"), std::string::npos) << line;
    }
}

TEST(RunOptions, ScriptIsReadAsWrittenAndFramesDefaultOnlyHeadless) {
    const char* const argv[] = {"marivel", "--headless", "--size", "360x640", "--tap", "10,20@3", "--tap", "30,40@4",
                                "--key", "menu@5", "--shot", "6:shots/x.png", "--seed", "-7", "--writable", "w"};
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
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].frame, 6);
    EXPECT_EQ(o.shots[0].path, "shots/x.png");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.writable, "w");

    const char* const window[] = {"marivel", "--tap", "1,1@500"};
    ASSERT_TRUE(desktop::RunOptions::parse(3, window, o, &error)) << error;
    EXPECT_EQ(o.frames, 0) << "a window runs until it is closed";
    EXPECT_EQ(o.width, desktop::RunOptions::kDefaultWidth);
}

}  // namespace

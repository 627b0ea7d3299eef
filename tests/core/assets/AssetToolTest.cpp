// The asset tool as a program: the same inputs give the same bytes, and a missing input is
// refused before anything is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int runTool(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {MARIVEL_ASSETS_TOOL};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class AssetTool : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marivel-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_sDir = pattern;
    }
    void TearDown() override {
        if (!m_sDir.empty()) {
            pid_t pid = 0;
            std::vector<std::string> argv = {"rm", "-rf", m_sDir};
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            if (posix_spawnp(&pid, "rm", nullptr, nullptr, args.data(), environ) == 0) waitpid(pid, nullptr, 0);
        }
    }
    std::string m_sDir;
};

}  // namespace

// Two runs of its own, with pools of different sizes so the order sounds finish in cannot
// matter, rather than a comparison with build/res: that root is shared with every build of
// the worktree, which may be remaking it from other sources while this test reads it.
TEST_F(AssetTool, SameInputsMakeByteIdenticalResources) {
    const std::string one = m_sDir + "/one";
    const std::string other = m_sDir + "/other";
    for (const auto& [root, jobs] : {std::pair{one, "8"}, std::pair{other, "3"}}) {
        ASSERT_EQ(runTool({"--out", root, "--node-modules", MARIVEL_NODE_MODULES, "--repository", MARIVEL_SOURCE_DIR,
                           "--ffmpeg", MARIVEL_FFMPEG,
                           "--jobs", jobs, "--force"}), 0) << root;
    }
    const std::string list = readFile(one + "/.marivel-assets.list");
    ASSERT_EQ(list, readFile(other + "/.marivel-assets.list"));
    std::istringstream names(list);
    std::string name;
    int compared = 0;
    while (std::getline(names, name)) {
        const std::string made = readFile(one + "/" + name);
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_TRUE(made == readFile(other + "/" + name)) << name << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 48);
}

TEST_F(AssetTool, MissingInputIsRefusedAndNothingIsMarkedDone) {
    const std::string root = m_sDir + "/res";
    const std::string stamp = m_sDir + "/stamp";
    EXPECT_EQ(runTool({"--out", root, "--node-modules", m_sDir + "/no-such-folder", "--ffmpeg", MARIVEL_FFMPEG,
                       "--stamp", stamp}), 1);
    EXPECT_TRUE(readFile(root + "/.marivel-assets.key").empty());
    EXPECT_TRUE(readFile(root + "/.marivel-assets.list").empty());
    EXPECT_TRUE(readFile(stamp).empty());
    EXPECT_EQ(runTool({"--out", root}), 2);
}

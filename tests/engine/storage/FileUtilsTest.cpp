// Search paths, whole-file reads and atomic writes, folders, and names from outside.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "support/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

// Runs FileUtils against real files in a temporary folder and checks the paths it returns, the
// bytes on disk and the number of lines it logs. Each test starts from a fresh instance whose
// writable folder lies inside the temporary one. Tests lay out their files with make, and namesIn
// shows what a write or a sweep has left behind. A ScopedLogCapture is opened just before the
// calls that should fail, so its count covers those calls. ScopedEnv changes the environment for
// the test of the default folder.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::destroyInstance();
        // Setting the path here keeps the tests off the user's real data folder. It is also why a
        // folder named writable turns up in listings of m_folder.
        files()->setWritablePath(m_folder / "writable");
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // The instance is looked up on each call, because some tests destroy it half way and a stored
    // pointer would then dangle.
    static FileUtils* files() { return FileUtils::getInstance(); }

    void make(const std::string& relative, const std::string& contents = "x") {
        std::string path = m_folder / relative;
        // Everything before the last slash is created as a folder first: res/hd/a.png needs res/hd
        // before the file can be written.
        files()->createDirectory(path.substr(0, path.find_last_of('/')));
        TempFolder::write(path, contents);
    }

    std::vector<std::string> namesIn(const std::string& folder) const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(folder.c_str())) {
            while (struct dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            ::closedir(d);
        }
        // readdir returns names in no fixed order, so they are sorted to be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder;
};

// Restores an environment variable when the scope ends.
class ScopedEnv {
public:
    // A null value removes the variable for the length of the scope instead of setting it.
    ScopedEnv(const char* name, const char* value) : m_sName(name) {
        const char* old = std::getenv(name);
        // Whether the variable existed is kept apart from its text, so that one set to an empty
        // string is restored as empty and not removed.
        m_bHad = old != nullptr;
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below.
        if (old) m_sOld = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_bHad) {
            ::setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        } else {
            ::unsetenv(m_sName.c_str());
        }
    }

private:
    std::string m_sName;
    std::string m_sOld;
    bool m_bHad = false;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    make("res/hd/a.png");
    make("other/a.png");
    make("other/b.png");
    make("res/c.png");
    make("res/hd/sub/d.txt");
    make("res/hd/folder.png/inside");  // a folder is not a file
    make("other/folder.png");
    files()->setDefaultResourceRootPath(m_folder / "res");
    // A relative search path is taken under the resource root, an absolute one as it is. Names are
    // therefore tried in res/hd, then other, then res itself.
    files()->setSearchPaths({"hd", m_folder / "other"});
    // The paths are reported with a slash added, and the relative one stays relative.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"hd/", m_folder / "other/"}));

    struct Case { std::string name; std::string expected; };
    // a.png exists in two places and the earlier path wins. A name that is not found comes back
    // unchanged, and an absolute name is returned whether or not it exists.
    const Case cases[] = {
        {"a.png", m_folder / "res/hd/a.png"},
        {"b.png", m_folder / "other/b.png"},
        {"c.png", m_folder / "res/c.png"},
        {"sub/d.txt", m_folder / "res/hd/sub/d.txt"},
        {"folder.png", m_folder / "other/folder.png"},
        {"missing.png", "missing.png"},
        {m_folder / "res/c.png", m_folder / "res/c.png"},
        {m_folder / "nowhere/x.png", m_folder / "nowhere/x.png"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;

    EXPECT_TRUE(files()->isFileExist("b.png"));
    EXPECT_TRUE(files()->isFileExist(m_folder / "res/c.png"));
    EXPECT_FALSE(files()->isFileExist("missing.png"));
    EXPECT_FALSE(files()->isFileExist(m_folder / "res/hd"));
    EXPECT_TRUE(files()->isDirectoryExist(m_folder / "res/hd"));
    EXPECT_EQ(files()->getFileSize("c.png"), 1);
    EXPECT_EQ(files()->getFileSize("missing.png"), -1);

    // A hit is cached until purged; a path added in front wins after the change.
    ASSERT_EQ(::unlink((m_folder / "res/hd/a.png").c_str()), 0);
    // The file is already gone, yet the remembered path is still returned; only after the purge
    // does the search reach the copy in other.
    EXPECT_EQ(files()->fullPathForFilename("a.png"), m_folder / "res/hd/a.png");
    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("a.png"), m_folder / "other/a.png");
    make("front/c.png");
    files()->addSearchPath(m_folder / "front", true);
    EXPECT_EQ(files()->fullPathForFilename("c.png"), m_folder / "front/c.png");
    // A miss is not cached: a file that appears later is found.
    make("other/late.png");
    EXPECT_EQ(files()->fullPathForFilename("late.png"), m_folder / "other/late.png");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndLogsOnceWhenMissing) {
    // The length is passed because the first byte is zero and would end a plain C string at once.
    const std::string bytes("\x00\x01\xff text \n\x00", 10);
    make("res/blob.bin", bytes);
    make("res/empty.txt", "");
    files()->setDefaultResourceRootPath(m_folder / "res");
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files()->getDataFromFile("blob.bin"), std::vector<unsigned char>(bytes.begin(), bytes.end()));

    // An empty file is a successful read, so the result must be true and the old text must be
    // gone.
    std::string out = "stale";
    EXPECT_TRUE(files()->getContents("empty.txt", out));
    EXPECT_EQ(out, "");
    ScopedLogCapture capture;
    EXPECT_FALSE(files()->getContents("missing.txt", out));
    EXPECT_EQ(files()->getStringFromFile(m_folder / "res"), "");  // a folder
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").empty());
    // The failures are two missing files and one folder. The repeated missing name is logged
    // again.
    EXPECT_EQ(capture.count(), 3u);
}

TEST_F(FileUtilsTest, WriteReplacesTheWholeFileOrLeavesTheOldOne) {
    const std::string target = m_folder / "save.dat";
    ASSERT_TRUE(files()->writeStringToFile("old contents", target));
    ASSERT_TRUE(files()->writeDataToFile(std::vector<unsigned char>{'n', 'e', 'w'}, target));
    EXPECT_EQ(TempFolder::read(target), "new");

    // The write dies half way (file size limit): the target keeps the old bytes, no leftovers.
    {
        ScopedLogCapture capture;
        struct rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        struct rlimit small = old;
        small.rlim_cur = 4096;
        // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails
        // with an error that the code can handle.
        auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // 100000 bytes cannot fit under the 4096-byte limit. The result is only checked once the
        // limit is lifted, because it applies to the whole process, including test output sent to
        // a file.
        bool written = files()->writeStringToFile(std::string(100000, 'z'), target);
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_EQ(TempFolder::read(target), "new");
    // Only the target and the folder from SetUp are there, so the failed write left no partial
    // file beside it.
    EXPECT_EQ(namesIn(m_folder.path()), (std::vector<std::string>{"save.dat", "writable"}));

    // Targets that cannot be written are refused, each with one line.
    make("plain", "keep");
    // Missing parent folders are not created by a write, and a path ending in a slash or an empty
    // one names no file.
    const std::vector<std::string> refused = {
        m_folder / "plain/child.dat",   // parent is a file
        m_folder / "no/such/folder.dat",
        m_folder / "dir/",
        "",
    };
    for (const std::string& path : refused) {
        ScopedLogCapture capture;
        EXPECT_FALSE(files()->writeStringToFile("x", path)) << path;
        EXPECT_EQ(capture.count(), 1u) << path;
    }
    if (::geteuid() != 0) {  // permissions do not stop root
        // The target itself stays writable, but no entry can be created in its folder. The refusal
        // shows that the new bytes go to a separate file first and not straight into the target.
        ASSERT_EQ(::chmod(m_folder.path().c_str(), 0555), 0);
        EXPECT_FALSE(files()->writeStringToFile("x", target));
        ::chmod(m_folder.path().c_str(), 0700);
        EXPECT_EQ(TempFolder::read(target), "new");
    }
    EXPECT_EQ(TempFolder::read(m_folder / "plain"), "keep");

    EXPECT_TRUE(files()->renameFile(target, m_folder / "moved.dat"));
    EXPECT_EQ(TempFolder::read(m_folder / "moved.dat"), "new");
    EXPECT_TRUE(files()->removeFile(m_folder / "moved.dat"));
    ScopedLogCapture capture;
    EXPECT_FALSE(files()->removeFile(m_folder / "moved.dat"));
    EXPECT_FALSE(files()->renameFile(m_folder / "moved.dat", m_folder / "again.dat"));
    // Removing a missing file and renaming one log a line each.
    EXPECT_EQ(capture.count(), 2u);
}

TEST_F(FileUtilsTest, OnlyTheTemporaryFilesOfInterruptedWritesAreSwept) {
    // Only the first two names match: something, then .tmp-, then exactly six letters or digits.
    // The others have no such ending, five or seven characters, an underscore, or nothing before
    // tmp-; the last one matches but lies in a subfolder.
    for (const char* name : {"cover.png.tmp-Ab3xZ9", "music.tmp-000000", "cover.png", "music", "a.tmp-12345",
                             "a.tmp-1234567", "a.tmp-ab_def", "tmp-abcdef", "sub/b.tmp-abcdef"}) {
        make(std::string("sweep/") + name);
    }
    // A folder stays even though its name has the right form.
    files()->createDirectory(m_folder / "sweep/dir.tmp-abcdef");
    ScopedLogCapture capture;
    EXPECT_EQ(files()->removeStaleTemporaryFiles(m_folder / "sweep"), 2);
    // The sweep logs one line for both files together, not one per file.
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_EQ(namesIn(m_folder / "sweep"), (std::vector<std::string>{"a.tmp-12345", "a.tmp-1234567", "a.tmp-ab_def",
                                                                     "cover.png", "dir.tmp-abcdef", "music", "sub",
                                                                     "tmp-abcdef"}));
    EXPECT_EQ(namesIn(m_folder / "sweep/sub"), (std::vector<std::string>{"b.tmp-abcdef"})) << "subfolders are left alone";
    EXPECT_EQ(files()->removeStaleTemporaryFiles(m_folder / "sweep"), 0);
    EXPECT_EQ(files()->removeStaleTemporaryFiles(m_folder / "missing"), 0);
    EXPECT_EQ(capture.count(), 1u) << "nothing to sweep says nothing";
}

TEST_F(FileUtilsTest, CreatedFoldersAreNeverWorldWritable) {
    // With the mask cleared, the permission bits come from createDirectory alone. The mask belongs
    // to the process, so it is put back before an assertion can leave the test.
    mode_t oldMask = ::umask(0);
    bool made = files()->createDirectory(m_folder / "a/b/c/");
    // Creating a folder that already exists counts as success, with or without the trailing slash.
    bool again = files()->createDirectory(m_folder / "a/b/c");
    ::umask(oldMask);
    ASSERT_TRUE(made);
    EXPECT_TRUE(again);
    for (const char* level : {"a", "a/b", "a/b/c"}) {
        struct stat st {};
        ASSERT_EQ(::stat((m_folder / level).c_str(), &st), 0) << level;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << level;
        // 0022 covers the write bits of group and others, and the parents made on the way are held
        // to the same rule as the last folder.
        EXPECT_EQ(st.st_mode & 0022, 0u) << level;
    }
    make("file", "x");
    ScopedLogCapture capture;
    EXPECT_FALSE(files()->createDirectory(m_folder / "file/sub"));
    EXPECT_FALSE(files()->createDirectory(""));
    EXPECT_EQ(capture.count(), 2u);
    // A writable folder that is a file, or lies under one, is named as such (errno says nothing).
    for (const char* name : {"file", "file/sub"}) {
        files()->setWritablePath(m_folder / name);
        // The second call shows that a failure is reported again and not remembered.
        files()->setWritablePath(m_folder / name);
    }
    // One line comes from createDirectory on file/sub and four from the two names set twice each.
    // For file/sub the message names file, the part of the path that is in the way.
    EXPECT_EQ(capture.count("'" + m_folder / "file" + "' is a file, not a folder"), 5u);
    // Success is how the C library words errno 0, which would tell the reader nothing.
    EXPECT_EQ(capture.count("Success"), 0u);
}

TEST_F(FileUtilsTest, WritablePathDefaultsToTheUserDataFolder) {
    TempFolder::write(m_folder / "marker", "");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (m_folder / "xdg").c_str());
        // The default is worked out by a new instance, so the old one, with the path from SetUp,
        // has to go after the variable is set.
        FileUtils::destroyInstance();
        EXPECT_EQ(files()->getWritablePath(), m_folder / "xdg/marivel/");
        struct stat st {};
        ASSERT_EQ(::stat((m_folder / "xdg/marivel").c_str(), &st), 0);
        // 0077 covers the rights of group and others: the user's data folder is open to its owner
        // alone.
        EXPECT_EQ(st.st_mode & 0077, 0u);
    }
    {
        // Without XDG_DATA_HOME the default falls back to .local/share under HOME.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (m_folder / "home").c_str());
        FileUtils::destroyInstance();
        EXPECT_EQ(files()->getWritablePath(), m_folder / "home/.local/share/marivel/");
        EXPECT_TRUE(files()->isDirectoryExist(m_folder / "home/.local/share/marivel"));
    }
    files()->setWritablePath(m_folder / "set");
    EXPECT_EQ(files()->getWritablePath(), m_folder / "set/");
    EXPECT_TRUE(files()->isDirectoryExist(m_folder / "set"));
}

TEST_F(FileUtilsTest, OutsideNamesNeverLeaveTheWritableFolder) {
    const std::string root = files()->getWritablePath();
    ASSERT_EQ(root, m_folder / "writable/");
    struct Case { std::string name; bool subfolders; std::string expected; };
    // An empty expected path marks a refusal. Doubtful names are refused and not tidied up:
    // songs/./a.mp3 and songs//a.mp3 fail although they would stay inside the folder. Slashes pass
    // only with subfolders set, backslashes in neither mode, while leading dots are fine as part
    // of a longer name. The name with a zero byte has an explicit length, as C file calls would
    // stop at the zero and see a.mp3.
    const Case cases[] = {
        {"song.mp3", false, root + "song.mp3"},
        {"小星星 🎹 it's.m4a", false, root + "小星星 🎹 it's.m4a"},
        {"..hidden.dat", false, root + "..hidden.dat"},
        {"songs/a.mp3", true, root + "songs/a.mp3"},
        {"", false, ""},
        {".", false, ""},
        {"..", false, ""},
        {"/etc/passwd", false, ""},
        {"/etc/passwd", true, ""},
        {"../escape", false, ""},
        {"../escape", true, ""},
        {"songs/../../escape", true, ""},
        {"songs/./a.mp3", true, ""},
        {"songs//a.mp3", true, ""},
        {"songs/", true, ""},
        {"songs/a.mp3", false, ""},
        {"..\\escape", false, ""},
        {"a\\b", true, ""},
        {std::string("a.mp3\0.png", 10), false, ""},
        {"line\nbreak", false, ""},
        {std::string(256, 'n'), false, ""},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(files()->resolveInWritable(c.name, c.subfolders), c.expected) << c.name;
        // A refusal logs one line and an accepted name none.
        EXPECT_EQ(capture.count(), c.expected.empty() ? 1u : 0u) << c.name;
    }
    // 255 bytes is the longest file name Linux file systems commonly take, so this is the accepted
    // side of the limit and the 256-byte case above the refused one.
    EXPECT_EQ(files()->resolveInWritable(std::string(255, 'n')), root + std::string(255, 'n'));
}

// The key-value store: persistence, awkward keys, flush, damage recovery, kind conversions.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <dirent.h>
#include <functional>
#include <variant>

#include "support/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

// Files moved aside in the folder (their logs left out).
std::vector<std::string> damagedCopies(const TempFolder& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.path().c_str())) {
        while (struct dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            // The prefix test picks files that were moved aside. Names with "-wal" are SQLite's
            // write-ahead logs and would make one moved database count twice.
            if (n.rfind("UserDefault.sqlite.damaged-", 0) == 0 && n.find("-wal") == std::string::npos) {
                names.push_back(n);
            }
        }
        ::closedir(d);
    }
    return names;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setStoreFolder(m_folder.path()); }
    void TearDown() override { UserDefault::setStoreFolder(""); }

    // Fetches the instance on each call, since a pointer kept across reopen() would dangle.
    UserDefault* store() { return UserDefault::getInstance(); }
    // Only destroys the instance. The next store() call creates a new one, which has to read its
    // values from the file.
    void reopen() { UserDefault::destroyInstance(); }
    std::string storePath() const { return m_folder / "UserDefault.sqlite"; }

    TempFolder m_folder;
};

}  // namespace

TEST_F(UserDefaultTest, EveryKindSurvivesCloseAndReopen) {
    const std::string withNul("a\0b", 3);
    store()->setBoolForKey("b1", true);
    store()->setBoolForKey("b0", false);
    store()->setIntegerForKey("imin", INT_MIN);
    store()->setIntegerForKey("imax", INT_MAX);
    store()->setFloatForKey("f", 0.1f);
    store()->setFloatForKey("fneg", -FLT_MAX);
    // The same decimal is stored as a float and as a double, and both are compared exactly below,
    // so neither may pass through the other's precision or a rounded text.
    store()->setDoubleForKey("d", 0.1);
    store()->setDoubleForKey("dbig", 1e300);
    // Infinity is a value the store keeps, whereas NaN is refused, as a later test shows.
    store()->setDoubleForKey("dinf", -INFINITY);
    store()->setStringForKey("s", "héllo 🎹 世界");
    store()->setStringForKey("snul", withNul);
    store()->setStringForKey("sempty", "");
    // There is no flush before this, so the values reach the file only because destroying the
    // instance commits them.
    reopen();

    EXPECT_TRUE(store()->isPersistent());
    EXPECT_TRUE(store()->getBoolForKey("b1"));
    // The default is the opposite of the stored value, so false can only come from the store.
    EXPECT_FALSE(store()->getBoolForKey("b0", true));
    EXPECT_EQ(store()->getIntegerForKey("imin"), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("imax"), INT_MAX);
    EXPECT_EQ(store()->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(store()->getFloatForKey("fneg"), -FLT_MAX);
    EXPECT_EQ(store()->getDoubleForKey("d"), 0.1);
    EXPECT_EQ(store()->getDoubleForKey("dbig"), 1e300);
    EXPECT_EQ(store()->getDoubleForKey("dinf"), -INFINITY);
    EXPECT_EQ(store()->getStringForKey("s"), "héllo 🎹 世界");
    EXPECT_EQ(store()->getStringForKey("snul"), withNul);
    EXPECT_TRUE(store()->hasKey("sempty"));
    // An empty string counts as a stored value and must not be taken for a missing key.
    EXPECT_EQ(store()->getStringForKey("sempty", "fallback"), "");

    // Missing keys give the defaults, silently.
    ScopedLogCapture capture;
    EXPECT_FALSE(store()->hasKey("missing"));
    EXPECT_TRUE(store()->getBoolForKey("missing", true));
    EXPECT_EQ(store()->getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(store()->getFloatForKey("missing", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("missing", 2.5), 2.5);
    EXPECT_EQ(store()->getStringForKey("missing", "x"), "x");
    EXPECT_EQ(capture.count(), 0u);
}

TEST_F(UserDefaultTest, AwkwardKeysAreDistinctAndNeverChangeTheSql) {
    // Several keys differ only in ways that careless handling would merge. If "nul\0inside" were
    // cut at its NUL, the later "nul" would overwrite its 110 with 111, and if case were ignored,
    // "PLAIN" would turn the 101 of "plain" into 113.
    const std::vector<std::string> keys = {
        "",
        "plain",
        "it's",
        "say \"hi\"",
        "🎹🎶",
        "小星星",
        "%s%n%d",
        "'; DROP TABLE entries; --",
        "\"); DELETE FROM entries; --",
        "key with\nnew line",
        std::string("nul\0inside", 10),
        "nul",
        "?1 ?2 :a @b $c",
        "PLAIN",
    };
    for (size_t i = 0; i < keys.size(); ++i) store()->setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    store()->flush();
    reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store()->hasKey(keys[i])) << i;
        EXPECT_EQ(store()->getIntegerForKey(keys[i]), static_cast<int>(i) + 100) << i;
    }
    // Deleting takes a key too, so this one must remove just its own entry and leave the table and
    // the other rows alone.
    store()->deleteValueForKey("'; DROP TABLE entries; --");
    EXPECT_FALSE(store()->hasKey("'; DROP TABLE entries; --"));
    EXPECT_TRUE(store()->hasKey("plain"));
    EXPECT_TRUE(store()->hasKey("nul"));
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAKilledProcessAndUnflushedOnesDoNot) {
    store()->setIntegerForKey("before", 1);
    store()->flush();
    // Closes the store before the fork, because an open SQLite connection must not be carried into
    // a child process. The child and the parent each open their own afterwards.
    reopen();

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* s = UserDefault::getInstance();
        s->setIntegerForKey("flushed", 42);
        // This key already holds an integer from the parent, so the replacement changes its kind
        // as well as its value.
        s->setStringForKey("before", "replaced");
        s->flush();
        s->setIntegerForKey("pending", 7);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to commit the pending
        // write. A failed read ends in SIGTERM instead, which lets the parent tell the two apart
        // by the signal.
        bool seen = s->getIntegerForKey("pending") == 7;  // reads see unflushed writes
        ::raise(seen ? SIGKILL : SIGTERM);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child did not see its own pending write";

    reopen();
    EXPECT_EQ(store()->getIntegerForKey("flushed"), 42);
    EXPECT_EQ(store()->getStringForKey("before"), "replaced");
    EXPECT_FALSE(store()->hasKey("pending"));

    // Closing the instance commits what was not flushed.
    store()->setIntegerForKey("closed", 5);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("closed"), 5);
}

TEST_F(UserDefaultTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // A real store with enough rows to span several pages.
    auto realStore = [this]() {
        // Points the store at a folder that lives only as long as this call, so a caller must set
        // its own store folder after asking for the bytes. The instance is destroyed before the
        // file is read, so that pending rows are in it.
        TempFolder source;
        UserDefault::setStoreFolder(source.path());
        for (int i = 0; i < 400; ++i) store()->setStringForKey("k" + std::to_string(i), std::string(100, 'x'));
        UserDefault::destroyInstance();
        std::string bytes = TempFolder::read(source / "UserDefault.sqlite");
        // 400 values of 100 characters make some 40000 bytes. The bound also keeps the overwritten
        // range in scribbledStore, which ends at 12288, inside the file.
        EXPECT_GT(bytes.size(), 20000u);
        return bytes;
    };
    auto truncatedStore = [&]() {
        // The first third still starts with a valid header, so looking at the header alone would
        // not show the damage.
        std::string bytes = realStore();
        return bytes.substr(0, bytes.size() / 3);
    };
    // Header and schema intact, a page of rows in the middle overwritten.
    auto scribbledStore = [&]() {
        std::string bytes = realStore();
        std::fill(bytes.begin() + 8192, bytes.begin() + 12288, '\x5a');
        return bytes;
    };
    struct Case { const char* name; std::function<std::string()> bytes; };
    // The header case gives its length as 16 because the NUL after "SQLite format 3" is part of
    // the signature.
    const Case cases[] = {
        {"garbage", [] { return std::string(3000, '\x5a'); }},
        {"short garbage", [] { return std::string("not a database"); }},
        {"sqlite header then garbage", [] { return std::string("SQLite format 3\0", 16) + std::string(5000, '\x01'); }},
        {"truncated store", truncatedStore},
        {"scribbled store", scribbledStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before setStoreFolder below, because making the bytes of a real store moves
        // the store to another folder.
        const std::string damaged = c.bytes();
        TempFolder folder;
        UserDefault::setStoreFolder(folder.path());
        const std::string path = folder / "UserDefault.sqlite";
        // The damaged file has to be in place before the first store() call, which is when the
        // store gets opened.
        TempFolder::write(path, damaged);
        {
            ScopedLogCapture capture;
            store()->setIntegerForKey("fresh", 9);
            // Opening and the first write together give one line, wherever in that stretch the
            // damage is noticed.
            EXPECT_EQ(capture.count(), 1u);
            EXPECT_EQ(capture.count("damaged"), 1u);
            EXPECT_TRUE(store()->isPersistent());
        }
        reopen();
        std::vector<std::string> aside = damagedCopies(folder);
        ASSERT_EQ(aside.size(), 1u);
        // The old file is kept byte for byte under its new name, so nothing in it is lost by the
        // recovery.
        EXPECT_EQ(TempFolder::read(folder / aside[0]), damaged);
        ScopedLogCapture quiet;
        // The second opening finds a sound file: the value is there and nothing is logged.
        EXPECT_EQ(store()->getIntegerForKey("fresh"), 9);
        EXPECT_EQ(quiet.count(), 0u);
        // Takes the store off this round's folder before that folder goes out of scope.
        UserDefault::setStoreFolder(m_folder.path());
    }
}

TEST_F(UserDefaultTest, ValuesReadAsAnotherKindConvertOrGiveTheDefault) {
    using Value = std::variant<bool, int, float, double, std::string>;
    // The case numbers follow the order of the types in Value, as does the switch on the expected
    // value below. Reordering the variant means changing both.
    auto put = [this](const std::string& key, const Value& v) {
        switch (v.index()) {
            case 0: store()->setBoolForKey(key, std::get<bool>(v)); break;
            case 1: store()->setIntegerForKey(key, std::get<int>(v)); break;
            case 2: store()->setFloatForKey(key, std::get<float>(v)); break;
            case 3: store()->setDoubleForKey(key, std::get<double>(v)); break;
            default: store()->setStringForKey(key, std::get<std::string>(v)); break;
        }
    };
    // The default passed is -1 / "dflt": a row that expects it also expects one log line.
    struct Case { Value stored; Value expected; };
    // The kind of the expected value picks the getter. Reals are cut towards zero (-2.9 gives -2,
    // "3.7" gives 3), spaces around a number are ignored, but "12abc" is refused as a whole and
    // does not give 12. Numbers out of range, such as 1e12 as an int or 1e300 as a float, give the
    // default. 0.1f must print as "0.1", without the digits that widening to double would show.
    const Case cases[] = {
        // as int
        {true, 1}, {2.9f, 2}, {-2.9, -2}, {std::string(" 12 "), 12}, {std::string("3.7"), 3},
        {std::string("12abc"), -1}, {std::string("abc"), -1}, {std::string(""), -1},
        {1e12, -1}, {std::string("99999999999"), -1},
        // as float / double
        {7, 7.0f}, {false, 0.0f}, {std::string("2.5"), 2.5}, {std::string("-1e-3"), -0.001},
        {1e300, -1.0f}, {std::string("nan"), -1.0}, {std::string("1.5x"), -1.0},
        // as bool
        {0, false}, {-3, true}, {0.5, true}, {std::string("TRUE"), true}, {std::string("no"), false},
        {std::string("0"), false}, {std::string("maybe"), true /* default */},
        // as string
        {42, std::string("42")}, {true, std::string("true")}, {0.1f, std::string("0.1")},
        {0.1, std::string("0.1")}, {-2.5, std::string("-2.5")},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Built before row is incremented in the trace, so key k5 belongs to the message "row 5".
        const std::string key = "k" + std::to_string(row);
        SCOPED_TRACE("row " + std::to_string(row++));
        put(key, c.stored);
        // Starts after the write, so only lines logged by the read are counted.
        ScopedLogCapture capture;
        bool expectDefault = false;
        switch (c.expected.index()) {
            case 0:
                // The default here is true, which is also a proper result, for -3 for instance.
                // The expected value cannot tell the two apart, so the one defaulting row is known
                // by its stored text.
                expectDefault = std::holds_alternative<std::string>(c.stored) &&
                                std::get<std::string>(c.stored) == "maybe";
                EXPECT_EQ(store()->getBoolForKey(key, true), std::get<bool>(c.expected));
                break;
            case 1:
                // Works only while no row converts to a genuine -1. The float and double cases
                // rely on the same.
                expectDefault = std::get<int>(c.expected) == -1;
                EXPECT_EQ(store()->getIntegerForKey(key, -1), std::get<int>(c.expected));
                break;
            case 2:
                expectDefault = std::get<float>(c.expected) == -1.0f;
                EXPECT_EQ(store()->getFloatForKey(key, -1.0f), std::get<float>(c.expected));
                break;
            case 3:
                expectDefault = std::get<double>(c.expected) == -1.0;
                EXPECT_DOUBLE_EQ(store()->getDoubleForKey(key, -1.0), std::get<double>(c.expected));
                break;
            default:
                EXPECT_EQ(store()->getStringForKey(key, "dflt"), std::get<std::string>(c.expected));
                break;
        }
        // This also proves the rows whose result equals the default: 0.5 read as true counts as
        // converted only because nothing was logged.
        EXPECT_EQ(capture.count(), expectDefault ? 1u : 0u);
    }
}

TEST_F(UserDefaultTest, NanIsRefusedAndTheOldValueKept) {
    store()->setDoubleForKey("d", 1.25);
    store()->setFloatForKey("f", 2.5f);
    ScopedLogCapture capture;
    store()->setDoubleForKey("d", std::nan(""));
    store()->setFloatForKey("f", std::nanf(""));
    // One line for each refused write. The reads below must then find the earlier values, neither
    // overwritten nor removed.
    EXPECT_EQ(capture.count("refused"), 2u);
    EXPECT_EQ(store()->getDoubleForKey("d"), 1.25);
    EXPECT_EQ(store()->getFloatForKey("f"), 2.5f);
}

TEST_F(UserDefaultTest, UnopenableFolderFallsBackToMemoryAndSaysSo) {
    // A folder cannot be made beneath a regular file by any user, root included, so the opening
    // fails whoever runs the test.
    TempFolder::write(m_folder / "file", "x");
    UserDefault::setStoreFolder(m_folder / "file/sub");  // a folder under a regular file
    // Starts before the first store() call, since the fallback is reported when the store opens.
    ScopedLogCapture capture;
    store()->setIntegerForKey("k", 3);
    EXPECT_FALSE(store()->isPersistent());
    EXPECT_EQ(store()->getIntegerForKey("k"), 3);
    EXPECT_EQ(capture.count("in memory"), 1u);
    EXPECT_EQ(TempFolder::read(m_folder / "file"), "x");
}

// A store file the player may not write (and, in the second case, a folder that takes no new
// files either) is still read; the values written in the run live on until it ends, and each
// write says once that it is not kept. Root writes whatever the modes say, so as root the
// store is used from a child that has given root up.
TEST_F(UserDefaultTest, AReadOnlyStoreFileIsStillReadAndEachFailedWriteSaysSo) {
    for (bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "writable folder");
        TempFolder folder;
        UserDefault::setStoreFolder(folder.path());
        store()->setIntegerForKey("best", 321);
        store()->setStringForKey("notes", "secret text");
        // Closes the store so that both values are in the file before its bytes are recorded and
        // its mode changed, and so that the child inherits no open connection.
        reopen();
        const std::string path = folder / "UserDefault.sqlite";
        const std::string before = TempFolder::read(path);
        // Without content here, the comparison at the end would prove nothing.
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0) {
                const uid_t nobody = 65534;
                // The order matters: only root may give the folder away, and the group has to
                // change while the process still has the right to do so, before setuid. As owner
                // the child can then enter the folder and change its mode. The file itself stays
                // with root and is readable through mode 0444.
                if (::chown(folder.path().c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
                    ::setuid(nobody) != 0) {
                    ::_exit(4);
                }
            }
            // The exit codes 4 and 5 mark a failed setup, apart from the 1 that stands for failed
            // expectations.
            if (folderReadOnly && ::chmod(folder.path().c_str(), 0555) != 0) ::_exit(5);
            {
                ScopedLogCapture capture;
                UserDefault* s = UserDefault::getInstance();
                EXPECT_EQ(s->getIntegerForKey("best"), 321);
                EXPECT_EQ(s->getStringForKey("notes"), "secret text");
                EXPECT_FALSE(s->isPersistent());
                EXPECT_EQ(capture.count("read-only"), 1u) << "one line when the store opens";
                s->setIntegerForKey("best", 400);
                s->setIntegerForKey("best", 401);
                s->deleteValueForKey("notes");
                // Two writes to the same key and one delete give three lines: each change is
                // reported, even when it replaces an earlier unsaved one.
                EXPECT_EQ(capture.count("not saved"), 3u);
                EXPECT_EQ(s->getIntegerForKey("best"), 401);
                EXPECT_FALSE(s->hasKey("notes"));
                // flush() reports success here and logs nothing, so the total stays at one line
                // for opening plus three for the changes.
                EXPECT_TRUE(s->flush());
                EXPECT_EQ(capture.count(), 4u);
                // _exit runs no static destructors, so the store is closed by hand. Expectations
                // that failed in the child are recorded only in its own memory, and the exit code
                // carries them to the parent.
                UserDefault::destroyInstance();
            }
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ::chmod(folder.path().c_str(), 0700);
        // The folder's mode is put back first, as the child may have left it at 0555. Equal bytes
        // show that neither the writes nor the closing touched the file.
        EXPECT_EQ(TempFolder::read(path), before) << "the file is left as it was";
        // A file that cannot be written must not be treated as a damaged one and moved aside.
        EXPECT_TRUE(damagedCopies(folder).empty());
        UserDefault::setStoreFolder(m_folder.path());
    }
}

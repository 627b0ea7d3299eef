// Writers killed with SIGKILL at seeded random moments: the store keeps every flush that
// returned and never comes back damaged, a damaged store is moved aside for a fresh one, and a
// downloaded picture or the added-songs list is always the old file or the new, never part.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DurabilityPlan.h"
#include "LocalServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "support/TempFolder.h"

using namespace durability;

namespace {

// Forks the writer program, kills it after a seeded delay and compares what is on disk with the
// step numbers it had reported over a pipe. `runAndKill` turns the pipe's text into the last
// reported step, and the tests replay the plan's functions up to that step to learn what must be
// there. One step past the report may also have landed, so the checks accept it, but only as a
// whole. Store files are read first through plain SQLite and then through the engine, in that
// order, and the engine's singletons are dropped again before another writer starts. Seed offsets
// give the tests different kill times.
constexpr unsigned int kSeed = 20261231;
constexpr int kRuns = 30;
constexpr const char* kStoreName = "UserDefault.sqlite";

// The steps a killed writer reported: each one's write had returned before it was reported.
struct KilledRun {
    // The defaults mean that nothing was reported; callers look at `reports` before they use
    // `last`, since -1 is no step.
    int last = -1;
    int reports = 0;
};

// Starts the writer and kills it `delayMs` after its first `afterReports` reports; with none,
// `delayMs` after its start (so that some kills land while it opens its files).
KilledRun runAndKill(const std::vector<std::string>& args, int delayMs, int afterReports) {
    // `argv` points into the strings of `all`, so `all` must not grow or change once the pointers
    // are taken. The closing null pointer is what ends the list for execv.
    std::vector<std::string> all{MARIVEL_DURABILITY_WRITER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    // With O_CLOEXEC both pipe ends close in the child at exec, while the copy that dup2 puts on
    // stdout stays open. The dead writer then leaves no write end behind, and the parent reads an
    // end of file.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // Raw bytes as they arrive. A read may stop in the middle of a line, so only newlines are
    // counted as reports.
    std::string text;
    // True only when bytes were added; a timeout, an error and an end of file all give false.
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) return false;
        text.append(buf, static_cast<size_t>(n));
        return true;
    };
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto reports = [&text] { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); };
    while (reports() < afterReports && Clock::now() - started < std::chrono::seconds(20)) readSome(50);
    // The delay counts from the moment the awaited reports were in, not from the fork. Reading
    // goes on during the delay, because a writer blocked on a full pipe would no longer be killed
    // in the middle of its work.
    const auto deadline = Clock::now() + std::chrono::milliseconds(delayMs);
    while (Clock::now() < deadline) {
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // A negative timeout would make poll wait without end, hence the clamp to 0. The cast to
        // milliseconds drops fractions, so a rest of 0.4 ms polls with 0 and the kill comes
        // slightly early.
        if (!readSome(std::max(left, 0))) break;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Drained only after waitpid: the writer is gone by then, so what the pipe still holds is the
    // last it said. Without this, steps that had been reported would be counted as unseen.
    while (readSome(0)) {
    }
    ::close(fds[0]);
    // A writer that gave up by itself, for example with exit status 6 after a failed flush, would
    // otherwise pass for a killed one.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, status " << status;
    KilledRun run;
    size_t start = 0;
    // Only lines closed by a newline count: "12\n13\n1" gives last 13 and 2 reports, and the
    // trailing "1" is dropped.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        run.last = std::atoi(text.c_str() + start);
        ++run.reports;
        start = end + 1;
    }
    return run;
}

// A folder that can't be opened gives an empty list. The names come in readdir's order, which is
// not sorted.
std::vector<std::string> namesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (struct dirent* e = ::readdir(d)) {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test.
            if (std::string(e->d_name).rfind(prefix, 0) == 0) names.push_back(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

// The store as a plain SQLite handle sees it: the integrity check's answer and every row's step.
struct PlainRead {
    std::string integrity;
    std::map<std::string, int> steps;
};

// Opened read-write so that SQLite can recover the log a killed writer left, but without the
// create flag, so a missing file is an error and not a new empty store.
PlainRead readPlain(const std::string& path) {
    PlainRead out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, to carry the message, and it
        // must still be closed. Closing a null handle does nothing.
        out.integrity = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    // A sound file answers with the single row "ok"; problems come as other rows and are joined
    // here. If the statement can't be prepared the text stays empty, which also fails the
    // comparison with "ok".
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            const auto* value = sqlite3_column_text(st, 1);
            // A null value becomes -1, which matches no step, so the row is reported as wrong and
            // not skipped.
            out.steps[key] = value ? stepOfValue(reinterpret_cast<const char*>(value)) : -1;
        }
    }
    sqlite3_finalize(st);
    // As the last connection to the store, this close folds the write-ahead log into the main file
    // and removes it. The damage test relies on that before it edits the bytes.
    sqlite3_close(db);
    return out;
}

bool stepWrites(int step, const std::string& key) {
    for (const std::string& k : keysOfStep(step)) {
        if (k == key) return true;
    }
    return false;
}

// Kills writers of one store and checks it after each kill. `latest` holds, per key, the step
// whose value the store must show; returns the next step to write.
int killStoreWriters(const TempFolder& folder, std::mt19937& rng, int runs, int next, std::map<std::string, int>& latest) {
    const std::string path = folder / kStoreName;
    for (int r = 0; r < runs; ++r) {
        SCOPED_TRACE(testing::Message() << "run " << r << " from step " << next);
        // About one run in five waits for no report and is killed 0 to 14 ms after the fork; the
        // others are killed 0 to 39 ms after their first report.
        const bool early = rng() % 5 == 0;
        const int delay = static_cast<int>(rng() % (early ? 15 : 40));
        const KilledRun run = runAndKill({"store", folder.path(), std::to_string(next)}, delay, early ? 0 : 1);
        // Without a report this is `next - 1`: the loop below then does nothing, and the only step
        // that may have landed is `next` itself.
        const int reported = run.reports > 0 ? run.last : next - 1;
        // Steps go upwards, so a key written by several of them ends with the highest: written in
        // steps 4 and 7, it must show 7.
        for (int s = next; s <= reported; ++s) {
            for (const std::string& key : keysOfStep(s)) latest[key] = s;
        }
        // At most the one step after the last report committed unseen, and then all of it.
        const int unseen = reported + 1;
        const bool exists = ::access(path.c_str(), F_OK) == 0;
        EXPECT_TRUE(exists || latest.empty()) << "the store file is gone";
        const PlainRead plain = exists ? readPlain(path) : PlainRead{"ok", {}};
        EXPECT_EQ(plain.integrity, "ok");
        for (const auto& [key, step] : latest) {
            auto it = plain.steps.find(key);
            if (it == plain.steps.end()) {
                ADD_FAILURE() << "committed key " << key << " is gone";
                continue;
            }
            const bool kept = it->second == step;
            // With 12 as the last report, a key may show 13 instead of its committed step, but
            // only if step 13 writes that key at all.
            const bool newer = it->second == unseen && stepWrites(unseen, key);
            EXPECT_TRUE(kept || newer) << key << " shows step " << it->second << ", committed " << step;
        }
        bool unseenCommitted = false;
        for (const std::string& key : keysOfStep(unseen)) {
            // One key showing the unseen step is enough to prove that its flush committed, and
            // then the block below demands all the others.
            unseenCommitted |= plain.steps.count(key) && plain.steps.at(key) == unseen;
        }
        if (unseenCommitted) {
            for (const std::string& key : keysOfStep(unseen)) {
                EXPECT_EQ(plain.steps.count(key) ? plain.steps.at(key) : -1, unseen) << "step " << unseen << " is half there";
                // From here on the unseen step counts as committed, so later runs must find it as
                // well.
                latest[key] = unseen;
            }
        }
        // The engine reads the same back, with nothing to say about the file.
        {
            engine::ScopedLogCapture capture;
            engine::UserDefault::setStoreFolder(folder.path());
            engine::UserDefault* store = engine::UserDefault::getInstance();
            EXPECT_TRUE(store->isPersistent());
            for (const auto& [key, step] : latest) EXPECT_EQ(store->getStringForKey(key), valueOfStep(step)) << key;
            engine::UserDefault::destroyInstance();
            // Checked after the instance is destroyed, so that lines logged while closing count
            // too.
            EXPECT_EQ(capture.count(), 0u) << (capture.count() ? capture.lines()[0] : "");
        }
        // The unseen step is passed over whether it landed or not, so no two runs write the same
        // number. After a last report of 12 the next writer starts at 14.
        next = unseen + 1;
    }
    engine::UserDefault::setStoreFolder("");
    return next;
}

}  // namespace

TEST(StoreDurability, EveryReturnedFlushSurvivesAKillAndTheFileIsNeverDamaged) {
    TempFolder folder;
    std::mt19937 rng(kSeed);
    std::map<std::string, int> latest;
    const int next = killStoreWriters(folder, rng, kRuns, 0, latest);
    EXPECT_GT(latest.size(), static_cast<size_t>(kKeyCount / 2)) << "the writers got far enough to matter";
    // `next` grows by at least one per run even if nothing is written, so more than 120 after 30
    // runs shows that the writers really worked.
    EXPECT_GT(next, kRuns * 4);
    // The engine opened the store after each kill, and at no time did it set the file aside.
    EXPECT_TRUE(namesIn(folder.path(), std::string(kStoreName) + ".damaged").empty());
}

TEST(StoreDurability, AStoreDamagedAfterAKillIsMovedAsideWithOneLineAndAFreshOneTakesTheNextWriter) {
    enum class Damage { Truncated, GarbagePages, GarbageHeader };
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {
        {"truncated to a third", Damage::Truncated},
        {"garbage pages in the middle", Damage::GarbagePages},
        {"garbage in place of the header", Damage::GarbageHeader},
    };
    std::mt19937 rng(kSeed + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / kStoreName;
        std::map<std::string, int> latest;
        int next = killStoreWriters(folder, rng, 3, 0, latest);
        // Enough rows for many pages, and a writer killed mid-stream.
        const KilledRun run = runAndKill({"store", folder.path(), std::to_string(next)}, static_cast<int>(rng() % 20), 150);
        ASSERT_GE(run.reports, 150);
        // The killed writer's log folded in first: pages still in the log would mask the damage.
        EXPECT_EQ(readPlain(path).integrity, "ok");
        EXPECT_TRUE(namesIn(folder.path(), std::string(kStoreName) + "-wal").empty());
        std::string bytes = TempFolder::read(path);
        // Large enough for the damage below: the garbage reaches up to byte 12288, which must lie
        // inside the file.
        ASSERT_GT(bytes.size(), 16384u);
        switch (c.damage) {
            case Damage::Truncated: bytes.resize(bytes.size() / 3); break;
            // Two stretches of 4096 bytes are overwritten, while the first 4096 bytes, with the
            // SQLite header, stay intact. The file still looks like a database when it is opened.
            case Damage::GarbagePages: std::fill(bytes.begin() + 4096, bytes.begin() + 12288, '\x5a'); break;
            // The SQLite header is the first 100 bytes, so here the file no longer identifies
            // itself as a database.
            case Damage::GarbageHeader: std::fill(bytes.begin(), bytes.begin() + 100, '\x5a'); break;
        }
        TempFolder::write(path, bytes);
        {
            engine::ScopedLogCapture capture;
            engine::UserDefault::setStoreFolder(folder.path());
            engine::UserDefault* store = engine::UserDefault::getInstance();
            EXPECT_TRUE(store->isPersistent());
            EXPECT_FALSE(store->hasKey("k0")) << "a fresh store, not the damaged one";
            EXPECT_EQ(capture.count(), 1u);
            // Together with the total of one, this shows that the only line logged is the one
            // about the damage.
            EXPECT_EQ(capture.count("damaged"), 1u);
            engine::UserDefault::destroyInstance();
        }
        std::vector<std::string> aside = namesIn(folder.path(), std::string(kStoreName) + ".damaged-");
        ASSERT_FALSE(aside.empty());
        // readdir gives no order, so sorting settles which file is compared: a name that is the
        // beginning of others comes first.
        std::sort(aside.begin(), aside.end());
        EXPECT_EQ(TempFolder::read(folder / aside[0]), bytes) << "the damaged file is kept as it was";
        // The fresh store takes writers and their kills like the first.
        latest.clear();
        // `next` does not include the 150 or more steps of the last writer, so the jump of 1000
        // leaves room for them and keeps the two stores' step numbers apart.
        killStoreWriters(folder, rng, 3, next + 1000, latest);
        EXPECT_FALSE(latest.empty());
    }
}

namespace {

class FileDurability : public ::testing::Test {
protected:
    // Runs before `m_folder` is destroyed, so the engine lets go of its files while the folder
    // object still exists.
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
    }
    std::vector<std::string> temporaries(const std::string& name) const { return namesIn(m_folder.path(), name + ".tmp-"); }

    TempFolder m_folder;
};

}  // namespace

TEST_F(FileDurability, AKilledDownloadLeavesTheOldPictureOrTheNewNeverPartOfOne) {
    // Declared before the server because its handlers hold references to both bodies; locals are
    // destroyed in reverse order, so the server goes first.
    const std::string a = bodyOf('A'), b = bodyOf('B');
    nettest::LocalServer server;
    server.routes().Get("/a", [&a](const httplib::Request&, httplib::Response& res) { res.set_content(a, "image/png"); });
    server.routes().Get("/b", [&b](const httplib::Request&, httplib::Response& res) { res.set_content(b, "image/png"); });
    ASSERT_TRUE(server.start());
    const std::string target = m_folder / kDownloadTag;
    std::mt19937 rng(kSeed + 2);
    int completed = 0, midWrite = 0;
    // Enough runs that some kills land while a body is being written.
    for (int r = 0; r < 4 * kRuns && (r < kRuns || midWrite < 3); ++r) {
        SCOPED_TRACE(testing::Message() << "run " << r);
        // Leftovers pile up from run to run, so a kill in the middle of a write shows as a higher
        // count, not as the mere presence of a temporary file.
        const size_t before = temporaries(kDownloadTag).size();
        const KilledRun run = runAndKill({"download", m_folder.path(), server.url("/a"), server.url("/b")},
                                   static_cast<int>(rng() % 40), 1);
        completed += run.reports;
        midWrite += temporaries(kDownloadTag).size() > before ? 1 : 0;
        const std::string kept = TempFolder::read(target);
        // Until one download has been reported, an absent picture is a correct outcome.
        if (completed > 0) {
            EXPECT_FALSE(kept.empty()) << "a finished download is gone";
        }
        if (!kept.empty()) {
            EXPECT_TRUE(kept == a || kept == b) << "a part of a picture: " << kept.size() << " bytes";
        }
    }
    EXPECT_GE(midWrite, 3) << "too few kills landed while a picture was written to prove anything";
    EXPECT_GT(completed, 0);

    // The next launch sweeps what the interrupted writes left, and only that.
    {
        engine::ScopedLogCapture capture;
        // The number removed must equal the number of interrupted writes, which also shows that
        // each of them left exactly one file.
        EXPECT_EQ(engine::FileUtils::getInstance()->removeStaleTemporaryFiles(m_folder.path()), midWrite);
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_TRUE(temporaries(kDownloadTag).empty());
    const std::string kept = TempFolder::read(target);
    EXPECT_TRUE(kept == a || kept == b);
    EXPECT_FALSE(namesIn(m_folder.path(), kStoreName).empty());
}

TEST_F(FileDurability, AKilledSongListWriteLeavesAWholeListWithEverySavedSong) {
    const std::string path = m_folder / "music";
    std::mt19937 rng(kSeed + 3);
    std::map<std::string, int> latest;      // title -> the step whose melody it must hold
    int next = 0;
    for (int r = 0; r < kRuns; ++r) {
        SCOPED_TRACE(testing::Message() << "run " << r);
        const KilledRun run = runAndKill({"music", m_folder.path(), std::to_string(next)}, static_cast<int>(rng() % 30), 1);
        const int reported = run.reports > 0 ? run.last : next - 1;
        for (int s = next; s <= reported; ++s) latest[songOfStep(s)] = s;
        const int unseen = reported + 1;
        // Nothing is known to be saved yet, so there is nothing to check; `next` stays and the
        // following writer begins at the same step.
        if (latest.empty()) continue;
        engine::ScopedLogCapture capture;
        engine::Dictionary* songs = engine::PropertyList::dictionaryFromFile(path);
        ASSERT_NE(songs, nullptr) << "the list does not read whole";
        EXPECT_EQ(capture.count(), 0u);
        for (const auto& [title, step] : latest) {
            const std::string melody = songs->stringForKey(title);
            const bool kept = melody == melodyOfStep(step);
            // The unseen step is accepted only for its own title. A title that first appears in an
            // unseen step is not in `latest`, so it is not demanded.
            const bool newer = melody == melodyOfStep(unseen) && songOfStep(unseen) == title;
            EXPECT_TRUE(kept || newer) << title << ": " << melody.substr(0, 20);
            // Assigning to a key that already exists adds no element, so the loop over `latest`
            // can go on.
            if (newer) latest[title] = unseen;
        }
        // Must stay after the last use of `songs`, since an autoreleased object may be gone once
        // the pool is drained.
        engine::PoolManager::drain();
        next = unseen + 1;
    }
    EXPECT_GT(latest.size(), static_cast<size_t>(kSongCount / 2)) << "the writers got far enough to matter";
}

// The writer the durability tests kill: it writes the store, downloads a picture or adds songs
// in a loop, and after each write has returned tells its parent on stdout which step it was.
//   durability_writer store    FOLDER FIRST_STEP
//   durability_writer download FOLDER URL_A URL_B
//   durability_writer music    FOLDER FIRST_STEP
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../DurabilityPlan.h"
#include "core/game/Sound.h"
#include "core/net/FileGetter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// Repeats one kind of write without end, counting steps, and reports a step only once its write is
// complete, so a number on stdout is a promise the parent can check. The report goes out in a
// single unbuffered write call, because text held in a stdio buffer would be lost with SIGKILL.
// `main` points the engine at the folder before a loop starts; a loop ends by itself only on
// failure, with its own exit status.
void report(int step) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%d\n", step);
    if (::write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n) ::_exit(4);
}

int writeStore(int step) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->isPersistent()) return 5;
    for (;; ++step) {
        // All keys of a step are set before the one flush, so the step is meant to land as a unit.
        for (const std::string& key : durability::keysOfStep(step)) store->setStringForKey(key, durability::valueOfStep(step));
        if (!store->flush()) return 6;
        report(step);
    }
}

struct Answer : engine::Ref {
    void onFile(const std::string&, const std::string& path) {
        m_bDone = true;
        m_sPath = path;
    }
    bool m_bDone = false;
    std::string m_sPath;
};

int download(const std::string& urlA, const std::string& urlB) {
    engine::RefPtr<FileGetter> getter(FileGetter::create());
    engine::RefPtr<Answer> answer(new Answer());
    // The RefPtr has taken its own reference, so this gives up the one from `new` and leaves the
    // RefPtr as sole owner.
    answer->release();
    for (int step = 0;; ++step) {
        // Cleared before the request, so an answer that comes during the call is not wiped out.
        answer->m_bDone = false;
        // Even steps fetch A and odd steps B under the same tag, so one picture keeps replacing
        // the other.
        getter->downloadImage(step % 2 ? urlB : urlA, durability::kDownloadTag, answer.get(),
                              httpfile_selector(Answer::onFile), true);
        while (!answer->m_bDone) {
            engine::Director::getInstance()->stepFrame(1.f / 60.f);
            ::usleep(200);
        }
        if (answer->m_sPath.empty()) return 7;
        report(step);
    }
}

int addSongs(int step) {
    for (;; ++step) {
        Sound::save2Unlocked(durability::songOfStep(step).c_str(), durability::melodyOfStep(step).c_str());
        report(step);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s store|download|music FOLDER ARGS...\n", argv[0]);
        return 2;
    }
    ::setenv("no_proxy", "*", 1);
    // Warnings go to stderr because stdout carries nothing but step numbers.
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "writer: %s\n", line.c_str());
    });
    const std::string what = argv[1];
    std::string folder = argv[2];
    if (folder.back() != '/') folder += '/';
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::setStoreFolder(folder);
    if (what == "store") return writeStore(std::atoi(argv[3]));
    if (what == "download" && argc >= 5) return download(argv[3], argv[4]);
    if (what == "music") return addSongs(std::atoi(argv[3]));
    return 2;
}

// The process every fuzz target runs in: a private writable folder and store, the fixed clock, a
// seeded random source, and a silent log (MARIVEL_FUZZ_LOG=1 shows it when replaying a crash).
// A target calls FuzzWorld::get() once from LLVMFuzzerInitialize and endInput() after each input,
// so nothing one input leaves behind (autoreleased objects, host calls) changes the next.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

class FuzzWorld {
public:
    static FuzzWorld& get() {
        static FuzzWorld s_world;
        return s_world;
    }

    // Ends with '/'.
    const std::string& folder() const { return m_sFolder; }

    static void endInput() {
        engine::PoolManager::drain();
        engine::InProcessHostBridge::shared().clearCalls();
    }

    static void writeFile(const std::string& path, const uint8_t* data, size_t size) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
    }

private:
    FuzzWorld() {
        // Inside MARIVEL_FUZZ_WORK when scripts/fuzz gives one (it removes that folder: a fuzzing
        // run ends without running exit handlers); else in memory where it can be, because the
        // store and the file writer sync every write and a disk's sync would be most of each
        // input's time.
        const char* work = std::getenv("MARIVEL_FUZZ_WORK");
        const bool shm = ::access("/dev/shm", W_OK) == 0;
        std::string pattern = work && *work ? std::string(work) + "/world-XXXXXX"
                              : shm        ? "/dev/shm/marivel-fuzz-XXXXXX"
                                           : "/tmp/marivel-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        m_sFolder = std::string(made) + "/";
        const char* show = std::getenv("MARIVEL_FUZZ_LOG");
        if (!show || std::string(show) != "1") engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::Clock::setFixedMillis(1767139200000);
        engine::Random::seed(20260101);
        engine::FileUtils::getInstance()->setWritablePath(m_sFolder);
        engine::UserDefault::setStoreFolder(m_sFolder);
        std::atexit([] { get().removeFolder(); });
    }

    void removeFolder() {
        ::nftw(m_sFolder.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
               FTW_DEPTH | FTW_PHYS);
    }

    std::string m_sFolder;
};

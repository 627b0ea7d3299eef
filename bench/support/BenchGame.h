// What the benchmarks that play the real game set up alike: a quiet log, a fixed clock and seed,
// a temporary writable folder removed at exit, the game's resource paths, and the frame pixel of
// a design point (for dispatching touches as the window would).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace bench {

// The game logs a debug line at every hit; like a release build's, the bench's log keeps
// warnings and errors only, so no frame is timed writing to the console. The clock and the
// random source are fixed so every run plays the same rounds.
inline void quietFixedWorld() {
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    });
    engine::Clock::setFixedMillis(1798675200000LL);
    engine::Random::seed(20261231);
}

// A fresh writable folder (store included) named after `tag`, removed when the program ends;
// "/tmp/" when none can be made. Returns the folder with its trailing slash.
inline std::string useTemporaryWritable(const char* tag) {
    struct Remover {
        std::string path;
        ~Remover() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static Remover s_folder;
    std::string pattern = std::string("/tmp/marivel-bench-") + tag + "-XXXXXX";
    if (mkdtemp(pattern.data())) s_folder.path = pattern;
    const std::string writable = s_folder.path.empty() ? std::string("/tmp/") : s_folder.path + "/";
    engine::FileUtils::getInstance()->setWritablePath(writable);
    engine::UserDefault::setStoreFolder(writable);
    return writable;
}

// The game's pictures, fonts, sounds and string tables, from the resource root the build fills.
inline void useGameResources() {
    const std::string res = std::string(MARIVEL_RES_DIR) + "/res/";
    engine::FileUtils::getInstance()->setSearchPaths(
        {res + "textures", res + "fonts", res + "sounds", res + "sounds/piano", MARIVEL_LOCALIZATIONS_DIR});
}

// Design point to frame pixel (origin top-left), the inverse of the view's own conversion.
inline void designToFrame(const engine::Point& p, float& x, float& y) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Point origin = view->convertFramePointToDesign(0.f, 0.f);
    const engine::Point unit = view->convertFramePointToDesign(1.f, 1.f);
    x = (p.x - origin.x) / (unit.x - origin.x);
    y = (p.y - origin.y) / (unit.y - origin.y);
}

}  // namespace bench

// The runner's command line: window or headless, the frame size, and a script of taps, keys and shots.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"

namespace desktop {

// Frames are counted from 1: frame N is the N-th frame the director runs.
struct ScriptedTap {
    float x = 0.f;                      // frame pixels, origin top-left
    float y = 0.f;
    int frame = 1;                      // the began arrives before this frame, the end two frames later
};

struct ScriptedKey {
    engine::KeypadKey key = engine::KeypadKey::Back;
    int frame = 1;                      // dispatched before this frame
};

struct ScriptedText {
    std::string text;                   // UTF-8, typed into the focused edit box, then the return key
    int frame = 1;                      // typed before this frame
};

struct ScriptedShot {
    int frame = 1;                      // taken once this frame is drawn
    std::string path;
};

struct RunOptions {
    static constexpr int kDefaultWidth = 405;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kDefaultHeadlessFrames = 180;
    static constexpr int kMaxSide = 4096;       // as large as a screenshot can be read back

    // False with the reason in *error (the caller prints it with the usage and exits 2).
    // A script entry past the last frame is refused, since it would silently never happen.
    static bool parse(int argc, const char* const* argv, RunOptions& out, std::string* error);
    static const char* usage();

    bool headless = false;
    bool help = false;
    bool card = false;                  // the engine test card in place of the game
    int autoplay = 0;                   // taps the runner makes on the board's lowest black tile
    std::string open;                   // a page of the --open table opened over the home screen at start, or ""
    std::string mode;                   // --mode M[:S] or "loop": a round started at start, or ""
    int rounds = 0;                     // 0: one round; N: play again after each result, end at the N-th
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int frames = 0;                     // 0: headless runs the default, a window runs until closed
    bool clockGiven = false;
    long long clockMillis = 0;          // --clock: headless time starts here and moves 1/60 s a frame
    bool seedGiven = false;
    long seed = 1;
    std::string writable;               // "" : the user's data folder
    std::string resourceRoot;           // "" : the build's resource root
    std::string hostFile;               // "" : desktop/host.json of the source tree
    bool offline = false;               // no outside services at all
    std::string servicesUrl;            // "" : the local services, started in-process
    std::vector<std::string> installed; // packages the host reports installed from the start
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedKey> keys;
    std::vector<ScriptedText> texts;
    std::vector<ScriptedShot> shots;
};

}  // namespace desktop

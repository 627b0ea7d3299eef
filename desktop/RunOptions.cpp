// Strict parsing: a number with trailing text or out of range is an error, never a silent zero.
#include "desktop/RunOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "desktop/ModeStart.h"
#include "desktop/OpenPages.h"

namespace desktop {

namespace {

// The bounds are inclusive, and out is written only on success, so a refused value leaves the
// caller's default in place. As strtol skips leading blanks and accepts a sign, " 5" and "+5"
// pass, while "5 " and "5x" do not.
bool parseLong(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // An overflow comes back clamped to LONG_MAX or LONG_MIN, which would pass the range test when
    // the caller's bounds are those limits; errno tells it apart. When no digit was read, end
    // still points at the start.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < lo || value > hi) return false;
    out = value;
    return true;
}

// The range is tested on the long, before the cast. As both bounds are ints, the cast cannot
// change the value: 4294967297 is refused instead of wrapping to 1.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
    long value = 0;
    if (!parseLong(text, lo, hi, value)) return false;
    out = static_cast<int>(value);
    return true;
}

// "A<sep>B" split at the first separator; false when it is missing.
bool splitAt(const std::string& text, char sep, std::string& a, std::string& b) {
    // "405x720" with 'x' gives "405" and "720". Later separators stay in b: "1x2x3" gives "2x3",
    // which parseInt then refuses.
    size_t at = text.find(sep);
    if (at == std::string::npos) return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

// width is written before the height is read, so "100xabc" returns false with width already 100.
// Callers must not use either side after a failure.
bool parseSize(const std::string& text, int& width, int& height) {
    std::string w, h;
    return splitAt(text, 'x', w, h) && parseInt(w, 1, RunOptions::kMaxSide, width) &&
           parseInt(h, 1, RunOptions::kMaxSide, height);
}

// The frame is cut off first, then the point is split: "200,300@60" gives "200,300" and "60", then
// 200 and 300. Coordinates are bounded by kMaxSide and not by the current size, which a later
// --size may still change.
bool parseTap(const std::string& text, ScriptedTap& tap) {
    std::string point, frame, x, y;
    int ix = 0, iy = 0;
    if (!splitAt(text, '@', point, frame) || !splitAt(point, ',', x, y)) return false;
    if (!parseInt(x, 0, RunOptions::kMaxSide, ix) || !parseInt(y, 0, RunOptions::kMaxSide, iy)) return false;
    if (!parseInt(frame, 1, INT_MAX, tap.frame)) return false;
    // Going through ints refuses fractions, and whole numbers up to kMaxSide are exact in a float.
    tap.x = static_cast<float>(ix);
    tap.y = static_cast<float>(iy);
    return true;
}

// The frame is stored before the name is checked, so key is usable only when this returns true.
// Names are matched exactly: "Back" is refused.
bool parseKey(const std::string& text, ScriptedKey& key) {
    std::string name, frame;
    if (!splitAt(text, '@', name, frame) || !parseInt(frame, 1, INT_MAX, key.frame)) return false;
    if (name == "back") {
        key.key = engine::KeypadKey::Back;
    } else if (name == "menu") {
        key.key = engine::KeypadKey::Menu;
    } else {
        return false;
    }
    return true;
}

// The frame follows the last '@', so the text itself may hold one.
bool parseText(const std::string& text, ScriptedText& typed) {
    // "a@b@12" types "a@b" at frame 12. An '@' in first place means there is no text, which is
    // refused, and "me@home" fails because "home" is not a frame number.
    const size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    typed.text = text.substr(0, at);
    return parseInt(text.substr(at + 1), 1, INT_MAX, typed.frame);
}

// The frame comes first and the split is at the first ':', so the path may hold further colons:
// "60:out/a:b.png" is frame 60 and path "out/a:b.png".
bool parseShot(const std::string& text, ScriptedShot& shot) {
    std::string frame;
    return splitAt(text, ':', frame, shot.path) && !shot.path.empty() && parseInt(frame, 1, INT_MAX, shot.frame);
}

}  // namespace

// The defaults (405x720 and 180 frames) and the page names are plain text here. A change to the
// constants in RunOptions, or to the pages that OpenPages accepts, has to be repeated in this
// string.
const char* RunOptions::usage() {
    return "usage: marivel [--headless] [--card] [--size WxH] [--frames N] [--tap X,Y@FRAME]... [--key back|menu@FRAME]...\n"
           "               [--shot FRAME:FILE.png]... [--autoplay N] [--rounds N] [--open PAGE] [--mode M[:S]|loop|festival]\n"
           "               [--type TEXT@FRAME]... [--writable DIR]\n"
           "               [--seed N] [--res DIR] [--host FILE] [--clock EPOCH_MS]\n"
           "               [--services URL/ | --offline] [--installed PACKAGE]...\n"
           "  the game runs in a window (default 405x720) until closed, or for --frames N; --headless runs\n"
           "  N frames (default 180) on a fixed 1/60 s clock; --card shows the engine test card instead.\n"
           "  The game's size is portrait (taller than wide, 3:4 to 9:21); only the card takes any size.\n"
           "  Frames count from 1; X,Y are frame pixels from the top-left; a tap ends two frames after it\n"
           "  begins; a shot is taken once its frame is drawn; --type types TEXT into the text field that\n"
           "  has the keyboard, then the return key, as in a window (dropped when no field has it).\n"
           "  --autoplay N makes up to N taps, one at a time, on the lowest black tile of the board in\n"
           "  play (a runner aid for scripted rounds);\n"
           "  --rounds N plays again after each result screen, as the host's play again does, and ends the\n"
           "  run once the N-th result shows (resident memory is printed at the home screen and each result).\n"
           "  --clock EPOCH_MS (headless only) fixes the time the game reads, moving 1/60 s a frame, so that\n"
           "  two runs do exactly the same work. --open PAGE (themes, settings, songs, rest-reminder,\n"
           "  tile-movement, ad-options, languages, profile, profile-games, about, credits, welcome,\n"
           "  music-gift, entering-ad, interstitial, sibling-popup, battle, battle-sample, battle-practice,\n"
           "  battle-reward, battle-boost) opens that page after the first frame, as the host's native, the\n"
           "  home screen's tile or the settings menu does (the battle's screens, which no screen opens, in\n"
           "  the home screen's place once the start-up logo has gone; battle-boost: the speed battle with\n"
           "  the boost start offered for the battle best, or for a best of 300 when it is 50 or less).\n"
           "  The local services (cloud configuration, card pictures, the maker's service, the sibling\n"
           "  product's switches) run in-process on a free port; --services URL/ points the game at other\n"
           "  ones, --offline at none. --installed PACKAGE: the host reports that app installed.\n"
           "  --mode M[:S] starts mode M (sub-mode S; for 15 the level 0..11) once the start-up logo has\n"
           "  gone (and any award card with it), as the home screen does; --mode loop starts the loop mode\n"
           "  and --mode festival the festival board, which no screen starts.";
}

// Works in two stages: the loop checks each option by itself, then the combinations are checked
// once all are read, so the options may come in any order. On false, out may be partly filled and
// is not to be used; error may be null.
bool RunOptions::parse(int argc, const char* const* argv, RunOptions& out, std::string* error) {
    // Clears what an earlier parse left in out, above all the lists, which are only ever appended
    // to below.
    out = RunOptions();
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
            continue;
        }
        if (arg == "--card") {
            out.card = true;
            continue;
        }
        if (arg == "--offline") {
            out.offline = true;
            continue;
        }
        // Help does not end the loop: what follows is still parsed and can still fail, as in
        // "--help --size 0x0".
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        // Each name here needs a branch in the chain below. Without one, ok would stay true and
        // the value would be swallowed unseen. The list is searched before a value is asked for,
        // so a misspelt last option is reported as unknown.
        static const char* const kWithValue[] = {"--size", "--frames", "--tap",  "--key", "--type", "--shot",
                                                 "--writable", "--seed", "--res", "--host", "--autoplay", "--rounds",
                                                 "--clock", "--open", "--services", "--installed", "--mode"};
        bool known = false;
        for (const char* name : kWithValue) known = known || arg == name;
        if (!known) return fail("unknown option \"" + arg + "\"");
        if (i + 1 >= argc) return fail(arg + " needs a value");
        // The next argument is taken whatever it looks like. That lets "--seed -5" work, and makes
        // "--frames --card" fail with "--card" as the bad value.
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--size") {
            ok = parseSize(value, out.width, out.height);
        } else if (arg == "--frames") {
            // A tap may begin at the last frame and ends two frames later; with this limit that
            // sum still fits an int.
            ok = parseInt(value, 1, INT_MAX - 2, out.frames);
        } else if (arg == "--tap") {
            // Entries are appended only when they parse, in command-line order; repeats are kept.
            ScriptedTap tap;
            ok = parseTap(value, tap);
            if (ok) out.taps.push_back(tap);
        } else if (arg == "--key") {
            ScriptedKey key;
            ok = parseKey(value, key);
            if (ok) out.keys.push_back(key);
        } else if (arg == "--type") {
            ScriptedText typed;
            ok = parseText(value, typed);
            if (ok) out.texts.push_back(typed);
        } else if (arg == "--shot") {
            ScriptedShot shot;
            ok = parseShot(value, shot);
            if (ok) out.shots.push_back(shot);
        } else if (arg == "--autoplay") {
            ok = parseInt(value, 1, INT_MAX, out.autoplay);
        } else if (arg == "--clock") {
            // parseLong writes a long while clockMillis is a long long, hence the local. 0 is a
            // valid time, so clockGiven and not the value tells whether the option was used.
            long millis = 0;
            ok = parseLong(value, 0, LONG_MAX, millis);
            out.clockMillis = millis;
            out.clockGiven = ok;
        } else if (arg == "--rounds") {
            ok = parseInt(value, 1, INT_MAX, out.rounds);
        } else if (arg == "--seed") {
            // Any long is a valid seed, so no value could stand for "not given"; seedGiven carries
            // that.
            ok = parseLong(value, LONG_MIN, LONG_MAX, out.seed);
            out.seedGiven = ok;
        } else if (arg == "--writable") {
            ok = !value.empty();
            out.writable = value;
        } else if (arg == "--res") {
            // Without its resources the game draws a black screen: say so and stop instead.
            std::error_code ec;
            // With the error_code overload a path that cannot be examined counts as no folder
            // instead of throwing. An empty value skips this message and gets the general one
            // below.
            if (!value.empty() && !std::filesystem::is_directory(value, ec)) {
                return fail("--res: no folder at \"" + value + "\" (the asset tool builds one in build/res)");
            }
            ok = !value.empty();
            out.resourceRoot = value;
        } else if (arg == "--open") {
            ok = OpenPages::find(value) != nullptr;
            out.open = value;
        } else if (arg == "--mode") {
            // choice is parsed only to check the value and is then dropped; the options keep the
            // text.
            ModeChoice choice;
            ok = ModeStart::parse(value, choice);
            out.mode = value;
        } else if (arg == "--host") {
            ok = !value.empty();
            out.hostFile = value;
        } else if (arg == "--services") {
            // rfind with position 0 tests only the start of the value. An empty value fails both
            // prefixes, so back() is not reached on an empty string.
            ok = (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0) && value.back() == '/';
            out.servicesUrl = value;
        } else if (arg == "--installed") {
            ok = !value.empty();
            out.installed.push_back(value);
        }
        if (!ok) return fail("bad value \"" + value + "\" for " + arg);
    }
    // These checks wait until the loop is over because --card may come after --open or --mode.
    if (out.card && !out.open.empty()) return fail("--open needs the game, not the test card");
    if (out.card && !out.mode.empty()) return fail("--mode needs the game, not the test card");
    // The game is laid out for phones and tablets held upright; a wide frame would crop it.
    if (!out.card && out.width >= out.height) {
        // Equal sides are refused too: 405x720 passes, 720x720 does not.
        return fail("--size " + std::to_string(out.width) + "x" + std::to_string(out.height) +
                    " is not portrait: the game is shown only taller than wide (3:4 to 9:21, e.g. 405x720)");
    }
    if (out.clockGiven && !out.headless) return fail("--clock is for headless runs");
    if (out.offline && !out.servicesUrl.empty()) return fail("--offline and --services exclude each other");
    // Has to come before the script checks: a headless run without --frames gets 180 here, and
    // only then is a tap at frame 200 refused.
    if (out.headless && out.frames == 0) out.frames = kDefaultHeadlessFrames;
    // frames is still 0 only for a window that runs until closed; it has no last frame to compare
    // with.
    if (out.frames > 0) {
        for (const ScriptedTap& tap : out.taps) {
            // The last frame itself is allowed: with --frames 60 an entry at 60 passes and one at
            // 61 is refused. The same holds for the three lists below.
            if (tap.frame > out.frames) return fail("a tap at frame " + std::to_string(tap.frame) + " is past the last frame");
        }
        for (const ScriptedKey& key : out.keys) {
            if (key.frame > out.frames) return fail("a key at frame " + std::to_string(key.frame) + " is past the last frame");
        }
        for (const ScriptedText& typed : out.texts) {
            if (typed.frame > out.frames) return fail("a text at frame " + std::to_string(typed.frame) + " is past the last frame");
        }
        for (const ScriptedShot& shot : out.shots) {
            if (shot.frame > out.frames) return fail("a shot at frame " + std::to_string(shot.frame) + " is past the last frame");
        }
    }
    return true;
}

}  // namespace desktop

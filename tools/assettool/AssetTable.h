// Everything the asset tool makes, as data: one row per output file under the resource root.
#pragma once

#include <string>
#include <vector>

#include "tools/assettool/ShapePainter.h"

namespace assettool {

enum class AssetKind {
    CopyFile,       // a file taken as it is from an input root
    SolidPng,       // an opaque white square, nSize pixels a side
    DiscPng,        // a white anti-aliased disc on transparent, nSize pixels a side
    ShapePng,       // an interface picture drawn from shapes, nSize wide and nHeight high
    BitmapFont,     // "<name>.fnt" and "<name>.png" rendered from a TTF at nSize pixels
    Sound,          // rendered to PCM, then written as the extension says (.wav, .m4a, .mp3)
};

enum class InputRoot {
    None,
    NodeModules,    // the repository's node_modules (npm packages)
    SystemFonts,    // /usr/share/fonts/truetype
    Repository,     // the source tree, for resources kept there as text (string tables)
};

// A sine partial of a synthesized effect: starts at fStart seconds, decays exponentially.
struct Partial {
    double fStart;
    double fHz;
    double fAmp;
    double fDecay;      // seconds to fall to 1/e
};

// A noise burst of a synthesized effect, smoothed by a one-pole low-pass (0 = none, near 1 = dull).
struct Burst {
    double fStart;
    double fAmp;
    double fDecay;
    double fSmooth;
};

// How a sound is made: keys played on a General MIDI program of the soundfont when keys are
// given, else the sum of the partials and bursts.
struct SoundRecipe {
    int nProgram = 0;               // General MIDI program (0 = acoustic grand piano)
    std::vector<int> keys;          // MIDI keys, struck together unless fStagger is set
    double fStagger = 0.0;          // seconds between one key's strike and the next (an arpeggio)
    int nVelocity = 100;
    double fHold = 1.0;             // seconds the keys are held, counted from the first strike
    double fLength = 1.5;           // seconds kept after the leading silence is trimmed
    std::vector<Partial> partials;
    std::vector<Burst> bursts;
    double fPeakDb = -6.0;          // peak level after normalising; headroom for chords
};

struct AssetRow {
    AssetKind kind = AssetKind::CopyFile;
    std::string sFolder;            // relative to the resource root, e.g. "res/sounds/piano"
    std::string sName;              // the exact file name the game asks for
    InputRoot root = InputRoot::None;
    std::string sSource;            // relative to the root (CopyFile), or the TTF (BitmapFont)
    int nSize = 0;
    int nHeight = 0;                // ShapePng: the height (nSize is the width)
    PictureShape shape = PictureShape::None;
    std::string sCharacters;        // BitmapFont: the characters it holds
    SoundRecipe sound;
};

// The folders every resource root has, even when nothing is in them yet.
const std::vector<std::string>& resourceFolders();

// The rows in a fixed order; the piano has one row per character of the note alphabet.
const std::vector<AssetRow>& assetTable();

}  // namespace assettool

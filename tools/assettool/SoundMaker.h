// Turns a sound recipe into 16-bit stereo PCM at 44.1 kHz: keys rendered with FluidSynth from a
// General MIDI soundfont, or a small additive synthesis of partials and noise bursts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assettool/AssetTable.h"

namespace assettool {

constexpr int kSampleRate = 44100;

struct Pcm {
    std::vector<float> left;
    std::vector<float> right;
};

class SoundMaker {
public:
    // Renders, trims the leading silence, cuts to the recipe's length with a short fade and
    // normalises the peak. False when the soundfont cannot be loaded or the sound is silent.
    static bool render(const SoundRecipe& recipe, const std::string& soundfont, Pcm& out);

    // A canonical 44-byte-header PCM16 stereo WAV, written in place of path.
    static bool writeWav(const Pcm& pcm, const std::string& path);

private:
    // Drops the frames before the first one above threshold times the peak.
    static void trimLeadingSilence(Pcm& pcm, float threshold);
    static void normalise(Pcm& pcm, double peakDb);
    static bool renderKeys(const SoundRecipe& recipe, const std::string& soundfont, Pcm& out);
    static void renderSynth(const SoundRecipe& recipe, Pcm& out);
};

}  // namespace assettool

// A decoded sound: interleaved stereo int16 at the mixer rate, never changed once shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The one format every file is converted to when it is decoded, so the mixer never converts:
// stereo at the mixer's rate (kMixerRate unless the sound engine was set up with another).
constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 2;

struct PcmBuffer {
    size_t frames() const { return samples.size() / kMixerChannels; }
    double seconds() const { return static_cast<double>(frames()) / (rate > 0 ? rate : kMixerRate); }

    std::vector<int16_t> samples;       // left, right, left, right, ...
    int rate = kMixerRate;              // frames per second
};

}  // namespace engine

// Decodes a whole sound file (anything FFmpeg reads) into the mixer's PCM format.
#pragma once

#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

class SoundDecoder {
public:
    // Reads the first audio stream of the file, resampled to stereo at the rate, keeping at
    // most maxSeconds of it (*truncated tells whether more was there). False with a reason when
    // the file is missing, is not a sound, or decodes to nothing; out is then left empty.
    // Opens the decoding libraries now (they open with the first decode otherwise); false, with
    // one log line, when they are missing.
    static bool openLibraries();
    static bool decodeFile(const std::string& path, double maxSeconds, PcmBuffer& out,
                           std::string& error, bool* truncated = nullptr, int rate = kMixerRate);
};

}  // namespace engine

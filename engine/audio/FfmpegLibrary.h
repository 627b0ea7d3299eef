// FFmpeg's decoding libraries, opened when the first sound is decoded rather than before main:
// Debian's builds bring some seventy libraries with them (every codec, device and filter they
// know), which cost the start-up tens of milliseconds and the process megabytes it does not use
// until a sound is decoded. The decoder calls FFmpeg's functions as declared in its headers;
// FfmpegLibrary.cpp defines each of them and forwards it once the libraries are open. With the
// libraries missing a call fails as FFmpeg fails (an error code or a null pointer), so the sound
// is reported as not decodable and the game plays on in silence.
#pragma once

namespace engine {

class LazyLibrary;

class FfmpegLibrary {
public:
    static LazyLibrary& library();
};

}  // namespace engine

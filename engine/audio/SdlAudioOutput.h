// Plays the mixer through an SDL2 audio device (audio subsystem only, never video).
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

class SoundMixer;

class SdlAudioOutput {
public:
    ~SdlAudioOutput();

    // Opens the default output device at the mixer's rate and starts its callback, which
    // calls mixer->mix. False with a reason (no audio driver or device); nothing is left open.
    bool open(SoundMixer* mixer, int blockFrames, std::string& error, int rate = kMixerRate);
    // Waits for a running callback to return, then closes the device.
    void close();
    bool isOpen() const { return m_nDevice != 0; }

private:
    static void callback(void* user, uint8_t* stream, int bytes);

    SoundMixer* m_pMixer = nullptr;
    uint32_t m_nDevice = 0;             // SDL_AudioDeviceID
    bool m_bSubsystem = false;          // we initialised SDL's audio subsystem
};

}  // namespace engine

// SDL2 device output; SDL converts if the device cannot take our rate and format as they are.
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

// Opens SDL's default output and lets its callback pull blocks from the mixer. open closes any
// earlier device, then stores the mixer before a device exists, because the callback reads it on
// SDL's audio thread. close takes the steps back in reverse order and also works half open or
// twice.
SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(SoundMixer* mixer, int blockFrames, std::string& error, int rate) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_bSubsystem = true;
    m_pMixer = mixer;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixerChannels;
    wanted.samples = static_cast<Uint16>(blockFrames);
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = SDL_GetError();
        // The error text is read before this, as the SDL calls in close could replace it.
        close();
        return false;
    }
    m_nDevice = device;
    // SDL opens a device paused; the callback starts only here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (m_nDevice != 0) {
        SDL_CloseAudioDevice(m_nDevice);
        m_nDevice = 0;
    }
    if (m_bSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_bSubsystem = false;
    }
    m_pMixer = nullptr;
}

void SdlAudioOutput::callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    // A frame is two 2-byte samples, so 4096 bytes are 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(int16_t) * kMixerChannels);
    self->m_pMixer->mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace engine

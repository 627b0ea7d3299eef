// SDL2, opened when the window or the audio device is first asked for rather than before main:
// it brings some forty libraries (X11, Wayland, PulseAudio, ALSA, D-Bus, sound file codecs) that
// a headless run never uses. The engine and the runner call SDL's functions as declared in
// <SDL2/SDL.h>; SdlLibrary.cpp defines each of them and forwards it once SDL is open. With SDL
// missing a call fails as SDL fails (-1, a null window, no event), and SDL_GetError says why.
#pragma once

namespace engine {

class LazyLibrary;

class SdlLibrary {
public:
    static LazyLibrary& library();
};

}  // namespace engine

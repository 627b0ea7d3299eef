// Each SDL2 function the engine and the runner call, forwarded to the library opened on first use.
#include "engine/base/SdlLibrary.h"

#include <SDL2/SDL.h>

#include "engine/base/LazyLibrary.h"

namespace engine {

// One object serves every forwarder below. A function's static is made under the language's own
// guard, so first calls from two threads at once still make it only once.
LazyLibrary& SdlLibrary::library() {
    // Never destroyed: the audio thread may still call in while the program exits.
    static LazyLibrary* s_library = new LazyLibrary("SDL2", {"libSDL2-2.0.so.0"});
    return *s_library;
}

}  // namespace engine

namespace {

// Casts the looked-up address to the type the caller names; the forwarders test the result for
// null before they call through it.
template <typename Function>
Function sdlFunction(const char* name) {
    return reinterpret_cast<Function>(engine::SdlLibrary::library().symbol(name));
}

}  // namespace

// Defines SDL's own function under its own name. The type comes from decltype of the declaration
// in SDL.h, so a parameter list that differs from SDL's does not compile. The lookup runs once, on
// the first call, and its result is kept even when null, so a missing function is not searched for
// again. params and args carry their own parentheses, which keeps their commas from splitting the
// macro's arguments: (interval) after function becomes function(interval).
#define MARIVEL_SDL_FORWARD(ret, name, failed, params, args)                       \
    extern "C" ret SDLCALL name params {                                           \
        static const auto function = sdlFunction<decltype(&name)>(#name);          \
        if (!function) return failed;                                              \
        return function args;                                                      \
    }
// The same for functions without a result: a missing one does nothing, so SDL_GetWindowSize leaves
// w and h as the caller set them and SDL_Delay returns at once.
#define MARIVEL_SDL_FORWARD_VOID(name, params, args)                               \
    extern "C" void SDLCALL name params {                                          \
        static const auto function = sdlFunction<decltype(&name)>(#name);          \
        if (function) function args;                                               \
    }

// The third argument is what a caller gets without SDL, chosen to read as SDL's own failure: -1
// for a status, null for a pointer, 0 for no event or no audio device. The frequency answers 1
// rather than 0, so ticks divided by it stay defined: (0 - 0) / 1 gives 0 seconds.
MARIVEL_SDL_FORWARD(int, SDL_InitSubSystem, -1, (Uint32 flags), (flags))
MARIVEL_SDL_FORWARD_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
MARIVEL_SDL_FORWARD(const char*, SDL_GetError, "SDL2 could not be loaded", (void), ())
MARIVEL_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, nullptr, (void), ())
MARIVEL_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, nullptr, (const char* title, int x, int y, int w, int h, Uint32 flags),
                    (title, x, y, w, h, flags))
MARIVEL_SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
MARIVEL_SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
MARIVEL_SDL_FORWARD(int, SDL_GL_SetAttribute, -1, (SDL_GLattr attribute, int value), (attribute, value))
MARIVEL_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, nullptr, (SDL_Window * window), (window))
MARIVEL_SDL_FORWARD_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
MARIVEL_SDL_FORWARD(int, SDL_GL_MakeCurrent, -1, (SDL_Window * window, SDL_GLContext context), (window, context))
MARIVEL_SDL_FORWARD(int, SDL_GL_SetSwapInterval, -1, (int interval), (interval))
MARIVEL_SDL_FORWARD_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
MARIVEL_SDL_FORWARD_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
MARIVEL_SDL_FORWARD(int, SDL_PollEvent, 0, (SDL_Event * event), (event))
MARIVEL_SDL_FORWARD_VOID(SDL_StartTextInput, (void), ())
MARIVEL_SDL_FORWARD_VOID(SDL_StopTextInput, (void), ())
MARIVEL_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, 0, (void), ())
MARIVEL_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, 1, (void), ())
MARIVEL_SDL_FORWARD_VOID(SDL_Delay, (Uint32 milliseconds), (milliseconds))
MARIVEL_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice, 0,
                    (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                     int allowedChanges),
                    (device, capture, desired, obtained, allowedChanges))
MARIVEL_SDL_FORWARD_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
MARIVEL_SDL_FORWARD_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))

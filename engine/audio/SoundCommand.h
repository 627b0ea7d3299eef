// One request from the game's side to the mixer, small and copyable so it fits a fixed ring.
#pragma once

#include <cstdint>

#include "engine/audio/PcmBuffer.h"

namespace engine {

enum class SoundCommandKind : uint8_t {
    PlayEffect, StopEffect, PauseEffect, ResumeEffect,
    PauseAllEffects, ResumeAllEffects, StopAllEffects,
    PlayMusic, StopMusic, PauseMusic, ResumeMusic, RewindMusic,
};

struct SoundCommand {
    SoundCommandKind kind = SoundCommandKind::StopAllEffects;
    unsigned id = 0;                    // the voice the command is about
    const PcmBuffer* pcm = nullptr;     // kept alive by the sender until the voice is gone
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
};

}  // namespace engine

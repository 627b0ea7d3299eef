// The sound side of the song targets: the null sound device, the piano setting, and the check
// that a run of hits played nothing but note files.
#pragma once

#include <string>

#include "FuzzWorld.h"
#include "core/app/Sharer.h"
#include "core/game/NoteAlphabet.h"
#include "core/game/Sound.h"
#include "engine/audio/SoundEngine.h"

inline void startSoundWorld() {
    FuzzWorld::get();
    engine::SoundEngine::init(engine::SoundBackend::Null);
    Sharer::shareApp()->setSoundSettingType(Sound::kSoundPiano);
}

// Every effect played since the last call was one note of the alphabet.
inline void checkOnlyNotesPlayed() {
    engine::SoundRecorder& recorder = engine::SoundEngine::getInstance()->getRecorder();
    for (const auto& entry : recorder.entries()) {
        const std::string& path = entry.path;
        if (path.size() != 10 || path.compare(0, 5, "sound") != 0 || !notes::isNote(path[5]) ||
            path != notes::noteFileName(path[5]))
            __builtin_trap();
    }
    recorder.clear();
}

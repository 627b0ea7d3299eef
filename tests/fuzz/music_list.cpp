// The added-songs list "/music" in the writable folder as a damaged or hostile file may hold it:
// the song list built from it, a song saved into it, and the piano walking the result.
#include <algorithm>
#include <cstdio>

#include "SoundWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startSoundWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWorld::get().folder() + "music";
    std::remove((path + ".damaged").c_str());
    FuzzWorld::writeFile(path, data, size);
    engine::Random::seed(20260101);

    Sound::resetState();
    Sound::initNewVersion();
    const size_t built = Sound::songNames.size();
    if (built != Sound::notation2.size() || built < 68) __builtin_trap();
    Sound::productSequence(-1);
    for (int i = 0; i < 40; ++i) Sound::playPiano();
    checkOnlyNotesPlayed();

    // A song saved now is in the next list, whatever the file held before.
    Sound::save2Unlocked("fuzz song", "(HJL)M");
    Sound::resetState();
    Sound::initNewVersion();
    if (built - 68 < static_cast<size_t>(Sound::kMaxAddedSongs) &&
        std::find(Sound::songNames.begin(), Sound::songNames.end(), "fuzz song") == Sound::songNames.end())
        __builtin_trap();
    Sound::resetState();
    FuzzWorld::endInput();
    return 0;
}

// The added-songs list "/music" in the writable folder as a damaged or hostile file may hold it:
// the song list built from it, a song saved into it, and the piano walking the result.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoundWorld.h"
#include "core/game/SongTable.h"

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
    if (built != Sound::notation2.size() || built < static_cast<size_t>(kNewSongCount + kClassicSongCount)) __builtin_trap();
    Sound::productSequence(-1);
    for (int i = 0; i < 40; ++i) Sound::playPiano();
    checkOnlyNotesPlayed();

    // A song saved now (its title from the server: here the input's last bytes) joins the next
    // list, and every song the list held before stays in it.
    const std::vector<std::string> before(Sound::songNames.begin() + kNewSongCount,
                                          Sound::songNames.end() - kClassicSongCount);
    const size_t tail = size < 12 ? size : 12;
    std::string title(reinterpret_cast<const char*>(data + size - tail), tail);
    title = title.c_str();
    if (title.empty()) title = "fuzz song";
    Sound::save2Unlocked(title.c_str(), "(HJL)M");
    Sound::resetState();
    Sound::initNewVersion();
    auto has = [](const std::string& name) {
        return std::find(Sound::songNames.begin(), Sound::songNames.end(), name) != Sound::songNames.end();
    };
    for (const std::string& name : before) {
        if (!has(name)) __builtin_trap();
    }
    if (before.size() < static_cast<size_t>(Sound::kMaxAddedSongs) && !has(title)) __builtin_trap();
    Sound::resetState();
    FuzzWorld::endInput();
    return 0;
}

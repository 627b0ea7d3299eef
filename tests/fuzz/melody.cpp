// The piano stepping through arbitrary melodies (the activity song from the server, added songs):
// any run of characters, chords open or empty, any play-order request, songs handing over.
#include <vector>

#include "SoundWorld.h"

namespace {

std::vector<std::string> s_names;
std::vector<std::string> s_melodies;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startSoundWorld();
    Sound::resetState();
    Sound::initNewVersion();
    s_names = Sound::songNames;
    s_melodies = Sound::notation2;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t how = in.byte();
    const int hits = in.byte();
    engine::Random::seed(20260101);
    Sound::resetState();
    Sound::songNames = s_names;
    Sound::notation2 = s_melodies;
    Sound::setSongSeqenceType(how & 1);

    // First the special melody, then melodies for the first songs of the order (the classics).
    const std::string special = in.part('\n');
    for (size_t i = 34; i < Sound::notation2.size() && !in.empty(); ++i) Sound::notation2[i] = in.part('\n');
    Sound::lockMusic(true, special);
    const int requests[] = {-1, -2, -3, static_cast<int>(how >> 2) - 8};
    Sound::productSequence(requests[(how >> 1) & 3]);
    for (int i = 0; i < hits; ++i) {
        Sound::playPiano();
        if (i == hits / 2 && (how & 0x40)) Sound::resetPiano((how & 0x80) != 0);
        if (i == hits / 3 && (how & 0x20)) Sound::lockMusic(false, std::string());
    }
    Sound::getCurrentMusic();
    checkOnlyNotesPlayed();
    FuzzWorld::endInput();
    return 0;
}

// The list of effects the game asked to play, for tests and headless runs to read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct RecordedEffect {
    std::string path;                   // the name as the game gave it
    unsigned id = 0;                    // the effect id returned; 0 when nothing played
    uint64_t callIndex = 0;             // counts every playEffect since the engine started
    uint64_t frame = 0;                 // the frame source's value at the call
    uint64_t mixedFrames = 0;           // frames the mixer had produced at the call
};

class SoundRecorder {
public:
    // Keeps the newest kCapacity entries, so a long headless run does not grow without end.
    static constexpr size_t kCapacity = 4096;

    void record(RecordedEffect entry);
    std::vector<RecordedEffect> entries() const;
    size_t size() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<RecordedEffect> m_entries;
};

}  // namespace engine

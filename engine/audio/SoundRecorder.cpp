// Bounded, thread-safe list of played effects.
#include "engine/audio/SoundRecorder.h"

namespace engine {

// Keeps entries in call order under one mutex, dropping the oldest once kCapacity is reached;
// readers get a copy, so they can walk it while other threads go on recording.
void SoundRecorder::record(RecordedEffect entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.size() >= kCapacity) m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

std::vector<RecordedEffect> SoundRecorder::entries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

size_t SoundRecorder::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void SoundRecorder::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

}  // namespace engine

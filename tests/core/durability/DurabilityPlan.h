// What the killed writer writes, step by step, so that the test can tell from a step's number
// alone which keys, values, files and songs it left behind.
#pragma once

#include <string>
#include <vector>

namespace durability {

constexpr int kKeyCount = 97;
constexpr int kSongCount = 60;
constexpr const char* kDownloadTag = "cover.png";

// The keys one store step writes in one flush: one to four of them, one in three steps also a
// key of non-ASCII text, as song titles are.
inline std::vector<std::string> keysOfStep(int step) {
    std::vector<std::string> keys;
    const int count = 1 + step % 4;
    for (int j = 0; j < count; ++j) keys.push_back("k" + std::to_string((step * 7 + j * 13) % kKeyCount));
    if (step % 3 == 0) keys.push_back("\xe6\x9b\xb2-" + std::to_string(step % 5));
    return keys;
}

// Long enough that the rows span many pages, and naming its step.
inline std::string valueOfStep(int step) { return "step " + std::to_string(step) + " " + std::string(180, 'v'); }

// The step a value names, or -1.
inline int stepOfValue(const std::string& value) {
    if (value.rfind("step ", 0) != 0) return -1;
    return std::atoi(value.c_str() + 5);
}

// One song per music step, its melody naming the step.
inline std::string songOfStep(int step) { return "Song " + std::to_string(step % kSongCount); }
inline std::string melodyOfStep(int step) { return "C5 D5 E5 " + std::to_string(step) + " " + std::string(60, 'G'); }

// The two bodies the download alternates between, large enough that writing one takes a while.
inline std::string bodyOf(char version) {
    std::string body = std::string("picture ") + version + "\n";
    body.resize(1 << 20, version);
    return body;
}

}  // namespace durability

// Sound files made by the tests themselves in a temporary folder of their own.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundtest {

// Gives audio tests a scratch directory and sound files generated into it. A TempFolder comes
// first, and the paths from its file() go to the writers. writeSineWav and writeConstantWav only
// build samples; writeWav puts the header before them and writeBytes stores the result. encode
// makes another format out of such a file by running ffmpeg, so haveFfmpeg is the check to make
// before it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marivel-audio-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null.
        buffer.push_back('\0');
        // On failure m_path stays empty, which tells the destructor to remove nothing.
        if (mkdtemp(buffer.data())) m_path = buffer.data();
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit PCM WAV of interleaved samples.
inline void writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + samples.size() * 2);
    // Low byte first whatever the machine, as WAV wants: 44100 (0xAC44) is stored as 44 AC 00 00.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i])); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44: 100 stereo frames are
    // 400 data bytes and give 436.
    tag("RIFF"); put32(36 + dataBytes); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate)); put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2)); put16(16);
    tag("data"); put32(dataBytes);
    for (int16_t s : samples) put16(static_cast<uint16_t>(s));
    writeBytes(path, bytes);
}

// A mono sine burst at the given rate.
inline void writeSineWav(const std::string& path, double seconds, int rate, double hertz = 440.0) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // A peak of 16000 stays well inside int16_t, so the cast cannot overflow.
        samples[i] = static_cast<int16_t>(std::lrint(16000.0 * std::sin(2 * M_PI * hertz * static_cast<double>(i) / rate)));
    }
    writeWav(path, samples, rate, 1);
}

// Stereo at the mixer rate with every sample equal: mixes add up exactly.
inline void writeConstantWav(const std::string& path, int frames, int16_t value) {
    writeWav(path, std::vector<int16_t>(static_cast<size_t>(frames) * 2, value), 44100, 2);
}

inline bool haveFfmpeg() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

// Encodes with the ffmpeg command; the codec follows the target's extension.
inline bool encode(const std::string& from, const std::string& to) {
    // -nostdin and -y keep ffmpeg from waiting for an answer when the target already exists.
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -i '" + from + "' '" + to + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace soundtest

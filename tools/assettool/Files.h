// Whole-file reading and writing for the asset tool; writes go through a temporary name and a
// rename, so a stopped build never leaves half a resource behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettool {

class Files {
public:
    static bool readAll(const std::string& path, std::vector<uint8_t>& out);
    static bool writeAll(const std::string& path, const void* data, size_t size);
    static bool exists(const std::string& path);
    // Creates the folder and its parents; true when it is there afterwards.
    static bool makeFolders(const std::string& path);
    static std::string join(const std::string& folder, const std::string& name);
    // 64-bit FNV-1a, chained through seed: good enough to notice a changed input.
    static uint64_t hash(const void* data, size_t size, uint64_t seed = 1469598103934665603ull);
};

}  // namespace assettool

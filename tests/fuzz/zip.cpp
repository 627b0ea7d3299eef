// Zip archives (downloaded packs) read in memory through libzip: nothing that reads well names an
// entry outside the folder it would be extracted to, or holds more than the size limit.
#include <vector>

#include "FuzzWorld.h"
#include "engine/storage/ZipArchive.h"

namespace {
constexpr uint64_t kLimit = 1u << 20;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> archive(data, data + size);
    std::vector<engine::ZipArchive::Entry> entries;
    if (engine::ZipArchive::readAll(archive, entries, kLimit)) {
        for (const engine::ZipArchive::Entry& entry : entries) {
            const std::string& name = entry.m_sName;
            if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) __builtin_trap();
            const std::string wrapped = "/" + name + "/";
            if (wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos) __builtin_trap();
            if (entry.m_data.size() > kLimit || (entry.m_bFolder && !entry.m_data.empty())) __builtin_trap();
        }
    } else if (!entries.empty()) {
        __builtin_trap();
    }
    FuzzWorld::endInput();
    return 0;
}

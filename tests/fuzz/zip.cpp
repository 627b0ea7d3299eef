// Zip archives (downloaded packs) read in memory: nothing that reads well names an entry outside
// the folder it would be extracted to; raw deflate streams stay within their limit.
#include <vector>

#include "FuzzWorld.h"
#include "core/util/ZipArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> archive(data, data + size);
    std::vector<ZipArchive::Entry> entries;
    if (ZipArchive::readAll(archive, entries)) {
        for (const ZipArchive::Entry& entry : entries) {
            const std::string& name = entry.m_sName;
            if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) __builtin_trap();
            const std::string wrapped = "/" + name + "/";
            if (wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos) __builtin_trap();
        }
    }
    std::vector<unsigned char> out;
    ZipArchive::inflate(data, size, 1u << 20, out);
    if (out.size() > (1u << 20)) __builtin_trap();
    FuzzWorld::endInput();
    return 0;
}

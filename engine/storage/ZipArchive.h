// Reads zip archives through libzip and extracts them safely: an entry name can never reach
// outside the target folder, and no entry grows past the size limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ZipArchive {
public:
    struct Entry {
        std::string m_sName;
        std::vector<unsigned char> m_data;  // empty for a folder entry
        bool m_bFolder = false;
    };

    // An entry larger than this (declared or actual) refuses the archive.
    static constexpr uint64_t kMaxEntrySize = 256u * 1024u * 1024u;

    // Every entry of an archive held in memory, in directory order; false (one log line) for a
    // damaged archive, an encrypted entry or one packed other than stored or deflated, an entry
    // larger than maxEntrySize or than it says, a checksum mismatch, or an entry name that is
    // absolute, holds "." or ".." parts, a backslash or a control character.
    static bool readAll(const std::vector<unsigned char>& archive, std::vector<Entry>& entries,
                        uint64_t maxEntrySize = kMaxEntrySize);
    // Extracts every entry under the folder (its text is prefixed to each name); names
    // ending in "/" become folders. Nothing is written unless the whole archive reads well.
    static bool extractAll(const std::string& zipPath, const std::string& folder);
};

}  // namespace engine

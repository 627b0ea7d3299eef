// Reads zip archives (stored and deflated entries) without any outside library, and
// extracts them safely: an entry name can never reach outside the target folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZipArchive {
public:
    struct Entry {
        std::string m_sName;
        std::vector<unsigned char> m_data;  // empty for a folder entry
        bool m_bFolder = false;
    };

    // An entry larger than this (declared or actual) refuses the archive.
    static constexpr uint32_t kMaxEntrySize = 256u * 1024u * 1024u;

    // Every entry of an archive held in memory, in directory order; false (logged) for a
    // damaged archive, an unsupported feature (encryption, zip64, other methods), a size or
    // checksum mismatch, or an entry name that is absolute or holds "..".
    static bool readAll(const std::vector<unsigned char>& archive, std::vector<Entry>& entries);
    // Extracts every entry under the folder (its text is prefixed to each name); names
    // ending in "/" become folders. Nothing is written unless the whole archive reads well.
    static bool extractAll(const std::string& zipPath, const std::string& folder);

    // A raw deflate stream, as zip stores it; false when it is damaged or would grow past
    // `limit` bytes.
    static bool inflate(const unsigned char* in, size_t length, size_t limit, std::vector<unsigned char>& out);
    static uint32_t crc32(const unsigned char* data, size_t length);
};

// Zip reading. Archives come from downloads: libzip reads the format (and checks its structure,
// the local headers against the directory, and every entry's checksum); the names and sizes it
// reports are checked here before anything is kept.
#include "engine/storage/ZipArchive.h"

#include <zip.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kEndRecordSize = 22;     // the smallest archive: an end record, no entries

// Relative, no "." or ".." part, no empty part inside, no backslash, no control character.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "." || part == "..") return false;
        if (part.empty() && slash != std::string::npos && slash + 1 != name.size()) return false;  // "a//b"
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

bool refuse(const char* why, const char* detail = nullptr) {
    if (detail) {
        log(LogLevel::Warning, "ZipArchive: archive refused: %s (%s)", why, detail);
    } else {
        log(LogLevel::Warning, "ZipArchive: archive refused: %s", why);
    }
    return false;
}

// libzip's error as one of ours: a checksum failure is named as such, the rest is damage.
bool refuseFor(zip_error_t* error) {
    const bool checksum = zip_error_code_zip(error) == ZIP_ER_CRC;
    return refuse(checksum ? "checksum mismatch" : "damaged archive", zip_error_strerror(error));
}

// The whole entry, read no further than its declared size allows.
bool readEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t declared, std::vector<unsigned char>& out) {
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) return refuseFor(zip_get_error(zip));
    bool ok = true;
    unsigned char chunk[kReadChunk];
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) {
            ok = refuseFor(zip_file_get_error(file));
            break;
        }
        if (n == 0) break;
        if (static_cast<zip_uint64_t>(n) > declared - out.size()) {
            ok = refuse("an entry larger than it says");
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    if (ok && out.size() != declared) ok = refuse("an entry smaller than it says");
    zip_fclose(file);
    return ok;
}

bool readEntries(zip_t* zip, uint64_t maxEntrySize, std::vector<ZipArchive::Entry>& found) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &st) != 0) return refuseFor(zip_get_error(zip));
        const zip_uint64_t need = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if ((st.valid & need) != need || !st.name) return refuse("an entry without name or size");
        ZipArchive::Entry entry;
        entry.m_sName = st.name;
        if (!safeName(entry.m_sName)) return refuse("an entry name leaves the folder");
        if (st.encryption_method != ZIP_EM_NONE) return refuse("encrypted entry");
        if (st.size > maxEntrySize) return refuse("entry too large");
        entry.m_bFolder = entry.m_sName.back() == '/';
        if (entry.m_bFolder) {
            if (st.size != 0) return refuse("a folder entry with data");
        } else if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
            return refuse("unsupported compression method");
        }
        if (!readEntry(zip, index, st.size, entry.m_data)) return false;
        found.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool ZipArchive::readAll(const std::vector<unsigned char>& archive, std::vector<Entry>& entries, uint64_t maxEntrySize) {
    entries.clear();
    // libzip takes no bytes at all for an empty archive; a download cut to nothing is damage.
    if (archive.size() < kEndRecordSize) return refuse("too short");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.empty() ? nullptr : archive.data(), archive.size(), 0, &error);
    if (!source) {
        refuseFor(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        zip_source_free(source);
        refuseFor(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    std::vector<Entry> found;
    const bool ok = readEntries(zip, maxEntrySize, found);
    zip_discard(zip);   // also frees the source; nothing was changed
    if (ok) entries.swap(found);
    return ok;
}

bool ZipArchive::extractAll(const std::string& zipPath, const std::string& folder) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(zipPath)) {
        log(LogLevel::Warning, "ZipArchive: no archive at '%s'", zipPath.c_str());
        return false;
    }
    const std::vector<unsigned char> archive = files->getDataFromFile(zipPath);
    std::vector<Entry> entries;
    if (!readAll(archive, entries)) return false;
    for (const Entry& entry : entries) {
        const std::string path = folder + entry.m_sName;
        if (entry.m_bFolder) {
            if (!files->createDirectory(path)) return false;
            continue;
        }
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0 && !files->createDirectory(path.substr(0, slash))) return false;
        if (!files->writeDataToFile(entry.m_data.data(), entry.m_data.size(), path)) return false;
    }
    return true;
}

}  // namespace engine

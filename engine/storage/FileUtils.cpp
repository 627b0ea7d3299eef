// Search-path lookup, the writable folder and atomic whole-file writes on POSIX calls.
#include "engine/storage/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/LogText.h"

namespace engine {

namespace {

// Finds, reads and writes files for the engine. Names go through fullPathForFilename, which
// searches the configured folders and remembers hits; reading, size and existence checks build on
// it, while writes, renames and removals take the path as given. Whole-file writes go to a
// temporary file that is synced and then renamed over the target. m_mutex guards the search paths,
// the resource root, the lookup cache and the writable folder. It is not recursive, so a method
// holding it must not call one that locks it; lookUp and writablePathLocked expect it to be held
// already.
constexpr size_t kMaxNamePart = 255;  // NAME_MAX on every file system we meet

FileUtils* g_pInstance = nullptr;
// Guards the instance pointer alone; the object's own state has its own mutex.
std::mutex g_instanceMutex;

std::string withSlash(const std::string& path) {
    // An empty path stays empty: a slash would turn "the resource root itself" into the root of
    // the file system.
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts and a folder or device does
    // not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "save.dat" gives ".", "/save.dat" gives "/", and "/data/save.dat" gives "/data", so the
    // result can be opened as a folder in each case.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may accept fewer bytes than asked, so the loop advances by what was taken. On failure
// errno is left for the caller to read. With size 0 the data pointer is not touched and may be
// null.
bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable only once the folder holding the entry is synced.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken effect here, so a folder that cannot be synced is not turned
    // into a failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes the folder and any missing parents; false with what went wrong in `why`.
bool makeDirectories(const std::string& path, mode_t mode, std::string& why) {
    if (path.empty()) {
        why = "empty name";
        return false;
    }
    std::string partial;
    size_t pos = 0;
    // Walks the prefixes: "/a/b" yields an empty prefix, which is skipped, then "/a", then "/a/b".
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        partial = path.substr(0, next);
        pos = next + 1;
        if (partial.empty()) continue;  // the leading '/'
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                why = "'" + logText(partial) + "' is a file, not a folder";
                return false;
            }
            continue;
        }
        // EEXIST is tolerated because another thread or process may create the folder between the
        // stat and the mkdir.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    // The tolerated EEXIST does not tell what kind of entry exists, so the finished path is
    // checked once more.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "'" + logText(path) + "' is a file, not a folder";
        return false;
    }
    return true;
}

// Relative values in the environment are ignored, since the folder would otherwise depend on the
// working directory. The result ends with a slash, which writablePathLocked relies on when it
// strips one character.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "marivel/";
    const char* home = std::getenv("HOME");
    std::string base;
    if (home && home[0] == '/') {
        base = home;
    } else if (struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = "/tmp";
    }
    return withSlash(base) + ".local/share/marivel/";
}

}  // namespace

// The lock covers creation, not later use: destroyInstance must not run while another thread still
// works with the returned pointer.
FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_pInstance) g_pInstance = new FileUtils();
    return g_pInstance;
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_pInstance;
    g_pInstance = nullptr;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& p : paths) m_searchPaths.push_back(withSlash(p));
    // Remembered hits depend on the folders and their order, so a change to either makes the whole
    // cache stale.
    m_fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string p = withSlash(path);
    // lookUp takes the first match, so a folder put in front overrides files of the same name in
    // the later ones.
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), p);
    } else {
        m_searchPaths.push_back(p);
    }
    m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied while the lock is held; a reference would let the caller read the list during a
    // change.
    return m_searchPaths;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sResourceRoot = withSlash(path);
    m_fullPathCache.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sResourceRoot;
}

// Call with m_mutex held. With the root "/data/" and the folders "hd/" and "/mods/", the name
// "a.png" is tried as "/data/hd/a.png", "/mods/a.png" and finally "/data/a.png". An empty result
// means not found.
std::string FileUtils::lookUp(const std::string& name) const {
    for (const std::string& folder : m_searchPaths) {
        std::string candidate = (isAbsolutePath(folder) ? folder : m_sResourceRoot + folder) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = m_sResourceRoot + name;
    if (isRegularFile(candidate)) return candidate;
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    // An absolute path is returned without checking that the file exists.
    if (name.empty() || isAbsolutePath(name)) return name;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_fullPathCache.find(name);
    // A hit is not checked against the disk again.
    if (it != m_fullPathCache.end()) return it->second;
    std::string found = lookUp(name);
    // Callers get no failure signal from this: the unchanged name comes back, and opening or
    // testing it reveals the miss.
    if (found.empty()) return name;  // not cached: the file may appear later (downloads)
    m_fullPathCache.emplace(name, found);
    return found;
}

// Needed after resource files are moved, deleted or added in an earlier search folder, because
// remembered paths would hide the change.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& name) {
    if (name.empty()) return false;
    // A relative name that the lookup misses comes back unchanged, so it is tested against the
    // working directory too.
    return isRegularFile(fullPathForFilename(name));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// -1 stands for missing, unreadable by stat or not a regular file, which keeps 0 free for an empty
// file.
int64_t FileUtils::getFileSize(const std::string& name) {
    if (name.empty()) return -1;
    struct stat st {};
    std::string path = fullPathForFilename(name);
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FileUtils::getContents(const std::string& name, std::string& out) {
    // Cleared up front so that a failure leaves no old text behind. For the same reason name must
    // not refer to the same string as out.
    out.clear();
    if (name.empty()) {
        log(LogLevel::Warning, "FileUtils: cannot read a file with an empty name");
        return false;
    }
    std::string path = fullPathForFilename(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log(LogLevel::Warning, "FileUtils: cannot read '%s': %s", logText(path).c_str(),
            std::strerror(errno));
        return false;
    }
    struct stat st {};
    // Opening a folder for reading succeeds, so the type is checked here, on the open descriptor
    // rather than by path, which could meanwhile name another file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log(LogLevel::Warning, "FileUtils: cannot read '%s': not a regular file",
            logText(path).c_str());
        return false;
    }
    // The size is a hint for the allocation; the loop reads until end of file, so a file that
    // grows or reports size 0 is still read through.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved at once, because close and the logging may change errno.
            int err = errno;
            ::close(fd);
            out.clear();
            log(LogLevel::Warning, "FileUtils: read of '%s' failed: %s", logText(path).c_str(),
                std::strerror(err));
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A failed read and an empty file both give an empty string; use getContents to tell them apart.
std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string text;
    getContents(name, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) {
    std::string text;
    if (!getContents(name, text)) return {};
    return std::vector<unsigned char>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) {
    return writeDataToFile(data.data(), data.size(), path);
}

// Readers of path see the old contents or the complete new ones. The order matters: write, set the
// mode, sync, close, rename, sync the folder. Renaming before the sync could leave the new name on
// incomplete data after a crash.
bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) {
    if (path.empty() || path.back() == '/') {
        log(LogLevel::Warning, "FileUtils: refused to write to '%s': not a file path",
            logText(path).c_str());
        return false;
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string tmpl = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        log(LogLevel::Warning, "FileUtils: cannot write '%s': %s", logText(path).c_str(),
            std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
    int err = ok ? 0 : errno;
    // mkostemp creates the file readable by its owner alone; fchmod widens that and is not reduced
    // by the umask.
    if (ok && ::fchmod(fd, 0644) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Closes even after an earlier failure so the descriptor does not leak, but keeps the first
    // error for the log.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        log(LogLevel::Warning, "FileUtils: write of '%s' failed, old contents kept: %s",
            logText(path).c_str(), std::strerror(err));
        return false;
    }
    syncFolder(parentOf(path));
    return true;
}

// Run this while no write to the folder is under way: a live temporary file matches the pattern
// too, and deleting it would make that write's rename fail. Subfolders are not entered.
int FileUtils::removeStaleTemporaryFiles(const std::string& folder) {
    static const std::string kMark = ".tmp-";
    constexpr size_t kRandomPart = 6;   // what mkostemp puts in place of the X's
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    int removed = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= kMark.size() + kRandomPart) continue;
        // For "save.dat.tmp-a1B2c3", 19 characters long, the mark is expected at 19 - 6 - 5 = 8.
        // The length test above demands at least one character before it.
        const size_t mark = name.size() - kRandomPart - kMark.size();
        if (name.compare(mark, kMark.size(), kMark) != 0) continue;
        bool random = true;
        for (size_t i = name.size() - kRandomPart; i < name.size(); ++i) random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (!random || ::lstat((base + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink((base + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) {
        log(LogLevel::Info, "FileUtils: removed %d temporary file(s) left by interrupted writes in '%s'", removed,
            logText(folder).c_str());
    }
    return removed;
}

bool FileUtils::removeFile(const std::string& path) {
    if (path.empty() || ::unlink(path.c_str()) != 0) {
        log(LogLevel::Warning, "FileUtils: cannot remove '%s': %s", logText(path).c_str(),
            path.empty() ? "empty name" : std::strerror(errno));
        return false;
    }
    return true;
}

// An existing file at newPath is replaced, and a move to another file system fails.
bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) {
    if (oldPath.empty() || newPath.empty() || ::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        log(LogLevel::Warning, "FileUtils: cannot rename '%s' to '%s': %s",
            logText(oldPath).c_str(), logText(newPath).c_str(),
            (oldPath.empty() || newPath.empty()) ? "empty name" : std::strerror(errno));
        return false;
    }
    syncFolder(parentOf(newPath));
    return true;
}

// A folder that already exists counts as success. A relative path starts at the working directory,
// not at the search paths or the writable folder.
bool FileUtils::createDirectory(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::string why;
    if (!makeDirectories(trimmed, 0755, why)) {
        log(LogLevel::Warning, "FileUtils: cannot create folder '%s': %s", logText(path).c_str(), why.c_str());
        return false;
    }
    return true;
}

// Call with m_mutex held. The default is worked out and created on the first request; if creation
// fails, the path is still kept and returned, so later writes report their own errors.
std::string FileUtils::writablePathLocked() {
    if (m_sWritablePath.empty()) {
        m_sWritablePath = defaultWritablePath();
        std::string trimmed = m_sWritablePath.substr(0, m_sWritablePath.size() - 1);
        std::string why;
        if (!makeDirectories(trimmed, 0700, why)) {
            log(LogLevel::Error, "FileUtils: cannot create the writable folder '%s': %s",
                logText(m_sWritablePath).c_str(), why.c_str());
        }
    }
    return m_sWritablePath;
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return writablePathLocked();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.empty()) {
        m_sWritablePath.clear();  // back to the default on the next ask
        return;
    }
    m_sWritablePath = withSlash(path);
    // Drops the trailing slash for the folder walk, except for "/" itself, which would become
    // empty and be refused.
    std::string trimmed = m_sWritablePath.size() > 1
                              ? m_sWritablePath.substr(0, m_sWritablePath.size() - 1)
                              : m_sWritablePath;
    std::string why;
    if (!makeDirectories(trimmed, 0700, why)) {
        log(LogLevel::Error, "FileUtils: cannot create the writable folder '%s': %s",
            logText(m_sWritablePath).c_str(), why.c_str());
    }
}

// Returns an empty string for a refused name, so callers must test for that before using the
// result. The folders inside an accepted name are not created here.
std::string FileUtils::resolveInWritable(const std::string& name, bool allowSubfolders) {
    const char* why = nullptr;
    if (name.empty()) {
        why = "empty name";
    } else if (name[0] == '/') {
        why = "absolute path";
    } else {
        // Taken as unsigned so that UTF-8 bytes from 0x80 up pass; as negative values they would
        // fall below 0x20. A NUL is refused because the C calls would cut the name there.
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7f) {
                why = c == 0 ? "NUL in name" : "control character in name";
                break;
            }
            if (c == '\\') {
                why = "backslash in name";
                break;
            }
            if (c == '/' && !allowSubfolders) {
                why = "path separator in a bare file name";
                break;
            }
        }
    }
    if (!why) {
        size_t start = 0;
        // The <= lets a trailing slash produce a last empty part, so "saves/" is refused like
        // "a//b", while "saves/slot1.dat" passes when subfolders are allowed.
        while (start <= name.size()) {
            size_t end = name.find('/', start);
            if (end == std::string::npos) end = name.size();
            std::string part = name.substr(start, end - start);
            if (part.empty()) {
                why = "empty path part";
            } else if (part == "." || part == "..") {
                why = "'.' or '..' in name";
            } else if (part.size() > kMaxNamePart) {
                why = "name part too long";
            }
            if (why) break;
            start = end + 1;
        }
    }
    if (why) {
        log(LogLevel::Warning, "FileUtils: refused outside name '%s': %s", logText(name).c_str(),
            why);
        return std::string();
    }
    // Locked this late because the checks above read nothing but the arguments.
    std::lock_guard<std::mutex> lock(m_mutex);
    return writablePathLocked() + name;
}

}  // namespace engine

// The engine's file access: resource search paths, the writable folder, whole-file reads and
// crash-safe whole-file writes. Safe to call from worker threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance starts again from the defaults (tests use this).
    static void destroyInstance();

    // --- Resource lookup -------------------------------------------------------------------
    // Folders tried in order by fullPathForFilename. Relative entries resolve against the
    // resource root; "" means the root itself. Each stored entry ends with '/'. The root is
    // always tried last, after every search path. Changing the list clears the cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // The folder relative search paths hang from; "" (the default) is the working directory.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // An absolute name comes back as it is. A relative one becomes the first search path
    // (then the root) under which a regular file of that name exists; when none has it, the
    // name comes back unchanged. Hits are cached until purgeCachedEntries or a path change.
    std::string fullPathForFilename(const std::string& name);
    void purgeCachedEntries();
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // A regular file, by resource name or absolute path.
    bool isFileExist(const std::string& name);
    bool isDirectoryExist(const std::string& path) const;
    // Size in bytes of the file the name resolves to; -1 when there is none.
    int64_t getFileSize(const std::string& name);

    // --- Whole-file reads (names go through fullPathForFilename) ---------------------------
    // Empty when the file cannot be read (logged).
    std::string getStringFromFile(const std::string& name);
    std::vector<unsigned char> getDataFromFile(const std::string& name);
    // Tells a failed read (logged once, false) apart from an empty file (true, empty text).
    bool getContents(const std::string& name, std::string& out);

    // --- Writes (paths are used as given: absolute, or relative to the working directory) --
    // Written to a temporary file beside the target, synced, then renamed over it, so the
    // target holds either the old or the new contents, never part of one.
    bool writeStringToFile(const std::string& text, const std::string& path);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path);
    bool writeDataToFile(const void* data, size_t size, const std::string& path);
    bool removeFile(const std::string& path);
    // Removes the temporary files that writes interrupted by a crash or a kill left in the
    // folder (not its subfolders): "<name>.tmp-" and six letters or digits. Only safe while no
    // write into the folder runs, so the launch calls it. Returns how many went (one log line).
    int removeStaleTemporaryFiles(const std::string& folder);
    bool renameFile(const std::string& oldPath, const std::string& newPath);
    // Creates missing parents too; mode 0755 less the umask, never world-writable.
    bool createDirectory(const std::string& path);

    // --- The writable folder ---------------------------------------------------------------
    // Ends with '/'. Default: $XDG_DATA_HOME/marivel/ or ~/.local/share/marivel/, made 0700.
    std::string getWritablePath();
    // Used by tests and the desktop runner; the folder is created when missing.
    void setWritablePath(const std::string& path);
    // Maps a name that came from outside (server, host, stored data) to a path inside the
    // writable folder. Refused with a log line and "" when the name is empty, absolute, holds
    // NUL or another control character, a "." or ".." part, a backslash, a part longer than
    // 255 bytes, or (unless allowSubfolders) any '/'. Never returns a path outside the folder.
    std::string resolveInWritable(const std::string& name, bool allowSubfolders = false);

private:
    FileUtils() = default;

    std::string lookUp(const std::string& name) const;     // m_mutex held
    std::string writablePathLocked();                        // m_mutex held

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;                 // each ends with '/'
    std::string m_sResourceRoot;                            // "" or ends with '/'
    std::string m_sWritablePath;                            // "" until first asked or set
    std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace engine

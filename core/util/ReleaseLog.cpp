// Diagnostic log files. Off by default because the lines may hold anything a developer
// chose to log; when on, only the owner can read them.
#include "core/util/ReleaseLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

std::atomic<bool> s_bEnabled{false};
std::mutex s_mutex;
std::string s_sFolder = "log";  // relative to the writable folder; guarded by s_mutex

std::string folderLocked() {
    std::string folder = engine::FileUtils::getInstance()->resolveInWritable(s_sFolder, true);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool plainName(const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* c = name; *c; ++c) {
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) return false;
    }
    return std::strlen(name) <= 200;
}

template <class T> void logNumber(T number) {
    std::ostringstream text;
    text << number;
    ReleaseLog::logFile(text.str().c_str(), "log");
}

}  // namespace

void ReleaseLog::setEnabled(bool on) { s_bEnabled.store(on); }

bool ReleaseLog::isEnabled() { return s_bEnabled.load(); }

bool ReleaseLog::setLogFolder(const std::string& relativeFolder) {
    if (engine::FileUtils::getInstance()->resolveInWritable(relativeFolder, true).empty()) return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_sFolder = relativeFolder;
    return true;
}

std::string ReleaseLog::getLogFolder() {
    std::lock_guard<std::mutex> lock(s_mutex);
    return folderLocked();
}

void ReleaseLog::logFile(const char* message, const char* name) {
    if (!isEnabled()) return;
    if (!plainName(name)) {
        engine::log(engine::LogLevel::Warning, "ReleaseLog: refused log name");
        return;
    }
    const struct tm now = engine::Clock::localTime();
    char clock[32];
    std::snprintf(clock, sizeof clock, "%d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    std::string line = std::string("[") + clock + "] " + (message ? message : "") + "\r\n";

    std::lock_guard<std::mutex> lock(s_mutex);
    const std::string folder = folderLocked();
    if (folder.empty() || !mkdirs(folder.c_str())) return;
    const std::string path = folder + name + ".txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);  // a file left by an older build may be wider
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

void ReleaseLog::logFile(int number) { logNumber(number); }

void ReleaseLog::logFile(long long number) { logNumber(number); }

void ReleaseLog::logFile(double number) { logNumber(number); }

bool ReleaseLog::mkdirs(const char* path) {
    if (!path || !*path) {
        engine::log(engine::LogLevel::Warning, "strlen(dir) is 0 or dir is NULL.");
        return false;
    }
    const std::string full = path;
    for (size_t at = 1; at <= full.size(); ++at) {
        if (at != full.size() && full[at] != '/') continue;
        const std::string level = full.substr(0, at);
        if (level.empty() || level.back() == '/') continue;
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

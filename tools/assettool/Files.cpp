// File helpers of the asset tool. Paths are passed as plain strings to the system calls only.
#include "tools/assettool/Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace assettool {

// Moves whole files between disk and memory, and supplies the folder, path and hash helpers around
// that. No state is kept between calls. Reading appends chunks until read returns 0, so an empty
// file succeeds with an empty vector, while an error part way leaves the bytes read so far in the
// output. Both loops retry a call interrupted by a signal.
bool Files::readAll(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

bool Files::writeAll(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "marivel_assets: cannot write %s\n", temp.c_str());
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        // write may take fewer bytes than asked, so the pointer and the remaining count advance by
        // what it reports.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            std::fprintf(stderr, "marivel_assets: write failed for %s\n", temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A delayed write error can surface at close, so the rename happens only after close succeeds.
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        std::fprintf(stderr, "marivel_assets: cannot put %s in place\n", path.c_str());
        return false;
    }
    return true;
}

bool Files::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::makeFolders(const std::string& path) {
    // Starting at 1 skips a leading slash: "/res/png" makes "/res", then "/res/png".
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also reported when a plain file has the name, so the final check insists on a
    // folder. An empty path fails here.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Files::join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Passing one result as the next seed equals hashing the joined bytes, so "ab" then "c" matches
// "a" then "bc". Size 0 returns the seed.
uint64_t Files::hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace assettool

// Reads /proc/self/smaps: resident kB of every mapping, by what is mapped there.
#include "desktop/MemoryReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/render/GlHeapMeter.h"

namespace desktop {

namespace {

bool isLibrary(const std::string& path) {
    // ".so" may stand anywhere in the path, so a versioned name such as "libc.so.6" counts. The
    // leading '/' keeps out names the kernel makes up, such as "[vdso]".
    return path.find(".so") != std::string::npos && path[0] == '/';
}

// The mapped file of a maps or smaps header line ("" for anonymous memory).
std::string mappedPath(const std::string& line) {
    // The five fields before the path are read one by one and the rest of the line is taken whole,
    // so a path with spaces survives. Only the padding before it is cut off, and a line with
    // nothing after the inode gives "".
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode;
    std::getline(fields, path);
    const size_t start = path.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace

long MemoryReport::residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // For "VmRSS:   1234 kB" strtol skips the blanks and stops before the unit, giving
            // 1234. The result stays 0 if the file cannot be opened or has no such line.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Has to run before the GL driver is loaded, since libraries that are not in this set are later
// counted as the driver's. A library mapped in several pieces is held once.
void MemoryReport::noteLibrariesBeforeGl() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::string path = mappedPath(line);
        if (isLibrary(path)) m_librariesBeforeGl.insert(path);
    }
    m_bNoted = true;
}

std::string MemoryReport::describe() const {
    long libraries = 0, driverLibraries = 0, anonymous = 0, other = 0;
    std::ifstream smaps("/proc/self/smaps");
    std::string line, path;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        // A header starts with the address range; the fields after it start with a capital.
        if (!(line[0] >= 'A' && line[0] <= 'Z')) {
            path = mappedPath(line);
            continue;
        }
        // The size belongs to the mapping whose header was read last, which is why path is kept
        // between lines.
        if (line.compare(0, 4, "Rss:") != 0) continue;
        const long kb = std::strtol(line.c_str() + 4, nullptr, 10);
        if (isLibrary(path)) {
            libraries += kb;
            // Without the earlier note there is nothing to compare with, so the driver's share
            // stays 0 and the whole sum is reported as the game's.
            if (m_bNoted && !m_librariesBeforeGl.count(path)) driverLibraries += kb;
        } else if (path.empty() || path[0] == '[') {
            anonymous += kb;
        } else {
            other += kb;
        }
    }
    char text[320];
    if (engine::GlHeapMeter::isEnabled()) {
        // The meter's figures are divided by 1024 to match the kB of the other numbers. A heap of
        // 10240 kB with 4096 kB from the driver leaves 6144 kB for the game.
        const long long heap = static_cast<long long>(engine::GlHeapMeter::heapInUse()) / 1024;
        const long long driver = engine::GlHeapMeter::driverBytes() / 1024;
        std::snprintf(text, sizeof text,
                      "resident %ld kB: heap %lld kB (the game's %lld kB, the GL driver's %lld kB), anonymous %ld kB, "
                      "libraries %ld kB (the GL driver's %ld kB, the game's %ld kB), other files %ld kB",
                      residentKilobytes(), heap, heap - driver, driver, anonymous, libraries, driverLibraries,
                      libraries - driverLibraries, other);
    } else {
        // The total is read separately, after the mappings were summed, so it can differ a little
        // from the sum of the parts.
        std::snprintf(text, sizeof text,
                      "resident %ld kB: anonymous %ld kB, libraries %ld kB (the GL driver's %ld kB, the game's %ld kB), "
                      "other files %ld kB",
                      residentKilobytes(), anonymous, libraries, driverLibraries, libraries - driverLibraries, other);
    }
    return text;
}

}  // namespace desktop

// Memory figures; a missing, short or odd file reads as 0, never as a guess.
#include "core/util/KMemWatcher.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kReadLimit = 1023;

bool readHead(const std::string& path, char (&buf)[kReadLimit + 1]) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    const size_t n = std::fread(buf, 1, kReadLimit, file);
    std::fclose(file);
    buf[n] = '\0';
    return true;
}

long pageKilobytes() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? page / 1024 : 4;
}

}  // namespace

long KMemWatcher::getTotalMem() { return getTotalMemFrom("/proc/meminfo"); }

long KMemWatcher::getMemUsed(long* pResident, long* pData) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(getpid()));
    return getMemUsedFrom(path, pResident, pData);
}

long KMemWatcher::getTotalMemFrom(const std::string& path) {
    char buf[kReadLimit + 1];
    if (!readHead(path, buf)) return 0;
    for (char* c = buf; *c; ++c) {
        if (*c == '\n') {
            *c = '\0';  // only the first line counts
            break;
        }
    }
    char label[64], unit[16];
    long long number = 0;
    if (std::sscanf(buf, "%63s %lld %15s", label, &number, unit) != 3) return 0;
    if (strcasecmp(label, "MemTotal:") != 0 || strcasecmp(unit, "kb") != 0 || number < 0) return 0;
    return static_cast<long>(number);
}

long KMemWatcher::getMemUsedFrom(const std::string& path, long* pResident, long* pData) {
    char buf[kReadLimit + 1];
    if (!readHead(path, buf)) return 0;
    long size = 0, resident = 0, shared = 0;
    if (std::sscanf(buf, "%ld %ld %ld", &size, &resident, &shared) != 3) return 0;
    // Pages to kB by the real page size (4 kB on most devices, 16 kB on some).
    const long kb = pageKilobytes();
    if (pResident) *pResident = size * kb;
    if (pData) *pData = shared * kb;
    return resident * kb;
}

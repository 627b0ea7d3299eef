// The device's memory figures, read from the process file system.
#pragma once

#include <string>

class KMemWatcher {
public:
    // Total memory in kB from the first line of "/proc/meminfo" when it reads
    // "MemTotal: <n> kB" (label and unit in any case); 0 otherwise or when unreadable.
    static long getTotalMem();
    // From "/proc/<pid>/statm": answers the resident size in kB and, when given, writes the
    // total size and the shared size in kB; 0 (outputs untouched) when unreadable.
    static long getMemUsed(long* pResident, long* pData);

    // The same readings of another file, for tests and other process file systems.
    static long getTotalMemFrom(const std::string& path);
    static long getMemUsedFrom(const std::string& path, long* pResident, long* pData);
};

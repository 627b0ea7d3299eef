/*
 * Passes each analytics record to the file sink, counts it and, with echo on, also prints it as a
 * JSON line.
 */
#include "desktop/AnalyticsConsole.h"

#include <cstdio>

namespace desktop {

AnalyticsConsole::AnalyticsConsole(const std::string& path, bool echo)
    : m_file(path.empty() ? AnalyticsFileSink::defaultPath() : path), m_bEcho(echo) {}

void AnalyticsConsole::record(const AnalyticsEvent& event) {
    m_file.record(event);
    ++m_uRecords;
    if (m_bEcho) std::printf("analytics: %s\n", AnalyticsFileSink::toJsonLine(event).c_str());
}

}  // namespace desktop

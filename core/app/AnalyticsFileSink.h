// Analytics records as JSON lines appended to a file, one object per line.
#pragma once

#include <string>

#include "core/app/AnalyticsSink.h"

// Each line is written with one append, so lines of concurrent writers never interleave.
// Text that is not UTF-8 is mended (U+FFFD) so every line parses.
class AnalyticsFileSink : public AnalyticsSink {
public:
    static constexpr const char* kDefaultFileName = "analytics.jsonl";

    // The file in the engine's writable folder.
    static std::string defaultPath();
    explicit AnalyticsFileSink(std::string path = defaultPath());

    void record(const AnalyticsEvent& event) override;
    // The line record() appends, without its line feed.
    static std::string toJsonLine(const AnalyticsEvent& event);
    const std::string& path() const { return m_sPath; }

private:
    std::string m_sPath;
    bool m_bFailureLogged = false;  // one log line for a file that cannot be written
};

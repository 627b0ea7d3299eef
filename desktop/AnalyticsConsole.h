// The desktop's analytics: every record goes to "analytics.jsonl" of the writable folder, and in a
// window it is also printed, as host calls are, so a person sees what the game reports.
#pragma once

#include <string>

#include "core/app/AnalyticsFileSink.h"

namespace desktop {

class AnalyticsConsole : public AnalyticsSink {
public:
    // path "" : the file sink's default (the engine's writable folder).
    AnalyticsConsole(const std::string& path, bool echo);

    void record(const AnalyticsEvent& event) override;
    const std::string& path() const { return m_file.path(); }
    unsigned int getRecordCount() const { return m_uRecords; }

private:
    AnalyticsFileSink m_file;
    bool m_bEcho = false;
    unsigned int m_uRecords = 0;
};

}  // namespace desktop

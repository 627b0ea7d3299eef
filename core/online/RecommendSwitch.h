// Reads the switch section "scene_id_5" of the stored configuration and sends the daily report
// of which promoted packages are installed.
#pragma once

#include <cstdint>
#include <string>

#include "core/online/SwitchInfo.h"

class RecommendSwitch {
public:
    static constexpr const char* kSection = "scene_id_5";
    static constexpr const char* kReportTimeKey = "reportToastTimeInt";

    static RecommendSwitch* getInstance();

    // The switches of the stored configuration; the defaults outside its time window.
    SwitchInfo getSwitchInfo();
    std::string getConfigInfo(const std::string& section) const;
    void fonmatJson(const std::string& text);
    // Every switch back to its default; the time window is kept.
    void resetSwitchInfo();
    static int64_t isInTime(const std::string& start, const std::string& end);
    static int64_t StringToDatetime(const std::string& text);
    bool getIsTodayReport();
    void reportPackage();

    // Back to the start state (the defaults, no report noted); tests start from it.
    void reset() { *this = RecommendSwitch(); }

    void setCanShowMiddleNode(bool can) { m_bCanShowMiddleNode = can; }
    bool isCanShowMiddleNode() const { return m_bCanShowMiddleNode; }

private:
    RecommendSwitch() = default;

    SwitchInfo m_info;
    bool m_bReportedToday = false;
    bool m_bCanShowMiddleNode = false;
};

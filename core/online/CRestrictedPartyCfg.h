// The timed party event: switched and scheduled from the cloud; while now lies in one of its
// windows it is on and favours one of the twelve Arcade+ items.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CRestrictedPartyCfg {
public:
    static constexpr int kItemCount = 12;
    static constexpr const char* kDefaultDescKey = "RestrictedPartyDesc";

    // Made on first use, never freed.
    static CRestrictedPartyCfg* getInstance();
    // Points the platform facade's parser and the screens that show the party here.
    static void installHooks();

    // Windows in seconds since the epoch, both ends included; they accumulate over calls.
    void addRestrictedTime(int64_t start, int64_t end);
    // An empty desc takes the localised default; with windows the event is applied to now,
    // without any the on state and the item stay as they were.
    void updateConfig(bool on, int64_t start, int64_t end, const char* desc);

    bool isPartyRock() const { return m_bPartyRock; }
    int getRandomItemIndex() const { return m_nRandomItemIndex; }
    const std::string& getPartyDesc() const { return m_strPartyDesc; }
    size_t windowCount() const { return m_windows.size(); }

    // Back to the state of a fresh run (tests).
    void reset();

private:
    CRestrictedPartyCfg() = default;
    void apply(bool on);

    bool m_bPartyRock = false;
    int m_nRandomItemIndex = -1;
    std::string m_strPartyDesc;
    std::vector<std::pair<int64_t, int64_t>> m_windows;
};

// The sibling product's switches: a short text from its server, fetched at most every 300 s,
// that sets the full-screen ad thresholds and turns the sibling's icons on or off.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class CloudConfig : public engine::Ref {
public:
    static constexpr const char* kSwitchKey = "qx2_swith2";
    static constexpr const char* kRequestTimeKey = "qx2_swith_req2";
    static constexpr const char* kDownloadTag = "100";
    static constexpr int kRefreshSeconds = 300;
    static constexpr int kHomeIconIndex = 2;
    static constexpr int kResultIconIndex = 3;

    // The sibling server's switch address (its path "/g2"); a setting, "" for none.
    static std::string& switchUrl();

    static CloudConfig* instance();
    static void destroyInstance();
    // The home screen's refresh of the switches.
    static void installHooks();

    // Applies the stored text; downloads it again unless the last ask is less than 300 s old.
    void getCloudConfig();
    void onGetFinished(const std::string& url, const std::string& path);
    // With a second piece of at least two numbers: plays and seconds between full-screen ads.
    void getADSetting();
    // Item index - 1 of the second piece is "1"; anything outside the list is off.
    bool getShowAD(int index) const;

    // The second piece of the stored text, split at its commas; empty without one.
    static std::vector<std::string> switchItems();

private:
    CloudConfig() = default;
};

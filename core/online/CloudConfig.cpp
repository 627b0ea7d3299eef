// A switch text that is short or damaged leaves the thresholds as they are and every icon off;
// only whole numbers move a threshold.
#include "core/online/CloudConfig.h"

#include <cstdlib>

#include "core/app/Sharer.h"
#include "core/front/FrontHooks.h"
#include "core/net/FileGetter.h"
#include "core/online/AdSetting.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;

namespace {

CloudConfig* s_pInstance = nullptr;

// Digits only (at most nine, so it fits an int); anything else is no number.
bool wholeNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(text.c_str());
    return true;
}

}  // namespace

std::string& CloudConfig::switchUrl() {
    static std::string s_url;
    return s_url;
}

CloudConfig* CloudConfig::instance() {
    if (!s_pInstance) s_pInstance = new CloudConfig();
    return s_pInstance;
}

void CloudConfig::destroyInstance() { engine::safeRelease(s_pInstance); }

void CloudConfig::installHooks() {
    FrontHooks::hooks().refreshSiblingSwitches = [] { CloudConfig::instance()->getCloudConfig(); };
}

std::vector<std::string> CloudConfig::switchItems() {
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kSwitchKey, "");
    const std::vector<std::string> pieces = Sharer::split(text, "|");
    if (pieces.size() < 2) return {};
    return Sharer::split(pieces[1], ",");
}

void CloudConfig::getCloudConfig() {
    getADSetting();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int64_t now = engine::Clock::nowSeconds();
    const int64_t last = store->getIntegerForKey(kRequestTimeKey, 0);
    // A time ahead of the clock (the clock was set back) would block every refresh until it came.
    if (last <= now && now - last < kRefreshSeconds) return;
    if (switchUrl().empty()) return;
    store->setIntegerForKey(kRequestTimeKey, static_cast<int>(now));
    store->flush();
    Sharer::shareApp()->shareFileGetter()->downloadImage(switchUrl(), kDownloadTag, this,
                                                         httpfile_selector(CloudConfig::onGetFinished), true);
}

void CloudConfig::onGetFinished(const std::string&, const std::string&) { getADSetting(); }

void CloudConfig::getADSetting() {
    const std::vector<std::string> items = switchItems();
    if (items.size() < 2) return;
    int plays = 0;
    int seconds = 0;
    if (wholeNumber(items[0], plays)) AdSetting::constAdDefaultPlays = plays;
    else engine::log(LogLevel::Warning, "CloudConfig: the switch text's plays are no number; kept");
    if (wholeNumber(items[1], seconds)) AdSetting::constAdDefaultTime = seconds;
    else engine::log(LogLevel::Warning, "CloudConfig: the switch text's seconds are no number; kept");
}

bool CloudConfig::getShowAD(int index) const {
    const std::vector<std::string> items = switchItems();
    if (items.size() < 3 || index < 1 || static_cast<size_t>(index - 1) >= items.size()) return false;
    return items[index - 1] == "1";
}

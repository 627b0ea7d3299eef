// Later switch objects overwrite earlier ones key by key, and their priority lists add up.
#include "core/online/RecommendSwitch.h"

#include <rapidjson/document.h>

#include "core/app/NativeUtils.h"
#include "core/online/RecommendManager.h"
#include "core/util/OBTimeUtil.h"
#include "core/util/ObjectTools.h"
#include "core/util/ReportUtil.h"
#include "core/util/Tools.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"

RecommendSwitch* RecommendSwitch::getInstance() {
    static RecommendSwitch* s_switch = new RecommendSwitch();
    return s_switch;
}

std::string RecommendSwitch::getConfigInfo(const std::string& section) const {
    return RecommendManager::getConfigInfo(section);
}

int64_t RecommendSwitch::isInTime(const std::string& start, const std::string& end) {
    return RecommendManager::isInTime(start, end);
}

int64_t RecommendSwitch::StringToDatetime(const std::string& text) { return RecommendManager::StringToDatetime(text); }

void RecommendSwitch::resetSwitchInfo() {
    SwitchInfo defaults;
    defaults.start_time = m_info.start_time;
    defaults.end_time = m_info.end_time;
    m_info = defaults;
}

void RecommendSwitch::fonmatJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return;
    const rapidjson::Value* list = ObjectTools::getArray(doc, kSection);
    if (!list || list->Empty()) return;
    for (const rapidjson::Value& element : list->GetArray()) {
        rapidjson::Document item;
        const std::string json = ObjectTools::toJson(element);
        item.Parse(json.c_str(), json.size());
        if (item.HasParseError() || !item.IsObject()) continue;
        if (item.HasMember("result_priority") && item["result_priority"].IsString()) {
            std::vector<std::string> pieces;
            Tools::splitString(item["result_priority"].GetString(), "_", pieces);
            m_info.result_priority.insert(m_info.result_priority.end(), pieces.begin(), pieces.end());
        }
        m_info.cloud_key_gameproblem_homekey =
            ObjectTools::getInt(item, "cloud_key_gameproblem_homekey", m_info.cloud_key_gameproblem_homekey);
        m_info.cloud_install_statistics =
            ObjectTools::getString(item, "cloud_install_statistics", m_info.cloud_install_statistics);
        m_info.result_ad_frequency_num = ObjectTools::getInt(item, "result_ad_frequency_num", m_info.result_ad_frequency_num);
        m_info.result_frequency_num = ObjectTools::getInt(item, "result_frequency_num", m_info.result_frequency_num);
        m_info.start_time = ObjectTools::getString(item, "start_time", m_info.start_time);
        m_info.end_time = ObjectTools::getString(item, "end_time", m_info.end_time);
        m_info.cloud_main_animation = ObjectTools::getInt(item, "cloud_main_animation", m_info.cloud_main_animation);
    }
}

SwitchInfo RecommendSwitch::getSwitchInfo() {
    const std::string text = getConfigInfo(kSection);
    m_info.result_priority.clear();
    if (text.empty()) {
        resetSwitchInfo();
    } else {
        fonmatJson(text);
        if (isInTime(m_info.start_time, m_info.end_time) != 0) resetSwitchInfo();
    }
    return m_info;
}

bool RecommendSwitch::getIsTodayReport() {
    const int when = engine::UserDefault::getInstance()->getIntegerForKey(kReportTimeKey, 0);
    m_bReportedToday = when != 0 && OBTimeUtil::IsToday(static_cast<time_t>(when));
    return m_bReportedToday;
}

void RecommendSwitch::reportPackage() {
    if (getIsTodayReport()) return;
    std::vector<std::string> packages;
    Tools::splitString(getSwitchInfo().cloud_install_statistics, "|", packages);
    std::vector<std::string> named;
    for (const std::string& p : packages) {
        if (!p.empty()) named.push_back(p);
    }
    if (named.empty()) return;
    engine::UserDefault::getInstance()->setIntegerForKey(kReportTimeKey, static_cast<int>(engine::Clock::nowSeconds()));
    engine::UserDefault::getInstance()->flush();
    for (const std::string& package : named) {
        ReportUtil::reportneitui_installs(NativeUtils::isPackageInstalled(package) ? 1 : 2, package);
    }
}

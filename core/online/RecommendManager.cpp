// Card choice runs in two passes: the current cycle first, then a new cycle that resets the
// per-cycle counters of every card that still has total shows left.
#include "core/online/RecommendManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/app/AppConstants.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeGiftNode.h"
#include "core/game/BoardHooks.h"
#include "core/online/RecommendCloudConfig.h"
#include "core/online/RecommendRequest.h"
#include "core/online/RecommendSwitch.h"
#include "core/ui/ToastLayer.h"
#include "core/util/MDFive.h"
#include "core/util/ObjectTools.h"
#include "core/util/ReportUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/storage/LogText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

namespace {

constexpr int kUtcPlus8Seconds = 8 * 3600;
constexpr int kReportSkipped = 1;
constexpr int kReportInstalled = 52;
constexpr int kReportNoPicture = 53;
constexpr int kReportFailed = 51;

UserDefault* store() { return UserDefault::getInstance(); }
std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

std::string keyOf(const char* prefix, int id) { return prefix + std::to_string(id); }

// The sections whose cards count their shows in all.
bool countsTotal(const std::string& section) {
    return section == "scene_id_2" || section == "scene_id_4" || section == "scene_id_1";
}

std::string fullPathOf(const std::string& url) {
    const std::string name = RecommendManager::getCardImageName(url);
    return name.empty() ? "" : writable() + name;
}

}  // namespace

RecommendManager* RecommendManager::getInstance() {
    static RecommendManager* s_manager = new RecommendManager();
    return s_manager;
}

void RecommendManager::installHooks() {
    FrontHooks& front = FrontHooks::hooks();
    front.refreshRecommendConfig = [](bool lastRequestWorked) {
        if (lastRequestWorked) {
            RecommendCloudConfig::getInstance()->loadCardImage();
        } else {
            RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo();
        }
    };
    front.addCardAward = [] { RecommendManager::getInstance()->addCardAward(); };
    front.pauseRecommendDownloads = [] { RecommendRequest::getInstance()->onDownLoadPause(); };
    front.createGiftNode = []() -> engine::Node* { return HomeGiftNode::create(); };
    BoardHooks::services().recommendDownloads = [](bool resume) {
        if (resume) {
            RecommendRequest::getInstance()->onDownLoadResume();
        } else {
            RecommendRequest::getInstance()->onDownLoadPause();
        }
    };
    HostNatives::Hooks& host = HostNatives::hooks();
    host.addCardAward = [] { RecommendManager::getInstance()->addCardAward(); };
    host.getCardInfo = [](int type) { return RecommendManager::getInstance()->getCardInfo(type).card_json; };
    host.setCardShow = [](int id) { RecommendManager::getInstance()->setCardShow(id); };
    host.setCardClick = [](const std::string& json) { RecommendManager::getInstance()->setCardClickPop(json); };
    host.getSwitchInfo = [] { return RecommendSwitch::getInstance()->getConfigInfo(RecommendSwitch::kSection); };
}

// ---- names and files ----------------------------------------------------------------------

std::string RecommendManager::getCardImageName(const std::string& url) {
    if (url.empty()) return "";
    std::string lower = url;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::string digest = MDFive::md5(lower);
    return (lower.find(".png") != std::string::npos ? "recommend_" + digest + ".png" : "recommend_" + digest + ".jpg");
}

bool RecommendManager::isPictureUsable(const std::string& path) {
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return false;
    engine::Image image;
    return image.initWithFile(path);
}

bool RecommendManager::isImageLoaded(const std::string& url) {
    if (url.empty()) return false;
    return isPictureUsable(fullPathOf(url));
}

// ---- the configuration ---------------------------------------------------------------------

std::string RecommendManager::getCardSectionKey(int type) {
    switch (type) {
        case kTypeHome: return kRecommendSceneIds[1];
        case kTypeResult: return kRecommendSceneIds[2];
        case kTypeHost: return kRecommendSceneIds[3];
        case kTypeSplash: return kRecommendSceneIds[0];
        default: return "";
    }
}

std::string RecommendManager::getConfigInfo(const std::string& section) {
    const std::string text = store()->getStringForKey(kConfigKey, "");
    if (text.empty() || section.empty()) return "";
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return "";
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return "";
    auto member = data->value.FindMember(section.c_str());
    if (member == data->value.MemberEnd()) return "";
    rapidjson::Document out(rapidjson::kObjectType);
    rapidjson::Value value(member->value, out.GetAllocator());
    out.AddMember(rapidjson::Value(section.c_str(), out.GetAllocator()), value, out.GetAllocator());
    return ObjectTools::toJson(out);
}

std::vector<CardInfo> RecommendManager::formatCardList(const std::string& sectionText, const std::string& section) {
    std::vector<CardInfo> list;
    rapidjson::Document doc;
    doc.Parse(sectionText.c_str(), sectionText.size());
    if (doc.HasParseError() || !doc.IsObject()) return list;
    const rapidjson::Value* cards = ObjectTools::getArray(doc, section.c_str());
    if (!cards) return list;
    for (const rapidjson::Value& element : cards->GetArray()) list.push_back(CardInfo::fromJson(ObjectTools::toJson(element)));
    return list;
}

// ---- time ----------------------------------------------------------------------------------

int64_t RecommendManager::StringToDatetime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) < 6) return kNoTime;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 60) {
        return kNoTime;
    }
    struct tm tm = {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const time_t wall = timegm(&tm);
    if (wall == static_cast<time_t>(-1)) return kNoTime;
    return static_cast<int64_t>(wall) - kUtcPlus8Seconds;
}

int64_t RecommendManager::isInTime(const std::string& start, const std::string& end) {
    const int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
    const int64_t from = StringToDatetime(start);
    const int64_t to = StringToDatetime(end);
    if (from != kNoTime && now < from) return now - from;
    if (to != kNoTime && now > to) return now - to;
    return 0;
}

// ---- choosing ------------------------------------------------------------------------------

int RecommendManager::filterCard(CardInfo* card, const std::string& section) const {
    if (!card) return kStatusNone;
    if (NativeUtils::isPackageInstalled(card->pkg_name)) return kStatusInstalled;
    const std::string& picture = section == "scene_id_1" ? card->image_url : card->icon_url;
    if (!isImageLoaded(picture)) return kStatusNoPicture;
    if (isInTime(card->start_time, card->end_time) != 0) return kStatusOutOfTime;
    if (section == "scene_id_1") return kStatusAccepted;
    if (store()->getIntegerForKey(keyOf(kAlreadyRewardPrefix, card->id), 0) == 1) return kStatusRewarded;
    return kStatusAccepted;
}

CardInfo RecommendManager::getCardInfo(int type) {
    const std::string section = getCardSectionKey(type);
    const std::string text = getConfigInfo(section);
    if (text.empty()) {
        CardInfo none;
        none.status = kStatusNoSection;
        return none;
    }
    return filterCardInfo(formatCardList(text, section), type);
}

CardInfo RecommendManager::filterCardInfo(std::vector<CardInfo> list, int type) {
    CardInfo result;
    if (list.empty()) return result;
    const std::string section = getCardSectionKey(type);
    const bool total = countsTotal(section);
    std::sort(list.begin(), list.end(), [](const CardInfo& a, const CardInfo& b) { return a.priority < b.priority; });

    for (CardInfo& card : list) {
        if (store()->getBoolForKey(keyOf(kCardBoolClickPrefix, card.id), false)) continue;
        if (store()->getIntegerForKey(keyOf(kCardShowPrefix, card.id), -1) >= card.show_times) continue;
        if (total && store()->getIntegerForKey(keyOf(kCardShowMaxPrefix, card.id), 0) >= card.total_show_times) continue;
        if (filterCard(&card, section) == kStatusAccepted) {
            card.status = kStatusAccepted;
            fonmatReturnInfo(&card, type);
            return card;
        }
    }

    // A new cycle.
    bool chosen = false;
    for (size_t i = 0; i < list.size(); ++i) {
        CardInfo& card = list[i];
        const bool last = i + 1 == list.size();
        if (total && store()->getIntegerForKey(keyOf(kCardShowMaxPrefix, card.id), 0) >= card.total_show_times) {
            if (last && !chosen) result.status = kStatusUsedUp;
            continue;
        }
        store()->setIntegerForKey(keyOf(kCardShowPrefix, card.id), 0);
        store()->setBoolForKey(keyOf(kCardBoolClickPrefix, card.id), false);
        const int s = filterCard(&card, section);
        if (s == kStatusAccepted && !chosen) {
            chosen = true;
            result = card;
            result.status = kStatusAccepted;
            fonmatReturnInfo(&result, type);
        }
        if (last && !chosen) {
            card.status = s;
            report(type, card.id, card);
            result.status = s;
        }
    }
    store()->flush();
    return result;
}

void RecommendManager::fonmatReturnInfo(CardInfo* card, int type) const {
    if (!card) return;
    rapidjson::Document doc;
    doc.Parse(card->card_json.c_str(), card->card_json.size());
    if (doc.HasParseError() || !doc.IsObject()) doc.SetObject();
    auto& alloc = doc.GetAllocator();
    auto put = [&](const char* key, const std::string& value) {
        doc.RemoveMember(key);
        doc.AddMember(rapidjson::Value(key, alloc), rapidjson::Value(value.c_str(), alloc), alloc);
    };
    if (type == kTypeSplash) {
        const std::string button = fullPathOf(card->button_url);
        card->button_local_path = !button.empty() && engine::FileUtils::getInstance()->isFileExist(button) ? button : "";
        card->image_local_path = fullPathOf(card->image_url);
        put("button_local_path", card->button_local_path);
        put("image_local_path", card->image_local_path);
    } else {
        card->icon_local_path = fullPathOf(card->icon_url);
        put("icon_local_path", card->icon_local_path);
    }
    card->card_json = ObjectTools::toJson(doc);
}

// ---- counters and rewards ------------------------------------------------------------------

void RecommendManager::setCardShow(int id) {
    for (const char* prefix : {kCardShowPrefix, kCardShowMaxPrefix}) {
        const std::string key = keyOf(prefix, id);
        const int now = store()->getIntegerForKey(key, -1);
        store()->setIntegerForKey(key, now < 0 ? 1 : now + 1);
    }
    store()->flush();
}

void RecommendManager::recordClick(const std::string& cardJson, bool fromHost) {
    const CardInfo card = CardInfo::fromJson(cardJson);
    if (card.status == kStatusNone) return;
    store()->setStringForKey(kCardClickPrefix, cardJson);
    store()->setBoolForKey(keyOf(kCardBoolClickPrefix, card.id), true);
    store()->flush();
    if (fromHost) {
        NativeUtils::setSpCardClick(cardJson);
    } else {
        NativeUtils::setMessAndRecommend();
    }
}

void RecommendManager::setCardClick(const std::string& cardJson) { recordClick(cardJson, false); }
void RecommendManager::setCardClickPop(const std::string& cardJson) { recordClick(cardJson, true); }

bool RecommendManager::isOpenableTarget(const CardInfo& card) {
    if (card.jump_type == 1) return NativeUtils::isAllowedUrl(card.jump_url) || NativeUtils::isValidPackageName(card.jump_url);
    if (card.jump_type == 2) return NativeUtils::isAllowedUrl(card.jump_url);
    return true;
}

bool RecommendManager::openCard(const CardInfo& card) {
    if (!isOpenableTarget(card)) {
        ++m_nFailedClicks;
        engine::log(LogLevel::Warning, "RecommendManager: card %d has a jump target that is not a link or package; "
                    "failed click", card.id);
        return false;
    }
    setCardClick(card.card_json);
    if (card.jump_type == 1) {
        NativeUtils::doAction3(NativeTextActionCode::kOpenJumpTarget, card.jump_url);
    } else if (card.jump_type == 2) {
        if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(card.jump_url);
    }
    return true;
}

void RecommendManager::addCardAward() {
    engine::log(LogLevel::Debug, "addCardAward1");
    const std::string text = store()->getStringForKey(kCardClickPrefix, "");
    if (text.empty()) return;
    engine::log(LogLevel::Debug, "addCardAward2 %s", engine::logText(text).c_str());
    const CardInfo card = CardInfo::fromJson(text);
    if (!NativeUtils::isPackageInstalled(card.pkg_name)) {
        engine::log(LogLevel::Debug, "addCardAward3");
        return;
    }
    store()->setStringForKey(kCardClickPrefix, "");
    engine::log(LogLevel::Info, "RecommendManager addCardAward5 install success  %s", engine::logText(card.pkg_name).c_str());
    const std::string rewardKey = keyOf(kAlreadyRewardPrefix, card.id);
    // A card is paid once, and only a positive number of notes: a second click on an old card,
    // or a server typo, must not pay again or take notes away.
    if (card.reward_type == 2 && card.reward_num > 0 && store()->getIntegerForKey(rewardKey, 0) != 1) {
        engine::log(LogLevel::Info, "RecommendManager add award %d", card.reward_num);
        Sharer::shareApp()->shareUserData()->addTilesCollected(card.reward_num, false);
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            if (ToastLayer* toast = ToastLayer::create(std::to_string(card.reward_num), ToastLayer::kTypeInstalled)) {
                scene->addChild(toast, kInstallToastZ);
            }
        }
        store()->setIntegerForKey(rewardKey, 1);
    }
    store()->flush();
    engine::NotificationCenter::getInstance()->postNotification(kNotificationInstallSuccess);
}

void RecommendManager::report(int type, int id, const CardInfo& card) const {
    int code = 0;
    std::string package;
    if (card.status == kReportSkipped) {
        code = kReportFailed;
    } else if (card.status == kStatusInstalled) {
        code = kReportInstalled;
        package = card.pkg_name;
    } else if (card.status == kStatusNoPicture) {
        code = kReportNoPicture;
        package = card.pkg_name;
    } else {
        return;
    }
    ReportUtil::reportneitui_yun(type, id, code, package, "", 0, "");
}

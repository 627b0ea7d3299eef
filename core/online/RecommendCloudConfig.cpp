// One configuration request with up to three attempts; an answer only counts as the
// configuration when it is a JSON object whose "data" is an object, so a captive portal's page
// or a cut-off body never replaces the stored one.
#include "core/online/RecommendCloudConfig.h"

#include <sstream>

#include "core/app/AppConstants.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/net/VHttpLib.h"
#include "core/online/RecommendManager.h"
#include "core/online/RecommendRequest.h"
#include "core/online/RecommendSwitch.h"
#include "core/util/ReportUtil.h"
#include "core/util/Tools.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

namespace {

constexpr int kCodeMissing = 999;
constexpr int kCodeOk = 200;
constexpr int kCodeMoved = 302;
// Picture preload report codes.
constexpr int kPicQueued = 1;
constexpr int kPicDone = 2;
constexpr int kPicFailed = 3;
constexpr int kPicOffline = 4;
constexpr int kPicNotWifi = 5;

std::string answerText(engine::Dictionary* answer, const char* key) {
    if (!answer) return "";
    auto* text = dynamic_cast<engine::String*>(answer->objectForKey(key));
    return text ? text->getCString() : "";
}

// A header value as sent, without the blank after the colon and the line's CR.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

RecommendCloudConfig* RecommendCloudConfig::getInstance() {
    static RecommendCloudConfig* s_config = [] {
        auto* config = new RecommendCloudConfig();
        config->init();
        return config;
    }();
    return s_config;
}

RecommendCloudConfig::~RecommendCloudConfig() = default;

std::string RecommendCloudConfig::serviceLanguage(const std::string& code) {
    if (code == "jp") return "ja";
    if (code == "cns") return "zh-CN";
    if (code == "cnt") return "zh-TW";
    return code;
}

std::string RecommendCloudConfig::buildGetUrl() const {
    const std::string lang = serviceLanguage(Sharer::shareApp()->shareLocalizedString()->getLanguageString());
    // Host texts go into the query percent-encoded, so they cannot add parameters of their own.
    auto q = [](int code) { return Tools::percentEncode(NativeUtils::doAction2(code)); };
    std::ostringstream url;
    url << "product_id=1" << "&lang=" << Tools::percentEncode(lang) << "&mcc=" << q(NativeQueryCode::kMcc)
        << "&area=" << q(NativeQueryCode::kArea) << "&platform=android" << "&os_ver=" << q(NativeQueryCode::kOsVersion)
        << "&aid=" << q(NativeQueryCode::kAndroidId) << "&game_ver=" << q(NativeQueryCode::kGameVersion);
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size();
    url << "&resolution=" << frame.width << "x" << frame.height;
    return url.str();
}

int RecommendCloudConfig::sendGetRecommendConfigInfo() {
    if (m_bRequesting) return 0;
    if (!CloudConfigAddress::isConfigured()) {
        engine::log(LogLevel::Info, "RecommendCloudConfig: no service address (offline); no request");
        return 0;
    }
    m_bRequesting = true;
    m_nRetryCount = 0;
    m_lRequestStart = engine::Clock::nowMillis();
    return startRequest();
}

int RecommendCloudConfig::startRequest() {
    const std::string base = m_bUseFallback ? CloudConfigAddress::fallbackUrl() : CloudConfigAddress::primaryUrl();
    const bool sent = sendGetRequest(kRequestTag, base + buildGetUrl(), this,
                                     httpsuccess_selector(RecommendCloudConfig::responseOfGetRecommendConfigInfo));
    // Refused (a maintenance pause, or no handle): no answer will come, so the next start-up may ask again.
    if (!sent) m_bRequesting = false;
    return sent ? 1 : 0;
}

int RecommendCloudConfig::elapsedMillis() const {
    const int64_t elapsed = engine::Clock::nowMillis() - m_lRequestStart;
    return elapsed < 0 ? 0 : (elapsed > INT32_MAX ? INT32_MAX : static_cast<int>(elapsed));
}

void RecommendCloudConfig::finishRequest() {
    m_nRetryCount = 0;
    m_bRequesting = false;
    m_bUseFallback = false;
}

std::string RecommendCloudConfig::storedCopy(engine::Dictionary* answer) {
    if (!answer) return "{}";
    engine::RefPtr<engine::Dictionary> copy(engine::Dictionary::createWithDictionary(answer));
    copy->removeObjectForKey("response_headers");
    copy->removeObjectForKey("header_Location");
    return engine::JsonValues::toJson(copy.get());
}

void RecommendCloudConfig::fail(int code, const std::string& message) {
    if (message == kResolveFailure) m_bUseFallback = true;
    m_nRetryCount += 1;
    if (m_nRetryCount < m_nRetryLimit) {
        startRequest();
        return;
    }
    finishRequest();
    UserDefault::getInstance()->setBoolForKey(kNetworkErrorKey, false);
    UserDefault::getInstance()->flush();
    ReportUtil::reportneitui_yun(kReportSection, 0, code, "", message, elapsedMillis(),
                                 NativeUtils::doAction2(NativeQueryCode::kIpInfo));
}

void RecommendCloudConfig::responseOfGetRecommendConfigInfo(VHttpExtraInfo*, engine::Dictionary* answer) {
    const int code = VHttpLib::answerInt(answer, "error_code_base", kCodeMissing);
    const std::string message = answerText(answer, "error_message_base");
    const std::string ip = NativeUtils::doAction2(NativeQueryCode::kIpInfo);
    if (code == kCodeOk) {
        // A 200 that is not the configuration (no JSON object, or no "data" object) is a failure.
        auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
        if (!data || VHttpLib::answerInt(answer, "error", 0) == -2) {
            fail(code, "the answer is not the configuration");
            return;
        }
        finishRequest();
        const std::string json = storedCopy(answer);
        UserDefault* store = UserDefault::getInstance();
        store->setStringForKey(RecommendManager::kConfigKey, json);
        store->setBoolForKey(kNetworkErrorKey, true);
        store->flush();
        ReportUtil::reportneitui_yun(kReportSection, 0, kCodeOk, "", "", elapsedMillis(), ip);
        engine::log(LogLevel::Debug, "hack responseOfGetRecommendConfigInfo response : %s", json.c_str());
        loadCardImage();
        RecommendSwitch::getInstance()->reportPackage();
        return;
    }
    if (code == kCodeMoved) {
        finishRequest();
        ReportUtil::reportneitui_yun(kReportSection, 0, kCodeMoved, "", trimmed(answerText(answer, "header_Location")),
                                     elapsedMillis(), ip);
        UserDefault::getInstance()->setBoolForKey(kNetworkErrorKey, false);
        UserDefault::getInstance()->flush();
        return;
    }
    fail(code, message);
}

void RecommendCloudConfig::loadCardImage() {
    RecommendManager* cards = RecommendManager::getInstance();
    const std::string network = NativeUtils::doAction2(NativeQueryCode::kNetworkState);
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    for (int type = RecommendManager::kTypeHome; type <= RecommendManager::kTypeSplash; ++type) {
        const std::string section = RecommendManager::getCardSectionKey(type);
        const std::string text = RecommendManager::getConfigInfo(section);
        if (text.empty()) continue;
        for (const CardInfo& card : RecommendManager::formatCardList(text, section)) {
            auto report = [&](int code) { ReportUtil::reportneitui_yun(type, card.id, code, card.pkg_name, "", 0, ""); };
            auto queue = [&](const std::string& url) {
                const std::string name = RecommendManager::getCardImageName(url);
                if (name.empty()) return;
                const std::string path = writable + name;
                if (RecommendManager::isPictureUsable(path)) return;
                // A damaged download is dropped so that it is fetched again.
                if (engine::FileUtils::getInstance()->isFileExist(path)) {
                    engine::FileUtils::getInstance()->removeFile(path);
                    UserDefault::getInstance()->deleteValueForKey(name);
                }
                report(kPicQueued);
                m_sectionOfImage.emplace(name, type);
                m_cardIdOfImage.emplace(name, card.id);
                m_pkgOfImage.emplace(name, card.pkg_name);
                RecommendRequest::getInstance()->downloadImage(
                    url, name, this, httpfile_selector(RecommendCloudConfig::responseOfimageDownloaded), false,
                    RecommendRequest::kRetryLimit);
            };
            auto networkAllows = [&]() {
                if (card.image_network_type == 1 && network != "3") {
                    report(kPicNotWifi);
                    return false;
                }
                if (network == "4") {
                    report(kPicOffline);
                    return false;
                }
                return true;
            };
            if (type != RecommendManager::kTypeSplash) {
                if (card.icon_url.empty() || RecommendManager::isImageLoaded(card.icon_url)) continue;
                if (!networkAllows()) continue;
                queue(card.icon_url);
            } else {
                if (!networkAllows()) continue;
                queue(card.image_url);
                queue(card.button_url);
            }
        }
    }
    (void)cards;
}

void RecommendCloudConfig::responseOfimageDownloaded(const std::string& name, const std::string& path) {
    auto section = m_sectionOfImage.emplace(name, 0).first->second;
    auto id = m_cardIdOfImage.emplace(name, 0).first->second;
    const std::string package = m_pkgOfImage.emplace(name, "").first->second;
    if (!name.empty() && !path.empty()) {
        ReportUtil::reportneitui_yun(section, id, kPicDone, package, "", 0, "");
        engine::RefPtr<engine::Dictionary> info(engine::Dictionary::create());
        info->setObject(engine::String::create(std::to_string(section)), "section");
        engine::NotificationCenter::getInstance()->postNotification(kNotificationRecommendImageDownloaded, info.get());
    } else {
        ReportUtil::reportneitui_yun(section, id, kPicFailed, package, "", 0, "");
    }
}

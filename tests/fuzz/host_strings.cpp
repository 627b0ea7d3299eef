// Texts the host and the cloud hand the core: the timed event configuration (JSON from the cloud
// settings), the exit- and entering-ad configurations and state the host keeps in the store, the
// stored ad settings and sibling switches, package names and links checked before they go back to the host, ";"- and
// ","-separated lists, colour texts, and the host's text answers and pushes.
#include <cstdint>

#include "FuzzWorld.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/online/AdSetting.h"
#include "core/online/CloudConfig.h"
#include "core/online/CRestrictedPartyCfg.h"
#include "core/online/EnteringAdData.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/UserDefault.h"

namespace {

std::string s_answer;          // what the host answers this input
Helper* s_pHelper = nullptr;

void answerWith(const char* method, const char* signature) {
    engine::InProcessHostBridge::shared().registerMethod(
        NativeUtils::kHostClass, method, signature,
        [](const std::vector<engine::HostValue>&) { return engine::HostValue(s_answer); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    answerWith("getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;");
    answerWith("getActiveString", "(ILjava/lang/String;)Ljava/lang/String;");
    answerWith("doAction3", "(ILjava/lang/String;)Ljava/lang/String;");
    answerWith("doAction2", "(I)Ljava/lang/String;");
    answerWith("checkInstalled", "(Ljava/lang/String;)Z");
    CRestrictedPartyCfg::installHooks();
    EnteringAdData::installHooks();
    s_pHelper = new Helper();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_answer.assign(reinterpret_cast<const char*>(data), size);
    const std::string& text = s_answer;

    const std::string cloud = NativeUtils::getCloudCfgString(GameApplication::kRestrictedPartyCfgKey);
    CRestrictedPartyCfg* party = CRestrictedPartyCfg::getInstance();
    party->reset();
    s_pHelper->parseRestrictedPartyJson(cloud.c_str());
    if (party->getRandomItemIndex() < -1 || party->getRandomItemIndex() >= CRestrictedPartyCfg::kItemCount) __builtin_trap();

    // The same text as each stored ad configuration: read as the text or as its defaults.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(EnteringAdData::kTimeConfKey, text);
    store->setStringForKey(EnteringAdData::kLocalKey, text);
    EnteringAdData::destroyInstance();
    EnteringAdData* ads = EnteringAdData::instance();
    ads->getNeedShow(size % 2 == 0);
    ads->getNeedShow(false);
    if (ads->getIndex() < EnteringAdData::kNoneAvailable || ads->getIndex() >= EnteringAdData::kGameCount) __builtin_trap();
    AdSetting* frequency = new AdSetting();
    frequency->initDataFromDict(engine::JsonValues::dictionaryFromJson(text));
    for (int m = 0; m < AdSetting::kModeCount; ++m) {
        const int plays = frequency->getModePlays(m);
        const float seconds = frequency->getModeTime(m);
        if (plays < AdSetting::kMinPlays || plays > AdSetting::kMaxPlays) __builtin_trap();
        if (seconds < AdSetting::kMinSeconds || seconds > AdSetting::kMaxSeconds) __builtin_trap();
    }
    frequency->release();

    // The same text as the sibling product's stored switches: the thresholds are whole numbers
    // from the text or stay as they were, and no index reads past the list.
    store->setStringForKey(CloudConfig::kSwitchKey, text);
    AdSetting::resetConstants();
    CloudConfig::instance()->getADSetting();
    if (AdSetting::constAdDefaultPlays < 0 || AdSetting::constAdDefaultTime < 0) __builtin_trap();
    const size_t items = CloudConfig::switchItems().size();
    for (int index = -1; index <= static_cast<int>(items) + 1; ++index) {
        if (CloudConfig::instance()->getShowAD(index) && (index < 1 || items < 3)) __builtin_trap();
    }
    AdSetting::resetConstants();

    // Whatever passes the checks is a plain package name or an allowed link.
    if (NativeUtils::isValidPackageName(text) &&
        (text.find("..") != std::string::npos || text.find('/') != std::string::npos || text.size() > 255))
        __builtin_trap();
    if (NativeUtils::isAllowedUrl(text) && (text.find(' ') != std::string::npos || text.find('\n') != std::string::npos))
        __builtin_trap();
    engine::InProcessHostBridge::shared().clearCalls();
    NativeUtils::doAction3(NativeTextActionCode::kIsPackageInstalled, text);
    NativeUtils::doAction3(NativeTextActionCode::kOpenJumpTarget, text);
    for (const auto& call : engine::InProcessHostBridge::shared().calls()) {
        if (call.methodName != "doAction3" || call.args.size() != 2) continue;
        const std::string sent = call.args[1].asText();
        if (!NativeUtils::isValidPackageName(sent) && !NativeUtils::isAllowedUrl(sent)) __builtin_trap();
    }
    NativeUtils::openUrl(text);
    NativeUtils::openStoreDetail(text);
    NativeUtils::checkInstalled(text);
    NativeUtils::getActiveString(0, "active_id");
    NativeUtils::doAction2(NativeQueryCode::kNetworkState);

    for (const char* separator : {";", ",", ""}) {
        size_t total = 0;
        const std::vector<std::string> pieces = Sharer::split(text, separator);
        for (const std::string& piece : pieces) total += piece.size();
        if (total > text.size()) __builtin_trap();
    }
    Sharer::parseColor(text, engine::Color3B(1, 2, 3));

    HostNatives::nativeReportSignatureResult(text);
    HostNatives::nativePushMessageReceived(static_cast<int>(size), text);
    HostNatives::setCardClick(text);
    FuzzWorld::endInput();
    return 0;
}

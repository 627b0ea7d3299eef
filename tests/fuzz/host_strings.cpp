// Texts the host and the cloud hand the core: the timed event configuration (JSON from the cloud
// settings), package names and links checked before they go back to the host, ";"- and
// ","-separated lists, colour texts, and the host's text answers and pushes.
#include <cstdint>

#include "FuzzWorld.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"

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
    Helper::hooks().addRestrictedTime = [](int64_t, int64_t) {};
    Helper::hooks().updateRestrictedParty = [](bool, int64_t, int64_t, const std::string&) {};
    s_pHelper = new Helper();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_answer.assign(reinterpret_cast<const char*>(data), size);
    const std::string& text = s_answer;

    const std::string cloud = NativeUtils::getCloudCfgString(GameApplication::kRestrictedPartyCfgKey);
    s_pHelper->parseRestrictedPartyJson(cloud.c_str());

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

// The table answers what never changes; this keeps the state of installs and visits.
#include "desktop/HostActions.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/app/NativeUtils.h"
#include "engine/storage/UserDefault.h"
#include "desktop/HostTable.h"

namespace desktop {

namespace {

// These strings name a method both when it is registered on the bridge and when its call is passed
// on to m_table, so a change here reaches both sides together.
constexpr const char* kHostClass = "com/velkorstudio/utils/NativeUtils";
constexpr const char* kDoAction = "(I)I";
constexpr const char* kDoAction3 = "(ILjava/lang/String;)Ljava/lang/String;";

}  // namespace

void HostActions::install(engine::InProcessHostBridge& bridge, const std::string& hostJson,
                          const std::vector<std::string>& installed) {
    // The file's rules go into the private m_table, not onto the bridge. The handlers registered
    // below can then pass a call on to those rules without reaching themselves again.
    HostTable::loadText(hostJson, m_table);
    rapidjson::Document doc;
    doc.Parse(hostJson.c_str(), hostJson.size());
    // Text that is not a JSON object skips the optional settings only. The handlers are still
    // registered, so store visits, videos and ads keep being counted.
    if (!doc.HasParseError() && doc.IsObject()) {
        if (doc.HasMember("installed") && doc["installed"].IsArray()) {
            for (const auto& name : doc["installed"].GetArray()) {
                if (name.IsString()) m_installed.insert(name.GetString());
            }
        }
        if (doc.HasMember("install_on_open") && doc["install_on_open"].IsBool()) {
            m_bInstallOnOpen = doc["install_on_open"].GetBool();
        }
        // Texts the phone's host keeps in the game's store for it ("timeconf"), written before
        // the game starts as the host's own configuration would have left them.
        if (doc.HasMember("store") && doc["store"].IsObject()) {
            engine::UserDefault* store = engine::UserDefault::getInstance();
            for (const auto& entry : doc["store"].GetObject()) {
                if (entry.value.IsString()) store->setStringForKey(entry.name.GetString(), entry.value.GetString());
            }
            store->flush();
        }
        // The host proposes its video in its own language: the device locale's, else English.
        const std::string locale = HostTable::factText(hostJson, "device.locale");
        if (doc.HasMember("video_offer") && doc["video_offer"].IsObject()) {
            const rapidjson::Value& offers = doc["video_offer"];
            // Locale "de_DE" tries "de_DE", then "de", then "en". Without an underscore the whole
            // locale is simply tried twice, and a missing locale gives two empty keys, which are
            // skipped, leaving "en".
            for (const std::string& key : {locale, locale.substr(0, locale.find('_')), std::string("en")}) {
                auto it = offers.FindMember(key.c_str());
                // The test against MemberEnd comes before the iterator is read. An offer that is
                // not an object is passed over, so the next language still gets its turn.
                if (key.empty() || it == offers.MemberEnd() || !it->value.IsObject()) continue;
                // The offer is written back to JSON text because doc ends with this call, while
                // doAction3 needs the offer later.
                rapidjson::StringBuffer text;
                rapidjson::Writer<rapidjson::StringBuffer> writer(text);
                it->value.Accept(writer);
                m_sVideoOffer = text.GetString();
                break;
            }
        }
    }
    // The caller's packages add to the file's list. A name in both is held once, and neither
    // source removes what the other put in.
    for (const std::string& name : installed) m_installed.insert(name);
    // The handlers hold a bare pointer to this object, so it must stay alive and in place for as
    // long as the bridge can call them.
    bridge.registerMethod(kHostClass, "doAction", kDoAction,
                          [this](const std::vector<engine::HostValue>& args) { return doAction(args); });
    bridge.registerMethod(kHostClass, "doAction3", kDoAction3,
                          [this](const std::vector<engine::HostValue>& args) { return doAction3(args); });
    // A full-screen ad, ordinary or exit, is always shown here, and the host says so.
    const auto shown = [this](const std::vector<engine::HostValue>&) {
        ++m_nAdsShown;
        return engine::HostValue();
    };
    bridge.registerMethod(kHostClass, "showFullScreenAd", "(IZI)V", shown);
    bridge.registerMethod(kHostClass, "showExitAds", "(Z)V", shown);
}

// With "details?id=com.example.game&hl=en", "id=" is found at 8 and '&' at 27, so the 16
// characters from 11 on are taken: "com.example.game". The result is "" unless isValidPackageName
// accepts it.
std::string HostActions::packageOf(const std::string& target) {
    if (NativeUtils::isValidPackageName(target)) return target;
    const size_t at = target.find("id=");
    // "id=" has to start the text or follow '?' or '&'. In "?pid=com.a" it is found after a 'p',
    // so that text names no package.
    if (at == std::string::npos || (at > 0 && target[at - 1] != '?' && target[at - 1] != '&')) return "";
    const size_t end = target.find('&', at);
    const std::string id = target.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
    return NativeUtils::isValidPackageName(id) ? id : "";
}

engine::HostValue HostActions::doAction(const std::vector<engine::HostValue>& args) {
    const int code = args.empty() ? 0 : args[0].asInt();
    // The video is only noted as owed here, and nextStep hands it out later. The table still gives
    // the answer to the call itself.
    if (code == NativeActionCode::kPlayVideo) ++m_nVideosOwed;
    return m_table.call(kHostClass, "doAction", kDoAction, args);
}

engine::HostValue HostActions::doAction3(const std::vector<engine::HostValue>& args) {
    const int code = args.empty() ? 0 : args[0].asInt();
    const std::string text = args.size() > 1 ? args[1].asText() : "";
    if (code == NativeTextActionCode::kIsPackageInstalled) return engine::HostValue(isInstalled(text) ? "1" : "0");
    // Without an offer the call falls through to the table, so a rule there can still answer this
    // code.
    if (code == NativeTextActionCode::kResultVideoOffer && !m_sVideoOffer.empty()) return engine::HostValue(m_sVideoOffer);
    if (code == NativeTextActionCode::kOpenJumpTarget) {
        const std::string package = packageOf(text);
        // A text that names no package opens nothing, yet the answer is still "" and the table is
        // not asked.
        if (!package.empty()) {
            // One visit is held at a time: a second target opened before the next step replaces
            // the first.
            m_sOpened = package;
            std::printf("marivel: the host opens the store page of %s%s\n", package.c_str(),
                        m_bInstallOnOpen ? " (it will count as installed)" : "");
        }
        return engine::HostValue("");
    }
    return m_table.call(kHostClass, "doAction3", kDoAction3, args);
}

// Each call hands out at most one step and uses it up. One opened page and one owed video give
// GoAway, ComeBack, PayVideo, then None on four calls.
HostActions::Step HostActions::nextStep() {
    // The return is checked first, so a visit ends before another can begin or a video is paid.
    if (m_bAway) {
        m_bAway = false;
        return Step::ComeBack;
    }
    if (!m_sOpened.empty()) {
        // The package is recorded on the way out, before ComeBack is handed out, so a game that
        // asks again on its return already gets "1".
        if (m_bInstallOnOpen) m_installed.insert(m_sOpened);
        m_sOpened.clear();
        m_bAway = true;
        return Step::GoAway;
    }
    if (m_nVideosOwed > 0) {
        --m_nVideosOwed;
        return Step::PayVideo;
    }
    if (m_nAdsShown > 0) {
        --m_nAdsShown;
        return Step::AdShown;
    }
    return Step::None;
}

}  // namespace desktop

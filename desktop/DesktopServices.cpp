// Both cloud-configuration hosts are the one local address: there is no second server to
// fall back to on this machine.
#include "desktop/DesktopServices.h"

#include <cstdio>
#include <fstream>
#include <sstream>


#include "core/app/AppConstants.h"
#include "core/battle/JRPC.h"
#include "core/net/HttpBase.h"
#include "core/util/ObjectTools.h"
#include "core/online/CloudConfig.h"
#include "engine/base/Log.h"
#include "tools/services/BattleServerModule.h"
#include "tools/services/ServicesServer.h"

namespace desktop {

namespace {

// Every service of the game at the one base address: the cloud configuration, the maker's form
// POSTs, the sibling product's switches and the battle server. "" points them nowhere.
void pointAt(const std::string& base) {
    CloudConfigAddress::setHosts(base, base);
    // The maker's service takes its route as a form field at the bare address.
    HttpBase::setServiceBaseUrl(base.empty() ? "" : base + "?");
    CloudConfig::switchUrl() = base.empty() ? "" : base + "g2";
    JRPC::init(base);
}

// The battle signature is the content's, the one value the local battle server checks too.
std::string battleSignature(const std::string& contentFile) {
    std::ifstream in(contentFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document content;
    if (!ObjectTools::parseObject(text.str(), content)) return "";
    const rapidjson::Value* battle = ObjectTools::getObject(content, "battle");
    return battle ? ObjectTools::getString(*battle, "sign", "") : "";
}

}  // namespace

DesktopServices::DesktopServices() = default;

DesktopServices::~DesktopServices() {
    if (m_pServer) m_pServer->stop();
}

bool DesktopServices::start(const RunOptions& options, const std::string& contentFile) {
    m_sBaseUrl.clear();
    JRPC::setSignature(battleSignature(contentFile));
    if (options.offline) {
        pointAt("");
        std::printf("marivel: offline: no outside services\n");
        return true;
    }
    if (!options.servicesUrl.empty()) {
        m_sBaseUrl = options.servicesUrl;
    } else {
        m_pServer = services::ServicesServer::createWithAllModules();
        std::string error;
        if (!m_pServer->loadContentFile(contentFile, &error) || !m_pServer->start(0)) {
            engine::log(engine::LogLevel::Warning, "marivel: the local services did not start (%s); offline",
                        error.empty() ? "no free port" : error.c_str());
            m_pServer.reset();
            pointAt("");
            return false;
        }
        m_sBaseUrl = m_pServer->baseUrl();
    }
    pointAt(m_sBaseUrl);
    std::printf("marivel: services at %s\n", m_sBaseUrl.c_str());
    return true;
}

void DesktopServices::setBattleClock(int64_t epochMs) {
    if (!m_pServer) return;
    if (auto* battle = m_pServer->module<services::BattleServerModule>()) battle->rooms().setFixedClock(epochMs);
}

}  // namespace desktop

// The maker's service: form POSTs to the base address whose field "r" names the route. It
// answers "api/notice" (the day's notices, newest version and switches) and "api/adset" (the
// per-mode ad frequency) from the content's "maker_service", and "api/vads" (the own
// interstitial, VAdsModule) from the content's "vads":
//   {"notice": {members copied into every notice answer: "newVersion", "af", "st", "adqucik"},
//    "messages": [message records with an "id", answered from "beginId" on, "count" at a time],
//    "adset": {members of the ad-setting answer, "list" among them},
//    "maintenance": {"reconnect": N}: when present, every route answers error 1000 with it}
#pragma once

#include "tools/services/ServiceModule.h"

namespace services {

class MakerServiceModule : public ServiceModule {
public:
    static constexpr const char* kNoticeRoute = "api/notice";
    static constexpr const char* kAdSettingRoute = "api/adset";
    static constexpr const char* kRouteField = "r";
    static constexpr const char* kPath = "/";

    const char* name() const override { return "maker's service"; }
    void mount(ServicesServer& server) override;
};

}  // namespace services

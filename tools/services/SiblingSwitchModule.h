// The sibling product's switch server: GET "/g2" answers the content's "sibling_switch" text
// as it is (pieces split by "|", the second a comma list), or 404 without one.
#pragma once

#include "tools/services/ServiceModule.h"

namespace services {

class SiblingSwitchModule : public ServiceModule {
public:
    static constexpr const char* kRoute = "g2";
    static constexpr const char* kPath = "/g2";

    const char* name() const override { return "sibling-product switches"; }
    void mount(ServicesServer& server) override;
};

}  // namespace services

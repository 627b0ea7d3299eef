// The cloud-configuration service: GET "api/cloud_configs/?" with the game's query answers the
// recommendation configuration of the content's "cloud_configs" (an object whose "data" holds
// the sections), its texts in the query's "lang" where "cloud_configs_texts" has a table for it
// ({"fr": {"English text": "texte"}}). A non-empty text "cloud_configs_redirect" answers 302
// to that address instead.
#pragma once

#include "tools/services/ServiceModule.h"

namespace services {

class CloudConfigModule : public ServiceModule {
public:
    static constexpr const char* kRoute = "cloud_configs";
    static constexpr const char* kPath = "/api/cloud_configs/";

    const char* name() const override { return "cloud configuration"; }
    void mount(ServicesServer& server) override;
};

}  // namespace services

// The maker's own-interstitial route, "api/vads" of the maker's service (a form POST named by
// "r"): it answers the content's "vads" object (one promoted app: "error", "id", "appid" or
// "url", "imageUrl", and "game" or "expire" when the content says so), or {"error": 1}
// without that member. The maker's service mounts it beside its other routes.
#pragma once

namespace httplib {
struct Response;
}

namespace services {

class ServicesServer;

class VAdsModule {
public:
    // The route's name in the script, which is also its "r".
    static constexpr const char* kRoute = "api/vads";

    static void answer(const ServicesServer& server, httplib::Response& response);
};

}  // namespace services

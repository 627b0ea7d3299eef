// The card pictures: GET "pictures/NAME" draws the picture that the content's "pictures"
// member describes under NAME ({"width", "height", "color": [r, g, b], "mark": "note" | "gift" |
// "star" | "disc" | "poster"}) as PNG, or as JPEG for a name ending ".jpg". An unknown name is 404; a
// name the script marks corrupt gets bytes that are no picture, under the picture's type.
#pragma once

#include "tools/services/ServiceModule.h"

namespace services {

class PictureModule : public ServiceModule {
public:
    static constexpr const char* kRoute = "pictures";

    const char* name() const override { return "card pictures"; }
    void mount(ServicesServer& server) override;
};

}  // namespace services

// The tile movement page: the value is stored while the thumb moves and flushed on leaving.
#include "core/front/TileMovement.h"

#include <algorithm>
#include <cstdio>

#include "core/app/Analytics.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

namespace {
float storedMovement() {
    const float v = UserDefault::getInstance()->getFloatForKey(TileMovement::kMovementKey, TileMovement::kDefault);
    // A value out of range is replaced by the default, not moved to the nearest end: both 1.5 and
    // -0.2 give 1.
    return v >= 0.f && v <= 1.f ? v : TileMovement::kDefault;   // NaN too
}
}  // namespace

TileMovement* TileMovement::create() {
    auto* page = new TileMovement();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool TileMovement::init() {
    if (!StackPage::init()) return false;
    const Layout layout{"Tiles Movement", "Faster", "Smoother", 85.f, 70.f, "Smoothest is strongly recommended.",
                        "This option only affects tiles in Classic, Zen and Relay mode.", 10.f};
    return initSlider(layout, storedMovement());
}

void TileMovement::sliderValueUpdated(ValueSlider*, float value) {
    UserDefault* store = UserDefault::getInstance();
    // An unchanged value is neither written nor marked as a change. On a store without the key, a
    // slider reporting 1 equals the default and leaves it untouched.
    if (value == store->getFloatForKey(kMovementKey, kDefault)) return;
    store->setFloatForKey(kMovementKey, value);
    markChanged();
}

void TileMovement::back(engine::Ref* sender) {
    // The base class has its own handling, but the test is needed here too: without it an ignored
    // back request would still send the event.
    if (!canGoBack()) return;
    SettingsPage::back(sender);
    char text[16];
    // Reads the store rather than the slider, since scrollbar moves are written there by
    // sliderValueUpdated as they happen.
    std::snprintf(text, sizeof text, "%.2f", UserDefault::getInstance()->getFloatForKey(kMovementKey, kDefault));
    Analytics::event("moves_set", text);
}

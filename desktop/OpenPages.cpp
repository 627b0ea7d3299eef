// The `--open` table: one row per page the runner can open.
#include "desktop/OpenPages.h"

#include "core/app/HostNatives.h"
#include "core/front/HomeLayer.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {

// The home screen on show, or a fresh one in place of whatever the scene holds.
HomeLayer* homeScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* home = scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag)) : nullptr;
    return home ? home : HomeLayer::gotoHome(false);
}

const OpenPage kPages[] = {
    {"themes", "the colour-theme page opens over the home screen, as the host's native opens it",
     [] { HostNatives::gotoThemeManager(); }},
    {"settings", "the settings menu opens from the home screen's Setting tile",
     [] {
         if (HomeLayer* home = homeScreen()) home->more(home->getSettingItem());
     }},
};

}  // namespace

const OpenPage* OpenPages::find(const std::string& name) {
    for (const OpenPage& page : kPages) {
        if (name == page.name) return &page;
    }
    return nullptr;
}

std::string OpenPages::names() {
    std::string out;
    for (const OpenPage& page : kPages) out += (out.empty() ? "" : "|") + std::string(page.name);
    return out;
}

}  // namespace desktop

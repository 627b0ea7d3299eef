// The launched game with the settings menu opened from the home screen's Setting tile, and what
// its tests read: the menu, the pages over it, the committed store and the host's calls.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/front/MoreLayer.h"
#include "core/front/ThemeLayer.h"
#include "core/home/HomeFixture.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"

namespace settingstest {

using namespace hometest;

inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

class SettingsFixture : public HomeFixture {
protected:
    // Launches, waits out the start-up logo, taps the Setting tile and waits out the slide.
    MoreLayer* openMenu(bool waitForSlide = true) {
        if (!scene()) launch();
        seconds(2.f);
        tap(inside(home()->getSettingItem()));
        frames(1);
        if (waitForSlide) seconds(StackPage::kSlideDuration + 0.05f);
        return menu();
    }
    template <class T>
    static T* topmost() {
        if (!scene()) return nullptr;
        T* found = nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* p = dynamic_cast<T*>(child)) found = p;
        }
        return found;
    }
    static MoreLayer* menu() { return topmost<MoreLayer>(); }
    static ThemeLayer* themePage() { return topmost<ThemeLayer>(); }
    static std::string labelText(int tile) {
        engine::LabelTTF* label = menu() ? menu()->getLabel(tile) : nullptr;
        return label ? label->getString() : "<no label>";
    }
    static void tapTile(int tile) {
        tap(inside(menu()->getItem(tile), 0.5f, 0.5f));
        frames(1);
    }
    // What a process killed now would leave: the store's committed value of a bool key.
    int committedBool(const char* key) {
        namespace fs = std::filesystem;
        TempFolder copy;
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = fs::path(engine::UserDefault::getStoreFilePath() + suffix);
            if (fs::exists(from)) fs::copy_file(from, fs::path(copy.path()) / from.filename());
        }
        engine::UserDefault::setStoreFolder(copy.path());
        const bool missing = store()->getBoolForKey(key, true) && !store()->getBoolForKey(key, false);
        const int value = missing ? -1 : store()->getBoolForKey(key, false) ? 1 : 0;
        engine::UserDefault::setStoreFolder(m_store.path());
        return value;
    }
    static std::vector<std::string> reports(int channel) {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "reportOrShowEnd")) {
            if (call.args.size() == 2 && call.args[0].asInt() == channel) out.push_back(call.args[1].asText());
        }
        return out;
    }
    // The host's cloud switch for the split layout and its settings card text.
    static void hostAnswers(const std::string& sdkClosed, const std::string& card) {
        host().registerMethod(kHostClass, "getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;",
                              [sdkClosed](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(args.at(0).asText() == "game_sdk_close_switch" ? sdkClosed : "");
                              });
        host().registerMethod(kHostClass, "doAction3", "(ILjava/lang/String;)Ljava/lang/String;",
                              [card](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(args.at(0).asInt() == 25 ? card : "");
                              });
    }
};

}  // namespace settingstest

// The desktop host's answers that change while the game runs: which recommended apps are
// installed, the visit to the store that opening a card's app is, the rewarded video, and the
// result of each full-screen ad it shows.
//
// From the host file: "installed" (a list of package names installed from the start) and
// "install_on_open" (true: an app the game opens from a card counts as installed once the
// player comes back, as if they had installed it in the store), "video_offer" (the rewarded
// video the host proposes on a result screen, by language: the device locale's, "de_DE" or
// "de", else "en") and "store" (texts the phone's host keeps in the game's store, such as
// "timeconf", written at start). Every other action code is answered by the host file's table
// as before.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/host/InProcessHostBridge.h"

namespace desktop {

class HostActions {
public:
    static constexpr int kVideoNotes = 500;     // what a watched rewarded video pays

    // What the runner does after a frame.
    enum class Step {
        None,
        GoAway,     // the host opened the store: the game goes to the background
        ComeBack,   // and returns on the next frame
        PayVideo,   // a rewarded video was watched: its notes arrive through the host's native
        AdShown,    // a full-screen ad was shown: the host's ad result says so
    };

    HostActions() = default;
    // Registers doAction and doAction3 on the bridge over the table's own rules.
    void install(engine::InProcessHostBridge& bridge, const std::string& hostJson,
                 const std::vector<std::string>& installed);

    bool isInstalled(const std::string& package) const { return m_installed.count(package) != 0; }
    bool installsOnOpen() const { return m_bInstallOnOpen; }
    // The next thing to do, once per frame.
    Step nextStep();
    // The package a jump target names: a package name, or the "id" of a store link.
    static std::string packageOf(const std::string& target);

private:
    engine::HostValue doAction(const std::vector<engine::HostValue>& args);
    engine::HostValue doAction3(const std::vector<engine::HostValue>& args);

    engine::InProcessHostBridge m_table;        // the host file's own answers
    std::set<std::string> m_installed;
    std::string m_sOpened;                      // the app whose store page is open
    std::string m_sVideoOffer;                  // JSON text, "" for none
    bool m_bInstallOnOpen = false;
    bool m_bAway = false;
    int m_nVideosOwed = 0;
    int m_nAdsShown = 0;
};

}  // namespace desktop

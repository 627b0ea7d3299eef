// The outside services the desktop game talks to: the local services program started
// in-process on a free port (the default), another base address, or none at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/RunOptions.h"

namespace services {
class ServicesServer;
}

namespace desktop {

class DesktopServices {
public:
    DesktopServices();
    ~DesktopServices();

    // Points the game's service settings as the options say, starting the local services with
    // the content file when no address was given. False (with a log line) when they cannot start;
    // the game then runs offline.
    bool start(const RunOptions& options, const std::string& contentFile);
    // "" when offline.
    const std::string& baseUrl() const { return m_sBaseUrl; }
    services::ServicesServer* localServer() const { return m_pServer.get(); }
    // The local battle server's clock stands at this time (a headless run on a fixed clock
    // moves it with the game's, so rooms begin and rivals score in the game's seconds). Nothing
    // without local services.
    void setBattleClock(int64_t epochMs);

private:
    std::unique_ptr<services::ServicesServer> m_pServer;
    std::string m_sBaseUrl;
};

}  // namespace desktop

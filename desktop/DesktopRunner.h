// The `marivel` program: sets up the desktop's folders, host and surface, then plays the game in a
// window or runs a fixed-clock script headless.
#pragma once

#include <memory>
#include <string>

#include "desktop/RunOptions.h"

namespace engine {
class GLContext;
}

namespace desktop {

class HostConsole;

class DesktopRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;      // no GL context (or window), or a shot not written
    static constexpr int kExitUsage = 2;

    // The whole program: parses, runs, answers the exit code.
    static int main(int argc, const char* const* argv);

    explicit DesktopRunner(const RunOptions& options);
    ~DesktopRunner();
    int run();

private:
    // The writable folder, the store, resources, the host table and the seed.
    void prepareEnvironment();
    // The GL view of the surface's pixel size, the draw hook and the first scene.
    void startDirector(engine::GLContext* context);
    int runHeadless();
    int runWindow();
    // Scripted input due before frame N is run, and the shot asked for it.
    void beforeFrame(int frame);
    // Extra shots of the frame are copies of its first; counts what was written.
    void afterFrame(int frame);
    // Ends still open after the last frame, so every began has its end.
    void finishScript();
    void stopDirector();
    void printSummary(const char* mode, int frames) const;

    RunOptions m_options;
    std::unique_ptr<engine::GLContext> m_pContext;
    std::unique_ptr<HostConsole> m_pHost;
    std::string m_sWritable;
    bool m_bStoreKept = true;           // false when the store fell back to memory
    int m_nTapsSent = 0;
    int m_nKeysSent = 0;
    int m_nShotsWritten = 0;
    int m_nShotsFailed = 0;
    bool m_bDirectorStarted = false;
};

}  // namespace desktop

// The `marivel` program: sets up the desktop's folders, host and surface, then plays the game (or
// the engine's test card) in a window or runs a fixed-clock script headless.
#pragma once

#include <memory>
#include <string>

#include "desktop/MemoryReport.h"
#include "desktop/RunOptions.h"
#include "engine/base/Geometry.h"

namespace engine {
class GLContext;
class GLView;
class Node;
}
class GameLayer;

class SlideBoard;

namespace desktop {

class AnalyticsConsole;
class DesktopServices;
class HostActions;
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
    // The writable folder, the store, resources, the host table, the seed and what the glue
    // launches: the game, or the test card.
    void prepareEnvironment();
    // The surface and its size for the glue, which launches the application on it.
    void startDirector(engine::GLContext* context);
    void setBackground(bool background);
    int runHeadless();
    int runWindow();
    // Scripted input due before frame N is run, and the shot asked for it.
    void beforeFrame(int frame);
    // Extra shots of the frame are copies of its first; counts what was written.
    void afterFrame(int frame);
    // The host's stateful answers: a store visit (background, then foreground), a watched video.
    void hostStep();
    // --autoplay: ends the last tap, then taps the lowest black tile of the board in play.
    void autoplay();
    // --open: the page asked for, once the first frame has run the launch.
    void openPage(int frame);
    // --mode: the round asked for, once the first frame has run the launch.
    void startMode(int frame);
    static constexpr int kAwardLayerTag = 12345;
    void steerSlide(SlideBoard* board);
    bool m_bModeStarted = false;
    // Says once on the console when the home screen is first drawn, and when a board and when the
    // result screen first show; with --rounds, counts results and plays again.
    void watchGame(int frame);
    void watchBattle(int frame, engine::Node* over);
    void watchRounds(int frame, bool resultShowing);
    static GameLayer* runningBoard();
    // Design point to frame pixel (origin top-left), the inverse of the view's own conversion.
    static void designToFrame(const engine::Point& point, float& x, float& y);
    // Ends still open after the last frame, so every began has its end.
    void finishScript();
    void stopDirector();
    void printSummary(const char* mode, int frames) const;

    RunOptions m_options;
    MemoryReport m_memory;
    std::shared_ptr<AnalyticsConsole> m_pAnalytics;
    std::unique_ptr<engine::GLContext> m_pContext;
    std::unique_ptr<HostConsole> m_pHost;
    std::unique_ptr<HostActions> m_pHostActions;
    std::unique_ptr<DesktopServices> m_pServices;
    std::string m_sWritable;
    bool m_bStoreKept = true;           // false when the store fell back to memory
    bool m_bStoreReadOnly = false;      // the store file was read but cannot be written
    int m_nTapsSent = 0;
    int m_nKeysSent = 0;
    int m_nTextsTyped = 0;
    int m_nShotsWritten = 0;
    int m_nShotsFailed = 0;
    bool m_bDirectorStarted = false;
    int m_nAutoTaps = 0;
    bool m_bAutoTouchDown = false;
    float m_fAutoX = 0.f;               // the held autoplay touch, frame pixels
    float m_fAutoY = 0.f;
    int m_nBoardFrame = 0;              // the first frame with a board in play, 0 for none yet
    int m_nResultFrame = 0;             // the first frame with a result screen
    int m_nBattleState = 0;             // the battle board's last state said
    bool m_bBattleResultSaid = false;
    int m_nPanelFrame = 0;              // the first frame with a Play On panel
    int m_nLastRoundHits = 0;           // tiles hit in the last round played (or under way)
    int m_nHomeAgainFrame = 0;          // the first frame back home after a board
    int m_nHomeFrame = 0;               // the first frame the home screen was drawn in
    int m_nRoundsDone = 0;              // result screens seen, with --rounds
    bool m_bResultShowing = false;
    int m_nAgainFrame = 0;              // when to play again, 0 for not pending
    bool m_bRoundsDone = false;
};

}  // namespace desktop

// The runner is a host of the engine's start-up glue, as the phone's Java layer is: it makes the
// surface (a window or a headless context), hands the glue its frames, touches, keys and
// background changes, and watches the game from outside. The host goes last so that scenes
// leaving at the end can still call it.
#include "desktop/DesktopRunner.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/app/Analytics.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/battle/GamePvpBase.h"
#include "core/battle/UIResult.h"
#include "core/front/HomeLayer.h"
#include "core/front/StartupLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/game/GameScore.h"
#include "core/game/levels/SlideBoard.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "core/ui/PopupLayer.h"
#include "desktop/AnalyticsConsole.h"
#include "desktop/HostConsole.h"
#include "desktop/DesktopServices.h"
#include "desktop/HostActions.h"
#include "desktop/HostTable.h"
#include "desktop/MemoryReport.h"
#include "desktop/ModeStart.h"
#include "desktop/OpenPages.h"
#include "desktop/RasterThreads.h"
#include "desktop/TestCard.h"
#include "desktop/TestCardApplication.h"
#include "desktop/WindowLoop.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/glue/AppGlue.h"
#include "engine/widgets/EditBox.h"
#include "engine/base/Clock.h"
#include "engine/base/LazyLibrary.h"
#include "engine/base/StartTimeline.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/net/CurlLibrary.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowGLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#ifndef MARIVEL_RES_ROOT
#define MARIVEL_RES_ROOT "build/res"
#endif
#ifndef MARIVEL_HOST_FILE
#define MARIVEL_HOST_FILE "desktop/host.json"
#endif
#ifndef MARIVEL_SERVICES_FILE
#define MARIVEL_SERVICES_FILE "desktop/services.json"
#endif

namespace desktop {

namespace {

constexpr int kBoardTag = 899;
constexpr int kAutoplayTouchId = 7;     // apart from the scripted taps' 0

// How long a result screen stays before --rounds plays again.
constexpr int kAgainDelayFrames = 30;

std::string absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

}  // namespace

int DesktopRunner::main(int argc, const char* const* argv) {
    engine::StartTimeline::mark("main");
    RunOptions options;
    std::string error;
    if (!RunOptions::parse(argc, argv, options, &error)) {
        std::fprintf(stderr, "marivel: %s\n%s\n", error.c_str(), RunOptions::usage());
        return kExitUsage;
    }
    if (options.help) {
        std::printf("%s\n", RunOptions::usage());
        return kExitOk;
    }
    DesktopRunner runner(options);
    return runner.run();
}

DesktopRunner::DesktopRunner(const RunOptions& options) : m_options(options) {}

DesktopRunner::~DesktopRunner() {
    stopDirector();
    // Also when no surface was ever made: the store, sound and HTTP end with the process.
    engine::AppGlue::shared().end();
    m_pContext.reset();
    engine::HostBridge::setCurrent(nullptr);
    LocalizedString::setDeviceLanguageQuery(nullptr);
}

int DesktopRunner::run() {
    m_memory.noteLibrariesBeforeGl();
    // Read by the GL driver when its first context is made.
    RasterThreads::apply(m_options.width, m_options.height);
    // The GL driver loads while the store, resources and host are set up; then libcurl, which
    // the launch's first requests need, on a thread of its own (after the driver, whose loading
    // it would otherwise hold up).
    if (m_options.headless)
        engine::HeadlessGLContext::prepareInBackground([] { engine::CurlLibrary::library().loadInBackground(); });
    engine::AppGlue& glue = engine::AppGlue::shared();
    glue.setFixedStep(m_options.headless);
    if (m_options.clockGiven) glue.fixClock(m_options.clockMillis);
    prepareEnvironment();
    engine::StartTimeline::mark("environment");
    return m_options.headless ? runHeadless() : runWindow();
}

void DesktopRunner::prepareEnvironment() {
    engine::AppGlue& glue = engine::AppGlue::shared();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_bStoreKept = glue.setWritableFolder(m_options.writable.empty() ? "" : absolute(m_options.writable));
    m_sWritable = files->getWritablePath();
    m_bStoreReadOnly = engine::UserDefault::getInstance()->isReadOnly();
    engine::StartTimeline::mark("store");
    glue.setResourceRoot(absolute(m_options.resourceRoot.empty() ? MARIVEL_RES_ROOT : m_options.resourceRoot));

    engine::InProcessHostBridge& table = engine::InProcessHostBridge::shared();
    const std::string hostFile = m_options.hostFile.empty() ? MARIVEL_HOST_FILE : m_options.hostFile;
    HostTable::loadFile(absolute(hostFile), table);
    // The phone's language is the host's; here it is the host file's locale.
    std::string hostText;
    files->getContents(absolute(hostFile), hostText);
    m_pHostActions = std::make_unique<HostActions>();
    m_pHostActions->install(table, hostText, m_options.installed);
    m_pServices = std::make_unique<DesktopServices>();
    m_pServices->start(m_options, MARIVEL_SERVICES_FILE);
    engine::StartTimeline::mark("services");
    const std::string locale = HostTable::factText(hostText, "device.locale");
    glue.setDeviceLocale(locale);
    if (!locale.empty()) {
        LocalizedString::setDeviceLanguageQuery([locale] { return LocalizedString::languageForLocale(locale); });
    }
    m_pHost = std::make_unique<HostConsole>(table, m_sWritable + "host_calls.log");
    engine::HostBridge::setCurrent(m_pHost.get());

    const long seed = m_options.seedGiven || m_options.headless ? m_options.seed : static_cast<long>(std::time(nullptr));
    glue.setSeed(seed);
    if (m_options.card) {
        glue.setApplicationFactory([] { return std::make_unique<TestCardApplication>(); });
    } else {
        glue.setApplicationFactory([this]() -> std::unique_ptr<engine::Application> {
            m_pAnalytics = std::make_shared<AnalyticsConsole>(m_sWritable + AnalyticsFileSink::kDefaultFileName,
                                                              !m_options.headless);
            Analytics::setSink(m_pAnalytics);
            return std::make_unique<GameApplication>();
        });
    }
}

void DesktopRunner::startDirector(engine::GLContext* context) {
    engine::AppGlue& glue = engine::AppGlue::shared();
    glue.surfaceCreated(context);
    glue.surfaceChanged(context->getWidth(), context->getHeight());
    // Before the first frame, so a script's input at frame 1 finds the game there.
    glue.launch();
    engine::StartTimeline::mark("launched");
    m_bDirectorStarted = true;
}

void DesktopRunner::setBackground(bool background) {
    engine::AppGlue& glue = engine::AppGlue::shared();
    // The test card has nothing to send away.
    if (m_options.card || !glue.isLaunched() || background == glue.isInBackground()) return;
    std::printf("marivel: the game goes to the %s\n", background ? "background" : "foreground");
    if (background) {
        glue.pause();
    } else {
        glue.resume();
    }
}

void DesktopRunner::stopDirector() {
    if (!m_bDirectorStarted) return;
    m_bDirectorStarted = false;
    engine::AppGlue::shared().end();
    Analytics::setSink(nullptr);
    m_pAnalytics.reset();
    m_pContext.reset();
}

void DesktopRunner::hostStep() {
    if (!m_pHostActions || m_options.card || !engine::AppGlue::shared().isLaunched()) return;
    switch (m_pHostActions->nextStep()) {
        case HostActions::Step::GoAway: setBackground(true); break;
        case HostActions::Step::ComeBack: setBackground(false); break;
        case HostActions::Step::AdShown: HostNatives::nativeOnAdsResult(Helper::kDefaultAdType, true, 1); break;
        case HostActions::Step::PayVideo:
            std::printf("marivel: the rewarded video was watched: +%d notes\n", HostActions::kVideoNotes);
            HostNatives::addTiles(HostActions::kVideoNotes);
            break;
        case HostActions::Step::None: break;
    }
}

void DesktopRunner::beforeFrame(int frame) {
    engine::AppGlue& glue = engine::AppGlue::shared();
    for (const ScriptedTap& tap : m_options.taps) {
        if (tap.frame == frame) {
            glue.touchesBegin({0}, {tap.x}, {tap.y});
            ++m_nTapsSent;
        } else if (tap.frame + 2 == frame) {
            glue.touchesEnd({0}, {tap.x}, {tap.y});
        }
    }
    for (const ScriptedKey& key : m_options.keys) {
        if (key.frame != frame) continue;
        WindowLoop::sendKey(key.key);
        ++m_nKeysSent;
    }
    for (const ScriptedText& typed : m_options.texts) {
        if (typed.frame != frame) continue;
        if (!engine::EditBox::getFocused()) {
            std::fprintf(stderr, "marivel: frame %d: no text field has the keyboard; the text is dropped\n", frame);
            continue;
        }
        engine::EditBox::sendTextToFocused(typed.text);
        engine::EditBox::sendTextToFocused("\n");
        ++m_nTextsTyped;
    }
    if (m_options.autoplay > 0) autoplay();
    for (const ScriptedShot& shot : m_options.shots) {
        if (shot.frame != frame) continue;
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(shot.path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        // Saved before the buffers swap: a window's back buffer is undefined after.
        glue.requestScreenshot(shot.path);
        break;
    }
}

GameLayer* DesktopRunner::runningBoard() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (auto* board = dynamic_cast<GameLayer*>(scene->getChildByTag(kBoardTag))) return board;
    return dynamic_cast<GameLayer*>(scene->getChildByTag(kTagLevelBoard));
}

void DesktopRunner::designToFrame(const engine::Point& point, float& x, float& y) {
    // The view's mapping is affine per axis; two of its points give it back.
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Point origin = view->convertFramePointToDesign(0.f, 0.f);
    const engine::Point unit = view->convertFramePointToDesign(1.f, 1.f);
    const float dx = unit.x - origin.x, dy = unit.y - origin.y;
    x = dx != 0.f ? (point.x - origin.x) / dx : 0.f;
    y = dy != 0.f ? (point.y - origin.y) / dy : 0.f;
}

void DesktopRunner::autoplay() {
    engine::AppGlue& glue = engine::AppGlue::shared();
    if (auto* slide = dynamic_cast<SlideBoard*>(runningBoard())) {
        steerSlide(slide);
        return;
    }
    if (m_bAutoTouchDown) {
        glue.touchesEnd({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
        m_bAutoTouchDown = false;
        return;
    }
    if (m_nAutoTaps >= m_options.autoplay) return;
    GameLayer* board = runningBoard();
    if (!board || board->isEnded() || board->isPaused()) return;
    // A battle board takes tiles only while its battle plays: no tap goes before.
    if (auto* battle = dynamic_cast<GamePvpBase*>(board); battle && battle->getPvpState() != kPvpPlaying) return;
    engine::Sprite* tile = board->getTouchableTile(0);
    if (!tile || !board->getTilesNode()) return;
    designToFrame(board->getTilesNode()->convertToWorldSpace(tile->getPosition()), m_fAutoX, m_fAutoY);
    glue.touchesBegin({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
    m_bAutoTouchDown = true;
    ++m_nAutoTaps;
}

// The slide games: one finger held on the board for up to N frames, moving the bar out of the way
// of the lowest row; it lifts when the round stops or the frames are used up.
void DesktopRunner::steerSlide(SlideBoard* board) {
    engine::AppGlue& glue = engine::AppGlue::shared();
    const bool steering = !board->isEnded() && m_nAutoTaps < m_options.autoplay;
    if (!steering) {
        if (m_bAutoTouchDown) glue.touchesEnd({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
        m_bAutoTouchDown = false;
        return;
    }
    if (m_bAutoTouchDown && !board->isStarted()) {
        // Something over the board (the day's award) took the press: lift and press again.
        glue.touchesEnd({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
        m_bAutoTouchDown = false;
        return;
    }
    const engine::Point at = board->convertToWorldSpace(engine::Point(board->clearBarX(), board->getContentSize().height / 2.f));
    designToFrame(at, m_fAutoX, m_fAutoY);
    if (m_bAutoTouchDown) {
        glue.touchesMove({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
    } else {
        glue.touchesBegin({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
        m_bAutoTouchDown = true;
    }
    ++m_nAutoTaps;
}

void DesktopRunner::watchGame(int frame) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!engine::AppGlue::shared().isLaunched() || m_options.card || !scene) return;
    if (!m_nHomeFrame && scene->getChildByTag(GameApplication::kHomeLayerTag) &&
        engine::SceneRenderer::getInstance()->getFramesDrawn() > 0) {
        m_nHomeFrame = frame;
        engine::StartTimeline::mark("home");
        if (const char* asked = std::getenv("MARIVEL_START_TIMELINE"); asked && std::strcmp(asked, "1") == 0)
            std::printf("marivel: start timeline (monotonic µs): %s\n", engine::StartTimeline::describe().c_str());
        std::printf("marivel: frame %d: the home screen is drawn (%s)\n", frame, m_memory.describe().c_str());
        std::fflush(stdout);
    }
    if (!m_nBoardFrame) {
        if (GameLayer* board = runningBoard()) {
            m_nBoardFrame = frame;
            std::printf("marivel: frame %d: a board of mode %d, sub-mode %d is in play\n", frame, board->getMode(),
                        board->getSubMode());
        }
    }
    if (m_nBoardFrame && !m_nHomeAgainFrame && !runningBoard() && scene->getChildByTag(GameApplication::kHomeLayerTag)) {
        m_nHomeAgainFrame = frame;
        std::printf("marivel: frame %d: the board has gone and the home screen is back\n", frame);
    }
    engine::Node* over = scene->getChildByTag(GameApplication::kGameOverTag);
    if (m_options.rounds > 0) watchRounds(frame, dynamic_cast<GameOver*>(over) != nullptr);
    if (!m_nResultFrame && dynamic_cast<GameOver*>(over)) {
        m_nResultFrame = frame;
        std::printf("marivel: frame %d: the result screen (tag %d) shows\n", frame, GameApplication::kGameOverTag);
    }
    watchBattle(frame, over);
    GameLayer* board = runningBoard();
    // The panel sits on the board; one that offers nothing stays hidden until it hands over.
    auto* panel = board ? dynamic_cast<GameScore*>(board->getChildByTag(GameApplication::kGameOverTag)) : nullptr;
    if (!m_nPanelFrame && panel && panel->isVisible()) {
        m_nPanelFrame = frame;
        std::printf("marivel: frame %d: the Play On panel (tag %d) shows\n", frame, GameApplication::kGameOverTag);
    }
    // A board made afresh for the next round has hit nothing yet: the last round's count stays.
    if (board && (board->getTilesHit() > 0 || board->isEnded())) m_nLastRoundHits = board->getTilesHit();
}

// A battle's steps, each said once as it comes, so a scripted battle shows where it got to.
void DesktopRunner::watchBattle(int frame, engine::Node* over) {
    static const struct {
        int state;
        const char* what;
    } kSteps[] = {{kPvpSearching, "looks for rivals"},
                  {kPvpCountingDown, "counts down"},
                  {kPvpPlaying, "plays"},
                  {kPvpUploading, "sends its final score"}};
    if (auto* battle = dynamic_cast<GamePvpBase*>(runningBoard())) {
        const int state = battle->getPvpState();
        if (state != m_nBattleState) {
            m_nBattleState = state;
            for (const auto& step : kSteps) {
                if (step.state == state) std::printf("marivel: frame %d: the battle %s\n", frame, step.what);
            }
        }
    }
    auto* result = dynamic_cast<UIResult*>(over);
    const bool ranked = result && result->isShown();
    if (ranked && !m_bBattleResultSaid) {
        std::printf("marivel: frame %d: the battle result ranks %zu players%s\n", frame, result->getRankTiles().size(),
                    result->isSynFail() ? " (the final score was not taken)" : "");
    }
    m_bBattleResultSaid = ranked;
}

void DesktopRunner::openPage(int frame) {
    if (frame != 1 || m_options.open.empty() || m_options.card || !engine::AppGlue::shared().isLaunched()) return;
    const OpenPage* page = OpenPages::find(m_options.open);
    if (!page) return;
    page->open();
    std::printf("marivel: frame %d: %s\n", frame, page->how);
}

void DesktopRunner::startMode(int frame) {
    if (m_bModeStarted || m_options.mode.empty() || m_options.card || !engine::AppGlue::shared().isLaunched()) return;
    // As a player would: once the start-up logo has gone (the home screen takes it away).
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByTag(HomeLayer::kStartupTag)) return;
    // Nor under a day's award card, which would hide the board and take its first touches.
    if (scene->getChildByTag(kAwardLayerTag)) return;
    m_bModeStarted = true;
    ModeChoice choice;
    if (!ModeStart::parse(m_options.mode, choice)) return;
    if (ModeStart::start(choice)) {
        std::printf("marivel: frame %d: --mode %s started\n", frame, m_options.mode.c_str());
    } else {
        std::printf("marivel: frame %d: --mode %s has no board\n", frame, m_options.mode.c_str());
    }
}

void DesktopRunner::watchRounds(int frame, bool resultShowing) {
    if (resultShowing && !m_bResultShowing) {
        ++m_nRoundsDone;
        std::printf("marivel: frame %d: round %d of %d ended (resident %ld kB)\n", frame, m_nRoundsDone,
                    m_options.rounds, MemoryReport::residentKilobytes());
        if (m_nRoundsDone >= m_options.rounds) {
            m_bRoundsDone = true;
        } else {
            m_nAgainFrame = frame + kAgainDelayFrames;
        }
    }
    m_bResultShowing = resultShowing;
    if (!m_nAgainFrame || frame < m_nAgainFrame) return;
    // A box over the result (the rating request every 50th game) is answered with its last
    // button, "Later", as a player would, before playing again.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>()) {
        auto* box = dynamic_cast<PopupLayer*>(child);
        if (!box || box->isDismissing()) continue;
        CascadingScale9Sprite* button = box->getButton(1) ? box->getButton(1) : box->getButton(0);
        if (!button) continue;
        float x = 0.f, y = 0.f;
        const engine::Rect bounds = button->boundingBox();
        const engine::Point centre(bounds.getMidX(), bounds.getMidY());
        designToFrame(button->getParent() ? button->getParent()->convertToWorldSpace(centre) : centre, x, y);
        engine::AppGlue::shared().touchesBegin({kAutoplayTouchId}, {x}, {y});
        engine::AppGlue::shared().touchesEnd({kAutoplayTouchId}, {x}, {y});
        m_nAgainFrame = frame + kAgainDelayFrames;
        return;
    }
    m_nAgainFrame = 0;
    GameLayer::againToPlay();
}

void DesktopRunner::afterFrame(int frame) {
    openPage(frame);
    startMode(frame);
    watchGame(frame);
    hostStep();
    const std::string* first = nullptr;
    for (const ScriptedShot& shot : m_options.shots) {
        if (shot.frame != frame) continue;
        std::error_code ec;
        if (first && *first != shot.path) {
            std::filesystem::copy_file(*first, shot.path, std::filesystem::copy_options::overwrite_existing, ec);
        }
        if (!first) first = &shot.path;
        if (!ec && std::filesystem::is_regular_file(shot.path, ec)) {
            ++m_nShotsWritten;
            std::printf("marivel: frame %d shot to %s\n", frame, absolute(shot.path).c_str());
        } else {
            ++m_nShotsFailed;
            std::fprintf(stderr, "marivel: frame %d: shot %s not written\n", frame, shot.path.c_str());
        }
    }
}

void DesktopRunner::finishScript() {
    engine::AppGlue& glue = engine::AppGlue::shared();
    const int last = static_cast<int>(engine::Director::getInstance()->getTotalFrames());
    for (const ScriptedTap& tap : m_options.taps) {
        if (tap.frame <= last && tap.frame + 2 > last) glue.touchesEnd({0}, {tap.x}, {tap.y});
    }
    if (m_bAutoTouchDown) {
        glue.touchesEnd({kAutoplayTouchId}, {m_fAutoX}, {m_fAutoY});
        m_bAutoTouchDown = false;
    }
    // The game (or the window) ended the run before these frames came.
    for (const ScriptedShot& shot : m_options.shots) {
        if (shot.frame <= last) continue;
        ++m_nShotsFailed;
        std::fprintf(stderr, "marivel: the run ended at frame %d, before the shot %s of frame %d\n", last,
                     shot.path.c_str(), shot.frame);
    }
}

int DesktopRunner::runHeadless() {
    // The GL driver is still loading on its thread: meanwhile the main thread decodes the start-up
    // logo, the launch's largest picture, so that the launch only uploads it.
    if (!m_options.card) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        engine::TextureCache::getInstance()->decodeAhead(
            {files->fullPathForFilename(StartupLayer::kBackdropFile), files->fullPathForFilename(StartupLayer::kLogoFile)});
        engine::StartTimeline::mark("pictures");
    }
    m_pContext = engine::HeadlessGLContext::create(m_options.width, m_options.height);
    engine::StartTimeline::mark("context");
    if (!m_pContext) {
        std::fprintf(stderr, "marivel: no headless GL context (EGL on Mesa's surfaceless platform)\n");
        return kExitFailure;
    }
    engine::SoundEngine::init(engine::SoundBackend::Null);
    startDirector(m_pContext.get());
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 1; frame <= m_options.frames && !director->hasEnded() && !m_bRoundsDone; ++frame) {
        // Frames run faster than the wall clock: on a fixed clock the local battle server keeps
        // the game's time, or its rooms would begin and its rivals score several times too late.
        if (m_options.clockGiven) m_pServices->setBattleClock(engine::Clock::nowMillis());
        beforeFrame(frame);
        engine::AppGlue::shared().drawFrame();
        // A fixed clock promises the same work in every run: sounds preloaded in the background
        // are all decoded by the end of the frame that asked, never sometimes by a tap instead.
        if (m_options.clockGiven) engine::SoundEngine::getInstance()->waitForBackgroundPreloads();
        afterFrame(frame);
    }
    finishScript();
    printSummary("headless", static_cast<int>(director->getTotalFrames()));
    stopDirector();
    return m_nShotsFailed ? kExitFailure : kExitOk;
}

int DesktopRunner::runWindow() {
    std::unique_ptr<engine::WindowGLContext> window =
        engine::WindowGLContext::create("Marivel", m_options.width, m_options.height);
    if (!window) {
        std::fprintf(stderr, "marivel: no window could be opened (no display?); try marivel --headless\n");
        return kExitFailure;
    }
    // Without a display SDL may still "open" a window on its offscreen driver, which nobody
    // sees; unless asked for by SDL_VIDEODRIVER, that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "marivel: no display (SDL found only its %s driver); try marivel --headless\n", driver);
        return kExitFailure;
    }
    engine::WindowGLContext* context = window.get();
    m_pContext = std::move(window);
    engine::SoundEngine::init(engine::SoundBackend::Sdl);
    startDirector(context);
    WindowLoop loop(*context, [this](bool background) { setBackground(background); });
    engine::Director* director = engine::Director::getInstance();
    while (loop.pumpEvents() && !director->hasEnded() && !m_bRoundsDone) {
        const int frame = static_cast<int>(director->getTotalFrames()) + 1;
        if (m_options.frames > 0 && frame > m_options.frames) break;
        if (engine::AppGlue::shared().isInBackground()) {
            // The director stands still in the background; the script waits with it.
            loop.pace();
            continue;
        }
        beforeFrame(frame);
        engine::AppGlue::shared().drawFrame();
        afterFrame(frame);
        loop.pace();
    }
    finishScript();
    printSummary("window", static_cast<int>(director->getTotalFrames()));
    stopDirector();
    return m_nShotsFailed ? kExitFailure : kExitOk;
}

void DesktopRunner::printSummary(const char* mode, int frames) const {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : engine::Size();
    const engine::Size design = director->getWinSize();
    engine::SoundEngine* sound = engine::SoundEngine::getInstance();
    std::printf("marivel: %s run of %d frames (%.2f s at 60 fps), frame %.0fx%.0f px, design %.0fx%.0f\n", mode, frames,
                frames / 60.0, frame.width, frame.height, design.width, design.height);
    if (m_options.card) {
        const TestCard* card = TestCard::running();
        std::printf("  scripted taps %d, keys %d; the card took %u taps; shots written %d of %zu\n", m_nTapsSent,
                    m_nKeysSent, card ? card->getTapCount() : 0u, m_nShotsWritten, m_options.shots.size());
    } else {
        std::printf("  scripted taps %d, keys %d, texts %d, autoplay taps %d; shots written %d of %zu\n", m_nTapsSent,
                    m_nKeysSent, m_nTextsTyped, m_nAutoTaps, m_nShotsWritten, m_options.shots.size());
        std::printf("  game: board from frame %d, Play On panel from frame %d, result screen from frame %d; "
                    "tiles hit %d in the last round\n", m_nBoardFrame, m_nPanelFrame, m_nResultFrame, m_nLastRoundHits);
        std::printf("  analytics records %u, in %s\n", m_pAnalytics ? m_pAnalytics->getRecordCount() : 0u,
                    m_pAnalytics ? m_pAnalytics->path().c_str() : "");
    }
    std::printf("  sound: %s device, %zu effects asked for, %llu frames mixed\n",
                sound->getBackend() == engine::SoundBackend::Sdl ? "SDL" : "null", sound->getRecorder().size(),
                static_cast<unsigned long long>(sound->getMixedFrames()));
    std::printf("  host calls %zu, logged in %shost_calls.log\n", engine::InProcessHostBridge::shared().calls().size(),
                m_sWritable.c_str());
    std::printf("  store %s%s\n", engine::UserDefault::getStoreFilePath().c_str(),
                m_bStoreReadOnly ? " (read-only: read, but nothing of this run is saved)"
                : m_bStoreKept   ? ""
                                 : " (could not be opened: kept in memory only)");
}

}  // namespace desktop

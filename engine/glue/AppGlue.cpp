// Tear-down order matters: GL objects go while their context is current, and the store and sound
// go last so that scenes leaving at the end can still use them. The game ends as on the phone:
// sent to the background first (which flushes its store), then its scenes leave.
#include "engine/glue/AppGlue.h"

#include "engine/audio/SoundEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/glue/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/LabelFactory.h"

namespace engine {

namespace {

// Where the asset tool puts each kind of file under the resource root.
const std::vector<std::string> kResourceFolders = {
    "res/textures", "res/fonts", "res/particles", "res/sounds", "res/sounds/piano", "res/localizations", "share", "res",
};

}  // namespace

AppGlue& AppGlue::shared() {
    static AppGlue* s_glue = new AppGlue();  // natives may still arrive while the process exits
    return *s_glue;
}

void AppGlue::setApplicationFactory(Factory factory) { m_factory = std::move(factory); }

void AppGlue::setResourceRoot(const std::string& root) {
    FileUtils* files = FileUtils::getInstance();
    // A missing folder is only reported; the paths are set all the same, so the game still starts.
    if (!files->isDirectoryExist(root)) {
        log(LogLevel::Warning, "glue: no resources at %s (build the `assets` target); pictures, fonts and sounds "
            "will be missing", root.c_str());
    }
    files->setDefaultResourceRootPath(!root.empty() && root.back() == '/' ? root : root + "/");
    files->setSearchPaths(kResourceFolders);
}

bool AppGlue::setWritableFolder(const std::string& folder) {
    FileUtils* files = FileUtils::getInstance();
    // An empty folder keeps the path FileUtils already has. The store's folder is set before
    // getInstance, which has to find it when it opens the store.
    if (!folder.empty()) files->setWritablePath(folder);
    UserDefault::setStoreFolder(files->getWritablePath());
    return UserDefault::getInstance()->isPersistent();
}

void AppGlue::setSeed(long seed) {
    // Remembered as well as applied, since launch seeds again with the same value.
    m_bSeedGiven = true;
    m_nSeed = seed;
    Random::seed(seed);
}

void AppGlue::fixClock(int64_t epochMillis) {
    m_bClockFixed = true;
    m_bFixedStep = true;
    m_nClockStart = epochMillis;
    // Multiplied before dividing, so rounding never builds up: frame 1 adds 16 ms, frame 2 adds 33
    // and frame 60 exactly 1000. Counting from m_nFrames keeps the clock in step when it is fixed
    // after some frames have been drawn.
    Clock::setFixedMillis(epochMillis + m_nFrames * 1000LL / 60);
}

void AppGlue::ignoredOnce(const std::string& what, const char* reason) {
    // The set holds what and reason joined, so the same event refused for another reason still
    // gets its own line.
    if (!m_ignoredLogged.insert(what + reason).second) return;
    log(LogLevel::Warning, "glue: %s %s; ignored (later ones too, without a line)", what.c_str(), reason);
}

// The gate for frames, screenshots, touches and keys. The end is tested first because end() clears
// the context and the view, and the event would otherwise be logged as coming before the surface.
// A true answer means m_pView and m_pContext are both set, which the callers rely on.
bool AppGlue::accepts(const char* what) {
    if (m_bEnded) {
        ignoredOnce(what, "after the end of the process");
        return false;
    }
    if (!hasSurface()) {
        ignoredOnce(what, "before the surface exists");
        return false;
    }
    return true;
}

bool AppGlue::surfaceCreated(GLContext* context) {
    if (m_bEnded) {
        ignoredOnce("a surface", "after the end of the process");
        return false;
    }
    if (!context) {
        log(LogLevel::Error, "glue: a surface without a GL context; refused");
        return false;
    }
    // Read before the flag is set below: it tells a first surface, which sets up the label factory
    // and the sound's frame source once, from a later one, whose GL objects must be made again.
    const bool renewed = m_bEverHadSurface;
    m_pContext = context;
    m_bEverHadSurface = true;
    if (renewed) {
        reloadGLResources();
    } else {
        // Widgets' labels are drawn from the TTF fonts.
        LabelFactory::setFactory([](const std::string& text, const std::string& font, float size) {
            return static_cast<Node*>(LabelTTF::create(text, font, size));
        });
        Director* director = Director::getInstance();
        SoundEngine::setFrameSource([director] { return static_cast<uint64_t>(director->getTotalFrames()); });
    }
    // Needed on both paths, since surfaceDestroyed uninstalls the renderer.
    SceneRenderer::getInstance()->install(context);
    return true;
}

void AppGlue::reloadGLResources() {
    // The renderer forgets first, so the uploads that follow tell it about the new names.
    Renderer::getInstance()->onContextRecreated();
    ShaderCache::getInstance()->reloadAll();
    Texture2D::reloadAll();
    RenderTexture::recreateAll();
    log(LogLevel::Info, "glue: a new GL context; textures, font pages, programs and render targets made again");
}

void AppGlue::surfaceDestroyed() {
    if (!m_pContext) return;
    // The pixels are read back while the context is still there; after the uninstall and the
    // cleared pointer, hasSurface is false and accepts turns events away. The view stays, so a new
    // context is enough to draw again.
    RenderTexture::saveAllContents();
    SceneRenderer::getInstance()->uninstall();
    m_pContext = nullptr;
}

void AppGlue::surfaceChanged(int width, int height) {
    if (m_bEnded) {
        ignoredOnce("a surface size", "after the end of the process");
        return;
    }
    if (width <= 0 || height <= 0) {
        log(LogLevel::Warning, "glue: surface size %dx%d refused", width, height);
        return;
    }
    Director* director = Director::getInstance();
    // Made once and given to the director; later calls only change the frame size.
    if (!m_pView) {
        m_pView = GLView::create("marivel");
        director->setOpenGLView(m_pView);
        director->setAnimationInterval(kFixedStep);
    }
    // The design resolution the game asked for stays; its scale follows the new frame.
    m_pView->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void AppGlue::launch() {
    if (m_bLaunchTried || m_bEnded || !hasSurface()) return;
    // Set before the factory runs, so a launch that fails is not tried again on every frame.
    m_bLaunchTried = true;
    if (!m_factory) {
        log(LogLevel::Error, "glue: no application to launch; the surface stays empty");
        return;
    }
    m_pApp = m_factory();
    if (!m_pApp) {
        log(LogLevel::Error, "glue: the application could not be made; the surface stays empty");
        return;
    }
    // Comes after the factory and before the launch callback, so the game's first draws from the
    // generator already follow the given seed.
    if (m_bSeedGiven) Random::seed(m_nSeed);
    m_pApp->applicationDidFinishLaunching(m_pView);
    // Pictures the host decoded ahead for a launch that did not ask for them.
    TextureCache::getInstance()->dropDecodedAhead();
}

bool AppGlue::drawFrame() {
    // Before the surface exists the answer is true, so the host keeps calling; after the end it is
    // false.
    if (!accepts("a frame")) return !m_bEnded;
    launch();
    Director* director = Director::getInstance();
    // Asked after launch, which may itself have ended the game; no step is run then.
    if (director->hasEnded()) return false;
    if (m_bFixedStep) {
        director->stepFrame(kFixedStep);
    } else {
        director->mainLoop();
    }
    // Without an audio device the null one only advances when pulled.
    SoundEngine* sound = SoundEngine::getInstance();
    if (sound->getBackend() == SoundBackend::Null) {
        // Two 16-bit samples per audio frame. The block is thrown away: only the pull matters, one
        // for each frame drawn.
        std::vector<int16_t> block(static_cast<size_t>(SoundEngine::kBlockFrames) * 2);
        sound->pullBlock(block.data());
    }
    ++m_nFrames;
    // Same sum as in fixClock, with the frame just drawn counted, so the next frame sees the later
    // time.
    if (m_bClockFixed) Clock::setFixedMillis(m_nClockStart + m_nFrames * 1000LL / 60);
    // Asked again because the step above may have ended the game.
    return !director->hasEnded();
}

void AppGlue::requestScreenshot(const std::string& path) {
    if (!accepts("a screenshot")) return;
    SceneRenderer::getInstance()->requestScreenshot(path);
}

void AppGlue::touchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    if (accepts("a touch")) m_pView->handleTouchesBegin(ids, xs, ys);
}

void AppGlue::touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    if (accepts("a touch")) m_pView->handleTouchesMove(ids, xs, ys);
}

void AppGlue::touchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    if (accepts("a touch")) m_pView->handleTouchesEnd(ids, xs, ys);
}

void AppGlue::touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    if (!accepts("a touch")) return;
    m_pView->handleTouchesCancel(ids, xs, ys);
    // The named touches were cancelled at their given positions; this closes whichever are still
    // open.
    m_pView->cancelAllTouches();
}

bool AppGlue::keyDown(KeypadKey key) {
    if (!accepts("a key")) return false;
    return Director::getInstance()->getKeypadDispatcher()->dispatchKey(key);
}

bool AppGlue::androidKeyDown(int keyCode) {
    // Both keys go through keyDown and so through accepts; other codes answer false without a log
    // line, even before the surface exists.
    if (keyCode == kAndroidBackKey) return keyDown(KeypadKey::Back);
    if (keyCode == kAndroidMenuKey) return keyDown(KeypadKey::Menu);
    return false;
}

void AppGlue::pause() {
    if (m_bEnded || m_bBackground) return;
    if (!m_pApp) {
        ignoredOnce("a pause", "before the game launched");
        return;
    }
    // Set before the callback, so a second pause does nothing, and releaseEngine knows the game
    // has already been sent to the background.
    m_bBackground = true;
    // The surface may have gone before the pause; surfaceDestroyed has then saved the pixels
    // already.
    if (m_pContext) RenderTexture::saveAllContents();
    m_pApp->applicationDidEnterBackground();
}

void AppGlue::resume() {
    // Without a matching pause there is nothing to come back from, so a stray resume never reaches
    // the application.
    if (m_bEnded || !m_bBackground || !m_pApp) return;
    m_bBackground = false;
    m_pApp->applicationWillEnterForeground();
}

void AppGlue::releaseEngine() {
    if (m_bEngineReleased) return;
    m_bEngineReleased = true;
    // Skipped when a pause came first, so the application hears of going to the background once,
    // not twice.
    if (m_pApp && !m_bBackground) {
        m_bBackground = true;
        m_pApp->applicationDidEnterBackground();
    }
    Director* director = Director::getInstance();
    // Skipped when the game ended itself. The step of zero seconds after end lets the director act
    // on it without moving game time on.
    if (m_bEverHadSurface && !director->hasEnded()) {
        director->end();
        director->stepFrame(0.f);
    }
    // Drained while the application still exists, so objects left in the pool by the last step go
    // before it does. The later drains do the same for what the caches let go, ahead of the parts
    // destroyed after them.
    PoolManager::drain();
    m_pApp.reset();
    SoundEngine::setFrameSource(nullptr);
    LabelFactory::setFactory(nullptr);
    SceneRenderer::destroyInstance();
    // Deleting GL objects works on whichever context is current, so the host's is made current
    // before the caches go. It is null here when surfaceDestroyed came first.
    if (m_pContext) m_pContext->makeCurrent();
    // Caches that hold textures go before the texture cache.
    LabelBMFont::purgeCachedData();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    PoolManager::drain();
    TextureCache::destroyInstance();
    ShaderCache::destroyInstance();
    Renderer::destroyInstance();
    PoolManager::drain();
    FontLibrary::destroyInstance();
}

void AppGlue::end() {
    if (m_bEnded) return;
    // Runs before the fields below are cleared, because it still needs m_pContext. Without a
    // surface there was no launch and no renderer, so only the store, sound, HTTP and clock are
    // left to close.
    if (m_bEverHadSurface) releaseEngine();
    m_bEnded = true;
    m_pContext = nullptr;
    m_pView = nullptr;
    if (m_bClockFixed) Clock::useSystemClock();
    HttpClient::destroyInstance();
    SoundEngine::end();
    UserDefault::destroyInstance();
}

}  // namespace engine

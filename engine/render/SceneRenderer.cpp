// The single place where the director's frame meets GL: projection, clear, visit, flush.
#include "engine/render/SceneRenderer.h"

#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/base/StartTimeline.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
// Runs as the director's draw hook and turns a scene visit into GL work on the installed context.
// Installing stores the context and registers the hook; each frame then sets surface and
// projection, wraps the visit between the renderer's begin and end calls, and swaps buffers last.
// The renderer's surface size doubles as the sign that there is something to draw on, so
// uninstalling sets it to zero.
SceneRenderer* g_pSceneRenderer = nullptr;
}

SceneRenderer* SceneRenderer::getInstance() {
    if (!g_pSceneRenderer) g_pSceneRenderer = new SceneRenderer();
    return g_pSceneRenderer;
}

void SceneRenderer::destroyInstance() {
    if (!g_pSceneRenderer) return;
    // The hook's lambda captures this, so it has to leave the director before the object is
    // deleted.
    g_pSceneRenderer->uninstall();
    delete g_pSceneRenderer;
    g_pSceneRenderer = nullptr;
}

Renderer* SceneRenderer::activeRenderer() {
    Renderer* renderer = Renderer::getInstance();
    return renderer->getSurfaceWidth() > 0 && renderer->getSurfaceHeight() > 0 ? renderer : nullptr;
}

void SceneRenderer::installPathResolvers() {
    auto resolve = [](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); };
    TextureCache::getInstance()->setPathResolver(resolve);
    SoundEngine::setPathResolver(resolve);
}

void SceneRenderer::install(GLContext* context) {
    m_pContext = context;
    m_bInstalled = true;
    // Done whether or not there is a context, so names resolve in a run without GL too; uninstall
    // leaves the resolvers in place.
    installPathResolvers();
    if (m_pContext) applySurfaceAndProjection(Renderer::getInstance());
    Director::getInstance()->setDrawHook([this](Scene* scene) { drawScene(scene); });
}

void SceneRenderer::uninstall() {
    // Keeps a call without an install before it from clearing a hook that something else gave the
    // director.
    if (!m_bInstalled) return;
    Director::getInstance()->setDrawHook(nullptr);
    m_bInstalled = false;
    m_pContext = nullptr;
    // Without a surface the nodes submit nothing; otherwise every later visit would still draw
    // (unseen, frame after frame) into the surface that was left behind.
    Renderer::getInstance()->setSurface(0, 0);
}

void SceneRenderer::applySurfaceAndProjection(Renderer* renderer) {
    // Read again for each frame, so a change in the context's size reaches the next one.
    int width = m_pContext->getWidth();
    int height = m_pContext->getHeight();
    renderer->setSurface(width, height, m_pContext->getFramebuffer());
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || view->getFrameSize().width <= 0.f || view->getFrameSize().height <= 0.f ||
        view->getDesignResolutionSize().width <= 0.f || view->getDesignResolutionSize().height <= 0.f)
        return;   // setSurface's 1:1 projection of the whole surface stands
    // The view speaks frame pixels; the surface may be a different size (a smaller pbuffer).
    float sx = width / view->getFrameSize().width;
    float sy = height / view->getFrameSize().height;
    const Rect& vp = view->getViewPortRect();
    // With a 1280x720 frame on a 640x360 surface both factors are 0.5, so a viewport at x 100 and
    // 1080 wide lands at x 50, 540 wide. The design size is passed unscaled.
    renderer->setProjection(view->getDesignResolutionSize(),
                            Rect(vp.origin.x * sx, vp.origin.y * sy, vp.size.width * sx, vp.size.height * sy));
}

void SceneRenderer::drawScene(Scene* scene) {
    if (!m_pContext) {
        if (scene) scene->visit();
        return;
    }
    const bool first = m_uFramesDrawn == 0;
    if (first) StartTimeline::mark("frame-updated");
    Renderer* renderer = Renderer::getInstance();
    applySurfaceAndProjection(renderer);
    renderer->beginFrame();
    renderer->clear(m_tClearColor);
    if (scene) scene->visit();
    renderer->endFrame();
    m_lastStats = renderer->getStats();
    if (first) StartTimeline::mark("frame-submitted");
    ++m_uFramesDrawn;
    // A request made while there is no context stays pending, since drawScene returns before this
    // point.
    if (!m_sPendingShot.empty()) {
        std::string path;
        // Swapping empties the request before the save, so a failed save is not tried again on the
        // next frame.
        path.swap(m_sPendingShot);
        saveScreenshot(path);
    }
    m_pContext->swapBuffers();
    if (first) StartTimeline::mark("frame-finished");
}

bool SceneRenderer::captureScreen(Image& image) {
    if (!m_pContext) return false;
    return Renderer::getInstance()->readSurface(image);
}

bool SceneRenderer::saveScreenshot(const std::string& path) {
    if (!m_pContext) {
        log(LogLevel::Warning, "SceneRenderer: no GL context, so no screenshot for %s", path.c_str());
        return false;
    }
    return Renderer::getInstance()->saveSurface(path);
}

}  // namespace engine

// Draws the director's running scene each frame on a GL context, and takes screenshots of it.
//
// The draw path: install() puts a draw hook on the director. Each frame the hook sets the
// renderer's surface from the context, projects the GL view's design area onto its viewport
// (scaled from frame pixels to surface pixels), clears, visits the running scene (Node::visit
// computes each world transform, then calls draw(), which submits quads to the Renderer), flushes
// and finishes the frame. Without a context the hook only visits, and nodes submit nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLContext;
class Image;
class Renderer;
class Scene;

class SceneRenderer {
public:
    static SceneRenderer* getInstance();
    // Uninstalls the hook first.
    static void destroyInstance();

    // The renderer nodes should submit to, or null when there is no surface to draw on (no
    // context yet, or a headless run without GL): draw() implementations return early then.
    static Renderer* activeRenderer();
    // Texture and sound names resolve through FileUtils::fullPathForFilename (install does it).
    static void installPathResolvers();

    // The context must be current and outlive the installation; null draws nothing. Replaces
    // any hook the director had.
    void install(GLContext* context);
    // Removes the director's hook, forgets the context and leaves the renderer without a surface,
    // so nodes submit nothing until the next install (the renderer keeps its GL objects).
    void uninstall();
    bool isInstalled() const { return m_bInstalled; }
    GLContext* getContext() const { return m_pContext; }

    // Straight alpha; opaque black by default.
    void setClearColor(const Color4F& color) { m_tClearColor = color; }
    const Color4F& getClearColor() const { return m_tClearColor; }

    // One frame of the scene, as the hook draws it (tests and render textures may call it).
    void drawScene(Scene* scene);
    // The renderer's counters at the end of the last frame drawn.
    const FrameStats& getLastFrameStats() const { return m_lastStats; }
    unsigned int getFramesDrawn() const { return m_uFramesDrawn; }

    // The surface as it stands (rows top to bottom); false without a context.
    bool captureScreen(Image& image);
    // PNG or JPEG by the extension; false, with a log line, on failure.
    bool saveScreenshot(const std::string& path);
    // Saved at the end of the next frame drawn, before the buffers are swapped (a window's back
    // buffer is undefined after the swap).
    void requestScreenshot(const std::string& path) { m_sPendingShot = path; }

private:
    SceneRenderer() = default;
    void applySurfaceAndProjection(Renderer* renderer);

    GLContext* m_pContext = nullptr;    // not owned
    bool m_bInstalled = false;
    Color4F m_tClearColor{0.f, 0.f, 0.f, 1.f};
    FrameStats m_lastStats;
    unsigned int m_uFramesDrawn = 0;
    std::string m_sPendingShot;
};

}  // namespace engine

// A GL ES 2 context without a display: an EGL pbuffer on Mesa's surfaceless platform.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/GLContext.h"

namespace engine {

class HeadlessGLContext : public GLContext {
public:
    // The context is current on return. Null, with one log line, when no EGL display or ES 2
    // context can be had (no Mesa, or a driver without the surfaceless platform).
    // A pbuffer of the size is tried first; where the driver has none, a surfaceless context
    // draws into a framebuffer object of the size instead (getFramebuffer() names it);
    // allowPbuffer false takes that way directly.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height, bool allowPbuffer = true);
    // Opens and initialises the EGL display on a thread of its own (loading the GL driver is
    // most of a start-up), while the caller gets on with the rest; create() waits for it. Call
    // it after anything that sets the driver's environment (LP_NUM_THREADS). `then` runs on
    // that thread once the display is up (a start for what may load next, off the main thread).
    static void prepareInBackground(std::function<void()> then = nullptr);
    ~HeadlessGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int getWidth() const override { return m_nWidth; }
    int getHeight() const override { return m_nHeight; }
    int getStencilBits() const override { return m_nStencilBits; }
    unsigned int getFramebuffer() const override { return m_uFramebuffer; }
    bool isHeadless() const override { return true; }
    // True when drawing goes to a pbuffer, false for the framebuffer-object fallback.
    bool usesPbuffer() const { return m_pSurface != nullptr; }

private:
    HeadlessGLContext() = default;
    bool init(int width, int height, bool allowPbuffer);
    bool initFramebuffer();

    void* m_pDisplay = nullptr;         // EGLDisplay
    void* m_pContext = nullptr;         // EGLContext
    void* m_pSurface = nullptr;         // EGLSurface, null in the framebuffer-object fallback
    unsigned int m_uFramebuffer = 0;
    unsigned int m_uColorBuffer = 0;
    unsigned int m_uDepthStencilBuffer = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStencilBits = 0;
};

}  // namespace engine

// EGL on Mesa's surfaceless platform, so tests and headless runs draw without any display.
#include "engine/render/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/StartTimeline.h"
#include "engine/render/GlHeapMeter.h"

namespace engine {

namespace {

// EGL hands out one display per platform and process. It stays initialised once opened:
// terminating it under one context would pull the driver from under any other, and Mesa's
// llvmpipe tears down its compiled shaders through frames a leak checker cannot walk.
std::mutex g_displayMutex;

// Matches whole space-separated words, since a bare strstr would also accept a longer name.
// Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the hit at 0 is followed by
// '_' and rejected; the search resumes at 13, finds the one at 19, which ends the list, and
// returns true. A null list has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

EGLDisplay openSurfacelessDisplay() {
    // Asking without a display gives the client extensions. An EGL that does not support that
    // query returns null, which hasExtension takes as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    // Drivers without the extension may still honour EGL_PLATFORM=surfaceless.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

// Never destroyed: a joinable thread left at exit would end the program.
static std::thread& displayPreparer() {
    // A default-constructed thread is not joinable, and that is how "no preparation pending" is
    // told apart from "started and not yet joined".
    static std::thread* s_thread = new std::thread();
    return *s_thread;
}

// Opens the display ahead of time on a helper thread. create() joins that thread and so also waits
// for `then` to finish; `then` must therefore not call create() or wait for the thread that does.
// A call made while an earlier preparation is still unjoined returns at once and its `then` is not
// run.
void HeadlessGLContext::prepareInBackground(std::function<void()> then) {
    if (displayPreparer().joinable()) return;
    try {
        // Assigning over a joinable thread would terminate the program; the check at the top rules
        // that out.
        displayPreparer() = std::thread([then = std::move(then)] {
            {
                std::lock_guard<std::mutex> lock(g_displayMutex);
                GlHeapMeter meter;
                EGLDisplay display = openSurfacelessDisplay();
                EGLint major = 0, minor = 0;
                // A failure is seen and reported again by create().
                if (display != EGL_NO_DISPLAY) eglInitialize(display, &major, &minor);
                StartTimeline::mark("gl-driver");
            }
            // Runs after the inner block has released the display lock, so a slow `then` does not
            // hold that lock.
            if (then) then();
        });
    } catch (const std::system_error&) {
        // No thread: create() does it all.
    }
}

// Returns null on any failure; the half-built object is then destroyed, and the destructor undoes
// just the steps init got through. The context is left current on the calling thread.
std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height, bool allowPbuffer) {
    if (displayPreparer().joinable()) {
        displayPreparer().join();
        StartTimeline::mark("gl-joined");
    }
    std::unique_ptr<HeadlessGLContext> context(new HeadlessGLContext());
    if (!context->init(width, height, allowPbuffer)) return nullptr;
    return context;
}

// Prefers a pbuffer; without one it needs a surfaceless context and draws into a framebuffer
// object of its own. Each handle is stored in its member as soon as it exists, so an early return
// leaves the clean-up to the destructor.
bool HeadlessGLContext::init(int width, int height, bool allowPbuffer) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log(LogLevel::Error, "HeadlessGLContext: refused surface size %dx%d", width, height);
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;

    // Held until init returns, so display opening and context set-up do not overlap with another
    // context's or with the helper thread.
    std::lock_guard<std::mutex> lock(g_displayMutex);
    GlHeapMeter meter;
    // EGL returns the same display as the helper thread got, and initialising it a second time
    // does no harm, so this works with or without preparation.
    EGLDisplay display = openSurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log(LogLevel::Error, "HeadlessGLContext: no EGL display (error 0x%x)", eglGetError());
        return false;
    }
    m_pDisplay = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log(LogLevel::Error, "HeadlessGLContext: EGL has no GL ES");
        return false;
    }

    const EGLint pbufferAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with zero matches, hence the test on count. The sizes asked for
    // are minimums, so the stencil has at least 8 bits.
    bool pbuffer = allowPbuffer && eglChooseConfig(display, pbufferAttributes, &config, 1, &count) && count > 0;
    if (!pbuffer) {
        // Surface type 0 matches every configuration (the default asks for windows).
        const EGLint anyAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttributes, &config, 1, &count) || count == 0) {
            log(LogLevel::Error, "HeadlessGLContext: no GL ES 2 configuration");
            return false;
        }
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log(LogLevel::Error, "HeadlessGLContext: no GL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    m_pContext = context;

    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        // A failed pbuffer is not fatal: m_pSurface stays null and the checks below turn to the
        // surfaceless path.
        if (surface != EGL_NO_SURFACE) m_pSurface = surface;
    }
    if (!m_pSurface && !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        log(LogLevel::Error, "HeadlessGLContext: neither a pbuffer nor a surfaceless context");
        return false;
    }
    if (!makeCurrent()) {
        log(LogLevel::Error, "HeadlessGLContext: cannot make the context current (error 0x%x)", eglGetError());
        return false;
    }
    // From here the two paths part: without a surface there is no default framebuffer to draw on,
    // so one is built.
    if (!m_pSurface) return initFramebuffer();
    glGetIntegerv(GL_STENCIL_BITS, &m_nStencilBits);
    glViewport(0, 0, width, height);
    return true;
}

// Needs the context current. On failure the GL names are already in the members, so the destructor
// deletes them.
bool HeadlessGLContext::initFramebuffer() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool rgba8 = hasExtension(extensions, "GL_OES_rgb8_rgba8");
    bool packed = hasExtension(extensions, "GL_OES_packed_depth_stencil");
    glGenFramebuffers(1, &m_uFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    glGenRenderbuffers(1, &m_uColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uColorBuffer);
    // RGBA4 is the fallback because core GL ES 2 guarantees no 8-bit colour renderbuffer; colours
    // then keep only 4 bits a channel.
    glRenderbufferStorage(GL_RENDERBUFFER, rgba8 ? GL_RGBA8_OES : GL_RGBA4, m_nWidth, m_nHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uColorBuffer);
    glGenRenderbuffers(1, &m_uDepthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthStencilBuffer);
    // A packed buffer serves as both depth and stencil attachment. Otherwise the buffer is stencil
    // only, and the framebuffer has no depth.
    if (packed) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_nWidth, m_nHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencilBuffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_nWidth, m_nHeight);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencilBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log(LogLevel::Error, "HeadlessGLContext: the offscreen framebuffer is incomplete");
        return false;
    }
    // The value belongs to the bound framebuffer, so it is read after the attachments are in
    // place. The viewport is set by hand because there is no surface to take its size from.
    glGetIntegerv(GL_STENCIL_BITS, &m_nStencilBits);
    glViewport(0, 0, m_nWidth, m_nHeight);
    return true;
}

// Leaves no context current on the calling thread, even if another one was before; that one must
// be made current again before further GL calls.
HeadlessGLContext::~HeadlessGLContext() {
    if (!m_pDisplay) return;
    // GL deletes act on the current context, so this one has to be current before its framebuffer
    // objects are freed.
    if (m_pContext && makeCurrent()) {
        if (m_uFramebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_uFramebuffer);
            glDeleteRenderbuffers(1, &m_uColorBuffer);
            glDeleteRenderbuffers(1, &m_uDepthStencilBuffer);
        }
    }
    // EGL puts off destroying a surface or context that is still current, so both are let go
    // first.
    eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_pSurface) eglDestroySurface(m_pDisplay, m_pSurface);
    if (m_pContext) eglDestroyContext(m_pDisplay, m_pContext);
}

// Also binds the offscreen framebuffer again, so drawing lands there whatever was bound before.
// During init m_uFramebuffer is still 0 and the bind is skipped.
bool HeadlessGLContext::makeCurrent() {
    EGLSurface surface = m_pSurface ? m_pSurface : EGL_NO_SURFACE;
    if (!eglMakeCurrent(m_pDisplay, surface, surface, m_pContext)) return false;
    if (m_uFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    return true;
}

// glFinish blocks until the driver has carried out all earlier commands; the meter counts what the
// driver allocates meanwhile.
void HeadlessGLContext::swapBuffers() {
    GlHeapMeter meter;
    // A pbuffer has no front buffer to show; finishing keeps read-back and timing honest.
    glFinish();
}

}  // namespace engine

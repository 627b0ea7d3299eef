// SDL2 window with an ES 2.0 profile context; the renderer never sees the difference.
#include "engine/render/WindowGLContext.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace engine {

// Opens an SDL window, creates an ES 2.0 context on it and makes that context current, after which
// size queries and buffer swaps go straight to SDL. Setup runs in init, which records each
// resource in a member as soon as it exists. When a step fails, create returns null and the
// unique_ptr runs the destructor, which undoes just the steps that were reached.
std::unique_ptr<WindowGLContext> WindowGLContext::create(const std::string& title, int width, int height) {
    std::unique_ptr<WindowGLContext> context(new WindowGLContext());
    if (!context->init(title, width, height)) return nullptr;
    return context;
}

bool WindowGLContext::init(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) {
        log(LogLevel::Error, "WindowGLContext: refused window size %dx%d", width, height);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log(LogLevel::Error, "WindowGLContext: no video: %s", SDL_GetError());
        return false;
    }
    // Remembered separately from the window, so a failure after this point still shuts the video
    // subsystem down.
    m_bVideoStarted = true;
    // SDL reads these attributes when the window and context are created, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Clipping nodes need stencil bits. This is a request, and the driver may grant a different
    // number.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log(LogLevel::Error, "WindowGLContext: no window: %s", SDL_GetError());
        return false;
    }
    // Stored before the context is attempted, so that the destructor closes the window if that
    // fails.
    m_pWindow = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log(LogLevel::Error, "WindowGLContext: no GL ES 2 context: %s", SDL_GetError());
        return false;
    }
    m_pContext = context;
    if (!makeCurrent()) {
        log(LogLevel::Error, "WindowGLContext: cannot make the context current: %s", SDL_GetError());
        return false;
    }
    // Needs a current context. Reads what was actually granted, which is what getStencilBits
    // reports.
    glGetIntegerv(GL_STENCIL_BITS, &m_nStencilBits);
    // Uses the drawable size, not the arguments: on a high-DPI display at scale 2, an 800x600
    // window can have a 1600x1200 drawable.
    glViewport(0, 0, getWidth(), getHeight());
    return true;
}

WindowGLContext::~WindowGLContext() {
    // Teardown is the reverse of creation: the context goes before its window, and both before the
    // video subsystem.
    if (m_pContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_pContext));
    if (m_pWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(m_pWindow));
    if (m_bVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowGLContext::makeCurrent() {
    // SDL returns 0 on success.
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_pWindow), static_cast<SDL_GLContext>(m_pContext)) == 0;
}

void WindowGLContext::swapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_pWindow)); }

int WindowGLContext::getWidth() const {
    int w = 0, h = 0;
    // Asked afresh on each call, so the result follows changes of the drawable.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_pWindow), &w, &h);
    return w;
}

int WindowGLContext::getHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_pWindow), &w, &h);
    return h;
}

}  // namespace engine

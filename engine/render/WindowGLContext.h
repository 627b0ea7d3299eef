// A GL ES 2 context on an SDL2 window, for play on a desktop.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GLContext.h"

namespace engine {

class WindowGLContext : public GLContext {
public:
    // Opens a window of the size in pixels with an ES 2.0 context, current on return.
    // Null, with one log line, when there is no display or the driver has no GL ES 2.
    static std::unique_ptr<WindowGLContext> create(const std::string& title, int width, int height);
    ~WindowGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int getWidth() const override;
    int getHeight() const override;
    int getStencilBits() const override { return m_nStencilBits; }
    unsigned int getFramebuffer() const override { return 0; }
    bool isHeadless() const override { return false; }
    // The SDL_Window, for the desktop runner's event loop.
    void* getWindow() const { return m_pWindow; }

private:
    WindowGLContext() = default;
    bool init(const std::string& title, int width, int height);

    void* m_pWindow = nullptr;          // SDL_Window
    void* m_pContext = nullptr;         // SDL_GLContext
    bool m_bVideoStarted = false;
    int m_nStencilBits = 0;
};

}  // namespace engine

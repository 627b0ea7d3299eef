// The GL context a host made current on its own (a phone's GL surface): the host swaps it and
// tells its size; the engine only draws into it.
#pragma once

#include <memory>

#include "engine/render/GLContext.h"

namespace engine {

class HostGLContext : public GLContext {
public:
    // Null when no EGL context is current on the calling thread.
    static std::unique_ptr<HostGLContext> fromCurrent();

    void setSize(int width, int height);

    // True while the context it stands for is still the current one.
    bool makeCurrent() override;
    // The host swaps after the frame; only the commands are sent.
    void swapBuffers() override;
    int getWidth() const override { return m_nWidth; }
    int getHeight() const override { return m_nHeight; }
    int getStencilBits() const override { return m_nStencilBits; }
    unsigned int getFramebuffer() const override { return 0; }
    bool isHeadless() const override { return false; }

private:
    HostGLContext() = default;

    void* m_pContext = nullptr;         // EGLContext
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStencilBits = 0;
};

}  // namespace engine

// A current GL ES 2 context and the surface it draws on: headless (EGL) or a window (SDL2).
#pragma once

namespace engine {

class GLContext {
public:
    virtual ~GLContext() = default;

    // Makes the context current on the calling thread; false when the driver refuses.
    virtual bool makeCurrent() = 0;
    // Shows the frame (a window) or finishes it (headless, so read-back sees every draw).
    virtual void swapBuffers() = 0;
    // Pixels of the drawing surface.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Bits of stencil in the default framebuffer (clipping nodes need at least one per level).
    virtual int getStencilBits() const = 0;
    // The framebuffer object that stands for the surface (0 unless the context draws offscreen).
    virtual unsigned int getFramebuffer() const = 0;
    virtual bool isHeadless() const = 0;
};

}  // namespace engine

// Reads what it can of the host's context from EGL and GL themselves.
#include "engine/glue/HostGLContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace engine {

std::unique_ptr<HostGLContext> HostGLContext::fromCurrent() {
    EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) return nullptr;
    std::unique_ptr<HostGLContext> context(new HostGLContext());
    context->m_pContext = current;
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    context->m_nStencilBits = bits;
    return context;
}

void HostGLContext::setSize(int width, int height) {
    m_nWidth = width > 0 ? width : 0;
    m_nHeight = height > 0 ? height : 0;
}

bool HostGLContext::makeCurrent() { return eglGetCurrentContext() == static_cast<EGLContext>(m_pContext); }

void HostGLContext::swapBuffers() { glFlush(); }

}  // namespace engine

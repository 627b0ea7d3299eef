// The counting stand-in for the GL entry points; see GlCallCounter.h.
#include "GlCallCounter.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace {

// Counts GL calls by defining functions with the same names as the library's, so calls from the
// program resolve here first. Each wrapper bumps its counter and forwards the arguments unchanged
// to the real function. The totals only grow, so the cost of a stretch of code is the difference
// between two glCallCounts results: 120 draws before and 150 after means 30.
std::atomic<unsigned long> g_draws{0};
std::atomic<unsigned long> g_binds{0};
std::atomic<unsigned long> g_uploads{0};

template <typename F>
F realFunction(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one, so the lookup finds the library's
    // definition and not the wrapper itself, which would recurse.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // The static makes the lookup happen once, on the first call.
    static auto real = realFunction<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++g_draws;
    real(mode, first, count);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto real = realFunction<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++g_draws;
    real(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
    static auto real = realFunction<void (*)(GLenum, GLuint)>("glBindTexture");
    // Counts calls, not changes: binding the same texture twice adds two.
    ++g_binds;
    real(target, texture);
}

GL_APICALL void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                         GLsizei height, GLint border, GLenum format, GLenum type,
                                         const void* pixels) {
    static auto real = realFunction<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                             const void*)>("glTexImage2D");
    // Allocations with null pixels count too; glTexSubImage2D is not wrapped.
    ++g_uploads;
    real(target, level, internalformat, width, height, border, format, type, pixels);
}

// Code that fetches GL functions by name would bypass the wrappers, so the four counted names are
// answered with them here.
EGLAPI __eglMustCastToProperFunctionPointerType EGLAPIENTRY eglGetProcAddress(const char* name) {
    using Proc = __eglMustCastToProperFunctionPointerType;
    static auto real = realFunction<Proc (*)(const char*)>("eglGetProcAddress");
    if (name) {
        if (std::strcmp(name, "glDrawArrays") == 0) return reinterpret_cast<Proc>(&glDrawArrays);
        if (std::strcmp(name, "glDrawElements") == 0) return reinterpret_cast<Proc>(&glDrawElements);
        if (std::strcmp(name, "glBindTexture") == 0) return reinterpret_cast<Proc>(&glBindTexture);
        if (std::strcmp(name, "glTexImage2D") == 0) return reinterpret_cast<Proc>(&glTexImage2D);
    }
    return real ? real(name) : nullptr;
}

struct GlCallCounts glCallCounts(void) {
    // The three loads are separate, so calls made meanwhile on another thread may show in one
    // total and not another.
    return GlCallCounts{g_draws.load(), g_binds.load(), g_uploads.load()};
}

}  // extern "C"

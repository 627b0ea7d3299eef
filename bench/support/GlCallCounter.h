// Counts the GL draw calls, texture binds and texture uploads a process makes, whoever makes them.
//
// The counting library sits between the program and Mesa in two ways at once. It exports
// glDrawArrays, glDrawElements, glBindTexture and glTexImage2D, and is linked ahead of
// libGLESv2, so calls bound at link time (ours) reach it first. It also stands in as the EGL
// library SDL opens (SDL_VIDEO_EGL_DRIVER names it): SDL's GL ES 2 renderer looks every GL
// function up through eglGetProcAddress, and for those four names the counting library answers
// with its own entry points. Every other symbol comes from the real libEGL it depends on. Each
// entry point counts, then calls the real function found with RTLD_NEXT.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct GlCallCounts {
    unsigned long drawCalls;
    unsigned long textureBinds;
    unsigned long textureUploads;   // glTexImage2D: none may happen in a steady frame
};

struct GlCallCounts glCallCounts(void);

#ifdef __cplusplus
}
#endif

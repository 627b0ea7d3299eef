// Mesa's EGL, llvmpipe and the GL dispatch keep process-lifetime allocations that LeakSanitizer
// reports at exit; they are the driver's, not ours, so they are suppressed by library name only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libEGL.so\n"
           "leak:libGLESv2.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libgbm.so\n"
           "leak:libdrm.so\n"
           "leak:libSDL2\n";
}

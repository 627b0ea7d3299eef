// Sanitizer settings for the runner and its tests, which load Mesa's EGL, llvmpipe and SDL2 into the process.
// Without sanitizers these symbols are never looked up, so the plain build ignores this file.

// LeakSanitizer's exit check walks each thread's dynamic TLS; with Mesa's driver loaded, GCC 12's
// runtime tracks a bogus block for it and the check crashes. Not intercepting __tls_get_addr
// keeps the check working; it still scans static TLS, stacks and globals.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The driver's and SDL's process-lifetime allocations are theirs, not ours: suppressed by
// library name only.
// libsrt and GnuTLS come in with the sound decoder's libraries, opened on first use; their
// set-up keeps a few blocks for the life of the process, and our code never calls them.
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
           "leak:libSDL2\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libpulse\n"
           "leak:libasound\n"
           "leak:libdbus\n"
           "leak:libsrt\n"
           "leak:libgnutls\n";
}

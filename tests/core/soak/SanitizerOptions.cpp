// The soak loads Mesa's EGL: the shared sanitizer settings apply.
#include "support/GlSanitizerOptions.inc"

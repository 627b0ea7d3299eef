// These tests load Mesa's EGL: the shared sanitizer settings apply.
#include "support/GlSanitizerOptions.inc"

// These tests load Mesa's EGL and, through the game's sounds, the decoder's libraries: the shared sanitizer
// settings apply.
#include "support/GlSanitizerOptions.inc"

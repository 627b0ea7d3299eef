// These tests load Mesa's EGL like the sprite tests: the same sanitizer settings apply.
#include "engine/sprite/SanitizerOptions.cpp"

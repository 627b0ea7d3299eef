# The label tests draw on the renderer's headless surface: the same sanitizer settings for Mesa.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/render/SanitizerOptions.cpp)

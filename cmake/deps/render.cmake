# Renderer backends: GL ES 2 and EGL (Mesa), libpng, libjpeg-turbo, SDL2 for the window context.
pkg_check_modules(RENDER_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(RENDER_GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(RENDER_SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
target_link_libraries(engine PUBLIC PkgConfig::RENDER_GLESV2 PkgConfig::RENDER_EGL PRIVATE PNG::PNG JPEG::JPEG)
# SDL2's headers only: engine/base/SdlLibrary opens it when the window is first asked for.
target_include_directories(engine PRIVATE ${RENDER_SDL2_INCLUDE_DIRS})

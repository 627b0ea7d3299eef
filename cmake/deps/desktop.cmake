# The desktop runner: its logic in a library (the runner's tests link it), `marivel` itself only
# main.cpp and the sanitizer settings. SDL2 is for the window's events and pacing.
pkg_check_modules(DESKTOP_SDL2 REQUIRED IMPORTED_TARGET sdl2)

file(GLOB MARIVEL_DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/desktop/*.cpp)
list(REMOVE_ITEM MARIVEL_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/desktop/main.cpp
     ${CMAKE_SOURCE_DIR}/desktop/SanitizerOptions.cpp)
add_library(marivel_desktop STATIC ${MARIVEL_DESKTOP_SOURCES})
# SDL2's headers only: the engine opens SDL when the window is first asked for.
target_link_libraries(marivel_desktop PUBLIC marivel_core)
target_include_directories(marivel_desktop PRIVATE ${DESKTOP_SDL2_INCLUDE_DIRS})
# The local services (tools/services) run inside the runner; the fuzz build has neither.
if(NOT MARIVEL_FUZZ)
  target_link_libraries(marivel_desktop PUBLIC marivel_services)
endif()
target_compile_definitions(marivel_desktop PRIVATE
  MARIVEL_RES_ROOT="${CMAKE_SOURCE_DIR}/build/res"
  MARIVEL_HOST_FILE="${CMAKE_SOURCE_DIR}/desktop/host.json"
  MARIVEL_SERVICES_FILE="${CMAKE_SOURCE_DIR}/desktop/services.json")

# The game's target is declared after this file is included.
cmake_language(DEFER CALL set_property TARGET marivel PROPERTY SOURCES
               ${CMAKE_SOURCE_DIR}/desktop/main.cpp ${CMAKE_SOURCE_DIR}/desktop/SanitizerOptions.cpp)
cmake_language(DEFER CALL target_link_libraries marivel PRIVATE marivel_desktop)

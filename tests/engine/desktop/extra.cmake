# The runner's tests link its logic and start the built `marivel` itself.
target_link_libraries(${target} PRIVATE marivel_desktop)
add_dependencies(${target} marivel)
target_compile_definitions(${target} PRIVATE
  MARIVEL_EXE="$<TARGET_FILE:marivel>"
  MARIVEL_HOST_FILE="${CMAKE_SOURCE_DIR}/desktop/host.json")
# The window loop's test pushes SDL events itself.
target_link_libraries(${target} PRIVATE PkgConfig::DESKTOP_SDL2)
# The same sanitizer settings as the runner: the window loop test loads the same libraries.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/desktop/SanitizerOptions.cpp)
# The services' test reads the battle server's kit.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB)

# The battle overlays and the registration screen load the generated pictures and fonts and the
# string tables of the source tree; the registration talks to the battle server of the local
# services, started in-process.
add_dependencies(${target} assets)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE marivel_services PkgConfig::HTTPLIB)

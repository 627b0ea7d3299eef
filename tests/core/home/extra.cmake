# The home screen reads the generated pictures and fonts and the string tables of the source
# tree; its screenshots are written next to the test executable. The battle server of the local
# services plays the battle requests the home screen drops.
add_dependencies(${target} assets)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE marivel_services PkgConfig::HTTPLIB)

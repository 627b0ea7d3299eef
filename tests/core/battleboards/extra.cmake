# The battle boards read the generated pictures, the score font and the string tables, share the
# board tests' fixture, and meet the battle server of the local services program.
add_dependencies(${target} assets)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/board)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE marivel_services PkgConfig::HTTPLIB)

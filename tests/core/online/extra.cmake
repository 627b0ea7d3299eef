# The online suites play the local services program in-process, read the generated pictures,
# font and string tables, and write their screenshots next to the test executable.
add_dependencies(${target} assets)
target_link_libraries(${target} PRIVATE marivel_services)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")

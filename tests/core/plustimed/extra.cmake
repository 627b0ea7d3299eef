# The timed Arcade+ boards read the generated pictures (the cloud among them), the score font and
# the string tables, share the board and home tests' fixtures, and write their screenshots next
# to the test executable.
add_dependencies(${target} assets)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/board ${CMAKE_SOURCE_DIR}/tests/core/home)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")

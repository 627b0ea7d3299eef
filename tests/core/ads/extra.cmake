# The ad suites draw the entering ad on the generated pictures, build a result screen with the
# font and string tables, and read the timed event's localised text.
add_dependencies(${target} assets)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")

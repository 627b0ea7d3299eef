# The level boards and their screens run in the launched game (the home screen's fixture) on the
# generated pictures, fonts and string tables.
add_dependencies(${target} assets)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/home ${CMAKE_SOURCE_DIR}/tests/core/board)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")

# The registry's tests read the shipped string tables.
target_compile_definitions(${target} PRIVATE MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")
# The launch installs the services' factories and hooks for the whole process; run once more with
# every test in one process, so a fixture that leaves one of them behind fails here.
add_test(NAME ${target}.in_one_process COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(${target}.in_one_process PROPERTIES LABELS "${area}-${folder}")

# The registry's tests read the shipped string tables.
target_compile_definitions(${target} PRIVATE MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")

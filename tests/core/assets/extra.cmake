# The resource tests read the shared resource root the `assets` target fills, and run the tool
# twice into temporary roots of its own to check that it makes the same bytes.
add_dependencies(${target} assets marivel_assets)
target_compile_definitions(${target} PRIVATE
  MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
  MARIVEL_ASSETS_TOOL="$<TARGET_FILE:marivel_assets>"
  MARIVEL_NODE_MODULES="${MARIVEL_NODE_MODULES}"
  MARIVEL_FFMPEG="${MARIVEL_FFMPEG}"
  MARIVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(${target} PRIVATE PNG::PNG)

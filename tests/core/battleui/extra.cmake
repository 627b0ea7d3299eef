# The battle overlays load the generated pictures and fonts from the shared resource root.
add_dependencies(${target} assets)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}")

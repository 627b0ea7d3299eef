# The soak plays the real game on the generated resources and string tables. Optimised builds
# play 5000 rounds and check resident memory; debug and sanitized builds play 300 and check no
# resident memory, which the sanitizers' own bookkeeping makes meaningless. MARIVEL_SOAK_ROUNDS=N
# in the environment plays N in any build.
add_dependencies(${target} assets)
target_compile_definitions(${target} PRIVATE MARIVEL_RES_DIR="${MARIVEL_RES_ROOT}"
                                             MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations")
if(MARIVEL_SANITIZE)
  target_compile_definitions(${target} PRIVATE MARIVEL_SOAK_ROUNDS=300 MARIVEL_SOAK_CHECK_RSS=0)
else()
  target_compile_definitions(${target} PRIVATE MARIVEL_SOAK_ROUNDS=$<IF:$<CONFIG:Debug>,300,5000>
                                               MARIVEL_SOAK_CHECK_RSS=1)
endif()

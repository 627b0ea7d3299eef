# The Java host's tests start the JDK's `java` on the built libmarivel.so and the Java classes,
# and the built runner to compare with. Under the sanitizers the JVM is not instrumented, so
# the sanitizer runtime is preloaded into it for the instrumented library.
add_dependencies(${target} javahost marivel_library marivel)
target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(${target} PRIVATE
  MARIVEL_JAVA="${MARIVEL_JAVA}"
  MARIVEL_JAVA_CLASSES="${MARIVEL_JAVA_CLASSES}"
  MARIVEL_LIBRARY="$<TARGET_FILE:marivel_library>"
  MARIVEL_EXE="$<TARGET_FILE:marivel>"
  MARIVEL_HOST_FILE="${CMAKE_SOURCE_DIR}/desktop/host.json"
  MARIVEL_RES_ROOT="${CMAKE_SOURCE_DIR}/build/res")
if(MARIVEL_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _javahost_asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  target_compile_definitions(${target} PRIVATE MARIVEL_ASAN_RUNTIME="${_javahost_asan}")
endif()

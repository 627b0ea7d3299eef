# The host tests start a real JVM: compile the probe classes with the JDK whose headers and JVM we
# build against, build the test natives as a library of their own, and link the JVM.
get_filename_component(_host_jdk ${JAVA_INCLUDE_PATH} DIRECTORY)
set(_host_javac ${_host_jdk}/bin/javac)
set(_host_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_java)
set(_host_probe_src ${dir}/java/org/marivel/hostprobe/HostProbe.java)
set(_host_hidden_src ${dir}/java-hidden/org/marivel/hidden/Hidden.java)
set(_host_probe_class ${_host_out}/classes/org/marivel/hostprobe/HostProbe.class)
set(_host_hidden_class ${_host_out}/hidden/org/marivel/hidden/Hidden.class)

add_custom_command(OUTPUT ${_host_probe_class}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_host_out}/classes
  COMMAND ${_host_javac} -encoding UTF-8 -d ${_host_out}/classes ${_host_probe_src}
  DEPENDS ${_host_probe_src}
  COMMENT "Compiling the host probe classes")
add_custom_command(OUTPUT ${_host_hidden_class}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_host_out}/hidden
  COMMAND ${_host_javac} -encoding UTF-8 -d ${_host_out}/hidden ${_host_hidden_src}
  DEPENDS ${_host_hidden_src}
  COMMENT "Compiling the hidden host class")
add_custom_target(${target}_classes DEPENDS ${_host_probe_class} ${_host_hidden_class})
add_dependencies(${target} ${target}_classes)

add_library(${target}_natives SHARED ${dir}/native/HostProbeNatives.cpp)
target_link_libraries(${target}_natives PRIVATE engine)
add_dependencies(${target} ${target}_natives)

target_compile_definitions(${target} PRIVATE
  MARIVEL_HOST_CLASSPATH="${_host_out}/classes"
  MARIVEL_HOST_HIDDEN_CLASSPATH="${_host_out}/hidden"
  MARIVEL_HOST_NATIVES="$<TARGET_FILE:${target}_natives>")
target_link_libraries(${target} PRIVATE ${JAVA_JVM_LIBRARY})

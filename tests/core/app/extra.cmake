# The app tests read the shipped string tables; a second executable starts a real JVM whose
# class com.velkorstudio.utils.NativeUtils declares the core's natives.
# The check of used keys reads the sources under core/.
target_compile_definitions(${target} PRIVATE MARIVEL_LOCALIZATIONS_DIR="${CMAKE_SOURCE_DIR}/res/localizations"
                                            MARIVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

get_filename_component(_app_jdk ${JAVA_INCLUDE_PATH} DIRECTORY)
set(_app_javac ${_app_jdk}/bin/javac)
set(_app_jvm_target core_app_jvm_tests)
set(_app_java_src ${dir}/jvm/java/com/velkorstudio/utils/NativeUtils.java)
set(_app_classes ${CMAKE_CURRENT_BINARY_DIR}/${_app_jvm_target}_classes)
set(_app_class ${_app_classes}/com/velkorstudio/utils/NativeUtils.class)
add_custom_command(OUTPUT ${_app_class}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_app_classes}
  COMMAND ${_app_javac} -encoding UTF-8 -d ${_app_classes} ${_app_java_src}
  DEPENDS ${_app_java_src}
  COMMENT "Compiling the stand-in host class")
add_custom_target(${_app_jvm_target}_java DEPENDS ${_app_class})

add_executable(${_app_jvm_target} ${dir}/jvm/NativesJvmTest.cpp)
add_dependencies(${_app_jvm_target} ${_app_jvm_target}_java)
# Exported, so the natives can be found by their JNI names in this process.
set_target_properties(${_app_jvm_target} PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(${_app_jvm_target} PRIVATE test_support GTest::gtest_main ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
target_compile_definitions(${_app_jvm_target} PRIVATE MARIVEL_APP_CLASSPATH="${_app_classes}")
gtest_discover_tests(${_app_jvm_target}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES LABELS "core-app"
  DISCOVERY_TIMEOUT 60)

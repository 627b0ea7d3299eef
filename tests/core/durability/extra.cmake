# The durability tests fork and kill a small writer program of their own, serve its downloads
# from a local HTTP server (the fixture of the engine's network tests), and read the store
# through a plain SQLite handle as well.
add_executable(durability_writer ${CMAKE_CURRENT_LIST_DIR}/writer/DurabilityWriter.cpp)
target_link_libraries(durability_writer PRIVATE marivel_core)
target_include_directories(durability_writer PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(${target} durability_writer)
target_compile_definitions(${target} PRIVATE MARIVEL_DURABILITY_WRITER="$<TARGET_FILE:durability_writer>")

find_package(OpenSSL REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/LocalServer.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/TestCertificates.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net)
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto SQLite::SQLite3)

# The fault suites run the raw fault server, the engine tests' HTTP/HTTPS server for TLS, and the
# game's network test kit.
find_package(OpenSSL REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/LocalServer.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/TestCertificates.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net
                                             ${CMAKE_CURRENT_SOURCE_DIR}/core/net)
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)

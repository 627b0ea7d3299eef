# The battle transport's suites play the battle server of the local services program in-process,
# and an HTTPS server of the engine's network tests with certificates made at run time.
find_package(OpenSSL REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/LocalServer.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/engine/net/TestCertificates.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine/net)
target_link_libraries(${target} PRIVATE marivel_services PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)

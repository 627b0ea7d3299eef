# The network suite runs its own HTTP and HTTPS servers and makes its certificates at run time.
find_package(OpenSSL REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)

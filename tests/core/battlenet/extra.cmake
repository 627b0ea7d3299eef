# The battle transport's suites play the battle server of the local services program in-process.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(${target} PRIVATE marivel_services PkgConfig::HTTPLIB)

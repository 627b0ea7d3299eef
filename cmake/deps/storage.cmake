# Downloaded packs are zip archives: libzip reads them. (Its CMake package names tools that
# Debian ships apart, so pkg-config finds it.)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(engine PRIVATE PkgConfig::LIBZIP)

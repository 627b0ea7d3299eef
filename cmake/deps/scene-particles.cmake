# Particle files may carry their texture inline, gzip-compressed: zlib inflates it.
find_package(ZLIB REQUIRED)
target_link_libraries(engine PRIVATE ZLIB::ZLIB)

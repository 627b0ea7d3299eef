# Text: FreeType rasterises TTF/OTF/TTC glyphs for the labels and their fallback fonts; HarfBuzz
# shapes runs (joining, marks, kerning) on those FreeType faces; FriBidi orders mixed-direction lines.
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MARIVEL_HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(MARIVEL_FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
target_link_libraries(engine PRIVATE Freetype::Freetype PkgConfig::MARIVEL_HARFBUZZ PkgConfig::MARIVEL_FRIBIDI)

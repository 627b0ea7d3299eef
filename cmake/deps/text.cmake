# Text: FreeType rasterises TTF/OTF/TTC glyphs for the labels and their fallback fonts.
find_package(Freetype REQUIRED)
target_link_libraries(engine PRIVATE Freetype::Freetype)

// A bitmap font's description from an AngelCode .fnt file in its text format, shared through a
// cache keyed by file. Damaged files are refused or cleaned, each with one log line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct BMFontGlyph {
    char32_t id = 0;
    Rect rect;                  // in the page picture, pixels, origin top-left
    int xOffset = 0;            // pen to the quad's left edge
    int yOffset = 0;            // line top down to the quad's top edge
    int xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    // The shared configuration of the file (resolved through FileUtils), parsed on first use;
    // null when the file is missing or refused. Not autoreleased: the cache keeps it, and a
    // caller that keeps it too retains it.
    static BMFontConfiguration* create(const std::string& fntFile);
    // Parses the text of a file without caching it; name is used in log lines and as the folder
    // page pictures are relative to. Null when refused.
    static BMFontConfiguration* createWithString(const std::string& contents, const std::string& name);
    // Releases every cached configuration (labels holding one keep theirs).
    static void purgeCachedData();

    const std::string& getFaceName() const { return m_sFace; }
    int getFontSize() const { return m_nSize; }
    int getLineHeight() const { return m_nLineHeight; }
    int getBase() const { return m_nBase; }
    int getScaleW() const { return m_nScaleW; }
    int getScaleH() const { return m_nScaleH; }
    // Page picture files by page id, as written in the file (relative to the .fnt file's folder).
    const std::map<int, std::string>& getPages() const { return m_pages; }
    // The page picture's path: the .fnt file's folder joined with the page's file name.
    std::string getPagePath(int page) const;
    const BMFontGlyph* getGlyph(char32_t id) const;
    size_t getGlyphCount() const { return m_glyphs.size(); }
    // 0 when the pair has no kerning.
    int getKerning(char32_t first, char32_t second) const;
    size_t getKerningCount() const { return m_kernings.size(); }

private:
    BMFontConfiguration() = default;
    bool parse(const std::string& contents, const std::string& name);

    std::string m_sFace;
    std::string m_sFolder;      // "" or ends with '/'
    int m_nSize = 0;
    int m_nLineHeight = 0;
    int m_nBase = 0;
    int m_nScaleW = 0;
    int m_nScaleH = 0;
    std::map<int, std::string> m_pages;
    std::unordered_map<char32_t, BMFontGlyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_kernings;       // (first << 32 | second) -> amount
};

}  // namespace engine

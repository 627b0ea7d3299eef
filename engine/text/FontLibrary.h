// The process's fonts: font names resolved to files, each file opened once, and the ordered
// fallback faces that supply glyphs the main face lacks. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

class FontFace;

class FontLibrary {
public:
    // Maps a font file name to a full path, or "" when there is no such file.
    using PathResolver = std::function<std::string(const std::string&)>;

    static FontLibrary* getInstance();
    // Closes every face and forgets every setting (tests use this); the next getInstance starts
    // from the defaults.
    static void destroyInstance();

    // A relative font file name is looked for as "name", then "fonts/name", through the resolver
    // (default: FileUtils' fullPathForFilename), then in each system font folder; the first
    // existing file wins. Absolute paths are used as they are.
    void setPathResolver(PathResolver resolver);
    // Default: Debian's DejaVu, WenQuanYi and TLWG folders, so a machine without the bundled
    // copies still finds the fallback fonts. Each entry ends with '/'.
    void setSystemFontFolders(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSystemFontFolders() const { return m_systemFolders; }
    // The bundled UI font that family names and "" map to (default "SourceSansPro-Bold.ttf").
    void setDefaultFontFile(const std::string& fileName);
    const std::string& getDefaultFontFile() const { return m_sDefaultFontFile; }
    // Tried in order for each code point the main face lacks. The default list covers Chinese,
    // Japanese and Korean (wqy-microhei.ttc), Thai (Loma.ttf), Arabic and Cyrillic
    // (DejaVuSans.ttf); the asset build bundles them in fonts/, Debian has them too.
    void setFallbackFontFiles(const std::vector<std::string>& files);
    const std::vector<std::string>& getFallbackFontFiles() const { return m_fallbackFiles; }
    static std::vector<std::string> defaultFallbackFontFiles();

    // "Arial", "Helvetica", "Helvetica Neue", "微软雅黑" and "" name the default font file;
    // anything else is taken as a file name.
    std::string resolveFontFileName(const std::string& fontName) const;

    // The face of a font file, opened on first use; null when the file is missing or not a font
    // (logged once per file name).
    FontFace* getFace(const std::string& fileName);
    // The main face of the font name followed by the fallback faces that exist. When the main
    // face cannot be had, the list starts at the first fallback (logged once per name). Empty
    // only when no font at all can be opened.
    std::vector<FontFace*> getFaceChain(const std::string& fontName);

    // Closes every opened face (settings stay); faces handed out before become invalid.
    void purgeCachedFaces();

private:
    FontLibrary();
    ~FontLibrary();
    std::string resolvePath(const std::string& fileName) const;
    FontFace* openFace(const std::string& fileName, bool report);

    FT_LibraryRec_* m_pLibrary = nullptr;
    PathResolver m_resolver;
    std::string m_sDefaultFontFile = "SourceSansPro-Bold.ttf";
    std::vector<std::string> m_fallbackFiles;
    std::vector<std::string> m_systemFolders;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> m_faces;   // by full path
    std::set<std::string> m_missing;            // names already reported as missing
    std::set<std::string> m_warnedNames;        // font names already reported as replaced
};

}  // namespace engine

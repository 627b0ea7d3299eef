// Font name resolution, the face cache and the fallback chain.
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {

// Turns font names into FreeType faces and keeps each face open for reuse. A request runs from
// getFaceChain through resolveFontFileName, which maps family names to the default file, and
// openFace, which uses resolvePath to find the file and then looks in the cache keyed by full
// path. The fallback files take the same route through getFace and are appended behind the main
// face. Missing fonts give null or a shorter chain, and two sets of names keep the log from
// repeating itself.
FontLibrary* s_pInstance = nullptr;

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a font file passes, while a folder or an empty
    // path does not.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names the game's screens ask for that all mean "the UI font".
const char* const kDefaultFamilyNames[] = {"Arial", "Helvetica", "Helvetica Neue", "微软雅黑"};

}  // namespace

FontLibrary* FontLibrary::getInstance() {
    if (!s_pInstance) s_pInstance = new FontLibrary();
    return s_pInstance;
}

void FontLibrary::destroyInstance() {
    delete s_pInstance;
    // Without this reset getInstance would hand out the deleted object.
    s_pInstance = nullptr;
}

FontLibrary::FontLibrary()
    : m_fallbackFiles(defaultFallbackFontFiles()),
      m_systemFolders({"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/wqy/",
                       "/usr/share/fonts/truetype/tlwg/"}) {
    if (FT_Init_FreeType(&m_pLibrary) != 0) {
        // A null library makes openFace return null at once, so chains come out empty while the
        // settings still work.
        m_pLibrary = nullptr;
        log(LogLevel::Error, "text: FreeType did not start; labels will be empty");
    }
}

FontLibrary::~FontLibrary() {
    // The faces must go first: FT_Done_FreeType discards every face still open in the library,
    // which would leave the FontFace objects holding dead handles.
    m_faces.clear();
    if (m_pLibrary) FT_Done_FreeType(m_pLibrary);
}

std::vector<std::string> FontLibrary::defaultFallbackFontFiles() {
    return {"wqy-microhei.ttc", "Loma.ttf", "DejaVuSans.ttf"};
}

void FontLibrary::setPathResolver(PathResolver resolver) { m_resolver = std::move(resolver); }

// resolvePath joins folder and file name directly, hence the added slash: "/a" is stored as "/a/".
// Empty entries are dropped, as they would otherwise become the root folder.
void FontLibrary::setSystemFontFolders(const std::vector<std::string>& folders) {
    m_systemFolders.clear();
    for (const std::string& f : folders)
        if (!f.empty()) m_systemFolders.push_back(f.back() == '/' ? f : f + "/");
}

void FontLibrary::setDefaultFontFile(const std::string& fileName) {
    m_sDefaultFontFile = fileName;
    // Names already reported as replaced may be reported again, since they can now lead to another
    // file.
    m_warnedNames.clear();
}

void FontLibrary::setFallbackFontFiles(const std::vector<std::string>& files) { m_fallbackFiles = files; }

// The match is exact and case-sensitive, so "arial" is treated as a file name.
std::string FontLibrary::resolveFontFileName(const std::string& fontName) const {
    if (fontName.empty()) return m_sDefaultFontFile;
    for (const char* family : kDefaultFamilyNames)
        if (fontName == family) return m_sDefaultFontFile;
    return fontName;
}

std::string FontLibrary::resolvePath(const std::string& fileName) const {
    if (fileName.empty()) return "";
    // An absolute path is never handed to the resolver or tried in the system folders.
    if (fileName[0] == '/') return isRegularFile(fileName) ? fileName : "";
    auto lookUp = [&](const std::string& name) {
        return m_resolver ? m_resolver(name) : FileUtils::getInstance()->fullPathForFilename(name);
    };
    for (const std::string& candidate : {fileName, "fonts/" + fileName}) {
        // The resolver's answer is checked on disk too, so a path to nothing moves on to the next
        // candidate.
        std::string path = lookUp(candidate);
        if (isRegularFile(path)) return path;
    }
    // Only a plain file name is looked for in the system folders.
    if (fileName.find('/') == std::string::npos)
        for (const std::string& folder : m_systemFolders)
            if (isRegularFile(folder + fileName)) return folder + fileName;
    return "";
}

FontFace* FontLibrary::getFace(const std::string& fileName) { return openFace(fileName, true); }

FontFace* FontLibrary::openFace(const std::string& fileName, bool report) {
    if (!m_pLibrary) return nullptr;
    std::string path = resolvePath(fileName);
    if (path.empty()) {
        // m_missing only limits logging. The lookup runs on every call, so a file that turns up
        // later is still opened.
        if (m_missing.insert(fileName).second && report)
            log(LogLevel::Warning, "text: font file '%s' not found", fileName.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so "Loma.ttf" and "fonts/Loma.ttf" share one face when they
    // reach the same file.
    auto it = m_faces.find(path);
    if (it != m_faces.end()) return it->second.get();
    FT_Face face = nullptr;
    // Index 0 takes the first font of a collection such as a .ttc file.
    if (FT_New_Face(m_pLibrary, path.c_str(), 0, &face) != 0 || !face) {
        if (m_missing.insert(fileName).second && report)
            log(LogLevel::Warning, "text: '%s' is not a font FreeType can read", path.c_str());
        return nullptr;
    }
    // Unicode maps are what the layout asks for; FreeType picks one when the font has it.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    FontFace* raw = new FontFace(face, path);
    // The map owns the face. The returned pointer survives later insertions, because only the
    // unique_ptr is stored in the map.
    m_faces.emplace(path, std::unique_ptr<FontFace>(raw));
    return raw;
}

std::vector<FontFace*> FontLibrary::getFaceChain(const std::string& fontName) {
    std::vector<FontFace*> chain;
    std::string file = resolveFontFileName(fontName);
    FontFace* main = openFace(file, false);   // reported below, once per name
    if (main) chain.push_back(main);
    for (const std::string& fallback : m_fallbackFiles) {
        FontFace* face = getFace(fallback);
        if (!face) continue;
        bool seen = false;
        // Comparing pointers is enough because the cache gives one face per path. With the default
        // fallbacks all present, "Loma.ttf" yields Loma, wqy-microhei, DejaVuSans, with Loma not
        // repeated.
        for (FontFace* f : chain) seen = seen || f == face;
        if (!seen) chain.push_back(face);
    }
    // Keyed by the resolved file, so "Arial" and "Helvetica" together cause one message.
    if (!main && m_warnedNames.insert(file).second) {
        if (chain.empty())
            log(LogLevel::Error, "text: font '%s' (%s) missing and no fallback font found; text stays empty",
                fontName.c_str(), file.c_str());
        else
            log(LogLevel::Warning, "text: font '%s' (%s) missing; using %s", fontName.c_str(), file.c_str(),
                chain.front()->getPath().c_str());
    }
    return chain;
}

// The sets of reported names stay, so reopening fonts after a purge does not repeat old warnings.
void FontLibrary::purgeCachedFaces() { m_faces.clear(); }

}  // namespace engine

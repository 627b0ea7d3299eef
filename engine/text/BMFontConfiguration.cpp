// .fnt text-format parsing: "tag key=value key="quoted value" ..." lines, validated as read.
#include "engine/text/BMFontConfiguration.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Larger values are damage, not fonts: textures stop far below this.
constexpr long kMaxCoordinate = 16384;
// 16 MiB, compared with the text's length before the first line is split.
constexpr size_t kMaxFileBytes = 16u << 20;

// Keyed by resolved path. Each pointer in the map stands for one reference, which purgeCachedData
// gives back.
std::unordered_map<std::string, BMFontConfiguration*>& cache() {
    static std::unordered_map<std::string, BMFontConfiguration*> s_cache;   // retained
    return s_cache;
}

// One line of the file. The values keep file order, and find returns the first match, so when a
// key is repeated on a line the later ones are ignored.
struct Fields {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> values;

    // The pointer reaches into values, so it is good only while this Fields lives unchanged.
    const std::string* find(const char* key) const {
        for (const auto& kv : values)
            if (kv.first == key) return &kv.second;
        return nullptr;
    }
    // False when absent or not a whole number within the range.
    bool number(const char* key, long lo, long hi, long& out) const {
        const std::string* v = find(key);
        if (!v || v->empty()) return false;
        long n = 0;
        // The number must fill the whole value: "12px" stops at 'p' and fails, as does "+5", since
        // from_chars takes no plus sign. A number too big for long comes back in ec. On any
        // failure out is left untouched.
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        if (ec != std::errc() || end != v->data() + v->size() || n < lo || n > hi) return false;
        out = n;
        return true;
    }
    // The default when absent; false only when present and bad.
    bool optionalNumber(const char* key, long lo, long hi, long& out) const {
        // An absent key leaves out as the caller set it, so the caller must initialise it with the
        // default first.
        return !find(key) || number(key, lo, hi, out);
    }
};

// Splits off the tag, then reads key=value pairs until the line ends. The line page id=0 file="a
// b.png" gives the tag "page" and the pairs id, "0" and file, "a b.png"; the quotes go and the
// space stays. A key without '=' gets an empty value, which number refuses.
Fields splitLine(const std::string& line) {
    Fields f;
    size_t i = 0, n = line.size();
    // '\r' counts as a space, so a file with CRLF line ends does not carry it into the last value.
    auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') f.tag.push_back(line[i++]);
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') key.push_back(line[i++]);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value.push_back(line[i++]);
                if (i < n) ++i;     // an unclosed quote takes the rest of the line
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value.push_back(line[i++]);
            }
        }
        // A value with no key before its '=' is read past and dropped; i has still moved on, so
        // the loop always ends.
        if (!key.empty()) f.values.emplace_back(std::move(key), std::move(value));
    }
    return f;
}

// A page picture name stays inside the font's folder.
bool isSafePageName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: in "pages/" the last round starts at the
    // end and finds an empty part. The same test refuses "a//b".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Files are cached under the resolved path, so two names that lead to the same file share one
// configuration. A failure is not cached; the next call reads the file again.
BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    std::string contents;
    if (!FileUtils::getInstance()->getContents(path, contents)) return nullptr;     // FileUtils logged it
    BMFontConfiguration* config = createWithString(contents, path);
    if (config) cache().emplace(path, config);     // the cache takes createWithString's reference
    return config;
}

BMFontConfiguration* BMFontConfiguration::createWithString(const std::string& contents, const std::string& name) {
    auto* config = new BMFontConfiguration();
    if (!config->parse(contents, name)) {
        // parse may have filled some members before it refused; the half-read object is dropped
        // here and never reaches a caller.
        config->release();
        return nullptr;
    }
    return config;
}

void BMFontConfiguration::purgeCachedData() {
    // The map is emptied before anything is released, so the cache never holds a pointer whose
    // reference is already given up. The clear is needed because a moved-from map is only promised
    // to be valid, not empty.
    auto all = std::move(cache());
    cache().clear();
    for (auto& entry : all) entry.second->release();
}

// Two levels of damage: a bad common or page line refuses the whole font, while a bad char or
// kerning line is dropped and counted. Members are written as lines are read, so this is meant to
// run once, on a new object.
bool BMFontConfiguration::parse(const std::string& contents, const std::string& name) {
    size_t slash = name.rfind('/');
    // "fonts/a.fnt" gives "fonts/", with its slash kept so getPagePath can simply append; a name
    // without a slash gives "".
    m_sFolder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    auto refuse = [&](const char* why, size_t line) {
        log(LogLevel::Warning, "text: bitmap font '%s' refused: %s (line %zu)", name.c_str(), why, line);
        return false;
    };
    if (contents.size() > kMaxFileBytes) return refuse("file too large", 0);

    bool haveCommon = false;
    long pageCount = 0;
    size_t dropped = 0;
    std::string firstDrop;
    // Keeps the text of the first drop and only counts the rest, so a badly damaged file still
    // costs one log line.
    auto drop = [&](const char* why, size_t line) {
        if (dropped++ == 0) firstDrop = std::string(why) + " at line " + std::to_string(line);
    };
    // Glyphs wait here with their line number, because the check against page and size comes after
    // the last line and must still name where the glyph stood.
    struct PendingGlyph { BMFontGlyph glyph; size_t line; };
    std::vector<PendingGlyph> glyphs;

    size_t lineNo = 0, pos = 0;
    while (pos < contents.size()) {
        size_t end = contents.find('\n', pos);
        if (end == std::string::npos) end = contents.size();
        std::string line = contents.substr(pos, end - pos);
        // Steps over the '\n'. For a last line without one, pos passes the end of the text and the
        // loop stops.
        pos = end + 1;
        ++lineNo;
        Fields f = splitLine(line);
        long v = 0;
        if (f.tag == "info") {
            if (const std::string* face = f.find("face")) m_sFace = *face;
            // Only the magnitude is kept: size=-32 is stored as 32. A missing or bad size is not a
            // reason to refuse; m_nSize then stays as it was.
            if (f.number("size", -kMaxCoordinate, kMaxCoordinate, v)) m_nSize = static_cast<int>(v < 0 ? -v : v);
        } else if (f.tag == "common") {
            // base and pages may be absent and then keep these defaults; the other three must be
            // present and at least 1.
            long lineHeight = 0, base = 0, w = 0, h = 0, pages = 1;
            if (!f.number("lineHeight", 1, kMaxCoordinate, lineHeight)) return refuse("bad lineHeight", lineNo);
            if (!f.number("scaleW", 1, kMaxCoordinate, w) || !f.number("scaleH", 1, kMaxCoordinate, h))
                return refuse("bad scaleW/scaleH", lineNo);
            if (!f.optionalNumber("base", 0, kMaxCoordinate, base)) return refuse("bad base", lineNo);
            if (!f.optionalNumber("pages", 1, 256, pages)) return refuse("bad page count", lineNo);
            m_nLineHeight = static_cast<int>(lineHeight);
            m_nBase = static_cast<int>(base);
            m_nScaleW = static_cast<int>(w);
            m_nScaleH = static_cast<int>(h);
            pageCount = pages;
            haveCommon = true;
        } else if (f.tag == "page") {
            long id = 0;
            const std::string* file = f.find("file");
            if (!f.number("id", 0, 255, id) || !file) return refuse("bad page line", lineNo);
            if (!isSafePageName(*file)) return refuse("page file name leaves the font's folder", lineNo);
            // A repeated page id replaces the earlier file name.
            m_pages[static_cast<int>(id)] = *file;
        } else if (f.tag == "char") {
            // Only the optional fields need starting values. The chain below stops at the first
            // bad field and the line is skipped, so the unset ones are never read.
            long id, x, y, w, h, xo = 0, yo = 0, adv, page = 0;
            if (!f.number("id", 0, 0x10FFFF, id) || !f.number("x", 0, kMaxCoordinate, x) ||
                !f.number("y", 0, kMaxCoordinate, y) || !f.number("width", 0, kMaxCoordinate, w) ||
                !f.number("height", 0, kMaxCoordinate, h) || !f.number("xadvance", -kMaxCoordinate, kMaxCoordinate, adv) ||
                !f.optionalNumber("xoffset", -kMaxCoordinate, kMaxCoordinate, xo) ||
                !f.optionalNumber("yoffset", -kMaxCoordinate, kMaxCoordinate, yo) ||
                !f.optionalNumber("page", 0, 255, page)) {
                drop("missing or bad glyph field", lineNo);
                continue;
            }
            BMFontGlyph g;
            g.id = static_cast<char32_t>(id);
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.xOffset = static_cast<int>(xo);
            g.yOffset = static_cast<int>(yo);
            g.xAdvance = static_cast<int>(adv);
            g.page = static_cast<int>(page);
            glyphs.push_back({g, lineNo});
        } else if (f.tag == "kerning") {
            long first, second, amount;
            if (!f.number("first", 0, 0x10FFFF, first) || !f.number("second", 0, 0x10FFFF, second) ||
                !f.number("amount", -kMaxCoordinate, kMaxCoordinate, amount)) {
                drop("missing or bad kerning field", lineNo);
                continue;
            }
            // Both code points are at most 0x10FFFF, so each fits its 32-bit half and different
            // pairs never share a key. A repeated pair keeps the last amount. getKerning must
            // build the key the same way.
            m_kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] = static_cast<int>(amount);
        }
        // "chars", "kernings" and unknown tags carry nothing needed.
    }
    if (!haveCommon) return refuse("no common line", lineNo);
    if (m_pages.empty()) return refuse("no page", lineNo);
    (void)pageCount;

    // Glyphs are checked once the page size is known, whatever the line order.
    for (const PendingGlyph& p : glyphs) {
        const BMFontGlyph& g = p.glyph;
        if (!m_pages.count(g.page)) {
            drop("glyph on a missing page", p.line);
            continue;
        }
        // The right and bottom edges may touch the page's limit but not pass it: with scaleW=512,
        // x=500 and width=12 ends at 512 and is kept, while width=20 ends at 520 and is dropped.
        if (g.rect.getMaxX() > m_nScaleW || g.rect.getMaxY() > m_nScaleH) {
            drop("glyph rectangle outside the page", p.line);
            continue;
        }
        // When an id is repeated, the last glyph that passed both checks wins.
        m_glyphs[g.id] = g;
    }
    if (dropped > 0)
        log(LogLevel::Warning, "text: bitmap font '%s': dropped %zu bad entr%s (first: %s)", name.c_str(), dropped,
            dropped == 1 ? "y" : "ies", firstDrop.c_str());
    return true;
}

// Returns "" for a page id the file did not list; otherwise "fonts/" and "a_0.png" give
// "fonts/a_0.png".
std::string BMFontConfiguration::getPagePath(int page) const {
    auto it = m_pages.find(page);
    return it == m_pages.end() ? "" : m_sFolder + it->second;
}

// The pointer belongs to this configuration. The map is not changed after parse, so it holds as
// long as the configuration is retained.
const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t id) const {
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// Order matters: the amount for A then V is not found under V then A. The early return spares
// fonts without kerning a lookup for each pair.
int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (m_kernings.empty()) return 0;
    auto it = m_kernings.find((static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second));
    return it == m_kernings.end() ? 0 : it->second;
}

}  // namespace engine

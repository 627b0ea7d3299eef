// Atlas lists to sprite frames; the names are the game's, the numbers the atlas tool's.
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

// Turns atlas property lists into named sprite frames that stay available until removed. The load
// calls resolve the list's path, stop when that path is already recorded, read the list and pass
// it to addFrames, which parses the entries before storing them. Storing fills linked maps: frames
// by name, aliases pointing at frame names, and the names that came from each list. A lookup tries
// the frames first and the aliases second; removal gives back the cache's reference and drops the
// aliases with the frame. Nothing here takes a lock, so calls must not overlap between threads.
SpriteFrameCache* g_pFrameCache = nullptr;

// The numbers of a text like "{{1,2},{3,4}}" in order; false when not exactly `count` of them.
bool numbersOf(const std::string& text, float* out, int count) {
    int found = 0;
    // Braces, commas and blanks are skipped without checking how they nest, so "{{2,4},{30,40}}"
    // and "2 4 30 40" both give 2, 4, 30, 40.
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            // A lone sign or dot looks like the start of a number, but strtod consumes nothing and
            // returns 0; without this test it would count as a zero.
            if (end == p) return false;
            // Tested before the store, so a text with too many numbers fails instead of writing
            // past the end of out.
            if (found == count) return false;
            out[found++] = static_cast<float>(v);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
        } else {
            return false;
        }
    }
    // Too few numbers fail as well. By then out may be partly filled, so its contents count only
    // when the result is true.
    return found == count;
}

// Leaves r untouched on failure. A negative width or height fails, while a negative origin passes.
bool rectFrom(const Dictionary* d, const char* key, Rect& r) {
    float n[4];
    if (!d->hasKey(key) || !numbersOf(d->stringForKey(key), n, 4) || n[2] < 0.f || n[3] < 0.f) return false;
    r = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Writes both values or neither, which lets callers pass the members of a Point or Size directly.
bool pairFrom(const Dictionary* d, const char* key, float& a, float& b) {
    float n[2];
    if (!d->hasKey(key) || !numbersOf(d->stringForKey(key), n, 2)) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the slash so that a file name can be appended: "ui/hero.plist" gives "ui/", and a bare
// "hero.plist" gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, not an extension: "v1.2/hero" becomes
    // "v1.2/hero.png", whereas "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_pFrameCache) g_pFrameCache = new SpriteFrameCache();
    return g_pFrameCache;
}

// Frames that others still retain outlive the cache. Pointers to the cache itself are dead after
// this, and the next getInstance starts with an empty one.
void SpriteFrameCache::destroyInstance() {
    delete g_pFrameCache;
    g_pFrameCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

// fullPath is written before the read, so it is set even when the result is null.
Dictionary* SpriteFrameCache::readList(const std::string& plist, std::string& fullPath) {
    fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    // The property-list reader logs a missing or damaged file once; nothing more is said here.
    return PropertyList::dictionaryFromFile(fullPath);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    // The resolved path is the key, not the name the caller gave. A list that failed to load was
    // not recorded, so it is tried again.
    if (m_fileFrames.count(fullPath)) return true;
    Dictionary* root = readList(plist, fullPath);
    if (!root) return false;
    std::string texture;
    // An entry of another type casts to null and is treated like missing metadata, which leads to
    // the ".png" fallback below.
    if (Dictionary* meta = dynamic_cast<Dictionary*>(root->objectForKey("metadata"))) {
        texture = meta->stringForKey("textureFileName");
        if (texture.empty()) texture = meta->stringForKey("realTextureFileName");
    }
    // The picture sits beside the list; a bare list name keeps its search-path lookup.
    texture = texture.empty() ? withPngExtension(fullPath) : folderOf(fullPath) + texture;
    return addFrames(fullPath, root, texture, nullptr);
}

// textureFile is used as given, not joined to the list's folder, and the list's own picture name
// is not consulted. For a list already loaded the argument has no effect.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (m_fileFrames.count(fullPath)) return true;
    Dictionary* root = readList(plist, fullPath);
    return root && addFrames(fullPath, root, textureFile, nullptr);
}

// The frames share the caller's texture, so no picture file is looked for; the empty file name
// passed on is not used.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log(LogLevel::Warning, "SpriteFrameCache: no texture for %s; not loaded", plist.c_str());
        return false;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (m_fileFrames.count(fullPath)) return true;
    Dictionary* root = readList(plist, fullPath);
    return root && addFrames(fullPath, root, "", texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, Dictionary* root, const std::string& textureFile,
                                 Texture2D* texture) {
    // Pictures load when first drawn; a missing one is said once here rather than once per frame.
    if (!texture && !FileUtils::getInstance()->isFileExist(textureFile)) {
        log(LogLevel::Warning, "SpriteFrameCache: %s names the picture %s, which is missing; refused", plist.c_str(),
            textureFile.c_str());
        return false;
    }
    Dictionary* frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    if (!frames) {
        log(LogLevel::Warning, "SpriteFrameCache: %s has no frames dictionary; refused", plist.c_str());
        return false;
    }
    // A list without metadata, or without a format in it, is read as format 0.
    int format = 0;
    if (Dictionary* meta = dynamic_cast<Dictionary*>(root->objectForKey("metadata")))
        format = meta->intForKey("format", 0);
    if (format < 0 || format > 3) {
        log(LogLevel::Warning, "SpriteFrameCache: %s has unknown format %d; refused", plist.c_str(), format);
        return false;
    }
    // Divides the pixel values further down, so zero or a negative factor is replaced by 1.
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0.f) scale = 1.f;

    // Every frame is read before any is kept, so a damaged entry leaves the cache as it was.
    struct Parsed {
        std::string name;
        Rect rect;
        bool rotated = false;
        Point offset;
        Size original;
        std::vector<std::string> aliases;
    };
    std::vector<Parsed> parsed;
    for (const std::string& name : frames->keys()) {
        Dictionary* d = dynamic_cast<Dictionary*>(frames->objectForKey(name));
        Parsed p;
        p.name = name;
        bool ok = d != nullptr;
        if (ok && format == 0) {
            p.rect = Rect(static_cast<float>(d->doubleForKey("x")), static_cast<float>(d->doubleForKey("y")),
                          static_cast<float>(d->doubleForKey("width")), static_cast<float>(d->doubleForKey("height")));
            p.offset = Point(static_cast<float>(d->doubleForKey("offsetX")), static_cast<float>(d->doubleForKey("offsetY")));
            p.original = Size(static_cast<float>(d->doubleForKey("originalWidth", p.rect.size.width)),
                              static_cast<float>(d->doubleForKey("originalHeight", p.rect.size.height)));
            // Format 0 must name its width and height explicitly, because a missing number could
            // otherwise pass as a valid size.
            ok = d->hasKey("width") && d->hasKey("height") && p.rect.size.width >= 0.f && p.rect.size.height >= 0.f;
        } else if (ok && (format == 1 || format == 2)) {
            ok = rectFrom(d, "frame", p.rect);
            if (ok && d->hasKey("offset")) ok = pairFrom(d, "offset", p.offset.x, p.offset.y);
            // An untrimmed picture has the size of its rectangle, so that is the default when
            // sourceSize is absent.
            p.original = p.rect.size;
            if (ok && d->hasKey("sourceSize")) ok = pairFrom(d, "sourceSize", p.original.width, p.original.height);
            // Format 1 leaves the frame unrotated even if the entry has a "rotated" key.
            if (format == 2) p.rotated = d->boolForKey("rotated", false);
        } else if (ok) {
            Size trimmed;
            ok = rectFrom(d, "textureRect", p.rect);
            if (ok && d->hasKey("spriteSize")) ok = pairFrom(d, "spriteSize", trimmed.width, trimmed.height);
            // spriteSize, when present, replaces the size from textureRect but keeps its origin.
            // This must come before the default for the original size, which copies the result.
            if (ok && d->hasKey("spriteSize")) p.rect.size = trimmed;
            if (ok && d->hasKey("spriteOffset")) ok = pairFrom(d, "spriteOffset", p.offset.x, p.offset.y);
            p.original = p.rect.size;
            if (ok && d->hasKey("spriteSourceSize"))
                ok = pairFrom(d, "spriteSourceSize", p.original.width, p.original.height);
            p.rotated = d->boolForKey("textureRotated", false);
            // Aliases are optional: a missing or mistyped array is passed over, as are elements
            // that are not strings, and the frame remains valid.
            if (Array* aliases = dynamic_cast<Array*>(d->objectForKey("aliases")))
                for (Ref* a : *aliases)
                    if (String* s = dynamic_cast<String*>(a)) p.aliases.push_back(s->getString());
        }
        if (!ok) {
            log(LogLevel::Warning, "SpriteFrameCache: %s has a damaged frame '%s'; refused", plist.c_str(), name.c_str());
            return false;
        }
        parsed.push_back(p);
    }

    // Reached once the whole list has parsed, so this entry is what marks the list as loaded, even
    // if it holds no frames. The reference stays valid in the loop because addSpriteFrame does not
    // touch m_fileFrames.
    std::vector<std::string>& names = m_fileFrames[plist];
    for (const Parsed& p : parsed) {
        // With a scale of 2, the pixel rectangle {{2,4},{30,40}} becomes origin (1,2) and size 15
        // by 20 in points. Offset and original size are divided the same way.
        Rect rect(p.rect.origin / scale, p.rect.size / scale);
        SpriteFrame* frame =
            texture ? SpriteFrame::createWithTexture(texture, rect, p.rotated, p.offset / scale, p.original / scale)
                    : SpriteFrame::create(textureFile, rect, p.rotated, p.offset / scale, p.original / scale);
        addSpriteFrame(frame, p.name);
        names.push_back(p.name);
        // An alias maps to a name, not to a frame pointer, so replacing the frame under that name
        // also changes what the alias finds.
        for (const std::string& alias : p.aliases) m_aliases[alias] = p.name;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log(LogLevel::Warning, "SpriteFrameCache: a null frame for '%s'; ignored", name.c_str());
        return;
    }
    // A new name gets a null slot first, so adding and replacing go through the same call.
    SpriteFrame*& slot = m_frames[name];
    assignRetained(slot, frame);
    // The name is known now; should it disappear later, the next failed lookup logs again.
    m_warnedNames.erase(name);
}

// The cache keeps its reference, so a caller that holds the frame beyond its removal must retain
// it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        // A real frame wins over an alias of the same name. The alias is followed one step: its
        // target must be a frame, not another alias.
        auto alias = m_aliases.find(name);
        if (alias != m_aliases.end()) it = m_frames.find(alias->second);
    }
    if (it != m_frames.end()) return it->second;
    // insert reports true for a new name only, which limits a lookup repeated on each draw to one
    // log line.
    if (m_warnedNames.insert(name).second)
        log(LogLevel::Warning, "SpriteFrameCache: no frame named '%s'", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = m_fileFrames.find(fullPath);
    if (it == m_fileFrames.end()) return;
    // Removal changes the frame and alias maps but not m_fileFrames, so the name list being walked
    // stays valid. Names already removed singly are passed over.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    m_fileFrames.erase(fullPath);
}

// Takes a frame's own name; an alias is not resolved and removes nothing.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    SpriteFrame* frame = it->second;
    m_frames.erase(it);
    // Without this sweep an alias would outlive its frame and attach itself to a later frame of
    // the same name.
    for (auto a = m_aliases.begin(); a != m_aliases.end();) a = a->second == name ? m_aliases.erase(a) : std::next(a);
    // Released last, when no map refers to the frame any more, since this may destroy it.
    frame->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Names are copied out first because removal erases from m_frames, which would invalidate the
    // iterator of a loop running over it.
    std::vector<std::string> unused;
    for (const auto& entry : m_frames)
        if (entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
    for (const std::string& name : unused) removeSpriteFrameByName(name);
    // A list whose frames are all gone may be loaded again.
    for (auto it = m_fileFrames.begin(); it != m_fileFrames.end();) {
        bool any = false;
        for (const std::string& name : it->second) any = any || m_frames.count(name) != 0;
        it = any ? std::next(it) : m_fileFrames.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // The map is emptied before the releases, so whatever a frame's destruction sets off cannot
    // find a half-released entry.
    frames.swap(m_frames);
    for (auto& entry : frames) entry.second->release();
    m_aliases.clear();
    m_fileFrames.clear();
}

}  // namespace engine

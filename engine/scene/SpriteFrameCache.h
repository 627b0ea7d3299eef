// Sprite frames by name, loaded from atlas property lists.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Frames hold their textures: destroy the cache with the GL context still current.
    static void destroyInstance();

    // An atlas list: a "frames" dictionary of name → frame description (format 0 number keys;
    // 1 and 2 "frame"/"offset"/"sourceSize"/"rotated" texts like "{{x,y},{w,h}}"; 3
    // "textureRect"/"spriteOffset"/"spriteSourceSize"/"textureRotated" with "aliases") and a
    // "metadata" dictionary whose "textureFileName" (or "realTextureFileName") names the
    // picture beside the list; without one, the list's name with ".png". Rectangles are in
    // pixels and become points by the content scale factor. A damaged list is refused with one
    // log line, and frames already known stay. A file loaded once is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Retained; replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null, with one log line per unknown name, when there is no such frame (or alias).
    SpriteFrame* spriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    size_t getSpriteFrameCount() const { return m_frames.size(); }

    // The frames that the list names; the list may be loaded again afterwards.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool addFrames(const std::string& plist, Dictionary* root, const std::string& textureFile, Texture2D* texture);
    Dictionary* readList(const std::string& plist, std::string& fullPath);

    std::map<std::string, SpriteFrame*> m_frames;           // retained
    std::map<std::string, std::string> m_aliases;           // alias → frame name
    std::map<std::string, std::vector<std::string>> m_fileFrames;   // full list path → its frame names
    std::set<std::string> m_warnedNames;                    // unknown names already logged
};

}  // namespace engine

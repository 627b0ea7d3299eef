// A message card's picture: the default picture until the message's own one is downloaded, then
// that one stretched to the card's picture frame.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Texture2D;
}

class MessageSprite : public engine::Sprite {
public:
    static constexpr const char* kDefaultPicture = "msg_default.png";
    static constexpr float kPictureWidth = 575.f;
    static constexpr float kPictureHeight = 326.f;

    // Autoreleased; starts the download of "n<id>.jpg". Null when the default picture is missing.
    static MessageSprite* create(int id, const std::string& url);
    // The download's answer: an empty name or path (a failed download) keeps the default picture.
    void imageDownloaded(const std::string& name, const std::string& path);
    // A null texture (a file that does not decode) changes nothing.
    void addImageAsyncCallBack(engine::Texture2D* texture);
    // The file name the download is kept under.
    static std::string pictureName(int id);
    const std::string& getPicturePath() const { return m_sPicture; }

private:
    MessageSprite() = default;
    ~MessageSprite() override;

    std::string m_sPicture;                 // the file whose texture this sprite shows (or awaits)
    unsigned int m_nLoadToken = 0;          // a pending asynchronous load, unbound on destruction
};

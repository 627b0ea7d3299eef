// One player of a leaderboard: rank square, picture, name and score.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewCell.h"

struct KTUserC;

class KTLeaderboardCell : public engine::TableViewCell {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kRankSquareTag = 1;
    static constexpr int kRankTag = 2;
    static constexpr int kAvatarTag = 3;
    static constexpr int kNameTag = 4;
    static constexpr int kMarkerTag = 5;
    static constexpr int kScoreTag = 6;
    static constexpr size_t kMaxUserIdLength = 64;
    static constexpr const char* kDefaultAvatar = "avatar_default.png";

    static KTLeaderboardCell* create(const engine::Size& size);

    // Shows the record's rank, name, score and picture.
    void setKTUserData(const KTUserC* user);
    // An empty url shows the default picture; else it is downloaded and shown when it arrives.
    void displayAvatarAsync(const std::string& url);
    // The picture's file name for a user id: the id itself when it is only letters and digits
    // and not too long, else a digest of it, so an outside id never shapes a path.
    static std::string avatarFileName(const std::string& userId);

    const std::string& getUserId() const { return m_sUserId; }
    ~KTLeaderboardCell() override;

private:
    KTLeaderboardCell() = default;
    bool initWithSize(const engine::Size& size);
    void onAvatarDownloaded(const std::string& tag, const std::string& path);
    void showAvatar(const std::string& file);

    std::string m_sUserId;
    std::string m_sAvatarTag;       // the download this cell waits for
    engine::Size m_tSize;
    float m_fAvatarWidth = 80.f;
};

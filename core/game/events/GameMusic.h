// The song-unlock activity board (mode 10): every hit plays the host activity's song, and a
// score past the lock score unlocks it for good among the added songs.
#pragma once

#include <string>

#include "core/game/GameArcade.h"

namespace engine {
class LabelTTF;
}

class GameMusic : public GameArcade {
public:
    static constexpr int kDefaultLockScore = 3000;
    static constexpr const char* kFinishedKey = "music_finished";
    // The song round's record: sub-mode 1, ending green when the lock score was passed in the
    // game and error red otherwise, which is what the result screen's song texts read.
    static constexpr int kSongRoundSubMode = 1;

    // The speeds and lock score of a "music_speed" text: four whole numbers separated by ";"
    // (start speed, acceleration per frame x 1000, speed cap, lock score). False, and nothing
    // changed, for a text with fewer pieces, a piece that is not a whole number, or values no
    // board can play (a start or cap not above 0, a cap below the start, a negative
    // acceleration or lock score).
    struct Speeds {
        float start = 0.f;
        float accel = 0.f;
        float cap = 0.f;
        int lockScore = kDefaultLockScore;
    };
    static bool parseSpeeds(const std::string& text, Speeds& out);

    GameMusic();
    ~GameMusic() override;

    using GameArcade::end;
    void reload() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void touchAfter(engine::Sprite* tile) override;

    // ---- read-outs ----
    int getLockScore() const { return m_nLockScore; }
    bool isUnlocked() const { return m_bUnlocked; }
    const std::string& getActiveId() const { return m_strActiveId; }
    engine::LabelTTF* getIntroLabel() const { return m_pIntro; }

protected:
    bool init() override;

    int m_nLockScore = kDefaultLockScore;
    bool m_bUnlocked = false;
    std::string m_strActiveId;
    std::string m_strMusicName;
    std::string m_strMusicText;
    engine::LabelTTF* m_pIntro = nullptr;       // child of the scroll node
};

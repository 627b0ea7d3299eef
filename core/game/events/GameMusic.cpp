// The activity song sits in the melody list only while this board may still unlock it; the
// unlock itself is written once, to the added-songs file, and the song list is rebuilt from it
// when the board goes.
#include "core/game/events/GameMusic.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/app/Sharer.h"
#include "core/game/BoardTables.h"
#include "core/game/Sound.h"
#include "core/game/events/EventRules.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

namespace {

bool wholeNumber(const std::string& text, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Text after the digits is refused, so "12a" fails. The int range check lets parseSpeeds
    // narrow the value to int without loss.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = v;
    return true;
}

}  // namespace

// Reads start speed, acceleration in thousandths, top speed and lock score, split by semicolons.
// "300;5;900;50" gives 300, 0.005, 900 and 50. Pieces after the fourth are ignored, and on failure
// `out` is left untouched.
bool GameMusic::parseSpeeds(const std::string& text, Speeds& out) {
    const std::vector<std::string> pieces = Sharer::split(text, ";");
    if (pieces.size() < 4) return false;
    long v[4];
    for (int i = 0; i < 4; ++i) {
        if (!wholeNumber(pieces[static_cast<size_t>(i)], v[i])) return false;
    }
    // The start must be above zero and the cap no lower than the start; acceleration and lock
    // score may be zero.
    if (v[0] <= 0 || v[2] <= 0 || v[2] < v[0] || v[1] < 0 || v[3] < 0) return false;
    out.start = static_cast<float>(v[0]);
    out.accel = static_cast<float>(v[1]) / 1000.f;
    out.cap = static_cast<float>(v[2]);
    out.lockScore = static_cast<int>(v[3]);
    return true;
}

GameMusic::GameMusic() : GameArcade(0, kGameModeArcade) {}

GameMusic::~GameMusic() { Sound::initNewVersion(); }

bool GameMusic::init() {
    if (!GameArcade::init()) return false;
    const std::string speedText = EventRules::hostString("music_speed");
    Speeds speeds;
    if (parseSpeeds(speedText, speeds)) {
        m_fStartSpeed = speeds.start;
        m_fAccel = speeds.accel;
        m_fMaxSpeed = speeds.cap;
        m_nLockScore = speeds.lockScore;
    } else if (!speedText.empty()) {
        // Missing text is normal and stays silent; only text that was given and refused is logged.
        engine::log(engine::LogLevel::Warning, "song board: the host's speeds \"%s\" are not four whole numbers; Arcade's are used",
                    speedText.c_str());
    }
    m_strMusicText = EventRules::hostString("music_text");
    m_strMusicName = EventRules::hostString("music_name");
    m_strActiveId = EventRules::hostString(EventRules::kActiveIdKey);
    const std::string finished = engine::UserDefault::getInstance()->getStringForKey(kFinishedKey, "");
    // An empty stored id does not count as finished, even when the activity has no id either. A
    // match means the song was unlocked before, so it is not put in the list again.
    if (!finished.empty() && finished == m_strActiveId) {
        m_bUnlocked = true;
    } else {
        Sound::lockMusic(true, m_strMusicText);
    }
    EventRules::hideBanner();
    // The inverse cancels the view's scale: a view scaled by 2 gives the label 0.5.
    m_pIntro = EventRules::introLabel(getContentSize(), 1.f / EventRules::viewScale());
    if (m_pIntro) m_pScroll->addChild(m_pIntro, 1);
    return true;
}

void GameMusic::reload() {
    GameArcade::reload();
    EventRules::reportStart(m_strActiveId);
}

void GameMusic::touchAfter(engine::Sprite*) {
    // The score must be passed, not just reached: with a lock score of 50 the 51st hit unlocks.
    // The flag then stops later hits from saving the song again.
    if (m_nTilesHit <= m_nLockScore || m_bUnlocked) return;
    // Without a song there is nothing to unlock.
    if (m_strMusicText.empty() || m_strMusicName.empty()) return;
    m_bUnlocked = true;
    Sound::save2Unlocked(m_strMusicName.c_str(), m_strMusicText.c_str());
}

void GameMusic::end(const engine::Point& point, const engine::Color3B& color) {
    if (m_bEnded) return;
    addAdTime();
    // A song still locked is taken out again, but only while the notation list is longer than the
    // name list, that is, while it holds an extra entry.
    if (!m_bUnlocked && Sound::notation2.size() > Sound::songNames.size()) Sound::lockMusic(false, "");
    // The result is green only when this game itself passed the lock score; a song unlocked
    // earlier does not turn a low score green.
    const bool passed = m_nTilesHit > m_nLockScore && m_bUnlocked;
    GameOverDef record = EventRules::endRecord(EventBoardKind::Music, kSongRoundSubMode, m_nTilesHit,
                                               passed ? kTileColor[kTileColorGreen] : kTileColor[kTileColorError], point);
    (void)color;
    // Stored under the activity's id, so the next board for the same activity starts unlocked,
    // while a different id locks its song afresh.
    if (m_bUnlocked) engine::UserDefault::getInstance()->setStringForKey(kFinishedKey, m_strActiveId);
    preEnd(record);
    GameArcade::end(record);
}

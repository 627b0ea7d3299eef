// The score shown for a room member between the server's room answers.
#include "core/battle/PkUserScore.h"

#include <algorithm>
#include <cmath>

#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "engine/base/Log.h"

using engine::LogLevel;

PkUserScore* PkUserScore::create() {
    auto* score = new PkUserScore();
    score->autorelease();
    return score;
}

PkUserScore::~PkUserScore() = default;

void PkUserScore::setScore(int64_t score) {
    // The old score moves here without its stamp. getScoresInRoom uses this for the player's own
    // entry, whose score is shown without extrapolation.
    m_nOldScore = m_nScore;
    m_nScore = score;
    m_bAnswered = false;
}

void PkUserScore::reviseScore(int64_t score) {
    // Moving the old score here would make both scores equal when one is sent again, and the
    // measured speed would drop to 0.
    m_nScore = score;
    m_bAnswered = false;
}

int64_t PkUserScore::getScore(int64_t gameTimeMs) {
    if (m_nUserId == PlayerManager::getInstance()->getUserId()) return m_nScore;
    const int state = PkManager::getInstance()->getRoomState();
    if (state == kRoomOver || state == kRoomClosed) return m_nScore;
    if (m_bAnswered && gameTimeMs == m_nLocalTimeEscaped) return m_nCorrectScore;
    m_nLocalTimeEscaped = gameTimeMs;
    m_bAnswered = true;

    // Stamps and scores are range-checked where the room answer is read, so none of these
    // differences can overflow.
    const int64_t age = gameTimeMs - m_nScoreTimeStamp;
    // The score is at least as new as the board's time, so it is shown as it is, even when it is
    // lower than what was shown before.
    if (age <= 0) {
        m_nCorrectScore = m_nScore;
    } else if (age > kFreshMillis) {
        m_nCorrectScore = std::max(m_nCorrectScore, m_nScore);
    } else {
        const int64_t gap = m_nScoreTimeStamp - m_nLastScoreTimeStamp;
        float speed = 0.f;
        // With 50 at 4000 and 56 at 5000 the speed is 0.006 points per ms; asked at 6000, the
        // estimate is 56 + 6 = 62. Equal stamps leave the speed at 0 and avoid a division by zero.
        if (gap > 0) speed = static_cast<float>(static_cast<double>(m_nScore - m_nOldScore) / static_cast<double>(gap));
        if (static_cast<double>(speed) > kSpeedCap) {
            engine::log(LogLevel::Debug, "slow down");
            speed = kCappedSpeed;
        }
        const float rise = static_cast<float>(age) * speed;
        const int64_t estimate = m_nScore + (std::isfinite(rise) ? static_cast<int64_t>(rise) : 0);
        // An estimate below the last shown score does not pull it down.
        m_nCorrectScore = std::max(m_nCorrectScore, estimate);
    }
    engine::log(LogLevel::Debug, "room member %lld: t %lld, score %lld at %lld, old %lld at %lld, shown %lld",
                static_cast<long long>(m_nUserId), static_cast<long long>(gameTimeMs),
                static_cast<long long>(m_nScore), static_cast<long long>(m_nScoreTimeStamp),
                static_cast<long long>(m_nOldScore), static_cast<long long>(m_nLastScoreTimeStamp),
                static_cast<long long>(m_nCorrectScore));
    return m_nCorrectScore;
}

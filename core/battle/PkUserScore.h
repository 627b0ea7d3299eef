// One member of a battle room as this device sees it: who it is, the rewards the server
// announced, the last two scores the server reported with the game times they were taken at,
// and the score to show now, extrapolated between the room answers that arrive about once a
// second.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

class PkUserScore : public engine::Ref {
public:
    // Extrapolation stops once the server's score is older than this.
    static constexpr int64_t kFreshMillis = 3000;
    // A faster rise than this is taken as a burst and shown at kCappedSpeed instead.
    static constexpr double kSpeedCap = 0.008;
    static constexpr float kCappedSpeed = 0.0075f;

    // Autoreleased.
    static PkUserScore* create();

    PkUserScore() = default;
    ~PkUserScore() override;

    virtual int64_t getUserId() const { return m_nUserId; }
    virtual void setUserId(int64_t id) { m_nUserId = id; }
    virtual std::string getUserName() const { return m_strUserName; }
    virtual void setUserName(std::string name) { m_strUserName = std::move(name); }
    virtual int getLevel() const { return m_nLevel; }
    virtual void setLevel(int level) { m_nLevel = level; }
    virtual std::string getIcon() const { return m_strIcon; }
    virtual void setIcon(std::string icon) { m_strIcon = std::move(icon); }
    virtual int getState() const { return m_nState; }
    virtual void setState(int state) { m_nState = state; }
    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int index) { m_nIndex = index; }
    virtual bool getShow() const { return m_bShow; }
    virtual void setShow(bool show) { m_bShow = show; }
    virtual std::string getMsg() const { return m_strMsg; }
    virtual void setMsg(std::string msg) { m_strMsg = std::move(msg); }
    virtual bool getShowMsg() const { return m_bShowMsg; }
    virtual void setShowMsg(bool show) { m_bShowMsg = show; }
    virtual int getMsgIndex() const { return m_nMsgIndex; }
    virtual void setMsgIndex(int index) { m_nMsgIndex = index; }
    virtual int getCupReward() const { return m_nCupReward; }
    virtual void setCupReward(int cups) { m_nCupReward = cups; }
    virtual int getCoinReward() const { return m_nCoinReward; }
    virtual void setCoinReward(int coins) { m_nCoinReward = coins; }
    virtual int64_t getOldScore() const { return m_nOldScore; }
    virtual void setOldScore(int64_t score) { m_nOldScore = score; }
    virtual float getSpeed() const { return m_fSpeed; }
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    virtual float getStep() const { return m_fStep; }
    virtual void setStep(float step) { m_fStep = step; }
    virtual bool getReadyAlert() const { return m_bReadyAlert; }
    virtual void setReadyAlert(bool ready) { m_bReadyAlert = ready; }
    virtual int getUploadResultState() const { return m_nUploadResultState; }
    virtual void setUploadResultState(int state) { m_nUploadResultState = state; }
    virtual int64_t getScoreTimeStamp() const { return m_nScoreTimeStamp; }
    virtual void setScoreTimeStamp(int64_t stamp) {
        m_nScoreTimeStamp = stamp;
        m_bAnswered = false;
    }
    virtual int64_t getLastScoreTimeStamp() const { return m_nLastScoreTimeStamp; }
    virtual void setLastScoreTimeStamp(int64_t stamp) { m_nLastScoreTimeStamp = stamp; }
    virtual int64_t getCorrectScore() const { return m_nCorrectScore; }
    virtual void setCorrectScore(int64_t score) { m_nCorrectScore = score; }
    virtual int64_t getOldCorrectScore() const { return m_nOldCorrectScore; }
    virtual void setOldCorrectScore(int64_t score) { m_nOldCorrectScore = score; }

    // The room answer's "islive", "wScore", "wTime" and "aiTime", kept as sent.
    int getIsLive() const { return m_nIsLive; }
    void setIsLive(int value) { m_nIsLive = value; }
    int getWScore() const { return m_nWScore; }
    void setWScore(int value) { m_nWScore = value; }
    int getWTime() const { return m_nWTime; }
    void setWTime(int value) { m_nWTime = value; }
    int getAiTime() const { return m_nAiTime; }
    void setAiTime(int value) { m_nAiTime = value; }

    // A new server score: the previous one becomes the old one.
    void setScore(int64_t score);
    // The server sent its score again under the stamp it already had: the score taken then is
    // replaced, the pair the speed is measured over stays.
    void reviseScore(int64_t score);
    // The latest server score (for the player's own entry, what the board reported).
    int64_t getRealScore() const { return m_nScore; }
    // The score to show at the board's game time t (ms): the player's own entry and a room that
    // is over show the real score; a rival's score rises from the last server score at the
    // speed of the last two, capped, for at most kFreshMillis, and never falls below what was
    // shown until a newer server score says so.
    int64_t getScore(int64_t gameTimeMs);

private:
    int64_t m_nUserId = 0;
    std::string m_strUserName;
    int m_nLevel = 0;
    std::string m_strIcon;
    int m_nState = 0;
    int m_nIndex = 0;
    bool m_bShow = false;
    std::string m_strMsg;
    bool m_bShowMsg = false;
    int m_nMsgIndex = 0;
    int m_nCupReward = 0;
    int m_nCoinReward = 0;
    int64_t m_nOldScore = 0;
    float m_fSpeed = 0.f;
    float m_fStep = 0.f;
    bool m_bReadyAlert = false;
    int m_nUploadResultState = 0;
    int64_t m_nScoreTimeStamp = 0;
    int64_t m_nLastScoreTimeStamp = 0;
    int64_t m_nCorrectScore = 0;
    int64_t m_nOldCorrectScore = 0;
    int m_nIsLive = 0;
    int m_nWScore = 0;
    int m_nWTime = 0;
    int m_nAiTime = 0;
    int64_t m_nScore = 0;
    int64_t m_nLocalTimeEscaped = 0;
    // m_nCorrectScore answers m_nLocalTimeEscaped; a new server score or stamp asks again, so a
    // fresher score is not hidden behind an answer given for the same game time.
    bool m_bAnswered = false;
};

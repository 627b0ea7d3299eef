// The endless board: rows scroll down by themselves every frame, ever faster up to a cap, a black
// tile that leaves the bottom ends the game, and a boost start bought with notes plays rows alone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/game/BoostBoard.h"
#include "core/game/BoostStart.h"
#include "core/game/GameLayer.h"

class SpriteButton;

using FestivalGiftType = int;

class GameArcade : public GameLayer, public BoostBoard {
public:
    // "Normal", "Faster", "Reverse", "5 x 5", "6 x 6".
    static constexpr int kSubModeCount = 5;
    static constexpr int kSubModeFaster = 1;
    static constexpr int kSubModeReverse = 2;
    static constexpr int kBoostOfferBest = BoostStart::kOfferBest;
    static constexpr int kBoostRowLimit = BoostStart::kRowLimit;
    static constexpr int kGiftDialogKind = BoostStart::kGiftDialogKind;
    static constexpr int kGiftDialogTag = BoostStart::kGiftDialogTag;
    static constexpr int kGiftDialogZOrder = BoostStart::kGiftDialogZOrder;
    static constexpr int kUsedGiftTag = 3;

    using BoostOffer = BoostStart::Offer;
    static BoostOffer boostOfferFor(int best) { return BoostStart::offerFor(best); }
    static std::string fillCount(const std::string& format, int value) { return BoostStart::fillCount(format, value); }

    ~GameArcade() override;

    using GameLayer::end;
    using GameLayer::resume;
    using GameLayer::save;
    void reload() override;
    void start() override;
    void touch(engine::Sprite* tile) override;
    void touchAfter(engine::Sprite* tile) override;
    void push() override {}
    void done() override {}
    void preEnd(GameOverDef& record) override;
    void end(engine::Node* tile) override;
    void save(engine::Node* panel) override;
    void resume(engine::Ref* object) override;
    bool onTouchBegan(engine::Touch* touch) override;

    virtual void miss(engine::Sprite* tile);
    virtual void back(engine::Sprite* tile);
    virtual void scroll(float dt);
    virtual void initHeadStart(int best);
    virtual void headStart(engine::Ref* button);
    void headStart(int tiles) override;
    virtual void headStartScroll(float dt);
    void headStartSpeed() override;
    void headStartEnded() override;
    void extraScore() override;
    void shakeScore(float oldSpeed) override;
    void boostRows() override;

    // Festival gifts: planned rows and reusable pictures.
    void loadXmasRsc();
    void resetXmasGift(int row);
    void resetXmasUsedItems();
    SpriteButton* chunkNewFestivalItem(FestivalGiftType kind);
    SpriteButton* recycleFestivalItem(const std::vector<SpriteButton*>& gifts);
    void hitTestTree(engine::Ref* gift);
    void hitTestSan(engine::Ref* gift);
    void hitTestSnow(engine::Ref* gift);
    void spawnXmasShow(FestivalGiftType kind);
    void createParticleSnowRing(const engine::Point& point, const char* picture, engine::Node* parent);
    void startXmasShow(float) {}
    void dumpRandomPos() {}
    // Lays a gift of that kind on a black tile (a used one from the kind's pool when there is
    // one); false for a tile that is not black or a kind outside 0..2.
    bool layFestivalGift(engine::Sprite* tile, FestivalGiftType kind);
    size_t getFestivalGiftCount() const { return m_festivalGifts.size(); }

    // ---- read-outs ----
    float getSpeed() const { return m_fSpeed; }
    float getStartSpeed() const { return m_fStartSpeed; }
    float getMaxSpeed() const { return m_fMaxSpeed; }
    float getAccel() const { return m_fAccel; }
    float getCatchUpSpeed() const { return m_fCatchUpSpeed; }
    bool isBoosting() const override { return m_bBoosting; }
    float getBoostSpeed() const { return m_boost.getSpeed(); }
    int getBoostTiles() const { return m_boost.getTiles(); }
    SpriteButton* getShortBoost() const { return m_boost.getShortButton(); }
    SpriteButton* getLongBoost() const { return m_boost.getLongButton(); }
    const BoostOffer& getOffer() const { return m_boost.getOffer(); }
    const std::vector<std::vector<int>>& getGiftRows() const { return m_giftRows; }
    int getArcadeMode() const { return m_nArcadeMode; }

protected:
    friend class GameLayer;
    GameArcade(int subMode, int arcadeMode);
    bool init() override;
    // The star rating of Arcade "Normal": reset it, or make it.
    void showStarRating();
    // Slows the three speeds in proportion on cells lower than the reference cell.
    void scaleSpeedsToCell();
    // The mode and sub-mode as the analytics events name them.
    std::string analyticsModeName() const;
    void recycleHeadRow();
    void dealRows();
    void showScore();
    // The best of the mode and sub-mode being played.
    int bestScore() const;
    // One shower of a picture falling from the snow preset's line across the top of the screen
    // for 8 s, shrinking to 5 points, living 10 s give or take 2; the boards that shower differ
    // only in these.
    struct SnowShower {
        unsigned int particles = 0;
        float startSize = 0.f;
        float speed = 0.f;
        engine::Point gravity;
        bool spin = false;      // turns up to a full turn while falling
        float startSizeVar = 5.f;
    };
    // False when the emitter cannot be made; it removes itself when finished.
    static bool addSnowShower(engine::Node* parent, engine::Texture2D* texture, const SnowShower& shower);

    std::map<engine::Sprite*, SpriteButton*> m_festivalGifts;
    float m_fStartSpeed = 15.f;
    float m_fMaxSpeed = 25.f;
    float m_fAccel = 0.005f;
    float m_fSpeed = 0.f;
    engine::Color3B m_missColor;
    bool m_bBoosting = false;
    float m_fCatchUpSpeed = 0.f;
    BoostStart m_boost{this, this};
    int m_nGiftStartRow = 0;
    std::vector<std::vector<SpriteButton*>> m_giftPools;   // retained
    std::vector<std::vector<int>> m_giftRows;
    int m_nArcadeMode = kGameModeArcade;
};

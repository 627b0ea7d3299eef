// The boost start of the self-scrolling boards: two buttons on the board's rows that, bought for
// notes before the first hit, let the board play a number of tiles by itself at high speed.
// A board owns one and keeps its own scheduling, rows and score; this keeps the offer, the
// purchase, the first-use guide, the numbers of a run, its score rule and the score's shake.
#pragma once

#include <string>

#include "engine/base/Selectors.h"

class BoostBoard;
class GameLayer;
class SpriteButton;
namespace engine {
class Action;
class LabelTTF;
class Node;
class Ref;
class Sprite;
}

class BoostStart {
public:
    static constexpr int kOfferBest = 50;       // the offer needs a best above this
    static constexpr int kRowLimit = 500;       // most rows a run scrolls
    static constexpr int kGiftDialogKind = 2;
    static constexpr int kGiftDialogTag = 204;
    static constexpr int kGiftDialogZOrder = 10;
    static constexpr int kTagFinger = 102;
    static constexpr int kTagPriceRow = 110;
    static constexpr int kTagPrice = 108;
    static constexpr int kTagTip = 116;
    // What the tool-use field of a board records for each button.
    static constexpr int kToolShort = 1;
    static constexpr int kToolLong = 2;

    // Tiles of the short and long boosts for a best score, and their prices in notes.
    struct Offer {
        int shortTiles = 0;
        int longTiles = 0;
        int shortPrice = 0;
        int longPrice = 0;
    };
    static Offer offerFor(int best);
    // Indexes in the board's tiles (bottom row first) of the tiles the two buttons stand on.
    struct Placement {
        int first = 0;
        int second = 0;
    };
    // By the mode being played, its sub-mode and the board's own mode (an Arcade+ board keeps
    // the usual rows on its largest sub-mode).
    static Placement placementFor(int sceneMode, int subMode, int boardMode, int cols);
    // `format` with its single "%d" replaced by `value`; a text without one is kept as it is
    // (a translated text is never used as a printf format).
    static std::string fillCount(const std::string& format, int value);

    // The board owns this and outlives it; it is not retained. `owner` is the same board, seen
    // as the carrier of the run.
    BoostStart(GameLayer* board, BoostBoard* owner);
    ~BoostStart();
    BoostStart(const BoostStart&) = delete;
    BoostStart& operator=(const BoostStart&) = delete;

    // ---- the offer ----
    // Reports "is_flahs_show" for the mode's analytics name, makes the buttons once (their
    // listener the board's handler), puts them on the placement's tiles, each on its row's
    // black tile, and guides the first use or pulses what the player can pay.
    void offer(int best, const std::string& modeName, engine::SEL_MenuHandler onBuy, const Placement& placement);
    // A press on a button: reports "is_flash_on" and pays its price. Paid: the buttons go (the
    // pressed one tinted and flying off), the board runs its boost of the button's tiles, and
    // the answer is the tool kind (kToolShort or kToolLong). Not paid (the gift dialog or the
    // "Not enough notes" box is up) or not one of the two buttons: 0, and nothing changes.
    int buy(engine::Ref* button, const std::string& modeName);
    // Tiles of a tool kind of the last offer.
    int tilesOf(int tool) const;
    // The buttons disabled, their hands gone, prices and buttons faded (all but `except`).
    void fade(SpriteButton* except);
    // Whether the buttons stand ready to be bought.
    bool isOffered() const;
    // The guide leaves the board; `used` stores that it has been seen.
    void dropGuide(bool used);
    // A new game: no offer, no run, no shake.
    void clear();

    // ---- a run ----
    // The numbers of a run of `tiles` from `startSpeed` on cells of the board's height; the
    // sub-mode bar leaves the scene. Returns the speed the board regains afterwards on its way
    // to `maxSpeed`.
    float run(int tiles, float startSpeed, float maxSpeed);
    // A run by another speed law: these numbers, no row limit rule.
    void runAt(float speed, float maxSpeed, float accel);
    // One frame of a run: the scroll node moves down by the run's speed, the board changes the
    // speed and the counter, and, while the run goes on, plays its rows.
    void frame();
    // The usual speed law: up to the top speed until the brake point, then down to rest, where
    // the board ends the run.
    void speedStep();
    // While the extra counter runs, a hit of the run is not counted.
    bool takesBackHits() const { return m_fExtraStep > 0.f; }
    // The score rule of runs beyond the row limit, after a hit took the counter from `before`
    // to `counter`; true when it set the counter itself.
    bool countHit(int before, int& counter);
    // One frame of the extra counter; true when it set the counter.
    bool extraFrame(int& counter);
    // The score's batch shakes while the run is fast, harder as it goes faster.
    void shake(float oldSpeed);

    // ---- read-outs and the other speed laws' numbers ----
    const Offer& getOffer() const { return m_offer; }
    SpriteButton* getShortButton() const { return m_pShortBoost; }
    SpriteButton* getLongButton() const { return m_pLongBoost; }
    float getSpeed() const { return m_fBoostSpeed; }
    void setSpeed(float speed) { m_fBoostSpeed = speed; }
    float getAccel() const { return m_fBoostAccel; }
    void setAccel(float accel) { m_fBoostAccel = accel; }
    float getMaxSpeed() const { return m_fBoostMaxSpeed; }
    int getTiles() const { return m_nBoostTiles; }
    int getRampRows() const { return m_nBoostRampRows; }

private:
    SpriteButton* makeButton(const char* picture, int tiles, int price, engine::SEL_MenuHandler onBuy);
    void place(SpriteButton* button, int index, int touchable, int tiles, int price);
    // The first use of an offer for a best above kOfferBest is guided on the first button the
    // player can pay; otherwise what can be paid pulses.
    void guide(int best);
    // The guided button's tip under its price, within the board; its hand beside it.
    void placeTip(SpriteButton* button, engine::LabelTTF* tip);
    void placeFinger(SpriteButton* button, engine::Sprite* finger);
    // The guide over the board, on the scroll node at z 0, tag 88, its window on the guided
    // button's cell; reports "show".
    void addGuide(SpriteButton* guided);
    void notEnoughNotes();
    engine::Node* scoreBatch() const;
    void stopShake();
    float startRotation() const;

    GameLayer* m_pBoard;
    BoostBoard* m_pOwner;
    Offer m_offer;
    int m_nBoostLimit = kRowLimit;
    float m_fBoostAccel = 0.f;
    float m_fBoostSpeed = 0.f;
    float m_fBoostMaxSpeed = 0.f;
    float m_fBoostBrakeAt = 0.f;
    float m_fExtraStep = 0.f;
    float m_fExtraScore = 0.f;
    int m_nBoostRampRows = 0;
    int m_nBoostTiles = 0;
    float m_fCellHeight = 0.f;                  // of the run, for its score rule
    SpriteButton* m_pShortBoost = nullptr;      // inside its holder on the scroll node
    SpriteButton* m_pLongBoost = nullptr;
    engine::Action* m_pShake = nullptr;         // retained while the run is fast
};

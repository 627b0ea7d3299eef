// The tile board: rows of tiles, one black per row, dealt above one another and moved down as the
// player hits them; the base of every mode's board.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "core/game/GameOverDef.h"
#include "core/ui/SpriteButtonDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class ActionTween;
class LabelTTF;
class Sprite;
class Texture2D;
}
class ProgressBar;
class SpriteFontLabel;

class GameLayer : public engine::Layer, public SpriteButtonDelegate {
public:
    static constexpr int kGameOverTag = kTagGameOver;
    static constexpr int kMaxPlayOns = 2;
    static constexpr float kResultDelay = 0.75f;

    // The one factory of boards: sets kRows and kCols from the mode and sub-mode, builds the
    // mode's class and returns it autoreleased, or null (logged) for a mode or sub-mode that
    // has no board. The caller adds it to the running scene at tag 899 and calls reload.
    static GameLayer* create(int mode, int subMode);
    // A new board of an Arcade+ sub-mode, constructed but not yet inited (kRows and kCols must
    // already hold its size); null for a sub-mode that has no board.
    static GameLayer* arcadePlus(int subMode);
    // The festival board, which no mode number builds: a 4 x 4 scrolling board whose records
    // are Arcade's; the caller starts it as any board (scene tag 1, board tag 899, reload).
    static GameLayer* createFestival();
    // Board size of a mode and sub-mode (rows = columns).
    static int boardSizeFor(int mode, int subMode);
    // Links the host's "play again" to the board of the running scene, and a new best to the
    // platform leaderboard.
    static void installHooks();
    // The host's "play again": the first board of the running scene drops its result panel and
    // reloads; without a board nothing happens.
    static void againToPlay();
    // "0.000"-style seconds, minutes or hours, followed by the seconds sign; a static buffer.
    static const char* timeToCStr(float seconds);
    // Colour of the table for a tag; white for a tag outside it.
    static engine::Color3B fixedTileColor(int tag);
    // Speeds of the self-scrolling boards are set for this cell height; shorter cells slow them.
    static constexpr float kReferenceCellHeight = 284.f;

    ~GameLayer() override;

    // How a board that has taken a screen's place gets going: its own reload, or another start
    // (a battle board in the room already entered); empty leaves it as it was made.
    using Start = std::function<void(GameLayer&)>;
    // The board in the screen's place on the screen's parent (the scene): the screen's actions
    // and selectors stopped, an old result and board taken away, the scene tagged with the mode,
    // the piano reset, the board added at z 0 with tag 899, then started. False, with nothing
    // changed, when the screen has no parent.
    bool takePlaceOf(engine::Node* screen, int mode, const Start& start);

    // ---- a game ----
    virtual void reload();
    virtual void resume(engine::Ref* object);
    virtual void resume();
    virtual void pause(engine::Ref* object);
    virtual void pause();
    virtual void reset();
    virtual void start();
    virtual void clean();
    // Stores the user's counters.
    virtual void end();
    virtual void preEnd(GameOverDef& record);
    virtual void end(GameOverDef& record);
    virtual void end(const engine::Point& point, const engine::Color3B& color);
    virtual void end(engine::Node* tile);
    virtual void complete();
    virtual void save(engine::Sprite* tile);
    // Continues after a Play On; the node is the panel.
    virtual void save(engine::Node* panel);
    virtual void newRow();
    virtual void newRowCallback(int column, int y, engine::Sprite* tile);
    virtual void touch(engine::Sprite* tile);
    virtual void touchAfter(engine::Sprite* tile);
    virtual void push();
    virtual void done();
    virtual void progress(float fraction);
    virtual void progress();
    virtual void popupStart();
    virtual void loadAd(float dt);
    virtual void backToHome(engine::Ref* object);
    virtual int getBlackTileIndex();
    virtual engine::Color3B getTileColor(int tag);
    virtual engine::Sprite* getTouchableTile(int n);
    virtual engine::Sprite* getFreeTile();
    virtual void recycleTile(engine::Node* tile);
    virtual bool isTouchable(engine::Node* tile);
    virtual engine::Action* getTapAnimation();
    virtual void recycleTapAnimation(engine::Node* tile);
    virtual void toResult(engine::Node* node, GameOverDef record);
    virtual void addBg(const engine::Rect& rect);
    virtual engine::Texture2D* createBatchTiles();

    // ---- end of a game and records ----
    void saveData(GameOverDef& record);
    void toGameOver(GameOverDef& record);
    int getGameOverTag() const { return m_nGameOverTag; }
    void removeOther(float dt);
    void onAdStatusChanged(engine::Ref* object);

    // ---- colours ----
    bool initTheme();
    void changColor();
    // The song wrapped round: fade to a theme of another colour group over the next rows.
    void changeTheme();

    // ---- engine hooks ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // ---- read-outs ----
    int getMode() const { return m_nMode; }
    int getSubMode() const { return m_nSubMode; }
    int getTilesHit() const { return m_nTilesHit; }
    int getRowIndex() const { return m_nRowIndex; }
    bool isStarted() const { return m_bStarted; }
    bool isEnded() const { return m_bEnded; }
    bool isPaused() const { return m_bPaused; }
    int getPlayOnsUsed() const { return m_nPlayOnsUsed; }
    int getToolUse() const { return m_nToolUse; }
    int getToolUse2() const { return m_nToolUse2; }
    const engine::Size& getTileSize() const { return m_tileSize; }
    const std::vector<engine::Sprite*>& getActiveTiles() const { return m_activeTiles; }
    size_t getFreeTileCount() const { return m_freeTiles.size(); }
    size_t getFreeTapActionCount() const { return m_freeTapActions.size(); }
    engine::Node* getTilesNode() const { return m_pTiles; }
    engine::Node* getScrollNode() const { return m_pScroll; }
    engine::Node* getBoardNode() const { return m_pBoard; }
    SpriteFontLabel* getScoreLabel() const { return m_pScoreLabel; }
    engine::LabelTTF* getStartLabel() const { return m_pStartLabel; }
    engine::Texture2D* getTileTexture() const { return m_pTileTexture; }
    ProgressBar* getProgressBar() const { return m_pProgressBar; }
    // The score text as shown (the label's, or the fallback's without the toolkit font).
    std::string getScoreText() const;
    // A point of the tiles node in the board node's space.
    engine::Point convert(const engine::Point& point) const;

protected:
    explicit GameLayer(int subMode);
    bool init() override;
    // init without the colour theme: the nodes, the tile pool, the labels and the progress bar.
    bool initBoard();
    // reload's own steps (start rows, "Start" label, counters, the delayed ad and clean-up),
    // without the reports and play counters.
    void reloadBoard();
    // start's own steps, without the analytics event.
    void startBoard();
    // Every dealt tile back in the pool and the scroll node at rest at its origin.
    void clearTiles();
    // touch without its note: the count, the tint, the tap, the start and the progress.
    void hitTile(engine::Sprite* tile);
    // The widened hit test: the tile's box doubled in height, then 1.5 times wider within the
    // random budget of wide tries. A tile that is not hit goes back to the tile scale.
    bool hitWidened(engine::Sprite* tile, const engine::Point& point);
    // The hit row: the lowest row that still holds a touchable tile; empty when none does.
    std::vector<engine::Sprite*> hitRow();
    // A touched white tile shown at full opacity, flashing red twice.
    void flashError(engine::Sprite* tile);

    // ---- shared by the boards that scroll by themselves ----
    // 1, or h / 284 on cells lower than the reference cell.
    float cellSpeedFactor() const;
    // Deals rows until the top row reaches the top of the board.
    void dealRowsToTop();
    // A boost's rows play themselves: each row from the bottom whose centre (in the board node's
    // space) is below y has its touchable tiles touched, and counts once however many it holds.
    void playRowsBelow(float y);
    // The error sound and three white flashes of a tile that got away.
    void flashMissedTile(engine::Sprite* tile);
    // Slides the board back until the tile stands 1.5 cells above the bottom, then ends on it;
    // the game counts as ended while it slides.
    void slideBackThenEnd(engine::Sprite* tile);
    // On coming back from a pause: the lowest black tile is lifted to 1.5 cells above the bottom.
    // False when no black tile is dealt.
    bool liftLowestBlackTile();
    // The game's mode: the running scene's tag when it names a mode, else the board's own.
    int sceneMode() const;
    // Time played since the last start, counted for the ad frequency when the mode asks for it.
    void addAdTime();
    // The round's record for an end at a point of the tiles, with the tile's colour.
    GameOverDef endRecord(const engine::Point& point, const engine::Color3B& color) const;
    // The board stopped for an end (no bar, no schedules, no touches) and the record's position,
    // Play On and hit fields filled.
    void stopForEnd(GameOverDef& record);
    void setScoreText(const std::string& text);
    void setScoreVisible(bool visible);
    float startLabelScale() const;
    // Moves the scroll node one row down in the move duration, then runs `then` (may be empty).
    void scrollBy(float dy, std::function<void()> then);
    void markPassedTiles();
    // A row move once the target's rows are all dealt: the green finish area over the last row
    // (made once, into `finish`), the bottom row gone after the move, and the target's hit
    // moving two rows into the finish and completing the game.
    void pushIntoFinish(engine::Sprite*& finish, int target);
    // The finish area of the last round gone, for a reload.
    void removeFinish(engine::Sprite*& finish);
    // The home screen's red dot for the new modes goes once a board that shows it is played.
    static void clearNewRedDot();

    int m_nGameOverTag = kGameOverTag;
    int m_nTapActionTag = kTapActionTag;
    float m_fMoveDuration = 0.15f;
    time_t m_tLastStart = 0;
    time_t m_tRoundStart = 0;
    bool m_bStarted = false;
    bool m_bEnded = false;
    bool m_bPaused = false;
    bool m_bFestival = false;
    engine::Size m_tileSize;
    engine::Point m_tileScale = engine::Point(1.f, 1.f);
    bool m_bTapAnimation = true;
    int m_nRepeatLimit = 3;
    int m_nRepeatCount = 0;
    int m_nLastBlackCol = -1;
    int m_nPlayOnsUsed = 0;
    int m_nMaxPlayOns = kMaxPlayOns;
    int m_nSubMode = 0;
    int m_nBlankRows = 1;
    int m_nTilesHit = 0;
    int m_nRowIndex = 0;
    int m_nTotal = 1;
    int m_nWideCount = 0;
    int m_nWideBudget = 0;
    SpriteFontLabel* m_pScoreLabel = nullptr;           // child of the score batch
    SpriteFontLabel* m_pScoreShadow = nullptr;
    engine::LabelTTF* m_pStartLabel = nullptr;          // child of the scroll node
    ProgressBar* m_pProgressBar = nullptr;              // child of its batch
    engine::Action* m_pProgressAction = nullptr;        // retained
    engine::ActionTween* m_pProgressTween = nullptr;    // inside m_pProgressAction
    engine::Node* m_pBoard = nullptr;                   // what some modes rotate
    engine::Node* m_pScroll = nullptr;                  // what moves as rows advance
    engine::Node* m_pTiles = nullptr;                   // every tile sprite
    std::vector<engine::Sprite*> m_activeTiles;         // bottom row first, left to right
    std::vector<engine::Sprite*> m_freeTiles;
    std::vector<engine::Action*> m_activeTapActions;    // retained
    std::vector<engine::Action*> m_freeTapActions;      // retained
    std::vector<engine::Color3B> m_blackColors;
    engine::Color3B m_whiteColor = engine::Color3B(255, 255, 255);
    int m_nToolUse = 0;
    int m_nToolUse2 = 0;
    engine::Sprite* m_pBackground = nullptr;
    int m_nMode = kGameModeClassic;
    int m_nLastSubMode = 0;
    int m_nThemeIndex = -1;
    int m_nThemeTarget = -1;
    int m_nThemeSteps = 1;
    int m_themeStep[6] = {0, 0, 0, 0, 0, 0};
    engine::Texture2D* m_pTileTexture = nullptr;        // held by the tiles
};

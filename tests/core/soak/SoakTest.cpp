// Thousands of scripted rounds over every mode that has a board, each reached through the home
// screen and left through the Play On panel and the result screen: nothing crashes, every
// object a round makes goes with it, and resident memory levels off.
//
// An optimised build plays 5000 rounds and checks resident memory; debug and sanitized builds
// play 300, and LeakSanitizer checks for leaks at exit. MARIVEL_SOAK_ROUNDS=N plays N in any.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "core/app/UserData.h"
#include "core/front/StackPage.h"
#include "core/game/levels/UILvs.h"
#include "core/game/GameScore.h"
#include "core/game/ScoreControlButton.h"
#include "core/home/HomeFixture.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TableViewExt.h"
#include "engine/base/Log.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

namespace {

constexpr int kMeasureAfter = 500;          // rounds before resident memory is taken as settled
constexpr double kResidentSlack = 0.05;
constexpr size_t kObjectSlack = 16;        // caches may settle a little later than round 500
constexpr int kScreenPatience = 30;         // frames a screen is given before it is touched again
constexpr int kLeaveLimit = 60 * 60;        // frames from the round's end to the home screen

// What the rounds went through, to show that every screen on the way was met.
struct Paths {
    int offeredPlayOn = 0;      // the Play On panel showed its offer
    int results = 0;            // rounds that reached the result screen
    int paidPlayOn = 0;         // Play Ons bought with notes
    int again = 0;              // rounds played again from the result screen
    int byBackKey = 0;          // rounds left by the back key
    int answeredBoxes = 0;      // message boxes answered on the way
    int detours = 0;            // visits to a home control's page, or Shuffle
    int shuffled = 0;           // rounds whose board Shuffle chose
    int backgrounded = 0;       // visits to the background, in play or after
    int abandoned = 0;          // rounds left in play: the back key, the host's song manager
};

struct Target {
    int mode;
    int sub;
};

int roundsToPlay() {
    if (const char* text = std::getenv("MARIVEL_SOAK_ROUNDS")) {
        const int n = std::atoi(text);
        if (n > 0) return n;
    }
    return MARIVEL_SOAK_ROUNDS;
}

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Counts the log by level and keeps a bounded set of distinct error lines to show on failure.
struct LogTally {
    std::map<engine::LogLevel, size_t> counts;
    std::map<std::string, size_t> errors;
    engine::LogSink previous;

    LogTally() {
        previous = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            ++counts[level];
            if (level == engine::LogLevel::Error && (errors.size() < 50 || errors.count(line))) ++errors[line];
        });
    }
    ~LogTally() { engine::setLogSink(previous); }
    std::string errorText() const {
        std::string out;
        for (const auto& [line, n] : errors) out += "  " + std::to_string(n) + " x " + line + "\n";
        return out;
    }
};

class Soak : public HomeFixture {
protected:
    // The launch with the game's own Play On panel and result screen.
    void launchGame() {
        const std::string res = std::string(MARIVEL_RES_DIR) + "/res/";
        for (const char* folder : {"sounds", "sounds/piano", "particles"}) {
            engine::FileUtils::getInstance()->addSearchPath(res + folder);
        }
        m_app.reset(new GameApplication());
        Helper::installHooks();
        engine::GLView* view = engine::GLView::create("soak");
        view->setFrameSize(kFrameW, kFrameH);
        m_app->applicationDidFinishLaunching(view);
        frames(1);
    }

    // Every mode and sub-mode the factory builds a board for, so that boards added later join;
    // a battle's round is the battle room's, played against the battle server by its own suite.
    static std::vector<Target> builtBoards() {
        std::vector<Target> out;
        engine::ScopedLogCapture quiet;     // a mode without a board says so
        for (int mode = kGameModeClassic; mode < kGameModeSpeedPvp; ++mode) {
            const int subs = std::max<int>(1, static_cast<int>(GameModeSelectLayer::itemsForMode(mode).size()));
            for (int sub = 0; sub < subs; ++sub) {
                if (GameLayer::create(mode, sub)) out.push_back({mode, sub});
            }
        }
        engine::PoolManager::drain();
        kRows = kCols = 4;
        return out;
    }

    // The home control that starts a mode, or null when only an operation (the host's
    // activity, a later screen) starts it.
    static engine::MenuItemSprite* controlFor(HomeLayer* h, int mode) {
        if (mode == kGameModeRelay) return h->getRelayItem();
        for (int i = 0; i < HomeLayer::kTileCount; ++i) {
            if (i == HomeLayer::kShuffleMode || i == HomeLayer::kTileCount - 1 || HomeLayer::opensLevelList(i)) continue;
            if (HomeLayer::modeForTag(i) == mode) return h->getItem(i);
        }
        return nullptr;
    }

    static bool homeReady() {
        HomeLayer* h = home();
        return h && !board() && h->getItem(0)->isEnabled() && scene()->getChildrenCount() == 1;
    }

    static bool waitFor(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }

    static void tapNode(engine::Node* node) { tap(inside(node, 0.5f, 0.5f)); }

    static StackPage* stackedPage() {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* page = dynamic_cast<StackPage*>(child)) return page;
        }
        return nullptr;
    }

    static engine::Sprite* whiteTileInHitRow(GameLayer* b) {
        engine::Sprite* black = b->getTouchableTile(0);
        if (!black) return nullptr;
        for (engine::Sprite* t : b->getActiveTiles()) {
            if (t->getTag() == kTileWhite && t->getPositionY() == black->getPositionY()) return t;
        }
        return nullptr;
    }

    static UILvs* levelList() {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* list = dynamic_cast<UILvs*>(child)) return list;
        }
        return nullptr;
    }

    static PopupLayer* popupInScene() {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* popup = dynamic_cast<PopupLayer*>(child)) return popup;
        }
        return nullptr;
    }

    // The phone sends the game to the background for a moment and brings it back.
    void visitBackground() {
        m_app->applicationDidEnterBackground();
        frames(3);
        m_app->applicationWillEnterForeground();
        ++m_paths.backgrounded;
    }

    // A home control's page (the level list, settings, songs) goes at the back key and leaves the
    // menu usable; Shuffle taps a random tile, which may start a board of its own choice.
    void detour(std::mt19937& rng) {
        HomeLayer* h = home();
        ASSERT_NE(h, nullptr);
        engine::MenuItemSprite* controls[] = {h->getItem(2), h->getSettingItem(), h->getSongsItem(),
                                              h->getShuffleItem()};
        engine::MenuItemSprite* control = controls[rng() % 4];
        tap(inside(control));
        ++m_paths.detours;
        if (control == h->getShuffleItem()) frames(50);     // the drawn tile pulses, then starts
        frames(1);
        if (board()) return;
        if (levelList()) {
            // The level list over the home screen goes at the back key and gives the menu back.
            backKey();
            frames(2);
            ASSERT_EQ(levelList(), nullptr) << "the level list is gone after the back key";
        }
        if (stackedPage()) {
            // A page slid in over the home screen: it slides out again at the back key.
            frames(25);
            backKey();
            frames(25);
            ASSERT_EQ(stackedPage(), nullptr) << "the page over the home screen is gone after the back key";
        }
        ASSERT_EQ(home(), h);
        EXPECT_TRUE(h->getItem(0)->isEnabled()) << "the menu is back on after tag " << control->getTag();
    }

    // From the home screen to a board of the target: the mode's tile, then the bar's button for
    // the sub-mode when the tile started another; a mode without a control by its operation.
    void startRound(const Target& t) {
        HomeLayer* h = home();
        ASSERT_NE(h, nullptr);
        engine::MenuItemSprite* control = controlFor(h, t.mode);
        if (!control) {
            ASSERT_TRUE(h->game(t.mode, t.sub)) << "mode " << t.mode << " sub " << t.sub;
        } else {
            tap(inside(control));
            frames(1);
            ASSERT_NE(board(), nullptr) << "the tile of mode " << t.mode << " starts a board";
            if (board()->getSubMode() != t.sub) {
                GameModeSelectLayer* modes = bar();
                ASSERT_NE(modes, nullptr);
                // Scrolled so that the button is in view, as a swipe along the bar would.
                TableViewExt* table = modes->getTable();
                const float w = modes->getCellSize().width;
                const float room = std::max(0.f, static_cast<float>(modes->getItems().size()) * w -
                                                     table->getViewSize().width);
                table->setContentOffset(engine::Point(-std::min(room, std::max(0, t.sub - 1) * w), 0.f));
                frames(1);
                engine::TableViewCell* cell = table->cellAtIndex(static_cast<unsigned int>(t.sub));
                ASSERT_NE(cell, nullptr) << "mode " << t.mode << " sub " << t.sub;
                tapNode(cell);
                frames(1);
            }
        }
        ASSERT_NE(board(), nullptr);
        ASSERT_EQ(board()->getMode(), t.mode);
        // The dress mode's board is Arcade+ "The Dress" whichever way it starts.
        ASSERT_EQ(board()->getSubMode(), t.mode == kGameModeDress ? 2 : t.sub);
    }

    // Black tiles for a while, then a white tile or a miss; a mode that neither scrolls nor
    // times out ends on a white tile.
    // Returns false when the back key took the player home mid-round instead.
    bool playRound(std::mt19937& rng) {
        GameLayer* b = board();
        const int hits = static_cast<int>(rng() % 40);
        const int background = rng() % 8 == 0 ? static_cast<int>(rng() % 40) : -1;
        const int abandon = rng() % 20 == 0 ? static_cast<int>(rng() % 40) : -1;
        for (int i = 0; i < hits && !b->isEnded(); ++i) {
            if (i == background) visitBackground();
            if (i == abandon) {
                // The back key, or the host opening the song manager over the game.
                if (rng() % 2 == 0) {
                    backKey();
                } else {
                    HostNatives::gotoSongManager();
                }
                ++m_paths.abandoned;
                return false;
            }
            engine::Sprite* tile = b->getTouchableTile(0);
            if (!tile) break;
            tap(b->getTilesNode()->convertToWorldSpace(tile->getPosition()));
            frames(2 + static_cast<int>(rng() % 6));
        }
        if (!b->isEnded() && rng() % 2 == 0) waitFor([b] { return b->isEnded(); }, 180);
        for (int tries = 0; tries < 10 && !b->isEnded(); ++tries) {
            if (engine::Sprite* white = whiteTileInHitRow(b)) {
                tap(b->getTilesNode()->convertToWorldSpace(white->getPosition()));
            }
            frames(5);
        }
        EXPECT_TRUE(b->isEnded()) << "mode " << b->getMode() << " sub " << b->getSubMode() << ", paused "
                                  << b->isPaused() << ", a black tile to touch " << (b->getTouchableTile(0) != nullptr);
        return true;
    }

    // Past the Play On panel and the result screen back to the home screen, by their buttons
    // or the back key; now and then a paid Play On or Again first, after which the board is
    // played on and ended again. Any message box on the way is answered.
    void leaveRound(std::mt19937& rng, bool ended) {
        const bool byKey = rng() % 4 == 0;
        const int background = rng() % 8 == 0 ? static_cast<int>(rng() % 150) : -1;
        int payTries = rng() % 3 == 0 ? 3 : 0;     // the panel's entrance may take the first
        bool againOnce = rng() % 8 == 0;
        m_paths.byBackKey += byKey ? 1 : 0;
        bool offered = false, result = false;
        int idle = 0;
        for (int f = 0; f < kLeaveLimit; ++f) {
            if (homeReady()) {
                m_paths.offeredPlayOn += offered ? 1 : 0;
                m_paths.results += result ? 1 : 0;
                ASSERT_TRUE(result || !ended) << "the round ended without a result screen";
                return;
            }
            if (f == background) visitBackground();
            frames(1);
            result = result || dynamic_cast<GameOver*>(scene()->getChildByTag(kTagGameOver));
            if (++idle < kScreenPatience) continue;
            idle = 0;
            // A tap meant for the result screen may land on the home screen coming in under it
            // and open a page there: the back key closes it.
            if (StackPage* page = stackedPage()) {
                if (page->canGoBack()) backKey();
                continue;
            }
            if (PopupLayer* popup = popupInScene()) {
                if (popup->isDismissing()) continue;
                CascadingScale9Sprite* button = popup->getButton(1) ? popup->getButton(1) : popup->getButton(0);
                if (button) tapNode(button);
                ++m_paths.answeredBoxes;
                continue;
            }
            GameLayer* b = board();
            auto* panel = b ? dynamic_cast<GameScore*>(b->getChildByTag(kTagGameOver)) : nullptr;
            auto* over = dynamic_cast<GameOver*>(scene()->getChildByTag(kTagGameOver));
            if (b && !b->isEnded() && !panel && !over && ended) {
                ended = playRound(rng);                     // continued by Play On, or again
                continue;
            }
            if (panel && panel->isVisible() && !panel->isLeaving()) {
                offered = true;
                if (payTries > 0 && !panel->isNotEnoughState() && panel->getPlayOnButton()) {
                    tapNode(panel->getPlayOnButton());
                    payTries = panel->isLeaving() ? 0 : payTries - 1;
                    m_paths.paidPlayOn += panel->isLeaving() ? 1 : 0;
                } else if (byKey) {
                    backKey();
                } else {
                    tapNode(panel->getGiveUpButton());
                }
                continue;
            }
            if (!over || over->isLeaving()) continue;
            SpriteButton* endGame = over->getMenuButton(GameOver::kSaveMenuTag, 1);
            SpriteButton* again = over->getMenuButton(GameOver::kOverMenuTag, 2);
            if (over->getDef().canPlayOn && endGame && endGame->isVisible()) {
                tapNode(endGame);
            } else if (againOnce && again) {
                againOnce = false;
                tapNode(again);
                m_paths.again += over->isLeaving() ? 1 : 0;
            } else if (byKey) {
                backKey();
            } else if (SpriteButton* exitButton = over->getMenuButton(GameOver::kOverMenuTag, 1)) {
                tapNode(exitButton);
            }
        }
        std::string what;
        for (engine::Node* c : scene()->getChildren()) what += std::to_string(c->getTag()) + ":" + typeid(*c).name() + " ";
        FAIL() << "the round did not come back to the home screen: " << what;
    }

    Paths m_paths;
};

}  // namespace

TEST_F(Soak, ThousandsOfRoundsOverEveryBuiltModeLeaveNothingBehind) {
    LogTally tally;
    launchGame();
    ASSERT_NE(home(), nullptr);
    const std::vector<Target> targets = builtBoards();
    ASSERT_FALSE(targets.empty());
    ASSERT_TRUE(waitFor(homeReady, 600)) << "the start-up logo goes and the home screen settles";

    const int rounds = roundsToPlay();
    size_t residentAtMeasure = 0;
    size_t objectsAtMeasure = 0;
    size_t objectsMost = 0;
    std::map<int, int> roundsPerMode;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::mt19937 rng(static_cast<unsigned int>(kSeed + round));
        engine::Random::seed(kSeed + round);
        const Target& t = targets[rng() % targets.size()];
        if (rng() % 10 == 0) {
            ASSERT_NO_FATAL_FAILURE(detour(rng));
        }
        if (board()) {
            ++m_paths.shuffled;     // Shuffle chose the board
        } else {
            ASSERT_NO_FATAL_FAILURE(startRound(t));
        }
        ++roundsPerMode[board()->getMode()];
        const bool ended = playRound(rng);
        ASSERT_NO_FATAL_FAILURE(leaveRound(rng, ended));
        host().clearCalls();
        engine::PoolManager::drain();
        if (round == kMeasureAfter || (round == rounds && rounds < kMeasureAfter)) {
            residentAtMeasure = residentBytes();
            objectsAtMeasure = engine::Ref::liveCount();
        }
        if (round >= std::min(rounds, kMeasureAfter)) objectsMost = std::max(objectsMost, engine::Ref::liveCount());
    }
    const size_t residentAtEnd = residentBytes();
    const size_t objectsAtEnd = engine::Ref::liveCount();
    std::printf("soak: %d rounds over %zu boards; resident %zu KiB after round %d, %zu KiB at the end\n", rounds,
                targets.size(), residentAtMeasure / 1024, std::min(rounds, kMeasureAfter), residentAtEnd / 1024);
    std::printf("soak: Play On offered %d, bought %d; result screens %d, again %d; left by the back key %d; "
                "message boxes %d; detours %d, rounds Shuffle chose %d; background visits %d; abandoned in play %d\n",
                m_paths.offeredPlayOn, m_paths.paidPlayOn, m_paths.results, m_paths.again, m_paths.byBackKey,
                m_paths.answeredBoxes, m_paths.detours, m_paths.shuffled, m_paths.backgrounded, m_paths.abandoned);
    EXPECT_GT(m_paths.offeredPlayOn, 0) << "no round met the Play On panel's offer";
    EXPECT_GT(m_paths.paidPlayOn, 0) << "no Play On was bought";
    EXPECT_GT(m_paths.again, 0) << "no round was played again";
    EXPECT_GT(m_paths.shuffled, 0) << "Shuffle never chose a board";
    std::printf("soak: notes %d\n", Sharer::shareApp()->shareUserData()->getTilesCollected());
    std::printf("soak: live objects on the home screen %zu after round %d, at most %zu since, %zu at the end\n",
                objectsAtMeasure, std::min(rounds, kMeasureAfter), objectsMost, objectsAtEnd);
    for (const auto& [mode, n] : roundsPerMode) std::printf("soak: mode %d, %d rounds\n", mode, n);
    for (const auto& [level, n] : tally.counts) std::printf("soak: log level %d, %zu lines\n", static_cast<int>(level), n);
    EXPECT_TRUE(tally.errors.empty()) << "errors logged:\n" << tally.errorText();
    EXPECT_LE(objectsMost, objectsAtMeasure + kObjectSlack) << "objects outlive their rounds";
    if (MARIVEL_SOAK_CHECK_RSS && rounds > kMeasureAfter) {
        EXPECT_LE(static_cast<double>(residentAtEnd), static_cast<double>(residentAtMeasure) * (1.0 + kResidentSlack));
    }
}

// The `--open` table: one row per page the runner can open.
#include "desktop/OpenPages.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/battle/CountDownLayer.h"
#include "core/battle/GameSpeedPvp.h"
#include "core/battle/LockLoadingLayer.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/battle/PvpHomeLayer.h"
#include "core/battle/RegisterLayer.h"
#include "core/battle/SearchLayer.h"
#include "core/battle/TrainLayer.h"
#include "core/battle/UIRewardLayer.h"
#include "core/battle/UIResult.h"
#include "core/front/AboutLayer.h"
#include "core/front/AwardLayer.h"
#include "core/front/HomeLayer.h"
#include "core/front/MoreLayer.h"
#include "core/front/KTLeaderboardLayer.h"
#include "core/front/LeaderboardData.h"
#include "core/front/LeaderboardSelectionLayer.h"
#include "core/front/MusicDialog.h"
#include "core/front/ProfileLayer.h"
#include "core/front/ShareLayer.h"
#include "core/front/TileMovement.h"
#include "core/front/WelcomeLayer.h"
#include "core/online/EnteringAdData.h"
#include "core/online/FlashLayer.h"
#include "core/online/NewAdLayer.h"
#include "core/online/RecommendManager.h"
#include "core/online/VAds.h"
#include "core/online/VideoTips.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

namespace desktop {

namespace {

constexpr int kGiftZOrder = 10;   // over the home screen, where the video gift card goes too
constexpr int kBattleOverlayZOrder = 900;   // over the board and the home screen, under the notices
constexpr float kBattlePageDelay = 2.f;     // the start-up logo goes 1.5 s after the home screen enters
constexpr float kSplashWait = 10.f;
constexpr const char* kSplashKey = "desktop.open.splash";
constexpr const char* kBattleOpenKey = "desktop.open.battle";
constexpr int kAwardTag = 12345;   // the day's award card, over the home screen until it is taken
constexpr const char* kBattleResultKey = "desktop.open.battle-result";
constexpr const char* kBattleBoostKey = "desktop.open.battle-boost";
// The best the boost start is offered for when the battle profile has none above the offer's floor.
constexpr int kSampleBoostBest = 300;

// The home screen on show, or a fresh one in place of whatever the scene holds.
HomeLayer* homeScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* home = scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag)) : nullptr;
    return home ? home : HomeLayer::gotoHome(false);
}

// Today's gift when the clock is on a campaign day; on any other day a preview of the last gift
// given (the first when none), which gives nothing.
void openMusicGift() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (MusicDialog::isShow()) {
        std::printf("marivel: festival gift %d given\n", MusicDialog::getGiftIndex());
    } else {
        const int given = engine::UserDefault::getInstance()->getIntegerForKey(MusicDialog::kGivenKey, 0);
        MusicDialog::setGiftIndex(std::clamp(given, 1, MusicDialog::kGiftDays));
        std::printf("marivel: no festival gift today (%s = %d); a preview of gift %d\n", MusicDialog::kGivenKey, given,
                    MusicDialog::getGiftIndex());
    }
    if (MusicDialog* dialog = MusicDialog::create(0)) scene->addChild(dialog, kGiftZOrder);
}

// A battle screen once the start-up logo and any award card have gone, as the home screen takes
// them away: in the home screen's place (its own way out puts a new home screen back), or over it
// at zOrder. The screen is made when it shows.
void openBattleScreen(std::function<engine::Layer*()> make, bool inHomePlace, int zOrder = HomeLayer::kZOrder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->schedule(
        [scene, make, inHomePlace, zOrder](float) {
            if (scene->getChildByTag(HomeLayer::kStartupTag) || scene->getChildByTag(kAwardTag)) return;
            scene->unschedule(kBattleOpenKey);
            engine::Layer* layer = make();
            if (!layer) return;
            engine::Node* home = scene->getChildByTag(HomeLayer::kTag);
            if (inHomePlace && home) home->removeFromParentAndCleanup(true);
            scene->addChild(layer, zOrder);
            std::printf("marivel: frame %u: the battle screen shows %s\n",
                        engine::Director::getInstance()->getTotalFrames(), inHomePlace ? "in the home screen's place" : "over the home screen");
        },
        0.f, kBattleOpenKey);
}

// The settings menu from the Setting tile, then, once it has slid up, a page over it as the
// menu's handler opens it.
void openOverSettings(std::function<void(MoreLayer*)> open) {
    HomeLayer* home = homeScreen();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!home || !scene) return;
    home->more(home->getSettingItem());
    scene->runAction(engine::Sequence::create(
        engine::DelayTime::create(StackPage::kSlideDuration + 0.05f), engine::CallFunc::create([open] {
            engine::Scene* now = engine::Director::getInstance()->getRunningScene();
            MoreLayer* menu = nullptr;
            for (engine::Node* child : now ? now->getChildren() : std::vector<engine::Node*>{}) {
                if (auto* m = dynamic_cast<MoreLayer*>(child)) menu = m;
            }
            if (menu) {
                open(menu);
            } else {
                std::printf("marivel: the settings menu did not open; no page\n");
            }
        })));
}

// The own interstitial as a show the game asks for: the maker's service is asked for one
// promoted app and the layer slides in once its picture is in.
void openInterstitial() {
    VAds* ads = Sharer::shareApp()->shareVAds();
    if (!ads) return;
    if (ads->getFrequence() == VAds::kFrequencyNever) {
        std::printf("marivel: the own interstitial is off (%s = 0)\n", VAds::kFrequencyKey);
    } else if (ads->getFrequence() == VAds::kFrequencyDaily && ads->hasDoneSinceToday(VAds::kLastShowDayKey)) {
        std::printf("marivel: the own interstitial was shown today already (%s = 1)\n", VAds::kFrequencyKey);
    }
    ads->showInterstitial(false);
}

// What the social SDK would answer for a friends' page, so the desktop can show a filled table.
void openSampleLeaderboard() {
    static std::vector<KTUserC> s_players;
    if (s_players.empty()) {
        const char* names[] = {"Aria", "Benedek", "Chiara", "Dmitri", "Elif", "Farah", "Goran", "Hana", "Ines", "Joon",
                               "Kasia", "Luca"};
        int score = 1480;
        for (const char* name : names) {
            KTUserC player;
            player.userId = std::string("sample") + std::to_string(s_players.size());
            player.nickname = name;
            player.score = std::to_string(score);
            player.rank = static_cast<long long>(s_players.size()) + 1;
            score -= 53;
            s_players.push_back(player);
        }
    }
    std::vector<KTUserC*> page;
    for (KTUserC& player : s_players) page.push_back(&player);
    LeaderboardData::sharedInstance()->storePage("", 0, page, static_cast<int>(page.size()));
    HomeLayer* home = homeScreen();
    KTLeaderboardLayer* leaderboard = KTLeaderboardLayer::create();
    if (home && leaderboard) leaderboard->show(home);
}

// The splash card once the launch's configuration has brought its picture (ten seconds at most;
// then it decides as it is, and says why it does not show).
void openSplash() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto waited = std::make_shared<float>(0.f);
    scene->schedule(
        [scene, waited](float dt) {
            *waited += dt;
            const bool ready = RecommendManager::getInstance()->getCardInfo(FlashLayer::kSectionType).status == 0;
            if (!ready && *waited < kSplashWait) return;
            scene->unschedule(kSplashKey);
            if (FlashLayer* card = FlashLayer::create()) {
                scene->addChild(card, kGiftZOrder + 1);
                std::printf("marivel: the splash card %d shows\n", card->getCard().id);
            } else {
                std::printf("marivel: the splash card does not show (its reason went out as report 17)\n");
            }
        },
        0.f, kSplashKey);
}

// The battle's pages come once the start-up logo has gone from over the home screen, so that
// what they show is seen over it.
void afterStartUp(std::function<void()> open) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(kBattlePageDelay),
                                              engine::CallFunc::create(std::move(open))));
}

// A battle notice of that type over whatever shows (the battle's callers raise them).
template <int kType>
void openPrompt() {
    afterStartUp([] { PromptTips::show(static_cast<TipsType>(kType), ""); });
}

// The battle's overlays over the running scene, as the battle board puts them there.
void addBattleOverlay(engine::Node* overlay) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && overlay) scene->addChild(overlay, kBattleOverlayZOrder);
}

// The count-down of a room that starts in 3.5 s, counted down every second as the board does.
void startBattleCountDown() {
    CountDownLayer* count = CountDownLayer::create();
    addBattleOverlay(count);
    if (!count) return;
    count->upDateTime(3);
    auto left = std::make_shared<int>(3);
    count->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(1.f), engine::CallFunc::create([count, left] {
                                     if (*left > 1) count->upDateTime(--*left);
                                 })),
        2));
}

// A battle's end over a sample room: the layer counts the scores as the board leaves it, and two
// seconds later the room is ranked as after an upload that was not confirmed (by real scores).
// The player scores 86 against 79, 64 and 51 for a win, or 47 against 92, 58 and 30. The win
// and a better best are counted in the battle profile as a battle counts them.
void showBattleResult(bool win) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (engine::Node* home = scene->getChildByTag(HomeLayer::kTag)) home->removeFromParentAndCleanup(true);
    PkManager* room = PkManager::getInstance();
    const int scores[2][4] = {{79, 64, 51, 86}, {92, 58, 30, 47}};
    const int* s = scores[win ? 0 : 1];
    std::string data;
    const char* names[3] = {"Aiko", "Maximilian Rosenkranz", "Chen"};
    for (int i = 0; i < 3; ++i) {
        data += std::string(i ? "," : "") + R"({"userid":)" + std::to_string(9001 + i) + R"(,"username":")" + names[i] +
                R"(","score":)" + std::to_string(s[i]) + "}";
    }
    // The room travels as a JSON text inside the answer, its quotes escaped.
    std::string body = R"({"roominfo":")";
    for (char c : R"({"room_id":7,"state":2,"data":[)" + data + "]}") body += c == '"' ? std::string("\\\"") : std::string(1, c);
    body += R"("})";
    room->onSynchronizedMsgPvp(true, body);
    for (const auto& member : room->getScoresInRoom(s[3])) {
        // An unregistered desktop player has no name yet.
        if (member.second->getUserId() == PlayerManager::getInstance()->getUserId() && member.second->getUserName().empty()) {
            member.second->setUserName("Tessa");
        }
    }
    UIResult* layer = UIResult::create();
    if (!layer) return;
    scene->addChild(layer, UIResult::kZOrder, UIResult::kTag);
    layer->setSynResultFail();
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(2.f),
                                              engine::CallFunc::create([layer] { layer->showResult(); })));
}

// As a battle ends: once the start-up logo has gone (the home screen takes it away) and any award
// card has been closed, the battle takes the home screen's place.
void openBattleResult(bool win) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->schedule(
        [scene, win](float) {
            if (scene->getChildByTag(HomeLayer::kStartupTag) || scene->getChildByTag(AwardLayer::kTag)) return;
            scene->unschedule(kBattleResultKey);
            showBattleResult(win);
        },
        0.f, kBattleResultKey);
}

// The speed battle with the boost start offered, as a screen offering it would do: started as the
// battle home starts it, once the start-up logo and any award card have gone, and offered for the
// battle profile's best once the battle plays, when its buttons can be bought (before the first
// hit), clear of the search, the count-down and the players' start markers.
void openBattleBoost() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto started = std::make_shared<bool>(false);
    scene->schedule(
        [scene, started](float) {
            if (!*started) {
                if (scene->getChildByTag(HomeLayer::kStartupTag) || scene->getChildByTag(kAwardTag)) return;
                *started = true;
                HomeLayer* home = homeScreen();
                if (!home || !home->game(kGameModeSpeedPvp, 0)) scene->unschedule(kBattleBoostKey);
                return;
            }
            auto* board = dynamic_cast<GameSpeedPvp*>(scene->getChildByTag(kTagBoard));
            if (!board || board->isEnded()) {
                scene->unschedule(kBattleBoostKey);
                return;
            }
            if (board->getPvpState() != kPvpPlaying) return;
            scene->unschedule(kBattleBoostKey);
            if (board->isStarted()) return;
            const int best = PlayerManager::getInstance()->getBestScore();
            const int offered = best > BoostStart::kOfferBest ? best : kSampleBoostBest;
            board->initHeadStart(offered);
            std::printf("marivel: frame %u: the speed battle offers the boost start for a best of %d\n",
                        engine::Director::getInstance()->getTotalFrames(), offered);
        },
        0.f, kBattleBoostKey);
}

const OpenPage kPages[] = {
    {"themes", "the colour-theme page opens over the home screen, as the host's native opens it",
     [] { HostNatives::gotoThemeManager(); }},
    {"settings", "the settings menu opens from the home screen's Setting tile",
     [] {
         if (HomeLayer* home = homeScreen()) home->more(home->getSettingItem());
     }},
    {"music-gift", "the festival song gift card opens over the home screen", openMusicGift},
    {"songs", "the songs picker opens from the home screen's Songs tile",
     [] {
         if (HomeLayer* home = homeScreen()) home->facebook(home->getSongsItem());
     }},
    {"entering-ad", "the entering ad slides in over the home screen with the first promoted game not installed",
     [] {
         EnteringAdData* ad = EnteringAdData::instance();
         if (ad->getIsCanShow()) ad->showEnteringAD(engine::Director::getInstance()->getRunningScene(), true);
     }},
    {"rest-reminder", "the rest reminder page opens over the settings menu",
     [] { openOverSettings([](MoreLayer* menu) { menu->rest(nullptr); }); }},
    {"tile-movement", "the tile movement page opens over the settings menu (no tile of the menu opens it)",
     [] {
         openOverSettings([](MoreLayer* menu) {
             if (TileMovement* page = TileMovement::create()) page->show(menu);
         });
     }},
    {"languages", "the languages page opens from the settings menu's Language tile",
     [] { openOverSettings([](MoreLayer* menu) { menu->lang(nullptr); }); }},
    {"profile", "the profile page opens from the settings menu's Profile tile",
     [] { openOverSettings([](MoreLayer* menu) { menu->info(nullptr); }); }},
    {"profile-games", "the profile's Games Played page opens over the profile page",
     [] {
         openOverSettings([](MoreLayer* menu) {
             menu->info(nullptr);
             engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
             scene->runAction(engine::Sequence::create(
                 engine::DelayTime::create(StackPage::kSlideDuration + 0.05f), engine::CallFunc::create([] {
                     engine::Scene* now = engine::Director::getInstance()->getRunningScene();
                     for (engine::Node* child : now ? now->getChildren() : std::vector<engine::Node*>{}) {
                         if (auto* profile = dynamic_cast<ProfileLayer*>(child)) profile->buttonActivated(profile->getRow(1));
                     }
                 })));
         });
     }},
    {"about", "the about page opens from the settings menu's About tile",
     [] { openOverSettings([](MoreLayer* menu) { menu->about(nullptr); }); }},
    {"credits", "the credits page opens from the about page's Thanks row",
     [] {
         openOverSettings([](MoreLayer* menu) {
             menu->about(nullptr);
             engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
             scene->runAction(engine::Sequence::create(
                 engine::DelayTime::create(StackPage::kSlideDuration + 0.05f), engine::CallFunc::create([] {
                     engine::Scene* now = engine::Director::getInstance()->getRunningScene();
                     for (engine::Node* child : now ? now->getChildren() : std::vector<engine::Node*>{}) {
                         if (auto* about = dynamic_cast<AboutLayer*>(child)) {
                             about->buttonActivated(about->getRowTagged(AboutLayer::kCreditsTag));
                         }
                     }
                 })));
         });
     }},
    {"welcome", "the welcome screen of the first-screen test takes the home screen's place",
     [] {
         engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
         if (!scene || scene->getChildByTag(WelcomeLayer::kTag)) return;
         if (engine::Node* home = scene->getChildByTag(HomeLayer::kTag)) home->removeFromParentAndCleanup(true);
         if (WelcomeLayer* welcome = WelcomeLayer::welcomeLayer()) scene->addChild(welcome, 0, WelcomeLayer::kTag);
     }},
    {"ad-options", "the ad options page opens over the settings menu, with its explanation the first time",
     [] { openOverSettings([](MoreLayer* menu) { menu->ad(nullptr); }); }},
    {"interstitial", "the own interstitial slides in once the maker's service has named an app and its picture is in",
     openInterstitial},
    {"sibling-popup", "the sibling product's popup slides in over the home screen",
     [] {
         if (NewAdLayer* popup = NewAdLayer::create(NewAdLayer::kKindPopup)) popup->show(true);
     }},
    {"leaderboard-service", "the leaderboard service page slides in over the home screen (no screen opens it)",
     [] {
         HomeLayer* home = homeScreen();
         LeaderboardSelectionLayer* page = LeaderboardSelectionLayer::create();
         if (home && page) page->show(home);
     }},
    {"leaderboards", "the leaderboard page slides up over the home screen with the social SDK's empty cache "
                     "(no screen opens it)",
     [] {
         HomeLayer* home = homeScreen();
         KTLeaderboardLayer* page = KTLeaderboardLayer::create();
         if (home && page) page->show(home);
     }},
    {"leaderboards-sample", "the leaderboard page over twelve sample players, as the social SDK would fill it",
     openSampleLeaderboard},
    {"battle-prompt-1", "the battle's server-maintained notice slides up", openPrompt<kTipsServerMaintained>},
    {"battle-prompt-2", "the battle's accidental-exit notice with its picture", openPrompt<kTipsAccidentExit>},
    {"battle-prompt-3", "the battle's score-synchronising caption", openPrompt<kTipsSyncLatency>},
    {"battle-prompt-4", "the battle's enter-your-name notice slides up", openPrompt<kTipsEnterName>},
    {"battle-prompt-5", "the battle's network-error notice slides up", openPrompt<kTipsNetworkError>},
    {"battle-prompt-6", "the battle's count-down caption", openPrompt<kTipsCountDown>},
    {"battle-prompt-11", "the battle's no-network notice with its picture", openPrompt<kTipsNoNetwork>},
    {"battle-prompt-12", "the battle's no-network notice with its back button", openPrompt<kTipsNoNetworkBack>},
    {"battle-lock", "the battle transport's lock spinner (stays; it swallows every touch)",
     [] { afterStartUp([] { LockLoadingLayer::show(); }); }},
    {"battle-search", "the battle's rival search overlay (stays; it swallows every touch)",
     [] { afterStartUp([] { addBattleOverlay(SearchLayer::create()); }); }},
    {"battle-countdown", "the battle's count-down overlay, 3, 2, 1 (stays; it swallows every touch)",
     [] { afterStartUp(startBattleCountDown); }},
    {"register", "the battle registration screen, as a battle board shows it to a device without a battle player",
     [] { afterStartUp([] { addBattleOverlay(RegisterLayer::create()); }); }},
    {"share", "the share sheet slides up over the home screen (no screen opens it)",
     [] {
         if (ShareLayer* sheet = ShareLayer::create(ScreenText::localized("Share"), Helper::settings().shareLink)) sheet->show(1.f);
     }},
    {"video-tips", "the rewarded-video offer opens over the home screen (no screen creates it)",
     [] {
         engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
         if (VideoTips* tips = scene ? VideoTips::create() : nullptr) {
             scene->addChild(tips, kGiftZOrder);
             tips->show();
         }
     }},
    {"splash", "the splash card shows over the home screen once its picture is in (no other page creates it)",
     openSplash},
    {"inbox", "the message inbox opens from the settings menu's message handler (no tile carries it)",
     [] { openOverSettings([](MoreLayer* menu) { menu->msg(nullptr); }); }},
    {"battle", "the battle home takes the home screen's place (no screen opens it)",
     [] { openBattleScreen([]() -> engine::Layer* { return PvpHomeLayer::create(); }, true); }},
    {"battle-sample", "the battle home after a sample battle's changes (3 cups and 25 coins won, a life spent; "
                      "a player who never battled starts from 100 cups, 100 coins and 5 lives), counted into its bar",
     [] {
         PlayerManager* profile = PlayerManager::getInstance();
         // A player who never battled starts from the economy registration gives.
         if (profile->getCup() == 0 && profile->getCoin() == 0 && profile->getEnergy() == 0) profile->initNewUser();
         profile->addCup(3);
         profile->addCoin(25);
         profile->minusLife(1);
         openBattleScreen([]() -> engine::Layer* { return PvpHomeLayer::create(); }, true);
     }},
    {"battle-practice", "the battle's practice entry takes the home screen's place (no screen opens it)",
     [] { openBattleScreen([]() -> engine::Layer* { return TrainLayer::create(); }, true); }},
    {"battle-reward", "the battle's reward layer dims the home screen (no screen opens it)",
     [] { openBattleScreen([]() -> engine::Layer* { return UIRewardLayer::create(); }, false, kGiftZOrder); }},
    {"battle-boost", "the speed battle with the boost start offered for the battle best (300 when it is 50 or less)",
     openBattleBoost},
    {"battle-result", "a battle's result counts the scores, then ranks a sample room the player has won",
     [] { openBattleResult(true); }},
    {"battle-result-loss", "a battle's result counts the scores, then ranks a sample room the player came third in",
     [] { openBattleResult(false); }},
};

}  // namespace

const OpenPage* OpenPages::find(const std::string& name) {
    for (const OpenPage& page : kPages) {
        if (name == page.name) return &page;
    }
    return nullptr;
}

std::string OpenPages::names() {
    std::string out;
    for (const OpenPage& page : kPages) out += (out.empty() ? "" : "|") + std::string(page.name);
    return out;
}

}  // namespace desktop

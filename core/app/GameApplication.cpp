// Launch order matters: resources, then screen geometry, then stored state, then the first
// scene and the host reports.
#include "core/app/GameApplication.h"

#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/battle/PlayerManager.h"
#include "core/front/GiftDialog.h"
#include "core/front/HomeLayer.h"
#include "core/front/WelcomeLayer.h"
#include "core/game/GameLayer.h"
#include "core/game/GameScore.h"
#include "core/game/Sound.h"
#include "core/game/GameDelegate.h"
#include "core/online/RecommendCloudConfig.h"
#include "core/online/RecommendManager.h"
#include "core/online/AdSetting.h"
#include "core/online/CRestrictedPartyCfg.h"
#include "core/online/CloudCfg.h"
#include "core/online/EnteringAdData.h"
#include "core/online/HttpNetwork.h"
#include "core/online/CloudConfig.h"
#include "core/online/VAds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

using engine::Director;
using engine::LogLevel;
using engine::UserDefault;

// Runs the game's life cycle: start, launch, background, foreground and shutdown. The constructor
// seeds the random numbers and installs the modules' hooks; applicationDidFinishLaunching() then
// sets up the view, search paths and design size, brings the stored state up to date and runs the
// first scene. Steps that belong to other modules go through the replaceable launchHooks(). The
// new-user flag and the daily bests share one stored date, so setIsNewUser() must run before
// updateStatus(), which is also repeated on each return to the foreground.
const char* const GameApplication::kSearchPaths[kSearchPathCount] = {
    "res/sounds", "res/sounds/piano", "res/textures", "res/fonts", "res/localizations", "res/particles", "share",
};

namespace {

// A surface for launches that were handed none (headless tools); the phone's is portrait.
const float kFallbackFrameWidth = 720.f;
const float kFallbackFrameHeight = 1280.f;

void waitsFor(const char* what) { engine::log(LogLevel::Info, "launch: %s waits for its module; skipped", what); }

// Each hook looks its singleton up when it is called, so building this table creates none of those
// modules.
GameApplication::LaunchHooks defaultLaunchHooks() {
    GameApplication::LaunchHooks hooks;
    hooks.updateCloudRestrictedPartyCfg = []() { CloudCfg::getInstance()->updateCloudRestrictedPartyCfg(); };
    hooks.sendRecommendConfigRequest = []() { RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(); };
    hooks.sendNoticeRequests = []() { HttpNetwork::sendDailyRequests(); };
    // The default home is an empty scene, so a launch without a replaced hook still has something
    // to run.
    hooks.createHomeScene = []() -> engine::Scene* {
        waitsFor("home screen; an empty scene runs");
        return engine::Scene::create();
    };
    hooks.initBattleProfile = []() { PlayerManager::getInstance()->init(); };
    hooks.addCardAward = []() { RecommendManager::getInstance()->addCardAward(); };
    return hooks;
}

}  // namespace

// Returns the live table by reference: an entry replaced here stays replaced for the whole process
// until resetLaunchHooks(), even across GameApplication objects.
GameApplication::LaunchHooks& GameApplication::launchHooks() {
    static LaunchHooks s_hooks = defaultLaunchHooks();
    return s_hooks;
}

void GameApplication::resetLaunchHooks() { launchHooks() = defaultLaunchHooks(); }

GameApplication::GameApplication() {
    // The seed has a resolution of one second, so two starts within the same second get the same
    // seed.
    engine::Random::seed(static_cast<long>(engine::Clock::nowSeconds()));
    Sharer::installHooks();
    Sound::installHooks();
    GameScore::installHooks();
    GameLayer::installHooks();
    HomeLayer::installHooks();
    WelcomeLayer::installHooks();
    GiftDialog::installHooks();
    RecommendManager::installHooks();
    AdSetting::installHooks();
    CRestrictedPartyCfg::installHooks();
    EnteringAdData::installHooks();
    HttpNetwork::installHooks();
    VAds::installHooks();
    CloudConfig::installHooks();
}

GameApplication::~GameApplication() {
    Sharer::shareApp();
    Sharer::purge();
    engine::UserDefault::getInstance()->flush();
}

// Gives each date its own number, although it mixes the month with the day of the year. 1 February
// 2025 has tm_year 125, tm_mon 1 and tm_yday 31, so it gives 1250000 + 100 + 31 = 1250131. Month
// and day together reach at most 1100 + 365 = 1465, so they never spill into the year's digits.
// The value is a stamp to compare, not a date to read back.
int GameApplication::dayStamp(const struct tm& local) {
    return local.tm_year * 10000 + local.tm_mon * 100 + local.tm_yday;
}

engine::Size GameApplication::designSizeFor(const engine::Size& frame) {
    // Written as a negated "greater than" so that a NaN side is caught along with zero and
    // negative ones, before the division below.
    if (!(frame.width > 0.f) || !(frame.height > 0.f)) {
        engine::log(LogLevel::Warning, "launch: frame %.0fx%.0f has no area; a square design is used", frame.width,
                    frame.height);
        return engine::Size(kDesignWidth, kDesignWidth);
    }
    // The width is fixed and the height follows the frame's shape: a 720x1280 frame gives a height
    // of 1280 / 720, about 1.78 times the design width.
    return engine::Size(kDesignWidth, kDesignWidth / frame.width * frame.height);
}

bool GameApplication::applicationDidFinishLaunching(engine::GLView* view) {
    Director* director = Director::getInstance();
    // The surface is the one handed in, else the one the director already has, else a new one of
    // the fallback size; the design size below needs a frame to work from.
    if (!view) view = director->getOpenGLView();
    if (!view) {
        engine::log(LogLevel::Warning, "launch: no surface was handed over; a %.0fx%.0f one is made", kFallbackFrameWidth,
                    kFallbackFrameHeight);
        view = engine::GLView::create("marivel");
        view->setFrameSize(kFallbackFrameWidth, kFallbackFrameHeight);
    }
    director->setOpenGLView(view);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // kSearchPathCount must equal the number of entries listed: a larger count would leave null
    // pointers at the end, and this loop would pass them on.
    for (const char* path : kSearchPaths) files->addSearchPath(path);
    // A download or list write cut off by a kill left its temporary file; nothing writes yet.
    files->removeStaleTemporaryFiles(files->getWritablePath());

    const engine::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NoBorder);

    launchHooks().updateCloudRestrictedPartyCfg();
    // Must come before updateStatus(), which writes today's stamp under the key this reads; the
    // other way round nobody would count as new.
    setIsNewUser();
    updateStatus();
    prepare();
    launchHooks().sendRecommendConfigRequest();
    launchHooks().sendNoticeRequests();
    // A null scene is logged but does not stop the launch: the host reports and the battle profile
    // still follow, and the result is still true.
    if (engine::Scene* home = launchHooks().createHomeScene()) {
        director->runWithScene(home);
    } else {
        engine::log(LogLevel::Error, "launch: no home scene was made");
    }
    NativeUtils::doAction(NativeActionCode::kLaunched);
    NativeUtils::doAction3(NativeTextActionCode::kLaunchLanguage,
                           Sharer::shareApp()->shareLocalizedString()->getLanguageName());
    launchHooks().initBattleProfile();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director* director = Director::getInstance();
    director->pause();
    director->stopAnimation();
    Sharer::shareApp()->enterBackground();
}

void GameApplication::applicationWillEnterForeground() {
    Director* director = Director::getInstance();
    director->resume();
    director->startAnimation();
    Sharer::shareApp()->enterForeground();
    // The day may have changed while the game was in the background, so the daily bests are
    // checked again.
    updateStatus();
    engine::Scene* scene = director->getRunningScene();
    // The award is added only when the home or game-over layer is a direct child of the running
    // scene, so returning in the middle of a round adds none.
    if (scene && (scene->getChildByTag(kHomeLayerTag) || scene->getChildByTag(kGameOverTag))) {
        launchHooks().addCardAward();
    }
}

void GameApplication::setIsNewUser() {
    UserDefault* store = UserDefault::getInstance();
    // A stored date of 0 means updateStatus() has never run on this store. The flag is rewritten
    // at each launch, so it is true for the first launch and false from the second on.
    store->setBoolForKey(kIsNewUserKey, store->getIntegerForKey(kDailyBestDateKey, 0) == 0);
    store->flush();
}

void GameApplication::updateStatus() {
    UserDefault* store = UserDefault::getInstance();
    const int today = dayStamp(engine::Clock::localTime());
    // Tests for a different day, not a later one, so a clock set back also clears the daily bests.
    // A fresh store reads 0 and takes this path too.
    if (store->getIntegerForKey(kDailyBestDateKey, 0) != today) {
        store->setIntegerForKey(kDailyBestDateKey, today);
        // kDailyBestKeys runs parallel to the GameDelegate key numbers, and each entry must be
        // cleared with the type isFloatKey() gives for it.
        for (int k = 0; k < GameDelegate::kKeyCount; ++k) {
            if (GameDelegate::isFloatKey(k)) {
                store->setFloatForKey(kDailyBestKeys[k], 0.f);
            } else {
                store->setIntegerForKey(kDailyBestKeys[k], 0);
            }
        }
    }
    store->flush();
}

void GameApplication::prepare() {}

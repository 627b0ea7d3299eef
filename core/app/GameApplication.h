// The application object: the launch sequence, background and foreground, and the end of the
// registry when the process ends.
#pragma once

#include <ctime>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/glue/Application.h"

namespace engine {
class GLView;
class Scene;
}

class GameApplication : public engine::Application {
public:
    static constexpr int kSearchPathCount = 7;
    static const char* const kSearchPaths[kSearchPathCount];
    static constexpr float kDesignWidth = 640.f;
    static constexpr int kHomeLayerTag = 98;
    static constexpr int kGameOverTag = 835;
    static constexpr const char* kDailyBestDateKey = "daily_best_date";
    static constexpr const char* kIsNewUserKey = "is_new_user";
    static constexpr const char* kRestrictedPartyCfgKey = "restricted_party_cfg";

    // Steps of the launch and of the return to the foreground that belong to modules built
    // elsewhere. Each default says in the log what it waits for.
    struct LaunchHooks {
        std::function<void()> updateCloudRestrictedPartyCfg;  // timed event configuration from the cloud
        std::function<void()> sendRecommendConfigRequest;     // the recommendation configuration's first request
        std::function<void()> sendNoticeRequests;             // the day's notices and ad settings
        std::function<engine::Scene*()> createHomeScene;      // the home screen's scene (autoreleased)
        std::function<void()> initBattleProfile;              // the battle profile, loaded from the store
        std::function<void()> addCardAward;                   // install rewards while home or a result shows
    };
    static LaunchHooks& launchHooks();
    static void resetLaunchHooks();

    // Seeds the random source with the time and points other modules' hooks at the registry.
    GameApplication();
    // Releases the registry and its services.
    ~GameApplication() override;

    // The launch sequence; view is the engine's surface (null: the director's, else a new one).
    bool applicationDidFinishLaunching(engine::GLView* view) override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void setIsNewUser();
    // The daily update: a new day zeroes every daily best. Always flushes.
    void updateStatus();
    void prepare();

    // (years since 1900) x 10000 + month x 100 + day of the year, local time.
    static int dayStamp(const struct tm& local);
    // 640 wide, the height following the frame's aspect ratio.
    static engine::Size designSizeFor(const engine::Size& frame);
};

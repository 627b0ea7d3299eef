// libmarivel.so's own start: before the host's first call, the engine's glue learns what to
// launch (the game, reporting analytics to the writable folder) and the game learns to take its
// language from the device's locale that the host hands the glue.
#include <memory>

#include "core/app/Analytics.h"
#include "core/app/AnalyticsFileSink.h"
#include "core/app/GameApplication.h"
#include "core/app/LocalizedString.h"
#include "engine/glue/AppGlue.h"
#include "engine/storage/FileUtils.h"

namespace {

struct LibraryEntry {
    LibraryEntry() {
        engine::AppGlue::shared().setApplicationFactory([]() -> std::unique_ptr<engine::Application> {
            Analytics::setSink(std::make_shared<AnalyticsFileSink>(
                engine::FileUtils::getInstance()->getWritablePath() + AnalyticsFileSink::kDefaultFileName));
            return std::make_unique<GameApplication>();
        });
        LocalizedString::setDeviceLanguageQuery(
            [] { return LocalizedString::languageForLocale(engine::AppGlue::shared().getDeviceLocale()); });
    }
};

const LibraryEntry s_entry;

}  // namespace

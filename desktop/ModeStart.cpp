// Starting a mode from the command line: the tile board through the home screen's game(), the
// slide games through its level start, the loop mode on the level board's tag.
#include "desktop/ModeStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/front/HomeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameMode.h"
#include "core/game/levels/LoopMode.h"
#include "core/game/levels/SlideLevel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {

// The whole text must be a number within lo..hi; out is written only on success. The empty check
// matters because strtol turns "" into 0 with nothing left over, which would pass as a valid 0.
bool number(const std::string& text, long lo, long hi, int& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an older error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool ModeStart::parse(const std::string& text, ModeChoice& out) {
    out = ModeChoice();
    if (text == "loop") {
        out.loop = true;
        return true;
    }
    if (text == "festival") {
        out.festival = true;
        return true;
    }
    const size_t colon = text.find(':');
    // Without a colon, substr(0, npos) is the whole text: "7" gives mode 7 and leaves sub at 0,
    // while "7:" fails on its empty second half.
    if (!number(text.substr(0, colon), 0, kGameModeSlideLevel, out.mode)) return false;
    if (colon == std::string::npos) return true;
    // 99 is only a coarse bound; start() checks a level against the real count.
    return number(text.substr(colon + 1), 0, 99, out.sub);
}

bool ModeStart::start(const ModeChoice& choice) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* home = scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag)) : nullptr;
    if (!home) home = HomeLayer::gotoHome(false);
    if (!home || !scene) return false;
    // loop and festival are tested before the mode, which parse() leaves at 0 for both.
    if (choice.loop) {
        LoopMode* board = LoopMode::create();
        if (!board) return false;
        home->hide(0.4f);
        scene->addChild(board, 0, kTagLevelBoard);
        board->reload();
        return true;
    }
    if (choice.festival) return home->play(GameLayer::createFestival(), kGameModeArcade);
    if (choice.mode == kGameModeSlide) {
        // One past the last level index, a value the branch below refuses as a level.
        home->playGuanka(SlideLevel::kLevelCount);
        return true;
    }
    if (choice.mode == kGameModeSlideLevel) {
        if (choice.sub >= SlideLevel::kLevelCount) {
            std::fprintf(stderr, "marivel: level %d does not exist (0 to %d)\n", choice.sub, SlideLevel::kLevelCount - 1);
            return false;
        }
        home->playGuanka(choice.sub);
        return true;
    }
    return home->game(choice.mode, choice.sub);
}

}  // namespace desktop

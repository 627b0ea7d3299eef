// The launched game with a level board in it: touches that steer the bar, a dodging script, and
// read-outs of the level screens.
#pragma once

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "core/game/levels/GameLayerNew.h"
#include "core/game/levels/LoopMode.h"
#include "core/game/levels/SlideLevel.h"
#include "core/game/levels/SlideMode.h"
#include "core/game/levels/UIGameOver.h"
#include "core/game/levels/UIGameOverLv.h"
#include "core/game/levels/UILvs.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Sprite.h"

namespace leveltest {

using namespace hometest;

class LevelFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        if (IsSkipped()) return;
        // The explosion's particle list, wherever the test runs from.
        engine::FileUtils::getInstance()->addSearchPath(std::string(MARIVEL_RES_DIR) + "/res/particles");
    }

    static GameLayerNew* levelBoard() {
        return scene() ? dynamic_cast<GameLayerNew*>(scene()->getChildByTag(kTagLevelBoard)) : nullptr;
    }
    template <class T>
    static T* find() {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) return node;
        }
        return nullptr;
    }
    static UILvs* levelList() { return find<UILvs>(); }
    static UIGameOver* result() {
        return scene() ? dynamic_cast<UIGameOver*>(scene()->getChildByTag(kTagGameOver)) : nullptr;
    }
    static engine::Point toFrame(const engine::Point& p) {
        return engine::Point(p.x * kFrameW / kDesignW, (kDesignH - p.y) * kFrameW / kDesignW);
    }
    static void down(const engine::Point& p) {
        const engine::Point f = toFrame(p);
        view()->handleTouchesBegin({2}, {f.x}, {f.y});
    }
    static void move(const engine::Point& p) {
        const engine::Point f = toFrame(p);
        view()->handleTouchesMove({2}, {f.x}, {f.y});
    }
    static void up(const engine::Point& p) {
        const engine::Point f = toFrame(p);
        view()->handleTouchesEnd({2}, {f.x}, {f.y});
    }
    static void tapButton(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(button->convertToWorldSpace(engine::Point(button->getContentSize().width / 2.f,
                                                      button->getContentSize().height / 2.f)));
    }
    static std::string buttonText(SpriteButton* button) {
        if (!button) return "";
        for (engine::Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
        }
        return "";
    }

    // Starts the round with a touch and keeps the finger on the board, moving the bar out of the
    // way of every row, until the round stops or the limit; the finger then lifts.
    static int dodge(SlideBoard* b, int limit) {
        const float y = 0.5f * kDesignH;
        down(engine::Point(b->getContentSize().width / 2.f, y));
        int f = 0;
        for (; f < limit && !b->isEnded(); ++f) {
            move(engine::Point(b->clearBarX(), y));
            frames(1);
        }
        up(engine::Point(b->getBarX(), y));
        return f;
    }

    // The lowest black tile under the bar's middle: the round stops at it.
    static int crash(SlideBoard* b, int limit) {
        const float y = 0.5f * kDesignH;
        down(engine::Point(b->getContentSize().width / 2.f, y));
        int f = 0;
        for (; f < limit && !b->isEnded(); ++f) {
            if (engine::Sprite* t = b->getTouchableTile(0)) move(engine::Point(t->getPositionX(), y));
            frames(1);
        }
        up(engine::Point(b->getBarX(), y));
        return f;
    }

    // The launched game with its home screen gone, as when a board has taken over.
    engine::Scene* launchWithoutHome() {
        engine::Scene* s = launch();
        seconds(2.f);
        if (s && s->getChildByTag(HomeLayer::kTag)) s->removeChildByTag(HomeLayer::kTag, true);
        frames(1);
        return s;
    }

    static int storedLevel() { return engine::UserDefault::getInstance()->getIntegerForKey("level", 0); }
    static void storeLevel(int level) {
        engine::UserDefault::getInstance()->setIntegerForKey("level", level);
        engine::UserDefault::getInstance()->flush();
    }
};

}  // namespace leveltest

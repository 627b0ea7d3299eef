// One screenshot and flash for every result screen that shares.
#include "core/game/ShotFlash.h"

#include <climits>

#include "core/game/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// Saves the running scene as a picture and, separately, plays a white flash with a shutter sound.
// The two calls share no state, so a flash neither needs nor makes a saved picture.
bool ShotFlash::save(const char* screen) {
    const bool saved = engine::RenderTexture::screenshot(kShotName);
    if (!saved) engine::log(engine::LogLevel::Warning, "%s: the result could not be saved for sharing", screen);
    return saved;
}

void ShotFlash::flash(const engine::Size& size) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene or a picture the flash is skipped, but the shutter still sounds.
    if (engine::Sprite* white = scene ? engine::Sprite::create(kFlashPicture) : nullptr) {
        const engine::Size own = white->getContentSize();
        white->setAnchorPoint(engine::Point(0.f, 0.f));
        // A 2 by 2 picture on a 640 by 960 size is scaled by 320 and 480; an empty picture would
        // divide by zero.
        if (own.width > 0.f && own.height > 0.f) white->setScale(size.width / own.width, size.height / own.height);
        scene->addChild(white, INT_MAX);
        white->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::FadeOut::create(kFade)),
                                                  engine::RemoveSelf::create(true)));
    }
    Sound::playEffect(kCameraSound);
}

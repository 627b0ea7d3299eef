// The snowfall preset: its values in one place.
#include "engine/scene/ParticleSnow.h"

#include "engine/scene/Director.h"

namespace engine {

ParticleSnow* ParticleSnow::create() { return createWithTotalParticles(kDefaultTotalParticles); }

ParticleSnow* ParticleSnow::createWithTotalParticles(unsigned int total) {
    auto* snow = new ParticleSnow();
    if (!snow->initSnow(total)) {
        delete snow;
        return nullptr;
    }
    snow->autorelease();
    return snow;
}

bool ParticleSnow::initSnow(unsigned int total) {
    if (!initWithTotalParticles(total)) return false;
    setDuration(kDurationInfinity);
    setEmitterMode(EmitterMode::Gravity);
    setPositionType(PositionType::Free);

    // A slight pull down on a slow start, with a little sideways sway.
    setGravity(Point(0.f, -1.f));
    setSpeed(5.f);
    setSpeedVar(1.f);
    setRadialAccel(0.f);
    setRadialAccelVar(1.f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(1.f);
    setAngle(-90.f);
    setAngleVar(5.f);

    // Born just above the top edge, anywhere across it.
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width * 0.5f, win.height + 10.f);
    setPosVar(Point(win.width * 0.5f, 0.f));

    setLife(45.f);
    setLifeVar(15.f);
    setStartSize(10.f);
    setStartSizeVar(5.f);
    setEndSize(kStartSizeEqualToEndSize);
    setEmissionRate(10.f);

    setStartColor(Color4F(1.f, 1.f, 1.f, 1.f));
    setStartColorVar(Color4F(0.f, 0.f, 0.f, 0.f));
    setEndColor(Color4F(1.f, 1.f, 1.f, 0.f));
    setEndColorVar(Color4F(0.f, 0.f, 0.f, 0.f));
    setBlendAdditive(false);
    return true;
}

}  // namespace engine

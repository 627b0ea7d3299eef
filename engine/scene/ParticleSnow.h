// A ready-made snowfall: white flakes born along the top edge of the window, drifting slowly down.
#pragma once

#include "engine/scene/ParticleSystemQuad.h"

namespace engine {

class ParticleSnow : public ParticleSystemQuad {
public:
    static constexpr unsigned int kDefaultTotalParticles = 700;

    // Autoreleased; every value can be changed through the setters afterwards. Placed at the
    // window's top centre (it reads the director's window size when made), free position type.
    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(unsigned int total);

protected:
    ParticleSnow() = default;
    bool initSnow(unsigned int total);
};

}  // namespace engine

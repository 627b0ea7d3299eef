// A particle emitter drawn as one textured quad per particle, all in one draw call.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // From a particle property list (names through FileUtils; its texture file is looked up
    // beside it first, then through the search paths; without the file, the picture embedded in
    // the list as base64 of gzip is taken). A file that cannot be read or parsed, or holds
    // impossible values, gives null with one log line; a texture found neither way becomes the
    // built-in dot with one log line. Autoreleased, emitting from its first update.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // An emitter with every value at its default, for code to set up.
    static ParticleSystemQuad* createWithTotalParticles(unsigned int total);

    // Each particle a square of its size, turned by its spin, coloured by its colour times the
    // node's displayed opacity; the texture (the built-in dot when none) over the whole square.
    void draw() override;

protected:
    ParticleSystemQuad() = default;

private:
    std::vector<Quad> m_quads;      // rebuilt every draw, kept to avoid reallocating
};

}  // namespace engine

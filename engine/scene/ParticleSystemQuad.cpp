// Particles as textured quads, submitted together.
#include "engine/scene/ParticleSystemQuad.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Builds particle emitters and draws each particle as a textured, rotated square. The two
// factories hand back an autoreleased emitter, or null when initialisation fails. Drawing walks
// the particle array, turns each entry into four world-space vertices in a buffer reused between
// frames, and gives the whole buffer to the renderer in one call.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int total) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(total)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void ParticleSystemQuad::draw() {
    Renderer* renderer = Renderer::getInstance();
    if (m_uParticleCount == 0 || renderer->getSurfaceWidth() <= 0) return;
    Texture2D* texture = getTexture() ? getTexture() : defaultTexture();
    unsigned int name = texture ? texture->getName() : 0;

    const AffineTransform& nodeWorld = m_tWorldTransform;
    const AffineTransform& parentWorld = m_pParent ? m_pParent->getWorldTransform() : AffineTransform::IDENTITY;
    float opacity = m_cDisplayedOpacity / 255.f;
    m_quads.resize(m_uParticleCount);
    for (unsigned int i = 0; i < m_uParticleCount; ++i) {
        const Particle& p = m_particles[i];
        float half = p.size * 0.5f;
        // Spin is clockwise, the maths counter-clockwise.
        float radians = -degreesToRadians(p.rotation);
        float c = std::cos(radians), s = std::sin(radians);
        auto corner = [&](float x, float y, float u, float v, const Color4B& color) {
            // Rotates the corner about the particle's centre. At a rotation of 90, c is 0 and s is
            // -1, so the corner (half, half) becomes (half, -half), a clockwise quarter turn with
            // y pointing up.
            Point offset(x * c - y * s, x * s + y * c);
            Point w = toWorld(p, offset, nodeWorld, parentWorld);
            return QuadVertex{w.x, w.y, u, v, color};
        };
        Color4F straight = p.color;
        // Opacity goes into alpha before premultiplying, so the colour channels fade too: alpha
        // 0.5 at displayed opacity 51 becomes 0.1.
        straight.a *= opacity;
        Color4B color = premultipliedColor(straight);
        Quad& q = m_quads[i];
        // The bottom corners take v = 1 and the top ones v = 0, so the texture's first row lands
        // at the top.
        q.bl = corner(-half, -half, 0.f, 1.f, color);
        q.br = corner(half, -half, 1.f, 1.f, color);
        q.tl = corner(-half, half, 0.f, 0.f, color);
        q.tr = corner(half, half, 1.f, 0.f, color);
    }
    renderer->drawQuads(m_quads.data(), m_quads.size(), name, getBlendFunc());
}

}  // namespace engine

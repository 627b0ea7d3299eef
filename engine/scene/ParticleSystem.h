// A particle emitter: particles born by rate from the node, moved each frame, dying after their life.
//
// Two emitter modes: gravity (speed along an angle, gravity, radial and tangential acceleration)
// and radius (particles circling the source, the radius moving from a start to an end value).
// Every value is a base and a variance: each particle takes base + variance × a random number in
// [-1, 1] from engine::Random, so a seeded run is repeatable. Times are in seconds, distances in
// points, angles in degrees. The node's scheduleUpdate steps it; ParticleSystemQuad draws it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Dictionary;
class Texture2D;

class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    // Where living particles are kept: Free in the world (they stay behind a moving emitter),
    // Relative to the emitter's parent, Grouped in the emitter's own space (they move with it).
    enum class PositionType { Free, Relative, Grouped };

    static constexpr float kDurationInfinity = -1.f;
    // An end size (or end radius) of this keeps the start value for the whole life.
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;
    // More particles than this are refused (a damaged or hostile file cannot eat the memory);
    // it also keeps a full pool within one batch of the renderer, so one draw call.
    static constexpr unsigned int kMaxParticles = 16000;

    ~ParticleSystem() override;

    // ---- running ----
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts again from no particles and no elapsed time.
    void resetSystem();
    bool isActive() const { return m_bActive; }
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }
    unsigned int getParticleCount() const { return m_uParticleCount; }
    // Removed from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_bAutoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_bAutoRemoveOnFinish; }
    // Steps emission and every particle by dt seconds.
    void update(float dt) override;
    // Where particle i is drawn, in world points (i below getParticleCount()).
    Point getParticleWorldPosition(unsigned int index) const;

    // ---- the emitter ----
    // Resizes the pool; particles past the new size are dropped. The emission rate is not
    // changed. 0 and sizes above kMaxParticles are refused with a log line.
    void setTotalParticles(unsigned int total);
    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    // Seconds of emission, kDurationInfinity for ever.
    void setDuration(float seconds) { m_fDuration = seconds; }
    float getDuration() const { return m_fDuration; }
    // Particles per second.
    void setEmissionRate(float rate) { m_fEmissionRate = rate > 0.f ? rate : 0.f; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmitterMode(EmitterMode mode) { m_eEmitterMode = mode; }
    EmitterMode getEmitterMode() const { return m_eEmitterMode; }
    void setPositionType(PositionType type) { m_ePositionType = type; }
    PositionType getPositionType() const { return m_ePositionType; }
    // Where particles are born, in the node's space, and the spread around it.
    void setSourcePosition(const Point& p) { m_obSourcePosition = p; }
    const Point& getSourcePosition() const { return m_obSourcePosition; }
    void setPosVar(const Point& v) { m_obPosVar = v; }
    const Point& getPosVar() const { return m_obPosVar; }

    // ---- every particle ----
    void setLife(float v) { m_fLife = v; }
    float getLife() const { return m_fLife; }
    void setLifeVar(float v) { m_fLifeVar = v; }
    float getLifeVar() const { return m_fLifeVar; }
    void setAngle(float degrees) { m_fAngle = degrees; }
    float getAngle() const { return m_fAngle; }
    void setAngleVar(float degrees) { m_fAngleVar = degrees; }
    float getAngleVar() const { return m_fAngleVar; }
    void setStartSize(float v) { m_fStartSize = v; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSizeVar(float v) { m_fStartSizeVar = v; }
    float getStartSizeVar() const { return m_fStartSizeVar; }
    void setEndSize(float v) { m_fEndSize = v; }
    float getEndSize() const { return m_fEndSize; }
    void setEndSizeVar(float v) { m_fEndSizeVar = v; }
    float getEndSizeVar() const { return m_fEndSizeVar; }
    // Straight-alpha colours, 0..1.
    void setStartColor(const Color4F& c) { m_tStartColor = c; }
    const Color4F& getStartColor() const { return m_tStartColor; }
    void setStartColorVar(const Color4F& c) { m_tStartColorVar = c; }
    const Color4F& getStartColorVar() const { return m_tStartColorVar; }
    void setEndColor(const Color4F& c) { m_tEndColor = c; }
    const Color4F& getEndColor() const { return m_tEndColor; }
    void setEndColorVar(const Color4F& c) { m_tEndColorVar = c; }
    const Color4F& getEndColorVar() const { return m_tEndColorVar; }
    // Degrees, clockwise, at birth and at death.
    void setStartSpin(float v) { m_fStartSpin = v; }
    float getStartSpin() const { return m_fStartSpin; }
    void setStartSpinVar(float v) { m_fStartSpinVar = v; }
    float getStartSpinVar() const { return m_fStartSpinVar; }
    void setEndSpin(float v) { m_fEndSpin = v; }
    float getEndSpin() const { return m_fEndSpin; }
    void setEndSpinVar(float v) { m_fEndSpinVar = v; }
    float getEndSpinVar() const { return m_fEndSpinVar; }

    // ---- gravity mode ----
    void setGravity(const Point& g) { m_obGravity = g; }
    const Point& getGravity() const { return m_obGravity; }
    void setSpeed(float v) { m_fSpeed = v; }
    float getSpeed() const { return m_fSpeed; }
    void setSpeedVar(float v) { m_fSpeedVar = v; }
    float getSpeedVar() const { return m_fSpeedVar; }
    void setTangentialAccel(float v) { m_fTangentialAccel = v; }
    float getTangentialAccel() const { return m_fTangentialAccel; }
    void setTangentialAccelVar(float v) { m_fTangentialAccelVar = v; }
    float getTangentialAccelVar() const { return m_fTangentialAccelVar; }
    void setRadialAccel(float v) { m_fRadialAccel = v; }
    float getRadialAccel() const { return m_fRadialAccel; }
    void setRadialAccelVar(float v) { m_fRadialAccelVar = v; }
    float getRadialAccelVar() const { return m_fRadialAccelVar; }
    // Particles turned to face their direction of travel.
    void setRotationIsDir(bool on) { m_bRotationIsDir = on; }
    bool getRotationIsDir() const { return m_bRotationIsDir; }

    // ---- radius mode ----
    void setStartRadius(float v) { m_fStartRadius = v; }
    float getStartRadius() const { return m_fStartRadius; }
    void setStartRadiusVar(float v) { m_fStartRadiusVar = v; }
    float getStartRadiusVar() const { return m_fStartRadiusVar; }
    void setEndRadius(float v) { m_fEndRadius = v; }
    float getEndRadius() const { return m_fEndRadius; }
    void setEndRadiusVar(float v) { m_fEndRadiusVar = v; }
    float getEndRadiusVar() const { return m_fEndRadiusVar; }
    // Degrees per second.
    void setRotatePerSecond(float v) { m_fRotatePerSecond = v; }
    float getRotatePerSecond() const { return m_fRotatePerSecond; }
    void setRotatePerSecondVar(float v) { m_fRotatePerSecondVar = v; }
    float getRotatePerSecondVar() const { return m_fRotatePerSecondVar; }

    // ---- look ----
    // Retained; null takes the built-in dot.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_pTexture; }
    void setBlendFunc(const BlendFunc& blend) { m_tBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return m_tBlendFunc == BlendFunc::kAdditive; }
    // A small white soft dot made in code, shared through the texture cache.
    static Texture2D* defaultTexture();

protected:
    struct Particle {
        Point pos;              // from the emission origin
        Point startPos;         // the origin at birth (world or parent space, by position type)
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Point dir;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // radius mode
        float angle = 0.f;      // radians
        float degreesPerSecond = 0.f;   // radians per second, despite the name kept from the format
        float radius = 0.f;
        float deltaRadius = 0.f;
    };

    ParticleSystem() = default;
    bool initWithTotalParticles(unsigned int total);
    // A particle property list; "" folder looks textures up through the search paths only.
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const Dictionary* dict, const std::string& folder);
    // A point at the offset from a particle's centre, in world points, given this node's world
    // transform and its parent's.
    Point toWorld(const Particle& p, const Point& offset, const AffineTransform& nodeWorld,
                  const AffineTransform& parentWorld) const;
    // Subclasses that keep per-particle vertex data resize it here.
    virtual void onTotalParticlesChanged() {}

    std::vector<Particle> m_particles;  // the first m_uParticleCount live
    unsigned int m_uParticleCount = 0;
    unsigned int m_uTotalParticles = 0;

private:
    void addParticle();
    void initParticle(Particle& p);
    bool loadTexture(const Dictionary* dict, const std::string& folder);
    void finish();

    bool m_bActive = true;
    bool m_bAutoRemoveOnFinish = false;
    float m_fElapsed = 0.f;
    float m_fEmitCounter = 0.f;
    float m_fDuration = kDurationInfinity;
    float m_fEmissionRate = 0.f;
    EmitterMode m_eEmitterMode = EmitterMode::Gravity;
    PositionType m_ePositionType = PositionType::Free;
    Point m_obSourcePosition;
    Point m_obPosVar;

    float m_fLife = 1.f, m_fLifeVar = 0.f;
    float m_fAngle = 0.f, m_fAngleVar = 0.f;
    float m_fStartSize = 1.f, m_fStartSizeVar = 0.f;
    float m_fEndSize = kStartSizeEqualToEndSize, m_fEndSizeVar = 0.f;
    Color4F m_tStartColor{1.f, 1.f, 1.f, 1.f}, m_tStartColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F m_tEndColor{1.f, 1.f, 1.f, 1.f}, m_tEndColorVar{0.f, 0.f, 0.f, 0.f};
    float m_fStartSpin = 0.f, m_fStartSpinVar = 0.f;
    float m_fEndSpin = 0.f, m_fEndSpinVar = 0.f;

    Point m_obGravity;
    float m_fSpeed = 0.f, m_fSpeedVar = 0.f;
    float m_fTangentialAccel = 0.f, m_fTangentialAccelVar = 0.f;
    float m_fRadialAccel = 0.f, m_fRadialAccelVar = 0.f;
    bool m_bRotationIsDir = false;

    float m_fStartRadius = 0.f, m_fStartRadiusVar = 0.f;
    float m_fEndRadius = kStartRadiusEqualToEndRadius, m_fEndRadiusVar = 0.f;
    float m_fRotatePerSecond = 0.f, m_fRotatePerSecondVar = 0.f;

    Texture2D* m_pTexture = nullptr;    // retained
    BlendFunc m_tBlendFunc = BlendFunc::kPremultiplied;
};

}  // namespace engine

// Particle emission and simulation, and loading of emitters from particle property lists.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <zlib.h>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

// Cache key under which defaultTexture stores the dot and looks it up again, so emitters share one
// texture.
constexpr const char* kDotTextureKey = "engine:particle-dot";
constexpr int kDotSize = 32;

// GL blend factors a particle file may name.
constexpr unsigned int kGlZero = 0, kGlOne = 1, kGlSrcAlpha = 0x0302, kGlLastFactor = 0x0308;

// Stretches a draw linearly: 0.25 becomes -0.5 and 0.5 becomes 0, the plain base value. Each call
// takes one number from the shared generator, so adding, dropping or reordering calls changes what
// a seeded run produces.
float minus1To1() { return static_cast<float>(Random::nextDouble() * 2.0 - 1.0); }

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Numbers in particle files come as <real>, <integer> or, from some tools, <string>.
float number(const Dictionary* dict, const char* key, float fallback = 0.f) {
    // A missing key gives null, every cast below then fails, and v keeps the fallback it starts
    // with. A value of some other type ends the same way.
    Ref* o = dict->objectForKey(key);
    double v = fallback;
    if (auto* d = dynamic_cast<Double*>(o))
        v = d->getValue();
    else if (auto* f = dynamic_cast<Float*>(o))
        v = f->getValue();
    else if (auto* i = dynamic_cast<Integer*>(o))
        v = i->getValue();
    else if (auto* b = dynamic_cast<Bool*>(o))
        v = b->getValue() ? 1.0 : 0.0;
    else if (auto* s = dynamic_cast<String*>(o)) {
        // strtod reads the leading number and ignores what follows, so "12.5px" gives 12.5. With
        // no number at the front, end stays at text and the fallback is kept.
        const char* text = s->getCString();
        char* end = nullptr;
        double parsed = std::strtod(text, &end);
        if (end != text) v = parsed;
    }
    // Infinities and NaN would poison every particle; the key counts as absent.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return fallback;
    return static_cast<float>(v);
}

// Joins the prefix to four channel names, so "startColor" reads startColorRed and its three
// companions. A missing channel counts as 0, alpha included, so a list without the key yields a
// transparent colour.
Color4F color(const Dictionary* dict, const char* prefix) {
    std::string p(prefix);
    return Color4F(number(dict, (p + "Red").c_str()), number(dict, (p + "Green").c_str()),
                   number(dict, (p + "Blue").c_str()), number(dict, (p + "Alpha").c_str()));
}

// Standard base64; whitespace (files wrap long lines) is skipped, anything else refuses it.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=') { ++padding; continue; }
        else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else return false;
        if (padding) return false;   // data after the padding
        // Six bits come in per character and a byte goes out once eight are waiting. "TW" is 19
        // then 22, giving 1238 in 12 bits; shifted right by 4 that is 77, the letter M, with 4
        // bits left over. Older bits fall off the top of the unsigned buffer harmlessly.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // Input that yields no byte fails. Padding may be absent, but more than two signs refuse the
    // text; leftover bits short of a byte are dropped.
    return !out.empty() && padding <= 2;
}

// gzip or zlib streams (told by their header), inflated up to the limit.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit) {
    out.clear();
    z_stream z{};
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    // Each round drains at most one chunk. Errors leave by break rather than return, so that
    // inflateEnd below frees zlib's state on every path.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after each chunk, so the output can pass the limit by no more than one chunk
        // before the stream is refused. The status is changed so that the final test reports
        // failure.
        if (out.size() > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        // All input is used and zlib still left room in the chunk, so it has nothing more to give
        // and the end marker never came. A completely filled chunk may have output pending, so
        // that case goes round again.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;   // truncated
    }
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

bool validBlendFactor(float f) {
    // Range first: a negative, huge or NaN value is no unsigned number to convert.
    if (!(f >= 0.f && f <= static_cast<float>(kGlLastFactor))) return false;
    // The cast drops any fraction, and comparing back exposes it: 770.5 becomes 770, which
    // differs, so it is refused.
    auto v = static_cast<unsigned int>(f);
    return static_cast<float>(v) == f && (v == kGlZero || v == kGlOne || (v >= 0x0300 && v <= kGlLastFactor));
}

}  // namespace

// Gives back the reference that setTexture took.
ParticleSystem::~ParticleSystem() { safeRelease(m_pTexture); }

// ---- set-up ----

bool ParticleSystem::initWithTotalParticles(unsigned int total) {
    if (!Node::init()) return false;
    if (total == 0 || total > kMaxParticles) {
        log(LogLevel::Error, "ParticleSystem: refused a pool of %u particles (1 to %u)", total, kMaxParticles);
        return false;
    }
    m_uTotalParticles = total;
    m_particles.assign(total, Particle());
    m_uParticleCount = 0;
    // Called once the pool and its total have their new size, so an override can size its own
    // buffers from them. This runs in init rather than the constructor, so the virtual call
    // reaches the subclass.
    onTotalParticlesChanged();
    m_bActive = true;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    Dictionary* dict = PropertyList::dictionaryFromFile(full);
    if (!dict) return false;   // the reader said why, once
    // The folder keeps its trailing slash, so loadTexture can append a name directly:
    // "fx/snow.plist" gives "fx/". A path without a slash gives an empty folder.
    size_t slash = full.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    return initWithDictionary(dict, folder);
}

// The pool size and emitter type are checked before initWithTotalParticles, so a refused list
// neither allocates a pool nor schedules updates. After that, missing keys take fallbacks, and
// texture trouble does not fail the load.
bool ParticleSystem::initWithDictionary(const Dictionary* dict, const std::string& folder) {
    if (!dict) return false;
    float maxParticles = number(dict, "maxParticles", 0.f);
    float emitterType = number(dict, "emitterType", 0.f);
    // A missing maxParticles reads as 0 and is refused here. The upper bound also keeps the
    // conversion to unsigned in range; a fraction is cut off, so 300.7 makes 300.
    if (!(maxParticles >= 1.f && maxParticles <= static_cast<float>(kMaxParticles))) {
        log(LogLevel::Error, "ParticleSystem: refused particle list: maxParticles must be 1 to %u", kMaxParticles);
        return false;
    }
    if (emitterType != 0.f && emitterType != 1.f) {
        log(LogLevel::Error, "ParticleSystem: refused particle list: unknown emitterType %g", emitterType);
        return false;
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) return false;

    m_fAngle = number(dict, "angle");
    m_fAngleVar = number(dict, "angleVariance");
    m_fDuration = number(dict, "duration", kDurationInfinity);
    // Any negative duration means endless, and is folded into the one constant that callers can
    // compare with.
    if (m_fDuration < 0.f) m_fDuration = kDurationInfinity;

    // The fallback of -1 is no valid factor, so a list naming only one of the two keys gets the
    // warning. A list naming neither skips the block silently and keeps the current blending.
    float src = number(dict, "blendFuncSource", -1.f);
    float dst = number(dict, "blendFuncDestination", -1.f);
    if (dict->hasKey("blendFuncSource") || dict->hasKey("blendFuncDestination")) {
        if (validBlendFactor(src) && validBlendFactor(dst)) {
            // Our textures and vertex colours are premultiplied: a source weighted by its alpha
            // already is, so SRC_ALPHA becomes ONE.
            auto s = static_cast<unsigned int>(src);
            // The common pair 770, 771 thus becomes 1, 771. The destination factor is passed on
            // unchanged.
            m_tBlendFunc = BlendFunc{s == kGlSrcAlpha ? kGlOne : s, static_cast<unsigned int>(dst)};
        } else {
            log(LogLevel::Warning, "ParticleSystem: unknown blend factors %g, %g; premultiplied blending kept", src, dst);
        }
    }

    m_tStartColor = color(dict, "startColor");
    m_tStartColorVar = color(dict, "startColorVariance");
    m_tEndColor = color(dict, "finishColor");
    m_tEndColorVar = color(dict, "finishColorVariance");

    m_fStartSize = number(dict, "startParticleSize");
    m_fStartSizeVar = number(dict, "startParticleSizeVariance");
    m_fEndSize = number(dict, "finishParticleSize", kStartSizeEqualToEndSize);
    m_fEndSizeVar = number(dict, "finishParticleSizeVariance");

    // The list's source position moves the node itself; m_obSourcePosition is left alone, and only
    // the variance spreads births around it.
    setPosition(number(dict, "sourcePositionx"), number(dict, "sourcePositiony"));
    m_obPosVar = Point(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));

    m_fStartSpin = number(dict, "rotationStart");
    m_fStartSpinVar = number(dict, "rotationStartVariance");
    m_fEndSpin = number(dict, "rotationEnd");
    m_fEndSpinVar = number(dict, "rotationEndVariance");

    m_eEmitterMode = emitterType == 1.f ? EmitterMode::Radius : EmitterMode::Gravity;
    m_obGravity = Point(number(dict, "gravityx"), number(dict, "gravityy"));
    m_fSpeed = number(dict, "speed");
    m_fSpeedVar = number(dict, "speedVariance");
    m_fRadialAccel = number(dict, "radialAcceleration");
    m_fRadialAccelVar = number(dict, "radialAccelVariance");
    m_fTangentialAccel = number(dict, "tangentialAcceleration");
    m_fTangentialAccelVar = number(dict, "tangentialAccelVariance");
    m_bRotationIsDir = number(dict, "rotationIsDir") != 0.f;

    // The larger radius is the start and the smaller the end, so particles usually spiral inwards.
    // A missing minRadius reads as 0, which is the centre and not the "keep the start radius"
    // constant.
    m_fStartRadius = number(dict, "maxRadius");
    m_fStartRadiusVar = number(dict, "maxRadiusVariance");
    m_fEndRadius = number(dict, "minRadius");
    m_fEndRadiusVar = number(dict, "minRadiusVariance");
    m_fRotatePerSecond = number(dict, "rotatePerSecond");
    m_fRotatePerSecondVar = number(dict, "rotatePerSecondVariance");

    // Clamped before the default emission rate divides by it. A pool of 200 with a life of 4
    // seconds gives 50 particles per second; a life of 0 gives a rate of 0 and no births.
    m_fLife = std::max(0.f, number(dict, "particleLifespan"));
    m_fLifeVar = number(dict, "particleLifespanVariance");
    // A pool that refills once per lifetime.
    m_fEmissionRate = number(dict, "emissionRate", m_fLife > 0.f ? m_uTotalParticles / m_fLife : 0.f);
    if (m_fEmissionRate < 0.f) m_fEmissionRate = 0.f;

    return loadTexture(dict, folder);
}

// Tries an absolute path, then the list's own folder, then the search paths, then the picture
// embedded in the list, and last the dot. Every path returns true, so a bad texture changes the
// look but does not stop the emitter from being created.
bool ParticleSystem::loadTexture(const Dictionary* dict, const std::string& folder) {
    std::string name = dict->stringForKey("textureFileName");
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (!name.empty()) {
        if (FileUtils::isAbsolutePath(name))
            path = name;
        else if (!folder.empty() && files->isFileExist(folder + name))
            path = folder + name;
        else
            path = files->fullPathForFilename(name);
    }
    // A file that exists settles the matter: if it cannot be loaded the dot is used, and embedded
    // data is not tried.
    if (!path.empty() && files->isFileExist(path)) {
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        // A damaged picture was logged by the cache; the dot stands in without another line.
        setTexture(texture ? texture : defaultTexture());
        return true;
    }
    std::string data = dict->stringForKey("textureImageData");
    if (data.empty()) {
        log(LogLevel::Warning, "ParticleSystem: texture '%s' not found; using the built-in dot", name.c_str());
        setTexture(defaultTexture());
        return true;
    }
    std::vector<uint8_t> packed, picture;
    // Inflating runs only if the base64 decoded. The limit bounds the memory a small packed string
    // can expand into.
    if (!decodeBase64(data, packed) || !inflateData(packed, picture, Image::kMaxFileBytes)) {
        log(LogLevel::Warning, "ParticleSystem: texture '%s' not found and its embedded data is damaged; using the built-in dot",
            name.c_str());
        setTexture(defaultTexture());
        return true;
    }
    Image image;
    Texture2D* texture = nullptr;
    // Refused pictures are logged by the decoder; the dot stands in without another line.
    if (image.initWithData(picture.data(), picture.size(), "embedded particle texture")) {
        // Keyed by the file and name, so emitters made from the same list share it.
        std::string key = "engine:particle-data:" + folder + name;
        TextureCache* cache = TextureCache::getInstance();
        // A texture already cached under this key wins over the picture just decoded.
        texture = cache->textureForKey(key);
        if (!texture) texture = cache->addImage(image, key);
    }
    setTexture(texture ? texture : defaultTexture());
    return true;
}

// Draws the dot on first use and takes it from the cache afterwards. The result is null if the
// image cannot be built.
Texture2D* ParticleSystem::defaultTexture() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* cached = cache->textureForKey(kDotTextureKey)) return cached;
    std::vector<uint8_t> rgba(kDotSize * kDotSize * 4);
    const float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Distance from the pixel's centre to the dot's centre, with r at 16. A distance of 8
            // gives full alpha, 12 gives half (128), and the corners lie beyond 16 and clamp to 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Solid to half the radius, then fading to nothing at the edge.
            auto a = static_cast<uint8_t>(clamp01((r - d) / (r * 0.5f)) * 255.f + 0.5f);
            uint8_t* p = &rgba[(y * kDotSize + x) * 4];
            // White multiplied by its own alpha puts the same value in all four channels, which
            // suits premultiplied blending.
            p[0] = p[1] = p[2] = p[3] = a;
        }
    Image image;
    if (!image.initWithRawData(rgba.data(), kDotSize, kDotSize, true)) return nullptr;
    return cache->addImage(image, kDotTextureKey);
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(m_pTexture, texture); }

void ParticleSystem::setBlendAdditive(bool additive) {
    m_tBlendFunc = additive ? BlendFunc::kAdditive : BlendFunc::kPremultiplied;
}

void ParticleSystem::setTotalParticles(unsigned int total) {
    if (total == 0 || total > kMaxParticles) {
        log(LogLevel::Error, "ParticleSystem: refused a pool of %u particles (1 to %u)", total, kMaxParticles);
        return;
    }
    // Living particles occupy the front of the pool, so shrinking cuts from the back. With 500
    // alive and a new size of 200, the first 200 live on and the count must drop to 200, or update
    // would index past the end.
    m_particles.resize(total);
    m_uTotalParticles = total;
    m_uParticleCount = std::min(m_uParticleCount, total);
    onTotalParticlesChanged();
}

// ---- running ----

void ParticleSystem::stopSystem() {
    // Only emission stops, since update steps living particles whether or not the emitter is
    // active. Clearing the counter keeps saved-up time from causing births later.
    m_bActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    m_bActive = true;
    m_fElapsed = 0.f;
    m_fEmitCounter = 0.f;
    // Setting the count to 0 is enough to drop all particles; the slots keep old data until
    // initParticle reuses them.
    m_uParticleCount = 0;
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    // The first slot past the living ones is filled before the count takes it in.
    initParticle(m_particles[m_uParticleCount]);
    ++m_uParticleCount;
}

// Draws each value once at birth and turns start and end pairs into per-second deltas for update
// to add. Only the current emitter mode's fields are written; the other mode's keep whatever the
// slot held before, so choose the mode before particles are born.
void ParticleSystem::initParticle(Particle& p) {
    // A life of 45 with a variance of 15 gives 30 to 60 seconds. A variance larger than the base
    // can reach 0, and such a particle is removed in the same update that bore it.
    p.timeToLive = std::max(0.f, m_fLife + m_fLifeVar * minus1To1());
    // Never 0: the per-second deltas divide by it.
    float life = std::max(p.timeToLive, 1e-6f);

    p.pos = Point(m_obSourcePosition.x + m_obPosVar.x * minus1To1(), m_obSourcePosition.y + m_obPosVar.y * minus1To1());

    auto vary = [](const Color4F& base, const Color4F& var) {
        // Separate statements fix the order of the draws; as arguments of one call their order
        // would be left to the compiler, and a seeded run could give different colours.
        float r = clamp01(base.r + var.r * minus1To1());
        float g = clamp01(base.g + var.g * minus1To1());
        float b = clamp01(base.b + var.b * minus1To1());
        float a = clamp01(base.a + var.a * minus1To1());
        return Color4F(r, g, b, a);
    };
    Color4F start = vary(m_tStartColor, m_tStartColorVar);
    Color4F end = vary(m_tEndColor, m_tEndColorVar);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    float startSize = std::max(0.f, m_fStartSize + m_fStartSizeVar * minus1To1());
    p.size = startSize;
    // Compares with the base end size only, so the end variance is neither used nor drawn for in
    // this case.
    if (m_fEndSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, m_fEndSize + m_fEndSizeVar * minus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = m_fStartSpin + m_fStartSpinVar * minus1To1();
    float endSpin = m_fEndSpin + m_fEndSpinVar * minus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Records the emission origin at birth for toWorld to add later. Free stores it in world space
    // and Relative in the parent's, so moving the emitter afterwards leaves these particles
    // behind; Grouped needs none.
    if (m_ePositionType == PositionType::Free)
        p.startPos = convertToWorldSpace(Point::ZERO);
    else if (m_ePositionType == PositionType::Relative)
        p.startPos = m_obPosition;
    else
        p.startPos = Point::ZERO;

    float angle = degreesToRadians(m_fAngle + m_fAngleVar * minus1To1());
    if (m_eEmitterMode == EmitterMode::Gravity) {
        float speed = m_fSpeed + m_fSpeedVar * minus1To1();
        p.dir = Point::forAngle(angle) * speed;
        p.radialAccel = m_fRadialAccel + m_fRadialAccelVar * minus1To1();
        p.tangentialAccel = m_fTangentialAccel + m_fTangentialAccelVar * minus1To1();
        // Angles here run counter-clockwise while rotation runs clockwise, hence the minus: travel
        // straight up, 90 degrees, gives -90. This replaces the start spin, but deltaRotation set
        // above still applies.
        if (m_bRotationIsDir) p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        float startRadius = m_fStartRadius + m_fStartRadiusVar * minus1To1();
        float endRadius = m_fEndRadius + m_fEndRadiusVar * minus1To1();
        p.radius = startRadius;
        // As with size, the base value alone decides, and the radius then stays constant. The end
        // radius has been drawn either way.
        p.deltaRadius = m_fEndRadius == kStartRadiusEqualToEndRadius ? 0.f : (endRadius - startRadius) / life;
        p.angle = angle;
        // Converted once here, because update adds it to an angle in radians.
        p.degreesPerSecond = degreesToRadians(m_fRotatePerSecond + m_fRotatePerSecondVar * minus1To1());
    }
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is turned away along with negative steps.
    if (!(dt >= 0.f)) return;
    if (m_bActive && m_fEmissionRate > 0.f) {
        // Seconds between births. At 10 per second this is 0.1, so a step of 0.25 from an empty
        // counter bears two particles and carries 0.05 over, keeping the average rate independent
        // of the frame rate.
        float rate = 1.f / m_fEmissionRate;
        // A full pool saves up no time; otherwise a long full spell would end in a burst as soon
        // as slots came free.
        if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // Tested after emission, so the step that passes the duration still bears its particles. A
        // negative duration never ends by itself.
        if (m_fDuration >= 0.f && m_fDuration < m_fElapsed) stopSystem();
    } else if (m_bActive) {
        // Without an emission rate the duration still runs, so a timed emitter stops and can be
        // removed.
        m_fElapsed += dt;
        if (m_fDuration >= 0.f && m_fDuration < m_fElapsed) stopSystem();
    }

    // Runs for stopped emitters too, and particles born above are already stepped by the full dt
    // here.
    unsigned int i = 0;
    while (i < m_uParticleCount) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last living particle takes the dead one's place.
            --m_uParticleCount;
            if (i != m_uParticleCount) m_particles[i] = m_particles[m_uParticleCount];
            // The index stays put because the particle moved in has not been stepped yet. With 5
            // alive and number 1 dying, number 4 moves to slot 1, the count becomes 4 and slot 1
            // is looked at again. Slots therefore do not stay in order of birth.
            continue;
        }
        if (m_eEmitterMode == EmitterMode::Gravity) {
            Point radial;
            // A particle exactly at the origin has no outward direction, so radial stays zero and
            // only gravity acts on it.
            if (p.pos.x != 0.f || p.pos.y != 0.f) radial = p.pos.normalize();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Point tangential(-radial.y, radial.x);
            Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_obGravity;
            // Velocity changes first and the move uses the new one. With dir.y at -5, gravity -1
            // and dt 0.1, dir.y becomes -5.1 and the particle moves by -0.51.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Rebuilt from angle and radius at each step rather than accumulated. The minus signs
            // put angle 0 to the left of the centre, at (-radius, 0).
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // No clamp is needed: a particle still alive has used less than its life, so each channel
        // lies between its start and end values, apart from rounding.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Comes last because finish may detach this node. It follows the particle loop, so the node
    // goes in the same update in which its last particle dies.
    if (!m_bActive && m_uParticleCount == 0 && m_bAutoRemoveOnFinish) finish();
}

void ParticleSystem::finish() {
    // Done even without a parent, so a finished emitter that stands alone also stops being
    // stepped.
    unscheduleUpdate();
    // The scheduler keeps this node alive through the call; nothing is touched after.
    if (m_pParent) m_pParent->removeChild(this, true);
}

Point ParticleSystem::toWorld(const Particle& p, const Point& offset, const AffineTransform& nodeWorld,
                              const AffineTransform& parentWorld) const {
    // Free ignores both transforms, so the node's scale and rotation do not touch pos or offset.
    // Relative passes everything through the parent's transform, and Grouped through the node's
    // own, without startPos.
    switch (m_ePositionType) {
        case PositionType::Free:
            return p.startPos + p.pos + offset;
        case PositionType::Relative:
            return parentWorld.apply(p.startPos + p.pos + offset);
        case PositionType::Grouped:
        default:
            return nodeWorld.apply(p.pos + offset);
    }
}

Point ParticleSystem::getParticleWorldPosition(unsigned int index) const {
    // Slots past the living count hold dead particles' data, so they answer with the zero point.
    if (index >= m_uParticleCount) return Point::ZERO;
    AffineTransform parent = m_pParent ? m_pParent->nodeToWorldTransform() : AffineTransform::IDENTITY;
    return toWorld(m_particles[index], Point::ZERO, nodeToWorldTransform(), parent);
}

}  // namespace engine

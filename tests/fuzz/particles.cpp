// Particle property lists: the emitter set up from the list's dictionary, its embedded picture
// (base64 of gzip) decoded, then run for a few frames with whatever values the list held.
#include "FuzzWorld.h"
#include "engine/base/Dictionary.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/storage/PropertyList.h"

namespace {

// Opens the emitter's set-up from a dictionary, which the engine keeps for its own factories.
class FuzzEmitter : public engine::ParticleSystemQuad {
public:
    static FuzzEmitter* createWithDictionary(const engine::Dictionary* dict) {
        auto* emitter = new FuzzEmitter();
        if (!emitter->initWithDictionary(dict, "")) {
            emitter->release();
            return nullptr;
        }
        emitter->autorelease();
        return emitter;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t frames = in.byte() % 8;
    engine::Dictionary* dict = engine::PropertyList::dictionaryFromString(in.rest());
    if (dict) {
        if (FuzzEmitter* emitter = FuzzEmitter::createWithDictionary(dict)) {
            for (int i = 0; i < frames; ++i) emitter->update(1.f / 60.f);
            emitter->update(0.5f);
            for (unsigned int i = 0; i < emitter->getParticleCount(); ++i) emitter->getParticleWorldPosition(i);
            emitter->stopSystem();
            emitter->update(1.f);
        }
    }
    // Embedded pictures are cached by name; each input starts without them.
    engine::TextureCache::getInstance()->removeAllTextures();
    FuzzWorld::endInput();
    return 0;
}

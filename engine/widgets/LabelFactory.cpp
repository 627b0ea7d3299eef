// The installable label factory.
#include "engine/widgets/LabelFactory.h"

#include "engine/base/Log.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/LabelProtocol.h"
#include "engine/widgets/SimpleLabel.h"

namespace engine {

namespace {
LabelFactory::Factory& factorySlot() {
    static LabelFactory::Factory s_factory;
    return s_factory;
}
}  // namespace

Node* LabelFactory::createLabel(const std::string& text, const std::string& fontName, float fontSize) {
    if (factorySlot()) {
        Node* n = factorySlot()(text, fontName, fontSize);
        if (n && dynamic_cast<LabelProtocol*>(n)) return n;
        log("LabelFactory: the installed factory gave no label for \"%s\"; using a simple label", fontName.c_str());
    }
    // The default draws real text; a label that cannot be made (no font at all) stays measurable.
    if (LabelTTF* label = LabelTTF::create(text, fontName, fontSize)) return label;
    return SimpleLabel::create(text, fontName, fontSize);
}

void LabelFactory::setFactory(Factory factory) { factorySlot() = std::move(factory); }

}  // namespace engine

// The label widgets make by default is real text.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/LabelFactory.h"
#include "engine/widgets/SimpleLabel.h"

using namespace engine;

// Checks that the factory makes a LabelTTF by default and that an installed function then takes
// over. The factory is static state, so it is cleared at the end for later tests, and the pool is
// drained to release the labels.
TEST(LabelFactory, DefaultIsATtfLabelAndAnInstalledFactoryWins) {
    Node* label = LabelFactory::createLabel("Play On", "", 30.f);
    auto* ttf = dynamic_cast<LabelTTF*>(label);
    ASSERT_NE(ttf, nullptr);
    EXPECT_GT(ttf->getContentSize().width, 0.f);
    EXPECT_EQ(ttf->getString(), "Play On");

    LabelFactory::setFactory([](const std::string& t, const std::string& f, float s) {
        return static_cast<Node*>(SimpleLabel::create(t, f, s));
    });
    EXPECT_NE(dynamic_cast<SimpleLabel*>(LabelFactory::createLabel("x", "", 10.f)), nullptr);
    LabelFactory::setFactory(nullptr);
    PoolManager::drain();
}

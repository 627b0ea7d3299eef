// The gift card laid out on the generated pictures it is shown with: the card at its share of
// the screen, its close button at its top right clear of every text and of the main button, the
// main button at its size inside the card, and the whole card fading in as one to full opacity.
#include <functional>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace extrastest;

namespace {

// Measures the card in world coordinates once its entrance is over, then checks the fade by
// opacity values and by pixels read back from the surface.
class GiftLayout : public ExtrasFixture {
protected:
    bool standsIn(const std::string& name) const override {
        return name != "bg_dialog.png" && name != "button_blue.png" && name != "close.png";
    }
    // What a node covers on the screen.
    static engine::Rect screenBox(const engine::Node* node) {
        // Converts two opposite corners and sorts them with min and abs, so a mirrored node still
        // gives a positive size. Two corners describe the box only of a node that is not rotated.
        const engine::Size s = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0.f, 0.f));
        const engine::Point b = node->convertToWorldSpace(engine::Point(s.width, s.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Half a point of slack on each side absorbs rounding in the conversions, so a box that
        // touches the edge counts as inside.
        return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
               inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
    }
    // Walks depth first, a parent before its children, and includes the node itself. The pointers
    // stay valid only as long as the tree does.
    static std::vector<const engine::LabelTTF*> labels(const engine::Node* node) {
        std::vector<const engine::LabelTTF*> out;
        // A std::function rather than a plain lambda, because the body has to call itself by name.
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
            if (auto* label = dynamic_cast<const engine::LabelTTF*>(n)) out.push_back(label);
            for (const engine::Node* child : n->getChildren()) walk(child);
        };
        walk(node);
        return out;
    }
};

}  // namespace

// Checks both kinds against proportions of the measured card instead of fixed points, then each
// text against the card, the close button and the other texts.
TEST_F(GiftLayout, TheCardTakesItsShareOfTheScreenWithTheCloseButtonAtItsTopRightClearOfTheRest) {
    for (int kind : {GiftDialog::kKindPlayOn, GiftDialog::kKindMore}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        GiftDialog* dialog = GiftDialog::create(kind);
        ASSERT_NE(dialog, nullptr);
        m_pScene->addChild(dialog, 10);
        // Forty frames, about 0.67 s, bring the card to its full scale; measured earlier, its box
        // would still be changing.
        frames(40);
        const engine::Size screen = director()->getWinSize();
        const engine::Node* card = nullptr;
        // The card is taken to be the container's first sprite child, so this depends on the order
        // in which the dialog adds its children.
        for (const engine::Node* child : dialog->getContainer()->getChildren()) {
            if (dynamic_cast<const engine::Sprite*>(child)) {
                card = child;
                break;
            }
        }
        ASSERT_NE(card, nullptr);
        const engine::Rect cardBox = screenBox(card);
        // On a screen 640 wide the card is 588.8 wide, give or take a point.
        EXPECT_NEAR(cardBox.size.width, 0.92f * screen.width, 1.f);
        EXPECT_TRUE(inside(cardBox, engine::Rect(0.f, 0.f, screen.width, screen.height)));
        const float W = cardBox.size.width;
        const float H = cardBox.size.height;

        // The close button at its picture's own size, 30 and 25 points in from the top right.
        ASSERT_NE(dialog->getCloseItem(), nullptr);
        const engine::Rect close = screenBox(dialog->getCloseItem());
        const engine::Size picture = dialog->getCloseItem()->getContentSize();
        // The content size is in the node's own units, so the two widths agree only when the
        // scales from the button up to the scene multiply to 1.
        EXPECT_NEAR(close.size.width, picture.width, 0.5f);
        EXPECT_NEAR(close.getMaxX(), cardBox.getMaxX() - 30.f, 1.f);
        EXPECT_NEAR(close.getMaxY(), cardBox.getMaxY() - 25.f, 1.f);

        // The main button at 0.78 W by 0.16 H, centred at 0.17 H, inside the card.
        ASSERT_NE(dialog->getMainButton(), nullptr);
        const engine::Rect button = screenBox(dialog->getMainButton());
        // With a card 588.8 wide the button comes to about 459.3.
        EXPECT_NEAR(button.size.width, 0.78f * W, 1.f);
        EXPECT_NEAR(button.size.height, 0.16f * H, 1.f);
        EXPECT_NEAR(button.getMidY(), cardBox.getMinY() + 0.17f * H, 1.f);
        EXPECT_TRUE(inside(button, cardBox));
        EXPECT_FALSE(close.intersectsRect(button));

        const std::vector<const engine::LabelTTF*> texts = labels(dialog);
        // Without a minimum the loop below would pass on a card that has no texts at all.
        ASSERT_GE(texts.size(), 3u);
        for (const engine::LabelTTF* label : texts) {
            SCOPED_TRACE(label->getString());
            const engine::Rect box = screenBox(label);
            EXPECT_TRUE(inside(box, cardBox));
            // The limit for a text is about 471 points on a card of 588.8, narrower than the card
            // itself, so a long translation has to shrink or wrap.
            EXPECT_LE(box.size.width, 0.8f * W + 0.5f);
            EXPECT_FALSE(box.intersectsRect(close)) << "under the close button";
            for (const engine::LabelTTF* other : texts) {
                if (other != label) {
                    EXPECT_FALSE(box.intersectsRect(screenBox(other))) << "over " << other->getString();
                }
            }
        }
        // The first kind must leave before the second is added, so that each is measured alone in
        // the scene.
        dialog->Exit();
        frames(1);
    }
}
// Compares each part with the container halfway through the fade, when a part with an opacity of
// its own would stand out, and again at the end.
TEST_F(GiftLayout, TheCardFadesInAsOneAndEndsOpaqueOverTheDim) {
    // Reading pixels back needs frames that are really drawn, so the renderer is bound to the
    // shared context before the first one.
    engine::SceneRenderer::getInstance()->install(sharedContext());
    // A dark ground makes a see-through card visible in the numbers: the white 245 at half opacity
    // over 32 would read about 139.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(32, 32, 32, 255)));
    GiftDialog* dialog = GiftDialog::create(GiftDialog::kKindPlayOn);
    m_pScene->addChild(dialog, 10);
    std::vector<const engine::Node*> parts;
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
        for (const engine::Node* child : n->getChildren()) {
            parts.push_back(child);
            walk(child);
        }
    };
    walk(dialog->getContainer());
    // Guards the two loops over the parts: a card that was never filled would pass them unseen.
    ASSERT_GT(parts.size(), 8u);
    // Six frames are about 0.1 s. The strict bounds below make the test fail if the fade has not
    // begun or is already over, since the comparison would then prove nothing.
    frames(6);
    const int midway = dialog->getContainer()->getDisplayedOpacity();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 255);
    // The displayed opacity includes that of the parents. One step of difference is allowed for
    // rounding.
    for (const engine::Node* part : parts) EXPECT_NEAR(part->getDisplayedOpacity(), midway, 1) << typeid(*part).name();
    frames(40);
    for (const engine::Node* part : parts) EXPECT_EQ(part->getDisplayedOpacity(), 255) << typeid(*part).name();

    // On the screen: the card's own white and the button's blue, not mixed with what lies under.
    auto pixel = [](const engine::Point& p) {
        std::vector<uint8_t> rgba;
        // Design points become surface pixels by the width's ratio on both axes. Unlike for
        // touches y is not turned over, as GL counts rows from the bottom.
        const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
        const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
        // A failed read gives an empty vector, which the size check at each use reports before an
        // element is touched.
        if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return std::vector<int>{};
        return std::vector<int>{rgba[0], rgba[1], rgba[2]};
    };
    frames(1);
    const engine::Rect button = screenBox(dialog->getMainButton());
    const std::vector<int> blue = pixel(engine::Point(button.getMinX() + 12.f, button.getMidY()));
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_NEAR(blue[0], 59, 3);
    EXPECT_NEAR(blue[1], 130, 3);
    EXPECT_NEAR(blue[2], 246, 3);
    const engine::Rect card = screenBox(dialog->getContainer()->getChildren()[0]);
    const std::vector<int> white = pixel(engine::Point(card.getMinX() + 20.f, card.getMidY() + 0.1f * card.size.height));
    ASSERT_EQ(white.size(), 3u);
    EXPECT_NEAR(white[0], 245, 3);
}

// The share sheet: its targets reaching the platform's share with their types, its modal dim,
// the tinting items and the delayed show.
#include "OnlineFixture.h"
#include "core/front/ShareLayer.h"
#include "core/ui/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"

using namespace onlinetest;

namespace {

// A full-screen layer under the sheet that counts the touches reaching it.
struct Probe : engine::Layer {
    using engine::Layer::init;
    // Stays at 0 as long as another layer takes the touch first.
    int touches = 0;
    // Counting happens on the began event, the first one of a touch, and the true return claims
    // the touch, so an untouched counter means that no touch got down to this layer.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
};

}  // namespace

class ShareSheet : public OnlineFixture {
protected:
    // m_bScreen is read after the base set-up has run. The skip ends SetUp, and googletest then
    // leaves the test body out, so no test here runs without a surface.
    void SetUp() override {
        OnlineFixture::SetUp();
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
    }
    // Without a delay the sheet is put into the scene here, before show(). With a positive delay
    // it is left to show(), and the delay test checks that the sheet has the scene as its parent
    // right afterwards. A failed create is recorded and handed on as null, so callers assert on
    // the result before they use it.
    ShareLayer* open(float delay = 0.f) {
        ShareLayer* sheet = ShareLayer::create("My best", "I played 120 tiles");
        EXPECT_NE(sheet, nullptr);
        if (!sheet) return nullptr;
        if (delay <= 0.f) m_pScene->addChild(sheet, ShareLayer::kZOrder);
        sheet->show(delay);
        return sheet;
    }
    // Indices 0 to 2 are the share targets and 3 is the cancel row. The cast gives null when the
    // child at that index is of another class.
    static MenuItemSprite* item(ShareLayer* sheet, size_t index) {
        return dynamic_cast<MenuItemSprite*>(sheet->getMenu()->getChildren().at(index));
    }
    // Flattens the recorded socialShare calls to {type, title, text}, with the number turned into
    // text, so that one comparison covers the count, the order and the arguments.
    std::vector<std::vector<std::string>> shares() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : host().callsOf(kHostClass, "socialShare")) {
            out.push_back({std::to_string(call.args.at(0).asInt()), call.args.at(1).asText(), call.args.at(2).asText()});
        }
        return out;
    }
};

TEST_F(ShareSheet, EachTargetClosesTheSheetAndSharesWithItsType) {
    const struct {
        size_t item;
        int type;
    } kCases[] = {{0, ShareLayer::kFacebook}, {1, ShareLayer::kWeixinMoment}, {2, ShareLayer::kPhotos}};
    for (const auto& c : kCases) {
        // Calls recorded for the previous target would otherwise still be in the list that is
        // compared below.
        host().clearCalls();
        ShareLayer* sheet = open();
        ASSERT_NE(sheet, nullptr);
        // The sheet leaves the scene during the case but is read afterwards. Without this
        // reference its removal could free it.
        engine::RefPtr<ShareLayer> keep(sheet);
        // 20 frames are a third of a second at 60 a second, enough for the dim to reach its full
        // opacity and the panel to arrive at y 0.
        frames(20);
        EXPECT_EQ(sheet->getOpacity(), ShareLayer::kDimOpacity);
        EXPECT_FLOAT_EQ(sheet->getPanel()->getPositionY(), 0.f);
        tap(centreOf(item(sheet, c.item)));
        frames(1);
        EXPECT_EQ(shares(), (std::vector<std::vector<std::string>>{{std::to_string(c.type), "My best", "I played 120 tiles"}}))
            << c.item;
        // The menu is off one frame after the tap, while the sheet is still leaving, so a second
        // tap in that time cannot share again.
        EXPECT_FALSE(sheet->getMenu()->isEnabled());
        frames(20);
        EXPECT_EQ(sheet->getParent(), nullptr) << c.item;
        EXPECT_FLOAT_EQ(sheet->getPanel()->getPositionY(), -ShareLayer::kPanelHeight);
    }
}

TEST_F(ShareSheet, TheDimSwallowsTouchesAndOnlyCancelCloses) {
    auto* probe = new Probe();
    probe->init();
    // One-by-one mode is the one that delivers single touches to onTouchBegan, which the probe
    // counts.
    probe->setTouchMode(engine::TouchMode::OneByOne);
    probe->setTouchEnabled(true);
    m_pScene->addChild(probe);
    // Gives up the reference from new. The scene holds its own from addChild, which keeps the
    // pointer valid for the count read below.
    probe->release();
    ShareLayer* sheet = open();
    ASSERT_NE(sheet, nullptr);
    engine::RefPtr<ShareLayer> keep(sheet);
    frames(20);
    // A point 100 units below the top edge, on the dim and clear of the panel, which rests at the
    // bottom of the screen.
    tap(engine::Point(kDesignW / 2.f, kDesignH - 100.f));
    frames(30);
    EXPECT_EQ(probe->touches, 0);
    EXPECT_EQ(sheet->getParent(), m_pScene);
    MenuItemSprite* cancel = item(sheet, 3);
    // Point::ZERO is the item's own lower-left corner, so a world y of 0 puts the row on the
    // bottom edge of the screen.
    EXPECT_FLOAT_EQ(cancel->convertToWorldSpace(engine::Point::ZERO).y, 0.f) << "the bottom row of the panel";
    tap(centreOf(cancel));
    frames(20);
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_TRUE(shares().empty());
}

TEST_F(ShareSheet, PressedItemsTintTheirPictureAndReleaseRestoresIt) {
    ShareLayer* sheet = open();
    ASSERT_NE(sheet, nullptr);
    frames(20);
    const struct {
        size_t item;
        // Each channel of the expected tint: a share target darkens from 255 to 166, the cancel
        // row just to 232.
        engine::Color3B pressed;
    } kCases[] = {{0, engine::Color3B(166, 166, 166)}, {3, engine::Color3B(232, 232, 232)}};
    for (const auto& c : kCases) {
        MenuItemSprite* it = item(sheet, c.item);
        it->selected();
        EXPECT_EQ(it->getNormalImage()->getColor(), c.pressed) << c.item;
        it->unselected();
        EXPECT_EQ(it->getNormalImage()->getColor(), engine::Color3B(255, 255, 255)) << c.item;
    }
    MenuItemSprite* first = item(sheet, 0);
    // On an item that is not pressed, a new original colour shows at once.
    first->setOriginalColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(first->getNormalImage()->getColor(), engine::Color3B(10, 20, 30));
    first->selected();
    // While the item is pressed the roles swap: a new highlight shows at once, and a new original
    // colour is held back.
    first->setHighLightColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(first->getNormalImage()->getColor(), engine::Color3B(1, 2, 3));
    first->setOriginalColor(engine::Color3B(40, 50, 60));
    EXPECT_EQ(first->getNormalImage()->getColor(), engine::Color3B(1, 2, 3)) << "pressed: the highlight stays";
}

// Half a second is taken off the delay and the result is held at zero: 0.3 - 0.5 is below zero and
// shows now, 1.5 - 0.5 leaves 1 s, which is 60 frames.
TEST_F(ShareSheet, ADelayShowsHalfASecondEarlierAndNeverBeforeNow) {
    ShareLayer* soon = open(0.3f);
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->getParent(), m_pScene);
    frames(16);
    EXPECT_EQ(soon->getOpacity(), ShareLayer::kDimOpacity) << "0.3 s: shown at once";
    soon->removeFromParent();

    ShareLayer* later = open(1.5f);
    ASSERT_NE(later, nullptr);
    // 55 frames are short of the 60 to wait, so the dim is still clear. The 25 more below make 80,
    // which leaves 20 frames for the fade, as for a sheet shown at once.
    frames(55);
    EXPECT_EQ(later->getOpacity(), 0) << "1.5 s: shown after 1 s";
    frames(25);
    EXPECT_EQ(later->getOpacity(), ShareLayer::kDimOpacity);
}

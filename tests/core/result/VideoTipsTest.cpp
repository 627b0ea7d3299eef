// The rewarded-video offer: its texts from the host's cloud strings or built in, the video
// button asking the host for a video, and closing it over the Play On panel handing the panel on
// to the result.
#include "ResultFixture.h"
#include "core/online/VideoTips.h"
#include "core/app/NativeUtils.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace resulttest;

namespace {

// Drives the video offer in a running scene, with a map of strings standing in for the host's
// cloud lookup. The first test builds offers without a parent and only reads their texts. The
// other two hang the offer on a game-over panel, call show(), let it fade in for 40 frames and
// then tap or press back. The outcome is read from the host's recorded actions, the labels logged
// under VideoTips::kEvent and the node the scene holds under kTagGameOver.
class VideoOffer : public ResultFixture {
protected:
    void cloudStrings(std::map<std::string, std::string> values) {
        // The handler keeps its own copy of the map, because it is called after this method has
        // returned. A key the map lacks is answered with an empty string, not with an error.
        host().registerMethod(kHostClass, "getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;",
                              [values](const std::vector<engine::HostValue>& args) {
                                  auto it = values.find(args.at(0).asText());
                                  return engine::HostValue(it == values.end() ? std::string() : it->second);
                              });
    }
    GameScore* playOnPanel() {
        GameOverDef def = roundOf(kGameModeArcade, 0, 20);
        def.canPlayOn = true;
        GameScore* panel = GameScore::create(&def);
        if (panel) m_pScene->addChild(panel, 1, kTagGameOver);
        return panel;
    }
    // Looks at direct children only and returns the first match in child order, or null, so
    // callers check before they tap.
    template <class T>
    static T* firstOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // Searches the whole tree below the node, so a label nested inside a button counts. The node's
    // own text is not compared.
    static bool showsText(engine::Node* node, const std::string& text) {
        for (engine::Node* child : node->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if ((label && label->getString() == text) || showsText(child, text)) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(VideoOffer, TextsComeFromTheCloudStringsElseTheBuiltInOnes) {
    const struct {
        std::map<std::string, std::string> cloud;
        const char* content;
        const char* gift;
        const char* button;
    } kCases[] = {
        {{}, "Watch video and get bonus!", "500", "Get it now"},
        {{{"video_ad_gift", "800"}}, "Watch video and get bonus!", "800", "Get it now"},
        {{{"video_ad_dialog_content", "Free notes!"}, {"video_ad_btn_content", "Watch"}}, "Free notes!", "500", "Watch"},
    };
    for (const auto& c : kCases) {
        // Registered before the offer is created, so this row's answers are in place whenever it
        // asks.
        cloudStrings(c.cloud);
        VideoTips* tips = VideoTips::create();
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->getDescription(), c.content);
        EXPECT_EQ(tips->getGift(), c.gift);
        EXPECT_EQ(tips->getButtonText(), c.button);
        for (const char* text : {c.content, c.gift, c.button}) EXPECT_TRUE(showsText(tips->getPanel(), text)) << text;
        EXPECT_EQ(tips->getConfigStr("anything_else"), "");
    }
}

TEST_F(VideoOffer, ClosingOverThePlayOnPanelHandsItOnToTheResult) {
    for (bool backKey : {false, true}) {
        // Without this the second pass would also find the first pass's labels, and the comparison
        // with "1", "3" would fail.
        m_events->events.clear();
        GameScore* panel = playOnPanel();
        ASSERT_NE(panel, nullptr);
        VideoTips* tips = VideoTips::create();
        ASSERT_NE(tips, nullptr);
        panel->addChild(tips, 100);
        tips->show();
        frames(40);
        EXPECT_EQ(tips->getContent()->getOpacity(), 255);
        EXPECT_EQ(tips->getOpacity(), VideoTips::kDimOpacity);
        if (backKey) {
            pressBack();
        } else {
            auto* menu = firstOf<engine::Menu>(tips->getPanel());
            ASSERT_NE(menu, nullptr);
            tapNode(menu->getChildren().at(0));
        }
        frames(1);
        EXPECT_TRUE(tips->isHiding()) << backKey;
        EXPECT_EQ(resultInScene(), nullptr) << "the offer fades first";
        // Turns the delay into frames at 60 a second. The cast cuts off the fraction and the 2
        // extra frames make up for it: 0.33 s would give 19 + 2 = 21.
        frames(static_cast<int>(VideoTips::kRemoveDelay * 60.f) + 2);
        ASSERT_NE(resultInScene(), nullptr) << backKey;
        EXPECT_EQ(m_pScene->getChildByTag(kTagGameOver), resultInScene()) << "the panel made way for the result";
        EXPECT_EQ(m_events->labelsOf(VideoTips::kEvent), (std::vector<std::string>{"1", "3"}));
        // The second pass expects no result while its offer fades, so this one has to go.
        resultInScene()->removeFromParent();
    }
}

TEST_F(VideoOffer, TheVideoButtonAsksTheHostForAVideoAndLeavesThePanel) {
    GameScore* panel = playOnPanel();
    ASSERT_NE(panel, nullptr);
    VideoTips* tips = VideoTips::create();
    ASSERT_NE(tips, nullptr);
    // The offer leaves its parent below. This reference keeps it alive so that getParent() can
    // still be asked.
    engine::RefPtr<VideoTips> keep(tips);
    panel->addChild(tips, 100);
    tips->show();
    frames(40);
    auto* button = firstOf<engine::ControlButton>(tips->getPanel());
    ASSERT_NE(button, nullptr);
    tapNode(button);
    frames(30);
    EXPECT_EQ(actionCount(NativeActionCode::kPlayVideo), 1);
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_EQ(m_pScene->getChildByTag(kTagGameOver), panel) << "the panel waits for the video's result";
    // Closing the offer logs "1" and "3"; the "2" between them comes with the video button.
    EXPECT_EQ(m_events->labelsOf(VideoTips::kEvent), (std::vector<std::string>{"1", "2", "3"}));
}

// The settings menu's message handler, which no tile carries, opens the inbox over the menu.
#include "SettingsFixture.h"
#include "core/front/MessageLayer.h"

using namespace settingstest;

class InboxEntry : public SettingsFixture {};

TEST_F(InboxEntry, TheMessageHandlerSlidesTheInboxUpOverTheMenu) {
    MoreLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    m->msg(nullptr);
    auto* inbox = topmost<MessageLayer>();
    ASSERT_NE(inbox, nullptr);
    EXPECT_GE(inbox->getZOrder(), m->getZOrder()) << "drawn over the menu that opened it";
    seconds(MessageLayer::kSlideDuration + 0.1f);
    EXPECT_FLOAT_EQ(inbox->getPositionY(), 0.f);
    EXPECT_EQ(inbox->getTitleLabel()->getString(), "Messages");
    // The inbox is modal: a tap where a menu tile lies under it reaches no tile.
    const std::string sound = labelText(6);
    tapTile(6);
    EXPECT_EQ(labelText(6), sound);
    backKey();
    seconds(MessageLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(topmost<MessageLayer>(), nullptr);
    EXPECT_EQ(menu(), m);
}

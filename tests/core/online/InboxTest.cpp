// The message inbox over a prepared store and over the local services' pictures: the cards and
// their order, marking read with the unread count posted, a link opened through the host (only
// a web or store link), a drag that cancels a press, back, and the picture swapping in.
#include <fstream>

#include "core/app/NotificationNames.h"
#include "core/front/MessageLayer.h"
#include "core/front/MessageSprite.h"
#include "core/front/MessageTable.h"
#include "core/net/FileGetter.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"
#include "OnlineFixture.h"

using namespace onlinetest;

namespace {

// Keeps every unread count the inbox posts.
struct CountWatcher : engine::Ref {
    std::vector<int> counts;
    void got(engine::Ref* object) {
        auto* n = dynamic_cast<engine::Integer*>(object);
        // An object that is not an Integer is kept as -1, so a wrong payload fails the comparison
        // of counts instead of being lost.
        counts.push_back(n ? n->getValue() : -1);
    }
};

// Builds a message the way the store holds it. An expire of 0 sets no end, otherwise it is a time
// in seconds. Without isRead the key is left out altogether, and the message counts as unread.
engine::Dictionary* message(int id, const std::string& url, const std::string& content, int expire = 0,
                            const char* isRead = nullptr, const std::string& imageUrl = "") {
    engine::Dictionary* d = engine::Dictionary::create();
    d->setObject(engine::Integer::create(id), "id");
    d->setObject(engine::String::create(url), "url");
    d->setObject(engine::String::create(content), "content");
    d->setObject(engine::String::create(imageUrl), "imageUrl");
    d->setObject(engine::Integer::create(expire), "expire");
    if (isRead) d->setObject(engine::String::create(isRead), "isRead");
    return d;
}

}  // namespace

// Each test fills the user's list first and then opens the inbox, because the cards are built from
// what is stored at that moment. The watcher is registered before either step, so it also catches
// the count posted while the inbox opens.
class Inbox : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
        // The test owns this one reference and gives it back in TearDown.
        m_watcher = new CountWatcher();
        engine::NotificationCenter::getInstance()->addObserver(
            m_watcher, callfuncO_selector(CountWatcher::got), kNotificationMessageUpdate, nullptr);
    }
    void TearDown() override {
        // Null when SetUp skipped the test, since TearDown runs even then. The observer is removed
        // before the release so that no later post can reach a deleted watcher.
        if (m_watcher) {
            engine::NotificationCenter::getInstance()->removeAllObservers(m_watcher);
            m_watcher->release();
        }
        OnlineFixture::TearDown();
    }
    // The messages as the notice client leaves them: in the user's list, saved.
    static void storeMessages(const std::vector<engine::Dictionary*>& list) {
        engine::Array* messages = engine::Array::create();
        for (engine::Dictionary* d : list) messages->addObject(d);
        user()->setLocalMessages(messages, true);
    }
    // Returns the inbox once it has slid in. The frame count is the slide at 60 frames a second
    // plus three to spare: a slide of 0.5 s would take 33. The result can be null, so callers
    // assert on it before use.
    MessageLayer* open() {
        MessageLayer* inbox = MessageLayer::create();
        EXPECT_NE(inbox, nullptr);
        if (!inbox) return nullptr;
        inbox->show();
        frames(static_cast<int>(MessageLayer::kSlideDuration * 60.f) + 3);
        return inbox;
    }
    // Takes the last label among the card's direct children, so it depends on the message text
    // being added after any other label. Returns null if the card has no label.
    static engine::LabelTTF* textOf(engine::Node* card) {
        engine::LabelTTF* last = nullptr;
        for (engine::Node* child : card->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) last = label;
        }
        return last;
    }
    // The first argument of every openUrl call the host received, in call order, so a test can
    // compare both the links and their sequence.
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "openUrl")) out.push_back(call.args.at(0).asText());
        return out;
    }

    CountWatcher* m_watcher = nullptr;
};

TEST_F(Inbox, AnEmptyListSaysNoMessageInGreyAndPostsNoUnread) {
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->getTitleLabel()->getString(), "Messages");
    EXPECT_TRUE(inbox->getBackButton()->isEnabled());
    auto* empty = dynamic_cast<engine::LabelTTF*>(inbox->getChildByTag(MessageLayer::kEmptyWarningTag));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "No Message");
    EXPECT_EQ(empty->getColor(), engine::Color3B(128, 128, 128));
    // Zero is the resting place, so the slide has ended within the frames that open() ran.
    EXPECT_FLOAT_EQ(inbox->getPositionY(), 0.f);
    // The count is posted once even when there is nothing to mark as read.
    EXPECT_EQ(m_watcher->counts, std::vector<int>{0});
}

TEST_F(Inbox, StoredMessagesBecomeCardsNewestOnTopAndAreSavedAsRead) {
    // A minute in the past on the engine's own clock, so the message has clearly expired when the
    // inbox opens.
    const int past = static_cast<int>(engine::Clock::nowSeconds()) - 60;
    storeMessages({message(1, "https://example.com/one", "First, unread"),
                   message(2, "", "Expired", past),
                   message(3, "", "Third, read before", 0, "1")});
    // Messages 1 and 2 are unread: an expired message counts until the inbox has been opened.
    // Message 3 carries isRead "1".
    ASSERT_EQ(user()->getUnCheckMessageCount(), 2);
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    MessageTable* table = inbox->getTable();
    ASSERT_EQ(table->getCardCount(), 2u) << "the expired message gets no card";
    EXPECT_EQ(inbox->getChildByTag(MessageLayer::kEmptyWarningTag), nullptr);

    engine::Node* first = table->getCard(0);
    // Cards are numbered in stored order with expired messages left out, so index 1 is message 3.
    engine::Node* third = table->getCard(1);
    EXPECT_LT(first->getPositionY(), third->getPositionY()) << "the newest message is on top";
    EXPECT_FLOAT_EQ(first->getPositionY(), MessageTable::kGap);
    // Cards are stacked from the bottom up: the oldest sits one gap above the edge, and each next
    // one starts a gap above the top of the one below it.
    EXPECT_FLOAT_EQ(third->getPositionY(), first->getPositionY() + first->getContentSize().height + MessageTable::kGap);
    EXPECT_FLOAT_EQ(first->getContentSize().width, MessageTable::kCardWidth);
    // The card keeps the unread colour although opening the inbox has already marked its message
    // as read in the store; otherwise the player could not tell which messages are new.
    EXPECT_EQ(textOf(first)->getColor(), engine::Color3B(22, 162, 252)) << "unread until now";
    EXPECT_EQ(textOf(third)->getColor(), engine::Color3B(32, 32, 32));
    EXPECT_NE(first->getChildByTag(MessageTable::kButtonTag), nullptr);
    EXPECT_EQ(third->getChildByTag(MessageTable::kButtonTag), nullptr) << "no link, no link row";

    // Expired ones count as read too; the store keeps every message, read.
    EXPECT_EQ(m_watcher->counts, std::vector<int>{0});
    // Dropping the settings and the shared objects makes the next user() load from storage.
    // Without this the checks would see only the list in memory and miss a save that never
    // happened.
    engine::UserDefault::destroyInstance();
    Sharer::purge();
    EXPECT_EQ(user()->getUnCheckMessageCount(), 0);
    EXPECT_EQ(user()->getLocalMessgaes()->count(), 3u);
}

TEST_F(Inbox, TappingALinkCardOpensOnlyWebAndStoreLinksThroughTheHost) {
    storeMessages({message(7, "https://example.com/news", "Web"), message(8, "javascript:alert(1)", "Script"),
                   message(9, "market://details?id=com.example.app", "Store"), message(10, "mailto:a@example.com", "Mail")});
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    MessageTable* table = inbox->getTable();
    ASSERT_EQ(table->getCardCount(), 4u);
    frames(30);    // the list's own scroll to its top, which a touch would only hold
    for (size_t i = 0; i < 4; ++i) {
        engine::Node* card = table->getCard(i);
        ASSERT_TRUE(card->isVisible()) << i;
        const engine::Point at = centreOf(card);
        touch(Phase::Began, at);
        // The press colour appears on all four cards, also on those whose link will not be opened.
        EXPECT_EQ(card->getColor(), engine::Color3B(242, 242, 242)) << i;
        touch(Phase::Ended, at);
        frames(1);
        EXPECT_EQ(card->getColor(), engine::Color3B(255, 255, 255)) << i;
        frames(30);
    }
    // Only cards 0 and 2 reach the host; the script and mail links stop before it.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://example.com/news", "market://details?id=com.example.app"}));
    // The click is logged for every card, with the message id in the label, so the link check
    // limits the opening but not the event.
    EXPECT_EQ(m_events->labelsOf("message_click"), (std::vector<std::string>{"gle_7", "gle_8", "gle_9", "gle_10"}));
}

TEST_F(Inbox, AVerticalDragOverTenPointsCancelsThePressAndScrolls) {
    std::vector<engine::Dictionary*> list;
    for (int i = 0; i < 6; ++i) list.push_back(message(i, "https://example.com/" + std::to_string(i), "A long enough message"));
    storeMessages(list);
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    MessageTable* table = inbox->getTable();
    frames(40);    // the list's own scroll to its top
    // Six messages give the indexes 0 to 5, and the newest, index 5, lies on top where it can be
    // touched.
    engine::Node* top = table->getCard(5);
    ASSERT_TRUE(top->isVisible());
    const engine::Point at = centreOf(top);
    const float before = table->getContentOffset().y;
    touch(Phase::Began, at);
    EXPECT_EQ(top->getColor(), engine::Color3B(242, 242, 242));
    for (int step = 1; step <= 6; ++step) {
        // Moves straight up by 4 points a step: 4, 8, 12 and so on to 24. The third step is the
        // first to pass ten points, and x stays the same so that the drag is purely vertical.
        touch(Phase::Moved, engine::Point(at.x, at.y + 4.f * step));
        frames(1);
    }
    // The cancelled state holds for the rest of the touch, so lifting the finger opens nothing. It
    // is cleared again by the time the list has come to rest.
    EXPECT_TRUE(table->isPressCancelled());
    EXPECT_EQ(top->getColor(), engine::Color3B(255, 255, 255));
    touch(Phase::Ended, engine::Point(at.x, at.y + 24.f));
    frames(60);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_NE(table->getContentOffset().y, before) << "the drag moved the list";
    EXPECT_FALSE(table->isPressCancelled());
}

TEST_F(Inbox, BackAndTheBackKeySlideThePageDownAndAway) {
    for (bool key : {false, true}) {
        MessageLayer* inbox = open();
        ASSERT_NE(inbox, nullptr);
        // The page leaves its parent at the end of the slide, which could delete it. This
        // reference keeps it alive for the checks that follow.
        engine::RefPtr<MessageLayer> keep(inbox);
        if (key)
            HostNatives::nativeBroadcastSpecialKeyUp(HostNatives::kBackKey);
        else
            inbox->back(inbox->getBackButton());
        // Checked before any frame runs: the button goes dead as soon as the page starts to leave,
        // not when it has gone.
        EXPECT_FALSE(inbox->getBackButton()->isEnabled());
        EXPECT_TRUE(inbox->getTable()->isClippingToBounds());
        frames(static_cast<int>(MessageLayer::kSlideDuration * 60.f) + 3);
        EXPECT_EQ(inbox->getParent(), nullptr) << key;
        // One full height below the resting place, so no part of the page is left on screen.
        EXPECT_FLOAT_EQ(inbox->getPositionY(), -inbox->getContentSize().height);
    }
}

TEST_F(Inbox, AMessagePictureDownloadsAndShowsAt575By326) {
    std::string error;
    ASSERT_TRUE(m_server->setContent(content(""), &error)) << error;
    storeMessages({message(4, "", "With a picture", 0, nullptr, m_server->baseUrl() + "pictures/a.png")});
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    auto* picture = dynamic_cast<MessageSprite*>(inbox->getTable()->getCard(0)->getChildByTag(MessageTable::kPictureTag));
    ASSERT_NE(picture, nullptr);
    engine::Texture2D* placeholder = picture->getTexture();
    // The swap is seen by the texture pointer changing, since the placeholder is a valid texture
    // as well.
    ASSERT_TRUE(pumpUntil([&] { return picture->getTexture() != placeholder; }));
    EXPECT_EQ(picture->getTexture()->getContentSize(), engine::Size(64.f, 64.f));
    // Each axis is scaled on its own. To fill 575 by 326, a 64 by 64 picture needs about 8.98
    // across and 5.09 down, so its proportions are not kept.
    EXPECT_FLOAT_EQ(picture->getScaleX() * 64.f, MessageSprite::kPictureWidth);
    EXPECT_FLOAT_EQ(picture->getScaleY() * 64.f, MessageSprite::kPictureHeight);
    EXPECT_NE(picture->getPicturePath().find(MessageSprite::pictureName(4)), std::string::npos);
}

TEST_F(Inbox, APictureThatDoesNotDecodeKeepsTheDefaultOne) {
    storeMessages({message(5, "", "Broken picture", 0, nullptr, "http://127.0.0.1:9/none.jpg")});
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    auto* picture = dynamic_cast<MessageSprite*>(inbox->getTable()->getCard(0)->getChildByTag(MessageTable::kPictureTag));
    ASSERT_NE(picture, nullptr);
    engine::Texture2D* placeholder = picture->getTexture();
    const engine::Point scale(picture->getScaleX(), picture->getScaleY());
    const std::string broken = engine::FileUtils::getInstance()->getWritablePath() + "broken.jpg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is handed over.
    std::ofstream(broken) << "not a picture";
    // The download callback is called by hand, first with a file that exists but holds no image,
    // then with empty names. Both must leave the picture as it is.
    picture->imageDownloaded("n5.jpg", broken);
    picture->imageDownloaded("", "");
    // Loading runs in the background, so the test waits for it to finish; checking at once would
    // pass before the bad file had even been tried.
    ASSERT_TRUE(pumpUntil([] { return engine::TextureCache::getInstance()->getPendingAsyncCount() == 0; }));
    frames(2);
    EXPECT_EQ(picture->getTexture(), placeholder);
    EXPECT_EQ(engine::Point(picture->getScaleX(), picture->getScaleY()), scale);
}

TEST_F(Inbox, ScreenshotOfTwoNotices) {
    std::string error;
    ASSERT_TRUE(m_server->setContent(content(""), &error)) << error;
    storeMessages({message(11, "https://example.com/songs", "Three new songs are waiting for you in the songs list."),
                   message(12, "https://example.com/party", "The weekend party starts on Friday: play Arcade+ for double notes!",
                           0, nullptr, m_server->baseUrl() + "pictures/b.png")});
    MessageLayer* inbox = open();
    ASSERT_NE(inbox, nullptr);
    // Index 1 is message 12, the only one of the two with a picture.
    auto* picture = dynamic_cast<MessageSprite*>(inbox->getTable()->getCard(1)->getChildByTag(MessageTable::kPictureTag));
    ASSERT_NE(picture, nullptr);
    engine::Texture2D* placeholder = picture->getTexture();
    // Waits for the real picture, so the screenshot doesn't show the placeholder.
    ASSERT_TRUE(pumpUntil([&] { return picture->getTexture() != placeholder; }));
    frames(40);
    engine::SceneRenderer::getInstance()->install(sharedContext());
    frames(1);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/inbox_two_notices.png";
    // Only the saving is checked; the image itself is left for a person to look at.
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));
}

// The video gift card: its texts and reports per kind, the three screens that raise it, the
// video button's host action and order of leaving, and the two ways to close it without a video.
#include <algorithm>
#include <functional>

#include "ExtrasFixture.h"
#include "core/game/GameOverDef.h"
#include "core/game/GameScore.h"
#include "engine/text/LabelTTF.h"

using namespace extrastest;

namespace {

// Raises the card directly, through the hook or through a screen, then follows it by the scene's
// children, the host's calls and the queries of the reports.
class Gift : public ExtrasFixture {
protected:
    // Every label text in the card, in tree order.
    static std::vector<std::string> texts(const engine::Node* node) {
        std::vector<std::string> out;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
            if (auto* label = dynamic_cast<const engine::LabelTTF*>(n)) out.push_back(label->getString());
            for (const engine::Node* child : n->getChildren()) walk(child);
        };
        walk(node);
        return out;
    }
    // Looks at the scene's direct children and returns the first card, or null. The tests use the
    // null to prove that a card has gone.
    GiftDialog* dialogInScene() const {
        for (engine::Node* child : m_pScene->getChildren()) {
            if (auto* dialog = dynamic_cast<GiftDialog*>(child)) return dialog;
        }
        return nullptr;
    }
    // Compares whole strings, so a label that merely contains the text does not count.
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // The order of the parameters differs from that of the query: report(4, 1, 2) gives
    // "&area=4&action=2&ad_video=1". Action 1 stands for the card being shown and 2 for its video
    // button.
    static std::string report(int area, int video, int action) {
        return "&area=" + std::to_string(area) + "&action=" + std::to_string(action) +
               "&ad_video=" + std::to_string(video);
    }
};

}  // namespace

// Each kind is made, shown and tapped in one pass, with the expected reports growing from the show
// alone to the show followed by the video.
TEST_F(Gift, EachKindShowsItsTextsAndReportsItsShowAndItsVideo) {
    struct Case {
        int kind;
        std::vector<std::string> lines;
        std::string button;
        int area, video;   // area -1: no report
    };
    // Area 0 is a real area, used by kind 3, so the mark for "no report" has to be negative. Kind
    // 7 has the texts of kinds 1 and 2 but reports nothing.
    const Case cases[] = {
        {0, {"Watch videos to earn coins"}, "Watch Now", -1, 0},
        {1, {"Insufficient Coins", "Watch videos to earn coins"}, "Watch Now", 4, 1},
        {2, {"Insufficient Coins", "Watch videos to earn coins"}, "Watch Now", 6, 1},
        {3, {"Watch videos to earn more coins"}, "Keep earning", 0, 2},
        {7, {"Insufficient Coins", "Watch videos to earn coins"}, "Watch Now", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        m_reports.clear();
        host().clearCalls();
        // Made through the hook, as other screens do it. The slot returns a plain node, so the
        // cast also proves that a gift card was installed there.
        engine::Node* made = Sharer::hooks().createGiftDialog(c.kind);
        GiftDialog* dialog = dynamic_cast<GiftDialog*>(made);
        ASSERT_NE(dialog, nullptr);
        m_pScene->addChild(dialog, 10);
        EXPECT_EQ(dialog->getTouchPriority(), INT_MIN + 1);
        const std::vector<std::string> shown = texts(dialog);
        EXPECT_TRUE(has(shown, "+500"));
        for (const std::string& line : c.lines) EXPECT_TRUE(has(shown, tr(line))) << line;
        EXPECT_TRUE(has(shown, tr(c.button)));
        // Checks the absence as well: the heading may appear only for the kinds that list two
        // lines, which are 1, 2 and 7.
        EXPECT_EQ(has(shown, tr("Insufficient Coins")), c.lines.size() == 2);
        const std::vector<std::string> shownReport =
            c.area < 0 ? std::vector<std::string>{} : std::vector<std::string>{report(c.area, c.video, 1)};
        EXPECT_EQ(m_reports, shownReport);

        frames(40);   // the card has come in
        EXPECT_NEAR(dialog->getContainer()->getScale(), 1.f, 1e-3f);
        // The dimming belongs to the dialog itself and stays at 128, while the card in the
        // container comes in separately.
        EXPECT_EQ(dialog->getOpacity(), 128);
        tapNode(dialog->getMainButton());
        // The host action goes out for each kind, including 0 and 7, which send no report.
        EXPECT_EQ(actions(), (std::vector<int>{30}));
        std::vector<std::string> both = shownReport;
        if (c.area >= 0) both.push_back(report(c.area, c.video, 2));
        EXPECT_EQ(m_reports, both);
        // Checked before any frame is stepped: the tap itself removes the card.
        EXPECT_EQ(dialogInScene(), nullptr);
        frames(1);
    }
}

TEST_F(Gift, ThePlayOnPanelTheVideoAndABoostStartRaiseTheirKinds) {
    GameOverDef def;
    def.mode = 1;
    // The panel is never added to the scene, so the card has to find the running scene by itself.
    GameScore* panel = GameScore::create(&def);
    ASSERT_NE(panel, nullptr);
    panel->showVideo();
    GiftDialog* dialog = dialogInScene();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), GiftDialog::kKindPlayOn);
    dialog->Exit();
    frames(1);

    Sharer::shareApp()->showVideo();
    EXPECT_EQ(dialogInScene(), nullptr) << "after a short delay";
    // Thirty frames are about half a second, by which time the delayed card has to be there.
    frames(30);
    dialog = dialogInScene();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), GiftDialog::kKindMore);
    EXPECT_TRUE(has(texts(dialog), tr("Keep earning")));
    dialog->Exit();
    frames(1);

    // The boost start's path: the registry's slot with kind 2.
    engine::Node* boost = Sharer::hooks().createGiftDialog(GiftDialog::kKindUnlock);
    m_pScene->addChild(boost, 10, 204);
    EXPECT_EQ(static_cast<GiftDialog*>(boost)->getKind(), 2);
    // Earlier cards in this test left their own reports, so only the last one is compared.
    EXPECT_EQ(m_reports.back(), report(6, 1, 1));
}

// Both ways out must leave the same traces: no host action, the show's report alone, and the back
// key handed on to whoever listens below.
TEST_F(Gift, TheCloseButtonAndTheBackKeyCloseWithoutAVideoOrItsReport) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        m_reports.clear();
        host().clearCalls();
        // A screen below that also listens for the back key.
        int below = 0;
        // The count pointer starts null and the callback writes through it, so it has to be set
        // before the first back key is posted.
        struct Listener : engine::Ref {
            int* count = nullptr;
            void onBack(engine::Ref*) { ++*count; }
        };
        Listener* listener = new Listener();
        listener->count = &below;
        // Registered before the card exists, so the card has to get the key ahead of an older
        // observer and keep it from going further.
        UniqueNotificationCenter::getInstance()->addObserver(listener, callfuncO_selector(Listener::onBack),
                                                             kNotificationPressBackKey);
        GiftDialog* dialog = GiftDialog::create(GiftDialog::kKindPlayOn);
        m_pScene->addChild(dialog, 10);
        frames(40);
        if (back) {
            pressBack();
        } else {
            ASSERT_NE(dialog->getCloseItem(), nullptr);
            tapNode(dialog->getCloseItem());
        }
        // No frame has passed since the key or the tap, so closing cannot be left to a later step.
        EXPECT_EQ(dialogInScene(), nullptr);
        EXPECT_EQ(below, 0) << "the card took the back key";
        EXPECT_TRUE(actions().empty());
        EXPECT_EQ(m_reports, (std::vector<std::string>{report(4, 1, 1)}));
        pressBack();
        EXPECT_EQ(below, 1) << "once closed, the back key goes to the screen below again";
        // Taken out of the centre before the release, which drops the reference from new; the
        // other way round the centre could still point at a freed listener.
        UniqueNotificationCenter::getInstance()->removeAllObservers(listener);
        listener->release();
        frames(1);
    }
}

// Looks at the card from inside its own report, the one moment that shows whether the report
// precedes the removal.
TEST_F(Gift, TheVideoButtonReportsAndStopsListeningBeforeTheCardIsRemoved) {
    GiftDialog* dialog = GiftDialog::create(GiftDialog::kKindMore);
    m_pScene->addChild(dialog, 10);
    frames(40);
    // Drops the reference held by autorelease, so that leaving the scene really frees the card and
    // a late use of it would touch freed memory.
    engine::PoolManager::drain();   // the scene holds the only reference now
    std::vector<std::string> seen;
    // Runs during the tap, while the card is alive. It captures locals by reference and reads the
    // dialog, so it is removed straight after the tap.
    m_onReport = [&] {
        seen.push_back(std::string(dialog->getParent() ? "in scene" : "removed") + "," +
                       (UniqueNotificationCenter::getInstance()->hasObserver(dialog, kNotificationPressBackKey)
                            ? "listening"
                            : "deaf"));
    };
    // Exactly one observer must disappear, the card's own; a plain "fewer than before" would also
    // accept the loss of others.
    const size_t before = UniqueNotificationCenter::getInstance()->observerCount();
    tapNode(dialog->getMainButton());
    m_onReport = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"in scene,listening"})) << "the video's report goes out first";
    EXPECT_EQ(m_reports.back(), report(0, 2, 2));
    EXPECT_EQ(dialogInScene(), nullptr);
    EXPECT_EQ(UniqueNotificationCenter::getInstance()->observerCount(), before - 1);
    pressBack();   // nobody reads the freed card
    frames(2);
}

// Works on strings alone and needs no fixture, so it runs even where no GL display can be made.
// The number replaces %d, a text without it comes back unchanged, and a %s that has no value is
// left in place.
TEST(GiftText, ACountFillsTheSingleNumberOfALocalisedText) {
    EXPECT_EQ(GiftDialog::withCount("You have %d notes now.", 12), "You have 12 notes now.");
    EXPECT_EQ(GiftDialog::withCount("Il te reste %d notes, bravo %s", 1), "Il te reste 1 notes, bravo %s");
    EXPECT_EQ(GiftDialog::withCount("No number here.", 3), "No number here.");
    EXPECT_EQ(GiftDialog::withCount("%d", -4), "-4");
}

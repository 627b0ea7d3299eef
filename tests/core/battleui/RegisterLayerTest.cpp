// The battle registration screen: the name rules, what the name box's return does to the box,
// the label and the button, registering against the battle server of the local services, and
// the way home on a refusal, the back key or a screen left before its answer came.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "core/app/NotificationNames.h"
#include "core/battle/JRPC.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/battle/RegisterLayer.h"
#include "core/home/HomeFixture.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/net/HttpClient.h"
#include "engine/widgets/EditBox.h"
#include "support/BattleServerKit.h"

using namespace hometest;
using services::BattleServerModule;

namespace {

// Counts "event_register_succeed".
class RegisterWatcher : public engine::Ref {
public:
    RegisterWatcher() {
        engine::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(RegisterWatcher::heard),
                                                               kNotificationEventRegisterSucceed, nullptr);
    }
    // The watcher is a local object of a test, while the notification center is shared by the
    // whole run. It has to leave the center before it dies, or a later post of the event could be
    // delivered to an object that is gone.
    ~RegisterWatcher() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void heard(engine::Ref*) { ++posts; }
    int posts = 0;
};

}  // namespace

TEST(RegisterNameRules, EmojiAndSymbolsGoBlanksAreTrimmedAndTheIllegalCharactersRefuse) {
    const struct {
        const char* typed;
        const char* cleaned;
        bool legal;
    } cases[] = {
        {"  Bob ", "Bob", true},
        {"Al#ce", "Al#ce", false},
        {"\xC2\xA9Tom\xC2\xAE\xE2\x84\xA2", "Tom", true},             // (c) Tom (r) (tm)
        {"A\xF0\x9F\x98\x80" "B", "AB", true},                        // a four-byte emoji
        {"\xE2\x9C\x88Jet\xE2\x9E\xA1", "Jet", true},                  // symbols up to U+27A1
        {"\xE3\x8A\x99", "", true},                                    // U+3299
        {"Zo\xC3\xAB M\xC3\xBCller", "Zo\xC3\xAB M\xC3\xBCller", true},    // accents stay
        {"\xE5\xB0\x8F\xE6\x98\x8E", "\xE5\xB0\x8F\xE6\x98\x8E", true},    // Chinese stays
        {"\xE2\x9E\xA2" "ok", "\xE2\x9E\xA2" "ok", true},              // U+27A2 is past the symbols
        {"    ", "", true},
        {"\tTab\t", "\tTab\t", true},                                  // only the blank is trimmed
        {"Ab\xE4\xB8", "Ab", true},                                    // a sequence cut short at the end
        {"Ab\xF0\x9F", "Ab", true},
        {"\xFC\x80", "", true},                                        // a six-byte lead with one byte left
        {"a-b", "a-b", false},
        {"x_y 9", "x_y 9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string cleaned =
            RegisterLayer::removeLeadingAndTrailingSpaces(RegisterLayer::filterEmoji(c.typed));
        EXPECT_EQ(cleaned, c.cleaned);
        // Legality is judged on the cleaned text. An illegal character is refused and not taken
        // out, so "Al#ce" comes through the cleaning unchanged and fails here. An empty result
        // counts as legal, which is why the screen needs its own check for an empty name.
        EXPECT_EQ(RegisterLayer::isLegalString(cleaned, RegisterLayer::kIllegalChars), c.legal);
    }
    // The fixed size keeps the loop below from passing on a list that was emptied or shortened.
    EXPECT_EQ(std::string(RegisterLayer::kIllegalChars).size(), 30u);
    for (char c : std::string(RegisterLayer::kIllegalChars))
        EXPECT_FALSE(RegisterLayer::isLegalString(std::string("ab") + c, RegisterLayer::kIllegalChars)) << c;
    EXPECT_TRUE(RegisterLayer::isLegalString("#!?", "")) << "no illegal characters: everything goes";

    // The length comes from the lead byte alone. A plain letter and a stray continuation byte such
    // as 0x80 both count as one byte, and the long 0xF8 and 0xFC forms still get a length, which
    // matters for the cut-off six-byte row in the table above.
    const struct {
        unsigned char lead;
        int length;
    } leads[] = {{'a', 1}, {0x80, 1}, {0xC2, 2}, {0xE2, 3}, {0xF0, 4}, {0xF8, 5}, {0xFC, 6}, {0xFD, 6}, {0xFE, 5}};
    for (const auto& l : leads) EXPECT_EQ(RegisterLayer::utf8_char_len(l.lead), l.length) << int(l.lead);
}

class RegisterLayerTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // A skip inside the base class's SetUp ends only that function, so this one has to check
        // for the context itself before it touches the host or the scene.
        if (!sharedContext()) return;
        // A star in no_proxy is the customary way to turn off the environment's proxies for all
        // hosts, so that requests reach the local server directly.
        setenv("no_proxy", "*", 1);
        host().registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;",
                              [](const std::vector<engine::HostValue>& args) {
                                  const int code = args.at(0).asInt();
                                  // The identity given here, "device-7", is the one the server is
                                  // later asked for to prove that the registration arrived under
                                  // this device. Codes without an answer of their own get an empty
                                  // string.
                                  return engine::HostValue(code == 16 ? "3" : code == NativeQueryCode::kUniqueId ? "device-7" : "");
                              });
        launch();
        // The profile is a process-wide singleton. Starting from a new one keeps a user id from an
        // earlier test from passing for the result of this one.
        PlayerManager::destroyInstance();
        PlayerManager::getInstance()->init();
        // The server must be running before its address and signature are handed to JRPC. If the
        // start fails, the assertion leaves SetUp and the test body is not run.
        ASSERT_TRUE(m_battle.start());
        JRPC::init(m_battle.baseUrl());
        JRPC::setSignature(m_battle.signature());
        // The board behind the screen, as the battle board puts it there.
        m_pBoard = engine::Layer::create();
        scene()->addChild(m_pBoard, 0, RegisterLayer::kBoardTag);
        m_pLayer = RegisterLayer::create();
        scene()->addChild(m_pLayer, 10);
        frames(1);
    }
    void TearDown() override {
        if (sharedContext()) {
            // The order matters. An answer still held by the script would keep its request
            // pending, so faults are cleared first, then frames are pumped until nothing is
            // pending, and only then is the client destroyed. The address, signature and profile
            // are shared state and are reset for the next test.
            m_battle.script().clearFaults();
            pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; });
            engine::HttpClient::destroyInstance();
            JRPC::hideLock();
            JRPC::init("");
            JRPC::setSignature("");
            PlayerManager::destroyInstance();
        }
        HomeFixture::TearDown();
    }

    // Typed into the box and the keyboard's return key pressed.
    void typeAndReturn(const std::string& text) {
        // setText replaces what was in the box, so repeated calls in one test do not add up. The
        // newline stands for the return key and sets off the cleaning and the legality check.
        engine::EditBox* box = m_pLayer->getNameBox();
        box->setText(text);
        ASSERT_TRUE(box->attachWithIME());
        box->insertText("\n");
    }
    bool onScene(const engine::Node* node) const {
        // Only the pointer values are compared and the node itself is not touched, so this may be
        // asked about a layer the scene has already let go.
        for (engine::Node* child : scene()->getChildren())
            if (child == node) return true;
        return false;
    }
    bool wentHome() const {
        return !onScene(m_pLayer) && !onScene(m_pBoard) && home() && home()->getZOrder() == HomeLayer::kZOrder;
    }

    battletest::BattleServer m_battle;
    engine::Node* m_pBoard = nullptr;
    RegisterLayer* m_pLayer = nullptr;
};

TEST_F(RegisterLayerTest, ReturnCleansTheNameAndOnlyALegalOneEnablesTheButton) {
    SpriteButton* button = m_pLayer->getRegisterButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(m_pLayer->getIllegalLabel(), nullptr);
    EXPECT_FALSE(button->isEnabled()) << "off until a name is accepted";
    EXPECT_EQ(m_pLayer->getNameBox()->getMaxLength(), RegisterLayer::kMaxNameLength);
    EXPECT_EQ(m_pLayer->getNameBox()->getReturnType(), engine::EditBoxReturnType::Done);

    typeAndReturn("  Bob ");
    EXPECT_EQ(m_pLayer->getNameBox()->getText(), "Bob");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(m_pLayer->getName(), "Bob");

    // A refused name has two effects, the label and the disabled button. The legal name that
    // follows must undo both.
    typeAndReturn("Bo#b");
    EXPECT_TRUE(m_pLayer->getIllegalLabel()->isVisible());
    EXPECT_FALSE(button->isEnabled());
    typeAndReturn("Bobby");
    EXPECT_FALSE(m_pLayer->getIllegalLabel()->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(m_pLayer->getName(), "Bobby");

    // Blanks trim down to an empty name, which is a third state: the button is off as for an
    // illegal name, but the label stays hidden because no illegal character was typed.
    typeAndReturn("   ");
    EXPECT_EQ(m_pLayer->getNameBox()->getText(), "");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(m_pLayer->getIllegalLabel()->isVisible());
}

TEST_F(RegisterLayerTest, RegisterWithoutANameAsksForOneAndSendsNothing) {
    // The handler is called directly because the button is still disabled before a name has been
    // accepted.
    m_pLayer->onRegister(nullptr);
    EXPECT_NE(PromptTips::getShown(kTipsEnterName), nullptr);
    frames(10);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdRegister), 0);
    EXPECT_TRUE(onScene(m_pLayer));
}

TEST_F(RegisterLayerTest, ARegisteredNameGivesTheProfileItsIdAndLetsTheBoardGoOn) {
    RegisterWatcher watcher;
    typeAndReturn("Marta");
    tapNode(m_pLayer->getRegisterButton());
    EXPECT_FALSE(m_pLayer->getRegisterButton()->isEnabled()) << "one request per press";
    // The layer leaving the scene is the sign that the answer has been handled, so the profile may
    // be read from here on.
    ASSERT_TRUE(pumpFramesUntil([&] { return !onScene(m_pLayer); }));
    EXPECT_EQ(m_battle.requestCount(kBattleCmdRegister), 1);
    PlayerManager* profile = PlayerManager::getInstance();
    EXPECT_GT(profile->getUserId(), 0);
    EXPECT_EQ(profile->getUserName(), "Marta");
    EXPECT_EQ(profile->getCup(), PlayerManager::kNewUserCups);
    EXPECT_EQ(profile->getCoin(), PlayerManager::kNewUserCoins);
    EXPECT_EQ(profile->getEnergy(), PlayerManager::kNewUserLives);
    EXPECT_EQ(watcher.posts, 1);
    EXPECT_TRUE(onScene(m_pBoard)) << "the board goes on";

    // The server knows this device by the name now.
    services::BattleRooms::Player player;
    ASSERT_TRUE(m_battle.rooms().playerByHardId("device-7", player));
    EXPECT_EQ(player.nId, profile->getUserId());
    EXPECT_EQ(player.strName, "Marta");
}

TEST_F(RegisterLayerTest, ARefusalOrAnAnswerWithoutAnIdGoesHomeAndRemovesTheBoard) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The first round is refused by the server. The second gets code 0, but its userid is the
        // text "12" and not a number, which must count as no id at all. Both rounds have to end
        // the same way.
        if (attempt == 0) {
            m_battle.battle().refuse(kBattleCmdRegister, -3, 1);
        } else {
            m_battle.battle().answerWith(kBattleCmdRegister, "{\"code\":0,\"userid\":\"12\"}", 1);
            // The first round took both the board and the screen off the scene, so the second
            // needs a new pair.
            m_pBoard = engine::Layer::create();
            scene()->addChild(m_pBoard, 0, RegisterLayer::kBoardTag);
            m_pLayer = RegisterLayer::create();
            scene()->addChild(m_pLayer, 10);
            frames(1);
        }
        typeAndReturn("Marta");
        m_pLayer->onRegister(nullptr);
        ASSERT_TRUE(pumpFramesUntil([&] { return !onScene(m_pLayer); }));
        EXPECT_TRUE(wentHome());
        // The profile must stay without an id, even in the second round, where the answer did
        // carry the digits.
        EXPECT_EQ(PlayerManager::getInstance()->getUserId(), PlayerManager::kNoUserId);
    }
}

TEST_F(RegisterLayerTest, TheBackKeyGoesHomeAndAnAnswerAfterwardsStillKeepsThePlayer) {
    RegisterWatcher watcher;
    m_battle.script().hold(BattleServerModule::route(kBattleCmdRegister));
    typeAndReturn("Marta");
    m_pLayer->onRegister(nullptr);
    // The back key must come while the request is in flight. Waiting until the server holds it
    // rules out a press before the request was sent.
    ASSERT_TRUE(pumpFramesUntil(
        [&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdRegister)) == 1; }));
    backKey();
    EXPECT_TRUE(wentHome());
    // Kept so that the end of the test can tell this home screen from a second one built by the
    // late answer.
    HomeLayer* shown = home();
    frames(2);   // the screen is let go by the scene; the pending answer keeps it

    m_battle.script().release(BattleServerModule::route(kBattleCmdRegister));
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    frames(2);
    EXPECT_GT(PlayerManager::getInstance()->getUserId(), 0) << "the server registered the player";
    // The late answer still fills in the profile, but the event is not posted, since the board
    // that would go on was removed with the back key.
    EXPECT_EQ(watcher.posts, 0) << "no board waits for it any more";
    EXPECT_EQ(home(), shown);
    EXPECT_EQ(childrenTagged(HomeLayer::kTag), 1u);
}

// One receiver per post: the newest matching observation, with filters and changes during a post.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"

using engine::Ref;

namespace {

// Records the names of the screens a post reached, in order, across all screens.
std::vector<std::string>* s_pReached = nullptr;

// An observer that adds its name to the list behind s_pReached whenever a post reaches it. The
// list is shared by all screens, so its order shows which screen received which post. s_pReached
// must be set before a handler runs, which the fixture does.
class Screen : public Ref {
public:
    explicit Screen(std::string name) : m_sName(std::move(name)) {}
    // Records first and removes itself afterwards, so the removal happens while the centre is
    // still inside postNotification.
    void onBack(Ref* object) {
        s_pReached->push_back(m_sName);
        m_pLastObject = object;
        if (m_pCloseOnBack) m_pCloseOnBack->removeObserver(this, kNotificationPressBackKey);
    }
    // The suffix tells this handler from onBack in the shared list.
    void onOther(Ref*) { s_pReached->push_back(m_sName + ":other"); }

    std::string m_sName;
    // Kept as a bare address, neither retained nor read, so tests may post a pointer that leads to
    // no object.
    Ref* m_pLastObject = nullptr;
    UniqueNotificationCenter* m_pCloseOnBack = nullptr;  // closes itself when it handles the key
};

class UniqueNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_pReached = &m_reached;
        m_pCentre = new UniqueNotificationCenter();
    }
    void TearDown() override {
        // Gives up the reference from new. TearDown runs before the fixture's members are
        // destroyed, so the screens are still alive at this point.
        m_pCentre->release();
        s_pReached = nullptr;
    }
    void back(Ref* object = nullptr) { m_pCentre->postNotification(kNotificationPressBackKey, object); }
    // The order of these calls sets the priority: the screen observed last is asked first. A null
    // filter accepts any object.
    void observe(Screen& screen, Ref* filter = nullptr) {
        m_pCentre->addObserver(&screen, callfuncO_selector(Screen::onBack), kNotificationPressBackKey, filter);
    }

    std::vector<std::string> m_reached;
    UniqueNotificationCenter* m_pCentre = nullptr;
    Screen m_home{"home"}, m_settings{"settings"}, m_popup{"popup"};
};

}  // namespace

// Four posts yield three names: the last one finds no observer left and does nothing.
TEST_F(UniqueNotificationCenterTest, BackKeyReachesTheNewestAndRemovingItExposesThePrevious) {
    observe(m_home);
    observe(m_settings);
    observe(m_popup);
    back();
    m_pCentre->removeObserver(&m_popup, kNotificationPressBackKey);
    back();
    // Takes out every observation of this one target; home stays registered and receives the next
    // post.
    m_pCentre->removeAllObservers(&m_settings);
    back();
    m_pCentre->removeObserver(&m_home, kNotificationPressBackKey);
    back();
    EXPECT_EQ(m_reached, (std::vector<std::string>{"popup", "settings", "home"}));
}

TEST_F(UniqueNotificationCenterTest, AddingAgainKeepsOneObservationAndMovesItToTheTop) {
    observe(m_home);
    observe(m_settings);
    // Home is now newer than settings. Had it kept its old place, the first post would have
    // reached settings.
    observe(m_home);
    EXPECT_EQ(m_pCentre->observerCount(), 2u);
    back();
    m_pCentre->removeObserver(&m_home, kNotificationPressBackKey);
    EXPECT_FALSE(m_pCentre->hasObserver(&m_home, kNotificationPressBackKey)) << "no second copy left behind";
    back();
    EXPECT_EQ(m_reached, (std::vector<std::string>{"home", "settings"}));
}

TEST_F(UniqueNotificationCenterTest, OtherNamesAndFiltersPassTheWalkOnToOlderObservers) {
    engine::Integer x(1), y(2);
    observe(m_home);
    // Newer than home, but it accepts only a post that carries x or no object at all.
    observe(m_settings, &x);
    m_pCentre->addObserver(&m_popup, callfuncO_selector(Screen::onOther), "other", nullptr);
    back(&x);        // the filter matches
    back();          // no object passes any filter
    back(&y);        // the filter refuses: the walk goes on to home
    m_pCentre->postNotification("other");
    m_pCentre->postNotification("nobody listens");
    EXPECT_EQ(m_reached, (std::vector<std::string>{"settings", "settings", "home", "popup:other"}));
    // Home received only the third post, the one carrying y.
    EXPECT_EQ(m_home.m_pLastObject, &y);
}

TEST_F(UniqueNotificationCenterTest, ObserverClosingItselfInItsHandlerLeavesTheNextPostToThePrevious) {
    observe(m_home);
    observe(m_popup);
    // Popup unregisters during the first post. That post must still end with popup: if it went on
    // to home, the list would read popup, home, home.
    m_popup.m_pCloseOnBack = m_pCentre;
    back();
    back();
    EXPECT_EQ(m_reached, (std::vector<std::string>{"popup", "home"}));
}

TEST_F(UniqueNotificationCenterTest, RawIntegerObjectIsHandedOnButNeverRead) {
    // Not a pointer to anything: ASan would report any read through it.
    Ref* raw = reinterpret_cast<Ref*>(static_cast<intptr_t>(0x10));
    // Forces the centre to compare the posted object with a filter. The two differ by address, so
    // settings is passed over and home gets the raw value unchanged.
    engine::Integer filter(5);
    observe(m_home);
    observe(m_settings, &filter);
    back(raw);
    EXPECT_EQ(m_reached, (std::vector<std::string>{"home"}));
    EXPECT_EQ(m_home.m_pLastObject, raw);
}

TEST_F(UniqueNotificationCenterTest, ObserverWithoutTargetOrSelectorIsRefused) {
    engine::ScopedLogCapture capture;
    m_pCentre->addObserver(nullptr, callfuncO_selector(Screen::onBack), kNotificationPressBackKey);
    m_pCentre->addObserver(&m_home, nullptr, kNotificationPressBackKey);
    EXPECT_EQ(m_pCentre->observerCount(), 0u);
    // One message for each refused observer.
    EXPECT_EQ(capture.count(), 2u);
    back();
    EXPECT_TRUE(m_reached.empty());
}

// The singleton registry deletes what is still registered, once each, in registration order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/CSingleton.h"

namespace {

// Records the order in which probe destructors run, to show what the singleton registry deletes
// and when. Each probe registers on its first getInstance call and adds its name here when it
// dies. The fixture empties the registry around each test, because registry, instance pointers and
// this list outlive a single test.
std::vector<std::string> g_deleted;

class FirstProbe : public CSingleton<FirstProbe> {
public:
    ~FirstProbe() override { g_deleted.push_back("first"); }
};

class SecondProbe : public CSingleton<SecondProbe> {
public:
    ~SecondProbe() override { g_deleted.push_back("second"); }
};

// Its destructor takes another singleton down with it.
class OwnerProbe : public CSingleton<OwnerProbe> {
public:
    // Writes its name before it destroys the other probe, so the list shows owner ahead of second.
    ~OwnerProbe() override {
        g_deleted.push_back("owner");
        SecondProbe::destroyInstance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the list is cleared, as leftover probes write their names while being
        // deleted.
        CSingletonBase::destroyAllInstances();
        g_deleted.clear();
    }
    void TearDown() override { CSingletonBase::destroyAllInstances(); }
};

TEST_F(SingletonTest, CleanupDeletesEachRegisteredInstanceOnceInOrder) {
    FirstProbe* first = FirstProbe::getInstance();
    EXPECT_EQ(FirstProbe::getInstance(), first);
    SecondProbe::getInstance();
    EXPECT_EQ(CSingletonBase::instanceCount(), 2u);

    CSingletonBase::destroyAllInstances();
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"first", "second"}));
    // The pointer has to be reset along with the deletion; otherwise the next getInstance would
    // return the deleted object.
    EXPECT_EQ(CSingleton<FirstProbe>::m_pInstance, nullptr);
    EXPECT_EQ(CSingleton<SecondProbe>::m_pInstance, nullptr);
    EXPECT_EQ(CSingletonBase::instanceCount(), 0u);

    // The registry is usable again afterwards.
    EXPECT_NE(FirstProbe::getInstance(), nullptr);
    EXPECT_EQ(CSingletonBase::instanceCount(), 1u);
}

TEST_F(SingletonTest, AnInstanceDeletedEarlyIsNotDeletedAgain) {
    FirstProbe::getInstance();
    SecondProbe::getInstance();
    FirstProbe::destroyInstance();
    EXPECT_EQ(CSingleton<FirstProbe>::m_pInstance, nullptr);
    // Early deletion also takes the instance off the registry, so the count falls from 2 to 1 and
    // the cleanup finds only the second probe.
    EXPECT_EQ(CSingletonBase::instanceCount(), 1u);
    CSingletonBase::destroyAllInstances();
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SingletonTest, ADestructorThatDeletesAnotherSingletonDuringCleanupCausesNoDoubleDelete) {
    // Registered as owner, second, first. Deleting the owner removes second from the registry in
    // the middle of the cleanup, which must neither delete it again nor skip the first probe
    // behind it.
    OwnerProbe::getInstance();
    SecondProbe::getInstance();
    FirstProbe::getInstance();
    CSingletonBase::destroyAllInstances();
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"owner", "second", "first"}));
    EXPECT_EQ(CSingletonBase::instanceCount(), 0u);
}

}  // namespace

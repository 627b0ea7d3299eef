// Libraries opened on first use: found once for every thread, or refused with one log line.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/LazyLibrary.h"
#include "engine/base/Log.h"

using namespace engine;

// Checks LazyLibrary against the system's maths library: nothing is opened until the first
// symbol() call, eight threads making that call together get the same address, and a missing
// library or function gives null and one log line.
TEST(LazyLibrary, OpensOnFirstUseOnceForEveryThread) {
    LazyLibrary maths("maths", {"libm.so.6"});
    EXPECT_FALSE(maths.isLoaded());
    std::vector<std::thread> callers;
    std::vector<void*> found(8, nullptr);
    // i is captured by value because the loop moves on; each thread writes only its own element,
    // so no lock is needed.
    for (size_t i = 0; i < found.size(); ++i) callers.emplace_back([&, i] { found[i] = maths.symbol("cos"); });
    for (std::thread& t : callers) t.join();
    EXPECT_TRUE(maths.isLoaded());
    for (void* f : found) EXPECT_EQ(f, found[0]);
    ASSERT_NE(found[0], nullptr);
    EXPECT_DOUBLE_EQ(reinterpret_cast<double (*)(double)>(found[0])(0.0), 1.0);
}

TEST(LazyLibrary, AMissingLibraryOrFunctionIsRefusedAndLogged) {
    ScopedLogCapture logs;
    // The first name can be opened, so the refusal shows that one missing name fails the whole
    // list.
    LazyLibrary missing("nothing", {"libm.so.6", "libmarivel-not-there.so.9"});
    EXPECT_FALSE(missing.load());
    EXPECT_EQ(missing.symbol("cos"), nullptr);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(logs.count("libmarivel-not-there.so.9"), 1u);

    LazyLibrary maths("maths", {"libm.so.6"});
    EXPECT_EQ(maths.symbol("no_such_function_here"), nullptr);
    EXPECT_EQ(logs.count("no_such_function_here"), 1u);
}

// The viewer kit's list of browser-host objects and FEDISPOSE, which releases what
// is left in it when the program ends.

#include "platform/viewerkit/FeDispose.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;

TEST(FeDispose, ReleasesWhatIsLeftOnceAndEmptiesTheList)
{
    // Nothing ever registered, and an empty list: nothing to do, nothing breaks.
    FEDISPOSE();
    EXPECT_EQ(objectq::Count(), 0u);

    std::map<int, int> released;
    auto releaser = [&released](int thread) { return [&released, thread] { ++released[thread]; }; };
    EXPECT_TRUE(objectq::Add(3, releaser(3)));
    EXPECT_TRUE(objectq::Add(7, releaser(7)));
    EXPECT_TRUE(objectq::Add(9, releaser(9)));
    EXPECT_FALSE(objectq::Add(3, releaser(-3))) << "one entry per thread";
    // A viewer that released its own support takes it out: FEDISPOSE leaves it alone.
    EXPECT_TRUE(objectq::Remove(9));
    EXPECT_FALSE(objectq::Remove(9));
    EXPECT_TRUE(objectq::Contains(7));
    EXPECT_EQ(objectq::Count(), 2u);

    const std::size_t callsBefore = FeDisposeCallCount();
    FEDISPOSE();
    EXPECT_EQ(released, (std::map<int, int>{{3, 1}, {7, 1}}));
    EXPECT_EQ(objectq::Count(), 0u);
    FEDISPOSE();
    EXPECT_EQ(released, (std::map<int, int>{{3, 1}, {7, 1}}));
    EXPECT_EQ(FeDisposeCallCount() - callsBefore, 2u);
}

// A release may ask the list something (a host checking whether it is still
// recorded): it runs outside the list's lock.
TEST(FeDispose, AReleaseMayUseTheList)
{
    bool stillRecorded = true;
    objectq::Add(1, [&stillRecorded] { stillRecorded = objectq::Contains(1); });
    FEDISPOSE();
    EXPECT_FALSE(stillRecorded);
}

// The scoped guard: the lock is held from the guard's construction to the end of its
// scope, on every way out of the scope.
#include <gtest/gtest.h>

#include <thread>

#include "platform/CCriticalSectionGuard.h"

namespace {

// Whether another thread could take the lock now (the lock is recursive, so this thread cannot tell).
bool FreeForAnotherThread(CCriticalSection& cs)
{
    bool bTaken = false;
    std::thread other([&] {
        bTaken = cs.TryLock() == TRUE;
        if (bTaken)
            cs.Unlock();
    });
    other.join();
    return bTaken;
}

// Returns early from inside the guarded scope when bEarly is set.
int GuardedReturn(CCriticalSection& cs, bool bEarly, bool& bHeldInside)
{
    CCriticalSectionGuard guard(cs);
    bHeldInside = !FreeForAnotherThread(cs);
    if (bEarly)
        return 1;
    return 2;
}

} // namespace

TEST(CCriticalSectionGuard, HoldsTheLockUntilEveryReturn)
{
    for (bool bEarly : {true, false}) {
        SCOPED_TRACE(bEarly ? "early return" : "last return");
        CCriticalSection cs;
        bool bHeldInside = false;
        EXPECT_EQ(GuardedReturn(cs, bEarly, bHeldInside), bEarly ? 1 : 2);
        EXPECT_TRUE(bHeldInside);
        EXPECT_TRUE(FreeForAnotherThread(cs));
    }
}

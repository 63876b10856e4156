// CWipeOnExit: what held a secret is overwritten when the scope ends, texts on the heap and a
// character buffer alike, on whatever return; the memory of the process then holds no copy.
#include <gtest/gtest.h>

#include <cstring>

#include "sarnic/core/CWipeOnExit.h"
#include "support/MemoryCopies.h"

namespace {

// Long enough for the heap; looked for by its end, which a freed block keeps.
const char* const WIPETEST_SECRET = "wipe-test-a-secret-the-scope-must-not-leave";
const char* const WIPETEST_END = "the-scope-must-not-leave";

// Copies the secret into a text and a buffer, as a caller of the settings does, and returns
// early from inside the guard's scope.
int WipeTestCopyAndReturn(bool bWipe, CString* pKept)
{
    CString sText(WIPETEST_SECRET);
    char szBuffer[64] = {};
    std::memcpy(szBuffer, WIPETEST_SECRET, std::strlen(WIPETEST_SECRET));
    if (bWipe) {
        CWipeOnExit wipeText{&sText};
        CWipeOnExit wipeBuffer(szBuffer, sizeof(szBuffer));
        return sText.GetLength() + (int)std::strlen(szBuffer);
    }
    // Without the guard: the text's block goes back to the allocator as it is. It is wiped
    // here, after the count, so that the next case starts clean.
    *pKept = sText;
    return sText.GetLength();
}

} // namespace

TEST(CWipeOnExit, LeavesNoCopyOfWhatItWasGiven)
{
    EXPECT_EQ(CountCopiesInMemory("never-copied-anywhere-at-all-xyz"), 0);
    CString sKept;
    EXPECT_GT(WipeTestCopyAndReturn(true, &sKept), 0);
    EXPECT_EQ(CountCopiesInMemory(WIPETEST_END), 0);
    // The scan sees a copy that is left: the one kept here.
    EXPECT_GT(WipeTestCopyAndReturn(false, &sKept), 0);
    EXPECT_GE(CountCopiesInMemory(WIPETEST_END), 1);
    sKept.SecureEmpty();
}

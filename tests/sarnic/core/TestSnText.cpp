/*
 * Checks that a text is cut at its first separator, which goes to neither half: "a\nb\nc" gives
 * "a" and "b\nc". Without a separator the whole text comes before and nothing after.
 */
#include <gtest/gtest.h>

#include "sarnic/core/SnText.h"

TEST(SnText, SplitsAtTheFirstOccurrence)
{
    struct Case {
        const char* pszText;
        char ch;
        const char* pszBefore;
        const char* pszAfter;
    };
    const Case aCases[] = {
        {"ROW1 1 2", ' ', "ROW1", "1 2"},
        {"ROW1", ' ', "ROW1", ""},
        {" lead", ' ', "", "lead"},
        {"a\nb\nc", '\n', "a", "b\nc"},
        {"", '\n', "", ""},
        {"end\n", '\n', "end", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(TextBeforeChar(c.pszText, c.ch), c.pszBefore);
        EXPECT_EQ(TextAfterChar(c.pszText, c.ch), c.pszAfter);
    }
}

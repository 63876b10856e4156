// The clipboard's text in the game's code page: the round trip through the desktop's UTF-8,
// an empty clipboard and one that refuses the text. Headless, the in-memory clipboard serves.
#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "platform/ClipboardTest.h"
#include "platform/System.h"

TEST(Clipboard, KeepsTextsInTheGamesCodePage)
{
    UseMemoryClipboard(TRUE);
    CString sText;
    EXPECT_FALSE(GetClipboardText(sText));
    struct Case {
        UINT nCodePage;
        const char* pszText;
    };
    const Case aCases[] = {{1252, "caf\xE9"}, {932, "\x93\xFA\x96\x7B"}, {949, "\xC7\xD1"}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nCodePage);
        SetActiveCodePage(c.nCodePage);
        ASSERT_TRUE(SetClipboardText(c.pszText));
        ASSERT_TRUE(GetClipboardText(sText));
        EXPECT_STREQ(sText, c.pszText);
    }
    // Set in Shift-JIS, read in 1252: the page lacks the characters.
    SetActiveCodePage(932);
    ASSERT_TRUE(SetClipboardText("a\x93\xFA"));
    SetActiveCodePage(1252);
    ASSERT_TRUE(GetClipboardText(sText));
    EXPECT_STREQ(sText, "a?");
    // A clipboard that refuses keeps what it had.
    SetMemoryClipboardRefuses(TRUE);
    EXPECT_FALSE(SetClipboardText("new"));
    ASSERT_TRUE(GetClipboardText(sText));
    EXPECT_STREQ(sText, "a?");
    UseMemoryClipboard(FALSE);
}

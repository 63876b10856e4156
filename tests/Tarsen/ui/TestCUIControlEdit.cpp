// The single-line edit: the key table, the maximum length on every path, the history and
// Escape, the scroll that keeps the caret in the frame, the clipboard, the owner screen's
// focus calls, the input method's text, double-byte pairs and the drawing.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/EditFixture.h"
#include "support/VideoFixture.h"

namespace {

class CUIControlEditTest : public CEditTest {};

// Valid Shift-JIS: every lead byte followed by a trail byte, no lead byte alone.
bool IsValidShiftJis(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsDBCSLeadByte((BYTE)s[i]))
            continue;
        if (i + 1 >= s.size() || (BYTE)s[i + 1] < 0x40)
            return false;
        ++i;
    }
    return true;
}

} // namespace

TEST(CUIControlEdit, KeyTableGivesTheByteOfEachKey)
{
    struct Case {
        const char* pszName;
        WORD nCase, nKind;
        BOOL bShift, bCaps;
        SHORT nKey;
        int nByte;
    };
    const Case aCases[] = {
        {"a letter, case 0", 0, 0, FALSE, FALSE, 'A', 'a'},
        {"Shift, case 0", 0, 0, TRUE, FALSE, 'A', 'A'},
        {"Caps Lock, case 0", 0, 0, FALSE, TRUE, 'Q', 'Q'},
        {"Caps Lock and Shift, case 0", 0, 0, TRUE, TRUE, 'Q', 'q'},
        {"case 2 is lower", 2, 0, TRUE, FALSE, 'Z', 'z'},
        {"case 1 is upper", 1, 0, FALSE, FALSE, 'Z', 'Z'},
        {"kind 2 refuses letters", 0, 2, FALSE, FALSE, 'A', -1},
        {"kind 2 refuses blanks", 0, 2, FALSE, FALSE, VK_SPACE, -1},
        {"a blank", 0, 0, FALSE, FALSE, VK_SPACE, ' '},
        {"kind 2 takes digits", 0, 2, FALSE, FALSE, '7', '7'},
        {"Shift+1", 0, 0, TRUE, FALSE, '1', '!'},
        {"Shift+0", 0, 0, TRUE, FALSE, '0', ')'},
        {"keypad 5", 0, 0, FALSE, FALSE, VK_NUMPAD0 + 5, '5'},
        {"keypad Shift+9 as the digit row", 0, 0, TRUE, FALSE, VK_NUMPAD0 + 9, '('},
        {"keypad *", 0, 0, FALSE, FALSE, VK_MULTIPLY, '*'},
        {"keypad +", 0, 0, FALSE, FALSE, VK_ADD, '+'},
        {"keypad -", 0, 0, FALSE, FALSE, VK_SUBTRACT, '-'},
        {"keypad .", 0, 0, FALSE, FALSE, VK_DECIMAL, '.'},
        {"keypad /", 0, 0, FALSE, FALSE, VK_DIVIDE, '/'},
        {"the separator key types nothing", 0, 0, FALSE, FALSE, 0x6C, -1},
        {"; and :", 0, 0, TRUE, FALSE, 0xBA, ':'},
        {"backquote", 0, 0, FALSE, FALSE, 0xC0, '`'},
        {"tilde", 0, 0, TRUE, FALSE, 0xC0, '~'},
        {"backslash", 0, 0, FALSE, FALSE, 0xDC, '\\'},
        {"bar", 0, 0, TRUE, FALSE, 0xDC, '|'},
        {"quote", 0, 2, FALSE, FALSE, 0xDE, '\''},
        {"double quote", 0, 0, TRUE, FALSE, 0xDE, '"'},
        {"F5 types nothing", 0, 0, FALSE, FALSE, 0x74, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CUIControlEdit::KeyToByte(c.nKey, c.bShift, c.bCaps, c.nCase, c.nKind), c.nByte);
    }
}

TEST_F(CUIControlEditTest, EveryPathKeepsTheMaximumLength)
{
    CUIControlEdit& edit = *Edit(); // 8 bytes, "Hello"
    Focus(&edit);
    EXPECT_EQ(m_screen.m_aCalls, (std::vector<std::string>{"set 0"}));
    EXPECT_EQ(edit.GetCaret(), 5);
    Type("abcd");
    EXPECT_STREQ(edit.GetText(), "Helloabc");
    Type("1;");
    EXPECT_STREQ(edit.GetText(), "Helloabc");

    edit.SetText("Hel");
    EXPECT_EQ(edit.GetCaret(), 3);
    Key(VK_HOME);
    SetClipboardText("12\x01" "34567");
    Shifted(VK_INSERT);
    EXPECT_STREQ(edit.GetText(), "12345Hel"); // control byte gone, cut to the room left
    EXPECT_EQ(edit.GetCaret(), 0);            // a paste leaves the caret
    Type("9");
    Shifted(0xBB);
    Ctrl('V');
    EXPECT_STREQ(edit.GetText(), "12345Hel"); // digits and punctuation are refused too

    // A pair that would overflow the last byte of room stays out whole.
    DoubleByte(TRUE);
    edit.SetText("Hello12");
    SetClipboardText(EDIT_SJIS_A);
    Ctrl('V');
    EXPECT_STREQ(edit.GetText(), "Hello12");
}

TEST_F(CUIControlEditTest, EscapeRestoresTheTextOfTheStartAfterReturnsFilledTheHistory)
{
    CUIControlEdit& edit = *Edit(EDIT_CHAT);
    edit.m_nHistoryCount = 10;
    edit.m_bReleaseOnReturn = 0;
    edit.SetText("go");
    Focus(&edit);
    Type("a");
    Key(VK_RETURN);
    Type("b");
    Key(VK_RETURN);
    Key(VK_RETURN); // the same line again is not stored twice
    EXPECT_EQ(static_cast<CRecordingEdit&>(edit).m_aLines, (std::vector<std::string>{"goa", "goab", "goab"}));
    EXPECT_STREQ(edit.m_aHistory[0], "goab");
    EXPECT_STREQ(edit.m_aHistory[1], "goa");
    EXPECT_TRUE(edit.m_aHistory[2].IsEmpty());
    Key(VK_ESCAPE);
    EXPECT_STREQ(edit.GetText(), "go");
    EXPECT_FALSE(edit.IsEditing());
    EXPECT_EQ(edit.GetCaret(), -1);
    EXPECT_EQ(Manager().m_pCapture, nullptr);
    EXPECT_EQ(m_screen.m_aCalls.back(), "kill");
}

TEST_F(CUIControlEditTest, UpAndDownStepThroughTheHistory)
{
    CUIControlEdit& edit = *Edit(EDIT_CHAT);
    edit.m_nHistoryCount = 10;
    edit.m_aHistory[0] = "zero";
    edit.m_aHistory[1] = "one";
    edit.m_aHistory[2] = "two";
    Focus(&edit);
    struct Step {
        SHORT nKey;
        const char* pszText;
        BYTE nIndex;
    };
    const Step aSteps[] = {{VK_DOWN, "", 1},     {VK_UP, "one", 2},  {VK_UP, "two", 3},
                           {VK_UP, "two", 3},    {VK_DOWN, "one", 2}, {VK_DOWN, "zero", 1},
                           {VK_DOWN, "zero", 1}};
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.pszText);
        Key(s.nKey);
        EXPECT_STREQ(edit.GetText(), s.pszText);
        EXPECT_EQ(edit.m_nHistoryIndex, s.nIndex);
        EXPECT_EQ(edit.GetCaret(), (LONG)strlen(s.pszText));
    }
    // Return with the base count of 1 keeps the last line only.
    CUIControlEdit& name = *Edit();
    Focus(&name);
    Key(VK_RETURN);
    EXPECT_STREQ(name.m_aHistory[0], "Hello");
    EXPECT_EQ(Manager().m_pCapture, nullptr);
}

TEST_F(CUIControlEditTest, ALongTextKeepsTheCaretInsideTheFrame)
{
    CUIControlEdit& edit = *Edit(EDIT_CHAT);
    const std::string sLong(30, 'x'); // 300 pixels in a frame of 98
    edit.SetText(sLong.c_str());
    Focus(&edit);
    auto shownWidth = [&edit] { return 10 * (edit.GetCaret() - edit.GetFirstVisible()); };
    EXPECT_EQ(edit.GetCaret(), 30);
    EXPECT_EQ(edit.GetFirstVisible(), 21); // 9 characters: 90 of the 98 pixels
    EXPECT_LT(shownWidth(), 98);
    Key(VK_HOME);
    EXPECT_EQ(edit.GetFirstVisible(), 0);
    EXPECT_EQ(edit.GetCaret(), 0);
    for (int i = 0; i < 15; ++i)
        Key(VK_RIGHT);
    EXPECT_EQ(edit.GetCaret(), 15);
    EXPECT_LT(shownWidth(), 98);
    for (int i = 0; i < 12; ++i)
        Key(VK_LEFT);
    EXPECT_EQ(edit.GetFirstVisible(), 3); // the first visible follows a caret passing it
    Key(VK_END);
    EXPECT_EQ(edit.GetFirstVisible(), 21);
    // A click in the frame puts the caret on the character under it: 25 pixels in is the
    // third character from the first visible one.
    Manager().OnLButtonDown(POINT{10 + 5 + 25, 300 + 5 + 5});
    EXPECT_EQ(edit.GetCaret(), 23);
}

TEST_F(CUIControlEditTest, ClicksStartAndEndEditingAndTellTheScreen)
{
    CUIControlEdit& chat = *Edit(EDIT_CHAT); // restores on a click outside
    chat.SetText("old");
    Manager().OnLButtonDown(POINT{20, 310});
    ASSERT_TRUE(chat.IsEditing());
    EXPECT_EQ(Manager().m_pCapture, &chat);
    Type("er");
    Manager().OnLButtonDown(POINT{390, 390}); // outside: the text of the start comes back
    EXPECT_FALSE(chat.IsEditing());
    EXPECT_STREQ(chat.GetText(), "old");
    EXPECT_EQ((std::vector<std::string>{"set 0", "kill"}), m_screen.m_aCalls);

    CUIControlEdit& name = *Edit(); // keeps its text
    Manager().OnLButtonDown(POINT{20, 20});
    Type("x");
    Manager().OnRButtonDown(POINT{390, 390});
    EXPECT_FALSE(name.IsEditing());
    EXPECT_STREQ(name.GetText(), "Hellox");
}

TEST_F(CUIControlEditTest, CopiesThePastesAndIgnoresModifiedKeys)
{
    CUIControlEdit& edit = *Edit(EDIT_CHAT);
    edit.SetText("copy me");
    Focus(&edit);
    Ctrl('C', TRUE); // Ctrl+Shift+C does nothing
    EXPECT_EQ(Clipboard(), "");
    Ctrl('C');
    EXPECT_EQ(Clipboard(), "copy me");
    SetClipboardText("x");
    Ctrl(VK_INSERT);
    EXPECT_EQ(Clipboard(), "copy me");
    m_screen.m_bAlt = TRUE;
    Type("a");
    m_screen.m_bAlt = FALSE;
    Ctrl('A');
    EXPECT_STREQ(edit.GetText(), "copy me");
    // A clipboard that refuses the text or holds none changes nothing.
    SetMemoryClipboardRefuses(TRUE);
    EXPECT_FALSE(SetClipboardText("new"));
    SetMemoryClipboardRefuses(FALSE);
    UseMemoryClipboard(TRUE);
    Ctrl('V');
    EXPECT_STREQ(edit.GetText(), "copy me");
}

TEST_F(CUIControlEditTest, UpperCaseFieldsUpperCasePastesButNotTrailBytes)
{
    DoubleByte(TRUE);
    CUIControlEdit& number = *Edit(EDIT_NUMBER); // letter case 1, input kind 2
    Focus(&number);
    Type("a 5");
    EXPECT_STREQ(number.GetText(), "5");
    // The trail byte 0x61 ('a') of 0x83 0x61 stays as it is; the letters around it go up.
    SetClipboardText("x\x83" "ay");
    Ctrl('V');
    EXPECT_STREQ(number.GetText(), "5X\x83" "aY");
    CString sText = "b\x83" "ab";
    CUIControlEdit::MakeUpperSkippingTrailBytes(sText);
    EXPECT_STREQ(sText, "B\x83" "aB");
}

TEST_F(CUIControlEditTest, TakesTheInputMethodsFinishedText)
{
    DoubleByte(TRUE);
    App().m_bImeEnabled = TRUE;
    CUIControlEdit& edit = *Edit(); // 8 bytes
    edit.SetText("ab");
    Focus(&edit);
    CImeUI& ime = App().m_imeUI;
    ime.m_bActive = TRUE; // the editor is open: composition mode
    struct Case {
        const char* pszResult; // UTF-8, as the input method gives it
        const char* pszText;   // Shift-JIS
    };
    const Case aCases[] = {
        {"\xE3\x81\x82", "ab\x82\xA0"},                          // one pair
        {"\x0D\xE3\x81\x82\x07", "ab\x82\xA0\x82\xA0"},          // control bytes stripped
        {"\xE3\x81\x82\xE3\x81\x82", "ab\x82\xA0\x82\xA0\x82\xA0"}, // cut to the maximum, whole pairs
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        ime.m_csLock.Lock();
        ime.m_strResult = c.pszResult;
        ime.m_csLock.Unlock();
        Key(0x41);
        EXPECT_STREQ(edit.GetText(), c.pszText);
        EXPECT_TRUE(ime.GetResult().IsEmpty());
        EXPECT_EQ(edit.GetCaret(), edit.GetText().GetLength());
    }
    // A Korean system closes the editor with Return; the text is full, so nothing else.
    SetSystemDefaultLangID(0x0412);
    Panel()->m_rComposition = RECT{1, 2, 3, 4};
    Panel()->m_pCompositionFont = &edit.m_font;
    Key(VK_RETURN);
    EXPECT_FALSE(ime.IsActive());
    EXPECT_TRUE(IsRectEmpty(&Panel()->m_rComposition));
    EXPECT_TRUE(edit.IsEditing());
    // In normal mode Return enters the line again.
    Key(VK_RETURN);
    EXPECT_FALSE(edit.IsEditing());
    App().m_bImeEnabled = FALSE;
}

TEST_F(CUIControlEditTest, DoubleBytePairsAreNeverSplit)
{
    DoubleByte(TRUE);
    std::mt19937 random(91);
    const char* aPieces[] = {"a", " ", EDIT_SJIS_A, "\x88\x9F", "\x81\x40"};
    for (DWORD nId : {EDIT_CHAT, EDIT_LINES}) {
        SCOPED_TRACE(nId);
        CUIControlEdit& edit = *Edit(nId);
        Focus(&edit);
        for (int nStep = 0; nStep < 600; ++nStep) {
            switch (random() % 8) {
            case 0:
                Key(VK_LEFT);
                break;
            case 1:
                Key(VK_RIGHT);
                break;
            case 2:
                Key(VK_BACK);
                break;
            case 3:
                Key(VK_DELETE);
                break;
            case 4: {
                std::string sClip;
                for (int n = (int)(random() % 4); n >= 0; --n)
                    sClip += aPieces[random() % 5];
                SetClipboardText(sClip.c_str());
                Ctrl('V');
                break;
            }
            case 5: {
                App().m_imeUI.m_bActive = TRUE;
                App().m_imeUI.m_strResult = "\xE3\x81\x82";
                Key(0x41);
                App().m_imeUI.m_bActive = FALSE;
                break;
            }
            case 6:
                Key((SHORT)('A' + random() % 26));
                break;
            default:
                Key(random() % 2 ? VK_HOME : VK_END);
                break;
            }
            const std::string sText = edit.GetText().GetString();
            ASSERT_TRUE(IsValidShiftJis(sText)) << "step " << nStep;
            const CString sStored = nId == EDIT_LINES ? Lines()->GetStoredText() : edit.GetText();
            ASSERT_FALSE(SnIsTrailByte(sStored, (int)edit.GetCaret())) << "step " << nStep;
        }
    }
}

TEST_F(CUIControlEditTest, RecordsTooShortAreRefused)
{
    CGameControlRowsScope rows({{"SHORTED", 0, 0, 1, 6, &BuildGameControl<CUIControlEdit>}});
    CUIManager manager;
    manager.Load(&m_screen, CResRef("SHORTED"), FALSE);
    ASSERT_TRUE(manager.m_bLoaded);
    EXPECT_EQ(manager.GetPanel(0)->GetControl(1), nullptr);
    EXPECT_NE(manager.GetPanel(0)->GetControl(2), nullptr);
}

TEST_F(CUIControlEditTest, AnEmptyFontOrAGlyphWiderThanTheFrameIsReportedNotAsserted)
{
    CGameControlRowsScope rows({{"ODDEDITS", 0, 0, 1, 2, &BuildGameControl<CUIControlEdit>}});
    CUIManager manager;
    manager.Load(&m_screen, CResRef("ODDEDITS"), FALSE);
    ASSERT_TRUE(manager.m_bLoaded);
    for (DWORD nId : {1u, 2u}) {
        SCOPED_TRACE(nId);
        auto* pEdit = dynamic_cast<CUIControlEdit*>(manager.GetPanel(0)->GetControl(nId));
        ASSERT_NE(pEdit, nullptr);
        manager.SetCapture(pEdit, CUIManager::KEYBOARD);
        manager.OnKeyDown('D');
        manager.OnKeyDown(VK_LEFT);
        EXPECT_STREQ(pEdit->GetText(), "abcd");
        EXPECT_LE(pEdit->GetFirstVisible(), pEdit->GetCaret());
    }
}

// The multi-line edit: wrapping (soft breaks, line count, GetText), the invariants after
// random edit scripts against a plain model, the caret keys, selection by keys and mouse, the
// clipboard, the scroll link both ways and the drawing of a selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/EditFixture.h"
#include "support/VideoFixture.h"

namespace {

class CUIControlEditMultiLineTest : public CEditTest {
protected:
    CUIControlEditMultiLine& Narrow()
    {
        return *dynamic_cast<CUIControlEditMultiLine*>(Panel()->GetControl(EDIT_NARROW));
    }
    // The stored lines, breaks left out.
    static std::vector<std::string> LinesOf(const CUIControlEditMultiLine& edit)
    {
        std::vector<std::string> aLines;
        const std::string& s = edit.GetStoredText().Str();
        if (s.empty())
            return aLines;
        std::string sLine;
        for (char ch : s) {
            if (ch == '\n' || ch == '\r') {
                aLines.push_back(sLine);
                sLine.clear();
            } else {
                sLine += ch;
            }
        }
        aLines.push_back(sLine);
        return aLines;
    }
    // The test font: 10 pixels a printable byte, 5 the blank.
    static int Pixels(const std::string& s)
    {
        int n = 0;
        for (char ch : s)
            n += ch == ' ' ? 5 : 10;
        return n;
    }
};

} // namespace

TEST_F(CUIControlEditMultiLineTest, WrapsIntoLinesAndGivesTheTextBack)
{
    CUIControlEditMultiLineScrolled& edit = *Lines(); // wrap width 190
    EXPECT_EQ(edit.GetVisibleLines(), 6);
    struct Case {
        const char* pszName;
        const char* pszText;
        LONG nLines;
        const char* pszStored;
    };
    const Case aCases[] = {
        {"empty", "", 0, ""},
        {"one line", "short", 1, "short"},
        {"a trailing hard break", "short\n", 2, "short\n"},
        {"two hard lines", "a\nb", 2, "a\nb"},
        {"breaks after the last blank that fits", "aaaaaaaaaa bbbbbbbbbb", 2, "aaaaaaaaaa \rbbbbbbbbbb"},
        {"a word wider than the line", "cccccccccccccccccccccc", 2, "cccccccccccccccccc\rcccc"},
        {"exactly 18 fit", "dddddddddddddddddd", 1, "dddddddddddddddddd"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        edit.SetText("x"); // a text that differs, so the next one is set
        edit.SetText(c.pszText);
        if (c.pszText[0] == '\0')
            edit.RewrapAll();
        EXPECT_EQ(edit.GetLineCount(), c.nLines);
        EXPECT_STREQ(edit.GetStoredText(), c.pszStored);
        EXPECT_STREQ(edit.GetText(), c.pszText);
        EXPECT_EQ(edit.GetCaret(), 0);
    }
    // Every line keeps a character, however narrow the control.
    Narrow().SetText("abc de");
    EXPECT_STREQ(Narrow().GetStoredText(), "a\rb\rc\r \rd\re");
    EXPECT_EQ(Narrow().GetLineCount(), 6);
}

TEST_F(CUIControlEditMultiLineTest, TypingChangesOnlyTheLinesThatOverflow)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    const char* const pszText = "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll"; // words of 30, blanks of 5
    edit.SetText(pszText);
    const std::vector<std::string> aBefore = LinesOf(edit);
    ASSERT_EQ(aBefore, (std::vector<std::string>{"aaa bbb ccc ddd eee ", "fff ggg hhh iii jjj ", "kkk lll"}));
    Focus(&edit);
    Manager().OnLButtonDown(POINT{10 + 22, 100 + 2}); // after "aa" of the first line
    Manager().OnLButtonUp(POINT{10 + 22, 100 + 2});
    ASSERT_EQ(edit.GetCaret(), 2);
    Key('X'); // 185 pixels: it still fits, and no other line moves
    EXPECT_EQ(LinesOf(edit), (std::vector<std::string>{"aaxa bbb ccc ddd eee ", aBefore[1], aBefore[2]}));
    // Overflowing lines give their last words to the next line, and on down.
    Type("xxxx");
    EXPECT_EQ(LinesOf(edit),
              (std::vector<std::string>{"aaxxxxxa bbb ccc ", "ddd eee fff ggg hhh ", "iii jjj kkk lll"}));
    EXPECT_EQ(edit.GetCaret(), 7);
    EXPECT_STREQ(edit.GetText(), "aaxxxxxa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll");
    // Deleting on the first line wraps it all again: the words come back up.
    for (int i = 0; i < 5; ++i)
        Key(VK_BACK);
    EXPECT_EQ(LinesOf(edit), aBefore);
    EXPECT_STREQ(edit.GetText(), pszText);
    // Deleting on a later line lets the next line's first words move up while they fit.
    Manager().OnLButtonDown(POINT{10 + 1, 100 + 12 + 2}); // the start of line 1
    Manager().OnLButtonUp(POINT{10 + 1, 100 + 12 + 2});
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    for (int i = 0; i < 4; ++i)
        Key(VK_DELETE); // " ggg" goes, and "kkk " fits behind "jjj "
    EXPECT_EQ(LinesOf(edit)[1], "fff hhh iii jjj kkk ");
}

TEST_F(CUIControlEditMultiLineTest, RandomEditsKeepTheInvariants)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    Focus(&edit);
    std::mt19937 random(132);
    std::string sModel; // the text as typed
    LONG nModelCaret = 0;
    edit.SetText("");
    Manager().OnLButtonDown(POINT{15, 105});
    Manager().OnLButtonUp(POINT{15, 105});
    auto plainCaret = [&edit] {
        const std::string& s = edit.GetStoredText().Str();
        LONG n = 0;
        for (LONG i = 0; i < edit.GetCaret(); ++i)
            n += s[(size_t)i] != '\r';
        return n;
    };
    for (int nStep = 0; nStep < 1500; ++nStep) {
        const int nAction = (int)(random() % 10);
        nModelCaret = plainCaret();
        if (nAction < 5) {
            const char ch = "abcdefghij   \n"[random() % 14];
            Type(std::string(1, ch));
            sModel.insert((size_t)nModelCaret, 1, ch);
        } else if (nAction == 5) {
            // Over a soft break too, Backspace takes the character typed before the caret.
            if (nModelCaret > 0)
                sModel.erase((size_t)nModelCaret - 1, 1);
            Key(VK_BACK);
        } else if (nAction == 6) {
            if ((size_t)nModelCaret < sModel.size())
                sModel.erase((size_t)nModelCaret, 1);
            Key(VK_DELETE);
        } else {
            const SHORT aKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
            const SHORT nKey = aKeys[random() % 8];
            const LONG nBefore = edit.GetCaret();
            Key(nKey);
            const std::string& s = edit.GetStoredText().Str();
            if (nKey == VK_LEFT || nKey == VK_RIGHT) {
                // Left and Right never stop just before a soft break.
                if (edit.GetCaret() != nBefore && (size_t)edit.GetCaret() < s.size()) {
                    ASSERT_NE(s[(size_t)edit.GetCaret()], '\r') << "step " << nStep;
                }
            }
        }
        ASSERT_EQ(std::string(edit.GetText().GetString()), sModel) << "step " << nStep;
        const std::vector<std::string> aLines = LinesOf(edit);
        LONG nExpectedLines = (LONG)aLines.size();
        ASSERT_EQ(edit.GetLineCount(), nExpectedLines) << "step " << nStep;
        for (const std::string& sLine : aLines) {
            std::string sTrimmed = sLine;
            while (!sTrimmed.empty() && sTrimmed.back() == ' ')
                sTrimmed.pop_back();
            ASSERT_TRUE(Pixels(sTrimmed) < edit.GetWrapWidth() || sTrimmed.size() == 1)
                << "step " << nStep << " line '" << sLine << "'";
        }
        // The caret's line is in view.
        const LONG nCaretLine = edit.LineOf(edit.GetCaret());
        ASSERT_GE(nCaretLine, edit.GetTopLine()) << "step " << nStep;
        ASSERT_LT(nCaretLine, edit.GetTopLine() + std::max<LONG>(1, edit.GetVisibleLines())) << "step " << nStep;
    }
}

TEST_F(CUIControlEditMultiLineTest, CaretKeysStayOnTheirLinesAndSkipSoftBreaks)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    edit.SetText("aaaaaaaaaa bbbbbbbbbb\nccc"); // "aaaaaaaaaa \r" "bbbbbbbbbb\n" "ccc"
    Focus(&edit);
    struct Step {
        const char* pszName;
        SHORT nKey;
        BOOL bCtrl;
        LONG nCaret;
    };
    const Step aSteps[] = {
        {"Right from 0", VK_RIGHT, FALSE, 1},
        {"End of the line: its soft break", VK_END, FALSE, 11},
        {"Right from the soft break", VK_RIGHT, FALSE, 12},
        {"Left skips it back", VK_LEFT, FALSE, 10},
        {"Home", VK_HOME, FALSE, 0},
        {"Up on the first line does nothing", VK_UP, FALSE, 0},
        {"Down at its column", VK_DOWN, FALSE, 12},
        {"Down again", VK_DOWN, FALSE, 23},
        {"Down on the last line does nothing", VK_DOWN, FALSE, 23},
        {"End", VK_END, FALSE, 26},
        {"Up at its column (30 pixels)", VK_UP, FALSE, 15},
        {"Ctrl+Home", VK_HOME, TRUE, 0},
        {"Ctrl+Right: the word and its blank", VK_RIGHT, TRUE, 11},
        {"Ctrl+End", VK_END, TRUE, 26},
        {"Ctrl+Left: the word's start", VK_LEFT, TRUE, 23},
        {"Page Up without a page above does nothing", VK_PRIOR, FALSE, 23},
    };
    Key(VK_HOME);
    Ctrl(VK_HOME);
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        if (s.bCtrl)
            Ctrl(s.nKey);
        else
            Key(s.nKey);
        EXPECT_EQ(edit.GetCaret(), s.nCaret);
    }
}

TEST_F(CUIControlEditMultiLineTest, SelectsWithShiftAndTheMouse)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    std::string sText;
    for (int i = 0; i < 12; ++i)
        sText += "line" + std::to_string(i) + "\n";
    edit.SetText(sText.c_str()); // 13 lines, 6 visible
    Focus(&edit);
    Key(VK_RIGHT);
    Shifted(VK_RIGHT);
    Shifted(VK_RIGHT);
    EXPECT_EQ(edit.GetAnchor(), 1);
    EXPECT_EQ(edit.GetSelectionEnd(), 3);
    Key(VK_RIGHT); // a key without Shift drops it
    EXPECT_EQ(edit.GetAnchor(), -1);
    // A press puts the anchor, a drag the end; each move below the text scrolls one line.
    Manager().OnLButtonDown(POINT{10 + 12, 100 + 13}); // line 1, after its first byte
    EXPECT_EQ(edit.GetAnchor(), 7);
    EXPECT_EQ(Manager().m_nCaptureKind, CUIManager::LEFT);
    for (int i = 0; i < 3; ++i)
        Manager().OnMouseMove(POINT{10 + 12, 100 + 200});
    EXPECT_EQ(edit.GetTopLine(), 3);
    // The row under the text area is the one past the last visible line.
    EXPECT_EQ(edit.LineOf(edit.GetSelectionEnd()), 9);
    Manager().OnLButtonUp(POINT{10 + 12, 100 + 200});
    EXPECT_EQ(Manager().m_nCaptureKind, CUIManager::KEYBOARD);
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_EQ(edit.GetAnchor(), 7);
    // Typing replaces the selection.
    Key('Z');
    EXPECT_EQ(std::string(edit.GetText().GetString()).substr(0, 12), "line0\nlzine9");
    EXPECT_EQ(edit.GetAnchor(), -1);
    // A click without a drag leaves no selection; a click outside ends editing.
    Manager().OnLButtonDown(POINT{10 + 2, 100 + 2});
    Manager().OnLButtonUp(POINT{10 + 2, 100 + 2});
    EXPECT_EQ(edit.GetSelectionEnd(), -1);
    Manager().OnLButtonDown(POINT{390, 390});
    EXPECT_FALSE(edit.IsEditing());
    EXPECT_EQ(Manager().m_pCapture, nullptr);
}

TEST_F(CUIControlEditMultiLineTest, CopiesCutsAndPastesThroughTheClipboard)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    struct Case {
        const char* pszName;
        LONG nAnchor, nEnd; // -1: no selection
        SHORT nKey;
        BOOL bShift;
        const char* pszClipboardBefore;
        const char* pszText;
        const char* pszClipboard;
        LONG nCaret;
    };
    const Case aCases[] = {
        {"copy without a selection", -1, -1, 'C', FALSE, "", "one two", "one two", 0},
        {"copy a selection", 4, 7, 'C', FALSE, "", "one two", "two", 0},
        {"Ctrl+Shift+C does nothing", 4, 7, 'C', TRUE, "", "one two", "", 0},
        {"Ctrl+Insert copies", -1, -1, VK_INSERT, FALSE, "", "one two", "one two", 0},
        {"cut a selection", 0, 4, 'X', FALSE, "", "two", "one ", 0},
        {"cut everything", -1, -1, 'X', FALSE, "", "", "one two", 0},
        {"paste before the caret's text", -1, -1, 'V', FALSE, "new ", "new one two", "new ", 0},
        {"paste over a selection", 0, 3, 'V', FALSE, "1", "1 two", "1", 0},
        {"control bytes are dropped, line feeds kept", -1, -1, 'V', FALSE, "a\x01\r\nb", "a\nbone two",
         "a\x01\r\nb", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        edit.SetText("x");
        edit.SetText("one two");
        Focus(&edit);
        Key(VK_HOME);
        if (c.nAnchor >= 0) {
            for (LONG i = 0; i < c.nAnchor; ++i)
                Key(VK_RIGHT);
            for (LONG i = c.nAnchor; i < c.nEnd; ++i)
                Shifted(VK_RIGHT);
        }
        const LONG nCaret = edit.GetCaret();
        UseMemoryClipboard(TRUE);
        SetClipboardText(c.pszClipboardBefore);
        Ctrl(c.nKey, c.bShift);
        EXPECT_STREQ(edit.GetText(), c.pszText);
        EXPECT_EQ(Clipboard(), c.pszClipboard);
        if (c.nKey == 'V' && c.nAnchor < 0) {
            EXPECT_EQ(edit.GetCaret(), nCaret); // the caret stays before the pasted text
        }
    }
    // A long paste with control bytes: all of it comes in, wrapped, without the controls.
    std::string sLong;
    for (int i = 0; i < 32 * 1024; ++i)
        sLong += i % 97 == 0 ? '\x02' : i % 7 == 0 ? ' ' : (char)('a' + i % 26);
    edit.SetText("");
    SetClipboardText(sLong.c_str());
    Ctrl('V');
    std::string sExpected;
    for (char ch : sLong)
        if (ch != '\x02')
            sExpected += ch;
    EXPECT_EQ(std::string(edit.GetText().GetString()), sExpected);
    EXPECT_GT(edit.GetLineCount(), 1000);
    // A clipboard that refuses the text keeps it in the field.
    SetMemoryClipboardRefuses(TRUE);
    edit.SetText("keep");
    Ctrl('X');
    EXPECT_STREQ(edit.GetText(), "keep");
    SetMemoryClipboardRefuses(FALSE);
}

TEST_F(CUIControlEditMultiLineTest, AnOwnersLimitCutsTypingAndPastingToTheRoomLeft)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    struct Case {
        const char* pszName;
        LONG nLimit;
        LONG nAnchor, nEnd; // -1: no selection
        const char* pszTyped;  // typed, or pasted when it starts with '|'
        const char* pszText;
    };
    // "aaaaaaaaaa bbbbbbbbbb" wraps with a soft break, which the limit does not count.
    const Case aCases[] = {
        {"no limit", 0, -1, -1, "xyz", "xyzaaaaaaaaaa bbbbbbbbbb"},
        {"typing stops at the limit", 23, -1, -1, "xyz", "xyaaaaaaaaaa bbbbbbbbbb"},
        {"a full text takes nothing", 21, -1, -1, "x", "aaaaaaaaaa bbbbbbbbbb"},
        {"a paste is cut to the room", 24, -1, -1, "|12345", "123aaaaaaaaaa bbbbbbbbbb"},
        {"a selection replaced makes room", 21, 0, 4, "|12345", "1234aaaaaa bbbbbbbbbb"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        edit.m_nTextLimit = c.nLimit;
        edit.SetText("x");
        edit.SetText("aaaaaaaaaa bbbbbbbbbb");
        ASSERT_EQ(edit.GetLineCount(), 2);
        Focus(&edit);
        Key(VK_HOME);
        if (c.nAnchor >= 0) {
            for (LONG i = 0; i < c.nAnchor; ++i)
                Key(VK_RIGHT);
            for (LONG i = c.nAnchor; i < c.nEnd; ++i)
                Shifted(VK_RIGHT);
        }
        if (c.pszTyped[0] == '|') {
            UseMemoryClipboard(TRUE);
            SetClipboardText(c.pszTyped + 1);
            Ctrl('V');
        } else {
            Type(c.pszTyped);
        }
        EXPECT_STREQ(edit.GetText(), c.pszText);
    }
    edit.m_nTextLimit = 0;
}

TEST_F(CUIControlEditMultiLineTest, TheScrollBarAndTheEditMoveEachOther)
{
    CUIControlEditMultiLineScrolled& edit = *Lines();
    CUIControlScrollBarEditMultiLine& bar = *Bar(); // travel 50
    ASSERT_EQ(bar.m_nThumbTravel, 50);
    ASSERT_EQ(edit.GetLinkedScrollBar(), &bar);
    std::string sText;
    for (int i = 0; i < 19; ++i)
        sText += "l\n"; // 20 lines, 6 visible: 14 can scroll
    edit.SetText(sText.c_str());
    Focus(&edit);
    struct Case {
        const char* pszName;
        SHORT nKey;
        int nTimes;
        LONG nTop;
        WORD nThumb;
    };
    const Case aCases[] = {
        {"the end", VK_END, 1, 14, 50}, // Ctrl+End below
        {"up to line 7", VK_UP, 12, 7, 25},
        {"to the start", VK_HOME, 1, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (int i = 0; i < c.nTimes; ++i)
            c.nKey == VK_UP ? Key(VK_UP) : Ctrl(c.nKey);
        EXPECT_EQ(edit.GetTopLine(), c.nTop);
        EXPECT_EQ(bar.GetThumbPosition(), c.nThumb);
    }
    // The bar scrolls the edit: arrows, pages and the thumb.
    bar.OnScrollDown();
    EXPECT_EQ(edit.GetTopLine(), 1);
    bar.OnPageDown(CUICONTROLSCROLLBAR_PAGE);
    EXPECT_EQ(edit.GetTopLine(), 7);
    EXPECT_EQ(bar.GetThumbPosition(), 25);
    bar.OnPageDown(100);
    EXPECT_EQ(edit.GetTopLine(), 13);
    bar.OnPageDown(100);
    EXPECT_EQ(edit.GetTopLine(), 14);
    bar.OnScrollDown();
    EXPECT_EQ(edit.GetTopLine(), 14);
    bar.OnPageUp(0x8003); // the low 15 bits: 3
    EXPECT_EQ(edit.GetTopLine(), 11);
    bar.OnScrollUp();
    EXPECT_EQ(edit.GetTopLine(), 10);
    // A grabbed thumb is left alone by the edit and drags it.
    Manager().OnLButtonDown(POINT{225, 100 + 12 + bar.GetThumbPosition() + 2});
    ASSERT_TRUE(bar.m_bThumbGrabbed);
    const WORD nHeld = bar.GetThumbPosition();
    edit.UpdateScroll();
    Ctrl(VK_HOME);
    EXPECT_EQ(bar.GetThumbPosition(), nHeld);
    Manager().OnMouseMove(POINT{225, 100 + 12 + 2});
    EXPECT_EQ(edit.GetTopLine(), 0);
    Manager().OnLButtonUp(POINT{300, 300});
    EXPECT_EQ(bar.GetThumbPosition(), 0);
    // Without lines the thumb is at 0.
    edit.SetText("");
    edit.RewrapAll();
    EXPECT_EQ(bar.GetThumbPosition(), 0);
}

TEST(CUIControlEditMultiLine, DrawsTheSelectionInItsColour)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    AddGameAndCursor(app);
    COverrideFolder folder(video.Folder().Path(), app.cDimm);
    bool bOk = folder.Add("EDITS.SNU", PanelFileBytes(EDIT_PANELS));
    for (const auto& file : EditArt())
        bOk = bOk && folder.Add(file.first, file.second);
    ASSERT_TRUE(bOk && folder.Load());
    CGameControlRowsScope rows(EditRows());
    CEditScreen screen;
    CUIManager& manager = screen.m_cUIManager;
    manager.Load(&screen, CResRef("EDITS"), FALSE);
    ASSERT_TRUE(manager.m_bLoaded);
    auto* pEdit = dynamic_cast<CUIControlEditMultiLineScrolled*>(manager.GetPanel(0)->GetControl(EDIT_LINES));
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetColors(0xFF0000, 0x000000); // 0x00BBGGRR: blue text
    pEdit->SetText("abcd");
    manager.SetCapture(pEdit, CUIManager::KEYBOARD);
    screen.m_bShift = TRUE;
    manager.OnKeyDown(VK_RIGHT);
    manager.OnKeyDown(VK_RIGHT);
    screen.m_bShift = FALSE;
    video.ClearBack();
    manager.InvalidateRect(nullptr);
    manager.Render();
    // The text starts 1 pixel inside the area at (10, 100); its baseline 12 below that, the
    // glyphs' tops 9 above the baseline.
    // Glyph pixels take the top of the font's colour ramp: within a few steps of the colour.
    auto pixel = [&video](int x, int y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; };
    auto near = [](uint32_t a, uint32_t b) {
        for (int nShift : {0, 8, 16})
            if (std::abs((int)((a >> nShift) & 0xFF) - (int)((b >> nShift) & 0xFF)) > 8)
                return false;
        return true;
    };
    EXPECT_PRED2(near, pixel(10 + 1 + 5, 100 + 1 + 6), 0xC83C3Cu);  // the selected "a": 0x3C3CC8 as RGB
    EXPECT_PRED2(near, pixel(10 + 1 + 15, 100 + 1 + 6), 0xC83C3Cu); // "b"
    EXPECT_PRED2(near, pixel(10 + 1 + 25, 100 + 1 + 6), 0x0000FFu); // "c" in the text colour
    // The caret (2 x 12, its top-left at the caret) after the selection's end.
    EXPECT_EQ(pixel(10 + 1 + 20, 100 + 1 + 1), EDIT_CARET_COLOR);
}

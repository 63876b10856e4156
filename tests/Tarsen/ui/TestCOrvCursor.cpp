// The mouse pointer: which picture the active engine's video mode is given, by number, with
// the tooltip scroll, custom icons, the grey tint and the hot keys of control tooltips.
#include <gtest/gtest.h>

#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/app/CEngine.h"
#include "support/CursorArt.h"
#include "support/UIFixture.h"

namespace {

// The tooltip's lines joined at the blank where they were wrapped.
CString ShownText(COrvCursor& cursor)
{
    CString sShown = cursor.m_cToolTip.m_sLine1;
    // Without this test a one-line tooltip would end in a blank and no longer match its text.
    if (!cursor.m_cToolTip.m_sLine2.IsEmpty())
        sShown += " " + cursor.m_cToolTip.m_sLine2;
    return sShown;
}

// A test calls WriteArt first and then LoadArt on the cursor, since the cells can only find
// pictures that are already in the folder and listed. SetCursor takes no video mode, so what a
// test sees in m_pMode depends on m_engine being the active engine from SetUp to TearDown.
class COrvCursorTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        m_engine.pVidMode = m_app.App().cVideo.GetVidMode(0);
        // From here on, pictures that the cursor hands out without being told a mode land in
        // m_pMode, where the tests look for them.
        m_app.App().m_pActiveEngine = &m_engine;
        m_pMode = m_engine.pVidMode;
        ASSERT_NE(m_pMode, nullptr);
    }
    // The engine is a member of this class and is destroyed before its base, so the application's
    // pointer to it is cleared while it is still valid.
    void TearDown() override { m_app.App().m_pActiveEngine = nullptr; }
    // The art and the talk table in the folder, listed.
    void WriteArt(bool bCtrlText = true)
    {
        for (const CCursorArtFile& file : CursorArtFiles())
            Write(file.sName, file.data);
        // The key is loaded after the files are written, so that the listing finds them.
        LoadKey();
        std::string sTlk = m_app.Folder().Path().string() + "/cursor.tlk";
        ASSERT_TRUE(fixtures::WriteFile(sTlk, CursorArtTalkTable(bCtrlText)));
        ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    }
    COrvCursor& Cursor() { return *GameApp(m_app).m_pCursor; }

    CEngine m_engine;
    // Borrowed from the application's video object and not owned here.
    CVidMode* m_pMode = nullptr;
};

TEST_F(COrvCursorTest, GivesTheModeThePictureOfTheNumber)
{
    WriteArt();
    COrvCursor& cursor = Cursor();
    // Before the art is loaded the pointer stays hidden whatever the number.
    cursor.SetCursor(0, FALSE);
    cursor.UpdatePointer(m_pMode);
    EXPECT_EQ(m_pMode->GetPointer(), nullptr);
    EXPECT_FALSE(m_pMode->m_bPointerSet);

    ASSERT_TRUE(cursor.LoadArt());
    // The number is the one asked for before, so the call is forced: unforced, a repeated number
    // resets the tint but gives no picture.
    cursor.SetCursor(0, TRUE);
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCursorCell);
    EXPECT_TRUE(m_pMode->m_bPointerSet);
    EXPECT_EQ(m_app.App().m_bPointerFlag.load(), 0); // a redraw is asked for

    struct Case {
        const char* pszName;
        int nCursor;
        BOOL bPressed;
        int nDirection;
        bool bShown;
        CVidCell* pCell;
        int nSequence;
    };
    // The rows run in order on one cursor, so "held let go" needs the held row before it. Pictures
    // have even numbers and the held look is the next sequence: 4 shows 4 and, held, 5; 46 held
    // shows 47. For number 100 the direction picks the arrow's sequence, and the three rows fit
    // (direction + 2) modulo 8: 0 gives 2, 4 gives 6, and 9 gives 11, which wraps to 3.
    const Case aCases[] = {
        {"cursor 4", 4, FALSE, 0, true, &cursor.m_cCursorCell, 4},
        {"cursor 4 held", 4, TRUE, 0, true, &cursor.m_cCursorCell, 5},
        {"held let go", 4, FALSE, 0, true, &cursor.m_cCursorCell, 4},
        {"scroll direction 0", 100, FALSE, 0, true, &cursor.m_cArrowCell, 2},
        {"scroll direction 4", 100, FALSE, 4, true, &cursor.m_cArrowCell, 6},
        {"scroll direction 9", 100, FALSE, 9, true, &cursor.m_cArrowCell, 3},
        {"an odd number hides", 7, FALSE, 0, false, nullptr, 0},
        {"past the last cell", 48, FALSE, 0, false, nullptr, 0},
        {"the tooltip", 101, FALSE, 0, true, &cursor.m_cToolTip, 0},
        {"back to 0", 0, FALSE, 0, true, &cursor.m_cCursorCell, 0},
        {"the last cell held", 46, TRUE, 0, true, &cursor.m_cCursorCell, 47},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The held state and the direction are set before SetCursor, because the sequence is
        // chosen from them.
        cursor.m_bPressed = c.bPressed;
        cursor.m_nDirection = c.nDirection;
        cursor.SetCursor(c.nCursor, TRUE);
        cursor.UpdatePointer(m_pMode);
        EXPECT_EQ(m_pMode->GetPointer() != nullptr, c.bShown);
        // Rows that hide the pointer have no cell, so reading the sequence has to stay inside this
        // branch.
        if (c.bShown) {
            EXPECT_EQ(m_pMode->GetPointer(), c.pCell);
            EXPECT_EQ(c.pCell->m_nCurrentSequence, c.nSequence);
        }
    }
}

TEST_F(COrvCursorTest, TheSameNumberAgainOnlyResetsTheTint)
{
    WriteArt();
    COrvCursor& cursor = Cursor();
    cursor.LoadArt();
    cursor.SetCursor(0, TRUE);
    cursor.SetGreyed(TRUE);
    EXPECT_EQ(cursor.m_cCursorCell.GetTintColor(), CORVCURSOR_GREY_TINT);
    EXPECT_EQ(m_pMode->m_dwPointerRenderFlags & CORVCURSOR_TINT_FLAGS, CORVCURSOR_TINT_FLAGS);
    // A bit that is not part of the tint. The reset has to take the tint bits out and leave this
    // one, so the flags end as exactly 1 and not 0.
    m_pMode->m_dwPointerRenderFlags |= 0x1;
    // Giving a new picture sets this flag to 0, as the first test shows. Raised by hand here, it
    // still reads 1 afterwards only if no picture was given.
    m_app.App().m_bPointerFlag = 1;
    cursor.SetCursor(0, FALSE);
    EXPECT_EQ(cursor.m_cCursorCell.GetTintColor(), CORVCURSOR_NO_TINT);
    EXPECT_EQ(m_pMode->m_dwPointerRenderFlags, 0x1u);
    EXPECT_EQ(m_app.App().m_bPointerFlag.load(), 1); // no new picture
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCursorCell);
}

TEST_F(COrvCursorTest, TheTooltipOpensOnceAndKeepsItsWidthWhileShown)
{
    WriteArt();
    COrvCursor& cursor = Cursor();
    ASSERT_TRUE(cursor.LoadArt());
    CUIControlBase control(nullptr, 5u);
    cursor.SetToolTip(CURSORART_THREE_WORDS, &control, "");
    EXPECT_EQ(cursor.GetToolTipOwner(), &control);
    EXPECT_EQ(Game().m_nCursorState, CUICONTROL_CURSOR_TOOLTIP);
    cursor.SetCursor(CORVCURSOR_TOOLTIP, FALSE);
    COrvToolTip& tip = cursor.m_cToolTip;
    EXPECT_EQ(m_pMode->GetPointer(), &tip);
    EXPECT_EQ(tip.m_nState, CORVTOOLTIP_OPENING);
    // The scroll starts with no room for text: the width counts the inner half of both ends, 20 +
    // 20 = 40 pixels.
    EXPECT_EQ(tip.m_nCurrentWidth, CURSORART_END_WIDTH); // the two half ends
    // One update is enough to open the scroll fully and to move the ends on to their next frame.
    cursor.UpdatePointer(m_pMode);
    EXPECT_EQ(tip.m_nState, CORVTOOLTIP_OPEN);
    EXPECT_EQ(tip.m_nLeftFrame, 1);
    WORD nOpen = tip.m_nCurrentWidth;
    EXPECT_EQ(nOpen, CURSORART_END_WIDTH + tip.m_nTextWidth);
    // Set again while shown, forced or not: the scroll stays open at its width.
    cursor.SetCursor(CORVCURSOR_TOOLTIP, TRUE);
    EXPECT_EQ(tip.m_nState, CORVTOOLTIP_OPEN);
    EXPECT_EQ(tip.m_nCurrentWidth, nOpen);
    // Another picture resets and forgets the owner.
    control.m_bToolTipShown = TRUE;
    // The flag was raised by hand so that its clearing can be seen. The cursor reaches it through
    // the owner it remembers, so the control must still exist when another picture is set.
    cursor.SetCursor(0, FALSE);
    EXPECT_EQ(cursor.GetToolTipOwner(), nullptr);
    EXPECT_FALSE(control.m_bToolTipShown);
    // Reopened: closed, ends back to frame 0, opening.
    cursor.SetCursor(CORVCURSOR_TOOLTIP, FALSE);
    EXPECT_EQ(tip.m_nLeftFrame, 0);
    EXPECT_EQ(tip.m_nState, CORVTOOLTIP_OPENING);
}

TEST_F(COrvCursorTest, ACustomPictureReplacesTheNumberOrFallsBackToNoIcon)
{
    WriteArt();
    COrvCursor& cursor = Cursor();
    cursor.LoadArt();
    cursor.SetCursor(4, FALSE);
    // The call returns the number that was in force before it, here 4; the failing call further
    // down returns the custom number for the same reason. The last argument reaches the mode as
    // the pointer number.
    EXPECT_EQ(cursor.SetCustomCursor(CResRef("CURSARW"), 1, 3), 4);
    EXPECT_EQ(cursor.m_nCursor.load(), CORVCURSOR_CUSTOM);
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCustomCell);
    EXPECT_EQ(m_pMode->m_nPointerNumber, 3);
    cursor.UpdatePointer(m_pMode);
    EXPECT_EQ(cursor.m_cCustomCell.m_nCurrentFrame, 1); // the flag animates it

    // A picture the data lacks: "NOICON" is named, and the pointer goes back to 0.
    EXPECT_EQ(cursor.SetCustomCursor(CResRef("NOSUCH"), 0, -1), CORVCURSOR_CUSTOM);
    EXPECT_TRUE(cursor.m_cCustomCell.m_cResCell.GetResRef() == "NOICON");
    // The custom cell keeps the name "NOICON", but the pointer shown is the ordinary one, so
    // number and picture both have to be checked.
    EXPECT_EQ(cursor.m_nCursor.load(), 0);
    EXPECT_EQ(m_pMode->GetPointer(), &cursor.m_cCursorCell);

    // A custom number without a picture shows "NOICON" at the next update.
    COrvCursor bare;
    bare.LoadArt();
    // No SetCustomCursor came before, so the custom cell has no picture of its own when the update
    // looks at it.
    bare.SetCursor(CORVCURSOR_CUSTOM, FALSE);
    bare.UpdatePointer(m_pMode);
    EXPECT_EQ(m_pMode->GetPointer(), &bare.m_cCustomCell);
    EXPECT_TRUE(bare.m_cCustomCell.m_cResCell.GetResRef() == "NOICON");
    // The second cursor dies at the end of this test while the mode lives on, so the mode would be
    // left pointing at a destroyed cell.
    m_pMode->SetPointerImage(nullptr, 0, -1); // the mode is not the current one: it forgets by hand
}

TEST_F(COrvCursorTest, HotKeysReadTheirCharactersAndTheCtrlText)
{
    WriteArt();
    COrvCursor& cursor = Cursor();
    cursor.LoadArt();
    COrvGame& game = Game();
    game.m_aKeymap[10] = 'I';
    game.m_aKeymapCtrl[10] = 1;
    game.m_aKeymap[11] = 'Q';
    game.m_aKeymapCtrl[11] = 0;
    // A blank stands for an entry with no key, so a tooltip that names entry 12 first moves on to
    // its second entry.
    game.m_aKeymap[12] = ' ';
    game.m_aKeymapCtrl[12] = 0;
    // Entries are virtual key codes, in which letters have the codes of their capitals, so a small
    // letter does not name a letter key.
    game.m_aKeymap[13] = 'i';
    game.m_aKeymapCtrl[13] = 0; // no character
    struct Case {
        const char* pszName;
        WORD nKeyMap1;
        WORD nKeyMap2;
        const char* pszHotKey;
        int bOption;
        DWORD nPrefix;
        const char* pszText;
    };
    // The sources are tried in order: first key map entry, second entry, then the given text.
    // Entry 13 yields no character, so "Z" is shown, while entry 11 yields Q and "Z" is ignored.
    // When none of them gives anything, as with entry 400, the brackets are left out too.
    const Case aCases[] = {
        {"Ctrl from the table", 10, CUICONTROL_NO_KEY, "", 1, CUICONTROL_NO_STRREF, "Open the door (Ctrl+I)"},
        {"the second entry", 12, 11, "", 1, CUICONTROL_NO_STRREF, "Open the door (Q)"},
        {"a key without a character", 13, CUICONTROL_NO_KEY, "Z", 1, CUICONTROL_NO_STRREF, "Open the door (Z)"},
        {"a key map beats the text", 11, CUICONTROL_NO_KEY, "Z", 1, CUICONTROL_NO_STRREF, "Open the door (Q)"},
        {"option off", 10, 11, "Z", 0, CUICONTROL_NO_STRREF, "Open the door"},
        {"an entry out of range", 400, CUICONTROL_NO_KEY, "", 1, CUICONTROL_NO_STRREF, "Open the door"},
        {"with a prefix", 11, CUICONTROL_NO_KEY, "", 1, CURSORART_PREFIX, "Go: Open the door (Q)"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        game.m_cOptions.m_bHotkeysOnTooltips = c.bOption;
        CUIControlBase control(nullptr, 5u);
        // Put back before each case, so that the check below sees the state set by this call and
        // not by the one before.
        Game().m_nCursorState = CUICONTROL_CURSOR_NORMAL;
        cursor.SetToolTipWithHotkey(CURSORART_THREE_WORDS, &control, c.nKeyMap1, c.nKeyMap2, c.pszHotKey, c.nPrefix,
                                    CUICONTROL_NO_STRREF);
        EXPECT_EQ(cursor.GetToolTipOwner(), &control);
        EXPECT_EQ(Game().m_nCursorState, CUICONTROL_CURSOR_TOOLTIP);
        EXPECT_STREQ(ShownText(cursor), c.pszText);
    }
    // -1 keeps what is shown.
    cursor.SetToolTipWithHotkey(CUICONTROL_NO_STRREF, nullptr, 11, CUICONTROL_NO_KEY, "", CUICONTROL_NO_STRREF,
                                CUICONTROL_NO_STRREF);
    // This is the text left by the last row of the table, so a row added after that one changes
    // what is expected here.
    EXPECT_STREQ(ShownText(cursor), "Go: Open the door (Q)");
}

TEST_F(COrvCursorTest, CtrlFallsBackToItsOwnTextWithoutTheTalkTablesOne)
{
    // The talk table is written without its Ctrl text. No art is loaded, as this test looks at
    // strings and key codes but not at pictures.
    WriteArt(false);
    Game().m_aKeymap[10] = 'I';
    Game().m_aKeymapCtrl[10] = 1;
    EXPECT_STREQ(COrvCursor::KeymapHotKey(10), "CTRL-I");
    // The punctuation codes lie in two runs, 186 to 192 and 219 to 222. 193 and 218 are the
    // neighbours just outside them and must give -1, as must a small letter. Code 0 gives 0 and
    // not -1.
    const struct {
        BYTE nKey;
        int nChar;
    } aKeys[] = {{186, ';'}, {187, '='}, {188, ','}, {189, '-'}, {190, '.'}, {191, '/'}, {192, '`'},
                 {219, '['}, {220, '\\'}, {221, ']'}, {222, '\''}, {'A', 'A'}, {'7', '7'}, {193, -1},
                 {218, -1},  {'a', -1},  {0, 0}};
    for (const auto& key : aKeys) {
        SCOPED_TRACE(key.nKey);
        EXPECT_EQ(COrvGame::VirtualKeyToKey(key.nKey), key.nChar);
    }
}

} // namespace

// EditFixture.h — a panel file with both edit kinds and the multi-line edit's scroll bar,
// their art, and a screen whose key states the tests set, for the edit control tests.
// Glyph widths (FontFixture.h, both metric heights 12): every printable character 10 pixels,
// the blank 5; in Shift-JIS the pair 0x82 0xA0 is one glyph of 17. The editing frame is a
// 100 x 20 mosaic: 98 pixels of text. The multi-line edit (id 3) is 200 wide and 80 high:
// wrap width 190 (18 characters fit, 19 do not), 6 lines visible.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardTest.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Imm.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "support/FontFixture.h"
#include "support/GameControlRows.h"
#include "support/ScrollFixture.h"
#include "support/UIFixture.h"

constexpr DWORD EDIT_NAME = 1;      // 8 bytes at most, letter case 0, any input; text "Hello"
constexpr DWORD EDIT_NUMBER = 2;    // 20 bytes, upper case, input kind 2
constexpr DWORD EDIT_LINES = 3;     // multi-line, linked with bar 4
constexpr DWORD EDIT_BAR = 4;
constexpr DWORD EDIT_NARROW = 5;    // multi-line 15 wide: no glyph fits its wrap width of 5
constexpr DWORD EDIT_CHAT = 6;      // 200 bytes, restore on cancel in the tests' own class
constexpr uint32_t EDIT_FRAME_COLOR = 0x204060;
constexpr uint32_t EDIT_CARET_COLOR = 0xFFFFFF;

const char* const EDIT_PANELS = R"(
panel 0 0 0 400 400
edit 1 10 10 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 8 0 0 text Hello
edit 2 10 50 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 20 1 2
multiline-edit 3 10 100 200 80 ECARET 0 0 0 0 EDITFNT 0 0 scrollbar 4
scrollbar 4 220 100 10 84 SBAR 0 0 1 2 3 4 5 link 3
multiline-edit 5 10 200 15 80 ECARET 0 0 0 0 EDITFNT 0 0
edit 6 10 300 200 30 - EFRAME EFRAME ECARET 0 0 5 5 EDITFNT 200 0 0
)";

// Edits with odd records: no font, and a frame narrower than a glyph.
const char* const EDIT_ODD_PANELS = "panel 0 0 0 400 400\n"
                                    "edit 1 10 10 200 30 - - - ECARET 0 0 0 0 - 20 0 0 text abc\n"
                                    "edit 2 10 50 3 30 - - - ECARET 0 0 0 0 EDITFNT 20 0 0 text abc\n";

// The owner screen: key states as the tests set them, and the edits' focus calls.
class CEditScreen : public CScreenBase {
public:
    BOOL GetShiftKeyState() override { return m_bShift; }
    BOOL GetCtrlKeyState() override { return m_bCtrl; }
    BOOL GetAltKeyState() override { return m_bAlt; }
    BOOL GetCapsLockState() override { return m_bCapsLock; }
    void OnEditSetFocus(WORD nInputKind) override { m_aCalls.push_back("set " + std::to_string(nInputKind)); }
    void OnEditKillFocus() override { m_aCalls.push_back("kill"); }

    BOOL m_bShift = FALSE, m_bCtrl = FALSE, m_bAlt = FALSE, m_bCapsLock = FALSE;
    std::vector<std::string> m_aCalls;
};

// Keeps every entered line.
class CRecordingEdit : public CUIControlEdit {
public:
    CRecordingEdit(CUIPanel* pPanel, const UI_CONTROL_INFO* pInfo) : CUIControlEdit(pPanel, pInfo, TRUE) {}
    void OnEditReturn(const CString& sText) override { m_aLines.push_back(sText.GetString()); }
    std::vector<std::string> m_aLines;
};

inline std::vector<CGameControlRow> EditRows()
{
    return {{"EDITS", 0, 0, 1, 2, &BuildGameControl<CUIControlEdit>},
            {"EDITS", 0, 0, 3, 3, &BuildGameControl<CUIControlEditMultiLineScrolled>},
            {"EDITS", 0, 0, 4, 4, &BuildGameControl<CUIControlScrollBarEditMultiLine>},
            {"EDITS", 0, 0, 5, 5, &BuildGameControl<CUIControlEditMultiLine>},
            {"EDITS", 0, 0, 6, 6, &BuildGameControl<CRecordingEdit>}};
}

inline std::vector<std::pair<std::string, fixtures::Bytes>> EditArt()
{
    fixtures::FontFiles font = TestFontFiles(12);
    return {{"EDITFNT.BAM", font.bam},
            {"EDITFNT.BAH", font.bah},
            {"EFRAME.MOS", SolidMosaic(100, 20, EDIT_FRAME_COLOR)},
            {"ECARET.BAM", SolidCell(1, 1, 2, 12, 0, 0, {EDIT_CARET_COLOR})},
            {"SBAR.BAM", ScrollBarCell()}};
}

// A 0x82 0xA0 pair in Shift-JIS (a 17-pixel glyph).
constexpr const char* EDIT_SJIS_A = "\x82\xA0";

class CEditTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        UseMemoryClipboard(TRUE);
        for (const auto& file : EditArt())
            Write(file.first, file.second);
        Write("EDITS.SNU", PanelFileBytes(EDIT_PANELS));
        Write("SHORTED.SNU", PanelFileBytes(EDIT_PANELS, fixtures::PanelFault::RecordShorterThanKind));
        Write("ODDEDITS.SNU", PanelFileBytes(EDIT_ODD_PANELS));
        LoadKey();
        m_screen.m_cUIManager.Load(&m_screen, CResRef("EDITS"), FALSE);
        ASSERT_TRUE(m_screen.m_cUIManager.m_bLoaded);
        ASSERT_NE(Edit(), nullptr);
        ASSERT_NE(Lines(), nullptr);
    }
    void TearDown() override
    {
        DoubleByte(FALSE);
        SetSystemDefaultLangID(0);
        App().m_imeUI.m_bActive = FALSE;
        UseMemoryClipboard(FALSE);
        CUIFolderTest::TearDown();
    }
    CUIManager& Manager() { return m_screen.m_cUIManager; }
    CUIPanel* Panel() { return Manager().GetPanel(0); }
    CUIControlEdit* Edit(DWORD nId = EDIT_NAME) { return dynamic_cast<CUIControlEdit*>(Panel()->GetControl(nId)); }
    CUIControlEditMultiLineScrolled* Lines()
    {
        return dynamic_cast<CUIControlEditMultiLineScrolled*>(Panel()->GetControl(EDIT_LINES));
    }
    CUIControlScrollBarEditMultiLine* Bar()
    {
        return dynamic_cast<CUIControlScrollBarEditMultiLine*>(Panel()->GetControl(EDIT_BAR));
    }
    // Double-byte mode with the Shift-JIS code page, or single-byte with 1252.
    void DoubleByte(BOOL bOn)
    {
        App().m_bDoubleByte = bOn;
        SetActiveCodePage(bOn ? 932 : 1252);
    }
    // The control takes the keyboard, as a click inside it does.
    void Focus(CUIControlBase* pControl) { Manager().SetCapture(pControl, CUIManager::KEYBOARD); }
    void Key(SHORT nKey) { Manager().OnKeyDown(nKey); }
    void Ctrl(SHORT nKey, BOOL bShift = FALSE)
    {
        m_screen.m_bCtrl = TRUE;
        m_screen.m_bShift = bShift;
        Key(nKey);
        m_screen.m_bCtrl = FALSE;
        m_screen.m_bShift = FALSE;
    }
    void Shifted(SHORT nKey)
    {
        m_screen.m_bShift = TRUE;
        Key(nKey);
        m_screen.m_bShift = FALSE;
    }
    // Letters, digits and blanks as their keys (letters typed in the field's letter case).
    void Type(const std::string& sText)
    {
        for (char ch : sText) {
            if (ch >= 'a' && ch <= 'z')
                Key((SHORT)(ch - 'a' + 'A'));
            else if (ch == '\n')
                Key(VK_RETURN);
            else
                Key((SHORT)ch);
        }
    }
    static std::string Clipboard()
    {
        CString s;
        GetClipboardText(s);
        return s.GetString();
    }

    CGameControlRowsScope m_rows{EditRows()};
    CEditScreen m_screen;
};

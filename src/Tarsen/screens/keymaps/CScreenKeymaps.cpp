// The key map screen. Keys are stored as the key map holds them: a letter or digit as its
// character, a punctuation key as its virtual-key code (shown as the character it carries on
// a US keyboard). A key already bound elsewhere with the same Ctrl state asks first.
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/TarsenSounds.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR KEYMAPS_PANEL_FILE = "GUIKEYS";
constexpr DWORD KEYMAPS_STRREF_PAGE = 33483;
constexpr DWORD KEYMAPS_STRREF_DEFAULT = 33479;
constexpr DWORD KEYMAPS_STRREF_DONE = 11973;
constexpr DWORD KEYMAPS_STRREF_CANCEL = 13727;
constexpr int KEYMAPS_PAGES = 1;

// An entry of -1 marks a row without a key. RowAt, SetRowKey and the conflict search all test for
// it, so headings and blank rows can't be picked or bound.
constexpr CKeymapRow HEADER(DWORD nStrref) { return CKeymapRow{-1, nStrref, TRUE}; }
constexpr CKeymapRow BLANK() { return CKeymapRow{-1, 0, FALSE}; }
constexpr CKeymapRow ENTRY(SHORT nEntry, DWORD nStrref) { return CKeymapRow{nEntry, nStrref, FALSE}; }

// The position in this table is the row on the screen and the offset added to both label ids;
// nEntry is the index into the key map. The two orders differ: row 8 shows entry 2. Rows can
// therefore be rearranged without touching stored keys. The list must fill the array, since a row
// left out would be zero-filled and count as entry 0, not as a blank.
const CKeymapRow s_aRows[CSCREENKEYMAPS_ROWS] = {
    HEADER(33478),      ENTRY(0, 16307),    ENTRY(1, 16306),    ENTRY(3, 16308),    ENTRY(4, 33505),
    ENTRY(5, 17384),    ENTRY(6, 13696),    ENTRY(7, 13902),    ENTRY(2, 16313),    BLANK(),
    HEADER(33501),      ENTRY(8, 15925),    ENTRY(9, 4974),     ENTRY(10, 4918),    ENTRY(11, 4688),
    ENTRY(12, 4978),    ENTRY(13, 4933),    ENTRY(14, 4971),    ENTRY(15, 4968),    ENTRY(16, 4927),
    ENTRY(17, 15924),   ENTRY(18, 4666),    ENTRY(19, 4954),    ENTRY(20, 30289),   ENTRY(21, 30290),
    BLANK(),            HEADER(33500),      ENTRY(25, 33506),   ENTRY(26, 33507),   ENTRY(22, 33508),
    ENTRY(23, 32050),   ENTRY(28, 40248),   ENTRY(24, 40249),   ENTRY(27, 33509),   ENTRY(29, 11942),
    ENTRY(30, 40250),   ENTRY(31, 40251),   ENTRY(32, 40252),   ENTRY(33, 40253),   ENTRY(34, 40254),
    ENTRY(35, 40255),   ENTRY(36, 40256),   ENTRY(37, 40273),   BLANK(),            HEADER(40257),
    ENTRY(41, 40258),   ENTRY(42, 40259),   ENTRY(43, 40260),   ENTRY(44, 40261),   ENTRY(38, 40262),
    ENTRY(39, 40263),   ENTRY(40, 40264),   ENTRY(45, 40265),   ENTRY(46, 40266),   ENTRY(47, 40267),
    ENTRY(48, 40268),   ENTRY(49, 40269),   ENTRY(50, 40270),   ENTRY(51, 40271),   ENTRY(52, 40272),
};

// The punctuation keys in the order the key table captures them, and the characters they show.
const BYTE s_aPunctuation[11] = {VK_OEM_3, VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_4, VK_OEM_6, VK_OEM_5,
                                 VK_OEM_1, VK_OEM_7,     VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2};

// Letters and digits have virtual-key codes equal to their characters, so they pass through
// unchanged; only the punctuation codes need translating, such as VK_OEM_4 to an opening bracket.
char KeyCharacter(BYTE nKey)
{
    switch (nKey) {
    case VK_OEM_1: return ';';
    case VK_OEM_PLUS: return '=';
    case VK_OEM_COMMA: return ',';
    case VK_OEM_MINUS: return '-';
    case VK_OEM_PERIOD: return '.';
    case VK_OEM_2: return '/';
    case VK_OEM_3: return '`';
    case VK_OEM_4: return '[';
    case VK_OEM_5: return '\\';
    case VK_OEM_6: return ']';
    case VK_OEM_7: return '\'';
    default: return (char)nKey;
    }
}

// Uses the same array that CapturedKeys appends, so the punctuation keys the screen captures are
// exactly those it accepts as bindings.
BOOL IsPunctuation(BYTE nKey)
{
    for (BYTE n : s_aPunctuation)
        if (n == nKey)
            return TRUE;
    return FALSE;
}

// The 92 keys: repeat delay 255 (no repeat) or 0 (the system's), rate 0 for all.
std::vector<std::pair<BYTE, BYTE>> CapturedKeys()
{
    std::vector<std::pair<BYTE, BYTE>> aKeys;
    aKeys.push_back({VK_ESCAPE, 255});
    for (char c = '1'; c <= '9'; ++c)
        aKeys.push_back({(BYTE)c, 0});
    aKeys.push_back({VK_SPACE, 255});
    for (char c = 'A'; c <= 'Z'; ++c)
        aKeys.push_back({(BYTE)c, 0});
    aKeys.push_back({'0', 0});
    aKeys.push_back({VK_BACK, 0});
    aKeys.push_back({VK_END, 255});
    aKeys.push_back({VK_HOME, 255});
    for (BYTE k : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        aKeys.push_back({k, 0});
    aKeys.push_back({VK_SNAPSHOT, 255});
    aKeys.push_back({VK_INSERT, 255});
    aKeys.push_back({VK_DELETE, 0});
    for (int n = 0; n < 10; ++n)
        aKeys.push_back({(BYTE)(VK_NUMPAD0 + n), 255});
    // VK_ADD + 1 is the numeric pad's separator key, whose code lies between VK_ADD and
    // VK_SUBTRACT.
    for (BYTE k : {VK_MULTIPLY, VK_ADD, (BYTE)(VK_ADD + 1), VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE})
        aKeys.push_back({k, 255});
    for (int n = 0; n < 12; ++n)
        aKeys.push_back({(BYTE)(VK_F1 + n), 255});
    aKeys.push_back({VK_NUMLOCK, 255});
    aKeys.push_back({VK_RETURN, 255});
    for (BYTE k : s_aPunctuation)
        aKeys.push_back({k, 0});
    aKeys.push_back({VK_TAB, 255});
    aKeys.push_back({VK_NEXT, 0});
    aKeys.push_back({VK_PRIOR, 0});
    return aKeys;
}

// Null while there is no application object, so callers test the result before using it.
COrvGame* KeymapsGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CScreenKeymaps::CScreenKeymaps()
{
    const std::vector<std::pair<BYTE, BYTE>> aKeys = CapturedKeys();
    // The loop below indexes the list without a check of its own, so a key added to or dropped
    // from CapturedKeys has to be matched by the constant.
    SN_ASSERT(aKeys.size() == CSCREENKEYMAPS_NUM_KEYS, "the key table");
    for (int i = 0; i < CSCREENKEYMAPS_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(aKeys[(size_t)i].first, aKeys[(size_t)i].second, 0);
    SelectVideoMode(0);
}

const CKeymapRow* CScreenKeymaps::GetRows()
{
    return s_aRows;
}

// Makes a brightness that rises for 256 ticks and falls for the next 256. Multiplying by 257
// copies the byte into the two lowest bytes, red and green of a COLORREF, so the colour runs
// between black and yellow. Tick 0x40 gives 0x4040; tick 0x140 has bit 0x100 set, so 0x40 becomes
// 0xBF and the result is 0xBFBF.
COLORREF CScreenKeymaps::GetBlinkColor(DWORD nTick)
{
    DWORD v = nTick & 0xFF;
    if (nTick & 0x100)
        v ^= 0xFF;
    return v * 257;
}

CString CScreenKeymaps::FormatKey(BYTE nKey, BYTE bCtrl)
{
    // Zero means that no key is bound. The empty result is what ShowRowKey tests before it puts in
    // a placeholder.
    if (nKey == 0)
        return CString();
    CString s;
    if (bCtrl == 1)
        s.Format("%s%c", FetchString(CSCREENKEYMAPS_STRREF_CTRL).GetString(), KeyCharacter(nKey));
    else
        s.Format("%c", KeyCharacter(nKey));
    return s;
}

CUIPanel* CScreenKeymaps::PopupPanel(DWORD nPanelId)
{
    return nPanelId == CSCREENKEYMAPS_QUESTION_PANEL ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

void CScreenKeymaps::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pMain = GetMainPanel())
        pMain->SetActive(bEnable);
}

// The const_cast lets const methods such as RowAt's helper PointerInPanel look the panel up.
// Callers check for null.
CUIPanel* CScreenKeymaps::GetMainPanel() const
{
    return const_cast<CUIManager&>(m_cUIManager).GetPanel(CSCREENKEYMAPS_MAIN_PANEL);
}

// Fills the screen's own copy of the keys and Ctrl flags. Edits change only this copy until OnDone
// writes it back, which is what lets OnCancel drop them.
void CScreenKeymaps::LoadKeymap()
{
    COrvGame* pGame = KeymapsGame();
    if (pGame == nullptr)
        return;
    pGame->LoadKeymap();
    std::copy(std::begin(pGame->m_aKeymap), std::end(pGame->m_aKeymap), m_aKeymap);
    std::copy(std::begin(pGame->m_aKeymapCtrl), std::end(pGame->m_aKeymapCtrl), m_aKeymapCtrl);
    // Kept so that OnCancel can put the same value back on the options screen.
    if (ScreenOf<CScreenOptions>() != nullptr)
        m_nOptionsByte = ScreenOf<CScreenOptions>()->m_bFromConnection;
}

// Redraws the key text of one row from the working copy. Row -1 is accepted and ignored, which
// SelectRow relies on when nothing was or will be selected.
void CScreenKeymaps::ShowRowKey(int nRow)
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr || nRow < 0 || nRow >= CSCREENKEYMAPS_ROWS ||
        pPanel->GetControl(CSCREENKEYMAPS_KEY_LABEL + (DWORD)nRow) == nullptr)
        return;
    const CKeymapRow& row = s_aRows[nRow];
    CString sKey;
    if (row.nEntry >= 0) {
        sKey = FormatKey(m_aKeymap[row.nEntry], m_aKeymapCtrl[row.nEntry]);
        // A selected row without a key shows an underscore, so the blinking colour has something
        // to appear on.
        if (sKey.IsEmpty() && nRow == m_nSelectedRow)
            sKey = "_";
    }
    SetLabelTextFormat(pPanel, CSCREENKEYMAPS_KEY_LABEL + (DWORD)nRow, "%s", sKey.GetString());
}

void CScreenKeymaps::UpdateMainPanel()
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr || g_pTarsenSarnic == nullptr)
        return;
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    CString sNumber;
    sNumber.Format("%d", (int)m_nPage + 1);
    // Both tokens are set before the page text is fetched, so a text that uses them gets current
    // values. The page counts from 0 inside and from 1 on the screen: m_nPage 0 is shown as 1.
    tlk.SetToken("PAGE", sNumber);
    sNumber.Format("%d", KEYMAPS_PAGES);
    tlk.SetToken("NUMPAGES", sNumber);
    if (pPanel->GetControl(CSCREENKEYMAPS_PAGE_LABEL) != nullptr)
        SetLabelTextFormat(pPanel, CSCREENKEYMAPS_PAGE_LABEL, "%s", FetchString(KEYMAPS_STRREF_PAGE).GetString());
    for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow) {
        if (pPanel->GetControl(CSCREENKEYMAPS_OPERATION_LABEL + (DWORD)nRow) != nullptr)
            SetLabelTextFormat(pPanel, CSCREENKEYMAPS_OPERATION_LABEL + (DWORD)nRow, "%s",
                               s_aRows[nRow].nStrref != 0 ? FetchString(s_aRows[nRow].nStrref).GetString() : "");
        ShowRowKey(nRow);
    }
    const POINT pt = PointerInPanel();
    UpdateRowColors(pt.x, pt.y);
}

// Changes the working copy and the label together. It does not look for the same key on other
// rows; OnKeyPressed and OnPopupButtonClick settle that before they call it.
void CScreenKeymaps::SetRowKey(int nRow, BYTE nKey, BYTE bCtrl)
{
    if (nRow < 0 || nRow >= CSCREENKEYMAPS_ROWS || s_aRows[nRow].nEntry < 0)
        return;
    m_aKeymap[s_aRows[nRow].nEntry] = nKey;
    m_aKeymapCtrl[s_aRows[nRow].nEntry] = bCtrl;
    ShowRowKey(nRow);
}

void CScreenKeymaps::SelectRow(int nRow)
{
    const int nPrevious = m_nSelectedRow;
    // The selection changes before either row is redrawn, because ShowRowKey compares against it:
    // the old row loses its underscore and the new one gains it. An index outside the table
    // becomes -1, no selection.
    m_nSelectedRow = nRow >= 0 && nRow < CSCREENKEYMAPS_ROWS ? nRow : -1;
    ShowRowKey(nPrevious);
    ShowRowKey(m_nSelectedRow);
}

// Label positions are relative to their panel, so the panel's origin is taken off the pointer
// position before RowAt compares them.
POINT CScreenKeymaps::PointerInPanel() const
{
    POINT pt = CUIManager::GetPointerPosition();
    if (CUIPanel* pPanel = GetMainPanel()) {
        pt.x -= pPanel->m_nX;
        pt.y -= pPanel->m_nY;
    }
    return pt;
}

// A row is hit through its key label or its name label. Both edges count as inside, so where two
// rows touch, the one earlier in the table wins.
int CScreenKeymaps::RowAt(LONG x, LONG y) const
{
    for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow) {
        if (s_aRows[nRow].nEntry < 0)
            continue;
        for (const CUIControlLabel* pLabel : {m_apKeyLabels[nRow], m_apNameLabels[nRow]}) {
            if (pLabel != nullptr && x >= pLabel->m_nX && x <= pLabel->m_nX + pLabel->m_nWidth && y >= pLabel->m_nY &&
                y <= pLabel->m_nY + pLabel->m_nHeight)
                return nRow;
        }
    }
    return -1;
}

// Keeps the label pointers so that hit tests and colouring need no lookups. It has to run after
// the panels are loaded, and again if they are ever loaded anew. A missing control, or one that is
// not a label, leaves null, which the users of both arrays skip.
void CScreenKeymaps::FindRowLabels()
{
    CUIPanel* pPanel = GetMainPanel();
    for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow) {
        m_apKeyLabels[nRow] = pPanel == nullptr ? nullptr
                                                : dynamic_cast<CUIControlLabel*>(
                                                      pPanel->GetControl(CSCREENKEYMAPS_KEY_LABEL + (DWORD)nRow));
        m_apNameLabels[nRow] = pPanel == nullptr ? nullptr
                                                 : dynamic_cast<CUIControlLabel*>(pPanel->GetControl(
                                                       CSCREENKEYMAPS_OPERATION_LABEL + (DWORD)nRow));
    }
}

void CScreenKeymaps::UpdateRowColors(LONG x, LONG y)
{
    CUIPanel* pPanel = GetMainPanel();
    // While a question is open the rows keep the colours they had, so they don't react to the
    // pointer behind it.
    if (pPanel == nullptr || !m_aPopups.empty())
        return;
    // Only one row stands out at a time: with a row selected, nothing is highlighted under the
    // pointer.
    m_nHoverRow = m_nSelectedRow == -1 ? RowAt(x, y) : -1;
    auto color = [](CUIControlLabel* pLabel, COLORREF rgb) {
        if (pLabel != nullptr)
            pLabel->SetForegroundColor(rgb);
    };
    for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow) {
        CUIControlLabel* pKey = m_apKeyLabels[nRow];
        CUIControlLabel* pName = m_apNameLabels[nRow];
        if (s_aRows[nRow].bHeader) {
            color(pKey, CSCREENKEYMAPS_HEADER);
            color(pName, CSCREENKEYMAPS_HEADER);
        } else if (nRow == m_nSelectedRow) {
            // Only the name is coloured here. The key label of the selected row belongs to
            // OnAsyncTick, which makes it blink.
            color(pName, CSCREENKEYMAPS_SELECTED);
        } else {
            const COLORREF rgb = nRow == m_nHoverRow ? CSCREENKEYMAPS_HOVER : CSCREENKEYMAPS_NORMAL;
            color(pKey, rgb);
            color(pName, rgb);
        }
    }
}

// Runs the button's own click handler, so a keyboard shortcut and a mouse click take the same
// path. An id without a button does nothing.
void CScreenKeymaps::ClickButton(DWORD nId)
{
    CUIPanel* pPanel = GetMainPanel();
    if (auto* pButton = pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr)
        pButton->OnLButtonClick(pButton->m_nX, pButton->m_nY);
}

void CScreenKeymaps::OnDone()
{
    SelectRow(-1);
    CScreenOptions* pOptions = ScreenOf<CScreenOptions>();
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    SwitchTo(pOptions);
    // This is where the edited copy reaches the game. Every entry is written, changed or not, keys
    // and Ctrl flags together.
    if (COrvGame* pGame = KeymapsGame())
        for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_SIZE; ++nEntry)
            pGame->SetKey(nEntry, m_aKeymap[nEntry], m_aKeymapCtrl[nEntry]);
}

// Leaves without calling SetKey, so the game keeps the keys it had. The saved byte goes back to
// the options screen before the switch makes that screen current.
void CScreenKeymaps::OnCancel()
{
    SelectRow(-1);
    CScreenOptions* pOptions = ScreenOf<CScreenOptions>();
    SN_ASSERT(pOptions != nullptr, "pOptions != NULL");
    pOptions->m_bFromConnection = m_nOptionsByte;
    SwitchTo(pOptions);
}

void CScreenKeymaps::OnDefault()
{
    // With no row selected, Default concerns the whole key map and asks first. With a row selected
    // it concerns that row alone.
    if (m_nSelectedRow == -1) {
        m_nPopupText = CSCREENKEYMAPS_STRREF_RESTORE;
        m_aPopupButtons[0] = CSCREENKEYMAPS_STRREF_YES;
        m_aPopupButtons[1] = CSCREENKEYMAPS_STRREF_NO;
        // The text and button strings are stored before the pop-up is summoned, since
        // ResetQuestionPanel reads them to fill the panel.
        SummonPopup(CSCREENKEYMAPS_QUESTION_PANEL);
        return;
    }
    COrvGame* pGame = KeymapsGame();
    const SHORT nEntry = s_aRows[m_nSelectedRow].nEntry;
    if (pGame == nullptr || nEntry < 0)
        return;
    // The default is fed through OnKeyPressed as if typed, so it gets the same conflict question
    // as a key the player presses.
    const BYTE nDefault = pGame->GetDefaultKey(nEntry);
    // A default of nothing clears the row, as Delete does.
    OnKeyPressed(nDefault != 0 ? nDefault : VK_DELETE);
}

void CScreenKeymaps::OnKeyPressed(BYTE nKey)
{
    const POINT pt = PointerInPanel();
    // Esc backs out one level at a time: first the open question, then the selected row, and only
    // then the screen. This comes before the interface manager sees the key.
    if (nKey == VK_ESCAPE) {
        if (!m_aPopups.empty()) {
            DismissPopup();
        } else if (m_nSelectedRow != -1) {
            SelectRow(-1);
            UpdateRowColors(pt.x, pt.y);
        } else {
            OnCancel();
        }
        return;
    }
    // An open question swallows Return, so it must be answered by Y, N or its buttons. With a row
    // selected, Return ends the selection and leaves its key as it was.
    if (nKey == VK_RETURN) {
        if (!m_aPopups.empty())
            return;
        if (m_nSelectedRow != -1) {
            SelectRow(-1);
            UpdateRowColors(pt.x, pt.y);
        } else {
            OnDone();
        }
        return;
    }
    if (m_cUIManager.OnKeyDown(nKey))
        return;
    if (m_bCtrlKeyDown && nKey == VK_TAB) {
        m_cUIManager.ForceToolTip();
        return;
    }
    if (m_bCtrlKeyDown && nKey == VK_SNAPSHOT) {
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
        return;
    }
    // A question takes all remaining keys, so nothing typed behind it can change a binding. Y
    // stands for button 0 and N for button 1, the order in which the button texts are stored.
    if (!m_aPopups.empty()) {
        if (GetTopPopup()->m_nID == CSCREENKEYMAPS_QUESTION_PANEL && (nKey == 'Y' || nKey == 'N'))
            OnPopupButtonClick(nKey == 'Y' ? 0 : 1);
        return;
    }
    // Letters act as shortcuts only while no row is selected; with one selected, D is a key to
    // bind and must not press Done.
    if (m_nSelectedRow == -1) {
        switch (nKey) {
        case 'D': ClickButton(CSCREENKEYMAPS_DONE); break;
        case 'C': ClickButton(CSCREENKEYMAPS_CANCEL); break;
        case VK_PRIOR:
        case VK_LEFT: ClickButton(CSCREENKEYMAPS_PREVIOUS); break;
        case VK_NEXT:
        case VK_RIGHT: ClickButton(CSCREENKEYMAPS_NEXT); break;
        default: break;
        }
        return;
    }
    // Zero means unbound, so Delete and Backspace clear the row. Keys outside the accepted sets
    // return and leave the row selected, waiting for another.
    BYTE nStore = 0;
    if (nKey == VK_DELETE || nKey == VK_BACK)
        nStore = 0;
    else if ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9'))
        nStore = nKey;
    else if (IsPunctuation(nKey))
        nStore = nKey;
    else
        return;
    // Ctrl with a digit is not accepted as a binding; the row stays selected.
    if (m_bCtrlKeyDown && nKey >= '0' && nKey <= '9')
        return;
    // Reduced to 0 or 1 because it is compared with the stored flags and FormatKey tests for
    // exactly 1.
    const BYTE bCtrl = m_bCtrlKeyDown ? 1 : 0;
    int nConflict = -1;
    // Looks for another row with the same key and the same Ctrl flag, so A and Ctrl+A can live
    // side by side. Clearing skips the search, as many rows may be unbound at once. The selected
    // row is left out, so pressing its present key again raises no question.
    for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS && nStore != 0 && nConflict == -1; ++nRow) {
        const SHORT nEntry = s_aRows[nRow].nEntry;
        if (nRow != m_nSelectedRow && nEntry >= 0 && m_aKeymap[nEntry] == nStore && m_aKeymapCtrl[nEntry] == bCtrl)
            nConflict = nRow;
    }
    if (nConflict == -1) {
        // The key is stored first, because SelectRow(-1) loses the row it goes to.
        SetRowKey(m_nSelectedRow, nStore, bCtrl);
        SelectRow(-1);
        UpdateRowColors(pt.x, pt.y);
        return;
    }
    // The choice waits here while the question is open, and the row stays selected: the answer Yes
    // needs both.
    m_nPendingKey = nStore;
    m_bPendingCtrl = bCtrl;
    if (g_pTarsenSarnic != nullptr) {
        CString sKey;
        sKey.Format("%s%c", bCtrl ? FetchString(CSCREENKEYMAPS_STRREF_CTRL).GetString() : "", KeyCharacter(nStore));
        // Set before the pop-up is summoned, so that the question can name the key and the
        // operation that now holds it.
        g_pTarsenSarnic->m_tlkTable.SetToken("KEY", sKey);
        g_pTarsenSarnic->m_tlkTable.SetToken("OPERATION", FetchString(s_aRows[nConflict].nStrref));
    }
    m_nPopupText = CSCREENKEYMAPS_STRREF_CONFLICT;
    m_aPopupButtons[0] = CSCREENKEYMAPS_STRREF_YES;
    m_aPopupButtons[1] = CSCREENKEYMAPS_STRREF_NO;
    SummonPopup(CSCREENKEYMAPS_QUESTION_PANEL);
}

// One panel serves both questions, and m_nPopupText tells which one is being answered. The
// interface manager's lock is held throughout, so pop-ups, keys and labels change under it as one
// step.
void CScreenKeymaps::OnPopupButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = KeymapsGame();
    if (m_nPopupText == CSCREENKEYMAPS_STRREF_CONFLICT) {
        if (nButton == 0) {
            DismissPopup();
            // Every row with the pending key and flag is cleared before the selected row takes
            // them. The other way round, the loop would wipe the new binding too.
            for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow) {
                const SHORT nEntry = s_aRows[nRow].nEntry;
                if (nEntry >= 0 && m_aKeymap[nEntry] == m_nPendingKey && m_aKeymapCtrl[nEntry] == m_bPendingCtrl)
                    SetRowKey(nRow, 0, 0);
            }
            SetRowKey(m_nSelectedRow, m_nPendingKey, m_bPendingCtrl);
            UpdateMainPanel();
        } else if (nButton == 1) {
            DismissPopup();
        } else {
            SN_ASSERT(FALSE, "FALSE");
        }
    } else if (m_nPopupText == CSCREENKEYMAPS_STRREF_RESTORE) {
        // The whole map is about to be handled, so no single row should stay selected.
        SelectRow(-1);
        if (nButton == 0) {
            DismissPopup();
            // The Ctrl flags stay as they were: only the keys go back to their defaults.
            for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_SIZE && pGame != nullptr; ++nEntry)
                m_aKeymap[nEntry] = pGame->GetDefaultKey(nEntry);
            // The pop-up is dismissed before this redraw because UpdateRowColors does nothing
            // while one is open.
            UpdateMainPanel();
        } else if (nButton == 1) {
            DismissPopup();
        }
    }
    // Ends the selection for either answer, so No to a conflict keeps the old key and also leaves
    // the row. It comes after the branches because the conflict answer still needs m_nSelectedRow.
    SelectRow(-1);
    const POINT pt = PointerInPanel();
    UpdateRowColors(pt.x, pt.y);
}

void CScreenKeymaps::DismissAllPopups()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The loop ends only because each DismissPopup takes a pop-up off m_aPopups.
    while (!m_aPopups.empty())
        DismissPopup();
}

// Fills the pop-up on top of the stack from m_nPopupText and m_aPopupButtons. The question must
// already be on the stack, as the assertion demands.
void CScreenKeymaps::ResetQuestionPanel()
{
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    m_nNumPopupButtons = 2;
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENKEYMAPS_QUESTION_TEXT))) {
        CTlkString text;
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_tlkTable.Fetch(m_nPopupText, text);
        // A string may carry a spoken line; without one its sound name is empty and nothing plays.
        // The channel and the fire-and-forget flag are set before Play starts it.
        if (!text.m_cSound.GetResRef().IsEmpty()) {
            text.m_cSound.SetChannel(0, 0);
            text.m_cSound.SetFireForget(TRUE);
            text.m_cSound.Play(FALSE);
        }
        pText->RemoveAll();
        DisplayTextFormat(pText, "%s", text.m_sText.GetString());
    }
    for (int nButton = 0; nButton < m_nNumPopupButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENKEYMAPS_ERROR_BUTTONS,
                  "0 <= nButton && nButton < CSCREENKEYMAPS_ERROR_BUTTONS");
        // Button texts count from 0 but their controls from 1, so text 0 goes to control 1 and
        // text 1 to control 2.
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)nButton + 1)))
            pButton->SetText(FetchString(m_aPopupButtons[nButton]));
    }
}

void CScreenKeymaps::OnInitialize()
{
    LoadMenuPanels(CResRef(KEYMAPS_PANEL_FILE));
    // Needs the panels loaded by the line above; otherwise there are no labels to find and no row
    // could be picked.
    FindRowLabels();
    m_nOptionsByte = 0;
    if (CUIPanel* pQuestion = m_cUIManager.GetPanel(CSCREENKEYMAPS_QUESTION_PANEL)) {
        // The question panel starts switched off and undrawn until SummonPopup brings it up.
        pQuestion->SetEnabled(FALSE);
        pQuestion->SetInactiveRender(FALSE);
    }
    if (CUIPanel* pPanel = GetMainPanel()) {
        const std::pair<DWORD, DWORD> aTexts[] = {{CSCREENKEYMAPS_DEFAULT, KEYMAPS_STRREF_DEFAULT},
                                                  {CSCREENKEYMAPS_DONE, KEYMAPS_STRREF_DONE},
                                                  {CSCREENKEYMAPS_CANCEL, KEYMAPS_STRREF_CANCEL}};
        for (const auto& text : aTexts)
            if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(text.first)))
                pButton->SetText(FetchString(text.second));
    }
}

// Shows the working copy as it stands and does not read the game's keys, so LoadKeymap has to have
// run for the rows to match the game.
void CScreenKeymaps::OnActivate()
{
    if (!m_cUIManager.m_bLoaded)
        return;
    UpdateMainPanel();
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenKeymaps::OnDeactivate()
{
    m_cUIManager.ReleaseCapture();
}

void CScreenKeymaps::OnMouseMove(LONG x, LONG y)
{
    m_cUIManager.OnMouseMove(POINT{x, y});
    // The manager gets the raw position, while the rows need one relative to the panel.
    const POINT pt = PointerInPanel();
    UpdateHover(pt.x, pt.y);
}

void CScreenKeymaps::OnLButtonDown(LONG x, LONG y)
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = TRUE;
    m_cUIManager.OnLButtonDown(POINT{x, y});
    const POINT pt = PointerInPanel();
    // A press picks a row only when none is selected, so a click elsewhere does not move the
    // selection. The player ends it with a key, Esc or Return.
    if (m_aPopups.empty() && m_nSelectedRow == -1) {
        const int nRow = RowAt(pt.x, pt.y);
        if (nRow != -1)
            SelectRow(nRow);
    }
    UpdateHover(pt.x, pt.y);
}

void CScreenKeymaps::OnKeyDown(SHORT nKeys)
{
    // Keys are handled in order, and each sees the state the one before it left: if the first
    // opens a question, the second is treated as an answer to it.
    for (SHORT i = 0; i < nKeys && i < CSCREENKEYMAPS_NUM_KEYS; ++i)
        OnKeyPressed(m_aPressedKeys[i]);
}

void CScreenKeymaps::OnAsyncTick()
{
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->UpdatePointer(pVidMode);
    CUIPanel* pPanel = GetMainPanel();
    if (m_nSelectedRow == -1 || pPanel == nullptr)
        return;
    // The blink is set again on each tick, since the colour comes from the clock. While a question
    // is open the label holds the plain selected colour instead.
    if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENKEYMAPS_KEY_LABEL + (DWORD)m_nSelectedRow)))
        pLabel->SetForegroundColor(m_aPopups.empty() ? GetBlinkColor(GetTickCount()) : CSCREENKEYMAPS_SELECTED);
}

void CScreenKeymaps::OnSyncTick()
{
    RenderMenuFrame();
}

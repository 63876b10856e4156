// CScreenKeymaps.h — the key map screen: one key (with or without Ctrl) for each operation of
// the world screen, on one page of 60 rows (headers, blank rows and 53 operations). It edits
// a working copy of the game's key map; Done writes every entry back (and so ".\Keymap.ini"),
// Cancel drops the changes. Entered from the options screen, which hands over its start-panel
// flag and gets it back on Cancel.
#pragma once
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"

constexpr int CSCREENKEYMAPS_NUM_KEYS = 92;
constexpr int CSCREENKEYMAPS_ROWS = 60;
constexpr int CSCREENKEYMAPS_ERROR_BUTTONS = 3;
constexpr DWORD CSCREENKEYMAPS_MAIN_PANEL = 0;
constexpr DWORD CSCREENKEYMAPS_QUESTION_PANEL = 1;
constexpr DWORD CSCREENKEYMAPS_PREVIOUS = 0;
constexpr DWORD CSCREENKEYMAPS_NEXT = 1;
constexpr DWORD CSCREENKEYMAPS_DEFAULT = 3;
constexpr DWORD CSCREENKEYMAPS_DONE = 4;
constexpr DWORD CSCREENKEYMAPS_CANCEL = 5;
constexpr DWORD CSCREENKEYMAPS_PAGE_LABEL = 0x10000001;
constexpr DWORD CSCREENKEYMAPS_KEY_LABEL = 0x10000005;       // + row
constexpr DWORD CSCREENKEYMAPS_OPERATION_LABEL = 0x10000041; // + row
constexpr DWORD CSCREENKEYMAPS_QUESTION_TEXT = 0;
constexpr DWORD CSCREENKEYMAPS_STRREF_CONFLICT = 33480;
constexpr DWORD CSCREENKEYMAPS_STRREF_RESTORE = 33484;
constexpr DWORD CSCREENKEYMAPS_STRREF_YES = 33481;
constexpr DWORD CSCREENKEYMAPS_STRREF_NO = 33482;
constexpr DWORD CSCREENKEYMAPS_STRREF_CTRL = 24638;
constexpr COLORREF CSCREENKEYMAPS_NORMAL = 0xA0A0A0;
constexpr COLORREF CSCREENKEYMAPS_HOVER = 0xFFFFFF;
constexpr COLORREF CSCREENKEYMAPS_HEADER = 0xFFF000;
constexpr COLORREF CSCREENKEYMAPS_SELECTED = 0x00F0FF;

struct CGameControlTable;
class CUIControlLabel;
class CUIPanel;

// One row of the page: an operation's entry with its name, a header, or a blank row.
struct CKeymapRow {
    SHORT nEntry;  // -1: no entry
    DWORD nStrref; // 0: none
    BOOL bHeader;
};

class CScreenKeymaps : public CScreenBase {
public:
    // The control factory's rows of "GUIKEYS", the screen's panel file (CScreenKeymaps_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenKeymaps();
    ~CScreenKeymaps() override = default;

    static const CKeymapRow* GetRows();

    // The game rereads ".\Keymap.ini"; the working copy takes its 372 keys and Ctrl flags.
    void LoadKeymap();
    void UpdateMainPanel();
    // Stores the key in the working copy at the row's entry and shows it.
    void SetRowKey(int nRow, BYTE nKey, BYTE bCtrl);
    // -1 deselects.
    void SelectRow(int nRow);
    // Nothing while a pop-up is open; otherwise the colours of every row for the point.
    void UpdateRowColors(LONG x, LONG y);
    void UpdateHover(LONG x, LONG y) { UpdateRowColors(x, y); }
    // One pressed key: the pop-ups', the buttons' and a selected row's.
    void OnKeyPressed(BYTE nKey);
    // Writes all 372 entries through the game and goes to the options screen.
    void OnDone();
    // Gives the options screen its byte back and goes there; nothing is written.
    void OnCancel();
    // The default button: with no row selected, asks to restore every default; with one, its
    // entry's default key goes in as if pressed.
    void OnDefault();
    void OnPopupButtonClick(int nButton);

    void DismissAllPopups();
    void ResetQuestionPanel();
    CUIPanel* GetMainPanel() const;

    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LUP; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLeave() override { DismissAllPopups(); }
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonDown(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENKEYMAPS_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    void OnAsyncTick() override;
    void OnSyncTick() override;

    // The blinking colour of a selected row's key: a 512 ms triangle of equal red and green.
    static COLORREF GetBlinkColor(DWORD nTick);
    // The key as a row shows it ("%c", or Ctrl's text and "%c"); empty for no key.
    static CString FormatKey(BYTE nKey, BYTE bCtrl);

    CKeyInfo m_aKeys[CSCREENKEYMAPS_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENKEYMAPS_NUM_KEYS] = {};
    DWORD m_nPopupText = 0xFFFFFFFF;
    DWORD m_aPopupButtons[CSCREENKEYMAPS_ERROR_BUTTONS] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    int m_nNumPopupButtons = 0;
    LONG m_nPage = 0;
    BYTE m_aKeymap[CORVGAME_KEYMAP_SIZE] = {};
    BYTE m_aKeymapCtrl[CORVGAME_KEYMAP_SIZE] = {};
    int m_nHoverRow = -1;
    int m_nSelectedRow = -1;
    BYTE m_nPendingKey = 0;
    BYTE m_bPendingCtrl = 0;
    BYTE m_nOptionsByte = 0;

protected:
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    // The main panel alone stops taking input; its coming back sounds.
    void EnableMainPanel(BOOL bEnable) override;
    void OnPopupSummoned(CUIPanel* pPanel) override { ResetQuestionPanel(); }
    CUIPanel* PopupBackdrop() override { return GetMainPanel(); }
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    void ShowRowKey(int nRow);
    // The row whose key or operation label holds the point (panel coordinates), -1 none.
    int RowAt(LONG x, LONG y) const;
    void ClickButton(DWORD nId);
    POINT PointerInPanel() const;
    // The row's key and operation labels, looked up once when the panels are loaded: the
    // hover pass visits every row on each pointer move.
    void FindRowLabels();

    CUIControlLabel* m_apKeyLabels[CSCREENKEYMAPS_ROWS] = {};
    CUIControlLabel* m_apNameLabels[CSCREENKEYMAPS_ROWS] = {};
};

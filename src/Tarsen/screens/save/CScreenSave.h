// CScreenSave.h — the save screen: the saved games of the current save folder, five rows at a
// time with their screenshot, portraits, name, chapter, game time and date, and a last empty
// row for a new save. A row is saved into (after its name pop-up) or deleted here. The options
// screen sets the mode with SetMode and switches here; the screen leaves by the mode.
// Clicks, keys and ticks come on the update thread, drawing on the main thread; the pop-up and
// row work holds the interface manager's lock, which a save releases before it writes.
#pragma once
#include <vector>

#include "Tarsen/screens/CGameSlot.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CUIControlScrollBar;
class CUIPanel;

constexpr SHORT CSCREENSAVE_NUM_KEYS = 93;
constexpr int CSCREENSAVE_ERROR_BUTTONS = 3;
// Modes: where the screen leaves to after a save.
constexpr LONG CSCREENSAVE_MODE_NONE = -1;
constexpr LONG CSCREENSAVE_MODE_RETURN = 0; // back to the world screen
constexpr LONG CSCREENSAVE_MODE_QUIT = 1;   // to the connection screen, the game ended
// Panels and controls of "GUISAVE".
constexpr DWORD CSCREENSAVE_MAIN_PANEL = 0;
constexpr DWORD CSCREENSAVE_NAME_PANEL = 1;
constexpr DWORD CSCREENSAVE_QUESTION_PANEL = 2;
constexpr DWORD CSCREENSAVE_ERROR_PANEL = 3;
constexpr DWORD CSCREENSAVE_SCREENSHOT = 1; // 1-5; 0 on the name pop-up
constexpr DWORD CSCREENSAVE_CANCEL = 22;
constexpr DWORD CSCREENSAVE_SCROLLBAR = 23;
constexpr DWORD CSCREENSAVE_PORTRAIT = 25;  // 25-54, six per row; 40-45 on the name pop-up
constexpr DWORD CSCREENSAVE_SAVE = 55;      // 55-59
constexpr DWORD CSCREENSAVE_DELETE = 60;    // 60-64
constexpr DWORD CSCREENSAVE_NAME_LABEL = 0x10000005;
constexpr DWORD CSCREENSAVE_CHAPTER_LABEL = 0x1000000A;
constexpr DWORD CSCREENSAVE_DATE_LABEL = 0x1000000F;
constexpr DWORD CSCREENSAVE_POPUP_SCREENSHOT = 0;
constexpr DWORD CSCREENSAVE_POPUP_EDIT = 3;
constexpr DWORD CSCREENSAVE_POPUP_DONE = 7;
constexpr DWORD CSCREENSAVE_POPUP_CANCEL = 8;
constexpr DWORD CSCREENSAVE_POPUP_PORTRAIT = 40; // 40-45
constexpr DWORD CSCREENSAVE_POPUP_CHAPTER_LABEL = 0x10000004;
constexpr DWORD CSCREENSAVE_MESSAGE_TEXT = 0;
constexpr DWORD CSCREENSAVE_MESSAGE_BUTTON = 1; // 1-2
// Texts.
constexpr DWORD CSCREENSAVE_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENSAVE_STRREF_SAVE = 15589;
constexpr DWORD CSCREENSAVE_STRREF_OVERWRITE = 15306;
constexpr DWORD CSCREENSAVE_STRREF_DELETE = 13957;
constexpr DWORD CSCREENSAVE_STRREF_DONE = 11973;
constexpr DWORD CSCREENSAVE_STRREF_NEW_SAVE = 15304;
constexpr DWORD CSCREENSAVE_STRREF_DELETE_QUESTION = 15305;
constexpr DWORD CSCREENSAVE_STRREF_RESERVED_NAME = 17132;
constexpr DWORD CSCREENSAVE_STRREF_FORBIDDEN_CHARACTER = 17133;
constexpr DWORD CSCREENSAVE_STRREF_GAME_TIME = 20670;
constexpr DWORD CSCREENSAVE_STRREF_SAVED = 1682;
constexpr COLORREF CSCREENSAVE_SAVED_COLOR = 0x0CFF3F;
// The first number a save made here takes; 0 to 3 are the automatic saves'.
constexpr LONG CSCREENSAVE_FIRST_NUMBER = 4;

class CScreenSave : public CScreenBase {
public:
    // The control factory's rows of "GUISAVE", the screen's panel file (CScreenSave_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenSave();
    ~CScreenSave() override;

    // Stores the mode (0 or 1), lists the saves and shows the last rows, the empty one among
    // them.
    void SetMode(LONG nMode);
    LONG GetMode() const { return m_nMode; }

    // The slot list (CScreenSave_Slots.cpp): the folders of the current save directory but
    // "default", then the empty row; the highest number above 3 of a "digits-name" folder.
    void RefreshGameSlots();
    void ClearGameSlots();
    // The five visible rows into the controls.
    void UpdateGameSlots();
    // Draw the screenshot or portrait nPortrait of slot nGameSlot (the empty row and a
    // portrait without data draw nothing; a screenshot without data the bitmap "VELKARA2").
    // FALSE when nothing was drawn. Main thread.
    BOOL DrawScreenshot(int nGameSlot, const POINT& pt, const RECT& rClip);
    BOOL DrawPortrait(int nPortrait, int nGameSlot, const POINT& pt, const RECT& rClip);

    // Scrolling; each does nothing when the top row would not change.
    void ScrollUp();
    void ScrollDown();
    void PageUp(DWORD nLines);
    void PageDown(DWORD nLines);
    void ThumbDrag(LONG nThumbPosition, LONG nTrackLength);
    void SetTopRow(LONG nTop);

    // Row actions on visible row nSlot (0-4); nothing past the list.
    void OnSlotClick(int nSlot);
    void OnDeleteClick(int nSlot);

    // Pop-ups: 1 the name, 2 the delete question, 3 a message with one button.
    void EnableMainPanel(BOOL bEnable) override;
    BOOL IsDoneEnabled();
    // The accept button's state after an edit change.
    void UpdateDoneButton();
    void OnPopupDone();
    void OnPopupCancel();
    // A button of a message pop-up; a button or message the screen did not ask is ignored
    // with a log line.
    void OnErrorButtonClick(int nButton);
    // Back to the options screen (the cancel button, Esc without a pop-up).
    void OnCancel();

    // Saving (CScreenSave_Save.cpp). The refusal text of a name (17133 a forbidden
    // character, 17132 a device name), 0 when it may be saved.
    static DWORD CheckSaveName(const CString& sName);
    // The folder a save into slot nGameSlot under sName writes: the overwritten folder's
    // number, else the next above the highest (4 when there is none).
    CString MakeFolderName(int nGameSlot, const CString& sName) const;
    // Writes the game into the slot's new folder; the overwritten folder goes only once
    // the new one is written. A failed save keeps the old folder, shows a message and leaves
    // the screen open; a good one leaves by the mode. TRUE when saved.
    BOOL SaveGameToSlot(int nGameSlot, const CString& sName);
    // The screenshot and portraits wanted for the next save; captured at once outside the
    // OpenGL mode when not yet captured since the screen was entered.
    static void RequestSaveImages();

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LEFT | CSCREENBASE_MOUSE_LDBLCLK; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    SHORT GetNumCapturedKeys() override { return CSCREENSAVE_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    LONG GetTopRow() const { return m_nTopRow; }
    int GetNumGameSlots() const { return m_nNumGameSlots; }
    LONG GetHighestSaveNumber() const { return m_nHighestSave; }
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    DWORD GetMessage() const { return m_nMessage; }
    const CGameSlot* GetGameSlot(int nSlot) const
    {
        return nSlot >= 0 && nSlot < m_nNumGameSlots ? m_aGameSlots[(size_t)nSlot] : nullptr;
    }

protected:
    BOOL DimsCoveredPopup() const override { return FALSE; }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    // Only the pop-up's going releases the capture: the name pop-up takes it as it opens.
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override
    {
        m_cUIManager.KillToolTip();
        if (!bSummon)
            m_cUIManager.ReleaseCapture();
    }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateGameSlots(); }

private:
    CUIPanel* GetMainPanel() const;
    CUIControlScrollBar* GetScrollBar() const;
    void UpdateScrollBar();
    void FillNamePopup();
    void FillMessagePopup(CUIPanel* pPanel, int nButtons);
    void ShowMessage(DWORD nMessage, DWORD nButton0, DWORD nButton1, int nButtons, DWORD nPanelId);
    CString GetEditText();
    void LeaveByMode(BOOL bSaved);

    CKeyInfo m_aKeys[CSCREENSAVE_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENSAVE_NUM_KEYS] = {};
    LONG m_nTopRow = 0;
    int m_nNumGameSlots = 0;
    std::vector<CGameSlot*> m_aGameSlots;
    LONG m_nMode = CSCREENSAVE_MODE_NONE;
    DWORD m_nMessage = 0;
    CString m_sMessageText; // shown in place of m_nMessage's text while the pop-up is summoned
    DWORD m_aMessageButtons[CSCREENSAVE_ERROR_BUTTONS] = {};
    int m_nNumMessageButtons = 0;
    int m_nSelectedSlot = -1;
    LONG m_nHighestSave = -1;
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
};

// CScreenLoad.h — the load screen: the saved games of the save folder, five rows at a time,
// each with its screenshot, party portraits, name, chapter, game time and date; a row is
// loaded or deleted here. Other screens enter it with StartLoad and then switch to it.
// Clicks, keys and ticks come on the update thread, drawing on the main thread; the pop-up
// work holds the interface manager's lock.
#pragma once
#include <atomic>
#include <vector>

#include "Tarsen/screens/CGameSlot.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CUIControlScrollBar;
class CUIPanel;

constexpr int CSCREENLOAD_ERROR_BUTTONS = 3;
constexpr SHORT CSCREENLOAD_NUM_KEYS = 21;
// Entry modes: who opened the screen, and where a load or a cancel leads.
constexpr LONG CSCREENLOAD_FROM_START = 0;      // world screen / start screen
constexpr LONG CSCREENLOAD_FROM_CONNECTION = 1; // party screen / close the session
constexpr LONG CSCREENLOAD_FROM_GAME = 2;       // world screen / start screen
constexpr LONG CSCREENLOAD_FROM_SESSION = 3;    // party screen / close the session
// Panels and controls of "GUILOAD".
constexpr DWORD CSCREENLOAD_MAIN_PANEL = 0;
constexpr DWORD CSCREENLOAD_QUESTION_PANEL = 1;
constexpr DWORD CSCREENLOAD_MESSAGE_PANEL = 2; // in the panel file, never opened
constexpr DWORD CSCREENLOAD_SCREENSHOT = 1;   // 1-5
constexpr DWORD CSCREENLOAD_CANCEL = 22;
constexpr DWORD CSCREENLOAD_SCROLLBAR = 23;
constexpr DWORD CSCREENLOAD_PORTRAIT = 25;    // 25-54: six per row
constexpr DWORD CSCREENLOAD_LOAD = 55;        // 55-59
constexpr DWORD CSCREENLOAD_DELETE = 60;      // 60-64
constexpr DWORD CSCREENLOAD_NAME_LABEL = 0x10000005;
constexpr DWORD CSCREENLOAD_CHAPTER_LABEL = 0x1000000A;
constexpr DWORD CSCREENLOAD_DATE_LABEL = 0x1000000F;
constexpr DWORD CSCREENLOAD_QUESTION_TEXT = 0;
// Texts.
constexpr DWORD CSCREENLOAD_STRREF_LOAD = 15590;
constexpr DWORD CSCREENLOAD_STRREF_DELETE = 13957;
constexpr DWORD CSCREENLOAD_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENLOAD_STRREF_DELETE_QUESTION = 15305;
constexpr DWORD CSCREENLOAD_STRREF_GAME_TIME = 20670;
// Character statuses a load signals for the six slots.
constexpr BYTE CSCREENLOAD_STATUS_CHARACTER = 11;
constexpr BYTE CSCREENLOAD_STATUS_EMPTY = 12;

class CScreenLoad : public CScreenBase {
public:
    // The control factory's rows of "GUILOAD", the screen's panel file (CScreenLoad_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenLoad();
    ~CScreenLoad() override;

    // Stores the entry mode (0-3), lists the saves and shows the last five.
    void StartLoad(LONG nMode);

    // The slot list. The rebuild clamps the top row against the number of slots made.
    void RefreshGameSlots();
    void FreeGameSlots();
    // Draw row nRow's screenshot (the bitmap "VELKARA2" when it has none) or portrait
    // nPortrait at (x, y) clipped to rClip; FALSE, drawing nothing, when the row has no slot
    // (or, for a portrait, no data). Main thread.
    BOOL DrawScreenshot(int nRow, const POINT& pt, const RECT& rClip);
    BOOL DrawPortrait(int nPortrait, int nRow, const POINT& pt, const RECT& rClip);

    // The scroll bar and the five rows.
    void UpdateMainPanel();
    // Loads the game of a row: the quick path in single player without Shift, else the full
    // path that keeps the music. Nothing for a row past the list or a save no longer valid.
    void LoadGameSlot(int nRow);
    void OnDeleteButtonClick(int nRow);
    // The question's answer: 0 deletes the save and lists again, 1 only closes.
    void OnPopupButtonClick(int nButton);
    void CancelLoad();
    void EnableMainPanel(BOOL bEnable) override;

    // The scrolling of the list; each does nothing when the top row would not change.
    void ScrollUp();
    void ScrollDown();
    void PageUp(DWORD nLines);
    void PageDown(DWORD nLines);
    // The thumb's position on a track of nTrackLength pixels; a track of 0 leaves the top row.
    void ThumbDrag(LONG nThumbPosition, LONG nTrackLength);
    void SetTopRow(LONG nTop);

    // Pop-ups.
    void ResetQuestionPanel();
    void DismissAllPopups();
    void OnLeave() override { DismissAllPopups(); }

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LEFT | CSCREENBASE_MOUSE_LDBLCLK; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL | CSCREENBASE_KEY_SHIFT; }
    SHORT GetNumCapturedKeys() override { return CSCREENLOAD_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    // 1 while LoadGame runs on the path that keeps the music; area code reads it.
    BOOL IsLoading() const { return m_bLoading.load() != 0; }
    LONG GetTopRow() const { return m_nTopRow; }
    LONG GetEntryMode() const { return m_nScreenMode; }
    int GetNumGameSlots() const { return m_nNumGameSlots; }
    const CGameSlot* GetGameSlot(int nSlot) const
    {
        return nSlot >= 0 && nSlot < m_nNumGameSlots ? m_aGameSlots[(size_t)nSlot] : nullptr;
    }

protected:
    void OnPopupSummoned(CUIPanel* pPanel) override { ResetQuestionPanel(); }
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    CUIPanel* GetMainPanel() const;
    CUIControlScrollBar* GetScrollBar() const;
    void UpdateScrollBar();
    void ClearSlots();
    void SignalCharacterStatuses();
    void LeaveForPartyScreen();
    // The title's load hosts the single-player session its game is played in, when none is
    // open (bOpened: this call opened it); FALSE, with a log line, when it cannot.
    BOOL HostSessionForTitleLoad(const CString& sFolder, BOOL& bOpened);
    // A load that failed has said which save and why: the list comes back, read again, for
    // another choice (Back still leads out).
    void ReturnToList(const CString& sFolder);

    CKeyInfo m_aKeys[CSCREENLOAD_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENLOAD_NUM_KEYS] = {};
    LONG m_nTopRow = 0;
    int m_nNumGameSlots = 0;
    std::vector<CGameSlot*> m_aGameSlots;
    LONG m_nScreenMode = CSCREENLOAD_FROM_START;
    int m_nPopupGameSlot = -1;
    DWORD m_nPopupText = 0;
    DWORD m_aPopupButtons[CSCREENLOAD_ERROR_BUTTONS] = {};
    int m_nNumPopupButtons = 0;
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    std::atomic<LONG> m_bLoading{0};
};

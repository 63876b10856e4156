// CScreenJournal.h — the journal screen: one chapter of the party's journal at a time (its
// title and the entries the local player may read), paged with the two page buttons or
// Page Up / Page Down, written out as text with Ctrl+S (the chapter shown) and Ctrl+A (every
// chapter with entries; neither while a pop-up is open), beside the side bars with their portraits and rest button. The
// world goes on behind it. Its panel file is "GUIJRNL"; the rest question uses pop-ups
// 7, 8 and 50.
// Threads: input and the update tick on the update thread, drawing on the main thread. The
// rest question and its buttons hold the interface manager's lock.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

class CUIPanel;

constexpr SHORT CSCREENJOURNAL_NUM_KEYS = 92;
constexpr int CSCREENJOURNAL_ERROR_BUTTONS = 3;
constexpr LONG CSCREENJOURNAL_LAST_CHAPTER = 6;
// Panels of "GUIJRNL".
constexpr DWORD CSCREENJOURNAL_LEFT_PANEL = 0;
constexpr DWORD CSCREENJOURNAL_RIGHT_PANEL = 1;
constexpr DWORD CSCREENJOURNAL_MAIN_PANEL = 2;
constexpr DWORD CSCREENJOURNAL_MESSAGE1_PANEL = 7;
constexpr DWORD CSCREENJOURNAL_MESSAGE2_PANEL = 8;
constexpr DWORD CSCREENJOURNAL_MESSAGE3_PANEL = 50;
// Controls of the main panel.
constexpr DWORD CSCREENJOURNAL_ENTRIES = 1;
constexpr DWORD CSCREENJOURNAL_SCROLLBAR = 2;
constexpr DWORD CSCREENJOURNAL_PREVIOUS = 3;
constexpr DWORD CSCREENJOURNAL_NEXT = 4;
constexpr DWORD CSCREENJOURNAL_TITLE = 5;
constexpr DWORD CSCREENJOURNAL_MESSAGE_TEXT = 3;

class CScreenJournal : public CScreenBase {
public:
    CScreenJournal();
    ~CScreenJournal() override;

    // The chapter shown: its title and entries.
    void UpdateMainPanel();
    void EnableMainPanel(BOOL bEnable);
    CUIPanel* GetTopPopup() const { return m_aPopups.empty() ? nullptr : m_aPopups.back(); }
    // Panels 7, 8 and 50; another id is refused with a log line.
    void SummonPopup(DWORD nPanelId);
    void DismissPopup();
    void ResetErrorPanel(CUIPanel* pPanel);
    // A button the open message lacks is ignored with a log line.
    void OnErrorButtonClick(int nButton);
    void OnPopupCancel();
    // Previous (-1) or next (+1) chapter; nothing, and no sound, at either end.
    void TurnPage(int nDirection);
    // The text files; a failure says so in one line of the world's message window.
    void ExportChapter();
    void ExportAll();

    // The engine's operations.
    void OnInitialize() override;
    void OnGameInit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    void SelectCharacter(LONG nSlot) override;
    void OnRestButton() override;
    void OnRestKey() override { OnRestButton(); }
    BOOL WantsCtrlKey() override { return TRUE; }
    void SetCtrlKeyState(BOOL bDown) override { m_bCtrlKeyDown = bDown ? 1 : 0; }
    BOOL GetCtrlKeyState() override { return m_bCtrlKeyDown; }
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    BOOL WantsLButton() override { return TRUE; }
    void OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    void OnLButtonDblClk(LONG x, LONG y) override;
    BOOL WantsRButton() override { return TRUE; }
    void OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENJOURNAL_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    LONG m_nChapter = 0; // the chapter shown, 0-6, set before the screen opens
    int m_nErrorState = 0; // 0 a plain message, 1 the rest question
    DWORD m_strErrorText = 0;
    int m_nNumErrorButtons = 0;
    DWORD m_strErrorButtonText[CSCREENJOURNAL_ERROR_BUTTONS] = {};

private:
    void RunKeymapAction(BYTE nKey);

    CKeyInfo m_aKeys[CSCREENJOURNAL_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENJOURNAL_NUM_KEYS] = {};
    BYTE m_bCtrlKeyDown = 0;
    std::vector<CUIPanel*> m_aPopups; // the open pop-ups, the topmost last
    CVidFont m_fontKorvas;
    CVidFont m_fontTool;
};

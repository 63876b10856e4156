// CScreenWorld.h — the world screen. So far only the engine the application creates at start
// and drives, its message window, the critical section the areas' list changes run under, the
// counters the world clock keeps with it, and the one conversation with its display lines,
// continue button and flags.
#pragma once
#include "platform/CCriticalSection.h"
#include "Tarsen/areas/CWeather.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "sarnic/res/CResRef.h"

class CAIObjectType;
class CUIControlTextDisplay;
class CUIPanel;

constexpr BYTE CSCREENWORLD_SYNC_END_OF_PLAY = '6'; // the synchronisation code of the end of play

class CScreenWorld : public CScreenBase {
public:
    CScreenWorld();
    ~CScreenWorld() override;

    // Appends to the message log, which is also the dialogue display, and returns the line's
    // handle; the default form takes the log's own colours. bFlag shows the line at the top.
    // When the log lets its oldest line go, the conversation forgets that handle.
    POSITION DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                         LONG nValue, BOOL bFlag);
    POSITION DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag);
    // Each does nothing for a handle the log no longer holds.
    void RemoveDialogLine(POSITION posLine);
    void SetDialogLineValue(POSITION posLine, LONG nValue);
    void SetDialogLineColor(POSITION posLine, COLORREF rgbText);
    // The last line whose text is sText becomes the top line; FALSE when none is.
    BOOL ScrollToDialogLine(const CString& sText);
    // Pauses or resumes the game.
    // FIXME: only flips the paused flag until the pause with its rules and messages lands.
    void TogglePauseGame(BYTE nMode, BYTE bNotify, BYTE bForce);
    // The screen's controls are off while a conversation runs.
    // FIXME: the nine controls themselves come with the world screen's panels; until then the state.
    void LockDialogControls() { m_bDialogControlsLocked = TRUE; }
    void UnlockDialogControls() { m_bDialogControlsLocked = FALSE; }
    // Starts a conversation: the game's mode word becomes the conversation's, the owner's
    // dialogue file is loaded and its opening state sent. FALSE, with the conversation ended,
    // when no state opens or the owner cannot be reached.
    BOOL StartDialog(const CResRef& dialog, LONG nInitiatorId, LONG nOwnerId);
    // The player's pick: a reply's index; the continue button picks the reply it answers.
    void ChooseReply(LONG nReply) { m_cDialog.m_nChosenReply = nReply; }
    void OnContinueButton() { m_cDialog.m_nChosenReply = m_nContinueReply; }
    // Ends the conversation: the dialogue's end, the continue button off and, with
    // bRestoreMode, the game's mode word out of the conversation. bForced is kept for the
    // callers that end one from outside it.
    void EndDialog(BOOL bForced, BOOL bRestoreMode);
    // Leaves dialogue mode: this machine's player conducted it (m_bOwnDialog), so the others
    // are told, or bForced asks for it; with neither nothing happens.
    void EndDialogMode(BOOL bForced, BOOL bRestoreMode);
    // The dialogue layout of the bottom panels with the party gold and the speaker's portrait.
    // FIXME: the panels, the viewport and the cursor come with the world screen; until then
    // their state.
    void ShowDialogPanels(DWORD nPartyGold, LONG nSpeakerId)
    {
        m_bDialogPanels = TRUE;
        m_nDialogPanelGold = nPartyGold;
        m_nDialogPortraitId = nSpeakerId;
    }
    // A store opened on this screen for the customer; bSend: this machine's player opened it,
    // so in a session the others are told, and again when it closes.
    // FIXME: the store panel comes with the world screen; until then the store shown.
    void StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& store, BOOL bSend);
    void EndStore();
    void ResetMultiplayer() {}
    // The world's tick: the clock, the area moves counting down, then the conversation.
    // FIXME: the areas' updates and the rest of the world's tick come with the world screen.
    void OnAsyncTick() override;
    // The interface panels hide for a scene and come back after it.
    // FIXME: the panels themselves come with the world screen; until then only the state.
    void HideInterface() { m_bInterfaceHidden = TRUE; }
    // Shift held appends the selection's orders instead of replacing them.
    BOOL WantsShiftKey() override { return TRUE; }
    void SetShiftKeyState(BOOL bDown) override { m_bShiftKeyDown = bDown; }
    BOOL GetShiftKeyState() override { return m_bShiftKeyDown; }
    void UnhideInterface() { m_bInterfaceHidden = FALSE; }
    // Ctrl held adds a dragged selection to the one there is.
    BOOL WantsCtrlKey() override { return TRUE; }
    void SetCtrlKeyState(BOOL bDown) override { m_bCtrlKeyDown = bDown; }
    BOOL GetCtrlKeyState() override { return m_bCtrlKeyDown; }
    // The pointer's events over the view go to the visible area, which turns them into
    // orders, drags and scrolling. Nothing while no area is visible.
    // FIXME: the screen's own panels take their share first once they come.
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    BOOL WantsLButton() override { return TRUE; }
    void OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL WantsRButton() override { return TRUE; }
    void OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    // Plays a movie through the movie player screen.
    // FIXME: the movie player comes with the movie screens; until then the movie asked for.
    void PlayMovie(const CResRef& movie, BOOL bFlag) { m_lastMovie = movie; }
    CResRef m_lastMovie;
    LONG m_nFollowedObjectId = -1; // the view keeps on it; -1 none
    // The end of play waits for every player: the host, or a game without a session, asks
    // all players for the end-of-play code and marks the wait started; a client does nothing.
    // Each update then checks the answers; once every player has given it (at once without
    // a session) the wait ends and m_bEndSyncAnswered is set.
    // FIXME: the way back to the connection screen that follows comes with the session
    // screens; until then the answered mark.
    void StartEndSync();
    BOOL m_bEndSyncStarted = FALSE;
    BOOL m_bEndSyncAnswered = FALSE;
    // The bottom panel shown (8: a container's) and the creature looting it.
    // FIXME: the panels come with the world screen; until then their state.
    BYTE m_nBottomPanel = 0;
    LONG m_nContainerLooterId = -1;
    void CloseContainerPanel()
    {
        m_nBottomPanel = 0;
        m_nContainerLooterId = -1;
    }
    // A container's slot changed (-1: all its slots); while the container panel shows that
    // container it redraws the slot's control. Called on the update thread by the container.
    // FIXME: the panel's controls come with the world screen; until then the last notice.
    void RefreshContainerSlot(LONG nContainerId, SHORT nSlot)
    {
        m_nRefreshedContainerId = nContainerId;
        m_nRefreshedContainerSlot = nSlot;
        ++m_nContainerSlotNotices;
    }
    LONG m_nRefreshedContainerId = -1;
    SHORT m_nRefreshedContainerSlot = 0;
    DWORD m_nContainerSlotNotices = 0;
    // The party's idle ("bored") count, reset while a member the player controls acts.
    DWORD m_nPartyIdleTicks = 0;
    BOOL m_bPartyIdle = FALSE;
    DWORD m_nInterfaceHides = 0;   // hides by script not yet undone

    // Taken before an area's list lock: every change of an area's drawing lists, its unload
    // and its destruction run under it.
    CCriticalSection m_csWorld;
    BYTE m_nStoppedTime = 0;       // clock stops that hid nothing yet
    DWORD m_nHiddenInterface = 0;  // hides that a restart of the clock undoes
    DWORD m_nClockAdvance = 0;     // ticks of the last advance of the clock
    BOOL m_bInterfaceHidden = FALSE;
    BOOL m_bShiftKeyDown = FALSE;
    BOOL m_bCtrlKeyDown = FALSE;

    // The message window: a text display on a panel of its own, built from records made here
    // until the screen's panel file carries it. The panel owns the display.
    CUIPanel* m_pMessagePanel = nullptr;
    CUIControlTextDisplay* m_pMessageLog = nullptr;

    CGameDialog m_cDialog;
    CWeather m_cWeather;
    LONG m_nContinueReply = CGAMEDIALOG_REPLY_END; // the reply the continue button picks
    CString m_sContinueText;
    BOOL m_bContinueEnabled = FALSE;  // the dialogue panel's (9) continue button (0)
    BYTE m_bReplyHighlight = 0;
    BYTE m_bCutscenePending = 0;      // an ending reply starts a cutscene
    BOOL m_bDialogControlsLocked = FALSE;
    // Dialogue mode as the dialogue messages leave it: this machine's player conducts the
    // conversation, the mode is shown, its end was asked for, its replies ran out, the world
    // stands paused for it; the panels' state while it is shown.
    BYTE m_bOwnDialog = 0;
    BYTE m_bDialogMode = 0;
    BYTE m_bDialogEndRequested = 0;
    BYTE m_bDialogExhausted = 0;
    BYTE m_bPaused = 0;
    BOOL m_bDialogPanels = FALSE;
    DWORD m_nDialogPanelGold = 0;
    LONG m_nDialogPortraitId = -1;
    // The store shown, its customer, and whether this machine's player opened it.
    CResRef m_storeShown;
    LONG m_nStoreCustomerId = -1;
    BOOL m_bOwnStore = FALSE;

    // What creatures leave with the screen: the battle-cry counter that creatures outside the
    // party share (30 after each of their battle cries, one less per tick), and the last
    // auto-pause notice a party member posted (speaker, text, colour, name reference).
    SHORT m_nBattleCryCounter = 0;
    LONG m_nAutoPauseSpeakerId = -1;
    DWORD m_nAutoPauseStrref = 0xFFFFFFFF;
    COLORREF m_rgbAutoPauseColor = 0;
    DWORD m_nAutoPauseNameRef = 0xFFFFFFFF;
    DWORD m_nAutoPauseNotices = 0;

private:
    // Whether the handle is the first line of an item the log holds.
    BOOL HoldsLine(POSITION posLine) const;

public:
    // least form: built by "world screen"
    void AsynchronousUpdate(BOOL bAdvanceClock) {}
};

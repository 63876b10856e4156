// CScreenMultiPlayer.h — the multiplayer screen. FIXME: its panels, party rows and chat; so
// far the engine the application creates at start and drives, and the tick's visibility step.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenMultiPlayer : public CScreenBase {
public:
    CScreenMultiPlayer();
    ~CScreenMultiPlayer() override = default;

    // The status lines of the game's settings; mode 1 also records the settings.
    void PrintSettingsStatus(int nMode) { m_nStatusMode = nMode; }

    void OnActivate() override;
    // Mode 1: players the network has not shown yet become visible, and the host sends them
    // the settings.
    void OnAsyncTick() override;

    LONG m_nEntryMode = 0; // 2: opened from a game as its menu
    int m_nStatusMode = 0;
    void ResetMultiplayer() {}
    LONG m_bEnteredFromLoad = 0; // set by the load screen before it switches here

    // The launch and the call-back.
    // Whether this machine may start (mode 1) or return to the game (mode 2).
    BOOL IsDoneButtonClickable();
    // Done: takes every machine from mode 1 into the world screen together, or back to it in
    // mode 2; nothing while the start condition is false. Update thread, no lock held; blocks
    // until the launch is over (on the host at most the client time-out per missing client).
    void LaunchGame();
    // The clients' start (per-tick): once the host's launch cleared the lock, mode 1 follows.
    BOOL IsClientStartDue();
    // The tick's part: in mode 2 a raised lock turns the screen to mode 1 (the host first
    // records the party's area); then a client whose start is due launches.
    void RunLaunchStep();
    // The host's call-back from the game: this screen in mode 1, unless the host stands in a
    // screen that keeps its players already (load, creation, this one in mode 1, the party
    // screen, the connection screen).
    void EnterForCallBack();
    BOOL IsArbitrationButtonClickable();
    // Opens the call-back confirmation (kind 2) or, when the game cannot be saved now, the
    // refusal (kind 0).
    void OnArbitrationButtonClick();
    // Button 0 of the confirmation: the host locks everyone into this screen, a client asks.
    void OnArbitrationConfirmed();
    // Opens the leave confirmation (kind 4).
    void ConfirmLeaveGame();
    // The raised message: kind, text, buttons and the pop-up panel that shows it.
    void RaiseMessage(BYTE nKind, DWORD nTextStrRef, DWORD nButton1StrRef, DWORD nButton2StrRef, DWORD nPanel);
    BYTE m_nMessageKind = 0;
    DWORD m_nMessageStrRef = 0;
    DWORD m_nMessageButton1StrRef = 0;
    DWORD m_nMessageButton2StrRef = 0;
    DWORD m_nMessagePanel = 0;
    BYTE m_bLaunching = 0;       // from the launch's prelude to its tail
    DWORD m_nLaunchSleptMs = 0;  // what the host's waits slept, for the checks of the launch
    CString m_sSideFolder = ".\\mptemp\\"; // keeps a client's talk-table override over the launch

private:
    BOOL RunClientLaunch();
    BOOL FetchLaunchFiles();
    void EndLaunch();
    BOOL EmptyMultiplayerSaveFolder();
};

// CScreenConnection.h — the connection screen, the first screen at program start and the one
// every game starts from: it plays the start-up movies, picks the protocol, hosts a new or a
// saved game (a single-player game is a session with the protocol none), loads the quick
// save, joins a session from a list or a typed address, and shows why a session ended. Its
// pop-ups lie on a stack over the main panel.
//
// Threads: the tick, keys and clicks come on the update thread; the frame on the main thread.
// The two meet through the atomic flags below (release request, deferred operation, deferred
// join): the frame makes the network calls that belong to the window's thread, the tick the
// others.
// Opening, closing and filling pop-ups holds the interface manager's lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class COrvGame;
class CUIControlTextDisplay;
class CUIPanel;
class CVidCell;

constexpr SHORT CSCREENCONNECTION_NUM_KEYS = 91; // 90 used
constexpr int CSCREENCONNECTION_ERROR_BUTTONS = 2;

// Panels of "GUICONN".
constexpr DWORD CSCREENCONNECTION_MAIN_PANEL = 0;
constexpr DWORD CSCREENCONNECTION_PROTOCOL_POPUP = 1;
constexpr DWORD CSCREENCONNECTION_ADDRESS_POPUP = 5;
constexpr DWORD CSCREENCONNECTION_CREATE_POPUP = 6;
constexpr DWORD CSCREENCONNECTION_PASSWORD_POPUP = 7;
constexpr DWORD CSCREENCONNECTION_PLAYER_NAME_POPUP = 8;
constexpr DWORD CSCREENCONNECTION_SESSIONS_POPUP = 11;
constexpr DWORD CSCREENCONNECTION_PHONE_POPUP = 12;
constexpr DWORD CSCREENCONNECTION_WAIT_POPUP = 19;
constexpr DWORD CSCREENCONNECTION_MESSAGE_POPUP = 20;
constexpr DWORD CSCREENCONNECTION_QUESTION_POPUP = 22;
constexpr DWORD CSCREENCONNECTION_VERSION_POPUP = 23;
// Main-panel controls.
constexpr DWORD CSCREENCONNECTION_PROTOCOL_BUTTON = 0;
constexpr DWORD CSCREENCONNECTION_EXIT_BUTTON = 1;
constexpr DWORD CSCREENCONNECTION_NEW_GAME_BUTTON = 2;
constexpr DWORD CSCREENCONNECTION_QUICK_LOAD_BUTTON = 3;
constexpr DWORD CSCREENCONNECTION_LOAD_GAME_BUTTON = 7;
constexpr DWORD CSCREENCONNECTION_OPTIONS_BUTTON = 8;
constexpr DWORD CSCREENCONNECTION_JOIN_GAME_BUTTON = 11;
// Pop-up 6's edits and its create button.
constexpr DWORD CSCREENCONNECTION_SESSION_NAME_EDIT = 0;
constexpr DWORD CSCREENCONNECTION_PLAYER_NAME_EDIT = 1;
constexpr DWORD CSCREENCONNECTION_PASSWORD_EDIT = 4;
constexpr DWORD CSCREENCONNECTION_CREATE_BUTTON = 10;

// Message kinds of the message pop-ups.
enum : LONG {
    CSCREENCONNECTION_MESSAGE_SESSION_ENDED = 0,
    CSCREENCONNECTION_MESSAGE_CONNECTION_FAILED = 1,
    CSCREENCONNECTION_MESSAGE_PLAYER_FAILED = 2,
    CSCREENCONNECTION_MESSAGE_DIALLING = 3,
    CSCREENCONNECTION_MESSAGE_CONNECTING = 4,
    CSCREENCONNECTION_MESSAGE_STARTUP_WAIT = 5,
    CSCREENCONNECTION_MESSAGE_NO_TCPIP = 6,
    CSCREENCONNECTION_MESSAGE_JOIN_QUESTION = 7,
    CSCREENCONNECTION_MESSAGE_BAD_ADDRESS = 8,
    CSCREENCONNECTION_MESSAGE_QUIT_QUESTION = 9,
    CSCREENCONNECTION_MESSAGE_NO_QUICK_SAVE = 10,
};

// Texts.
constexpr DWORD CSCREENCONNECTION_STRREF_DONE = 11973;
constexpr DWORD CSCREENCONNECTION_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENCONNECTION_STRREF_NO_DISK_SPACE = 10248;
constexpr DWORD CSCREENCONNECTION_STRREF_SESSION_ENDED = 10803;
// The session's end for a player the host removed.
constexpr DWORD CSCREENCONNECTION_STRREF_REMOVED = 46104;
constexpr DWORD CSCREENCONNECTION_STRREF_CONNECTION_FAILED = 18986;
constexpr DWORD CSCREENCONNECTION_STRREF_STARTUP_WAIT = 20275;
constexpr DWORD CSCREENCONNECTION_STRREF_NO_TCPIP = 20276;
constexpr DWORD CSCREENCONNECTION_STRREF_CACHE_TOO_SMALL = 20692;
constexpr DWORD CSCREENCONNECTION_STRREF_QUIT_QUESTION = 19532;
constexpr DWORD CSCREENCONNECTION_STRREF_QUIT = 15417;
constexpr DWORD CSCREENCONNECTION_STRREF_JOIN_QUESTION = 20624;
constexpr DWORD CSCREENCONNECTION_STRREF_JOIN = 20625;
constexpr DWORD CSCREENCONNECTION_STRREF_NO_QUICK_SAVE = 37437;
constexpr DWORD CSCREENCONNECTION_STRREF_CREATE_NEW = 13728;
constexpr DWORD CSCREENCONNECTION_STRREF_CREATE_LOAD = 13729;

// The save folders a quick load reads, newest first.
constexpr LPCSTR CSCREENCONNECTION_QUICK_SAVE = "000000002-Quick-Save";
constexpr LPCSTR CSCREENCONNECTION_QUICK_SAVE_BACKUP = "000000001-Quick-Save-Backup";
// A network game needs a resource cache of this many bytes.
constexpr uint64_t CSCREENCONNECTION_NETWORK_CACHE_BYTES = 175000000;
// Free space the first visit asks for: both rules hold.
constexpr uint64_t CSCREENCONNECTION_MIN_FREE_BLOCKS = 1500;
constexpr uint64_t CSCREENCONNECTION_MIN_FREE_BYTES = 5000000;
// Longest session, player or location text taken from an edit or the command line.
constexpr int CSCREENCONNECTION_MAX_SETTING_LENGTH = 64;

class CScreenConnection : public CScreenBase {
public:
    // The control factory's rows of "GUICONN", the screen's panel file (CScreenConnection_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenConnection();
    ~CScreenConnection() override;

    // Entry: input on (off while the program start is pending), protocol none, the start-up
    // countdown at 2 with its wait pop-up still to show, the connection released on the next
    // frame. Callers switch to the screen afterwards.
    void PrepareEntry();
    void SetReleaseConnection(BYTE bRelease) { m_bReleaseRequest = bRelease; }
    // The ending movies play on the next tick; until then the frame is black.
    void RequestEndingMovies() { m_bEndingMovies = 1; }
    // The next frame reads the session's state again (a session left from a party screen).
    void RequestSessionCheck(BYTE bCheck) { m_bSessionCheck = bCheck; }
    // A game ended and this screen comes next: the next frame releases its connection.
    void SetReturningFromGame() { m_bReturningFromGame = 1; }
    // Why the session ended: the version pop-up after a mismatch (once), else 10803.
    void ArmPopup();

    void UpdateMainPanel();
    void EnableMainPanel(BOOL bEnable) override;
    // The torch of the night background, when no pop-up is open. Main thread.
    void RenderTorch();

    // Pop-ups.
    // The stack's, then the input method starts afresh.
    void DismissPopup();
    void DismissAllPopups();
    void OnLeave() override { DismissAllPopups(); }
    void ResetPopup(DWORD nPanelId);
    void UpdatePopup(DWORD nPanelId);
    BOOL IsDoneEnabled();
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    void OnMessageButtonClick(int nButton);
    void ResetMessagePopup(CUIPanel* pPanel);
    void ResetVersionPopup(CUIPanel* pPanel);
    void SetPopupText(DWORD nPanelId, DWORD nControlId, DWORD nStrref);
    // The message the next 19, 20 or 22 shows. Under the lock.
    void SetMessage(LONG nKind, DWORD nText, DWORD nButton0 = (DWORD)-1, DWORD nButton1 = (DWORD)-1);
    // Whether a pop-up is open, for the drawing thread: the update thread opens and closes
    // them under the interface lock.
    BOOL IsPopupOpen();
    DWORD GetTopPopupId() const;

    // Hosting (protocol none here; a network protocol goes through the deferred operation).
    void HostSessionForNewGame();
    void HostSessionForLoad(BOOL bQuick);
    // The single-player session a game needs, hosted when none is open, with every slot the
    // local player's; FALSE when it cannot be had (the screen says why). The title screen's
    // new game makes its first character on the creation screen in it.
    BOOL HostSinglePlayerSession();
    // TRUE when the quick save (or its backup) was loaded.
    BOOL QuickLoad();
    // The network step of a deferred operation: kinds 0 and 1 host (stage 1 the session,
    // stage 2 the player), kind 2 finds the sessions of a typed address (stage 1, with the
    // reachability test and the enumeration waits) and joins the first (stage 2). Update
    // thread, without the interface lock.
    void RunDeferredStep(BYTE nKind, BYTE nStage);

    // Joining (CScreenConnection_Joining.cpp). JoinGame is the join question's answer;
    // JoinSelectedSession asks for the password or starts the frame's join; FinishJoin handles
    // its answer on the tick (code 8 a plain join, 9 after the password).
    void JoinGame();
    void JoinSelectedSession();
    void FinishJoin(BYTE nCode);
    // Rebuilds a session list from the network's listing: the selection follows its GUID.
    void UpdateSessionList(CUIPanel* pPanel, CUIControlTextDisplay* pText);
    // Pop-up 8's reset: the players of the joined session.
    void ResetPlayerNamePopup();
    // A line of the session list of pop-up 11 or 5 was clicked.
    void OnSessionItemSelected(DWORD nPanelId, LONG nItem);
    // A typed address passes when the text as typed is four dotted numbers 0-255 and nothing
    // after them (blanks before a number are accepted, as a formatted read takes them).
    static BOOL CheckTypedAddress(const CString& sText);
    // The reachability test: TRUE when a TCP connect to the address reaches the probe port
    // within 51 steps of 100 ms (an immediate connect counts).
    BOOL RunReachabilityTest(const CString& sAddress);
    // The enumeration waits after a typed address: 500 ms steps, ending at the first
    // session, at most 30 s with an address, 10 s without.
    void RunEnumerationWaits(BOOL bHasAddress);
    // The port the reachability test connects to; tests point it at a listener of theirs.
    static WORD s_nProbePort;

    // Protocol (CScreenConnection_Protocol.cpp): the last one restored, TCP/IP for "+host"
    // and "+connect", and pop-up 1's reset, update, toggles and done action.
    void RestoreLastProtocol();
    BOOL SelectTCPIPForHost();
    void ConnectFromCommandLine();
    void ResetProtocolPopup();
    void UpdateProtocolPopup();
    // The toggle of a control of pop-up 1 was clicked: 0 IPX, 1 TCP/IP, 10 none.
    void OnProtocolChoice(DWORD nControlId);
    // The type of the selected provider: 0 none, 1 IPX, 2 serial, 4 modem, 8 TCP/IP.
    int GetSelectedProviderType() const;
    // The cache check of the new-game, load-game and join buttons: FALSE after message 20692
    // when a network provider is chosen and the cache is below 175,000,000 bytes.
    BOOL CheckCacheForNetwork();
    // Pop-up 6's create button shows this text; the load-game choice follows it.
    void SetCreateButtonText(DWORD nStrref);

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_ALL | CSCREENBASE_MOUSE_PRESS_LEFT | CSCREENBASE_MOUSE_PRESS_RIGHT;
    }
    BOOL TakesMouse() override { return m_bInputEnabled && !m_bDeferredPending; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    DWORD KeysReported() const override { return CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK; }
    SHORT GetNumCapturedKeys() override { return CSCREENCONNECTION_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    // The local hour (0-23) and the free space of the current folder (free blocks and block
    // size; FALSE when it cannot be read). Tests put fakes here.
    typedef int (*LocalHourSource)();
    typedef BOOL (*FreeSpaceSource)(uint64_t& nFreeBlocks, uint64_t& nBlockSize);
    static LocalHourSource s_pfnLocalHour;
    static FreeSpaceSource s_pfnFreeSpace;
    // The interface sounds are silent during the first visit after program start.
    static BOOL GetInterfaceSoundsOn();
    // Static state back to program start (for tests).
    static void ResetStatics();

    // Text of a setting as the screen takes it: control characters removed, blanks trimmed,
    // at most CSCREENCONNECTION_MAX_SETTING_LENGTH characters.
    static CString CleanSetting(const CString& sText);

    BYTE m_bLoadGame = 0;        // the session being created is for a saved game
    LONG m_nProtocol = 0;        // 0 none, 1 IPX, 2 TCP/IP, 3 modem, 4 serial
    LONG m_nProtocolShown = 0;   // the protocol the protocol pop-up opened with, back on its Cancel
    LONG m_nSerialPort = 0;
    LONG m_nSerialBaud = 0;
    LONG m_nModemIndex = -1;
    LONG m_nSessionIndex = -1;
    BYTE m_aSessionGuid[16] = {};
    DWORD m_nLastEnumeration = 0;
    std::atomic<LONG> m_nStartCountdown{-1}; // 2 at entry, 1 and 0 on the next two frames, -1 idle
    LONG m_bStartWaitShown = 0;
    std::atomic<BYTE> m_bReleaseRequest{0};
    // The deferred operation: the frame's video step, then the tick's network step.
    std::atomic<BYTE> m_bVideoStepDone{0};
    BYTE m_nVideoArgument = 0;
    std::atomic<BYTE> m_bDeferredPending{0};
    BYTE m_nDeferredKind = 0;
    BYTE m_nDeferredStage = 0;
    // The message of the message pop-ups.
    LONG m_nMessageKind = 0;
    DWORD m_nMessageText = (DWORD)-1;
    int m_nMessageButtons = 0;
    DWORD m_aMessageButtons[CSCREENCONNECTION_ERROR_BUTTONS] = {(DWORD)-1, (DWORD)-1};
    LONG m_bInputEnabled = 0;
    BYTE m_bBackgroundEnumeration = 0;
    // The deferred join: the frame joins, the tick handles the answer.
    std::atomic<BYTE> m_bJoinPending{0};
    std::atomic<BYTE> m_bJoinDone{0};
    BYTE m_nJoinCode = 0;
    LONG m_nJoinError = 0;
    BYTE m_bJoinSuccess = 0;
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    std::atomic<LONG> m_bNight{0};
    std::atomic<LONG> m_bEndingMovies{0};
    std::atomic<LONG> m_bQuitRequest{0};
    BYTE m_bFirstTick = 0;
    LONG m_bFirstActivation = 1;
    std::atomic<BYTE> m_bSessionCheck{0};
    std::atomic<BYTE> m_bReturningFromGame{0};

private:
    CUIPanel* GetPanel(DWORD nId) const;
    CUIPanel* GetMainPanel() const { return GetPanel(CSCREENCONNECTION_MAIN_PANEL); }
    void EnableMainButton(DWORD nId, BOOL bEnable);
    // The first activation's free-space rule; FALSE when the space cannot be read or is short.
    BOOL CheckFreeSpace();
    void PlayStartupMovies();
    void CompleteStartup();
    void ServeBackgroundEnumeration();
    // Hosting's common start: TRUE when the next steps run now (protocol none), FALSE when
    // they stopped or were deferred.
    BOOL StartHosting(BYTE nKind);
    // Every character slot the local player's, the local player ready.
    void GiveSlotsToTheHost(COrvGame& game);
    // After a new game is made here: the multiplayer screen in a network session, else the
    // single-player screen in formation mode.
    void EnterPartyScreen();
    // After the player was made: the settings, then the new-game or saved-game steps.
    void FinishHosting(BYTE nKind);
    void StartDeferredOperation(BYTE nVideoArgument, BYTE nKind, BYTE nStage);
    // Kind 2, stage 1: the reachability test and the enumeration waits of a typed address.
    void FindAddressSessions();
    // The frame joins the selected session next; the tick calls FinishJoin(nCode).
    void StartDeferredJoin(BYTE nCode);
    // The frame's half of the deferred join (main thread).
    void ServeDeferredJoin();
    // Done actions of the joining pop-ups and of pop-up 1; under the lock when called, they
    // give it up themselves before the network waits.
    void DoneSessionsPopup();
    void DoneAddressPopup();
    void DonePhonePopup();
    void DonePasswordPopup();
    void DonePlayerNamePopup();
    void DoneProtocolPopup();
    // After the joined player was made: the settings, a new game, the party screen.
    void FinishJoinedPlayer();
    // A plain password left in the settings file is read into memory and its key removed.
    void TakeStoredPassword();
    // Pop-up 6's edit text, cleaned.
    CString ReadCreateEdit(DWORD nControlId);
    // Once the session is hosted, the create pop-up's password field keeps nothing of it.
    void WipeCreatePassword();
    // The quick save, or its backup, when its header reads; empty for none.
    CString FindQuickSave() const;
    void PlayInterfaceSound(const CResRef& sound) override;
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupDismissed(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

    CKeyInfo m_aKeys[CSCREENCONNECTION_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENCONNECTION_NUM_KEYS] = {};
    std::unique_ptr<CVidCell> m_pTorch;
    BOOL m_bTorchReported = FALSE; // a torch that cannot be drawn is logged once
    int m_nBackground = -1;        // the main panel's picture: -1 the panel file's, 0 day, 1 night
    CString m_sSessionPassword; // the last one typed (or found in an old settings file); memory only
};

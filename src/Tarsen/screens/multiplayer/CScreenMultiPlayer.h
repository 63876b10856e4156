// CScreenMultiPlayer.h — the party screen of a network game, on the panels of "GUIMP": six
// character rows (ready mark, portrait, controlling player, character), the chat, and the
// pop-ups for permissions (1), options (2), a slot's character (3) and controller (4), the
// messages (5-7) and a character's summary (8). Mode 1 gathers the players before a game is
// started or restarted; mode 2 is the party view of a running game. Callers set
// m_nScreenMode, call PrintSettingsStatus with the same mode and switch here.
// Clicks, keys and ticks come on the update thread, drawing on the main thread; pop-ups and
// rows change under the interface manager's lock. The refreshes of the rows and pop-ups, the
// create and delete waits and the join download are CScreenMultiPlayer_Panels.cpp; the
// factory's rows CScreenMultiPlayer_Controls.cpp.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CGameSprite;
class CUIControlEdit;
class CUIControlTextDisplay;
class CUIPanel;

constexpr SHORT CSCREENMULTIPLAYER_NUM_KEYS = 90;
constexpr int CSCREENMULTIPLAYER_ERROR_BUTTONS = 3; // the message pop-ups' button limit
// The permissions a player needs to lead the session, and to create and delete characters.
constexpr int CSCREENMULTIPLAYER_PERMISSION_LEADER = 6;
constexpr int CSCREENMULTIPLAYER_PERMISSION_CHARACTERS = 7;
// Modes.
constexpr LONG CSCREENMULTIPLAYER_MODE_ARBITRATION = 1;
constexpr LONG CSCREENMULTIPLAYER_MODE_VIEW = 2;
// Panels of "GUIMP".
constexpr DWORD CSCREENMULTIPLAYER_MAIN_PANEL = 0;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS_PANEL = 1;
constexpr DWORD CSCREENMULTIPLAYER_OPTIONS_PANEL = 2;
constexpr DWORD CSCREENMULTIPLAYER_CHARACTER_PANEL = 3;
constexpr DWORD CSCREENMULTIPLAYER_CONTROLLER_PANEL = 4;
constexpr DWORD CSCREENMULTIPLAYER_ONE_BUTTON_PANEL = 5;
constexpr DWORD CSCREENMULTIPLAYER_WAIT_PANEL = 6;
constexpr DWORD CSCREENMULTIPLAYER_TWO_BUTTON_PANEL = 7;
constexpr DWORD CSCREENMULTIPLAYER_SUMMARY_PANEL = 8;
constexpr DWORD CSCREENMULTIPLAYER_SECOND_MAIN_PANEL = 9;
// Controls of the main panel (and of the never-shown second layout).
constexpr DWORD CSCREENMULTIPLAYER_READY = 0;        // 0-5
constexpr DWORD CSCREENMULTIPLAYER_PORTRAIT = CUICONTROLBUTTONMULTIPLAYERPORTRAIT_FIRST; // 6-11
constexpr DWORD CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 = 12;
constexpr DWORD CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER5 = 17;
constexpr DWORD CSCREENMULTIPLAYER_CHARACTER = 18;   // 18-23
constexpr DWORD CSCREENMULTIPLAYER_CHAT_TEXT = 25;
constexpr DWORD CSCREENMULTIPLAYER_CHAT_SCROLLBAR = 26;
constexpr DWORD CSCREENMULTIPLAYER_CHAT_EDIT = 27;
constexpr DWORD CSCREENMULTIPLAYER_DONE = 28;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS = 29;
constexpr DWORD CSCREENMULTIPLAYER_LEAVE = 30;
constexpr DWORD CSCREENMULTIPLAYER_ARBITRATION = 43;
constexpr DWORD CSCREENMULTIPLAYER_PLAYER_LABEL = 0x1000001E;    // 0x1000001E-0x10000023
constexpr DWORD CSCREENMULTIPLAYER_CHARACTER_LABEL = 0x10000024; // 0x10000024-0x10000029
// Controls of the permissions pop-up.
constexpr DWORD CSCREENMULTIPLAYER_KICK = 0; // 0-5
constexpr DWORD CSCREENMULTIPLAYER_LISTEN = 61;
constexpr DWORD CSCREENMULTIPLAYER_OPTIONS = 62;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS_DONE = 63;
constexpr DWORD CSCREENMULTIPLAYER_FIRST_HEADER = 64; // 64-70
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT = 72;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS_CHAT_SCROLLBAR = 73;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSIONS_CHAT_EDIT = 74;
constexpr DWORD CSCREENMULTIPLAYER_PERMISSION_NAME = 0x10000005; // 0x10000005-0x1000000A
constexpr int CSCREENMULTIPLAYER_PERMISSION_COLUMNS = 7;
// Controls of the options pop-up.
constexpr DWORD CSCREENMULTIPLAYER_IMPORT_ALL = 2;   // 2-4: import bits 7, 3, 1
constexpr DWORD CSCREENMULTIPLAYER_OPTIONS_CANCEL = 7;
constexpr DWORD CSCREENMULTIPLAYER_OPTIONS_DONE = 8;
constexpr DWORD CSCREENMULTIPLAYER_DESCRIPTION = 14;
constexpr DWORD CSCREENMULTIPLAYER_DESCRIPTION_SCROLLBAR = 15;
constexpr DWORD CSCREENMULTIPLAYER_RESTRICT_STORES_LABEL = 17;
constexpr DWORD CSCREENMULTIPLAYER_RESTRICT_STORES = 18;
// Controls of the character, controller, message and summary pop-ups.
constexpr DWORD CSCREENMULTIPLAYER_CREATE = 0;
constexpr DWORD CSCREENMULTIPLAYER_DELETE = 3;
constexpr DWORD CSCREENMULTIPLAYER_CHARACTER_CANCEL = 4;
constexpr DWORD CRESUI_CONTROLBUTTONID_MULTIPLAYER_MODIFYPLAYER_PLAYER5 = 5; // players 0-5
constexpr DWORD CSCREENMULTIPLAYER_CONTROLLER_CANCEL = 6;
constexpr DWORD CSCREENMULTIPLAYER_MESSAGE_TEXT = 0;
constexpr DWORD CSCREENMULTIPLAYER_SUMMARY_DONE = 1;
constexpr DWORD CSCREENMULTIPLAYER_SUMMARY_LEFT = 2;
constexpr DWORD CSCREENMULTIPLAYER_SUMMARY_RIGHT = 3;
constexpr DWORD CSCREENMULTIPLAYER_SUMMARY_SCROLLBAR = 4;
// What the open message pop-up is for.
constexpr int CSCREENMULTIPLAYER_MESSAGE_REFUSED = 0;
constexpr int CSCREENMULTIPLAYER_MESSAGE_DOWNLOAD = 1;
constexpr int CSCREENMULTIPLAYER_MESSAGE_ARBITRATION = 2;
constexpr int CSCREENMULTIPLAYER_MESSAGE_KICK = 3;
constexpr int CSCREENMULTIPLAYER_MESSAGE_LEAVE = 4;
// The join download: per character slot at most 3 attempts of 5 s each.
constexpr int CSCREENMULTIPLAYER_DOWNLOAD_ATTEMPTS = 3;
constexpr DWORD CSCREENMULTIPLAYER_DOWNLOAD_ATTEMPT_MS = 5000;
constexpr DWORD CSCREENMULTIPLAYER_WAIT_STEP_MS = 60;
// Texts.
constexpr DWORD CSCREENMULTIPLAYER_STRREF_INPUT_ALLOWED = 20605;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_LAUNCH_PENDING = 10314;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_INPUT_LOCKED = 11547;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_NO_ACCESS = 10262;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_NO_PLAYER = 10263;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_EMPTY_BUTTON = 10264;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_MISSING = 10265;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_CREATING = 10266;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_EMPTY_LABEL = 10267;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_DOWNLOADING = 10247;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_DOWNLOADED = 10637;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_REFUSED = 10133;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_ARBITRATION_QUESTION = 10317;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_ARBITRATION = 10316;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_KICK_QUESTION = 10916;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_KICK = 10918;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_LEAVE_QUESTION = 11329;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_LEAVE = 13906;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_DONE = 11973;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_PERMISSIONS = 10156;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_OPTIONS = 13905;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_FORM_PARTY = 18816;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_CREATE = 13954;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_DELETE = 13957;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_OPTIONS_HELP = 11323;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_IMPORT_ALL = 11324;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_IMPORT_ITEMS = 11325;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_IMPORT_STATS = 11326;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_RESTRICT_STORES = 20717;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_KICK_TIP = 17564;
// The create and delete waits: the host did not answer in time.
constexpr DWORD CSCREENMULTIPLAYER_STRREF_NO_ANSWER = 46000;
// A player who joins a game in progress: what the joiner waits for, what the host waits for
// (before the reason the game cannot be saved yet), and what the host does once the party is here.
constexpr DWORD CSCREENMULTIPLAYER_STRREF_JOIN_WAITS_FOR_HOST = 46100;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_HOST_JOIN_WAITS = 46101;
constexpr DWORD CSCREENMULTIPLAYER_STRREF_HOST_JOIN_HERE = 46102;

// One column of the permissions pop-up: its header, the first toggle (player slot 0), the
// permission it sets and the header's and toggles' tooltip.
struct CMultiPlayerPermissionColumn {
    DWORD nHeader;
    DWORD nFirstToggle;
    int nPermission;
    DWORD nToolTip;
};
extern const CMultiPlayerPermissionColumn g_aMultiPlayerPermissionColumns[CSCREENMULTIPLAYER_PERMISSION_COLUMNS];

// What a character row may be clicked on: its ready mark, its player cell (the controller
// pop-up) and its character cell (the character pop-up).
struct CMultiPlayerSlotButtons {
    BOOL bReady = FALSE;
    BOOL bPlayer = FALSE;
    BOOL bCharacter = FALSE;
};

class CScreenMultiPlayer : public CScreenBase {
public:
    // The control factory's rows of "GUIMP", the screen's panel file (CScreenMultiPlayer_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenMultiPlayer();
    ~CScreenMultiPlayer() override;

    // The status lines of a switch here (n = the mode the caller just set): 10314 while a join
    // waits for its download; in mode 1 also 11547 while the host holds input, and the input
    // flag noted so its release is announced (20605) once.
    void PrintSettingsStatus(int nMode);
    // Both chat displays emptied and their counters reset (a new session, a cleared chat).
    void ClearChatDisplays();
    // Nothing is kept across sessions but what ClearChatDisplays and the pop-ups reset: the
    // application calls this when it drops a session's screens' state.
    void ResetMultiplayer();

    // The pop-ups (1-8, asserted): a new one disables the one below (or the main panel) and
    // takes the chat line over; the last one closed brings the main panel back.
    // Closing also resets the input method the chat line may have used.
    void DismissPopup();
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    // The top pop-up closed by its done button (bDone) or its cancel button: a message's done
    // answers as its first button does, its cancel only closes it.
    void CloseTopPopup(BOOL bDone);
    // Button 0-2 (asserted) of the open message pop-up, by the message's kind.
    void OnErrorButtonClick(int nButton);
    // Raises a message pop-up of kind 0-4 on panel 5, 6 or 7.
    void ShowMessage(int nKind, DWORD nText, DWORD nButton1, DWORD nButton2, DWORD nPanelId);
    void EnableMainPanel(BOOL bEnable) override;
    // The chat edit of a panel (27 on 0 and 9, 74 on 1), null elsewhere.
    CUIControlEdit* GetChatEdit(CUIPanel* pPanel) const;
    void FocusChatEdit();

    // The rows and pop-ups (CScreenMultiPlayer_Panels.cpp).
    void UpdateMainPanel();
    void UpdateCharacterSlotButtons();
    // Slot 0-5; peer-driven values outside their range read as an empty slot.
    CMultiPlayerSlotButtons GetCharacterSlotButtonStates(int nCharacterSlot);
    void UpdateCharacterSlot(CUIPanel* pPanel, int nCharacterSlot);
    void UpdatePermissionsPanel();
    void UpdatePermissionsRow(CUIPanel* pPanel, int nPlayerSlot);
    void UpdateOptionsPanel();
    void UpdateCharacterPanel();
    void UpdateControllerPanel();
    BOOL IsPortraitClickable(int nCharacterSlot);
    // Whether the kick button of a player slot may be used: never the host's or our own row.
    BOOL IsKickClickable(int nPlayerSlot);
    void SetDescriptionText(DWORD nPanelId, DWORD nControlId, DWORD nStrref);
    void ResetCharacterSummaryPanel(CUIPanel* pPanel);

    // The control handlers.
    void OnReadyClick(int nCharacterSlot);
    void OnPortraitClick(int nCharacterSlot) override;
    void OnPlayerCellClick(int nCharacterSlot);
    void OnCharacterCellClick(int nCharacterSlot);
    void OnPermissionClick(DWORD nControlId, BOOL bSelected);
    void OnListenClick(BOOL bSelected);
    void OnImportClick(DWORD nControlId);
    void OnOptionLabelClick(DWORD nPanelId, DWORD nControlId);
    void OnRestrictStoresClick();
    void OnControllerClick(int nPlayerSlot);
    void ConfirmKickPlayer(int nPlayerSlot);
    // The create and delete of the character pop-up for m_nPopupCharacterSlot. Each waits for
    // the host's settings on a client, until the client time-out at most; a host that does not
    // answer in time gets a message pop-up.
    void OnCreateCharacterClick();
    void OnDeleteCharacterClick();

    // To the connection screen with its message (in a network game) and the game given up: the
    // session this screen gathered for has ended. No interface lock held.
    void LeaveForConnectionScreen();
    // The join download (per-tick step 5): every character slot fetched from the host, then
    // the local player ready. FALSE when it ended the session (the tick then ends).
    BOOL DownloadCharacters();

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_ALL | CSCREENBASE_MOUSE_PRESS_LEFT | CSCREENBASE_MOUSE_PRESS_RIGHT;
    }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override;
    void GetChatHandOver(CString& sText, BOOL& bFocus) override;
    void SetChatHandOver(const CString& sText, BOOL bFocus) override;
    DWORD KeysReported() const override { return CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_CAPSLOCK; }
    SHORT GetNumCapturedKeys() override { return CSCREENMULTIPLAYER_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // Every panel and control this screen names came with "GUIMP"; FALSE after a log line.
    BOOL HasPanels() const { return m_bPanelsFound; }

    LONG m_nScreenMode = 0;
    int m_nPopupCharacterSlot = -1;
    int m_nSummarySlot = 0;
    int m_nKickTarget = 0;
    int m_nMessageKind = CSCREENMULTIPLAYER_MESSAGE_REFUSED;
    DWORD m_nMessageText = 0;
    int m_nMessageButtons = 0;
    DWORD m_aMessageButtonLabels[2] = {};
    DWORD m_nChatShownMain = 0;  // chat lines of the buffer display 25 of panel 0 shows
    DWORD m_nChatShownPopup = 0; // and display 72 of panel 1
    BYTE m_bLaunching = 0;       // set while LaunchGame runs; uploads are refused meanwhile
    BYTE m_bLastAllowInput = 0;  // the lock-allow-input flag as this screen last saw it
    // Clock of the waits; tests replace it to let time pass (or run backwards).
    DWORD (*m_pfnTickCount)() = nullptr;
    // The sleep of a wait step; tests replace it to answer for the host meanwhile.
    void (*m_pfnWaitStep)(CScreenMultiPlayer& screen) = nullptr;

protected:
    // The pop-up sounds; tests hear them here.
    void PlayInterfaceSound(const CResRef& sound) override;
    // The pop-up stack's steps of this screen: the chat line goes over to the panel that takes
    // the input, and the capture is released only when the panel left holds it.
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override;
    void OnPopupSummoned(CUIPanel* pPanel) override { ResetPopupPanel(pPanel); }
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    BOOL CheckPanels();
    void RefreshPopup(DWORD nPanelId);
    void ResetPopupPanel(CUIPanel* pPanel);
    void ResetErrorPanel(CUIPanel* pPanel);
    void CopyChatEditText(CUIPanel* pOld, CUIPanel* pNew);
    void UpdateChatDisplay(DWORD nPanelId, DWORD nControlId, DWORD& nShown, BOOL bScroll);
    void AppendStatusLine(DWORD nStrref);
    // The settings messages of the host taken while a create or delete waits; FALSE when the
    // wait must end (session gone, deadline passed).
    BOOL WaitForHostSettings(int nCharacterSlot, BYTE nWhileStatus, DWORD nStart);
    void WaitStep();
    DWORD Now() const;
    int LocalPlayerSlot() const;
    BOOL IsLeaderOrHost() const;

    CKeyInfo m_aKeys[CSCREENMULTIPLAYER_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENMULTIPLAYER_NUM_KEYS] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontTool;
    BOOL m_bPanelsFound = FALSE;

public:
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
    // records the party's area); then a client whose start is due launches. No lock held.
    void RunLaunchStep();
    // The host's call-back from the game: this screen in mode 1, unless the host stands in a
    // screen that keeps its players already (load, creation, this one in mode 1, the party
    // screen, the connection screen). For a joined player the host reads what to do next.
    void EnterForCallBack(BOOL bPlayerJoined = FALSE);
    BOOL IsArbitrationButtonClickable();
    // Opens the call-back confirmation (kind 2) or, when the game cannot be saved now, the
    // refusal (kind 0).
    void OnArbitrationButtonClick();
    // Button 0 of the confirmation: the host locks everyone into this screen, a client asks.
    void OnArbitrationConfirmed();
    // Opens the leave confirmation (kind 4).
    void ConfirmLeaveGame();
    // The launch's messages: ShowMessage, with the panel asked for kept and logged.
    void RaiseMessage(BYTE nKind, DWORD nTextStrRef, DWORD nButton1StrRef, DWORD nButton2StrRef, DWORD nPanel);
    DWORD m_nMessagePanel = 0;
    DWORD m_nLaunchSleptMs = 0;  // what the host's waits slept, for the checks of the launch
    CString m_sSideFolder = ".\\mptemp\\"; // keeps a client's talk-table override over the launch

private:
    BOOL RunClientLaunch();
    BOOL FetchLaunchFiles();
    void EndLaunch();
    BOOL EmptyMultiplayerSaveFolder();
};

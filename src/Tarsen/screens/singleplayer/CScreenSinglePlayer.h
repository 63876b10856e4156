// CScreenSinglePlayer.h — the party screen of a game without a network (a session this
// machine hosts on the null provider), on the panels of "GUISP": the six character slots with
// their ready marks, portraits and names, the status and chat lines, and pop-ups for a slot
// (create, delete), messages (the quit question) and a character's summary. Mode 1 forms the
// party before a game; mode 2 shows it from a running game (the side bar's party button).
// Callers set m_nScreenMode, call UpdateStatusText with the same mode and switch here.
// Clicks, keys and ticks come on the update thread, drawing on the main thread; pop-ups and
// slots change under the interface manager's lock.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CGameSprite;
class CUIControlTextDisplay;
class CUIPanel;

constexpr SHORT CSCREENSINGLEPLAYER_NUM_KEYS = 90;
constexpr int CSCREENSINGLEPLAYER_ERROR_BUTTONS = 2;
// Modes.
constexpr LONG CSCREENSINGLEPLAYER_MODE_FORMATION = 1;
constexpr LONG CSCREENSINGLEPLAYER_MODE_VIEW = 2;
// What the open message pop-up is for.
constexpr int CSCREENSINGLEPLAYER_PROMPT_MESSAGE = 0;
constexpr int CSCREENSINGLEPLAYER_PROMPT_QUIT = 4;
// Panels of "GUISP".
constexpr DWORD CSCREENSINGLEPLAYER_MAIN_PANEL = 0;
constexpr DWORD CSCREENSINGLEPLAYER_SLOT_PANEL = 3;
constexpr DWORD CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL = 5;
constexpr DWORD CSCREENSINGLEPLAYER_MESSAGE_PANEL = 6;
constexpr DWORD CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL = 7;
constexpr DWORD CSCREENSINGLEPLAYER_SUMMARY_PANEL = 8;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_PANEL = 10;
// Controls of the main panel.
constexpr DWORD CSCREENSINGLEPLAYER_READY = 0;      // 0-5
constexpr DWORD CSCREENSINGLEPLAYER_PORTRAIT = 6;   // 6-11
constexpr DWORD CSCREENSINGLEPLAYER_NAME = 18;      // 18-23
constexpr DWORD CSCREENSINGLEPLAYER_NAME_LABEL = 0x10000024; // 0x10000024-0x10000029
constexpr DWORD CSCREENSINGLEPLAYER_STATUS_TEXT = 25;
constexpr DWORD CSCREENSINGLEPLAYER_STATUS_SCROLLBAR = 26;
constexpr DWORD CSCREENSINGLEPLAYER_CHAT_EDIT = 27;
constexpr DWORD CSCREENSINGLEPLAYER_DONE = 28;
constexpr DWORD CSCREENSINGLEPLAYER_QUIT = 30;
constexpr DWORD CSCREENSINGLEPLAYER_FORMATION = 43;
// Controls of the slot pop-up and of the summary.
constexpr DWORD CSCREENSINGLEPLAYER_CREATE = 0;
constexpr DWORD CSCREENSINGLEPLAYER_DELETE = 3;
constexpr DWORD CSCREENSINGLEPLAYER_SLOT_CANCEL = 4;
constexpr DWORD CSCREENSINGLEPLAYER_SUMMARY_DONE = 1;
constexpr DWORD CSCREENSINGLEPLAYER_SUMMARY_LEFT = 2;
constexpr DWORD CSCREENSINGLEPLAYER_SUMMARY_RIGHT = 3;
constexpr DWORD CSCREENSINGLEPLAYER_SUMMARY_SCROLLBAR = 4;
// Controls of the pre-made parties' pop-up: six rows, the description with its bar, the list's bar.
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_ROWS = 6;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_TEXT = 6;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_TEXT_SCROLLBAR = 7;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_SCROLLBAR = 8;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_DONE = 10;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_CANCEL = 11;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_MODIFY = 12;
// The pre-made parties: read only, never written. Counting stops at the first gap or here,
// so a huge file cannot hold the screen.
constexpr LPCSTR CSCREENSINGLEPLAYER_PARTY_FILE = ".\\Party.ini";
constexpr int CSCREENSINGLEPLAYER_MAX_PARTIES = 1000;
constexpr DWORD CSCREENSINGLEPLAYER_PARTY_VALUE_BYTES = 4096;
constexpr int CSCREENSINGLEPLAYER_PARTY_DESCRIPTION_LINES = 10;
// The new game's progress: 2 x 3,000,000 + 3 x 5,000,000 work units.
constexpr DWORD CSCREENSINGLEPLAYER_PROGRESS_TOTAL = 21000000;
// Texts.
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_WAITING = 11547;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_NO_ACCESS = 10262;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_EMPTY_BUTTON = 10264;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_PENDING = 10265;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_CREATING = 10266;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_EMPTY_LABEL = 10267;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_CANNOT_FORM = 10133;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_QUIT_QUESTION = 11329;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_QUIT = 13906;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_DONE = 11973;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_FORMATION = 18816;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_CREATE = 13954;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_DELETE = 13957;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_MODIFY = 10316;
constexpr DWORD CSCREENSINGLEPLAYER_STRREF_STARTING = 9887;

class CScreenSinglePlayer : public CScreenBase {
public:
    // The control factory's rows of "GUISP", the screen's panel file (CScreenSinglePlayer_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenSinglePlayer();
    ~CScreenSinglePlayer() override;

    // Called by the screens that switch here: with 1 and the party held out of reach
    // (input not allowed) the waiting line 11547 goes into the status lines.
    void UpdateStatusText(LONG nMode);
    // The slots, the status lines' new chat and the buttons of panel 0.
    void UpdateMainPanel();
    // Mode 1 shows the name buttons, mode 2 the name labels; asserts "FALSE" for another.
    void UpdateReadyButtons();
    // Name, portrait and state of slot 0-5 (asserted).
    void UpdateCharacterSlot(int nCharacterSlot);
    // Create and delete of the slot pop-up, for m_nCharacterSlot.
    void UpdateSlotPopup();
    BOOL CanViewCharacter(int nCharacterSlot);
    // The summary pop-up of a slot that holds a character.
    void ViewCharacter(int nCharacterSlot);
    BOOL IsFormationEnabled() const;
    // From a running game: back to forming the party, when the game could be saved now.
    void RequestPartyFormation();
    void ShowQuitPrompt();

    // The control handlers.
    void OnReadyClick(int nCharacterSlot);
    void OnCharacterNameClick(int nCharacterSlot);
    void OnCreateClick();
    void OnDeleteClick();

    // Pop-ups 3, 5-8 and 10 on a stack: a new one deactivates the one below (or the main
    // panel); the last one closed brings the main panel back.
    void DismissAllPopups();
    // Enter and the done buttons; Esc and the cancel buttons; button 0-2 of a message.
    void OnPopupDone();
    void OnPopupCancel();
    void OnPopupButtonClick(int nButton);
    void ResetPopup(CUIPanel* pPanel);
    void EnableMainPanel(BOOL bEnable) override;
    // Panel 8 for m_nSummarySlot.
    void UpdateCharacterSummary();
    // The pre-made parties (CScreenSinglePlayer_Parties.cpp). The parties counted from 0;
    // the rows, the selected party's description and the list's bar shown again; the list
    // scrolled to a top held to it; the party's characters imported into the slots (and the
    // game started after done). Under the interface manager's lock, but LoadParty, which runs
    // without it since a start switches screens.
    int CountParties() const;
    void UpdatePartyPopup();
    void ScrollPartyList(LONG nTop);
    void LoadParty();
    // Done (10) or modify (12) of the party pop-up; its cancel.
    void OnPartyButtonClick(DWORD nButton);
    void OnPartyCancelClick();
    // Whether the game may start now: mode 2 always; mode 1 when every visible player is
    // ready, no slot is being created and slot 0 holds a character. FALSE with a log line in
    // another mode.
    BOOL IsDoneEnabled();
    // Takes the formed party into its start area and the world screen (mode 1), or back to
    // the world screen (mode 2). A failed start, save or reload ends on the connection screen
    // with the game given up and a message. Update thread, no lock held.
    void StartNewGame();
    int m_nPartyShown = -1;        // the party whose description is shown
    DWORD m_nLaunchSleptMs = 0;    // what the last start's own waits slept
    // Every panel and control this screen names came with "GUISP"; FALSE after a log line.
    BOOL HasPanels() const { return m_bPanelsFound; }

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
    SHORT GetNumCapturedKeys() override { return CSCREENSINGLEPLAYER_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    LONG m_nScreenMode = 0;
    int m_nCharacterSlot = -1;
    int m_nSummarySlot = 0;
    int m_nPromptKind = CSCREENSINGLEPLAYER_PROMPT_MESSAGE;
    DWORD m_nMessageText = 0;
    int m_nMessageButtons = 0;
    DWORD m_aMessageButtonLabels[CSCREENSINGLEPLAYER_ERROR_BUTTONS] = {};
    LONG m_bSuppressPartyPopup = 0; // set by a cancelled creation: no party pop-up next time
    BYTE m_bStartingGame = 0;
    int m_nPartyCount = 0, m_nPartyTop = 0, m_nPartyRow = 0, m_nPartyButton = 0;

protected:
    // The pop-up sounds; tests hear them here.
    void PlayInterfaceSound(const CResRef& sound) override;
    // The pop-up stack's steps of this screen; a closing pop-up releases the capture only when
    // its own control holds it.
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override;
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupDismissed(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    BOOL CheckPanels();
    int LocalPlayerSlot() const;
    CUIControlTextDisplay* GetStatusText() const;

    CKeyInfo m_aKeys[CSCREENSINGLEPLAYER_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENSINGLEPLAYER_NUM_KEYS] = {};
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
    CVidFont m_fontTool;
    DWORD m_nChatShown = 0; // chat lines of the buffer already in the status lines
    BOOL m_bPanelsFound = FALSE;
};

// CScreenWorld.h — the world screen: the area in play under the panels of "GUIW08" or
// "GUIW10" (portraits and action bar, the command bar with its message window, the pop-up
// panels that take the bottom of the screen), the mouse routed to the panels and then to the
// area, the frame drawn on the main thread, and the per-tick update of the whole world that
// the other in-game screens run behind themselves. Besides it the one conversation with its
// display lines, continue button and flags, and the store and end-of-play state the session
// messages leave.
// Threads: AsynchronousUpdate and the mouse handlers run on the update thread, OnSyncTick on
// the main thread. Area unloading holds m_csWorld; panels change under the manager's lock.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "platform/Rect.h"
#include "Tarsen/areas/CWeather.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"

struct CGameControlTable;
class CAIObjectType;
class COrvGame;
class CGameSprite;
class CGameArea;
class CScriptTrigger;
class CUIControlTextDisplay;
class CUIPanel;

constexpr BYTE CSCREENWORLD_SYNC_END_OF_PLAY = '6'; // the synchronisation code of the end of play

// Panel ids of the world screen's panel file.
constexpr DWORD CSCREENWORLD_PANEL_COMMAND = 0;      // single player's command bar
constexpr DWORD CSCREENWORLD_PANEL_ACTION = 1;       // portraits, action bar, hit points
constexpr DWORD CSCREENWORLD_PANEL_CHAT_ENTRY = 6;
constexpr DWORD CSCREENWORLD_PANEL_DIALOG = 7;
constexpr DWORD CSCREENWORLD_PANEL_CONTAINER = 8;
constexpr DWORD CSCREENWORLD_PANEL_CONTINUE = 9;
constexpr DWORD CSCREENWORLD_PANEL_END_GAME = 17;
constexpr DWORD CSCREENWORLD_PANEL_MP_CHAT = 19;
constexpr DWORD CSCREENWORLD_PANEL_MP_MAIN = 21;
constexpr DWORD CSCREENWORLD_PANEL_MP_COMMAND = 22;
constexpr DWORD CSCREENWORLD_NO_PANEL = 0xFFFFFFFF;
constexpr int CSCREENWORLD_DEFAULT_VIEWPORT = 2; // the layout's rectangle above the command panel

// What TogglePauseGame did. Only a client without the pause permission gets 0, so callers
// that test for 0 keep working.
constexpr DWORD CSCREENWORLD_PAUSE_NO_PERMISSION = 0; // 20701 shown, nothing sent
constexpr DWORD CSCREENWORLD_PAUSE_CHANGED = 1;
constexpr DWORD CSCREENWORLD_PAUSE_SENT = 2;          // a client's request went to the host
constexpr DWORD CSCREENWORLD_PAUSE_REFUSED = 3;       // a refusal or a rate limit: nothing changed
constexpr DWORD CSCREENWORLD_PAUSE_AFTER_PAUSE_MS = 1500;   // no unpause sooner after a pause
constexpr DWORD CSCREENWORLD_PAUSE_AFTER_REQUEST_MS = 1000; // no pause sooner after a request
constexpr DWORD CSCREENWORLD_NO_TIME = 0xFFFFFFFF;
constexpr BYTE CSCREENWORLD_SYNC_SAVE = '1';         // the synchronisation code of a save
constexpr int CSCREENWORLD_PAUSE_PERMISSION = 4;     // lets a client pause the game
constexpr COLORREF CSCREENWORLD_PAUSE_COLOR = 0x0000FF;
// The keyboard: the keys the screen listens to, and the guard between two dialogue inputs.
constexpr int CSCREENWORLD_NUM_KEYS = 92;
constexpr DWORD CSCREENWORLD_DIALOG_INPUT_GUARD_MS = 600;
constexpr SHORT CSCREENWORLD_KEY_TRIGGER = 0x0021; // the trigger a pressed key gives the selection
constexpr SHORT CSCREENWORLD_DEBUG_SEQUENCES = 18; // selector values 0..17

// One queued line of party banter; the world screen allocates and frees them.
struct CScreenWorldChatter {
    LONG nWait = 0;                       // ticks, counted down once started
    LONG nCreatureId = -1;                // -1: the pause before the first line
    WORD nSoundSetEntry = 0;
    BOOL bStarted = FALSE;
    CScriptTrigger* pTrigger = nullptr;   // sent after the line; owned
};

class CScreenWorld : public CScreenBase {
public:
    // The control factory's rows of "GUIW", the screen's panel file (CScreenWorld_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenWorld();
    // Empties the banter queue (each entry and its trigger).
    ~CScreenWorld() override;

    // A game starts or is loaded: the panel file of the resolution, every member of play
    // reset, the pop-up panels hidden and the command bar shown with its message window.
    void OnGameInit() override;
    // The game goes: the panels are unloaded, and with them every control this screen points to.
    void OnGameUninit() override;
    // Becoming the active screen: the visible area activated, cursor 0, the viewport applied
    // again over two update passes; then the chat display catches up. Without panels or a
    // game only the chat display catches up.
    void OnActivate() override;
    // Leaving: the focus dropped, and in single player the world clock stops.
    void OnDeactivate() override;
    void OnPanelRect(LONG, const RECT*) override {}
    // The frame (main thread): panels, then the visible area inside its viewport, then the flip.
    void OnSyncTick() override;
    // The world's tick from the world screen.
    void OnAsyncTick() override { AsynchronousUpdate(TRUE); }
    // One tick of the whole world (update thread). bWorldScreen adds the work that needs this
    // screen's panels and cursor; the other in-game screens pass FALSE.
    // Countdowns kept here count update passes; the world clock advances on every second
    // pass (CTimerWorld::Update), so 450 ticks of game time take 900 passes.
    void AsynchronousUpdate(BOOL bWorldScreen);
    // A timed scroll of the visible area's view to (x, y).
    void ScrollViewTo(LONG x, LONG y, WORD nSpeed);
    // Writes the area into the game's temporary folder (single player or host, unless it is
    // marked not to be saved or is clean and was marked less than 45 ticks ago), then takes it
    // out of its slot and destroys it. FALSE, with the area kept loaded and a log line, when
    // its image cannot be written or its name is not a plain resource name.
    BOOL UnloadArea(CGameArea* pArea);
    // Host of a session, each update: asks the players about one area the party left at a
    // time, from a random slot on, and unloads it when all agree (CTarsenMessage's
    // area-unload query); a player who never answers is asked again every 5 seconds.
    void UpdateAreaUnloading();
    // Banter: a line of another party member answers the creature of that script name (a
    // party member's death tells it so).
    void QueueChatter(const CString& sCreatureName);
    void PickChatterSpeaker();
    void PlayQueuedChatter();
    // The id of the pop-up panel in the command bar's place; CSCREENWORLD_NO_PANEL none.
    DWORD GetBottomPanelId() const { return m_dwBottomPanelId; }
    BOOL CoversActionBar() const override { return m_dwBottomPanelId != CSCREENWORLD_NO_PANEL; }
    // Closes the chat entry (6) or container (8) panel; the other known ids stay open.
    void ClosePopupPanel();
    void CloseChatEntryPanel();
    // The end-of-game panel (17): the game stopped under it, its label by the end reason and
    // this machine's role, Load and Quit enabled unless a synchronisation is pending (Load
    // never on a client). Closing gives the game its clock and panels back.
    void StartEndScreen();
    void CloseEndScreen();
    void OnLeave() override;
    // Shows or hides the action and command panels (each only while its bar is shown).
    void EnableActionAndCommandPanels(BOOL bShow, BOOL bRedraw);
    void SetActionAndCommandPanelsActive(BOOL bActive);
    // Whether the panel file holds both (a damaged one shows less, but plays on).
    BOOL HasActionAndCommandPanels()
    {
        return m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION) != nullptr &&
               m_cUIManager.GetPanel(GetMultiplayerBarPanelId()) != nullptr;
    }
    // A multiplayer game: a session is open and a service provider chosen.
    static BOOL IsMultiplayerGame();
    static DWORD GetMultiplayerBarPanelId() { return IsMultiplayerGame() ? CSCREENWORLD_PANEL_MP_COMMAND : 0; }
    static DWORD GetMultiplayerMainPanelId() { return IsMultiplayerGame() ? CSCREENWORLD_PANEL_MP_MAIN : 0; }
    static DWORD GetMultiplayerChatPanelId() { return IsMultiplayerGame() ? CSCREENWORLD_PANEL_MP_CHAT : 0; }
    static DWORD GetDialogPanelId()
    {
        return IsMultiplayerGame() ? CSCREENWORLD_PANEL_MP_MAIN : CSCREENWORLD_PANEL_DIALOG;
    }
    // The group's leader's slot, else the first slot this player controls, else 0; stored.
    LONG GetSelectedCharacter() override;

    // Appends to the message log, which is also the dialogue display, and returns the line's
    // handle; the default form takes the log's own colours. bFlag shows the line at the top.
    // When the log lets its oldest line go, the conversation forgets that handle. An entry of
    // more than two lines, with the command panel shown, moves the log to the command panel's
    // window and gives the area the default viewport (the default form does not scroll it).
    // Null, with nothing added, while no game is in progress.
    POSITION DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                         LONG nValue, BOOL bFlag);
    POSITION DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag);
    // Each does nothing for a handle the log no longer holds.
    void RemoveMessageEntry(POSITION posLine);
    void SetMessageEntryValue(POSITION posLine, LONG nValue);
    void SetDialogLineColor(POSITION posLine, COLORREF rgbText);
    // The last line whose text is sText becomes the top line; FALSE when none is.
    BOOL ScrollToDialogLine(const CString& sText);
    // The one place the pause changes. bRequest: a player's own action, which the host may
    // refuse and the rate limits hold back (a pause made so is the player's); bSend: a client
    // asks the host instead of acting, the host tells everyone; nPlayerId: on whose behalf (0
    // this machine). Either thread; the members it writes are the screen's own.
    DWORD TogglePauseGame(BYTE bRequest, BYTE bSend, DWORD nPlayerId);
    // Whether the pop-up shown keeps the game paused (the end-of-game or dialogue panel).
    BOOL IsPauseHeldByPanel() const;
    // The save of a session waits for every player with the game paused and joining off;
    // Finish (also each tick of the host while waiting) ends the wait once all have answered
    // sync code '1', or once the session time-out has passed, when the silent players are
    // kicked. Either way the pause and joining states are restored.
    void PrepareMultiplayerSave();
    void FinishMultiplayerSave();
    // Starts a conversation of the target's dialogue file (its second one when forced) with
    // the speaker: 1 when dialogue mode began. 0 with nothing changed for a hostile target
    // (enemy-ally 200 or more) checked and not forced; 0 with the panels back and the log as
    // it was when the file has nothing to show. Update thread, both creatures held.
    BOOL StartDialog(CGameSprite* pSpeaker, CGameSprite* pTarget, BOOL bCheckHostility, BOOL bForced);
    // The player's pick: a reply's index; the continue button picks the reply it answers.
    void ChooseReply(LONG nReply) { m_cDialog.m_nChosenReply = nReply; }
    void OnContinueButton() { m_cDialog.m_nChosenReply = m_nContinueReply; }
    // Ends dialogue mode: the panels, the message window and the viewport as they were, the
    // clock running, the view back (scrolled when it lies less than 700 pixels away, else a
    // jump). On another player's conversation only its end message (bFromNetwork) ends it.
    void EndDialog(BYTE bFromNetwork, BYTE bRestoreTopLine);
    // The tokens of the speaker: GABBER, PLAYER1-6, RACE and the gendered words.
    void SetDialogTokens(CGameSprite* pSpeaker);
    // The dialogue layout of the bottom panels with the party gold and the speaker's
    // portrait; the message window moves onto the dialogue panel. Also the other machines'
    // view of a conversation.
    void ShowDialogPanels(DWORD nPartyGold, CGameSprite* pSpeaker);
    // The view position at the start, kept relative to the viewport's origin.
    void RememberDialogView();
    // Whether the view scrolls back over this offset (less than 700 pixels) or jumps.
    static BOOL IsScrollBackDistance(LONG dx, LONG dy);
    // Brings a speaker at pt in pArea into view: its area becomes the visible one, and the
    // view scrolls to centre on it when it stands within 700 pixels of the view's centre,
    // else jumps there.
    void BringSpeakerIntoView(CGameArea* pArea, const POINT& pt);
    // Deferred host actions, stores and rest (CScreenWorld_HostActions.cpp), update thread.
    // A store for the customer: bRequest when a creature's action or the inventory asks (in a
    // session the customer's player needs the store permission and, with "Restrict Stores",
    // the party must stand together; refusals are shown and leave the host's store record
    // clear), 0 when a peer's message asks. A store name that is no plain name, or a customer
    // outside the party, is refused with a log line. Single player pauses until EndStore.
    void StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& store, BYTE bRequest);
    void EndStore();
    // Whether a dialogue or a wait holds the host's actions back.
    BOOL IsHostActionAllowed();
    void SetPendingTravel(DWORD nPlayerId, WORD nArea);
    void SetPendingRest(LONG nFirst, BYTE nSecond, BYTE bUntilHealed);
    void SetReturnToWorldPending() { m_bReturnAllPending = TRUE; }
    void SetPendingAreaTransition(DWORD nDueTime, const POINT& pt, const CString& sArea, const CString& sEntry);
    // The update's step for the held requests, each once nothing holds it back, in the order
    // area transition, chapter, movie, travel, rest, return.
    void RunPendingHostActions();
    // The world map opened for the player's journey from the area's side, for all players.
    void StartTravel(DWORD nPlayerId, WORD nArea);
    // The host brings every player back to the world screen and tells them ("qs"); a
    // client told so comes back through ReturnToWorldFromHost.
    void ReturnAllToWorld();
    void ReturnToWorldFromHost();
    // The party rests (joining held off in a session), with rest-until-healed for the call.
    void DoRest(LONG nFirst, BYTE nSecond, BYTE bUntilHealed);
    // Every active member outside the destination is sent to (x, y) of the area.
    void ExecuteAreaTransition(LONG x, LONG y, const CString& sArea, const CString& sEntry);
    // The console's operations on the selection: every selected member is sent to the area
    // (action 110, by name alone), or given the experience value; and the party's gold.
    void OrderSelectionToArea(const CString& sArea);
    void SetSelectionValue(LONG nValue);
    void AddGold(LONG nAmount);
    // A new session starts with none of the last one's pauses, end sync or picked waiting entry.
    void ResetMultiplayer();
    // The panels leave the whole screen to the area, which keeps its picture in place; a
    // second hide, or an unhide of a shown interface, does nothing.
    void HideInterface();
    void UnhideInterface();
    BOOL IsInterfaceHidden() const { return m_cUIManager.m_bHidden; }
    // The world clock's hook: a stop shows a hidden interface and counts it, a start hides it
    // again, and a show the clock owes (the second count) is paid outside the end state.
    void OnWorldClockStopped();
    void OnWorldClockStarted();
    // The override while its countdown runs; else the visible area's viewport; else the
    // layout's default rectangle.
    void GetViewportRect(RECT& rViewport) const;
    // The override, applied to every loaded area over the next two update passes.
    void SetViewportRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, BOOL bForce);
    // The party gold in the label of the dialogue, chat or container panel shown.
    void UpdateGoldDisplay();
    void UpdatePartyGold() override { UpdateGoldDisplay(); }
    // The command panel's chat edit (control 3 of panel 22) hands its text and focus to the
    // next screen and takes them back; single player has none (empty, no focus).
    void GetChatHandOver(CString& sText, BOOL& bFocus) override;
    void SetChatHandOver(const CString& sText, BOOL bFocus) override;
    // The chat edit's text (and the keyboard, when the source had it) moves to the other
    // panel's edit: control 5 of panels 19 and 21, control 3 of panel 22.
    void CopyChatEditText(DWORD nFromPanel, DWORD nToPanel);
    // With the command panel 22 shown: the interface shown again and the chat edit emptied.
    void ClearChatEdit();
    void ResetChatLineCount() { m_nChatLineCount = 0; }
    // Shift held appends the selection's orders instead of replacing them; Ctrl held adds a
    // dragged selection to the one there is.
    DWORD KeysTaken() const override
    {
        return CSCREENBASE_KEY_CTRL | CSCREENBASE_KEY_SHIFT | CSCREENBASE_KEY_ALT | CSCREENBASE_KEY_CAPSLOCK;
    }
    // The pointer's events go to the panels first, then, while the interface state lets
    // clicks reach the area (bit 0), to the visible area, which turns them into orders,
    // drags and scrolling. The cursor's pressed flag follows the buttons.
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonDown(LONG x, LONG y) override;
    // In the end state (0x142) a release only drops the focus control.
    void OnLButtonUp(LONG x, LONG y) override;
    void OnRButtonDblClk(LONG x, LONG y) override;
    void OnRButtonDown(LONG x, LONG y) override;
    void OnRButtonUp(LONG x, LONG y) override;
    // A movie: played here at once in single player (1); a client's own request goes to the
    // host (NR) and plays only on its announcement (bFromNetwork 1); the host plays it for
    // all (0). Update thread.
    BYTE PlayMovie(const CResRef& movie, BYTE bFromNetwork);
    // Host only: every machine paused (with a notice unless paused already), the movie
    // announced (NA) and played here; the wait for the players' answers ends in the update,
    // as a save's does.
    void PlayMovieForAll(const CResRef& movie);
    // Host only, before a movie or a chapter's text shows on every machine: the join setting
    // and the pause kept for the wait's end, joins forbidden, the wait begun, and the world
    // paused with the notice nPausedText unless it is paused already.
    void HoldForPresentation(DWORD nPausedText);
    // A client's chapter request held until nothing holds it back; a chapter above 7 clears it.
    void SetPendingChapter(BYTE nChapter, const CResRef& text);
    // The visible area drawn into the screenshot rectangle for a saved game's picture; its
    // viewport and view are put back after.
    void RenderScreenshotArea();
    // The side bar's rest: under the manager's lock the game is asked; "Heal Party on Rest"
    // is read at each rest. A refusal shows its reason in the message window.
    void OnRestButton() override { RestParty(); }
    void OnClockButton() override { TogglePauseGame(1, 1, 0); }
    BOOL FlipsPartyAI() const override { return TRUE; }
    void OnPartyAIFlipped(DWORD nText) override;
    void RestParty();

    // The keyboard (CScreenWorld_Keys.cpp). The core polls the table's keys each update and
    // hands the keys pressed to OnKeyDown, in the buffer's first nKeys bytes, on the update
    // thread. Bit 0 of the game's interface state selects the full key set (else the reduced
    // one of dialogues and cutscenes), bit 1 lets a control holding the keyboard see a key first.
    SHORT GetNumCapturedKeys() override { return CSCREENWORLD_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // The table at construction; the debug keys, the chat toggle and the selector at each
    // game start.
    void BuildKeyTable();
    void ResetKeyState();
    // Numeric pad 1 to 9 repeat at the system rate during a dialogue, every update after it.
    void SetDialogKeyRepeat(BOOL bDialog);
    // Single player's text line (panel 6) in the command panel's place, with the keyboard.
    void OpenChatEntryPanel();
    // A multiplayer game: the first shown chat edit takes the keyboard.
    void FocusChatEdit();
    // The key map (CScreenWorld_KeysMap.cpp): the first of the 372 entries with the key and
    // the Ctrl flag, -1 for none; then its command. Commands that need the action panel, a
    // leader or a button do nothing without them.
    static int FindKeymapEntry(const COrvGame& game, BYTE nKey, BYTE bCtrl);
    void OnKeymapKey(BYTE nKey);
    void RunKeymapCommand(int nEntry);
    // Quick save: a refusal or a failed write is shown and keeps the old quick save and its
    // backup. Quick load: only outside a multiplayer game, only a save that checks whole; a
    // refused one leaves the running game as it is and says so.
    void QuickSave();
    void QuickLoad();
    // The three layouts in turn: both panels, command panel only, action panel only.
    // A loaded game's layout, from the one every panel shows: the bottom panel hidden, or
    // (without that) the command bar hidden under the moved action bar, each with its viewport.
    void RestoreInterfaceLayout(BOOL bBottomHidden, BOOL bBarHidden);
    void ToggleInterfaceLayout();
    // Debug keys (CScreenWorld_KeysDebug.cpp), with Ctrl while the console switched them on.
    void OnDebugKey(BYTE nKey);
    // The chat-entry toggle flipped (bDump: the line entered heads a debug dump of nTarget).
    void ToggleChatEntry(BOOL bDump, LONG nTarget);
    static LPCSTR GetDebugSequenceName(SHORT nSequence);

    CKeyInfo m_aKeys[CSCREENWORLD_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENWORLD_NUM_KEYS] = {};
    DWORD m_bDebugKeys = 0;         // set by a console command, cleared at every game start
    BYTE m_bChatEntryToggle = 0;    // 0 or 255
    BYTE m_bDialogAdvance = 0;      // Enter on the dialogue panel asks the dialogue to go on
    SHORT m_nDebugSequence = 1;     // the animation sequence of debug keys A and S
    BYTE m_nDebugCounter = 0;       // shared by debug keys B and F
    LONG m_nFollowedObjectId = -1; // the view keeps on it; -1 none
    // The end of play waits for every player: the host, or a game without a session, asks
    // all players for the end-of-play code and marks the wait started; a client does nothing.
    // Each update then checks the answers; once every player has given it (at once without
    // a session) the wait ends and m_bEndSyncAnswered is set, which the next update reads to
    // end the session for every player (RequestEndSession).
    void StartEndSync();
    // The way back to the connection screen for every player: 0 on a client of a session
    // (nothing happens); otherwise every player is asked for the end-of-play code and each
    // update waits for the answers, or the session's client time-out, before it leaves the
    // game (the session closed, the game destroyed).
    BYTE RequestEndSession();
    BOOL m_bEndSyncStarted = FALSE;
    BOOL m_bEndSyncAnswered = FALSE;
    // The picked entry of the waiting characters' list (-1 none) and a pick in progress: the
    // party-change messages reset them; no panel of the world screen shows the list.
    LONG m_nListIndex = -1;
    BYTE m_bPendingMode = 0;
    void ClearPendingMode() { m_bPendingMode = 0; }
    // The container panel (CScreenWorld_Container.cpp): panel 8 for the game's current
    // container and opener, in the command panel's place. Opening runs where the opener's
    // action runs (update thread); closing under the manager's lock. Callers of the close test
    // GetBottomPanelId for 8 first.
    void OpenContainerPanel();
    void CloseContainerPanel();
    // While panel 8 shows that container: its slot control (-1: all ten) redraws.
    void OnContainerItemsChanged(LONG nContainerId, SHORT nSlot) override;
    // The opener's weight and backpack figures into control 54 and the party's gold label.
    void UpdateContainerFigures();
    // The two rows' scroll bars (52 the container's rows of five, 53 the opener's of two).
    LONG GetContainerRows();
    void SetContainerTopRow(DWORD nBar, LONG nTop);
    static CResRef GetContainerOpenSound(SHORT nKind);
    static CResRef GetContainerCloseSound(SHORT nKind);
    static CResRef GetContainerPicture(SHORT nKind);
    // The party's idle ("bored") count, reset while a member the player controls acts.
    DWORD m_nPartyIdleTicks = 0;
    BOOL m_bPartyIdle = FALSE;
    DWORD m_nInterfaceHides = 0;   // hides by script not yet undone

    // Taken before an area's list lock: every change of an area's drawing lists, its unload
    // and its destruction run under it.
    CCriticalSection m_csWorld;
    DWORD m_nClockAdvance = 0;     // ticks of the last advance of the clock

    // The message window: control 1 of the command panel, taken by OnGameInit; null before a
    // game's panels are loaded, when DisplayText shows nothing. The panel owns it.
    CUIControlTextDisplay* m_pMessageDisplay = nullptr;
    CUIControlTextDisplay* m_pActiveChatDisplay = nullptr; // control 3 of panel 19 or 21
    DWORD m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
    DWORD m_nPreviousMessagePanel = CSCREENWORLD_NO_PANEL;
    LONG m_nContainerTopRow = 0;
    LONG m_nOpenerTopRow = 0;
    BOOL m_bPortraitBarShown = TRUE;
    BOOL m_bCommandBarShown = TRUE;
    LONG m_nSavedViewportBottom = 0;

    // Pause, beside m_bPaused.
    BOOL m_bPausedByRequest = FALSE;
    BOOL m_bAutoPaused = FALSE;          // paused when the application was left
    BOOL m_bWaitingForSync = FALSE;      // a save or movie waits for the players
    BOOL m_bRememberedPause = FALSE;     // for the other screens
    DWORD m_nLastPauseTime = CSCREENWORLD_NO_TIME;        // only kept in a session
    // The last pause or unpause request; the dialogue's inputs (a reply picked, the continue
    // button, the keyboard) share it.
    DWORD m_nLastPauseRequestTime = CSCREENWORLD_NO_TIME;
    BYTE m_bSaveSyncWaiting = 0;         // the wait of m_bWaitingForSync is a save's
    BYTE m_bSaveJoining = 0;             // kept by PrepareMultiplayerSave
    BYTE m_bSavePaused = 0;
    DWORD m_nSaveSyncStart = 0;          // when the save began to wait

    // The viewport override: applied to the visible area while the countdown runs.
    RECT m_rViewport{0, 0, 1, 1};
    BOOL m_bViewportForce = FALSE;
    BYTE m_nViewportCountdown = 0;
    RECT m_rSavedViewport{0, 0, 0, 0};
    BYTE m_nHideInterfaceCount = 0;
    DWORD m_nHideInterfaceSecond = 0;

    // Dialogue mode's timing.
    POINT m_ptDialogViewOffset{0, 0};
    LONG m_nDialogReturnCountdown = 0;
    BYTE m_bEndAfterDialog = 0;          // the reply taken ends the conversation into a cutscene
    LONG m_nAfterDialogCountdown = 0;    // then the cutscene flag is cleared

    // World state of the update. m_nClockAdvance is the pending time compression, set by the
    // clock when the game time jumps.
    DWORD m_nChatLineCount = 0;
    DWORD m_nFadeWatchdog = 0;
    BOOL m_bQuitRequested = FALSE;
    BYTE m_bLeaveToConnection = 0;
    BYTE m_bFirstFrame = 0;
    // The drawn frames' times in 0.1 ms steps (the last counts every longer frame), logged
    // as percentiles once a minute while frames are drawn and when the screen goes at the end
    // of a run. nNow is the frame's end (microseconds).
    std::vector<DWORD> m_aFrameTimeCounts;
    int64_t m_nFrameTimesLoggedAt = -1;
    void RecordFrameTime(int64_t nMicroseconds, int64_t nNow);
    void LogFrameTimes() const;
    // What a paused frame is drawn from. A paused frame whose key equals the last drawn one
    // is not drawn again: the window keeps showing it, and an idle paused game costs no
    // drawing. Plain values only, compared byte for byte.
    struct CFrameKey {
        DWORD nScreenEvents;
        DWORD nGameTime;
        DWORD nInteractionMode;
        DWORD nBottomPanelId;
        const void* pVidMode;
        const void* pPointer;
        LONG nPointerNumber;
        LONG nPointerSequence;
        LONG nPointerFrame;
        COLORREF rgbPointerTint;
        LONG nCursor;
        LONG anModes[6];     // pointer shown, cursor state, pointer mode, Ctrl, Shift, Alt
        const void* pArea;
        LONG anView[12];     // view position, render position, viewport, scroll states, shake
        LONG anHover[8];     // hovered object and target, drag start and end, pressed object
        LONG anTiles[8];     // tile readiness, refresh, picture, lighting, weather
    };
    CFrameKey m_lastFrameKey{};
    BOOL m_bFrameKeyKept = FALSE;
    // Unchanged paused frames passed over since the last drawn one.
    DWORD m_nFramesPassedOver = 0;
    // TRUE when this frame may be passed over; keeps the key of a frame that is drawn.
    BOOL PassOverFrame(CGameArea* pArea);
    CPtrList m_lChatter;                 // CScreenWorldChatter*, owned

    // Movies and the end of the game.
    CResRef m_movieResource;
    BOOL m_bJoinSettingKept = FALSE;  // the movie player gives m_nKeptJoinSetting back once
    BYTE m_nKeptJoinSetting = 1;
    BYTE m_bDayLightPending = 0;
    BYTE m_bNightLightPending = 0;
    BOOL m_bDeathMoviePlayed = FALSE;
    DWORD m_nEndReason = 0;
    DWORD m_nEndTextStrref = 0xFFFFFFFF;
    BOOL m_bShowEndScreen = FALSE;

    // Deferred host actions.
    BOOL m_bChapterPending = FALSE;
    BYTE m_nPendingChapter = 255;
    CResRef m_pendingChapterText;
    BOOL m_bMoviePending = FALSE;
    CResRef m_pendingMovie;           // the host plays it for all once nothing holds it back
    void SetPendingMovie(const CResRef& movie)
    {
        m_pendingMovie = movie;
        m_bMoviePending = TRUE;
    }
    BOOL m_bTravelPending = FALSE;
    DWORD m_nPendingTravelPlayer = 0;
    WORD m_nPendingTravelArea = 0;
    BOOL m_bRestPending = FALSE;
    LONG m_nPendingRestFirst = 0;
    BYTE m_nPendingRestSecond = 0;
    BYTE m_bPendingRestUntilHealed = 0;
    BOOL m_bReturnAllPending = FALSE;
    BOOL m_bTransitionPending = FALSE;
    DWORD m_nTransitionDueTime = 0;
    POINT m_ptTransition{0, 0};
    CString m_sTransitionArea;
    CString m_sTransitionEntry;
    BOOL m_bMultiplayerStore = FALSE; // the store shown keeps the session's store rules

    CGameDialog m_cDialog;
    CWeather m_cWeather;
    LONG m_nContinueReply = CGAMEDIALOG_REPLY_END; // the reply the continue button picks
    CString m_sContinueText;
    BOOL m_bContinueEnabled = FALSE;  // the dialogue panel's (9) continue button (0)
    BYTE m_bReplyHighlight = 0;
    BYTE m_bCutscenePending = 0;      // an ending reply listed starts a cutscene
    // Dialogue mode as the dialogue messages leave it: this machine's player conducts the
    // conversation, the mode is shown, its end was asked for, its replies ran out, the world
    // stands paused for it; the panels' state while it is shown.
    BYTE m_bOwnDialog = 0;
    BYTE m_bDialogMode = 0;
    BYTE m_bDialogEndRequested = 0;
    BYTE m_bDialogExhausted = 0;
    BYTE m_bPaused = 0;
    CResRef m_dialogArea;             // visible when the conversation began
    // The store shown, its customer, and whether this machine's player opened it.
    CResRef m_storeShown;
    LONG m_nStoreCustomerId = -1;
    BOOL m_bOwnStore = FALSE;
    BOOL m_bStorePaused = FALSE; // the world clock stopped for the store outside a session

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
    // The movie on the projector; one every player sees (bShared) first arms its day, night or
    // death follow-up.
    void ProjectMovie(const CResRef& movie, BOOL bShared);
    void RestoreDialogPanels(BYTE bRestoreTopLine);
    void ReturnDialogView();
    // DisplayText's steps; bScroll makes a long entry the top line of the command panel's window.
    POSITION AddMessageEntry(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                             LONG nValue, BOOL bFlag, BOOL bScroll);
    // Whether the handle is the first line of an item the log holds.
    BOOL HoldsLine(POSITION posLine) const;
    void EmptyChatterQueue();
    // Whether the game's interface state lets the bit's part of the screen work: the normal
    // state (0) lets everything.
    static BOOL InterfaceAllows(DWORD dwBit);
    // The chat lines not yet shown appended to the display; the count shown after.
    DWORD RefreshChatDisplay(CUIControlTextDisplay* pDisplay, DWORD nShown);
    void ApplyPanelActivity();
    void UpdatePartyOutsideAreas(DWORD nTick);
    void UpdateGameScript();
    // FALSE when the area was unloaded (the rest of its step is skipped).
    BOOL UpdateArea(CGameArea* pArea, BOOL bWorldScreen);
    void UpdatePortraitHover(CGameArea* pArea);
    void UpdateBoredSound();
    void UpdateFollowedObject();
    void UpdateChatDisplay();
    void UpdateAutoPause();
    void UpdateHostDuties();
    void UpdateFadeWatchdog();
    void UpdateLeaveToConnection();
    BOOL IsPortraitUnderPointer(LONG nSlot) const;
    DWORD m_nLastWorldTimeSent = 0xFFFFFFFF;
    DWORD m_nLeaveStartTime = 0;         // when the wait for the end-of-play code began
    LONG m_nDialogKillTicks = 0;         // passes since the last dialogue-kill frame
};

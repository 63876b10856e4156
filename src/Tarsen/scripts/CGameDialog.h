// CGameDialog.h — a conversation: the dialogue file read into states and replies, their
// conditions and actions compiled, and the runtime that opens a conversation, shows each
// state, carries out the reply chosen and moves on to the next state (possibly of another file
// spoken by another object), and ends it. The world screen owns the one dialogue; every step
// that all machines must see travels as a game message whose run calls back in here. Update
// thread throughout.
#pragma once
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/scripts/CGameDialogEntry.h"

class CGameAIBase;

constexpr DWORD CGAMEDIALOG_HEADER_BYTES = 48;
constexpr DWORD CGAMEDIALOG_STATE_BYTES = 16;
constexpr DWORD CGAMEDIALOG_TRANSITION_BYTES = 32;
constexpr DWORD CGAMEDIALOG_TEXT_ENTRY_BYTES = 8;
constexpr DWORD CGAMEDIALOG_NONE = 0xFFFFFFFF;

constexpr int CGAMEDIALOG_VOICE_CHANNEL = 6;
constexpr COLORREF CGAMEDIALOG_TEXT_COLOR = 0xBED7D7;
constexpr COLORREF CGAMEDIALOG_HIGHLIGHT_COLOR = 0x212EFF; // also the no-reply line
constexpr COLORREF CGAMEDIALOG_CHOSEN_COLOR = 0xD7C8A0;
constexpr DWORD CGAMEDIALOG_STRREF_END = 9371;
constexpr DWORD CGAMEDIALOG_STRREF_CONTINUE = 9372;
constexpr DWORD CGAMEDIALOG_STRREF_JOURNAL_NOTICE = 11359;
constexpr DWORD CGAMEDIALOG_MODE = 0x502;          // the game's mode word while one runs
constexpr DWORD CGAMEDIALOG_WATCHED_MODE = 0x182;  // while another player's one is shown
constexpr SHORT CGAMEDIALOG_ACTION_CUTSCENE = 121;
constexpr LONG CGAMEDIALOG_REPLY_NONE = -1;
constexpr LONG CGAMEDIALOG_REPLY_END = -2;
constexpr LONG CGAMEDIALOG_COUNTDOWN = 6;          // updates a conversation without a state lasts
constexpr LONG CGAMEDIALOG_SESSION_TICKS = 10;     // in a session only every tenth counts
constexpr SHORT CGAMEDIALOG_IDLE_DELAY = 75;      // AI ticks a reply's actions hold the idle back
constexpr WORD CGAMEDIALOG_SPEAKER_SEQUENCE = 7;   // the substitute speaker's animation sequence

class CGameDialog {
public:
    CGameDialog();
    ~CGameDialog();
    CGameDialog(const CGameDialog&) = delete;
    CGameDialog& operator=(const CGameDialog&) = delete;

    // The empty name resets. The file already loaded keeps its tree and takes the participants
    // (and, hosting a session, tells the peers the initiator); another is read (type 1011) and
    // parsed, or the dialogue resets when it is missing, empty or does not parse.
    void Load(const CResRef& dialog, LONG nInitiatorId, LONG nOwnerId);
    // Builds the tree from a file image. FALSE, with the dialogue empty and one log line naming
    // the file, for an image whose tables, ranges, indexes or texts do not hold together, a
    // text without ")", or an initiator that cannot be reached; nothing for a size of 0.
    BOOL Parse(const BYTE* pData, DWORD nSize, LONG nInitiatorId, LONG nOwnerId);
    // No participants, no state, no file; every state deleted.
    void Reset();

    // Locks the world screen's controls, raises the sound thread while music plays, and
    // sends the first state, in trigger order, whose condition holds for the owner. FALSE
    // when none holds. The caller holds the owner.
    BOOL Start(CGameAIBase* pOwner);
    // Shows the state (run by the enter-state message, the owner held); FALSE, current state 0,
    // when the file has no such state.
    BOOL EnterState(LONG nState, CGameAIBase* pOwner, BYTE nFlag);
    // Once per world-screen update: scrolls to the pending text, keeps the continue button,
    // carries out the chosen reply and sends the next state or the end; a conversation mode
    // without a state ends after the countdown.
    void Update();
    // Finds who speaks the next dialogue file: the owner when it is this file or one of the
    // owner's, else the nearest creature of the area that speaks it, else a substitute speaker
    // made from creature "DIALOGVU" beside the owner. FALSE when no substitute can be made or the
    // reply names no file; the conversation then ends.
    BOOL SetDialogOwner(const CResRef& dialog, CGameAIBase* pOwner);
    // Reply lines of the current state take the highlight colour while the world screen's
    // highlight flag is set, the text colour otherwise.
    void UpdateReplyColours();
    // Gives the sound thread its priority back when it was raised, unlocks the controls and
    // silences the voice channel.
    void End();
    // The text of a state for a speaker outside a conversation: the dialogue loaded for the
    // owner, the qualifying states in trigger order, the one at nIndex (a random one when
    // negative, wrapped when past the end) into sText, nIndex moved on by one. FALSE when no
    // state qualifies.
    BOOL PickStateText(const CResRef& dialog, CGameAIBase* pOwner, LONG& nIndex, CString& sText);

    // The state of that file index, null when none.
    CGameDialogEntry* GetState(LONG nState) const;
    CGameDialogEntry* GetCurrentState() const { return GetState(m_nCurrentState); }
    int GetStateCount() const { return (int)m_aStates.size(); }
    // The states in the order their starting conditions are tried.
    const std::vector<CGameDialogEntry*>& GetStatesByTrigger() const { return m_aStatesByTrigger; }
    // A display line the display let go is forgotten by the reply that kept it.
    void ForgetLine(POSITION posLine);

    CResRef m_resRef;
    LONG m_nInitiatorId = -1;
    LONG m_nOwnerId = -1;
    LONG m_nCurrentState = 0;
    BYTE m_bInState = 0;
    LONG m_nChosenReply = CGAMEDIALOG_REPLY_NONE; // written by the world screen
    COLORREF m_rgbInitiatorColor = 0;
    CString m_sInitiatorName;
    LONG m_nCountdown = CGAMEDIALOG_COUNTDOWN;
    LONG m_nTickCount = 0;
    BYTE m_bStarted = 0;
    CString m_sPendingText;
    int m_nSavedPriority = 0;
    BOOL m_bPriorityRaised = FALSE;

private:
    // A session is open and this machine hosts it: the peers learn who speaks.
    static BOOL IsHosting();
    // Every table, range, index and text of the image checked; FALSE with the fault in sReason.
    BOOL BuildTree(const BYTE* pData, DWORD nSize, CString& sReason);
    // The world screen's end of the conversation.
    void EndConversation();
    // Carries out the chosen reply for the owner held.
    void TakeReply(CGameAIBase* pOwner);
    // The substitute speaker for the dialogue beside the owner; its id, -1 when none is made.
    LONG CreateSubstituteSpeaker(const CResRef& dialog, CGameAIBase* pOwner);

    std::vector<std::unique_ptr<CGameDialogEntry>> m_aStates; // file order
    std::vector<CGameDialogEntry*> m_aStatesByTrigger;        // not owned
};

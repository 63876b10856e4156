// CMessageDispatcher.h — the one road of game messages: each is run on this machine, sent to
// the peers, or both, as its delivery kind says; the messages to run here wait on the run
// list, oldest first, until the next receive step. The receive step also takes the frames
// the network holds: game messages are rebuilt by subtype, checked and run, session frames
// go to the session layer. Update thread only.
#pragma once
#include "platform/CPtrList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/network/CRefusedFrames.h"

#include <vector>

class CMessage;
class CMessageWatcher;

class CMessageDispatcher {
public:
    CMessageDispatcher() = default;
    // Deletes what is still waiting.
    ~CMessageDispatcher();
    CMessageDispatcher(const CMessageDispatcher&) = delete;
    CMessageDispatcher& operator=(const CMessageDispatcher&) = delete;

    // Takes the message in every case and delivers it by its own delivery kind; with
    // bLocalOnly it only runs here. The result of SendByCommType.
    SHORT QueueMessage(CMessage* pMessage, BOOL bLocalOnly);
    // The same with an explicit kind: 1 (0 when run or sent, -1 when dropped), 2-5 (0, or
    // 1 when only queued here); -1 for any other kind, the message deleted.
    SHORT SendByCommType(CMessage* pMessage, BOOL bLocalOnly, WORD nKind);
    // Sends to every player when bAlways, or when the target is controlled here (always in
    // a game without a network); then runs it here with bRunLocal or deletes it. 0.
    SHORT Broadcast(CMessage* pMessage, BOOL bRunLocal, BOOL bAlways);
    // Runs the message here when its target is controlled here, otherwise sends it to the
    // controlling player, or to the host when that player has left. 0 when run or sent; -1,
    // the message deleted, for target -1, a target that cannot be had, a controller that is
    // a loaded area's, or nobody to send to.
    SHORT SendToController(CMessage* pMessage);
    void AddToRunList(CMessage* pMessage);

    // The receive step, before the engine step: runs the messages waiting here (those their
    // runs queue included) unless an area loads at the host's request, then every frame the
    // network holds, then the host's and the dialogue request's chores.
    void ProcessIncomingMessages();
    // One received frame (the network's buffer, still the caller's) from a player slot (-1 for
    // the network's own notices):
    // a chat line, a session frame or a game message. A game message is refused, with a log
    // line, when it does not read whole, when its sender is no admitted player, or when that
    // sender may not act on its target.
    void ReceiveFrame(int nSenderSlot, const BYTE* pFrame, DWORD nSize);
    // The session step after the engine step; nothing while the application is quitting.
    void UpdateSessionState();
    // TRUE for a frame worth re-sending to the host when its player left: 0xFF, 'C' and one
    // of the subtypes that act where their target is controlled. Any thread.
    static BOOL ShouldRedirect(const BYTE* pData, DWORD nSize);
    // While an area loads in a network game: the subtype that still runs at once, and those
    // dropped unread.
    static BOOL RunsWhileDeferring(BYTE nSubType);
    static BOOL DroppedWhileDeferring(BYTE nSubType);

    // The messages waiting to run here, oldest first; the dispatcher owns them.
    const CPtrList& GetRunList() const { return m_lRunList; }
    // Told of every message handed in; null for none. The watcher is not owned.
    void SetWatcher(CMessageWatcher* pWatcher) { m_pWatcher = pWatcher; }
    // Messages that were to be sent and that the network did not take.
    DWORD GetUnsentCount() const { return m_nUnsent; }
    // Received game frames refused.
    DWORD GetRefusedCount() const { return m_nRefused; }
    // Counts a refused frame of either layer from the slot and writes sLine at the bounded
    // rate; on the host, kicks the player whose refusals reach the limit (CRefusedFrames).
    void CountRefusal(int nSenderSlot, const CString& sLine);
    const CRefusedFrames& GetRefusedFrames() const { return m_cRefusedFrames; }
    // Set while a received message is applied: a change it makes is the peers' own, so it is
    // not sent back to them.
    BOOL IsApplyingReceived() const { return m_bApplyingReceived; }
    void SetApplyingReceived(BOOL bApplying) { m_bApplyingReceived = bApplying; }
    // Takes one received game message of that subtype out of the players' windows and runs it
    // as the receive step would; FALSE when none waits. For the update thread's own waits,
    // which must see some messages (a creature's change of area) before play goes on.
    BOOL ServeGameMessage(BYTE nSubType);
    // The host's frames held behind control changes still waiting to go (they may name an
    // object by the pair such a change gives it): sent, oldest first, once the changes went
    // out, or dropped with the changes when the game they name is gone. A frame that only the
    // controller sends goes only while the host still controls its object: one whose object
    // the changes gave away tells its new controller what it decides itself.
    void SendHeldFrames();
    void DropHeldFrames() { m_aHeld.clear(); }
    size_t GetHeldFrameCount() const { return m_aHeld.size(); }

private:
    struct CHeldFrame {
        CString sPlayerName;
        DWORD dwFlags = 0;
        BYTE nType = 0;
        BYTE nSubType = 0;
        std::vector<BYTE> aData;
        LONG nControlledTarget = -1; // the object a controller's frame is about; -1 for others
    };
    BOOL HoldsFrames() const;
    void ReportUnsent(BYTE nSubType, const CString& sPlayerName);

    // Whether received messages wait: a network game loading an area at the host's request.
    static BOOL Deferring();
    void DrainRunList();
    void ReceiveGameMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize, BOOL bDefer);
    // Marshals into the marshal buffer and hands the frame to the network. FALSE when there
    // was nothing to send or the network refused it (counted and logged unless bQuiet).
    BOOL SendFrame(CMessage* pMessage, const CString& sPlayerName, DWORD dwFlags, BOOL bQuiet);
    void Refuse(const CMessage* pMessage, int nSenderSlot, LPCSTR pszReason);
    // The host's matchmaking reporter: heartbeats and one query an update, not while the
    // loading screen shows.
    void MatchmakingStep();
    void ArbitrationStep();
    // Once a wait: in the host's message list, that a joined player waits, and why.
    void TellHostJoinWaits(DWORD nRefusal);
    void EndGameStep();

    CPtrList m_lRunList{10};
    CMessageWatcher* m_pWatcher = nullptr;
    BYTE m_bArbitrationLockSeen = 0;
    BYTE m_bJoinWaitTold = 0; // the host was told that a joined player waits for a save point
    DWORD m_nUnsent = 0;
    DWORD m_nRefused = 0;
    CRefusedFrames m_cRefusedFrames;
    BOOL m_bApplyingReceived = FALSE;
    std::vector<CHeldFrame> m_aHeld;
};

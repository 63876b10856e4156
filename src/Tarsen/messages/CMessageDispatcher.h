// CMessageDispatcher.h — the one road of game messages: each is run on this machine, sent to
// the peers, or both, as its delivery kind says; the messages to run here wait on the run
// list, oldest first, until the next receive step. It also steps the network session around
// each update. Update thread only.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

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
    // Runs the messages waiting here, oldest first, those their runs queue included; then
    // the received ones. Update thread, before the engine step.
    void ProcessIncomingMessages();
    // The session step after the engine step; nothing while the application is quitting.
    // The result tells nothing the caller uses.
    BOOL UpdateSession();
    // TRUE for a buffer of a game message: 0xFF, 'C' and one of the game's message kinds.
    static BOOL IsGameMessage(const BYTE* pData, DWORD nSize);

    // The messages waiting to run here, oldest first; the dispatcher owns them.
    const CPtrList& GetRunList() const { return m_lRunList; }
    // Told of every message handed in; null for none. The watcher is not owned.
    void SetWatcher(CMessageWatcher* pWatcher) { m_pWatcher = pWatcher; }

private:
    SHORT Broadcast(CMessage* pMessage, BOOL bRunLocal, BOOL bAlways);
    SHORT SendToController(CMessage* pMessage);
    // Marshals the message and hands it to the network for every player but this one.
    void SendToPeers(CMessage* pMessage);

    CPtrList m_lRunList{10};
    CMessageWatcher* m_pWatcher = nullptr;
};

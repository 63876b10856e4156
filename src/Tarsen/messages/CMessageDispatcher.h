// CMessageDispatcher.h — the game-message dispatcher: runs the game messages that peers
// sent and steps the network session around each update. No message kind exists yet, so
// nothing is ever received; the dispatcher keeps its place in the update and its test of
// what a received buffer is.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CMessageDispatcher {
public:
    CMessageDispatcher() = default;
    ~CMessageDispatcher();
    CMessageDispatcher(const CMessageDispatcher&) = delete;
    CMessageDispatcher& operator=(const CMessageDispatcher&) = delete;

    // Runs the received messages, oldest first. Update thread, before the engine step.
    void ProcessIncomingMessages();
    // The session step after the engine step; nothing while the application is quitting.
    // The result tells nothing the caller uses.
    BOOL UpdateSession();
    // TRUE for a buffer of a game message: 0xFF, 'C' and one of the game's message kinds.
    static BOOL IsGameMessage(const BYTE* pData, DWORD nSize);

private:
    CPtrList m_lMessages{10}; // received and not yet run
};

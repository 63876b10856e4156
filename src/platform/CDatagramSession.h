// CDatagramSession.h — the datagram service under the network object's sliding windows: one
// unreliable datagram at a time from this machine's player to another player of the session.
// Datagrams may be lost, duplicated or reordered; the windows above make delivery reliable.
// The service, not the bytes, names the sender: it relays each datagram and stamps who sent
// it, so a peer cannot speak for another. A session service (or the in-process loopback of
// the tests) implements it; the network object makes every call under its datagram lock.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CDatagramSession {
public:
    virtual ~CDatagramSession() = default;

    // Sends the bytes from nFrom, which must be this machine's player, to the player nTo.
    // FALSE when nFrom is not ours, nTo is 0 or unknown, or nothing could be handed on.
    virtual BOOL Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize) = 0;
    // The next datagram waiting, with the id of the player that sent it, or 0 for a message
    // of the session service itself. FALSE when none waits.
    virtual BOOL Receive(DWORD& nFrom, std::vector<BYTE>& aData) = 0;
};

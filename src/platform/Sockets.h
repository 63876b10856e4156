// Sockets.h — the few stream sockets the engine opens itself, outside the session service: a
// non-blocking TCP (or UDP) socket, a connect to a dotted IPv4 address that is started at
// once and finished by polling, and the close. Sockets are plain descriptors; -1 is none.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

// How a started connect stands.
enum : int {
    SOCKETS_CONNECT_FAILED = -1,
    SOCKETS_CONNECT_PENDING = 0,
    SOCKETS_CONNECT_DONE = 1,
};

// A new non-blocking socket, UDP when bUdp, else TCP; -1 on failure.
int SocketOpen(BOOL bUdp);
// Starts a connect to "a.b.c.d" and the port. SOCKETS_CONNECT_DONE when it connected at once
// (a loopback or LAN peer may), PENDING while it runs, FAILED for an address that is not
// four dotted numbers or any other refusal.
int SocketConnectStart(int nSocket, const CString& sAddress, WORD nPort);
// Waits up to dwMs for the started connect; DONE once the socket is writable with no error
// pending, FAILED when an error is, PENDING when the wait ran out.
int SocketConnectPoll(int nSocket, DWORD dwMs);
void SocketClose(int nSocket);

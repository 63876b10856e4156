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

// Datagram sockets of the matchmaking reporter. Addresses and ports are in host order.

// The socket library needs no start on this system: every version asked for is granted as
// 2.0 (0x0202 in *pwVersion); 0, as the Windows call answers success. Cleanup does nothing.
int WSAStartup(WORD wVersionRequested, WORD* pwVersion);
int WSACleanup();
// Makes the socket non-blocking (fcntl O_NONBLOCK); FALSE when the descriptor refuses.
BOOL SocketSetNonBlocking(int nSocket);
// Binds to the IPv4 address (0: every interface) and port; FALSE on failure (port in use).
BOOL SocketBind(int nSocket, DWORD dwAddress, WORD nPort);
// The port the socket is bound to, 0 when not bound.
WORD SocketBoundPort(int nSocket);
// One datagram to the address; the bytes sent, or -1 (a full buffer on a non-blocking socket too).
int SocketSendTo(int nSocket, const BYTE* pData, DWORD nSize, DWORD dwAddress, WORD nPort);
// Peeks first and, when a datagram waits, reads it for real: at most nSize bytes (the rest of
// a longer datagram is dropped). The byte count and the sender, or -1 when nothing waits or
// the read fails; never blocks on a non-blocking socket.
int SocketReceiveFrom(int nSocket, BYTE* pBuffer, DWORD nSize, DWORD* pdwAddress, WORD* pnPort);
// "a.b.c.d" to an address; FALSE for anything else.
BOOL SocketParseAddress(const CString& sAddress, DWORD* pdwAddress);

// A host-name lookup (IPv4) on a detached worker thread of its own. Poll it as often as
// wanted; release it exactly once, answered or not: an answer that comes after the release is
// dropped by the worker, so a caller never waits on a slow resolver.
struct SOCKETLOOKUP;
// Null when no worker can be started.
SOCKETLOOKUP* SocketLookupStart(const CString& sHost);
// SOCKETS_CONNECT_PENDING while the worker runs; DONE with the first address; FAILED when
// the name has no IPv4 address.
int SocketLookupPoll(SOCKETLOOKUP* pLookup, DWORD* pdwAddress);
void SocketLookupRelease(SOCKETLOOKUP* pLookup);

// CServerListReporter.h — the matchmaking reporter of a host on TCP/IP. FIXME: heartbeats,
// status queries and their answers; what is here is its enabled flag and the sockets it
// opens for others (the connection screen's reachability test).
#pragma once
#include "platform/WinTypes.h"

class CServerListReporter {
public:
    // A non-blocking socket, UDP when bUdp, else TCP; FALSE when it cannot be made.
    BOOL OpenSocket(int& nSocket, BOOL bUdp);

    // [GameSpy] "Enabled": reporting may run.
    BOOL m_bEnabled = FALSE;
};

#include "sarnic/network/CServerListReporter.h"

#include "platform/Log.h"
#include "platform/Sockets.h"

BOOL CServerListReporter::OpenSocket(int& nSocket, BOOL bUdp)
{
    nSocket = SocketOpen(bUdp);
    if (nSocket < 0) {
        LogPrintf("Matchmaking: no socket can be opened\n");
        return FALSE;
    }
    return TRUE;
}

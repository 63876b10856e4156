// LoopbackListener.h — a TCP listener on 127.0.0.1 for the tests that connect to something:
// on a port of its choosing (0: any free one, read back with Port()), and a port where nothing
// listens (one bound for a moment and given back).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "support/LoopbackSocket.h"

class CLoopbackListener : public CLoopbackSocket {
public:
    explicit CLoopbackListener(uint16_t nPort = 0) : CLoopbackSocket(SOCK_STREAM)
    {
        const int nOn = 1;
        setsockopt(m_nSocket, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
        if (Bind(nPort) && listen(m_nSocket, 8) == 0)
            TakePort();
    }

    static uint16_t UnusedPort()
    {
        uint16_t nPort = 0;
        {
            CLoopbackListener gone;
            nPort = gone.Port();
        }
        return nPort;
    }
};

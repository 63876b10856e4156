// LoopbackListener.h — a TCP listener on 127.0.0.1 for the tests that connect to something:
// on a port of its choosing (0: any free one, read back with Port()), and a port where nothing
// listens (one bound for a moment and given back).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

class CLoopbackListener {
public:
    explicit CLoopbackListener(uint16_t nPort = 0)
    {
        m_nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int nOn = 1;
        setsockopt(m_nSocket, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
        sockaddr_in address = Loopback(nPort);
        if (bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_nSocket, 8) != 0)
            return;
        socklen_t nLength = sizeof(address);
        getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
    }
    ~CLoopbackListener()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
    }
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    // 0 when the listener could not be set up.
    uint16_t Port() const { return m_nPort; }

    static uint16_t UnusedPort()
    {
        uint16_t nPort = 0;
        {
            CLoopbackListener gone;
            nPort = gone.Port();
        }
        return nPort;
    }

private:
    static sockaddr_in Loopback(uint16_t nPort)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(nPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int m_nSocket = -1;
    uint16_t m_nPort = 0;
};

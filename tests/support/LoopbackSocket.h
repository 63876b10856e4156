// LoopbackSocket.h — a socket on 127.0.0.1 that a test owns: of its kind, bound to a port (0:
// one of its choosing, read back with Port()), closed with it. The listener and the fake
// master server are made of it.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

class CLoopbackSocket {
public:
    ~CLoopbackSocket()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
    }
    CLoopbackSocket(const CLoopbackSocket&) = delete;
    CLoopbackSocket& operator=(const CLoopbackSocket&) = delete;

    // 0 when the socket could not be set up.
    uint16_t Port() const { return m_nPort; }

protected:
    explicit CLoopbackSocket(int nType) : m_nSocket(socket(AF_INET, nType | SOCK_CLOEXEC, 0)) {}

    static sockaddr_in Loopback(uint16_t nPort)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(nPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    // False when there is no socket or it cannot have the port.
    bool Bind(uint16_t nPort)
    {
        sockaddr_in address = Loopback(nPort);
        return m_nSocket >= 0 && bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    // The port it is bound to, once it is set up.
    void TakePort()
    {
        sockaddr_in address{};
        socklen_t nLength = sizeof(address);
        getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
    }

    int m_nSocket;
    uint16_t m_nPort = 0;
};

// FakeMasterServer.h — a matchmaking master and query client of our own for the reporter's
// tests: one UDP socket on 127.0.0.1 (a port of its choosing) that records what reaches it
// (heartbeats, answer packets) and sends queries to a query port, with a challenge when given.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class CFakeMasterServer {
public:
    CFakeMasterServer()
    {
        m_nSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        if (m_nSocket < 0 || bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return;
        socklen_t nLength = sizeof(address);
        getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
    }
    ~CFakeMasterServer()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
    }
    CFakeMasterServer(const CFakeMasterServer&) = delete;
    CFakeMasterServer& operator=(const CFakeMasterServer&) = delete;

    // 0 when the socket could not be set up.
    uint16_t Port() const { return m_nPort; }
    // "127.0.0.1:port", the reporter's master setting for this server.
    std::string MasterSetting() const { return "127.0.0.1:" + std::to_string(m_nPort); }

    void Send(const std::string& sText, uint16_t nPort) const
    {
        sockaddr_in address = Loopback(nPort);
        sendto(m_nSocket, sText.data(), sText.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    // A query of the given keys ("\status\"), with "\secure\<challenge>" after them when one is given.
    void SendQuery(const std::string& sKeys, uint16_t nPort, const std::string& sChallenge = "") const
    {
        Send(sChallenge.empty() ? sKeys : sKeys + "secure\\" + sChallenge, nPort);
    }
    // Every datagram that arrives until none has come for nQuietMs (at most nMaxMs in all).
    std::vector<std::string> Collect(int nQuietMs = 100, int nMaxMs = 3000) const
    {
        std::vector<std::string> aPackets;
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMaxMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            pollfd fd{m_nSocket, POLLIN, 0};
            if (poll(&fd, 1, nQuietMs) <= 0)
                break;
            char aBuffer[2048];
            const ssize_t nRead = recv(m_nSocket, aBuffer, sizeof(aBuffer), 0);
            if (nRead >= 0)
                aPackets.emplace_back(aBuffer, (size_t)nRead);
        }
        return aPackets;
    }
    // A UDP port on 127.0.0.1 that was free a moment ago.
    static uint16_t UnusedPort()
    {
        CFakeMasterServer gone;
        return gone.Port();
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

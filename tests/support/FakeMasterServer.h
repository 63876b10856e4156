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

#include "support/LoopbackSocket.h"

class CFakeMasterServer : public CLoopbackSocket {
public:
    CFakeMasterServer() : CLoopbackSocket(SOCK_DGRAM)
    {
        if (Bind(0))
            TakePort();
    }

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
};

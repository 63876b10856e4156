// CLoopbackDatagramSession.h — the datagram service of several machines in one process: each
// session is one player, and connected sessions hand each other their datagrams. Each link
// can lose, duplicate, reorder and delay what it carries, from a seeded generator, so a test
// can show that the windows above deliver anyway. Delays run on GetTickCount (the tests' hand
// clock). Connect and Disconnect are set-up steps of one thread; Send and Receive may run on
// any threads at once.
#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/CDatagramSession.h"

// What a link does to each datagram it carries.
struct CLoopbackLinkFaults {
    int nLossPercent = 0;      // dropped
    int nDuplicatePercent = 0; // delivered twice
    int nReorderPercent = 0;   // held back behind later ones, by up to dwReorderMs more
    DWORD dwDelayMs = 0;       // added to every datagram
    DWORD dwReorderMs = 20;
};

class CLoopbackDatagramSession : public CDatagramSession {
public:
    explicit CLoopbackDatagramSession(DWORD nPlayerId, DWORD nSeed = 1);
    ~CLoopbackDatagramSession() override;
    CLoopbackDatagramSession(const CLoopbackDatagramSession&) = delete;
    CLoopbackDatagramSession& operator=(const CLoopbackDatagramSession&) = delete;

    DWORD GetPlayerId() const { return m_nPlayerId; }
    // Links the two sessions both ways; either may leave first (Disconnect or destruction).
    static void Connect(CLoopbackDatagramSession& a, CLoopbackDatagramSession& b);
    void Disconnect();
    // The faults of the link from this session to the player nTo.
    void SetLinkFaults(DWORD nTo, const CLoopbackLinkFaults& faults);
    // Queues a datagram for this session as if nFrom had sent it; 0 is the service itself.
    // A test stands in for a hostile or broken peer this way.
    void Inject(DWORD nFrom, const std::vector<BYTE>& aData);
    // Datagrams queued for this session, due or not.
    size_t GetWaiting();

    BOOL Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize) override;
    BOOL Receive(DWORD& nFrom, std::vector<BYTE>& aData) override;

private:
    struct CQueued {
        DWORD dwDue;
        DWORD nFrom;
        std::vector<BYTE> aData;
    };
    void Enqueue(DWORD nFrom, const BYTE* pData, DWORD nSize, DWORD dwDelay);
    int NextPercent();

    const DWORD m_nPlayerId;
    std::mutex m_mutex; // the inbox, the faults and the generator
    std::deque<CQueued> m_aInbox;
    std::map<DWORD, CLoopbackLinkFaults> m_mapFaults;
    DWORD m_nRandom;
    std::vector<CLoopbackDatagramSession*> m_apPeers; // changed only while set up
};

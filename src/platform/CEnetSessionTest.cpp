// The session's test hooks. They take the session's own locks in its order: the service lock,
// then the queue lock inside it.
#include "platform/CEnetSessionTest.h"

#include <enet/enet.h>

#include <mutex>

BOOL CEnetSessionTest::DecodePacket(const BYTE* pData, DWORD nSize, CEnetSessionPacket& packet)
{
    return CEnetSession::DecodePacket(pData, nSize, packet);
}

std::vector<BYTE> CEnetSessionTest::EncodePacket(const CEnetSessionPacket& packet)
{
    return CEnetSession::EncodePacket(packet);
}

WORD CEnetSessionTest::GetBoundPort(const CEnetSession& session)
{
    return session.m_nBoundPort;
}

void CEnetSessionTest::SetLinkTimeout(CEnetSession& session, DWORD dwMs)
{
    session.m_dwLinkTimeoutMs = dwMs;
}

void CEnetSessionTest::SetEphemeralPort(CEnetSession& session, BOOL bEphemeral)
{
    session.m_bEphemeralPort = bEphemeral;
}

void CEnetSessionTest::SetCapture(CEnetSession& session, std::vector<std::vector<BYTE>>* pCapture)
{
    session.m_pCapture = pCapture;
}

BOOL CEnetSessionTest::SendServicePacket(CEnetSession& session, const std::vector<BYTE>& aPacket, BOOL bReliable,
                                         BOOL bSeal)
{
    std::lock_guard<std::mutex> lock(session.m_csService);
    if (session.m_pHost == nullptr || session.m_pHostPeer == nullptr || aPacket.empty())
        return FALSE;
    // Sealing replaces the bytes, so this works on a copy. With bSeal set but no keys agreed, the
    // packet goes out plain. Sealed, it grows by CENETSESSIONKEYS_OVERHEAD, so 10 bytes leave as
    // 35.
    std::vector<BYTE> aSent = aPacket;
    if (bSeal && session.m_clientKeys.IsAgreed())
        aSent = session.m_clientKeys.Seal(aPacket.data(), (DWORD)aPacket.size());
    if (!session.SendBytes(session.m_pHostPeer, aSent, bReliable))
        return FALSE;
    // ENet only queues what it is given to send; the flush puts it on the wire now instead of at
    // the next service pass.
    enet_host_flush(session.m_pHost);
    return TRUE;
}

// TRUE means only that the connection was started; the handshake ends later, so a caller polls
// GetBareConnected. A session that already has a host is refused and keeps it unchanged.
BOOL CEnetSessionTest::ConnectBare(CEnetSession& session, const CString& sAddress, WORD nPort, const CString& sFrom)
{
    if (!CEnetSession::LibrariesReady())
        return FALSE;
    std::lock_guard<std::mutex> lock(session.m_csService);
    ENetAddress address;
    ENetAddress from;
    from.port = 0;
    // from is filled and used only when sFrom is given; its port 0 lets the system pick a free
    // local port.
    if (session.m_pHost != nullptr || enet_address_set_host(&address, sAddress) != 0 ||
        (!sFrom.IsEmpty() && enet_address_set_host_ip(&from, sFrom) != 0))
        return FALSE;
    address.port = nPort;
    session.m_pHost = enet_host_create(sFrom.IsEmpty() ? nullptr : &from, 1, 2, 0, 0);
    if (session.m_pHost == nullptr)
        return FALSE;
    // Set before StartThread, so the thread never starts on the flags of an earlier use. With
    // m_bHosting FALSE, GetConnectionsHeld answers 0 for this session.
    session.m_bBare = TRUE;
    session.m_bBareConnected = FALSE;
    session.m_bHosting = FALSE;
    session.m_pHostPeer = enet_host_connect(session.m_pHost, &address, 2, 0);
    if (session.m_pHostPeer == nullptr) {
        session.DestroyHost();
        return FALSE;
    }
    session.SetPeerTimeout(session.m_pHostPeer);
    session.StartThread();
    return TRUE;
}

// Takes the oldest waiting packet without blocking; on FALSE aPacket stays as it was.
BOOL CEnetSessionTest::ReceiveServicePacket(CEnetSession& session, std::vector<BYTE>& aPacket)
{
    std::lock_guard<std::mutex> lock(session.m_csService);
    if (session.m_aBareReceived.empty())
        return FALSE;
    aPacket = std::move(session.m_aBareReceived.front());
    session.m_aBareReceived.pop_front();
    return TRUE;
}

BOOL CEnetSessionTest::GetBareConnected(CEnetSession& session)
{
    std::lock_guard<std::mutex> lock(session.m_csService);
    return session.m_bBare && session.m_bBareConnected && session.m_pHostPeer != nullptr;
}

BOOL CEnetSessionTest::SendConnectRequests(CEnetSession& session, const CString& sAddress, WORD nPort, int nCount)
{
    if (!CEnetSession::LibrariesReady() || nCount <= 0)
        return FALSE;
    std::lock_guard<std::mutex> lock(session.m_csService);
    ENetAddress address;
    if (enet_address_set_host(&address, sAddress) != 0)
        return FALSE;
    address.port = nPort;
    // One peer for each request, so every enet_host_connect below finds a free one. ENet allows a
    // host at most 4095 peers, so a larger nCount ends in FALSE here.
    _ENetHost* pRequests = enet_host_create(nullptr, (size_t)nCount, 2, 0, 0);
    if (pRequests == nullptr)
        return FALSE;
    session.m_aRequestHosts.push_back(pRequests);
    for (int i = 0; i < nCount; ++i)
        if (enet_host_connect(pRequests, &address, 2, 0) == nullptr)
            return FALSE;
    // The connects above only queued their requests; this flush sends them.
    enet_host_flush(pRequests);
    return TRUE;
}

void CEnetSessionTest::Vanish(CEnetSession& session)
{
    // The thread is stopped before the lock is taken, so this call never waits for it while
    // holding the service lock.
    session.StopThread();
    std::lock_guard<std::mutex> lock(session.m_csService);
    // Destroying the host resets its connections, which sends nothing.
    session.DestroyHost();
    std::lock_guard<std::mutex> queueLock(session.m_csQueue);
    session.m_aQueue.clear();
}

int CEnetSessionTest::GetConnectionsHeld(CEnetSession& session)
{
    std::lock_guard<std::mutex> lock(session.m_csService);
    if (session.m_pHost == nullptr || !session.m_bHosting)
        return 0;
    int nHeld = 0;
    // Any state but disconnected takes up a peer slot, including a handshake still under way: with
    // 8 slots, 2 connected and 3 half-open, the result is 5.
    for (ENetPeer* pPeer = session.m_pHost->peers; pPeer < session.m_pHost->peers + session.m_pHost->peerCount;
         ++pPeer)
        nHeld += pPeer->state != ENET_PEER_STATE_DISCONNECTED ? 1 : 0;
    return nHeld;
}

DWORD CEnetSessionTest::GetLastJoinMs(const CEnetSession& session)
{
    return session.m_dwLastJoinMs;
}

DWORD CEnetSessionTest::GetDroppedFrames(const CEnetSession& session)
{
    return session.m_nDroppedFrames;
}

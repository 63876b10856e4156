/*
 * Carries datagrams between sessions of one process by putting them straight into the receiver's
 * inbox. Send draws the link's faults under the sender's lock, then Enqueue stamps each copy with
 * a due time under the receiver's lock, and Receive hands out the first entry whose time has come.
 * The peer lists are read without a lock, so links must not change while datagrams are being sent.
 */
#include "platform/CLoopbackDatagramSession.h"

#include <algorithm>

#include "platform/Timing.h"

CLoopbackDatagramSession::CLoopbackDatagramSession(DWORD nPlayerId, DWORD nSeed)
    : m_nPlayerId(nPlayerId), m_nRandom(nSeed == 0 ? 1 : nSeed)
{
}

CLoopbackDatagramSession::~CLoopbackDatagramSession()
{
    Disconnect();
}

void CLoopbackDatagramSession::Connect(CLoopbackDatagramSession& a, CLoopbackDatagramSession& b)
{
    if (&a == &b || std::find(a.m_apPeers.begin(), a.m_apPeers.end(), &b) != a.m_apPeers.end())
        return;
    a.m_apPeers.push_back(&b);
    b.m_apPeers.push_back(&a);
}

// Leaves both directions, so no peer keeps a pointer to a destroyed session. Datagrams already in
// the inbox stay receivable.
void CLoopbackDatagramSession::Disconnect()
{
    for (CLoopbackDatagramSession* pPeer : m_apPeers)
        pPeer->m_apPeers.erase(std::remove(pPeer->m_apPeers.begin(), pPeer->m_apPeers.end(), this),
                               pPeer->m_apPeers.end());
    m_apPeers.clear();
}

void CLoopbackDatagramSession::SetLinkFaults(DWORD nTo, const CLoopbackLinkFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapFaults[nTo] = faults;
}

void CLoopbackDatagramSession::Inject(DWORD nFrom, const std::vector<BYTE>& aData)
{
    Enqueue(nFrom, aData.data(), (DWORD)aData.size(), 0);
}

size_t CLoopbackDatagramSession::GetWaiting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_aInbox.size();
}

// The caller holds m_mutex. Gives 0 to 99, so a fault of 0 percent never strikes and one of 100
// always does. From seed 1 the first draw is 38: a loss of 39 percent drops that datagram, 38 lets
// it through.
int CLoopbackDatagramSession::NextPercent()
{
    // A small generator of our own: the same seed gives the same faults on every run.
    m_nRandom = m_nRandom * 1103515245u + 12345u;
    return (int)((m_nRandom >> 16) % 100);
}

BOOL CLoopbackDatagramSession::Send(DWORD nFrom, DWORD nTo, const BYTE* pData, DWORD nSize)
{
    if (nFrom != m_nPlayerId || nTo == 0 || (pData == nullptr && nSize != 0))
        return FALSE;
    auto it = std::find_if(m_apPeers.begin(), m_apPeers.end(),
                           [nTo](const CLoopbackDatagramSession* p) { return p->m_nPlayerId == nTo; });
    if (it == m_apPeers.end())
        return FALSE;
    int nCopies = 1;
    DWORD adwDelay[2] = {0, 0};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const CLoopbackLinkFaults faults = m_mapFaults.count(nTo) != 0 ? m_mapFaults[nTo] : CLoopbackLinkFaults();
        // A lost datagram still counts as sent: the sender cannot tell.
        if (NextPercent() < faults.nLossPercent)
            return TRUE;
        if (NextPercent() < faults.nDuplicatePercent)
            nCopies = 2;
        for (int i = 0; i < nCopies; ++i) {
            adwDelay[i] = faults.dwDelayMs;
            // Each copy draws for itself. With a delay of 50 and dwReorderMs 20, a held copy waits
            // 51 to 70 ms; a dwReorderMs of 0 counts as 1 to avoid dividing by zero.
            if (NextPercent() < faults.nReorderPercent)
                adwDelay[i] += 1 + (m_nRandom >> 8) % (faults.dwReorderMs == 0 ? 1 : faults.dwReorderMs);
        }
    }
    // The sender's lock is released by now: two sessions sending to each other would otherwise
    // each hold their own and wait for the other's.
    for (int i = 0; i < nCopies; ++i)
        (*it)->Enqueue(m_nPlayerId, pData, nSize, adwDelay[i]);
    return TRUE;
}

void CLoopbackDatagramSession::Enqueue(DWORD nFrom, const BYTE* pData, DWORD nSize, DWORD dwDelay)
{
    CQueued queued{GetTickCount() + dwDelay, nFrom, std::vector<BYTE>(pData, pData + nSize)};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_aInbox.push_back(std::move(queued));
    }
    SignalArrival();
}

BOOL CLoopbackDatagramSession::Receive(DWORD& nFrom, std::vector<BYTE>& aData)
{
    const DWORD dwNow = GetTickCount();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first datagram that is due, so a delayed one lets later ones pass it.
    for (auto it = m_aInbox.begin(); it != m_aInbox.end(); ++it) {
        // The signed difference survives the tick count's wrap: due at 5 with the clock 5 ms
        // before zero gives -10, so it still waits.
        if ((LONG)(dwNow - it->dwDue) < 0)
            continue;
        nFrom = it->nFrom;
        aData = std::move(it->aData);
        m_aInbox.erase(it);
        return TRUE;
    }
    return FALSE;
}

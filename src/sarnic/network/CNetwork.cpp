// The transport in one process: each network object has an inbox, and the networks joined
// by JoinLoopback hand each other their frames at once, in the order they were sent. A
// frame to all reaches every joined network; a frame to a named player reaches the network
// whose local player holds that name.
#include "sarnic/network/CNetwork.h"

#include <algorithm>
#include <cstring>

int CNetwork::FindPlayerLocationByID(DWORD nPlayerId, BOOL /*bInvisible*/) const
{
    // Id 0 marks an empty slot, so it is nobody's.
    if (nPlayerId == 0)
        return -1;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (m_aPlayerId[nSlot] == nPlayerId)
            return nSlot;
    return -1;
}

BOOL CNetwork::SendSpecificMessage(const CString& sPlayerName, DWORD dwFlags, BYTE nType, BYTE nSubType,
                                   const BYTE* pData, DWORD nSize)
{
    if (nSize != 0 && pData == nullptr)
        return FALSE;
    const BOOL bToAll = (dwFlags & CNETWORK_TO_ALL) != 0;
    const DWORD nRecipient = bToAll ? 0 : GetPlayerIDByName(sPlayerName);
    // Nothing is sent to this machine's own player: the caller runs such a message here.
    if (!bToAll && m_nServiceProvider > 0 && nRecipient != 0 && nRecipient == m_nLocalPlayerId.load())
        return FALSE;
    CNetworkSpecificMessage message{sPlayerName, dwFlags, {}};
    message.aFrame.resize(3 + (size_t)nSize);
    message.aFrame[0] = 0xFF;
    message.aFrame[1] = nType;
    message.aFrame[2] = nSubType;
    if (nSize != 0)
        std::memcpy(message.aFrame.data() + 3, pData, nSize);
    CString sSender;
    GetPlayerName(FindPlayerLocationByID(m_nLocalPlayerId.load(), FALSE), sSender);
    for (CNetwork* pPeer : m_apLoopback)
        if (bToAll || (nRecipient != 0 && pPeer->m_nLocalPlayerId.load() == nRecipient))
            pPeer->Deliver(sSender, message.aFrame.data(), (DWORD)message.aFrame.size());
    m_csSendQueue.Lock();
    m_aSendQueue.push_back(std::move(message));
    m_csSendQueue.Unlock();
    return TRUE;
}

BOOL CNetwork::PeekMessage()
{
    m_csInbox.Lock();
    const BOOL bWaiting = !m_aInbox.empty();
    m_csInbox.Unlock();
    return bWaiting;
}

BOOL CNetwork::FetchMessage(CString& sSenderName, BYTE*& pFrame, DWORD& nSize)
{
    m_csInbox.Lock();
    if (m_aInbox.empty()) {
        m_csInbox.Unlock();
        return FALSE;
    }
    CNetworkReceivedMessage message = std::move(m_aInbox.front());
    m_aInbox.pop_front();
    m_csInbox.Unlock();
    sSenderName = message.sSenderName;
    nSize = (DWORD)message.aFrame.size();
    pFrame = new BYTE[nSize == 0 ? 1 : nSize];
    std::copy(message.aFrame.begin(), message.aFrame.end(), pFrame);
    return TRUE;
}

void CNetwork::Deliver(const CString& sSenderName, const BYTE* pFrame, DWORD nSize)
{
    CNetworkReceivedMessage message{sSenderName, {}};
    if (nSize != 0 && pFrame != nullptr)
        message.aFrame.assign(pFrame, pFrame + nSize);
    m_csInbox.Lock();
    m_aInbox.push_back(std::move(message));
    m_csInbox.Unlock();
}

void CNetwork::JoinLoopback(CNetwork* pOther)
{
    if (pOther == nullptr || pOther == this ||
        std::find(m_apLoopback.begin(), m_apLoopback.end(), pOther) != m_apLoopback.end())
        return;
    m_apLoopback.push_back(pOther);
    pOther->m_apLoopback.push_back(this);
}

void CNetwork::LeaveLoopback()
{
    for (CNetwork* pPeer : m_apLoopback)
        pPeer->m_apLoopback.erase(std::remove(pPeer->m_apLoopback.begin(), pPeer->m_apLoopback.end(), this),
                                  pPeer->m_apLoopback.end());
    m_apLoopback.clear();
}

DWORD CNetwork::GetPlayerIDByName(const CString& sName) const
{
    if (sName.IsEmpty())
        return 0;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (m_aPlayerId[nSlot] != 0 && m_aPlayerName[nSlot] == sName)
            return m_aPlayerId[nSlot];
    return 0;
}

std::vector<CNetworkSpecificMessage> CNetwork::GetSendQueue()
{
    m_csSendQueue.Lock();
    std::vector<CNetworkSpecificMessage> aCopy = m_aSendQueue;
    m_csSendQueue.Unlock();
    return aCopy;
}

void CNetwork::ClearSendQueue()
{
    m_csSendQueue.Lock();
    m_aSendQueue.clear();
    m_csSendQueue.Unlock();
}

BOOL CNetwork::GetHostPlayerName(CString& sName) const
{
    const int nSlot = FindPlayerLocationByID(m_nHostPlayerId, FALSE);
    if (nSlot < 0)
        return FALSE;
    sName = m_aPlayerName[nSlot];
    return TRUE;
}

BOOL CNetwork::SendResourceDemand(const CString& sResRef, WORD nType, DWORD)
{
    if (!m_bSessionOpen || m_bSessionHosting || !m_fnResourceDemand)
        return FALSE;
    return m_fnResourceDemand(sResRef, nType);
}

void CNetwork::CloseSession(BOOL)
{
    m_bSessionOpen = FALSE;
    m_bSessionHosting = FALSE;
    m_csInbox.Lock();
    m_aInbox.clear();
    m_csInbox.Unlock();
}

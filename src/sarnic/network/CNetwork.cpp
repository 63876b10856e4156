#include "sarnic/network/CNetwork.h"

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
    CNetworkSpecificMessage message{sPlayerName, dwFlags, {0xFF, nType, nSubType}};
    if (nSize != 0)
        message.aFrame.insert(message.aFrame.end(), pData, pData + nSize);
    m_csSendQueue.Lock();
    m_aSendQueue.push_back(std::move(message));
    m_csSendQueue.Unlock();
    return TRUE;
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
}

// Delivery: kind 1 goes where its target is controlled; 2 and 4 always run here, 3 and 5
// never; 2 and 3 reach the peers only from the machine that controls the target, 4 and 5
// always. A message queued during an update runs at the start of the next one, before the
// world moves again.
#include "Tarsen/messages/CMessageDispatcher.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/messages/CMessageWatcher.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/app/CSarnic.h"

namespace {

constexpr BYTE CMESSAGEDISPATCHER_MARK = 0xFF;
const BYTE CMESSAGEDISPATCHER_KINDS[] = {0, 1, 5, 8, 12, 18, 27, 28, 39, 40, 44, 45, 52, 57, 58};
constexpr DWORD CMESSAGEDISPATCHER_TO_ALL = 0x300; // every player but this one, a typed frame

BOOL ProviderSelected()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetServiceProviderSelected();
}

// The target's controlling player, when the target can be had.
BOOL GetController(LONG nTargetId, LONG& nController)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    nController = pObject->m_remotePlayerId;
    objects.FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

BOOL IsLocalPlayer(LONG nPlayerId)
{
    return (DWORD)nPlayerId == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
}

} // namespace

CMessageDispatcher::~CMessageDispatcher()
{
    while (!m_lRunList.IsEmpty())
        delete static_cast<CMessage*>(m_lRunList.RemoveHead());
}

SHORT CMessageDispatcher::QueueMessage(CMessage* pMessage, BOOL bLocalOnly)
{
    return SendByCommType(pMessage, bLocalOnly, pMessage->GetCommType());
}

SHORT CMessageDispatcher::SendByCommType(CMessage* pMessage, BOOL bLocalOnly, WORD nKind)
{
    if (m_pWatcher != nullptr)
        m_pWatcher->OnQueued(*pMessage, nKind);
    if (nKind == CMESSAGE_TO_CONTROLLER)
        return SendToController(pMessage);
    if (nKind < CMESSAGE_HERE_AND_IF_CONTROLLED || nKind > CMESSAGE_PEERS_ONLY) {
        delete pMessage;
        return -1;
    }
    if (bLocalOnly) {
        m_lRunList.AddTail(pMessage);
        return 1;
    }
    switch (nKind) {
    case CMESSAGE_HERE_AND_IF_CONTROLLED:
        return Broadcast(pMessage, TRUE, FALSE);
    case CMESSAGE_PEERS_IF_CONTROLLED:
        return Broadcast(pMessage, FALSE, FALSE);
    case CMESSAGE_HERE_AND_PEERS:
        return Broadcast(pMessage, TRUE, TRUE);
    default:
        return Broadcast(pMessage, FALSE, TRUE);
    }
}

SHORT CMessageDispatcher::Broadcast(CMessage* pMessage, BOOL bRunLocal, BOOL bAlways)
{
    LONG nController = 0;
    const BOOL bPresent = GetController(pMessage->m_targetId, nController);
    const BOOL bSend = bAlways || !ProviderSelected() || (bPresent && IsLocalPlayer(nController));
    if (bSend && ProviderSelected() && g_pTarsenSarnic->cNetwork.GetSessionOpen())
        SendToPeers(pMessage);
    if (bRunLocal)
        m_lRunList.AddTail(pMessage);
    else
        delete pMessage;
    return 0;
}

SHORT CMessageDispatcher::SendToController(CMessage* pMessage)
{
    if (pMessage->m_targetId == -1) {
        delete pMessage;
        return -1;
    }
    LONG nController = 0;
    const BOOL bPresent = GetController(pMessage->m_targetId, nController);
    if (!ProviderSelected() || (bPresent && IsLocalPlayer(nController))) {
        m_lRunList.AddTail(pMessage);
        return 0;
    }
    // FIXME: sent to the controlling player alone once messages have their frames.
    delete pMessage;
    return bPresent ? 0 : -1;
}

void CMessageDispatcher::SendToPeers(CMessage* pMessage)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    pMessage->Marshal(&pData, &nSize);
    if (nSize != 0)
        g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), CMESSAGEDISPATCHER_TO_ALL, pMessage->GetMsgType(),
                                                      pMessage->GetMsgSubType(), pData, nSize);
    delete[] pData;
}

void CMessageDispatcher::ProcessIncomingMessages()
{
    // A run may queue further messages: they join the tail and run in this same pass.
    while (!m_lRunList.IsEmpty()) {
        CMessage* pMessage = static_cast<CMessage*>(m_lRunList.RemoveHead());
        pMessage->Run();
        delete pMessage;
    }
    // FIXME: messages received from the peers are rebuilt and run here once they have frames.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionHosting())
        g_pTarsenSarnic->m_cTarsenMessage.SendObjectControl();
}

BOOL CMessageDispatcher::UpdateSession()
{
    if (g_pSarnic != nullptr && g_pSarnic->m_bQuitting)
        return FALSE;
    // FIXME: a hosting machine steps the matchmaking reporter and the session transitions here.
    return TRUE;
}

BOOL CMessageDispatcher::IsGameMessage(const BYTE* pData, DWORD nSize)
{
    // A buffer from a peer: nothing is read past the bytes it holds.
    if (pData == nullptr || nSize < 3 || pData[0] != CMESSAGEDISPATCHER_MARK || pData[1] != CMESSAGE_TYPE_GAME)
        return FALSE;
    for (BYTE nKind : CMESSAGEDISPATCHER_KINDS)
        if (pData[2] == nKind)
            return TRUE;
    return FALSE;
}

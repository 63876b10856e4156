// The message-log lines game code prints for every machine, and the biography changes
// that keep the players' texts in step.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDisplayText.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

#include <vector>

BOOL CTarsenMessage::DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                                 LONG nValue, LONG nSourceId, LONG nTargetId)
{
    // A line made while a game is loaded or started is dropped, not kept for later.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (g_pTarsenSarnic == nullptr || (pGame != nullptr && pGame->m_bInLoadingGame != 0))
        return FALSE;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageDisplayText(sLabel, sText, rgbLabel, rgbText, nValue, 0, nSourceId, nTargetId), FALSE);
    return TRUE;
}

BOOL CTarsenMessage::SendCharacterTextChange(BYTE nPosition, const CString& sText, BOOL bRequest)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    CString sHost;
    if (bRequest && (!network.GetHostPlayerName(sHost) || sHost.IsEmpty()))
        return FALSE;
    const DWORD nLength = (DWORD)sText.GetLength();
    std::vector<BYTE> aPayload(4 + (size_t)nLength + 1);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU32(nLength);
    writer.WriteBytes((const BYTE*)sText.GetString(), nLength);
    writer.WriteU8(nPosition);
    return network.SendSpecificMessage(bRequest ? sHost : CString(), bRequest ? TO_PLAYER : TO_ALL, TYPE_BIOGRAPHY,
                                       bRequest ? SUBTYPE_BIOGRAPHY_REQUEST : SUBTYPE_BIOGRAPHY_CHANGE,
                                       aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnCharacterTextChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize, BOOL bRequest)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const DWORD nLength = reader.ReadU32();
    // The length comes from the peer: the text and the position byte must fit in the frame.
    if (reader.Failed() || !reader.Holds(4, (uint64_t)nLength + 1))
        return FALSE;
    CString sText((LPCSTR)(pMessage + 4), (int)nLength);
    const BYTE nPosition = pMessage[4 + nLength];
    return pGame->OnCharacterTextChange(g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot), nPosition, sText,
                                        bRequest);
}

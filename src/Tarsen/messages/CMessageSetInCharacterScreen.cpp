/*
 * Has the host's multiplayer settings record whether a player is in the character screen. The
 * character in the target pair serves MayRunFrom, which checks the sender against its controller;
 * Run itself uses the player id and the flag.
 */
#include "Tarsen/messages/CMessageSetInCharacterScreen.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The 13 bytes after the header are the 8-byte target pair, the 4-byte player id and the 1-byte
// flag.
void CMessageSetInCharacterScreen::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 13;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nPlayerId); // 11
    writer.WriteU8(m_nFlag);      // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetInCharacterScreen::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nPlayerId = reader.ReadS32();
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

// Both tests are needed: the first stops a player reporting for another, the second stops it
// naming a character that another machine controls.
BOOL CMessageSetInCharacterScreen::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    return (DWORD)m_nPlayerId == nSenderId && GetRemotePair(m_targetId, nController, nRemoteId) &&
           (DWORD)nController == nSenderId;
}

// Takes no hold on the target, as no game object is touched.
void CMessageSetInCharacterScreen::Run()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return;
    pGame->m_cMultiplayerSettings.SetPlayerInCharacterScreen((DWORD)m_nPlayerId, m_nFlag != 0);
}

CString CMessageSetInCharacterScreen::Describe() const
{
    CString sFields;
    sFields.Format("player 0x%X flag %u", (unsigned)m_nPlayerId, (unsigned)m_nFlag);
    return DescribeAs("CMessageSetInCharacterScreen", sFields);
}

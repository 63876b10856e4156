/*
 * Carries the portrait slot a player is looking at into the host's multiplayer settings. Marshal
 * and Unmarshal handle the same fields in the same order, so a change to one needs the same change
 * in the other. MayRunFrom ties a peer's frame to its sender, and Run stores the slot under the
 * player id the frame names.
 */
#include "Tarsen/messages/CMessageSetViewedCharacter.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The size leaves out the 3-byte header: 8 for the target pair and 1 + 4 + 4 for the fields make
// 17.
void CMessageSetViewedCharacter::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 17;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nViewing);   // 11
    writer.WriteS32(m_nPlayerId); // 12
    writer.WriteS32(m_nSlot);     // 16
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetViewedCharacter::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nViewing = reader.ReadU8();
    m_nPlayerId = reader.ReadS32();
    m_nSlot = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    // Judged only once EndUnmarshal has accepted the frame: -1 and 5 pass, 6 is refused.
    if (m_nSlot < -1 || m_nSlot >= CMULTIPLAYERSETTINGS_CHARACTERS)
        return Refuse("a portrait slot outside -1..5");
    return TRUE;
}

BOOL CMessageSetViewedCharacter::MayRunFrom(DWORD nSenderId) const
{
    // Both the named player and the target's controller must be the sender; a target without a
    // remote pair fails too.
    LONG nController = 0;
    LONG nRemoteId = -1;
    return (DWORD)m_nPlayerId == nSenderId && GetRemotePair(m_targetId, nController, nRemoteId) &&
           (DWORD)nController == nSenderId;
}

void CMessageSetViewedCharacter::Run()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return;
    pGame->m_cMultiplayerSettings.SetCharacterSlotBeingViewed((DWORD)m_nPlayerId, (int)m_nSlot);
}

CString CMessageSetViewedCharacter::Describe() const
{
    CString sFields;
    sFields.Format("viewing %u player 0x%X slot %d", (unsigned)m_nViewing, (unsigned)m_nPlayerId, (int)m_nSlot);
    return DescribeAs("CMessageSetViewedCharacter", sFields);
}

/*
 * Carries a signed 16-bit reputation change behind the target pair and hands it to the game object
 * on arrival. Without a game object the change is dropped.
 */
#include "Tarsen/messages/CMessageChangeReputation.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageChangeReputation::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // The result is ignored, since Run needs no target: the change is written even when no pair
    // could be made.
    MarshalTarget(ppData, pSize, writer, FALSE);
    // The cast keeps the bits: -5 travels as 0xFFFB, and ReadS16 restores the sign.
    writer.WriteU16((WORD)m_nChange); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageChangeReputation::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nChange = reader.ReadS16();
    return EndUnmarshal(reader);
}

void CMessageChangeReputation::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // A peer may send any change: the reputation stays within its range. It is not sent on.
    pGame->m_bRemoteReputation = 1;
    // The flag is raised just around this call; left set, it would mark later local changes as
    // remote.
    pGame->ChangeReputation(m_nChange, FALSE);
    pGame->m_bRemoteReputation = 0;
}

CString CMessageChangeReputation::Describe() const
{
    CString sFields;
    sFields.Format("change %d", (int)m_nChange);
    return DescribeAs("CMessageChangeReputation", sFields);
}

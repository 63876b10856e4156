/*
 * Gives a creature an object to face and a countdown. The object's id is local to a machine, so
 * Marshal sends it as a player and remote id pair, and Unmarshal maps that pair back to an id here
 * before Run stores both values in the creature.
 */
#include "Tarsen/messages/CMessageSetFaceTarget.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetFaceTarget::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // An object without a pair does not stop the message: the pair starts as player 0 and id -1,
    // the values for no object. With the countdown that makes the 12 extra bytes, four for each
    // value.
    LONG nPlayer = 0;
    LONG nRemote = -1;
    GetRemotePair(m_nObjectId, nPlayer, nRemote);
    writer.WriteU32((DWORD)m_nCountdown); // 11
    writer.WriteU32((DWORD)nPlayer);      // 15
    writer.WriteU32((DWORD)nRemote);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetFaceTarget::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nCountdown = reader.ReadS32();
    const LONG nPlayer = reader.ReadS32();
    const LONG nRemote = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    if (!MapRemotePair(nPlayer, nRemote, m_nObjectId))
        return Refuse("an object to face that does not map here");
    return TRUE;
}

void CMessageSetFaceTarget::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_faceCountdown = m_nCountdown;
        pSprite->m_faceTarget = m_nObjectId;
    }
    ReleaseTarget();
}

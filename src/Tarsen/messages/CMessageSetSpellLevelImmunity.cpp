/*
 * Takes a snapshot of a creature's spell-level immunities when built, sends it, and overwrites the
 * target's whole set with it on arrival. Later changes to the source creature don't reach a
 * message that already exists.
 */
#include "Tarsen/messages/CMessageSetSpellLevelImmunity.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageSetSpellLevelImmunity::CMessageSetSpellLevelImmunity(CGameSprite* pSprite, LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId)
{
    if (pSprite != nullptr)
        m_flags = pSprite->m_derivedStats.m_cImmunitiesSpellLevel;
}

// The payload is 8 bytes of target pair plus 10 flags of 4 bytes, 48 in all, or 51 with the
// header.
void CMessageSetSpellLevelImmunity::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4 * CSPELLLEVELFLAGS_COUNT;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    for (DWORD nFlag : m_flags.m_aValues) // 11
        writer.WriteU32(nFlag);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetSpellLevelImmunity::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // Clearing first keeps flags from an earlier use out of a message whose frame is refused at
    // the header.
    m_flags.Clear();
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    reader.Skip(8); // the pair is mapped after the flags are read
    for (DWORD& nFlag : m_flags.m_aValues)
        nFlag = reader.ReadU32();
    // Checked before the pair is mapped, so a frame cut short in the flags is refused for that
    // reason and never reaches the target lookup.
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    return UnmarshalTargetAfterBody(reader);
}

void CMessageSetSpellLevelImmunity::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_derivedStats.m_cImmunitiesSpellLevel = m_flags;
    ReleaseTarget();
}

CString CMessageSetSpellLevelImmunity::Describe() const
{
    CString sFields;
    sFields.Format("mask %d", (int)m_flags.GetMask());
    return DescribeAs("CMessageSetSpellLevelImmunity", sFields);
}

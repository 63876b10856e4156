/*
 * Repeats a creature's death by building a death effect on the spot and applying it once. The
 * frame carries only the target and the effect's second parameter; Run supplies the opcode and
 * leaves the rest to ApplyOnce.
 */
#include "Tarsen/messages/CMessageApplyDeath.h"

#include <memory>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageApplyDeath::ApplyOnce(CGameSprite* pSprite, WORD nOpcode, LONG nParam2)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.dwFlags = (DWORD)nParam2; // the second parameter
    // The creature serves as the effect's source, and its position as both points. The unique_ptr
    // destroys the effect on return, so ApplyEffect must not leave the creature holding a pointer
    // to it.
    std::unique_ptr<CGameEffect> pEffect(
        CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos));
    if (pEffect != nullptr)
        pEffect->ApplyEffect(pSprite);
}

void CMessageApplyDeath::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // The cast keeps the bits: -1 travels as 0xFFFFFFFF and ReadS32 gives -1 again.
    writer.WriteU32((DWORD)m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageApplyDeath::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageApplyDeath::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        ApplyOnce(static_cast<CGameSprite*>(pObject), OPCODE_DEATH, m_nValue);
    ReleaseTarget();
}

/*
 * Swaps a creature's animation for another one, named by a two-byte id. The sender writes that id
 * behind the target fields, and the receiver lets it in only if the animation factory knows it.
 * Run then holds the target, lifts the old footprint, builds the animation and marks the new
 * footprint before releasing the target.
 */
#include "Tarsen/messages/CMessageChangeAnimation.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr BYTE LIST_TOP = 2; // animations drawn above the others stand on no footprint
} // namespace

void CMessageChangeAnimation::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nAnimationId); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageChangeAnimation::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const WORD nId = reader.ReadU16();
    if (!EndUnmarshal(reader))
        return FALSE;
    if (!CGameAnimationType::IsKnownId(nId))
        return Refuse("an animation id no family knows");
    m_nAnimationId = nId;
    return TRUE;
}

void CMessageChangeAnimation::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The id is checked again because a message built by the constructor has not passed Unmarshal.
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE || !CGameAnimationType::IsKnownId((WORD)m_nAnimationId)) {
        ReleaseTarget();
        return;
    }
    CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
    const BOOL bInArea = pSprite->GetArea() != nullptr;
    // The old footprint goes while m_nPersonalSpace and the list type still describe it; after the
    // swap the cells to clear could no longer be told.
    if (bInArea && pSprite->m_bFootprintMarked != 0 &&
        (pSprite->m_animation == nullptr || pSprite->m_animation->GetListType() != LIST_TOP))
        pSprite->MarkSearchMap(FALSE);
    BYTE* pColors = pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS;
    pSprite->m_animation.reset(CGameAnimationType::Create((WORD)m_nAnimationId, pColors, (WORD)pSprite->m_nDirection));
    // Without a new animation the personal space stays as it was and no footprint is marked.
    if (pSprite->m_animation != nullptr) {
        pSprite->m_nPersonalSpace = pSprite->m_animation->GetPersonalSpace();
        if (bInArea && pSprite->m_animation->GetListType() != LIST_TOP)
            pSprite->MarkSearchMap(TRUE);
    }
    pSprite->EquipAll(TRUE);
    if (bInArea)
        pSprite->JumpToPoint(pSprite->m_pos);
    ReleaseTarget();
}

/*
 * Carries one byte-sized effect value for a creature and applies it to the drawing state. Marshal
 * and Unmarshal move the kind and the value behind the target pair, and Run picks by kind what the
 * value changes: the mirror image count, or statistic 88 together with the colours. A kind that is
 * neither passes Unmarshal and does nothing in Run.
 */
#include "Tarsen/messages/CMessageSetEffectCount.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageApplyColors.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr BYTE COLOR_STAT88 = 14; // the one colour of every range while statistic 88 is set
} // namespace

void CMessageSetEffectCount::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nKind);  // 11
    writer.WriteU8(m_nValue); // 12
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetEffectCount::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nKind = reader.ReadU8();
    m_nValue = reader.ReadU8();
    if (!EndUnmarshal(reader))
        return FALSE;
    // Checked after EndUnmarshal, so the bytes compared were really in the frame. The limit is for
    // images alone: kind 3 with value 9 is refused, kind 23 with value 9 is accepted.
    if (m_nKind == KIND_IMAGES && m_nValue > MAX_IMAGES)
        return Refuse("more mirror images than a creature shows");
    return TRUE;
}

void CMessageSetEffectCount::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        if (m_nKind == KIND_IMAGES) {
            // The cap matters for a message run where it was made, which did not pass through
            // Unmarshal: 12 becomes 8.
            pSprite->m_nMirrorImages = std::min(m_nValue, MAX_IMAGES);
        } else if (m_nKind == KIND_STAT88) {
            pSprite->m_derivedStats.m_nStat88 = m_nValue;
            // A creature whose animation is not built yet has nothing to colour.
            if (m_nValue == 0)
                CMessageApplyColors::ApplyStoredColors(pSprite);
            else if (pSprite->m_animation != nullptr)
                pSprite->SetColorRangeAll(COLOR_STAT88);
        }
    }
    ReleaseTarget();
}

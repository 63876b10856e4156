/*
 * Carries seven colour bytes to a creature and writes them to its base statistics and to its
 * animation. The message keeps its own copy of the bytes, so the caller's array need not outlive
 * the constructor. COLORS sets the frame size and the length of each loop.
 */
#include "Tarsen/messages/CMessageSetColorIndices.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageSetColorIndices::CMessageSetColorIndices(const BYTE* pColors, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId)
{
    // The pointer comes without a length, so a caller must supply at least seven bytes; for null
    // the member's zeros stand.
    if (pColors != nullptr)
        for (int i = 0; i < COLORS; ++i)
            m_aColors[i] = pColors[i];
}

void CMessageSetColorIndices::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + COLORS;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // One byte each at offsets 11 to 17, which makes a frame of 18 bytes.
    for (BYTE nColor : m_aColors) // 11
        writer.WriteU8(nColor);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetColorIndices::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    for (BYTE& nColor : m_aColors)
        nColor = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetColorIndices::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        for (BYTE i = 0; i < COLORS; ++i) {
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + i, m_aColors[i]);
            // The statistics take the colour even when there is no animation to recolour.
            if (pSprite->m_animation != nullptr)
                pSprite->m_animation->SetColorRange(i, m_aColors[i]);
        }
    }
    ReleaseTarget();
}

CString CMessageSetColorIndices::Describe() const
{
    CString sFields;
    // The values are listed by hand, so a change to COLORS needs this format and its arguments
    // changed too.
    sFields.Format("colors %u %u %u %u %u %u %u", m_aColors[0], m_aColors[1], m_aColors[2], m_aColors[3], m_aColors[4],
                   m_aColors[5], m_aColors[6]);
    return DescribeAs("CMessageSetColorIndices", sFields);
}

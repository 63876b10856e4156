/*
 * Carries a sight radius to the area of the target creature. Unmarshal bounds a peer's value
 * before Run can hand it to SetAreaVisualRange, and Run changes nothing for a target that is not a
 * creature.
 */
#include "Tarsen/messages/CMessageSetVisualRange.h"

#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// Stops the build if the largest accepted radius is raised to the number of steps or beyond.
static_assert(CMESSAGESETVISUALRANGE_MAX < CVISIBILITY_MAX_STEPS, "a range the step tables hold");

void CMessageSetVisualRange::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nRange); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetVisualRange::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nRange = reader.ReadS32();
    // A peer's range sizes the sight tables: it must be one they hold.
    if (!reader.Failed() && (m_nRange < 0 || m_nRange > CMESSAGESETVISUALRANGE_MAX))
        return Refuse("a sight range outside 0 .. the visibility map's largest radius");
    // A frame too short to hold the range skips the check above and is left for EndUnmarshal to
    // judge.
    return EndUnmarshal(reader);
}

void CMessageSetVisualRange::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A received range is at most 511, so the cast to SHORT keeps its value.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->SetAreaVisualRange((SHORT)m_nRange);
    ReleaseTarget();
}

CString CMessageSetVisualRange::Describe() const
{
    CString sFields;
    sFields.Format("range %d", (int)m_nRange);
    return DescribeAs("CMessageSetVisualRange", sFields);
}

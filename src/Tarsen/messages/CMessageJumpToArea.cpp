/*
 * Sends a creature to a point of a named area. The frame holds the target pair, the area name and
 * two signed 32-bit coordinates, written and read in the same order. Run passes name and point to
 * the creature's MoveToAreaPoint, which does the actual move.
 */
#include "Tarsen/messages/CMessageJumpToArea.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageJumpToArea::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_area) + 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteResRef8(writer, m_area); // 11
    writer.WriteS32(m_pt.x);
    writer.WriteS32(m_pt.y);
    EndMarshal(writer, *pSize);
}

// Name and point go straight into the members, so a refusal part way can leave them changed; the
// message is fit to run only after TRUE.
BOOL CMessageJumpToArea::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, m_area))
        return Refuse("an area name that is too long, runs past the end or holds other characters");
    m_pt.x = reader.ReadS32();
    m_pt.y = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageJumpToArea::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Other object types are passed over, but still reach ReleaseTarget, which must match the
    // successful hold.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CString sArea;
        m_area.GetResRefStr(sArea);
        static_cast<CGameSprite*>(pObject)->MoveToAreaPoint(sArea, m_pt);
    }
    ReleaseTarget();
}

CString CMessageJumpToArea::Describe() const
{
    CString sFields;
    sFields.Format("area %s at %d,%d", m_area.FormatResRef().GetString(), (int)m_pt.x, (int)m_pt.y);
    return DescribeAs("CMessageJumpToArea", sFields);
}

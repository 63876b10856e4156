/*
 * Writes and reads a frame about a projectile's visual effect: two counted names, two points and a
 * height. Run is empty, so reading serves to check the frame and to fill the fields that Describe
 * prints. Marshal and Unmarshal must keep the same order, as the lengths of the names shift what
 * follows.
 */
#include "Tarsen/messages/CMessageProjectileVisual.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageProjectileVisual::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 8 + CMessageRecords::ResRef8Size(m_visual) + CMessageRecords::ResRef8Size(m_area) + 18;
    // The 18 is four 32-bit coordinates and the 16-bit height. Names of 5 and 6 letters give 8 + 6
    // + 7 + 18 = 39 payload bytes.
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteResRef8(writer, m_visual); // 11
    CMessageRecords::WriteResRef8(writer, m_area);   // 12+L1
    writer.WriteS32(m_ptStart.x);                    // 13+L1+L2
    writer.WriteS32(m_ptStart.y);
    writer.WriteS32(m_ptEnd.x);
    writer.WriteS32(m_ptEnd.y);
    writer.WriteU16((WORD)m_nSourceHeight); // 29+L1+L2
    EndMarshal(writer, *pSize);
}

BOOL CMessageProjectileVisual::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, m_visual) || !CMessageRecords::ReadResRef8(reader, m_area))
        return Refuse("a resource name that is too long, runs past the end or holds other characters");
    m_ptStart.x = reader.ReadS32();
    m_ptStart.y = reader.ReadS32();
    m_ptEnd.x = reader.ReadS32();
    m_ptEnd.y = reader.ReadS32();
    // Read as signed: a height of -5 is written as 0xFFFB and comes back as -5.
    m_nSourceHeight = reader.ReadS16();
    return EndUnmarshal(reader);
}

CString CMessageProjectileVisual::Describe() const
{
    CString sFields;
    sFields.Format("visual %s area %s from %d,%d to %d,%d height %d", m_visual.GetResRefBuffer().szName,
                   m_area.GetResRefBuffer().szName, m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, m_nSourceHeight);
    return DescribeAs("CMessageProjectileVisual", sFields);
}

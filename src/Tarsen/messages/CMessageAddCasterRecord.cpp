/*
 * Repeats a caster record, made on the machine controlling a creature, in the copies of that
 * creature on the other machines. SendForPeers is the way in on the sending side: it wraps the
 * record in a message and queues it. The receiver fills m_record in Unmarshal, and Run appends it
 * to the held creature's list. Marshal and Unmarshal must keep the same field order.
 */
#include "Tarsen/messages/CMessageAddCasterRecord.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The size set here leaves out the header: the 8-byte target pair, two names of varying length,
// and 12 bytes for level, x and y at 4 each.
void CMessageAddCasterRecord::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_record.m_parentResource) +
             CMessageRecords::ResRef8Size(m_record.m_resource) + 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteResRef8(writer, m_record.m_parentResource); // 11
    CMessageRecords::WriteResRef8(writer, m_record.m_resource);
    writer.WriteU32(m_record.m_nCasterLevel);
    writer.WriteS32(m_record.m_ptTarget.x);
    writer.WriteS32(m_record.m_ptTarget.y);
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddCasterRecord::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // The names have no fixed length, so the numbers behind them can be found only once both have
    // been read; a bad name therefore ends the reading here.
    if (!CMessageRecords::ReadResRef8(reader, m_record.m_parentResource) ||
        !CMessageRecords::ReadResRef8(reader, m_record.m_resource))
        return Refuse("a resource name that is too long, runs past the end or holds other characters");
    m_record.m_nCasterLevel = reader.ReadU32();
    m_record.m_ptTarget.x = reader.ReadS32();
    m_record.m_ptTarget.y = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageAddCasterRecord::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // An exact comparison, since only a sprite has m_casterRecords and the cast depends on it.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_casterRecords.push_back(m_record);
    ReleaseTarget();
}

CString CMessageAddCasterRecord::Describe() const
{
    CString sFields;
    sFields.Format("record %s %s level %u point %d,%d", m_record.m_parentResource.FormatResRef().GetString(),
                   m_record.m_resource.FormatResRef().GetString(), (unsigned)m_record.m_nCasterLevel,
                   (int)m_record.m_ptTarget.x, (int)m_record.m_ptTarget.y);
    return DescribeAs("CMessageAddCasterRecord", sFields);
}

void CMessageAddCasterRecord::SendForPeers(const CGameSpriteCasterRecord& record, LONG nCreatureId)
{
    // Tested before the message is allocated, so without an open session nothing is created.
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return;
    // The creature is both target and source of its own message.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddCasterRecord(record, nCreatureId, nCreatureId),
                                                       FALSE);
}

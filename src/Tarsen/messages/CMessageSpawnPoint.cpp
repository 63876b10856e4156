/*
 * Passes a point to a spawn point and fires it there. The coordinates travel as they are, with no
 * range check here, and Run acts only on an object whose type and class both say it is a spawn
 * point.
 */
#include "Tarsen/messages/CMessageSpawnPoint.h"

#include "Tarsen/areas/CGameSpawning.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The target pair takes 8 bytes and the coordinates 4 each, which makes 16 without the header.
void CMessageSpawnPoint::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 16;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_x); // 11
    writer.WriteS32(m_y); // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageSpawnPoint::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_x = reader.ReadS32();
    m_y = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageSpawnPoint::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPAWNING)
        if (CGameSpawning* pSpawning = dynamic_cast<CGameSpawning*>(pObject))
            pSpawning->Spawn(POINT{m_x, m_y}, FALSE);
    // Released only after Spawn has returned, so the target stays held throughout.
    ReleaseTarget();
}

CString CMessageSpawnPoint::Describe() const
{
    CString sFields;
    sFields.Format("point %d,%d", (int)m_x, (int)m_y);
    return DescribeAs("CMessageSpawnPoint", sFields);
}

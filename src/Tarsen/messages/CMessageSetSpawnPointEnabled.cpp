/*
 * Carries one byte to a spawn point and stores it under an exclusive hold. Marshal and Unmarshal
 * have to keep the same order and widths, since the frame has no field tags.
 */
#include "Tarsen/messages/CMessageSetSpawnPointEnabled.h"

#include "Tarsen/areas/CGameSpawning.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetSpawnPointEnabled::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nEnabled); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetSpawnPointEnabled::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // The byte is kept as it came, without being reduced to 0 or 1; EndUnmarshal then decides
    // whether the frame is accepted.
    m_nEnabled = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetSpawnPointEnabled::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type code is tested first and the dynamic_cast confirms the class, so a mismatch changes
    // nothing and still reaches the release.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPAWNING)
        if (CGameSpawning* pSpawning = dynamic_cast<CGameSpawning*>(pObject))
            pSpawning->m_nEnabled = m_nEnabled;
    ReleaseTarget();
}

CString CMessageSetSpawnPointEnabled::Describe() const
{
    CString sFields;
    sFields.Format("enabled %d", (int)m_nEnabled);
    return DescribeAs("CMessageSetSpawnPointEnabled", sFields);
}

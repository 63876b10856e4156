#include "Tarsen/messages/CMessageSetBaseStat.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteBaseStatTable.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr SHORT SETBASESTAT_FIRST_CLASS_LEVEL = 96;
constexpr SHORT SETBASESTAT_LAST_CLASS_LEVEL = 106;

} // namespace

BOOL CMessageSetBaseStat::IsSettableStat(SHORT nStatId)
{
    return CGameSpriteBaseStatTable::Find(nStatId) != nullptr ||
           (nStatId >= SETBASESTAT_FIRST_CLASS_LEVEL && nStatId <= SETBASESTAT_LAST_CLASS_LEVEL);
}

void CMessageSetBaseStat::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 7;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nStatId); // 11
    writer.WriteS32(m_nValue);        // 13
    writer.WriteU8(m_nMode);          // 17
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetBaseStat::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nStatId = reader.ReadS16();
    m_nValue = reader.ReadS32();
    m_nMode = reader.ReadU8();
    if (!reader.Failed() && !IsSettableStat(m_nStatId))
        return Refuse("a statistic no script may set");
    return EndUnmarshal(reader);
}

BOOL CMessageSetBaseStat::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageSetBaseStat::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Its senders address creatures only; a peer's frame may name anything.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->SetBaseStat(m_nStatId, m_nValue, m_nMode);
    ReleaseTarget();
}

CString CMessageSetBaseStat::Describe() const
{
    CString sFields;
    sFields.Format("stat %d value %d mode %d", (int)m_nStatId, (int)m_nValue, (int)m_nMode);
    return DescribeAs("CMessageSetBaseStat", sFields);
}

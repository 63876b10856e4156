/*
 * Tells the other machines that a summoned creature is dismissed, naming it by its remote pair
 * alone. Run holds the creature and, where another machine controls it, passes it to ChangeTable,
 * which a derived message can override while keeping this frame and this hold.
 */
#include "Tarsen/messages/CMessageUnsummon.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CSummonTable.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageUnsummon::Marshal(BYTE** ppData, DWORD* pSize)
{
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    // Size 0 stands for nothing to send; the buffer is left unwritten.
    if (!GetRemotePair(m_nSummonId, nPlayerId, nRemoteId)) {
        *pSize = 0;
        return;
    }
    *pSize = 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(nPlayerId); // 3
    writer.WriteS32(nRemoteId); // 7
    EndMarshal(writer, *pSize);
}

BOOL CMessageUnsummon::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    // An unmapped creature still gives a valid frame, and HoldObject then turns the -1 away.
    if (!MapRemotePair(nPlayerId, nRemoteId, m_nSummonId))
        m_nSummonId = -1;
    return TRUE;
}

void CMessageUnsummon::Run()
{
    CGameObject* pSummon = HoldObject(m_nSummonId);
    if (pSummon == nullptr)
        return;
    if (IsCreatureElsewhere(pSummon))
        ChangeTable(pSummon);
    ReleaseObject(m_nSummonId);
}

void CMessageUnsummon::ChangeTable(CGameObject* pSummon)
{
    // The type test makes the static cast below valid.
    if (pSummon->GetObjectType() == CGameObject::TYPE_SPRITE)
        CSummonTable::GetInstance().Unsummon(static_cast<CGameSprite*>(pSummon));
}

CString CMessageUnsummon::DescribeAs(LPCSTR pszClass) const
{
    CString sFields;
    sFields.Format("summon %d", m_nSummonId);
    return CMessage::DescribeAs(pszClass, sFields);
}

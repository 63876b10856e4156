/*
 * Sends a summoned creature and its summoner as two remote pairs and enters them in the summon
 * table on the receiving side. Marshal turns the two local ids into pairs, Unmarshal maps them
 * back to ids valid here, and Run holds both objects while it adds the entry. A derived message
 * can reuse all of this and change only the flag and the class name, through GetEntryFlag and
 * DescribeAs.
 */
#include "Tarsen/messages/CMessageAddSummon.h"

#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageAddSummon::Marshal(BYTE** ppData, DWORD* pSize)
{
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    if (!GetRemotePair(m_nSummonId, nPlayerId, nRemoteId)) {
        *pSize = 0;
        return;
    }
    LONG nSummonerPlayer = 0;
    LONG nSummonerRemote = -1;
    // The result is not tested: a summoner without a pair leaves the defaults 0 and -1, and the
    // frame still goes out.
    GetRemotePair(m_nSummonerId, nSummonerPlayer, nSummonerRemote);
    *pSize = 16;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(nPlayerId);       // 3
    writer.WriteS32(nRemoteId);       // 7
    writer.WriteS32(nSummonerPlayer); // 11
    writer.WriteS32(nSummonerRemote); // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddSummon::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    const LONG nSummonerPlayer = reader.ReadS32();
    const LONG nSummonerRemote = reader.ReadS32();
    if (!EndUnmarshal(reader))
        return FALSE;
    // The frame is still accepted here, unlike for the summoner below.
    if (!MapRemotePair(nPlayerId, nRemoteId, m_nSummonId))
        m_nSummonId = -1;
    if (!MapRemotePair(nSummonerPlayer, nSummonerRemote, m_nSummonerId))
        return Refuse("a summoner pair that does not map here");
    return TRUE;
}

void CMessageAddSummon::Run()
{
    CGameObject* pSummon = HoldObject(m_nSummonId);
    if (pSummon == nullptr)
        return;
    // A creature named as its own summoner gets no entry, and is not held a second time.
    if (IsCreatureElsewhere(pSummon) && m_nSummonerId != m_nSummonId) {
        if (CGameObject* pSummoner = HoldObject(m_nSummonerId)) {
            if (IsCreatureElsewhere(pSummoner))
                CSummonTable::GetInstance().AddEntry(m_nSummonId, m_nSummonerId, pSummoner->GetAIType().m_nEnemyAlly,
                                                     GetEntryFlag());
            // Holds are given back in reverse order, the summoner's inside the branch that
            // obtained it.
            ReleaseObject(m_nSummonerId);
        }
    }
    ReleaseObject(m_nSummonId);
}

CString CMessageAddSummon::Describe() const
{
    return DescribeAs("CMessageAddSummon");
}

CString CMessageAddSummon::DescribeAs(LPCSTR pszClass) const
{
    CString sFields;
    sFields.Format("summon %d summoner %d", m_nSummonId, m_nSummonerId);
    // The one-argument DescribeAs hides the base's two-argument form, so the base class has to be
    // named.
    return CMessage::DescribeAs(pszClass, sFields);
}

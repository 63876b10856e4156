/*
 * Repeats on other machines a projectile that the caster's controller has already launched.
 * Marshal replaces local object ids with remote pairs and Unmarshal maps them back, refusing what
 * it cannot resolve. MayRunFrom then judges the sender by the decoded type, and Run creates and
 * fires the projectile.
 */
#include "Tarsen/messages/CMessageFireProjectile.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
// 2 + 8 + 8 + 4 + 4 + 1 = 27; a field added to Marshal has to be counted here too.
constexpr DWORD PAYLOAD_BYTES = 27; // id, object pair, point, height, extra, argument
} // namespace

void CMessageFireProjectile::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + PAYLOAD_BYTES;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    LONG nPlayer = 0;
    LONG nRemote = -1;
    GetRemotePair(m_nObjectId, nPlayer, nRemote);
    // The frame carries the type plus one and Unmarshal subtracts it again, so the stored type 351
    // travels as 352.
    writer.WriteU16((WORD)(m_projectileType + 1)); // 11
    writer.WriteU32((DWORD)nPlayer);                // 13
    writer.WriteU32((DWORD)nRemote);
    writer.WriteU32((DWORD)m_ptTarget.x); // 21
    writer.WriteU32((DWORD)m_ptTarget.y);
    writer.WriteU32((DWORD)m_nSourceHeight); // 29
    writer.WriteU32((DWORD)m_nRandom);       // 33
    writer.WriteU8(m_nArgument);             // 37
    EndMarshal(writer, *pSize);
}

BOOL CMessageFireProjectile::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    const WORD nId = reader.ReadU16();
    const LONG nPlayer = reader.ReadS32();
    const LONG nRemote = reader.ReadS32();
    m_ptTarget.x = reader.ReadS32();
    m_ptTarget.y = reader.ReadS32();
    m_nSourceHeight = reader.ReadS32();
    m_nRandom = reader.ReadS32();
    m_nArgument = reader.ReadU8();
    if (!EndUnmarshal(reader))
        return FALSE;
    if (!CProjectile::IsKnownId(nId))
        return Refuse("a projectile id the factory does not know");
    if (!MapRemotePair(nPlayer, nRemote, m_nObjectId))
        return Refuse("a projectile target that does not map here");
    m_projectileType = (WORD)(nId - 1);
    // The frame names the caster once; the sending constructor likewise uses it as both target and
    // source.
    m_sourceId = m_targetId;
    return TRUE;
}

BOOL CMessageFireProjectile::MayRunFrom(DWORD nSenderId) const
{
    if (!CMessage::MayRunFrom(nSenderId))
        return FALSE;
    // Creatures appear only where the host says so: a client could fill any area with them.
    return m_projectileType != TYPE_SPAWNS_CREATURES || g_pTarsenSarnic == nullptr ||
           nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId.load();
}

void CMessageFireProjectile::Run()
{
    CGameObject* pCaster = HoldTarget();
    if (pCaster == nullptr)
        return;
    CGameArea* pArea = pCaster->GetArea();
    CProjectile* pProjectile = nullptr;
    // A caster controlled here is skipped, since its projectile already flies and a second would
    // appear.
    if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && !pCaster->IsLocallyControlled() && pArea != nullptr) {
        // Only scripted objects fire as themselves.
        CGameAIBase* pFirer =
            (pCaster->GetObjectType() & CGameObject::TYPE_AIBASE) != 0 ? static_cast<CGameAIBase*>(pCaster) : nullptr;
        pProjectile = CProjectile::CreateProjectile((WORD)(m_projectileType + 1), pFirer, m_nArgument);
    }
    // The hold ends on each path before Fire is called. A projectile exists only if pArea was not
    // null, so the check below also covers a missing area.
    ReleaseTarget();
    if (pProjectile == nullptr)
        return;
    if (m_projectileType == TYPE_WITH_EXTRA)
        pProjectile->m_nRandom = m_nRandom;
    // A peer's point may lie anywhere: the flight stays inside the area.
    const LONG x = std::clamp<LONG>(m_ptTarget.x, 0, std::max<LONG>(pArea->m_nWidth - 1, 0));
    // With a height of 480 the range is 0 to 479, so 600 becomes 479. The inner max keeps the
    // upper bound at 0 for an empty area, because std::clamp needs its bounds in order.
    const LONG y = std::clamp<LONG>(m_ptTarget.y, 0, std::max<LONG>(pArea->m_nHeight - 1, 0));
    pProjectile->Fire(pArea, m_targetId, m_nObjectId, x, y, m_nSourceHeight, 0);
}

CString CMessageFireProjectile::Describe() const
{
    CString sFields;
    sFields.Format("projectile %u point %d,%d height %d random %d object %d argument %u", (unsigned)m_projectileType,
                   m_ptTarget.x, m_ptTarget.y, m_nSourceHeight, m_nRandom, m_nObjectId, (unsigned)m_nArgument);
    return DescribeAs("CMessageFireProjectile", sFields);
}

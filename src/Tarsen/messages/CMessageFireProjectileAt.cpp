/*
 * Launches a projectile from a firing object toward a point and an optional target object. Marshal
 * turns both object ids into remote pairs, and Unmarshal maps them back and checks the projectile
 * id before anything is created. Run holds the firing object only while it creates the projectile
 * and fires after letting go.
 */
#include "Tarsen/messages/CMessageFireProjectileAt.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr WORD FIREPROJECTILEAT_SEEDED_TYPE = 304; // takes the extra value as its seed

} // namespace

void CMessageFireProjectileAt::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 35;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    LONG nPlayer = 0;
    LONG nRemote = -1;
    GetRemotePair(m_nProjectileTargetId, nPlayer, nRemote);
    // Sent exactly as stored. The one is added only where the factory is asked, in Unmarshal and
    // Run, so 303 here makes the factory's id 304.
    writer.WriteU16(m_nProjectileId);  // 11
    writer.WriteS32(nPlayer);          // 13
    writer.WriteS32(nRemote);          // 17
    writer.WriteS32(m_pt.x);           // 21
    writer.WriteS32(m_pt.y);           // 25
    writer.WriteS32(m_nHeight);        // 29
    writer.WriteS32(m_nExtra);         // 33
    writer.WriteU8(m_nCreationArgument); // 37
    EndMarshal(writer, *pSize);
}

BOOL CMessageFireProjectileAt::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nProjectileId = reader.ReadU16();
    const LONG nPlayer = reader.ReadS32();
    const LONG nRemote = reader.ReadS32();
    m_pt.x = reader.ReadS32();
    m_pt.y = reader.ReadS32();
    m_nHeight = reader.ReadS32();
    m_nExtra = reader.ReadS32();
    m_nCreationArgument = reader.ReadU8();
    if (!EndUnmarshal(reader))
        return FALSE;
    // 0xFFFF is tested by itself because adding one would wrap to 0 in a WORD, and the lookup
    // would then judge a different id.
    if (m_nProjectileId == 0xFFFF || !CProjectile::IsKnownId((WORD)(m_nProjectileId + 1)))
        return Refuse("a projectile id the projectile factory does not know");
    if (!MapRemotePair(nPlayer, nRemote, m_nProjectileTargetId))
        return Refuse("a projectile target that does not map here");
    return TRUE;
}

BOOL CMessageFireProjectileAt::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // Both parts must hold: without a remote pair for the firing object, nController means nothing
    // and the message is refused.
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageFireProjectileAt::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameArea* pArea = pObject->GetArea();
    CProjectile* pProjectile = nullptr;
    if (pArea != nullptr) {
        CGameAIBase* pCaster = (pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0
                                   ? static_cast<CGameAIBase*>(pObject)
                                   : nullptr;
        // An object that is not a CGameAIBase still fires; the projectile is then created with a
        // null caster.
        pProjectile = CProjectile::CreateProjectile((WORD)(m_nProjectileId + 1), pCaster, m_nCreationArgument);
    }
    const LONG nSourceId = m_targetId;
    // Fire reads its source under a shared hold of its own.
    ReleaseTarget();
    // Without an area no projectile was created, so this return also keeps a null pArea from
    // reaching Fire.
    if (pProjectile == nullptr)
        return;
    // Reads the type from the created projectile, not from the id in the message, which is one
    // lower than the id given to the factory.
    if (pProjectile->m_projectileType == FIREPROJECTILEAT_SEEDED_TYPE)
        pProjectile->m_nRandom = m_nExtra;
    pProjectile->Fire(pArea, nSourceId, m_nProjectileTargetId, m_pt.x, m_pt.y, m_nHeight, 0);
}

CString CMessageFireProjectileAt::Describe() const
{
    CString sFields;
    sFields.Format("projectile %u at %d point %d,%d height %d extra %d argument %u", (unsigned)m_nProjectileId,
                   (int)m_nProjectileTargetId, (int)m_pt.x, (int)m_pt.y, (int)m_nHeight, (int)m_nExtra,
                   (unsigned)m_nCreationArgument);
    return DescribeAs("CMessageFireProjectileAt", sFields);
}

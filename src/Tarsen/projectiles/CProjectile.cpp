#include "Tarsen/projectiles/CProjectile.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

CProjectile::CProjectile(WORD nProjectileType) : m_projectileType(nProjectileType) {}

CProjectile::~CProjectile() = default;

int CProjectile::s_nCreated = 0;

CProjectile* CProjectile::CreateProjectile(WORD nProjectileType, CGameObject* pCaster, int nReserved)
{
    CProjectile* pProjectile = new CProjectile(nProjectileType);
    pProjectile->m_nCreationArgument = (BYTE)nReserved;
    ++s_nCreated;
    return pProjectile;
}

CProjectile* CProjectile::CreateEffectProjectile(WORD nEffect)
{
    CProjectile* pProjectile = new CProjectile((WORD)(nEffect + CPROJECTILE_LAST_VISUAL_GAP));
    ++s_nCreated;
    return pProjectile;
}

BOOL CProjectile::IsKnownId(WORD nId)
{
    return (nId >= CPROJECTILE_FIRST_ID && nId <= CPROJECTILE_LAST_ID) || nId > CPROJECTILE_LAST_VISUAL_GAP;
}

void CProjectile::AddEffect(CGameEffect* pEffect)
{
    if (pEffect != nullptr)
        m_aEffects.emplace_back(pEffect);
}

LONG CProjectile::GetSourceHeight(CGameObject* pSource) const
{
    return (m_dwFlags & FLAG_SOURCE_HEIGHT) != 0 ? CPROJECTILE_OBJECT_HEIGHT : 0;
}

void CProjectile::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG nTargetX, LONG nTargetY, LONG nHeight,
                       LONG)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_ptTarget = {nTargetX, nTargetY};
    m_nLaunchHeight = nHeight;
    POINT ptStart{nTargetX, nTargetY};
    CGameObject* pSource = nullptr;
    if (pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) ==
        CGameObjectArray::SUCCESS) {
        pSource->GetPos(ptStart);
        pGame->GetObjectArray().FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    AddToArea(pArea, ptStart, nHeight, LIST_FRONT);
}

void CProjectile::RemoveFromArea()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame != nullptr && m_id != -1)
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH);
    delete this;
}

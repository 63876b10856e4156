#include "Tarsen/messages/CMessageFireProjectile.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"

void CMessageFireProjectile::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pCaster = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH,
                                                                     &pCaster) != CGameObjectArray::SUCCESS)
        return;
    CGameArea* pArea = pCaster->GetArea();
    CProjectile* pProjectile = pArea != nullptr ? CProjectile::CreateProjectile(m_projectileType, pCaster, 0) : nullptr;
    pGame->GetObjectArray().FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pProjectile == nullptr)
        return;
    pProjectile->m_nRandom = m_nRandom;
    pProjectile->Fire(pArea, m_sourceId, m_targetId, m_ptTarget.x, m_ptTarget.y, m_nSourceHeight, 0);
}

CString CMessageFireProjectile::Describe() const
{
    CString sFields;
    sFields.Format("projectile %u point %d,%d height %d random %d", (unsigned)m_projectileType, m_ptTarget.x,
                   m_ptTarget.y, m_nSourceHeight, m_nRandom);
    return DescribeAs("CMessageFireProjectile", sFields);
}

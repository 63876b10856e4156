#include "Tarsen/projectiles/CProjectileLightningBolt.h"

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/projectiles/VelkaraCProjectileBouncingBolt.h"

CProjectileLightningBolt::CProjectileLightningBolt() : CProjectileBAM(CResRef("SPLightB")) {}

void CProjectileLightningBolt::Fire(CGameArea* pArea, LONG nSourceId, LONG, LONG x, LONG y, LONG nHeight,
                                    LONG nReserved)
{
    CProjectile* pBolt = CreateProjectile(CPROJECTILELIGHTNINGBOLT_BOLT, nullptr, 0);
    for (const auto& pEffect : m_aEffects)
        pBolt->AddEffect(pEffect->Copy());
    pBolt->m_nSpellLevel = m_nSpellLevel;
    pBolt->m_spellResRef = m_spellResRef;
    if (auto* pBouncing = dynamic_cast<VelkaraCProjectileBouncingBolt*>(pBolt))
        pBouncing->itsBounces = m_nBounces;
    // The bolt leaves from the source and has no target object.
    pBolt->Fire(pArea, nSourceId, nSourceId, x, y, nHeight, nReserved);
    // Nothing holds the launcher once its effects are handed over.
    delete this;
}

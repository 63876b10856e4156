// The splash is dealt by the selector's one scan with a damage effect made for
// it; the carried effects wait aside meanwhile, so that only the target takes
// them.
#include "Tarsen/projectiles/VelkaraCProjectileSplash.h"

#include <utility>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"

VelkaraCProjectileSplash::VelkaraCProjectileSplash() : VelkaraCProjectileBAM(CResRef("MFMissT"))
{
    itsNumDirections = 1;
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED * 2;
    itsRenderFlags.SetBlend(1);
    m_bUseSourceHeight = 1;
    itsFollowTerrainFlag = 1;
    m_travelSound = CResRef("TRA_55");
    // The selector keeps a plain pointer to the projectile that contains it, so the two live and
    // die together.
    itsSelector.itsOwner = this;
    itsSelector.itsRadius = VELKARACPROJECTILESPLASH_RADIUS;
    itsSelector.itsScansPerHit = 1;
}

void VelkaraCProjectileSplash::OnArrival()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pTarget = nullptr;
    BOOL bImmune = FALSE;
    // A target that can no longer be shared counts as not immune, so the splash still goes off
    // where the missile arrived.
    if (objects.GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) == CGameObjectArray::SUCCESS) {
        bImmune = pTarget->GetObjectType() == CGameObject::TYPE_SPRITE &&
                  static_cast<CGameSprite*>(pTarget)->m_derivedStats.m_cImmunitiesProjectile.OnList(m_projectileType);
        objects.FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (!bImmune) {
        // Read before the list is emptied below. The last carried effect's caster level is cut to
        // a byte, so 300 would count as 44.
        const LONG nAmount =
            m_aEffects.empty() ? VELKARACPROJECTILESPLASH_DEFAULT_AMOUNT : (BYTE)m_aEffects.back()->m_casterLevel;
        // Moves the carried effects out of the selector's reach. The clear that follows makes sure
        // the list is empty, which a move alone need not promise.
        std::vector<std::unique_ptr<CGameEffect>> aCarried = std::move(m_aEffects);
        m_aEffects.clear();
        CGameObject* pSource = nullptr;
        if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) ==
            CGameObjectArray::SUCCESS) {
            // The damage effect is made from the caster's creature. With a caster that is gone or
            // is no creature, the scan below runs with no splash effect in the list.
            if (pSource->GetObjectType() == CGameObject::TYPE_SPRITE) {
                CGameEffect* pSplash = ApplyDamageEffectTo(static_cast<CGameSprite*>(pSource), 0, 0, nAmount, 4, 8);
                if (pSplash != nullptr) {
                    pSplash->m_parentResource = CResRef("SpWi422");
                    // A refused effect still belongs to this method, so it is freed here.
                    if (!AddEffectIfHost(pSplash))
                        delete pSplash;
                }
            }
            objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        itsSelector.Update();
        // Puts the carried effects back for the base's arrival below; whatever the list still
        // owned from the splash is freed by the assignment.
        m_aEffects = std::move(aCarried);
    }
    VelkaraCProjectileBAM::OnArrival();
}

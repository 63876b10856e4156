// The chain's jump. The search for the next creature asks for the n-th nearest
// on the n-th attempt, so that creatures already struck are passed over instead
// of ending the chain; it stops when an attempt repeats the last answer or
// after the attempts run out. The jump limit and the dice are read from the
// copies' named fields, never from raw offsets: the limit is the low byte of the
// caster level.
#include "Tarsen/projectiles/VelkaraCProjectileChainLightning.h"

#include <algorithm>
#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG CHAIN_MAX_DICE = 255;

COrvGame* ChainGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

VelkaraCProjectileChainLightning::VelkaraCProjectileChainLightning(const std::set<LONG>& aHitIds)
    : VelkaraCProjectileBAM(CResRef("CLightT")), itsHitIds(aHitIds)
{
    itsNumDirections = 16;
    m_travelSound = CResRef("TRA_09");
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED * 2;
    itsRenderFlags.SetBlend(1);
    m_bUseSourceHeight = 0;
    itsFollowTerrainFlag = 0;
}

LONG VelkaraCProjectileChainLightning::FindNext(CGameArea* pArea)
{
    const CAIObjectType anyEnemy(VELKARACPROJECTILECHAINLIGHTNING_ALLEGIANCE);
    LONG nPrevious = 0;
    for (int nAttempt = 0; nAttempt <= VELKARACPROJECTILECHAINLIGHTNING_MAX_ATTEMPTS; ++nAttempt) {
        const LONG nNext = pArea->GetNthNearestObject(m_targetId, anyEnemy, VELKARACPROJECTILECHAINLIGHTNING_RANGE,
                                                      pArea->m_terrainTable, TRUE, TRUE, TRUE, nAttempt);
        if (nNext == -1 || nNext == nPrevious)
            return -1;
        nPrevious = nNext;
        if (itsHitIds.count(nNext) == 0)
            return nNext;
    }
    return -1;
}

void VelkaraCProjectileChainLightning::JumpTo(LONG nNext)
{
    COrvGame* pGame = ChainGame();
    CGameObject* pNext = nullptr;
    if (pGame->GetObjectArray().GetShareWaiting(nNext, CGameObjectArray::THREAD_ASYNCH, &pNext) !=
        CGameObjectArray::SUCCESS)
        return;
    const POINT ptNext = pNext->m_pos;
    pGame->GetObjectArray().FreeShare(nNext, CGameObjectArray::THREAD_ASYNCH, -1);
    auto* pBolt = new (std::nothrow) VelkaraCProjectileChainLightning(itsHitIds);
    if (pBolt == nullptr)
        return;
    pBolt->m_projectileType = m_projectileType;
    pBolt->m_spellResRef = m_spellResRef;
    pBolt->m_nSpellLevel = m_nSpellLevel;
    const size_t nStruck = itsHitIds.size();
    for (const auto& pEffect : m_aEffects) {
        CGameEffect* pCopy = pEffect->Copy();
        if (pCopy == nullptr)
            continue;
        if (pCopy->m_opcode == CGAMEEFFECT_OPCODE_DAMAGE) {
            // Only the jump from the first target halves: later jumps carry the
            // halved dice on. A count from data outside 0..255 comes inside first, as
            // the damage's own roll brings it, so that a negative count does not halve
            // into a huge one.
            if (nStruck == 1)
                pCopy->m_diceCount = std::clamp<LONG>(pCopy->m_diceCount, 0, CHAIN_MAX_DICE) / 2;
            if (nStruck >= (size_t)(BYTE)pCopy->m_casterLevel) {
                delete pCopy;
                delete pBolt;
                return;
            }
        }
        pBolt->AddEffect(pCopy);
    }
    LogPrintf("Chain lightning %d jumps from %d to %d (%d struck)\n", (int)m_projectileType + 1, (int)m_targetId,
              (int)nNext, (int)nStruck + 1);
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    pBolt->Fire(pArea, GetId(), nNext, ptNext.x, ptNext.y, m_posZ, 0);
}

void VelkaraCProjectileChainLightning::DeliverEffects()
{
    itsHitIds.insert(m_targetId);
    // One line a strike, so that a run's log shows whom a chain reached and in which order.
    LogPrintf("Chain lightning %d strikes %d (%d struck)\n", (int)m_projectileType + 1, (int)m_targetId,
              (int)itsHitIds.size());
    COrvGame* pGame = ChainGame();
    CGameObject* pTarget = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pTarget) != CGameObjectArray::SUCCESS) {
        CProjectile::DeliverEffects();
        return;
    }
    CGameArea* pArea = pTarget->GetArea();
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pArea == nullptr) {
        // A target between areas ends the chain; it still takes this bolt's
        // effects.
        SnReport(__LINE__, __FILE__,
                 "VelkaraCProjectileChainLightning::DeliverEffects: the target is "
                 "in no area");
        CProjectile::DeliverEffects();
        return;
    }
    const LONG nNext = FindNext(pArea);
    if (nNext != -1)
        JumpTo(nNext);
    CProjectile::DeliverEffects();
}

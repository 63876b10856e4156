// The scorcher's rhythm: the hit set empties on ticks 1, 61, 121 and the beam
// scans on ticks 1, 4, 7 ..., so the main target burns on the first tick of
// each period and nothing burns twice within one. The burns are the fixed
// spells' effects, named as the scorcher's own.
#include "Tarsen/projectiles/VelkaraCProjectileScorcher.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraBeam.h"
#include "platform/Log.h"

// Typed as the beam's table reads; facings 13 to 15 repeat 3 to 1 as written.
const POINT VelkaraCProjectileScorcher::BEAM_WIDTH[16] = {
    {-20, 0}, {25, 8},   {19, 14},   {10, 18},   {0, 20},  {-10, 18}, {-19, 14}, {-25, 8},
    {-27, 0}, {-25, -8}, {-19, -14}, {-10, -18}, {0, -20}, {-10, 18}, {-19, 14}, {-24, 8},
};

namespace {

constexpr const char* SCORCHER_MAIN_SPELL = "EffAS1";
constexpr const char* SCORCHER_OTHER_SPELL = "EffAS2";
constexpr const char* SCORCHER_SOURCE = "SpWi217";

} // namespace

VelkaraCProjectileScorcher::VelkaraCProjectileScorcher() : VelkaraCProjectileBAM(CResRef("AScorcT"))
{
    VelkaraBeamLook(*this);
}

void VelkaraCProjectileScorcher::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                      LONG nReserved)
{
    // Stored before the base's launch, because that launch may delete the object and no member may
    // be written after it.
    itsMainTarget = nTargetId;
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
}

void VelkaraCProjectileScorcher::AIUpdate()
{
    // Counted up before the tests, so the first update sees tick 1 and both remainder tests match
    // on it. A remainder of 1 needs a period of at least 2.
    ++itsTicks;
    // Once this returns false the object is left alone: no scan, no measuring and no sound update
    // follow.
    if (!VelkaraBeamTick(*this, itsBeamLifetime, itsHeightDifference))
        return;
    // The clearing has to come before the scan, since both fall on tick 61. The other way round,
    // the main target would still be in the set from tick 1, be passed over on tick 61 and burn
    // only on tick 64.
    if (itsClearPeriod > 0 && itsTicks % itsClearPeriod == 1)
        itsHitIds.clear();
    if (itsScanPeriod > 0 && itsTicks % itsScanPeriod == 1) {
        // The main target goes first and is entered in the set, so that CollectBeamTargets passes
        // over it instead of burning it again with the other spell. It is entered even when
        // HitBeamTarget turned it away, so a shielded or hidden target is not tried again until
        // the set is next cleared. An id of -1 means no main target.
        if (itsMainTarget != -1 && itsHitIds.count(itsMainTarget) == 0) {
            HitBeamTarget(itsMainTarget, TRUE);
            itsHitIds.insert(itsMainTarget);
        }
        CollectBeamTargets();
    }
    if (!VelkaraBeamMeasure(*this, itsSegments))
        itsBeamLifetime = 0;
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void VelkaraCProjectileScorcher::CollectBeamTargets()
{
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    if (pArea == nullptr)
        return;
    // The mask keeps the index within the table's 16 entries.
    const POINT o = BEAM_WIDTH[itsDirection & 0x0F];
    // Two corners at the beam's start and two at its end, each pair set off to both sides of the
    // centre line, so the strip is twice the offset wide. With facing 4 (offset 0, 20), a beam
    // from (100, 100) to (300, 100) gives (100, 120), (100, 80), (300, 80), (300, 120). The
    // corners run round the outline; swapping the last two would make the sides cross.
    const POINT aPolygon[4] = {
        {m_pos.x + o.x, m_pos.y + o.y},
        {m_pos.x - o.x, m_pos.y - o.y},
        {m_ptTarget.x - o.x, m_ptTarget.y - o.y},
        {m_ptTarget.x + o.x, m_ptTarget.y + o.y},
    };
    // Starts inside out, so the first corner replaces all four sides. The example above ends as
    // left 100, top 80, right 300, bottom 120.
    RECT rBounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const POINT& pt : aPolygon) {
        rBounds.left = std::min(rBounds.left, pt.x);
        rBounds.top = std::min(rBounds.top, pt.y);
        rBounds.right = std::max(rBounds.right, pt.x);
        rBounds.bottom = std::max(rBounds.bottom, pt.y);
    }
    std::vector<LONG> aIds;
    pArea->GetObjectsInPolygon(rBounds, aPolygon, 4, pArea->m_terrainTable, aIds, TRUE);
    for (LONG nId : aIds) {
        // Passes over the caster, the beam itself and whatever was already tried this period, the
        // main target included.
        if (nId == m_sourceId || nId == GetId() || itsHitIds.count(nId) != 0)
            continue;
        HitBeamTarget(nId, FALSE);
        itsHitIds.insert(nId);
    }
}

void VelkaraCProjectileScorcher::HitBeamTarget(LONG nId, BOOL bMain)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    // From here on the object is held by a share, and each way out below has to give it back.
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                                CGameObjectArray::SUCCESS)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const BYTE nType = pObject->GetObjectType();
    if ((nType & CGameObject::TYPE_AIBASE) == 0) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    // Stays null for a scripted object that is no creature. Such an object skips the shield test
    // and then fails the test for burning, so it takes nothing.
    CGameSprite* pSprite = nType == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject) : nullptr;
    if (pSprite != nullptr && IsTargetShielded(pSprite)) {
        CGameEffect::DisplayImmunityFeedback(pSprite, m_spellResRef);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    const POINT ptObject = pObject->m_pos;
    POINT ptHand = m_pos;
    GetLaunchPoint(m_sourceId, ptHand, TRUE);
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    // Sight is checked from the caster's launch point to the object, not along the beam.
    if (pSprite != nullptr && pArea != nullptr && pArea->CheckLineOfSight(ptHand, ptObject, m_terrainTable, FALSE)) {
        LogPrintf("Scorcher %d burns %d%s\n", (int)m_projectileType + 1, (int)nId, bMain ? " (its target)" : "");
        std::vector<CGameEffect*> aEffects;
        ApplySpellToTarget(aEffects, pSprite, CResRef(bMain ? SCORCHER_MAIN_SPELL : SCORCHER_OTHER_SPELL), 1);
        for (CGameEffect* pEffect : aEffects) {
            // The effect is renamed before it is queued; afterwards the message holds the pointer
            // and this method neither uses nor frees it.
            pEffect->m_parentResource = CResRef(SCORCHER_SOURCE);
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, nId, m_sourceId), FALSE);
        }
    }
    // Released only after the spell has been applied, because pSprite is in use until then.
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void VelkaraCProjectileScorcher::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    VelkaraBeamDraw(*this, pArea, itsSegments, itsHeightDifference);
}

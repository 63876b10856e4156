// The selectors' scan, filter and hit. Counts are 32-bit throughout; the candidates come in
// ascending id order, so hits never depend on distance or list order.
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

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
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "platform/Log.h"

namespace {

// Finds and strikes targets on behalf of an owning projectile, which must set itsOwner and call
// Update as it ticks. When a scan is due, Collect gathers ids around the owner, Filter applies the
// rhythm and cap of each target, and Hit queues copies of the owner's effects. The rectangle
// version replaces only the gathering, and needs SetRectangle called first to have a shape to
// search. Once itsDoneFlag is set, Update does nothing more, and owners can read it to end
// themselves.
CGameArea* SelectorArea(VelkaraCProjectileBAM* pOwner)
{
    if (pOwner == nullptr)
        return nullptr;
    return pOwner->m_pArea != nullptr ? pOwner->m_pArea : pOwner->m_pProjectileArea;
}

// The set both sorts the ids and drops duplicates, so an id reported by two queries is counted
// once per scan.
std::set<LONG> SelectorIds(const std::vector<LONG>& aIds)
{
    return std::set<LONG>(aIds.begin(), aIds.end());
}

} // namespace

void VelkaraCTargetSelector::Update()
{
    if (itsDoneFlag == 1)
        return;
    if (SelectorArea(itsOwner) == nullptr) {
        // Its owner is gone or out of the world: nothing to hit from, ever again.
        itsDoneFlag = 1;
        return;
    }
    // The countdown is reset and then lowered in the same call, so with a period of 5 a scan on
    // tick 1 is followed by the next on tick 6.
    if (itsScanCountdown < 1) {
        const std::vector<LONG> aToHit = Filter(Collect());
        for (LONG nId : aToHit) {
            // Skipped before the total is raised, so the source never uses up one of the allowed
            // hits.
            if (itsSkipSourceFlag == 1 && nId == itsOwner->m_sourceId)
                continue;
            ++itsHits;
            // With a maximum of 8 the eighth hit still lands; the ninth attempt sets the done flag
            // and strikes nobody. An attempt counts even if Hit then finds the object gone or
            // shielded.
            if (itsHits > itsMaxHits) {
                itsDoneFlag = 1;
                break;
            }
            Hit(nId);
        }
        itsScanCountdown = itsScanPeriod;
    }
    --itsScanCountdown;
}

std::vector<LONG> VelkaraCTargetSelector::Filter(const std::set<LONG>& aCandidates)
{
    // A creature that left starts its rhythm afresh and can be struck at once on its return. Its
    // hit total in second is kept, so leaving does not get round the cap per target.
    for (auto& entry : itsHitCounts)
        if (aCandidates.count(entry.first) == 0)
            entry.second.first = 0;
    std::vector<LONG> aToHit;
    for (LONG nId : aCandidates) {
        // A new id gets an entry of two zeros here, so its first scan is a hit if the cap allows.
        // With 33 scans per hit the next ones fall at counts 33 and 66.
        std::pair<LONG, LONG>& counts = itsHitCounts[nId];
        // A scans-per-hit from data of 0 or less would divide by 0: every scan hits.
        const BOOL bRhythm = itsScansPerHit <= 0 || counts.first % itsScansPerHit == 0;
        if (counts.second < itsMaxHitsPerTarget && bRhythm) {
            aToHit.push_back(nId);
            ++counts.second;
        }
        // Counts every scan the creature is present for, struck or not; the rhythm above depends
        // on it.
        ++counts.first;
    }
    return aToHit;
}

std::set<LONG> VelkaraCTargetSelector::Collect()
{
    CGameArea* pArea = SelectorArea(itsOwner);
    if (pArea == nullptr)
        return {};
    std::vector<LONG> aIds;
    const POINT pt = itsOwner->m_pos;
    pArea->GetObjectsInRange(itsOwner->GetVertListPos(), pt, CAIObjectType::ANYONE, itsRadius,
                             itsOwner->m_terrainTable, aIds, TRUE, FALSE);
    // Appends to the same list as the query above.
    pArea->GetBackObjectsInRange(pt, CAIObjectType::ANYONE, itsRadius, itsOwner->m_terrainTable, aIds, TRUE, FALSE,
                                 FALSE);
    return SelectorIds(aIds);
}

void VelkaraCTargetSelector::Hit(LONG nId)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // Recorded before the shield test, so shielded creatures get an impact point too.
        VelkaraCProjectileArea::RecordImpactPoint(pSprite);
        if (itsOwner->IsTargetShielded(pSprite)) {
            CGameEffect::DisplayImmunityFeedback(pSprite, itsOwner->m_spellResRef);
        } else {
            // One line a strike, so that a run's log shows whom a bolt, wall or wind reached.
            LogPrintf("Projectile %d strikes %d\n", (int)itsOwner->m_projectileType + 1, (int)nId);
            // Each target gets its own copies, because the owner keeps its effects for later hits.
            // The global needs no test here, since pGame could only come from it.
            for (const auto& pEffect : itsOwner->m_aEffects)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageAddEffect(pEffect->Copy(), nId, itsOwner->GetId()), FALSE);
        }
    }
    // Reached for objects that are not sprites as well; each share granted above must be given
    // back.
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

std::set<LONG> VelkaraCTargetSelectorRect::Collect()
{
    CGameArea* pArea = SelectorArea(itsOwner);
    if (pArea == nullptr)
        return {};
    POINT aCorners[4];
    // Starts inside out, so that the first corner sets all four bounds.
    RECT rBounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < 4; ++i) {
        // The corners are stored as offsets, so the rectangle follows the owner's current
        // position.
        aCorners[i] = {itsOwner->m_pos.x + itsCorners[i].x, itsOwner->m_pos.y + itsCorners[i].y};
        rBounds.left = std::min(rBounds.left, aCorners[i].x);
        rBounds.top = std::min(rBounds.top, aCorners[i].y);
        rBounds.right = std::max(rBounds.right, aCorners[i].x);
        rBounds.bottom = std::max(rBounds.bottom, aCorners[i].y);
    }
    std::vector<LONG> aIds;
    pArea->GetObjectsInPolygon(rBounds, aCorners, 4, pArea->m_terrainTable, aIds, FALSE);
    return SelectorIds(aIds);
}

void VelkaraCTargetSelectorRect::SetRectangle(const POINT& ptOrigin, const POINT& ptToward)
{
    // Undoes the 3/4 vertical squash of the screen before taking a direction: a y of 30 becomes
    // 40.
    const POINT ptFrom{ptOrigin.x, ptOrigin.y * 4 / 3}, ptTo{ptToward.x, ptToward.y * 4 / 3};
    const WORD d = (WORD)CGameSprite::GetDirection(ptFrom, ptTo);
    const POINT v = GetDirectionOffset(d & 0x0F);
    // Four of the sixteen directions make a quarter turn, and the remainder wraps it: 14 becomes
    // 2.
    const POINT n = GetDirectionOffset((d + 4) % 16);
    const POINT F = MovePointAlongVector(ptOrigin, v.x, v.y, itsHalfLength);
    const POINT B = MovePointAlongVector(ptOrigin, -v.x, -v.y, itsHalfLength);
    // The corners go round the outline, both at the front and then both at the back in reverse;
    // another order would make the edges cross.
    const POINT aCorners[4] = {
        MovePointAlongVector(F, n.x, n.y, itsHalfWidth),
        MovePointAlongVector(F, -n.x, -n.y, itsHalfWidth),
        MovePointAlongVector(B, -n.x, -n.y, itsHalfWidth),
        MovePointAlongVector(B, n.x, n.y, itsHalfWidth),
    };
    // Stored relative to ptOrigin, so a shape laid out from the caster can be centred on an owner
    // standing elsewhere, as a wall does at its aimed point.
    for (int i = 0; i < 4; ++i)
        itsCorners[i] = {aCorners[i].x - ptOrigin.x, aCorners[i].y - ptOrigin.y};
    itsRectangleSetFlag = 1;
}

// VelkaraCProjectileFirstOpposing: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposing.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Makes one strike in a single tick and is gone. Fire enters the projectile in the object array
// and puts it at the source's launch point; AIUpdate then collects ids, passes them to
// ApplyToTargets and removes the object. ApplyToTargets is virtual, so a derived class may thin
// the list first through ApplyToClassMask, which ends in this class's own version. Ids travel
// between the steps, and an object is held only while it is looked at.
VelkaraCProjectileFirstOpposing::VelkaraCProjectileFirstOpposing()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstOpposing");
}

void VelkaraCProjectileFirstOpposing::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG,
                                           LONG)
{
    if (pArea == nullptr) {
        delete this;
        return;
    }
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_pProjectileArea = pArea;
    POINT ptStart{0, 0};
    LONG nHeight = 0;
    if (!ReadSource(nSourceId, ptStart, nullptr, &nHeight)) {
        delete this;
        return;
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    GetLaunchPoint(nSourceId, ptStart, TRUE);
    // Positions carry 10 fractional bits, and y is also stretched by 4/3: a y of 300 becomes
    // 307200, then 409600, which is 400 in fixed point. The 64-bit step keeps the multiplication
    // by 4 from overflowing a LONG.
    m_nFixedX = (LONG)((int64_t)ptStart.x << 10);
    m_nFixedY = (LONG)((((int64_t)ptStart.y << 10) * 4) / 3);
    m_ptTarget = {x, y};
    m_nStepX = m_nStepY = 0;
    if (pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, ptStart, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}

void VelkaraCProjectileFirstOpposing::AIUpdate()
{
    ApplyToTargets(CollectTargets());
    RemoveSelf();
}

std::vector<LONG> VelkaraCProjectileFirstOpposing::CollectTargets()
{
    std::vector<LONG> aIds;
    QueryRange(itsTargetType, itsRadius, FALSE, aIds);
    return aIds;
}

void VelkaraCProjectileFirstOpposing::ApplyToTargets(const std::vector<LONG>& aIds)
{
    AreaClassHold source(m_sourceId);
    if (source.Sprite() == nullptr)
        return;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        // A target that cannot be held ends the whole strike; the search does not pass on to the
        // next id.
        if (!target.Ok())
            return;
        if (target.Sprite() != nullptr && IsOpposingSide(target.Get(), source.Get())) {
            target.Release();
            ApplyToTarget(nId);
            return;
        }
    }
}

void VelkaraCProjectileFirstOpposing::ApplyToClassMask(const std::vector<LONG>& aIds, DWORD dwMask)
{
    std::vector<LONG> aKept;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        if (!target.Ok())
            return; // nothing is hit
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            continue;
        // One shared bit is enough: with a mask of 0xD1 a class mask of 0x50 is kept, while 0x0E
        // gives 0 and is dropped.
        if ((pSprite->GetAIType().m_dwClassMask & dwMask) != 0)
            aKept.push_back(nId);
    }
    // The class name is needed: a plain virtual call would reach the derived override, which calls
    // this method again without end.
    VelkaraCProjectileFirstOpposing::ApplyToTargets(aKept);
}

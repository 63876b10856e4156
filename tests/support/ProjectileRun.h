// ProjectileRun.h — runs the projectiles of a test area as the area's update would: each tick
// every projectile of the front list gets one AIUpdate, in id order, those made during the
// tick waiting for the next. Reads the deliveries from the world's traced messages.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "support/TestWorld.h"

// A projectile's target moved while it flies: into the other area (bLeaves), or on to (400, 300)
// of its own, where the projectile turns after it.
inline void MoveTheTarget(CGameSprite* pTarget, CGameArea* pOther, bool bLeaves)
{
    if (bLeaves) {
        pTarget->CGameObject::RemoveFromArea();
        pTarget->AddToArea(pOther, POINT{400, 100}, 0, CGameObject::LIST_FRONT);
    } else {
        pTarget->m_pos = {400, 300};
    }
}

// The ids of the area's projectiles, ascending.
inline std::vector<LONG> AreaProjectiles(CTestWorld& world, CGameArea* pArea)
{
    std::vector<LONG> aIds;
    pArea->SortVertLists();
    const CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
        const LONG nId = (LONG)(intptr_t)front.GetNext(pos);
        if (CGameObject* pObject = world.Get(nId); pObject != nullptr && pObject->IsProjectile())
            aIds.push_back(nId);
    }
    std::sort(aIds.begin(), aIds.end());
    return aIds;
}

// Up to nTicks ticks, or until no projectile is left; fnAfter sees each tick's end. The
// ticks run.
inline int RunProjectiles(CTestWorld& world, CGameArea* pArea, int nTicks,
                          const std::function<void(int)>& fnAfter = nullptr)
{
    int nTick = 0;
    while (nTick < nTicks) {
        const std::vector<LONG> aIds = AreaProjectiles(world, pArea);
        if (aIds.empty())
            break;
        ++nTick;
        for (LONG nId : aIds)
            if (CGameObject* pObject = world.Get(nId))
                pObject->AIUpdate();
        if (fnAfter)
            fnAfter(nTick);
    }
    return nTick;
}

// The targets of the traced deliveries of that message class ("CMessageAddEffects" or
// "CMessageAddEffect"), oldest first.
inline std::vector<LONG> DeliveredTo(const CTestWorld& world, const std::string& sClass)
{
    std::vector<LONG> aIds;
    const std::string sPrefix = sClass + " target ";
    for (const std::string& s : world.Messages())
        if (s.rfind(sPrefix, 0) == 0)
            aIds.push_back(std::stol(s.substr(sPrefix.size())));
    return aIds;
}

// Two areas and a container source in the first at (100, 100), for the flights of one
// projectile class.
template <class TProjectile> struct CFlightAreas {
    CFlightAreas()
    {
        pArea = world.AddArea("AR0001");
        pOther = world.AddArea("AR0002");
        nSource = world.AddObject(pArea, {100, 100});
        world.Get(nSource)->m_objectType = CGameObject::TYPE_CONTAINER;
    }
    TProjectile* Get(LONG nId) { return world.template Get<TProjectile>(nId); }
    // Updates until it is gone; the updates it took, -1 when it outlasts the limit.
    int UpdatesUntilGone(LONG nId, int nLimit)
    {
        for (int n = 1; n <= nLimit; ++n) {
            TProjectile* p = Get(nId);
            if (p == nullptr)
                return -1;
            p->AIUpdate();
            if (Get(nId) == nullptr)
                return n;
        }
        return -1;
    }
    // The effects delivered so far, one message each.
    size_t Delivered() const
    {
        size_t n = 0;
        for (const std::string& s : world.Messages())
            n += s.rfind("CMessageAddEffects ", 0) == 0 ? 1 : 0;
        return n;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    CGameArea* pOther = nullptr;
    LONG nSource = -1;
};

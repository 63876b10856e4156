// ProjectileRun.h — runs the projectiles of a test area as the area's update would: each tick
// every projectile of the front list gets one AIUpdate, in id order, those made during the
// tick waiting for the next. Reads the deliveries from the world's traced messages.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/projectiles/CProjectile.h"
#include "support/TestWorld.h"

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

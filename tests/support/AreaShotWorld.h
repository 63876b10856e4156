// AreaShotWorld.h — a burst world with a plain object as the source at (100, 100) (its launch
// point is its position) and helpers to fire area projectiles from it and to see whom they hit:
// every carrier an area fires stands in the object table with the area as its source.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "support/BurstWorld.h"
#include "support/EffectWorld.h"

struct CAreaShotWorld : CBurstWorld {
    explicit CAreaShotWorld(const std::function<void(COverrideApplication&)>& fnResources = nullptr)
        : CBurstWorld(fnResources)
    {
        nSource = world.AddObject(pArea, {100, 100});
    }
    // Fires the area (with one effect) at the point; its id, -1 when it is gone.
    LONG Fire(VelkaraCProjectileArea* p, POINT pt)
    {
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->Fire(pArea, nSource, -1, pt.x, pt.y, 0, 0);
        return p->GetId();
    }
    VelkaraCProjectileArea* Get(LONG nId) { return world.Get<VelkaraCProjectileArea>(nId); }
    // The targets of the carriers fired by the area since the last call, in firing order;
    // they are taken out of the world as they are read.
    std::vector<LONG> Hits(LONG nArea)
    {
        pArea->SortVertLists();
        std::vector<LONG> aIds;
        std::vector<CProjectile*> apCarriers;
        CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)front.GetNext(pos);
            auto* pCarrier = world.Get<CProjectile>(nId);
            if (pCarrier != nullptr && nId != nArea && pCarrier->m_sourceId == nArea)
                apCarriers.push_back(pCarrier);
        }
        // The list is in y order; the table numbers its entries in the order they came.
        std::sort(apCarriers.begin(), apCarriers.end(),
                  [](CProjectile* a, CProjectile* b) { return (a->GetId() & 0xFFFF) < (b->GetId() & 0xFFFF); });
        for (CProjectile* pCarrier : apCarriers) {
            aIds.push_back(pCarrier->m_targetId);
            pCarrier->RemoveSelf();
        }
        pArea->SortVertLists();
        return aIds;
    }
    // Fires and lets the area place it in its lists, as the area's update does.
    LONG FireAndSort(VelkaraCProjectileArea* p, POINT pt)
    {
        const LONG nId = Fire(p, pt);
        pArea->SortVertLists();
        return nId;
    }
    LONG nSource = -1;
};

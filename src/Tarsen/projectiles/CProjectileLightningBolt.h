// CProjectileLightningBolt.h — the bolt launcher: it hands copies of its effects and its bounce
// count to a bouncing bolt, fires it from the source, and is deleted; it is never placed.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

constexpr WORD CPROJECTILELIGHTNINGBOLT_BOLT = 207;

class CProjectileLightningBolt : public CProjectileBAM {
public:
    CProjectileLightningBolt();

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;

    LONG m_nBounces = -1; // -1: no limit
};

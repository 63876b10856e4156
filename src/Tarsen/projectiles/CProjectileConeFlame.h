// CProjectileConeFlame.h — one flame of a cone: the cone's animation shown at a point for the
// cone's lifetime, then removed. Update thread, except Render (main thread, list lock held).
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileConeFlame : public CProjectileBAM {
public:
    CProjectileConeFlame(const CResRef& animation, SHORT nLifetime, WORD nFacing, const CVidPalette& palette,
                         BYTE bUseSourceHeight);

    // Enters the table and the area at the point; a full table deletes it with a report.
    void Start(CGameArea* pArea, const POINT& pt, LONG nHeight);
    void AIUpdate() override;

    // One tick of a cone's or flame's life: FALSE when it is over and the object is gone.
    static BOOL LiveOneTick(CProjectileBAM& projectile, SHORT& nLifetime);

    SHORT m_nLifetime = 0;
};

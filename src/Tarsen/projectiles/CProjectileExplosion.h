// CProjectileExplosion.h — "SPBOOM" played once at a point, then removed.
#pragma once
#include "Tarsen/projectiles/CProjectileBAM.h"

class CProjectileExplosion : public CProjectileBAM {
public:
    CProjectileExplosion();

    // Enters the table and the area at the point; a full table deletes it with a report.
    virtual void Start(CGameArea* pArea, LONG x, LONG y);
    void AIUpdate() override;
};

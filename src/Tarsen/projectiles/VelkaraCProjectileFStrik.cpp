// VelkaraCProjectileFStrik: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFStrik.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"

VelkaraCProjectileFStrik::VelkaraCProjectileFStrik() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFStrik");
}

// Launches two projectiles from one call: a separate column and then this area itself, both with
// the same arguments.
void VelkaraCProjectileFStrik::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                    LONG nReserved)
{
    constexpr SHORT COLUMN_LIFETIME = 28;
    // A failed allocation gives null instead of throwing, so the strike then goes on without its
    // column.
    auto* pColumn = new (std::nothrow)
        VelkaraCProjectilePillar(CResRef("FStrikH"), CResRef(), VELKARACPROJECTILEPILLAR_OWN_COLOURS, 0, 0,
                                 COLUMN_LIFETIME);
    // No effects are added to the column here, so those the strike carries stay with this
    // projectile. The pointer is not kept, and nothing in this class reaches the column after it
    // is fired.
    if (pColumn != nullptr)
        pColumn->Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
    // Runs whether or not the column could be made.
    VelkaraCProjectileArea::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
}

// VelkaraCProjectileShake: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileShake.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileShake::VelkaraCProjectileShake() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    // The row is found by this string, not by the type, so renaming the class alone does not
    // change which settings it gets.
    ApplyAreaClassRow(*this, "VelkaraCProjectileShake");
}

void VelkaraCProjectileShake::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                   LONG nReserved)
{
    // Queued before the base's launch, so the shake does not depend on how that launch turns out.
    // It needs only the caster's id, none of the settings that the launch stores.
    QueueCasterShake(nSourceId);
    VelkaraCProjectileArea::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
}

// VelkaraCProjectileDBreat: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileDBreat.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileDBreat::VelkaraCProjectileDBreat() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileDBreat");
    // Set after the table row is applied, so this value stands whatever the row holds.
    itsVisibleFlag = 0;
}

void VelkaraCProjectileDBreat::AIUpdate()
{
    ++itsTicks;
    // The test is for equality, so Burst is called from here on one tick only, although the count
    // keeps rising.
    if (itsTicks == VELKARACPROJECTILEAREACLASSES_BREATH_TICK)
        Burst();
    // The base update is held back until the burst tick and first runs on that same tick, after
    // Burst. With the burst on tick 7, ticks 1 to 6 do nothing but count.
    if (itsTicks >= VELKARACPROJECTILEAREACLASSES_BREATH_TICK)
        VelkaraCProjectileArea::AIUpdate();
}

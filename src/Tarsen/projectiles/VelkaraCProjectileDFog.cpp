// VelkaraCProjectileDFog: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileDFog.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileDFog::VelkaraCProjectileDFog() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileDFog");
}

void VelkaraCProjectileDFog::ApplyToTarget(LONG nId)
{
    AreaClassHold source(m_sourceId);
    if (!source.Ok())
        return;
    AreaClassHold target(nId);
    // The fog spares the excluded and the dead as every area does.
    if (!target.Ok() || target.Sprite() == nullptr || itsExcludedIds.count(nId) != 0 || IsDeadState(target.Sprite()))
        return;
    RecordImpactPoint(target.Get());
    FireCarrier(*this, nId, target.Get()->m_pos);
}

// VelkaraCProjectileAbjura: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileAbjura.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Strips one kind of effect from a creature before the ordinary area hit is made. Settings come
// from the class row; ApplyToTarget adds the removal effect first, then hands the same id to the
// base.
VelkaraCProjectileAbjura::VelkaraCProjectileAbjura() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileAbjura");
}

// An object that cannot be held or is no creature gets no base hit either. The inner scope ends
// this hold before the base takes its own.
void VelkaraCProjectileAbjura::ApplyToTarget(LONG nId)
{
    {
        AreaClassHold target(nId);
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            return;
        if (!pSprite->IsControlledElsewhere())
            if (CGameEffect* pRemoval = RemoveEffectsOfOpcode(pSprite, VELKARACPROJECTILEAREACLASSES_ABJURA_OPCODE, 0))
                pSprite->AddEffect(pRemoval, 1, 1, 1);
    }
    VelkaraCProjectileArea::ApplyToTarget(nId);
}

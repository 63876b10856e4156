// VelkaraCProjectileCasterAura: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileCasterAura.h"

#include <set>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileCasterAura::VelkaraCProjectileCasterAura()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileCasterAura");
}

void VelkaraCProjectileCasterAura::AIUpdate()
{
    ++itsTicks;
    // A remainder of 1 makes the first tick scan at once, then one tick in each period; the period
    // must be above 1 for this to match.
    if (itsTicks % VELKARACPROJECTILEAREACLASSES_AURA_PERIOD == 1) {
        std::vector<LONG> aIds;
        {
            AreaClassHold source(m_sourceId);
            if (!source.Ok())
                return;
            // The aura moves to its caster only on scan ticks, before the range query.
            m_pos = source.Get()->m_pos;
            if (source.Sprite() != nullptr && IsDeadState(source.Sprite())) {
                // The hold is given up before removal, so the aura does not keep its caster while
                // it goes.
                source.Release();
                RemoveSelf();
                return;
            }
            QueryRange(itsTargetType, itsRadius, TRUE, aIds);
        }
        for (LONG nId : aIds) {
            if (nId == m_sourceId)
                continue;
            AreaClassHold target(nId);
            if (!target.Ok())
                return;
            if (target.Sprite() == nullptr || itsHitIds.count(nId) != 0)
                continue;
            // The id is recorded before the effects are applied, so a creature that leaves and
            // returns is not hit again.
            itsHitIds.insert(nId);
            target.Release();
            ApplyToTarget(nId);
        }
    }
    BOOL bGone = FALSE;
    {
        // Checked between scans too, so the aura ends soon after its caster dies or is gone; bGone
        // carries the answer out of the hold's block.
        AreaClassHold source(m_sourceId);
        bGone = !source.Ok() || (source.Sprite() != nullptr && IsDeadState(source.Sprite()));
    }
    if (bGone)
        RemoveSelf();
}

// VelkaraCProjectileSunray: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileSunray.h"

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

// Takes its settings from a named row of the shared class table, and on arrival sets a separate
// pillar at its own position before the base area's arrival runs.
VelkaraCProjectileSunray::VelkaraCProjectileSunray() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileSunray");
}

void VelkaraCProjectileSunray::OnArrival()
{
    constexpr SHORT RAY_LIFETIME = 325;
    // The area the projectile is in comes first, with the one kept in m_pProjectileArea as the
    // fallback when m_pArea is null.
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    auto* pRay = new (std::nothrow)
        VelkaraCProjectilePillar(CResRef("SunrayX"), CResRef(), VELKARACPROJECTILEPILLAR_OWN_COLOURS, 1, 0, RAY_LIFETIME);
    // A failed allocation costs only the pillar, since the base's arrival below still runs. The
    // pillar is handed no effects here and no pointer to it is kept.
    if (pRay != nullptr)
        pRay->Fire(pArea, m_sourceId, m_targetId, m_pos.x, m_pos.y, 0, 0);
    VelkaraCProjectileArea::OnArrival();
}

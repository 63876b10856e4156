// VelkaraCProjectileFirstOpposingMask10: its settings come from the area classes' table; its own
// choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposingMask10.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

VelkaraCProjectileFirstOpposingMask10::VelkaraCProjectileFirstOpposingMask10() : VelkaraCProjectileFirstOpposing()
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstOpposingMask10");
}

void VelkaraCProjectileFirstOpposingMask10::ApplyToTargets(const std::vector<LONG>& aIds)
{
    std::vector<LONG> aKept;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        if (!target.Ok())
            return; // nothing is hit
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            continue;
        if ((pSprite->GetAIType().m_dwClassMask & 0x10) != 0)
            aKept.push_back(nId);
    }
    VelkaraCProjectileFirstOpposing::ApplyToTargets(aKept);
}

// VelkaraCProjectileFirstTarget: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileFirstTarget.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Hits the first id of the list and no other, so the order of the list decides the victim. An
// empty list turns on the caster instead, with a blood effect and a message.
VelkaraCProjectileFirstTarget::VelkaraCProjectileFirstTarget()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileFirstTarget");
}

void VelkaraCProjectileFirstTarget::ApplyToTargets(const std::vector<LONG>& aIds)
{
    if (!aIds.empty()) {
        ApplyToTarget(aIds.front());
        return;
    }
    // The source is looked up for a miss only. If it yields no creature, the miss passes without
    // any sign.
    AreaClassHold source(m_sourceId);
    if (CGameSprite* pSprite = source.Sprite()) {
        pSprite->PlayBloodEffect(2, 0, 30, 0);
        pSprite->DisplayRollFeedback(VELKARACPROJECTILEAREACLASSES_FEEDBACK_MISSED, 0, 0, 0, 0, 0, 0);
    }
}

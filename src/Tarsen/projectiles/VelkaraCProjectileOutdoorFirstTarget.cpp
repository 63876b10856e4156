// VelkaraCProjectileOutdoorFirstTarget: its settings come from the area classes' table; its own choice
// of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileOutdoorFirstTarget.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Ties the strike to the place where the caster stands: the source's own area is tested first, and
// only outdoors is the first id of the list hit. Indoors the list is not looked at, and the
// caster, if a creature, gets a message.
VelkaraCProjectileOutdoorFirstTarget::VelkaraCProjectileOutdoorFirstTarget()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileOutdoorFirstTarget");
}

void VelkaraCProjectileOutdoorFirstTarget::ApplyToTargets(const std::vector<LONG>& aIds)
{
    AreaClassHold source(m_sourceId);
    // Without the source neither its area nor the creature to be told can be read, so nothing
    // happens at all.
    if (!source.Ok())
        return;
    CGameSprite* pSprite = source.Sprite();
    CGameArea* pSourceArea = source.Get()->GetArea();
    // A source that is in no area counts as indoors. The type is a set of bits, so other bits
    // beside the outdoor one do not matter.
    const BOOL bOutdoors = pSourceArea != nullptr && (pSourceArea->GetAreaType() & CGAMEAREA_TYPE_OUTDOOR) != 0;
    if (!bOutdoors) {
        if (pSprite != nullptr)
            pSprite->DisplayRollFeedback(VELKARACPROJECTILEAREACLASSES_FEEDBACK_INDOORS, 0, 0, 0, 0, 0, 0);
        return;
    }
    if (!aIds.empty()) {
        ApplyToTarget(aIds.front());
        return;
    }
    if (pSprite != nullptr) {
        pSprite->PlayBloodEffect(2, 0, 30, 0);
        pSprite->DisplayRollFeedback(VELKARACPROJECTILEAREACLASSES_FEEDBACK_INDOORS, 0, 0, 0, 0, 0, 0);
    }
}

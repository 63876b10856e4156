// VelkaraMisc.h — free helpers of the rules code that effects call: whether a creature can
// avoid a reflex effect altogether on a save, and the effects of a spell for a caster level.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameEffect;
class CGameSprite;
class CResRef;

// FALSE when its base rogue level is below 2 and it has no monk level, when its derived state
// has any bit of 0x829, in sequence 5, or in medium or heavy armour (kinds 2 and 3).
BOOL CanAvoidEffectOnSave(CGameSprite* pSprite);
// Appends to aEffects the effects of the last ability of the spell whose minimum level the
// caster level reaches (none below the first), each aimed at the target's position with the
// target as its source; the caller owns them. Nothing for a missing spell.
void ApplySpellToTarget(std::vector<CGameEffect*>& aEffects, CGameSprite* pTarget, const CResRef& spell,
                        BYTE nCasterLevel);

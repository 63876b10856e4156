#include "Tarsen/effects/CGameEffectAnimationChange.h"

LONG CGameEffectAnimationChange::ApplyEffect(CGameSprite*)
{
    return 1;
}

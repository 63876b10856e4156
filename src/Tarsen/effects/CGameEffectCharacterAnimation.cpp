#include "Tarsen/effects/CGameEffectCharacterAnimation.h"

LONG CGameEffectCharacterAnimation::ApplyEffect(CGameSprite*)
{
    return 1;
}

#include "Tarsen/effects/VelkaraCGameEffectSummon.h"

LONG VelkaraCGameEffectSummon::ApplyEffect(CGameSprite*)
{
    return 1;
}

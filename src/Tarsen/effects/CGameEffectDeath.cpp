#include "Tarsen/effects/CGameEffectDeath.h"

CGameEffectDeath::CGameEffectDeath(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                                   LONG nTargetY, BYTE nPlacement, BOOL bForced)
    : CGameEffectCopy(effect, ptSource, nSourceId, nTargetX, nTargetY, nPlacement), m_forced(bForced)
{
}

LONG CGameEffectDeath::ApplyEffect(CGameSprite*)
{
    return 1;
}

/*
 * Sets intelligence to 3 and zeroes its bonus, so that bonuses gathered before it do not lift the
 * value.
 */
#include "Tarsen/effects/CGameEffectFeebleMindedness.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectFeebleMindedness::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14407);
    SetState(pSprite, 0x100000);
    AddPortraitIcon(pSprite, 54);
    pSprite->m_derivedStats.m_nINT = 3;
    pSprite->m_effectBonusStats.m_nINT = 0;
    return 1;
}

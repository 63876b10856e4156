/*
 * Sets the creature's disabled flag for button param2; a number past the table changes nothing.
 */
#include "Tarsen/effects/CGameEffectDisableButton.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectDisableButton::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 < (DWORD)CDERIVEDSTATS_DISABLED_BUTTONS)
        pSprite->m_derivedStats.m_aDisabledButtons[m_param2] = 1;
    return 1;
}

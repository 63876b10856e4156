/*
 * Appends one pair to the creature's derived damage bonuses: a specifier made from param2 and
 * param1, and param3.
 */
#include "Tarsen/effects/CGameEffectDamageBonusVsType.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectAttackBonusVsType.h"

LONG CGameEffectDamageBonusVsType::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_derivedStats.m_cDamageBonusVsType.AddTail(
        CGameEffectAttackBonusVsType::MakeSpecifier(m_param2, m_param1), m_param3);
    return 1;
}

/*
 * Records a bonus in the creature's derived stats, paired with a one-field object type that says
 * whom it counts against.
 */
#include "Tarsen/effects/CGameEffectAttackBonusVsType.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectAttackBonusVsType::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_derivedStats.m_cAttackBonusVsType.AddTail(MakeSpecifier(m_param2, m_param1), m_param3);
    return 1;
}

CAIObjectType CGameEffectAttackBonusVsType::MakeSpecifier(DWORD nField, LONG nValue)
{
    CAIObjectType type;
    // Instance is set to -1 so the specifier names no particular object; an unknown field returns
    // it with nothing else set.
    type.m_nInstance = -1;
    const BYTE nByte = (BYTE)nValue;
    switch (nField) {
    case 2: type.m_nEnemyAlly = nByte; break;
    case 3: type.m_nGeneral = nByte; break;
    case 4: type.m_nRace = nByte; break;
    case 5: type.m_nClass = nByte; break;
    case 6: type.m_nSpecific = nByte; break;
    case 7: type.m_nGender = nByte; break;
    case 8: type.m_nAlignment = nByte; break;
    default: break;
    }
    return type;
}

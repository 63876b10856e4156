#include "Tarsen/effects/CGameEffect.h"

CGameEffect::CGameEffect(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                         LONG nTargetY)
{
    m_opcode = effect.effectID;
    m_targetType = effect.targetType;
    m_power = effect.spellLevel;
    m_param1 = effect.effectAmount;
    m_param2 = effect.dwFlags;
    m_flags = effect.resistFlags & 0x3;
    // Bits 2-7 of the resistance byte are the timing word's bits 10-15.
    m_timing = (effect.durationType | ((DWORD)effect.resistFlags << 8)) & 0xFCFF;
    m_duration = effect.duration;
    m_probability1 = effect.probabilityUpper;
    m_probability2 = effect.probabilityLower;
    m_resource = effect.res;
    m_maxLevel = effect.numDice;
    m_minLevel = effect.diceSize;
    m_saveType = effect.savingThrow;
    m_saveBonus = effect.savingThrowBonus;
    m_special = effect.special;
    m_sourceX = ptSource.x;
    m_sourceY = ptSource.y;
    m_targetX = nTargetX;
    m_targetY = nTargetY;
    m_sourceId = nSourceId;
    m_firstApplication = 1;
}

CGameEffect::~CGameEffect() = default;

void CGameEffect::ClearItemEffect(ITEM_EFFECT* pEffect, WORD nOpcode)
{
    BYTE aName[8];
    for (int i = 0; i < 8; ++i)
        aName[i] = pEffect->res[i];
    *pEffect = ITEM_EFFECT();
    for (int i = 0; i < 8; ++i)
        pEffect->res[i] = aName[i];
    pEffect->effectID = nOpcode;
    pEffect->probabilityUpper = 100;
}

CGameEffect* CGameEffect::CreateFromItemEffect(const ITEM_EFFECT* pEffect, const POINT& ptSource, LONG nSourceId,
                                               const POINT& ptTarget)
{
    if (pEffect == nullptr)
        return nullptr;
    switch (pEffect->effectID) {
    case CGAMEEFFECT_OPCODE_LOCAL_VARIABLE:
    case CGAMEEFFECT_OPCODE_MOVE_TO_AREA:
        return new CGameEffect(*pEffect, ptSource, nSourceId, ptTarget.x, ptTarget.y);
    default:
        // FIXME: the other opcodes' classes come with the effects.
        return nullptr;
    }
}

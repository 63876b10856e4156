#include "Tarsen/effects/CGameEffect.h"

#include "sarnic/core/CByteReader.h"

void ITEM_EFFECT::Read(const BYTE* pRecord)
{
    CByteReader rd(pRecord, BYTES);
    effectID = rd.ReadU16();          // 0x00
    targetType = rd.ReadU8();         // 0x02
    spellLevel = rd.ReadU8();         // 0x03
    effectAmount = rd.ReadS32();      // 0x04
    dwFlags = rd.ReadU32();           // 0x08
    durationType = rd.ReadU8();       // 0x0C
    resistFlags = rd.ReadU8();        // 0x0D
    duration = rd.ReadU32();          // 0x0E
    probabilityUpper = rd.ReadU8();   // 0x12
    probabilityLower = rd.ReadU8();   // 0x13
    rd.ReadBytes(res, sizeof(res));   // 0x14
    numDice = rd.ReadS32();           // 0x1C
    diceSize = rd.ReadS32();          // 0x20
    savingThrow = rd.ReadU32();       // 0x24
    savingThrowBonus = rd.ReadS32();  // 0x28
    special = rd.ReadS32();           // 0x2C
}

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
    // FIXME: each opcode's own class comes with the effects; until then every one is its record.
    return new CGameEffect(*pEffect, ptSource, nSourceId, ptTarget.x, ptTarget.y);
}

CGameEffect* CGameEffect::RemoveEffectsOfOpcode(const POINT& ptObject, LONG nObjectId, DWORD nOpcode, DWORD nPower)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, 276);
    record.targetType = 2;
    record.durationType = 1;
    record.dwFlags = nOpcode;
    record.spellLevel = (BYTE)nPower;
    return CreateFromItemEffect(&record, ptObject, nObjectId, ptObject);
}

BOOL CGameEffect::IsKnownOpcode(DWORD nOpcode)
{
    return nOpcode <= 457 && nOpcode != 36 && nOpcode != 37 && (nOpcode < 299 || nOpcode > 399);
}

CGameEffect* CGameEffect::Copy() const
{
    CGameEffect* pCopy = new CGameEffect(ITEM_EFFECT(), POINT{-1, -1}, -1, -1, -1);
    static_cast<CGameEffectBase&>(*pCopy) = *this;
    pCopy->m_sourceId = m_sourceId;
    pCopy->m_done = m_done;
    pCopy->m_equipMarker = m_equipMarker;
    pCopy->m_compareIdOnly = m_compareIdOnly;
    pCopy->m_compareIdAndFlagsOnly = m_compareIdAndFlagsOnly;
    pCopy->m_nStateWord = m_nStateWord;
    return pCopy;
}

bool CGameEffect::IsSameAs(const CGameEffect& other) const
{
    return m_opcode == other.m_opcode && m_targetType == other.m_targetType && m_power == other.m_power &&
           m_param1 == other.m_param1 && m_param2 == other.m_param2 && m_timing == other.m_timing &&
           m_duration == other.m_duration && m_probability1 == other.m_probability1 &&
           m_probability2 == other.m_probability2 && m_resource == other.m_resource &&
           m_saveType == other.m_saveType && m_saveBonus == other.m_saveBonus && m_special == other.m_special &&
           m_school == other.m_school && m_secondaryType == other.m_secondaryType &&
           m_minLevel == other.m_minLevel && m_maxLevel == other.m_maxLevel && m_flags == other.m_flags &&
           m_parentType == other.m_parentType && m_parentResource == other.m_parentResource &&
           m_parentFlags == other.m_parentFlags && m_casterLevel == other.m_casterLevel &&
           m_sourceId == other.m_sourceId && m_equipMarker == other.m_equipMarker;
}

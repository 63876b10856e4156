// The effect base class: its two constructors, the mapping between the 48-byte record and the
// saved form, and the equalities. Timing is in CGameEffect_Update.cpp, the catalogue of
// opcodes in CGameEffect_Factory.cpp.
#include "Tarsen/effects/CGameEffect.h"

#include <atomic>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The caller must supply all 48 bytes: the length is assumed here and the result of the inner Read
// is dropped.
void ITEM_EFFECT::Read(const BYTE* pRecord)
{
    CByteReader rd(pRecord, BYTES);
    Read(rd);
}

// The order of the reads is the file format, as each one moves the reader on. The duration lies at
// 0x0E, where the usual alignment of a DWORD would not put it, so the struct cannot simply be
// filled as one block.
BOOL ITEM_EFFECT::Read(CByteReader& rd)
{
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
    // Tested once, after the last field; on FALSE the record may be partly filled and should not
    // be used.
    return !rd.Failed();
}

// Must keep the order and widths of Read, or records written here no longer read back.
void ITEM_EFFECT::Write(CByteWriter& wr) const
{
    wr.WriteU16(effectID);          // 0x00
    wr.WriteU8(targetType);         // 0x02
    wr.WriteU8(spellLevel);         // 0x03
    wr.WriteS32(effectAmount);      // 0x04
    wr.WriteU32(dwFlags);           // 0x08
    wr.WriteU8(durationType);       // 0x0C
    wr.WriteU8(resistFlags);        // 0x0D
    wr.WriteU32(duration);          // 0x0E
    wr.WriteU8(probabilityUpper);   // 0x12
    wr.WriteU8(probabilityLower);   // 0x13
    wr.WriteBytes(res, sizeof(res)); // 0x14
    wr.WriteS32(numDice);           // 0x1C
    wr.WriteS32(diceSize);          // 0x20
    wr.WriteU32(savingThrow);       // 0x24
    wr.WriteS32(savingThrowBonus);  // 0x28
    wr.WriteS32(special);           // 0x2C
}

CGameEffect::CGameEffect(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                         LONG nTargetY, BYTE nPlacement)
{
    m_opcode = effect.effectID;
    m_targetType = effect.targetType;
    m_power = effect.spellLevel;
    m_param1 = effect.effectAmount;
    m_param2 = effect.dwFlags;
    // The two low bits of the resistance byte become flags, and the mask below keeps them out of
    // the timing. With durationType 0 and resistFlags 0x05 the effect is dispellable and its
    // timing is 0x0400.
    if ((effect.resistFlags & 0x1) != 0)
        m_flags |= CGAMEEFFECT_FLAG_DISPELLABLE;
    if ((effect.resistFlags & 0x2) != 0)
        m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
    // Bits 2-7 of the resistance byte are the timing word's bits 10-15.
    m_timing = (effect.durationType | ((DWORD)effect.resistFlags << 8)) & 0xFCFF;
    m_duration = effect.duration;
    m_probability1 = effect.probabilityUpper;
    m_probability2 = effect.probabilityLower;
    m_resource = effect.res;
    // The level pair is crossed: the maximum comes first in the record.
    if (nPlacement == CGAMEEFFECT_PLACEMENT_DICE) {
        m_diceCount = effect.numDice;
        m_diceSides = effect.diceSize;
    } else {
        // A record holding 10 at 0x1C and 1 at 0x20 serves levels 1 to 10. The dice members keep
        // their defaults in this case, as the levels do in the other.
        m_maxLevel = effect.numDice;
        m_minLevel = effect.diceSize;
    }
    m_saveType = effect.savingThrow;
    m_saveBonus = effect.savingThrowBonus;
    m_special = effect.special;
    m_sourceX = ptSource.x;
    m_sourceY = ptSource.y;
    m_targetX = nTargetX;
    m_targetY = nTargetY;
    m_sourceId = nSourceId;
    m_initialDuration = effect.duration;
    m_firstApplication = 1;
}

CGameEffect::CGameEffect() = default;

DWORD CGameEffect::NextHandle()
{
    // 0 names no effect; a run would have to build four billion effects to wrap.
    static std::atomic<DWORD> s_nNext{1};
    // Returns the value before the increment, so the first effect gets 1. The counter is atomic,
    // so two effects built at once still get different handles.
    return s_nNext++;
}

CGameEffect::~CGameEffect() = default;

// This and the other empty hooks let a class override only the moments it cares about.
void CGameEffect::OnAddSpecific(CGameSprite*) {}

void CGameEffect::OnLoad(CGameSprite*) {}

// A class built with the dice placement must answer TRUE instead, or ToItemEffect writes its
// levels where its dice belong.
BOOL CGameEffect::UsesDice() const
{
    return FALSE;
}

void CGameEffect::OnRemove(CGameSprite*) {}

ITEM_EFFECT* CGameEffect::ClearItemEffect(ITEM_EFFECT* pEffect, WORD nOpcode)
{
    BYTE aName[8];
    // The assignment below clears the whole record, so the name is carried across it. A record
    // used a second time therefore still has its old resource name unless the caller replaces it.
    memcpy(aName, pEffect->res, sizeof(aName));
    *pEffect = ITEM_EFFECT();
    memcpy(pEffect->res, aName, sizeof(aName));
    pEffect->effectID = nOpcode;
    pEffect->probabilityUpper = 100;
    return pEffect;
}

CGameEffect* CGameEffect::RemoveEffectsOfOpcode(const POINT& ptObject, LONG nObjectId, DWORD nOpcode, DWORD nPower)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, 276);
    record.targetType = 2;
    record.durationType = 1;
    // The opcode to remove travels as the second parameter; effectID is that of the removing
    // effect itself.
    record.dwFlags = nOpcode;
    // Only the low byte survives: a power of 257 would arrive as 1.
    record.spellLevel = (BYTE)nPower;
    return CreateFromItemEffect(&record, ptObject, nObjectId, ptObject);
}

// The reverse of the record constructor. Source, target and the other members without a field in
// the record are lost, so Copy passes source and target separately and then calls CopyFromBase.
ITEM_EFFECT* CGameEffect::ToItemEffect() const
{
    ITEM_EFFECT* pRecord = new ITEM_EFFECT;
    pRecord->effectID = (WORD)m_opcode;
    pRecord->targetType = (BYTE)m_targetType;
    pRecord->spellLevel = (BYTE)m_power;
    pRecord->effectAmount = m_param1;
    pRecord->dwFlags = m_param2;
    // The constructor leaves bits 8 and 9 of the timing clear, which makes room for the two flags.
    // A running effect (0x1000) that is dispellable gives 0x1100, so durationType 0 and
    // resistFlags 0x11, and the constructor turns that back into 0x1000 and the flag.
    WORD nTiming = (WORD)m_timing;
    if ((m_flags & CGAMEEFFECT_FLAG_DISPELLABLE) != 0)
        nTiming = (WORD)(nTiming + 0x100);
    pRecord->durationType = (BYTE)(nTiming & 0xFF);
    pRecord->resistFlags = (BYTE)(nTiming >> 8);
    if ((m_flags & CGAMEEFFECT_FLAG_IGNORES_RESISTANCE) != 0)
        pRecord->resistFlags |= 0x2;
    pRecord->duration = m_duration;
    pRecord->probabilityUpper = (BYTE)m_probability1;
    pRecord->probabilityLower = (BYTE)m_probability2;
    m_resource.CopyToResRef(pRecord->res);
    // One pair of fields serves both meanings, so this answer must agree with the placement the
    // record is later read with; otherwise dice come back as levels.
    const BOOL bDice = UsesDice();
    pRecord->numDice = bDice ? m_diceCount : m_maxLevel;
    pRecord->diceSize = bDice ? m_diceSides : m_minLevel;
    pRecord->savingThrow = m_saveType;
    pRecord->savingThrowBonus = m_saveBonus;
    pRecord->special = m_special;
    return pRecord;
}

void CGameEffect::CopyFromBase(const CGameEffectBase& base)
{
    // The assignment copies the whole base, reserved bytes included, so this object's own are set
    // aside first and put back after it.
    BYTE aReserved[CGAMEEFFECTBASE_RESERVED_BYTES];
    memcpy(aReserved, m_reserved, sizeof(aReserved));
    static_cast<CGameEffectBase&>(*this) = base;
    memcpy(m_reserved, aReserved, sizeof(aReserved));
}

// Resource, saving throw, dice and level bounds take no part: two effects that differ only in
// those count as equal.
BOOL CGameEffect::Compare(const CGameEffect& other) const
{
    return m_opcode == other.m_opcode && m_param1 == other.m_param1 && m_param2 == other.m_param2 &&
           m_timing == other.m_timing && m_duration == other.m_duration && m_sourceX == other.m_sourceX &&
           m_sourceY == other.m_sourceY && m_sourceId == other.m_sourceId && m_targetType == other.m_targetType &&
           m_probability1 == other.m_probability1 && m_probability2 == other.m_probability2 &&
           m_power == other.m_power;
}

BOOL CGameEffect::IsEqual(const CGameEffect& other, BOOL bCompareSource) const
{
    if (m_parentResource != other.m_parentResource || m_opcode != other.m_opcode || m_param1 != other.m_param1 ||
        m_param2 != other.m_param2 || m_timing != other.m_timing || m_duration != other.m_duration ||
        m_targetType != other.m_targetType || m_probability1 != other.m_probability1 ||
        m_probability2 != other.m_probability2 || m_power != other.m_power)
        return FALSE;
    // Without the source test, the same effect from two different casters counts as equal.
    return !bCompareSource ||
           (m_sourceX == other.m_sourceX && m_sourceY == other.m_sourceY && m_sourceId == other.m_sourceId);
}

// The bit is shared with CGAMEEFFECT_FLAG_FROM_EQUIPPING, so switching it off also removes that
// mark.
void CGameEffect::SetIgnoreResistance(BOOL bOn)
{
    if (bOn)
        m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
    else
        m_flags &= ~CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
}

DWORD CGameEffect::GetGameTime()
{
    COrvGame* pGame = Game();
    // A caller cannot tell a missing game from tick 0.
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

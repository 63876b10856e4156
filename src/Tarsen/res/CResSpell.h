// CResSpell.h — a spell (SPL V2.0): its abilities and effects.
#pragma once
#include "CResParsed.h"

constexpr int CRESSPELL_HEADER_BYTES = 116;
constexpr int CRESSPELL_ABILITY_BYTES = 40;
constexpr int CRESSPELL_EFFECT_BYTES = 48;
constexpr DWORD CRESSPELL_LEVEL_DURATION = 0x4000; // effects last by caster level

// Every ability's effect range and the file's own effects are checked against the file when
// it is parsed; the accessors check indices only. Null (0, or -1 for GetEffectCount) when
// not parsed.
class CResSpell : public CResParsed {
public:
    CResSpell();
    ~CResSpell() override;

    // Ability record i (40 bytes), null past the ability count.
    const BYTE* GetAbility(DWORD nAbility) const;
    // Ability i's effect count, 0 for an invalid i.
    WORD GetAbilityEffectCount(DWORD nAbility) const;
    // As the item's; a spell whose flags have CRESSPELL_LEVEL_DURATION first writes
    // (duration per level * nLevel + base duration) * 7 into the effect's u32 at 14, in the
    // loaded data, each time it is asked.
    BYTE* GetAbilityEffect(DWORD nAbility, DWORD nEffect, int nLevel);
    // The file's own effects: the first entries of the effect table.
    int GetEffectCount() const;
    const BYTE* GetEffect(DWORD nEffect) const;

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    // The effect entry n, null when it lies outside the file.
    BYTE* EffectAt(DWORD nEntry) const;

    BYTE* m_pFile = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nAbilityTable = 0;
    WORD m_nAbilities = 0;
    DWORD m_nEffectTable = 0;
    WORD m_nEffects = 0;
    DWORD m_dwSpellFlags = 0;
    BYTE m_nDurationPerLevel = 0;
    BYTE m_nBaseDuration = 0;
};

// CResSpell.h — a spell (SPL V2.0): its abilities and effects.
#pragma once
#include "Tarsen/res/CResAbilityFile.h"

constexpr int CRESSPELL_HEADER_BYTES = 116;
constexpr int CRESSPELL_ABILITY_BYTES = 40;
constexpr int CRESSPELL_EFFECT_BYTES = 48;
constexpr DWORD CRESSPELL_LEVEL_DURATION = 0x4000; // effects last by caster level

// The ability records are 40 bytes; beyond CResAbilityFile a spell keeps its flags and the
// durations its effects take by caster level.
class CResSpell : public CResAbilityFile {
public:
    CResSpell();
    ~CResSpell() override;

    // As the item's; a spell whose flags have CRESSPELL_LEVEL_DURATION first writes
    // (duration per level * nLevel + base duration) * 7 into the effect's u32 at 14, in the
    // loaded data, each time it is asked.
    BYTE* GetAbilityEffect(DWORD nAbility, DWORD nEffect, int nLevel);
    // The record as the file holds it, with no duration written: for callers that change a copy.
    const BYTE* GetAbilityEffectRecord(DWORD nAbility, DWORD nEffect) const { return AbilityEffectAt(nAbility, nEffect); }
    // The duration an effect takes at the level: (per level * nLevel + base) * 7 with
    // CRESSPELL_LEVEL_DURATION, else nDuration unchanged.
    DWORD GetLevelDuration(DWORD nDuration, int nLevel) const;

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    DWORD m_dwSpellFlags = 0;
    BYTE m_nDurationPerLevel = 0;
    BYTE m_nBaseDuration = 0;
};

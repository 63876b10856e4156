/*
 * Reads a spell's flags and two duration bytes once the shared tables have been checked, and works
 * out durations by caster level from them. Parse fills these fields and Clear zeroes them;
 * GetAbilityEffect writes the computed duration into the loaded record before handing it out.
 */
#include "Tarsen/res/CResSpell.h"

#include "sarnic/core/CByteReader.h"

CResSpell::CResSpell() : CResAbilityFile(CRESSPELL_ABILITY_BYTES, CRESSPELL_EFFECT_BYTES) {}

CResSpell::~CResSpell() = default;

BOOL CResSpell::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (!ParseTables(pData, nSize, "SPL V2.0", CRESSPELL_HEADER_BYTES, sReason))
        return FALSE;
    // The header is known to hold CRESSPELL_HEADER_BYTES by now.
    CByteReader rd(pData, nSize);
    rd.Seek(24);
    m_dwSpellFlags = rd.ReadU32(); // 24
    rd.Seek(114);
    m_nDurationPerLevel = rd.ReadU8(); // 114
    m_nBaseDuration = rd.ReadU8();     // 115
    return TRUE;
}

void CResSpell::Clear()
{
    CResAbilityFile::Clear();
    m_dwSpellFlags = 0;
    m_nDurationPerLevel = 0;
    m_nBaseDuration = 0;
}

BYTE* CResSpell::GetAbilityEffect(DWORD nAbility, DWORD nEffect, int nLevel)
{
    BYTE* pEffect = AbilityEffectAt(nAbility, nEffect);
    if (pEffect != nullptr && (m_dwSpellFlags & CRESSPELL_LEVEL_DURATION)) {
        // The duration is kept in the loaded data, where the effect readers take it from.
        DWORD dwDuration = GetLevelDuration(0, nLevel);
        // Written low byte first and a byte at a time, so the record needs no alignment.
        pEffect[14] = (BYTE)dwDuration;
        pEffect[15] = (BYTE)(dwDuration >> 8);
        pEffect[16] = (BYTE)(dwDuration >> 16);
        pEffect[17] = (BYTE)(dwDuration >> 24);
    }
    return pEffect;
}

DWORD CResSpell::GetLevelDuration(DWORD nDuration, int nLevel) const
{
    if ((m_dwSpellFlags & CRESSPELL_LEVEL_DURATION) == 0)
        return nDuration;
    // With 2 per level, base 3 and level 5 this gives (2 * 5 + 3) * 7 = 91.
    return ((DWORD)m_nDurationPerLevel * (DWORD)nLevel + m_nBaseDuration) * 7;
}

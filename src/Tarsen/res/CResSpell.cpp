// A bad signature or version refuses the file like any other fault: the object in the
// key table stays, demands give null, and the log names the file.
#include "CResSpell.h"

#include "CByteReader.h"
#include "CString.h"

CResSpell::CResSpell() = default;

CResSpell::~CResSpell() = default;

BOOL CResSpell::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (nSize < 8 || !HasHeader(pData, nSize, "SPL V2.0")) {
        sReason = "header is not SPL V2.0";
        return FALSE;
    }
    CByteReader rd(pData, nSize);
    if (!rd.Holds(0, CRESSPELL_HEADER_BYTES)) {
        sReason = "header cut short";
        return FALSE;
    }
    rd.Seek(24);
    DWORD dwFlags = rd.ReadU32(); // 24
    rd.Seek(100);
    DWORD nAbilityTable = rd.ReadU32(); // 100
    WORD nAbilities = rd.ReadU16();     // 104
    DWORD nEffectTable = rd.ReadU32();  // 106
    rd.Skip(2);
    WORD nEffects = rd.ReadU16(); // 112
    rd.Seek(114);
    BYTE nDurationPerLevel = rd.ReadU8(); // 114
    BYTE nBaseDuration = rd.ReadU8();     // 115
    if (!rd.Holds(nAbilityTable, (uint64_t)nAbilities * CRESSPELL_ABILITY_BYTES)) {
        sReason.Format("%u abilities at %u pass the end", nAbilities, nAbilityTable);
        return FALSE;
    }
    // The effect table has no count of its own: it must hold the file's own effects and
    // the range of every ability.
    uint64_t nEntries = nEffects;
    for (DWORD n = 0; n < nAbilities; ++n) {
        rd.Seek((uint64_t)nAbilityTable + (uint64_t)n * CRESSPELL_ABILITY_BYTES + 30);
        WORD nCount = rd.ReadU16(); // 30
        WORD nFirst = rd.ReadU16(); // 32
        if (nCount != 0 && (uint64_t)nFirst + nCount > nEntries)
            nEntries = (uint64_t)nFirst + nCount;
    }
    if (!rd.Holds(nEffectTable, nEntries * CRESSPELL_EFFECT_BYTES)) {
        sReason.Format("%llu effects at %u pass the end", (unsigned long long)nEntries, nEffectTable);
        return FALSE;
    }
    m_pFile = pData;
    m_nSize = nSize;
    m_nAbilityTable = nAbilityTable;
    m_nAbilities = nAbilities;
    m_nEffectTable = nEffectTable;
    m_nEffects = nEffects;
    m_dwSpellFlags = dwFlags;
    m_nDurationPerLevel = nDurationPerLevel;
    m_nBaseDuration = nBaseDuration;
    return TRUE;
}

void CResSpell::Clear()
{
    m_pFile = nullptr;
    m_nSize = 0;
    m_nAbilityTable = 0;
    m_nAbilities = 0;
    m_nEffectTable = 0;
    m_nEffects = 0;
    m_dwSpellFlags = 0;
    m_nDurationPerLevel = 0;
    m_nBaseDuration = 0;
}

BYTE* CResSpell::EffectAt(DWORD nEntry) const
{
    // Checked again on each use: the tables may overlap, and a duration written into an
    // effect can then change an ability's range after the parse.
    uint64_t nOffset = (uint64_t)m_nEffectTable + (uint64_t)nEntry * CRESSPELL_EFFECT_BYTES;
    if (nOffset + CRESSPELL_EFFECT_BYTES > m_nSize)
        return nullptr;
    return m_pFile + nOffset;
}

const BYTE* CResSpell::GetAbility(DWORD nAbility) const
{
    if (!m_bParsed || nAbility >= m_nAbilities)
        return nullptr;
    return m_pFile + m_nAbilityTable + (uint64_t)nAbility * CRESSPELL_ABILITY_BYTES;
}

WORD CResSpell::GetAbilityEffectCount(DWORD nAbility) const
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return 0;
    CByteReader rd(pAbility, CRESSPELL_ABILITY_BYTES);
    rd.Seek(30);
    return rd.ReadU16();
}

BYTE* CResSpell::GetAbilityEffect(DWORD nAbility, DWORD nEffect, int nLevel)
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return nullptr;
    CByteReader rd(pAbility, CRESSPELL_ABILITY_BYTES);
    rd.Seek(30);
    WORD nCount = rd.ReadU16(); // 30
    WORD nFirst = rd.ReadU16(); // 32
    if (nEffect >= nCount)
        return nullptr;
    BYTE* pEffect = EffectAt((DWORD)nFirst + nEffect);
    if (pEffect != nullptr && (m_dwSpellFlags & CRESSPELL_LEVEL_DURATION)) {
        // The duration is kept in the loaded data, where the effect readers take it from.
        DWORD dwDuration = ((DWORD)m_nDurationPerLevel * (DWORD)nLevel + m_nBaseDuration) * 7;
        pEffect[14] = (BYTE)dwDuration;
        pEffect[15] = (BYTE)(dwDuration >> 8);
        pEffect[16] = (BYTE)(dwDuration >> 16);
        pEffect[17] = (BYTE)(dwDuration >> 24);
    }
    return pEffect;
}

int CResSpell::GetEffectCount() const
{
    return m_bParsed ? (int)m_nEffects : -1;
}

const BYTE* CResSpell::GetEffect(DWORD nEffect) const
{
    if (!m_bParsed || nEffect >= m_nEffects)
        return nullptr;
    return EffectAt(nEffect);
}

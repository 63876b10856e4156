// A bad signature or version refuses the file like any other fault: the object in the
// key table stays, demands give null, and the log names the file.
#include "CResItem.h"

#include "CByteReader.h"
#include "CString.h"

CResItem::CResItem() = default;

CResItem::~CResItem() = default;

BOOL CResItem::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (nSize < 8 || !HasHeader(pData, nSize, "ITM V2.0")) {
        sReason = "header is not ITM V2.0";
        return FALSE;
    }
    CByteReader rd(pData, nSize);
    if (!rd.Holds(0, CRESITEM_HEADER_BYTES)) {
        sReason = "header cut short";
        return FALSE;
    }
    rd.Seek(100);
    DWORD nAbilityTable = rd.ReadU32(); // 100
    WORD nAbilities = rd.ReadU16();     // 104
    DWORD nEffectTable = rd.ReadU32();  // 106
    rd.Skip(2);
    WORD nEffects = rd.ReadU16(); // 112
    if (!rd.Holds(nAbilityTable, (uint64_t)nAbilities * CRESITEM_ABILITY_BYTES)) {
        sReason.Format("%u abilities at %u pass the end", nAbilities, nAbilityTable);
        return FALSE;
    }
    // The effect table has no count of its own: it must hold the file's own effects and
    // the range of every ability.
    uint64_t nEntries = nEffects;
    for (DWORD n = 0; n < nAbilities; ++n) {
        rd.Seek((uint64_t)nAbilityTable + (uint64_t)n * CRESITEM_ABILITY_BYTES + 30);
        WORD nCount = rd.ReadU16(); // 30
        WORD nFirst = rd.ReadU16(); // 32
        if (nCount != 0 && (uint64_t)nFirst + nCount > nEntries)
            nEntries = (uint64_t)nFirst + nCount;
    }
    if (!rd.Holds(nEffectTable, nEntries * CRESITEM_EFFECT_BYTES)) {
        sReason.Format("%llu effects at %u pass the end", (unsigned long long)nEntries, nEffectTable);
        return FALSE;
    }
    m_pFile = pData;
    m_nSize = nSize;
    m_nAbilityTable = nAbilityTable;
    m_nAbilities = nAbilities;
    m_nEffectTable = nEffectTable;
    m_nEffects = nEffects;
    return TRUE;
}

void CResItem::Clear()
{
    m_pFile = nullptr;
    m_nSize = 0;
    m_nAbilityTable = 0;
    m_nAbilities = 0;
    m_nEffectTable = 0;
    m_nEffects = 0;
}

BYTE* CResItem::EffectAt(DWORD nEntry) const
{
    // Checked again on each use: the tables may overlap, and a duration written into an
    // effect can then change an ability's range after the parse.
    uint64_t nOffset = (uint64_t)m_nEffectTable + (uint64_t)nEntry * CRESITEM_EFFECT_BYTES;
    if (nOffset + CRESITEM_EFFECT_BYTES > m_nSize)
        return nullptr;
    return m_pFile + nOffset;
}

const BYTE* CResItem::GetAbility(DWORD nAbility) const
{
    if (!m_bParsed || nAbility >= m_nAbilities)
        return nullptr;
    return m_pFile + m_nAbilityTable + (uint64_t)nAbility * CRESITEM_ABILITY_BYTES;
}

WORD CResItem::GetAbilityEffectCount(DWORD nAbility) const
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return 0;
    CByteReader rd(pAbility, CRESITEM_ABILITY_BYTES);
    rd.Seek(30);
    return rd.ReadU16();
}

const BYTE* CResItem::GetAbilityEffect(DWORD nAbility, DWORD nEffect) const
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return nullptr;
    CByteReader rd(pAbility, CRESITEM_ABILITY_BYTES);
    rd.Seek(30);
    WORD nCount = rd.ReadU16(); // 30
    WORD nFirst = rd.ReadU16(); // 32
    if (nEffect >= nCount)
        return nullptr;
    return EffectAt((DWORD)nFirst + nEffect);
}

int CResItem::GetEffectCount() const
{
    return m_bParsed ? (int)m_nEffects : -1;
}

const BYTE* CResItem::GetEffect(DWORD nEffect) const
{
    if (!m_bParsed || nEffect >= m_nEffects)
        return nullptr;
    return EffectAt(nEffect);
}

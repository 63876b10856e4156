// A bad signature or version refuses the file like any other fault: the object in the
// key table stays, demands give null, and the log names the file.
#include "Tarsen/res/CResAbilityFile.h"

#include "sarnic/core/CByteReader.h"
#include "platform/CString.h"

CResAbilityFile::CResAbilityFile(DWORD nAbilityBytes, DWORD nEffectBytes)
    : m_nAbilityBytes(nAbilityBytes), m_nEffectBytes(nEffectBytes)
{
}

CResAbilityFile::~CResAbilityFile() = default;

BOOL CResAbilityFile::ParseTables(BYTE* pData, DWORD nSize, const char* pszHeader, DWORD nHeaderBytes,
                                  CString& sReason)
{
    if (nSize < 8 || !HasHeader(pData, nSize, pszHeader)) {
        sReason.Format("header is not %s", pszHeader);
        return FALSE;
    }
    CByteReader rd(pData, nSize);
    if (!rd.Holds(0, nHeaderBytes)) {
        sReason = "header cut short";
        return FALSE;
    }
    rd.Seek(100);
    DWORD nAbilityTable = rd.ReadU32(); // 100
    WORD nAbilities = rd.ReadU16();     // 104
    DWORD nEffectTable = rd.ReadU32();  // 106
    rd.Skip(2);
    WORD nEffects = rd.ReadU16(); // 112
    if (!rd.Holds(nAbilityTable, (uint64_t)nAbilities * m_nAbilityBytes)) {
        sReason.Format("%u abilities at %u pass the end", nAbilities, nAbilityTable);
        return FALSE;
    }
    // The effect table has no count of its own: it must hold the file's own effects and
    // the range of every ability.
    uint64_t nEntries = nEffects;
    for (DWORD n = 0; n < nAbilities; ++n) {
        rd.Seek((uint64_t)nAbilityTable + (uint64_t)n * m_nAbilityBytes + 30);
        WORD nCount = rd.ReadU16(); // 30
        WORD nFirst = rd.ReadU16(); // 32
        if (nCount != 0 && (uint64_t)nFirst + nCount > nEntries)
            nEntries = (uint64_t)nFirst + nCount;
    }
    if (!rd.Holds(nEffectTable, nEntries * m_nEffectBytes)) {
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

void CResAbilityFile::Clear()
{
    m_pFile = nullptr;
    m_nSize = 0;
    m_nAbilityTable = 0;
    m_nAbilities = 0;
    m_nEffectTable = 0;
    m_nEffects = 0;
}

BYTE* CResAbilityFile::EffectAt(DWORD nEntry) const
{
    // Checked again on each use: the tables may overlap, and a duration written into an
    // effect can then change an ability's range after the parse.
    uint64_t nOffset = (uint64_t)m_nEffectTable + (uint64_t)nEntry * m_nEffectBytes;
    if (nOffset + m_nEffectBytes > m_nSize)
        return nullptr;
    return m_pFile + nOffset;
}

const BYTE* CResAbilityFile::GetAbility(DWORD nAbility) const
{
    if (!m_bParsed || nAbility >= m_nAbilities)
        return nullptr;
    return m_pFile + m_nAbilityTable + (uint64_t)nAbility * m_nAbilityBytes;
}

WORD CResAbilityFile::GetAbilityEffectCount(DWORD nAbility) const
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return 0;
    CByteReader rd(pAbility, m_nAbilityBytes);
    rd.Seek(30);
    return rd.ReadU16();
}

BYTE* CResAbilityFile::AbilityEffectAt(DWORD nAbility, DWORD nEffect) const
{
    const BYTE* pAbility = GetAbility(nAbility);
    if (pAbility == nullptr)
        return nullptr;
    CByteReader rd(pAbility, m_nAbilityBytes);
    rd.Seek(30);
    WORD nCount = rd.ReadU16(); // 30
    WORD nFirst = rd.ReadU16(); // 32
    if (nEffect >= nCount)
        return nullptr;
    return EffectAt((DWORD)nFirst + nEffect);
}

int CResAbilityFile::GetEffectCount() const
{
    return m_bParsed ? (int)m_nEffects : -1;
}

const BYTE* CResAbilityFile::GetEffect(DWORD nEffect) const
{
    if (!m_bParsed || nEffect >= m_nEffects)
        return nullptr;
    return EffectAt(nEffect);
}

// CResAbilityFile.h — a game file of abilities and effects (items and spells): the tables
// at 100..112 of the header and their accessors. Each kind keeps its signature, its record
// sizes and its own fields.
#pragma once
#include "sarnic/res/CResParsed.h"

// Every ability's effect range and the file's own effects are checked against the file when
// it is parsed; the accessors check indices only. Null (0, or -1 for GetEffectCount) when
// not parsed.
class CResAbilityFile : public CResParsed {
public:
    ~CResAbilityFile() override;

    // Ability record i, null past the ability count.
    const BYTE* GetAbility(DWORD nAbility) const;
    // Ability i's effect count, 0 for an invalid i.
    WORD GetAbilityEffectCount(DWORD nAbility) const;
    // The file's own effects: the first entries of the effect table.
    int GetEffectCount() const;
    const BYTE* GetEffect(DWORD nEffect) const;

protected:
    // Record sizes of the kind: an ability record and an effect entry.
    CResAbilityFile(DWORD nAbilityBytes, DWORD nEffectBytes);

    // Checks the eight-byte header pszHeader, nHeaderBytes of header and the tables, and keeps
    // them; FALSE names the fault in sReason and keeps nothing.
    BOOL ParseTables(BYTE* pData, DWORD nSize, const char* pszHeader, DWORD nHeaderBytes, CString& sReason);
    void Clear() override;
    // Effect j of ability i, null past either count or outside the file.
    BYTE* AbilityEffectAt(DWORD nAbility, DWORD nEffect) const;

private:
    // The effect entry n, null when it lies outside the file.
    BYTE* EffectAt(DWORD nEntry) const;

    const DWORD m_nAbilityBytes;
    const DWORD m_nEffectBytes;
    BYTE* m_pFile = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nAbilityTable = 0;
    WORD m_nAbilities = 0;
    DWORD m_nEffectTable = 0;
    WORD m_nEffects = 0;
};

// CResItem.h — an item (ITM V2.0): its abilities and effects.
#pragma once
#include "CResParsed.h"

constexpr int CRESITEM_HEADER_BYTES = 114;
constexpr int CRESITEM_ABILITY_BYTES = 56;
constexpr int CRESITEM_EFFECT_BYTES = 48;

// Every ability's effect range and the file's own effects are checked against the file when
// it is parsed; the accessors check indices only. Null (0, or -1 for GetEffectCount) when
// not parsed.
class CResItem : public CResParsed {
public:
    CResItem();
    ~CResItem() override;

    // Ability record i (56 bytes), null past the ability count.
    const BYTE* GetAbility(DWORD nAbility) const;
    // Ability i's effect count, 0 for an invalid i.
    WORD GetAbilityEffectCount(DWORD nAbility) const;
    // Effect j of ability i, null past either count.
    const BYTE* GetAbilityEffect(DWORD nAbility, DWORD nEffect) const;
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
};

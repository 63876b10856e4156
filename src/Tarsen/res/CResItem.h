// CResItem.h — an item (ITM V2.0): its abilities and effects.
#pragma once
#include "Tarsen/res/CResAbilityFile.h"

constexpr int CRESITEM_HEADER_BYTES = 114;
constexpr int CRESITEM_ABILITY_BYTES = 56;
constexpr int CRESITEM_EFFECT_BYTES = 48;

// The ability records are 56 bytes; everything else is CResAbilityFile's.
class CResItem : public CResAbilityFile {
public:
    CResItem();
    ~CResItem() override;

    // Effect j of ability i, null past either count.
    const BYTE* GetAbilityEffect(DWORD nAbility, DWORD nEffect) const;

protected:
    // An ability without an icon is logged at the first parse.
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;

private:
    BOOL m_bIconsChecked = FALSE; // set once the first parse has looked at the icons
};

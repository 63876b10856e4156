// CQuickButtonData.h — one action-bar button: what it shows and the item slot and ability (or
// spell) it uses.
#pragma once
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

struct CQuickButtonData {
    static constexpr BYTE KIND_NONE = 0;
    static constexpr BYTE KIND_ITEM = 1;   // an item's ability
    static constexpr BYTE KIND_SHIELD = 2; // a shield shown in the off hand

    CResRef m_icon;
    DWORD m_nNameRef = (DWORD)-1;
    DWORD m_nTooltipRef = (DWORD)-1;
    BYTE m_nKind = KIND_NONE;
    SHORT m_nItemSlot = -1;
    SHORT m_nAbility = -1;
    SHORT m_nTargetType = -1;
};

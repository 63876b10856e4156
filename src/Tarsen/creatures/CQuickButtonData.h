// CQuickButtonData.h — one action-bar button: what it shows (icons, names, count, greying)
// and what it uses (CQuickSlotRef).
#pragma once
#include "Tarsen/creatures/CQuickSlotRef.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

struct CQuickButtonData {
    CResRef m_icon;               // the ability's use icon
    LONG m_nName = -1;            // the item's or spell's name
    CResRef m_launcherIcon;       // the launcher shooting the ability, empty none
    LONG m_nLauncherName = -1;
    SHORT m_nCount = 0;           // uses left, charges or stack size
    CQuickSlotRef m_abilityId;
    BYTE m_bDisabled = 0;         // greyed and refused
    BYTE m_bShowCount = 1;

    BOOL Matches(const CQuickButtonData& other) const { return m_abilityId.Matches(other.m_abilityId); }
};

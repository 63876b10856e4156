/*
 * Serves the lookup of weapon swing sounds from constant tables. Find takes an item type to its
 * row, and FormatName turns that row and a variant number into a name in the caller's buffer.
 * FindWeaponOverride works apart from both, by weapon name. The returned pointers refer to static
 * data, so callers free nothing.
 */
#include "Tarsen/creatures/CGameSpriteAttackSounds.h"

#include <cstdio>
#include <cstring>

namespace {

const WORD s_aMace[] = {15};
const WORD s_aSmall[] = {16, 17, 22, 29};
const WORD s_aSling[] = {18};
const WORD s_aSword[] = {19, 20, 57, 69};
const WORD s_aLarge[] = {21, 25, 26, 30, 44};
const WORD s_aFlail[] = {23};
const WORD s_aFist[] = {24, 28};
const WORD s_aBow[] = {27};

// Gives the array and its length together, so a row's count follows its list when a type is added.
#define CGAMESPRITEATTACKSOUNDS_TYPES(a) a, (int)(sizeof(a) / sizeof(a[0]))
const CGameSpriteAttackSoundRow s_aRows[] = {
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aMace), "Ms", 5, TRUE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aSmall), "Sm", 7, TRUE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aSling), "Slg", 5, TRUE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aSword), "Swd", 5, TRUE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aLarge), "Lg", 6, TRUE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aFlail), "Flal", 5, FALSE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aFist), "Fist", 3, FALSE},
    {CGAMESPRITEATTACKSOUNDS_TYPES(s_aBow), "Xbow", 5, FALSE},
};
#undef CGAMESPRITEATTACKSOUNDS_TYPES

struct CWeaponOverride {
    const char* pszWeapon;
    const char* pszSound;
};
const CWeaponOverride s_aOverrides[] = {
    {"WYVERN1", "WYVER05"},
    {"WYVERN2", "WYVER06"},
    {"WOLFWI1", "WWOLF07"},
    {"WOLFWI2", "WWOLF06"},
};

} // namespace

const CGameSpriteAttackSoundRow* CGameSpriteAttackSounds::Find(WORD nItemType)
{
    // No list holds 0, so the swap has to come before the scan.
    if (nItemType == 0)
        nItemType = 20;
    for (const CGameSpriteAttackSoundRow& row : s_aRows)
        for (int i = 0; i < row.m_nTypes; ++i)
            if (row.m_pTypes[i] == nItemType)
                return &row;
    return nullptr;
}

void CGameSpriteAttackSounds::FormatName(const CGameSpriteAttackSoundRow& row, int k, char* pszOut, int nOut)
{
    // For k 0 this gives Sw_Ms01 but Sw_Fist0 in the other form. k is not checked against
    // m_nVariants.
    if (row.m_bTwoDigits)
        std::snprintf(pszOut, (size_t)nOut, "Sw_%s0%d", row.m_pszCode, k + 1);
    else
        std::snprintf(pszOut, (size_t)nOut, "Sw_%s%d", row.m_pszCode, k);
}

const char* CGameSpriteAttackSounds::FindWeaponOverride(const char* pszWeapon)
{
    // The match is exact, case included, and pszWeapon must not be null.
    for (const CWeaponOverride& entry : s_aOverrides)
        if (std::strcmp(entry.pszWeapon, pszWeapon) == 0)
            return entry.pszSound;
    return nullptr;
}

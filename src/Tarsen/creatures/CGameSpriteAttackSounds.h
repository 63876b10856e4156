// CGameSpriteAttackSounds.h — the swing sounds of a weapon by its item type: "Sw_" + a code +
// a variant, where a two-digit variant runs "01" to "0n" and a one-digit one "0" to "n-1".
#pragma once
#include "platform/WinTypes.h"

struct CGameSpriteAttackSoundRow {
    const WORD* m_pTypes; // item types, m_nTypes of them
    int m_nTypes;
    const char* m_pszCode;
    int m_nVariants;
    BOOL m_bTwoDigits;
};

class CGameSpriteAttackSounds {
public:
    // The row of an item type (0 counts as 20); null for a type with no swing sound.
    static const CGameSpriteAttackSoundRow* Find(WORD nItemType);
    // The sound of variant k (0-based) of the row: "Sw_Swd03" for k 2 of the swords.
    static void FormatName(const CGameSpriteAttackSoundRow& row, int k, char* pszOut, int nOut);
    // The creature's own sounds replacing a few monster weapons' swings; null for others.
    static const char* FindWeaponOverride(const char* pszWeapon);
};

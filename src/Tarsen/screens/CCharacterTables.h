// CCharacterTables.h — the tables the creation and record screens share: each class's default
// biography, the names of the hated-race choices and the default portraits of each gender.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameSprite;

class CCharacterTables {
public:
    // 0 for a class outside 1-11.
    static DWORD GetDefaultBiography(BYTE nClass);
    // The biography strref of the creature's highest class; a class outside 1-11 (a game-data
    // character or an imported file may hold one) sets nothing.
    static void SetDefaultBiography(CGameSprite& sprite);
    // -1 (after an assertion) for a race value that is not one of the 16 choices.
    static DWORD GetHatedRaceNameRef(BYTE nRace);
    static int GetDefaultPortraitCount(BYTE nGender);
    // The entry of gender 1's or 2's table; empty for another gender or an index outside it.
    static CString GetDefaultPortraitPrefixOfGender(BYTE nGender, int nIndex);
};

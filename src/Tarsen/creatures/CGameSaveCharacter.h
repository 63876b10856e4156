// CGameSaveCharacter.h — the saved-character record (688 bytes) a party member or other global
// creature keeps beside its creature data in saved games, character files and the session:
// where it stands and faces, its action-bar buttons, its usage statistics, its own name and its
// custom sound set. The creature data travel beside the record, never inside it: the data
// field (0x004) is written 0 and ignored when read.
#pragma once
#include <vector>

#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr DWORD CGAMESAVECHARACTER_BYTES = 688;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22 = 8;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_SPELLS22 = 9;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_ITEMS22 = 3;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_ITEMS21 = 3;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22 = 9;
constexpr int CGAMESAVECHARACTER_NUM_QUICK_SONGS22 = 9;
constexpr int CGAMESAVECHARACTER_NUM_STATS_SPELLS = 4;
constexpr int CGAMESAVECHARACTER_NUM_STATS_WEAPONS = 4;
constexpr int CGAMESAVECHARACTER_NUM_STATS_VALUES = 9;
constexpr int CGAMESAVECHARACTER_TRIGGER_WORDS = 24;
constexpr int CGAMESAVECHARACTER_FEAT_USE_LEVELS = 5;
constexpr int CGAMESAVECHARACTER_TEXT_BYTES = 32;   // the name text and the sound-set folder
constexpr WORD CGAMESAVECHARACTER_FLAG_SELECTED = 0x0001;
constexpr WORD CGAMESAVECHARACTER_FLAG_NOT_PLACED = 0x8000;
constexpr WORD CGAMESAVECHARACTER_NO_PARTY_SLOT = 0xFFFF;

struct CGameSaveCharacter {
    WORD m_wFlags = 0;                                  // 0x000
    WORD m_nPartySlot = CGAMESAVECHARACTER_NO_PARTY_SLOT;
    DWORD m_nCreatureDataSize = 0;                      // 0x008
    DWORD m_nFacing = 0;                                // 0x014
    CResRef m_area;                                     // 0x018
    WORD m_aPosition[2] = {};                           // 0x020, 0xFFFF: -1
    WORD m_aViewPosition[2] = {};
    WORD m_nModalState = 0;                             // 0x028
    WORD m_nTriggerState = 0;
    DWORD m_aTriggerWords[CGAMESAVECHARACTER_TRIGGER_WORDS] = {};
    WORD m_aQuickWeaponSlots[CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22] = {};      // 0x08c
    WORD m_aQuickWeaponAbilities[CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22] = {};
    CResRef m_aQuickSpells[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22];             // 0x0ac
    BYTE m_aQuickSpellClasses[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22] = {};     // 0 empty
    WORD m_aQuickItemSlots[CGAMESAVECHARACTER_NUM_QUICK_ITEMS22] = {};         // 0x0fe
    WORD m_aQuickItemAbilities[CGAMESAVECHARACTER_NUM_QUICK_ITEMS22] = {};
    CResRef m_aQuickAbilities[CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22];       // 0x10a
    CResRef m_aQuickSongs[CGAMESAVECHARACTER_NUM_QUICK_SONGS22];               // 0x152
    DWORD m_aQuickSlotKinds[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22] = {};       // 0x19a
    CString m_sName;                                    // 0x1be, at most 32 characters
    DWORD m_dwKeptValue = 0;                            // 0x1de
    DWORD m_aStats[CGAMESAVECHARACTER_NUM_STATS_VALUES] = {};
    CResRef m_aFavouriteSpells[CGAMESAVECHARACTER_NUM_STATS_SPELLS];          // 0x206
    WORD m_aFavouriteSpellCounts[CGAMESAVECHARACTER_NUM_STATS_SPELLS] = {};
    CResRef m_aFavouriteWeapons[CGAMESAVECHARACTER_NUM_STATS_WEAPONS];        // 0x22e
    WORD m_aFavouriteWeaponCounts[CGAMESAVECHARACTER_NUM_STATS_WEAPONS] = {};
    CString m_sSoundSetPrefix;                          // 0x256, at most 8 characters
    CString m_sSoundSetFolder;                          // 0x25e, at most 32 characters
    BYTE m_aActionBarBytes[3] = {};                     // 0x27e, 0x27f and 0x2af
    BYTE m_aQuickSpellLevels[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22] = {};      // 0x280
    BYTE m_nWeaponSet = 0;                              // 0x289
    DWORD m_aFeatUseLevels[CGAMESAVECHARACTER_FEAT_USE_LEVELS] = {};           // 0x28a
    BYTE m_aQuickSpellKits[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22] = {};        // 0x29e
    BYTE m_aQuickWeaponAmmunition[CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22] = {}; // 0x2a7

    // FALSE for fewer than 688 bytes. Texts are taken up to their width and ended here; every
    // other value is taken as it stands and checked by the creature that applies it.
    BOOL Read(const BYTE* pData, DWORD nSize);
    // Exactly 688 bytes; texts longer than their field are cut.
    void Write(std::vector<BYTE>& aOut) const;
};

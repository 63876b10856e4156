// CGameSpriteConstants.h — names the creature rules single out: spells that are given,
// replaced, converted or shown specially, the prefixes of ability-change list entries, and the
// spacing of a party member's state icons. Built before the game starts, read everywhere.
#pragma once
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

inline const CResRef CGAMESPRITE_SPELL_SPIN108("SPIN108");
inline const CResRef CGAMESPRITE_SPELL_SPIN111("SPIN111");
inline const CResRef CGAMESPRITE_SPELL_SPIN122("SPIN122");
inline const CResRef CGAMESPRITE_SPELL_SPIN152("SPIN152");
inline const CResRef CGAMESPRITE_SPELL_SPIN197("SPIN197");
inline const CResRef CGAMESPRITE_SPELL_SPIN231("SPIN231");
inline const CResRef CGAMESPRITE_SPELL_SPIN232("SPIN232");
inline const CResRef CGAMESPRITE_SPELL_SPIN233("SPIN233");
inline const CResRef CGAMESPRITE_SPELL_SPIN236("SPIN236");
inline const CResRef CGAMESPRITE_SPELL_SPIN245("SPIN245");
inline const CResRef CGAMESPRITE_SPELL_SPIN246("SPIN246");
inline const CResRef CGAMESPRITE_SPELL_SPIN260("SPIN260");
inline const CResRef CGAMESPRITE_SPELL_SPIN275("SPIN275");
inline const CResRef CGAMESPRITE_SPELL_SPIN276("SPIN276");
inline const CResRef CGAMESPRITE_SPELL_SPIN277("SPIN277");
inline const CResRef CGAMESPRITE_SPELL_SPIN278("SPIN278");
inline const CResRef CGAMESPRITE_SPELL_SPIN279("SPIN279");
inline const CResRef CGAMESPRITE_SPELL_SPIN285("SPIN285");
inline const CResRef CGAMESPRITE_SPELL_SPIN970("SPIN970");
inline const CResRef CGAMESPRITE_SPELL_SPWI110("SPWI110");

// Each entry of an ability-change list is one of these prefixes and its argument.
inline constexpr const char* CGAMESPRITE_ABILITY_FEEDBACK = "FA_"; // a roll-feedback text; a number
inline constexpr const char* CGAMESPRITE_ABILITY_ADD = "GA_";      // gives the innate ability named
inline constexpr const char* CGAMESPRITE_ABILITY_REMOVE = "RA_";   // takes the innate ability named
inline constexpr const char* CGAMESPRITE_ABILITY_APPLY = "AP_";    // applies the spell named to itself

// Pixels between neighbouring state icons of a party member.
constexpr LONG CGAMESPRITE_STATEICON_STEPX = 10;
constexpr LONG CGAMESPRITE_STATEICON_STEPY = 10;

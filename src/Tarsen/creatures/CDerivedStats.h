// CDerivedStats.h — a creature's computed statistics, as far as the rule tables read them:
// state flags, class levels and their sum, class and kit masks, ability scores, skill ranks,
// spell-state bits and experience. Computing them from effects comes with the creatures.
#pragma once
#include <bitset>

#include "platform/WinTypes.h"

constexpr int CDERIVEDSTATS_CLASSES = 11;    // classes 1-11
constexpr int CDERIVEDSTATS_SKILLS = 16;     // skill numbers 0-15
constexpr int CDERIVEDSTATS_SPELL_STATES = 256;

class CDerivedStats {
public:
    // The level of class 1-11; another class is our caller's error.
    BYTE GetClassLevel(BYTE nClass) const;
    // Sets one class level and keeps the level sum and the class mask.
    void SetClassLevel(BYTE nClass, BYTE nLevel);
    // The class with the highest level, the first on a tie; 0 without levels.
    BYTE GetBestClass() const;
    DWORD GetExperience() const { return m_nXP; }
    BYTE GetCharacterLevel() const { return m_nLevel; }

    DWORD m_generalState = 0;
    BYTE m_nLevel = 0;       // the level sum, kept by SetClassLevel
    DWORD m_classMask = 0;   // class c is bit c - 1
    DWORD m_nKit = 0;        // kit bits
    SHORT m_nSTR = 0;
    SHORT m_nINT = 0;
    SHORT m_nWIS = 0;
    SHORT m_nDEX = 0;
    SHORT m_nCON = 0;
    SHORT m_nCHR = 0;
    SHORT m_nReputation = 0;
    signed char m_aSkills[CDERIVEDSTATS_SKILLS] = {};
    std::bitset<CDERIVEDSTATS_SPELL_STATES> m_spellStates;
    DWORD m_nXP = 0;

private:
    BYTE m_aClassLevels[CDERIVEDSTATS_CLASSES] = {};
};

// CGameStatsSprite.h — the statistics a creature keeps for its character record and the
// saved game: kills and the strongest one, the time spent in the party, and the four most
// used spells and weapons. Update thread, inside its creature.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CGameSprite;

constexpr int CGAMESTATSSPRITE_FAVOURITES = 4;

// One counted spell or weapon.
struct CGameStatsFavourite {
    CResRef m_resRef; // empty: unused
    WORD m_nUses = 0;
};

class CGameStatsSprite {
public:
    CGameStatsSprite() = default;

    // A kill by the owner: both pairs count it with its experience value; a value above the
    // strongest (unsigned) makes it the strongest.
    void AddKill(const CGameSprite* pKilled);
    // The party-time counter, in world-clock ticks. Start and stop do nothing when the
    // timer already runs, respectively stands.
    void StartTimer();
    void StopTimer();
    void GetTime(DWORD& nTicks) const;
    // One use; a reference not counted yet takes the least used slot, the first of equals.
    void AddSpellUse(const CResRef& resRef) { AddUse(m_favouriteSpells, resRef); }
    void AddWeaponUse(const CResRef& resRef) { AddUse(m_favouriteWeapons, resRef); }
    // The most used, the first of equals; empty while nothing is counted.
    void GetFavouriteSpell(CResRef& resRef) const { GetFavourite(m_favouriteSpells, resRef); }
    void GetFavouriteWeapon(CResRef& resRef) const { GetFavourite(m_favouriteWeapons, resRef); }
    void GetStrongestKill(DWORD& nStrref) const { nStrref = m_strongestKillName; }

    DWORD m_strongestKillName = (DWORD)-1;
    DWORD m_strongestKillXPValue = 0;
    DWORD m_partyTime = 0;       // ticks of the stretches already stopped
    DWORD m_partyTimeStart = 0;  // the tick the running stretch began
    DWORD m_partyTimerRunning = 0;
    DWORD m_chapterKillsXPValue = 0; // the pair the game resets with each chapter
    DWORD m_chapterKillsNumber = 0;
    DWORD m_gameKillsXPValue = 0;
    DWORD m_gameKillsNumber = 0;
    CGameStatsFavourite m_favouriteSpells[CGAMESTATSSPRITE_FAVOURITES];
    CGameStatsFavourite m_favouriteWeapons[CGAMESTATSSPRITE_FAVOURITES];

private:
    static void AddUse(CGameStatsFavourite (&aSlots)[CGAMESTATSSPRITE_FAVOURITES], const CResRef& resRef);
    static void GetFavourite(const CGameStatsFavourite (&aSlots)[CGAMESTATSSPRITE_FAVOURITES], CResRef& resRef);
    // The world clock's tick; 0 outside a game.
    static DWORD CurrentTick();
};

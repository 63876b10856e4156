// CSummonTable.h — the party's summon table: six entries of the two object ids of a
// summoned creature and its summoner, and a kind byte. One table for the game, made on first
// use and destroyed with the game object; used on the update thread without a lock.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameSprite;

constexpr int CSUMMONTABLE_ENTRIES = 6;
constexpr WORD CSUMMONTABLE_UNSUMMON_VISUAL = 21; // the dismissal's visual effect

// Ids are 0 when empty (never -1); an entry is occupied when both are set. Kind 0 entries are
// dismissed by Unsummon, kind 1 entries cleared by RemoveCreature.
struct CSummonTableEntry {
    LONG nSummonId = 0;
    LONG nSummonerId = 0;
    BYTE nFlags = 0;
};

class CSummonTable {
public:
    static CSummonTable& GetInstance();
    static void DestroyInstance();

    // Only the party's side (allegiance 2) is limited: TRUE while an entry is free.
    static BOOL CanAddSummon(CGameSprite* pCaster);
    // As CanAddSummon, and FALSE when the creature is already summoned in an entry.
    static BOOL CanAddSummonFor(CGameSprite* pCaster, CGameSprite* pCreature);
    // The first free entry gets the pair with kind 0 (AddSummon) or 1 (AddKeptSummon), for a
    // summoner of the party's side; nothing otherwise or when the table is full.
    void AddSummon(CGameSprite* pSummoner, CGameSprite* pSummoned);
    void AddKeptSummon(CGameSprite* pSummoner, CGameSprite* pSummoned);
    // The same by ids, for the peers' messages: FALSE when nothing was added.
    BOOL AddEntry(LONG nSummonId, LONG nSummonerId, BYTE nSummonerAllegiance, BYTE nKind);
    // The creature's entry of kind 0 is emptied and the creature dismissed: the visual here
    // and on the peers, its footprint off the search map, its removal at its next update.
    // FALSE, nothing changed, for an entry of kind 1 or none.
    BOOL Unsummon(CGameSprite* pCreature);
    // The kind of the creature's entry (-1 when it has none); a kind 1 entry is emptied.
    int RemoveCreature(LONG nSummonId);
    // Every entry the summoner made is undone and the peers told; each summon is held once.
    void UnsummonAllOf(CGameSprite* pSummoner);
    // Occupied entries (the script trigger that counts summons).
    int GetCount() const;
    // The summoned ids of the occupied entries, in entry order.
    std::vector<LONG> GetSummonedCreatures() const;
    void Clear();
    // The saved game's round trip: each summoned creature takes its entry number and kind,
    // each summoner its summoner bytes. A creature that cannot be had is passed over.
    void StoreInCreatures();
    // A creature entering an area takes its entry back (and becomes an ally in the party's
    // summon list) and fills the entries it summoned; its bytes are cleared. A slot past the
    // table changes no entry.
    void RestoreFromCreature(CGameSprite* pCreature);

    // The entry of that summoned creature; null when it has none.
    CSummonTableEntry* Find(LONG nSummonId);

    CSummonTableEntry m_aEntries[CSUMMONTABLE_ENTRIES];

private:
    static CSummonTable* s_pInstance;
};

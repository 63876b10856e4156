// CGameSprite.h — a creature. For now the state other parts of the game read and write,
// kept as plain members; loading, movement, drawing, equipment and the creature's own AI
// come with the creatures themselves.
#pragma once
#include <bitset>
#include <memory>
#include <vector>

#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/creatures/CGameSpriteFootprint.h"
#include "Tarsen/creatures/CGameStatsSprite.h"
#include "Tarsen/creatures/CPendingEffectList.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "Tarsen/effects/CTimedObjectList.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/res/CResRef.h"

constexpr int CGAMESPRITE_LOCAL_VARIABLES = 16; // grows by doubling
constexpr int CGAMESPRITE_ACTOR_BYTES = 272;    // its actor record in an area file
constexpr LONG CGAMESPRITE_POSITION_MARGIN = 100; // how far outside its area a saved creature may stand

class CByteWriter;
class CGameAnimationType;
class CGameEffect;

// Derived-state flags.
constexpr DWORD CGAMESPRITE_STATE_DEAD = 0x800;
constexpr DWORD CGAMESPRITE_STATE_INVISIBLE = 0x10;
constexpr DWORD CGAMESPRITE_STATE_SCRIPTS_LEVEL_0 = 0x2000; // with its allegiance changed: level 0 only
// Base state flags (the creature file's state word) that keep the party from resting.
constexpr DWORD CGAMESPRITE_STATE_BLOCKS_REST = 0x4000 | 0x8000;
// Encumbrance states.
constexpr SHORT CGAMESPRITE_ENCUMBRANCE_NORMAL = 0;
constexpr SHORT CGAMESPRITE_ENCUMBRANCE_SLOWED = 1;     // over its weight allowance
constexpr SHORT CGAMESPRITE_ENCUMBRANCE_OVERLOADED = 2; // over 120 % of it: it cannot move
// Feedback kinds and sound-set kinds the party's orders use.
constexpr int CGAMESPRITE_FEEDBACK_TOO_HEAVY = 15;
constexpr int CGAMESPRITE_SOUND_MOVE_ORDER = 11;
constexpr SHORT CGAMESPRITE_SEQ_READY = 7; // its idle sequence
// Creature AI flags.
constexpr DWORD CGAMESPRITE_AI_SEEKS_ENEMIES = 0x10000; // cleared when a hostile one finds none

constexpr int CGAMESPRITE_FEAT_NUMFEATS = 75;
constexpr BYTE CGAMESPRITE_RACE_LIST_END = 255;

// The fields of the creature file's header that the rules read (offsets in the file).
struct CCreatureFileHeader {
    DWORD m_dwFlags = 0;                                 // 0x10
    DWORD m_dwStateFlags = 0;                            // 0x20
    BYTE m_aClassLevels[CDERIVEDSTATS_CLASSES] = {};    // 0x8B-0x95, class c at 0x8A + c
    BYTE m_nFeatExtraShapeshifting = 0;                  // 0x1EE
    BYTE m_aRaces[8] = {255, 255, 255, 255, 255, 255, 255, 255}; // 0x25B, ended by 255
    BYTE m_nReputation = 0;                              // 0x44 outside the party
    BYTE m_nByte26C = 0;                                 // 0x26C, 0x29C, 0x2F0: compared by
    BYTE m_nByte29C = 0;                                 // status triggers as they stand
    BYTE m_nByte2F0 = 0;
    WORD m_nWord2EC = 0;                                 // 0x2EC, 0x2EE: a point of its own
    WORD m_nWord2EE = 0;
};

class CGameSprite : public CGameAIBase {
public:
    CGameSprite();
    ~CGameSprite() override;

    // A creature built from creature-file data ("CRE V2.2" or "CRE V2.0") with the fields of
    // its actor record; it stands in no area yet. Null for data that are no creature file.
    // FIXME: the creature's own fields come from its data with the creatures; until then the
    // data are kept to be written back.
    static CGameSprite* Create(const BYTE* pData, DWORD nSize, BYTE bSpawned, LONG nRemovalTick, WORD nMoveRange1,
                               WORD nMoveRange2, DWORD dwActiveHours, LONG nDestX, LONG nDestY, SHORT nFacing);
    // The actor record's remaining fields: flags (0x2 and 0x4 set flag bits 0x10000 and
    // 0x20000, 0x8 bit 0x8000 and allegiance 200), talk counter, dialogue and script names.
    void ReadActorRecord(const BYTE* pRecord);
    DWORD GetStoredSize() const { return (DWORD)m_aCreatureData.size(); }
    // Its actor record (272 bytes) with its data stored in the area at nDataOffset, the
    // position kept within the margin of the area's size; then its data.
    void WriteActorRecord(CByteWriter& writer, DWORD nDataOffset) const;
    void WriteCreatureData(CByteWriter& writer) const;
    // Placed in the area at the point, facing so.
    // FIXME: the nearest open cell for its personal space comes with the search map.
    void MoveIntoArea(CGameArea* pArea, const POINT& pt, BYTE nFacing);
    // Creatures keep their effects: list 2, and any effect of timing mode 2, on the
    // while-equipped list, the others on the timed list.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;
    // Takes that effect object out of its equipped and timed lists and deletes it; FALSE when
    // neither holds it.
    BOOL RemoveEffect(CGameEffect* pEffect);

    // Its local variables (scope LOCALS); owned by the creature.
    CGameVariableArray* GetLocalVariables() { return m_pLocalVariables; }

    // TRUE while it is not dead.
    BOOL IsActive() const { return (m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0; }
    // Whether searches for an object that sees invisible creatures (bSeeInvisible), or for one
    // that does not, find it: only an invisible creature not marked as seen is hidden.
    BOOL IsTargetable(BOOL bSeeInvisible) const
    {
        return bSeeInvisible || (m_derivedStateFlags & CGAMESPRITE_STATE_INVISIBLE) == 0 || (m_dwSeenState & 1) != 0;
    }
    // While it runs action 8, 137 or 198, or while its see-invisible flag is set.
    BOOL CanSeeInvisible() override;
    // Its animation's personal space: the radius class its footprint and passability use.
    // FIXME: read from the animation once creatures have one.
    BYTE GetPersonalSpace() const { return m_nPersonalSpace; }
    // Sets its own selector and, by the flags, the two copies its record keeps.
    void SetAIObjectType(const CAIObjectType& typeAI, BOOL bLive, BOOL bStart);
    // Its name: its own when it has one, else the text of its name strref.
    CString GetName() const;
    // The colour its name is shown in: the game's name colour of its colour index.
    COLORREF GetNameColor() const;

    // The level sum plus the race and subrace adjustment.
    int GetEffectiveLevel() const { return m_derivedStats.m_nLevel + m_nLevelAdjustment; }
    DWORD GetKit() const { return m_derivedStats.m_nKit; }
    BOOL HasFeat(DWORD nFeat) const { return nFeat < CGAMESPRITE_FEAT_NUMFEATS && m_feats.test(nFeat); }
    // Its rank in the feat; 0 when absent.
    int GetFeatValue(DWORD nFeat) const { return HasFeat(nFeat) ? m_aFeatValues[nFeat] : 0; }
    void SetFeat(DWORD nFeat, BYTE nRank);
    // Its spell lists (CGameSprite_Spells.cpp). A spell is named by resource and stored by its
    // index in the game's master lookup of the list's kind; a name no lookup holds is a spell
    // of another kind: FALSE, no change. Levels are indices 0-8 and classes casting classes; a
    // level of 9 or more, or a class that casts no spells, comes from effect and action data
    // and is refused with FALSE, no change.
    CSpellList* GetSpellList(BYTE nClass);
    CSpellListLevel* GetSpellListLevel(BYTE nClass, DWORD nLevel);
    DWORD CountAllSpells() const;
    BOOL IsSpellCaster();
    BOOL IsBard();
    BOOL AddSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    BOOL RemoveSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining);
    BOOL ExpendSpell(BYTE nClass, DWORD nLevel, const CResRef& spell, DWORD nCount, BOOL bAll);
    BOOL AddDomainSpell(DWORD nLevel, const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    // FALSE at once without a cleric level.
    BOOL RemoveDomainSpell(DWORD nLevel, const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining);
    BOOL ExpendDomainSpell(DWORD nLevel, const CResRef& spell, DWORD nCount, BOOL bAll);
    BOOL AddInnateSpell(const CResRef& spell, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    BOOL RemoveInnateSpell(const CResRef& spell, BOOL bAll, DWORD nMax, DWORD nRemaining);
    BOOL RestoreInnateSpell(const CResRef& spell, DWORD nCount, BOOL bFull);
    BOOL ExpendInnateSpell(const CResRef& spell, DWORD nCount, BOOL bAll);
    BOOL AddSong(const CResRef& song, DWORD nMax, DWORD nRemaining, DWORD nExtra);
    BOOL RemoveSong(const CResRef& song, BOOL bAll, DWORD nMax, DWORD nRemaining);
    // A shape's uses come from the pool: it is added with no copies and no uses.
    BOOL AddShape(const CResRef& shape, DWORD nExtra);
    BOOL RemoveShape(const CResRef& shape);
    // Raises the shape pool's maximum and every shape's copies to it; FALSE always.
    BOOL AddShapeUses(DWORD nCount);
    // Whether a class list of the mask (then, with the cleric bit, the domain list) holds the
    // spell at level index nLevel (9 or more: any level); with bNeedUses a copy with uses left.
    BOOL HasSpell(const CResRef& spell, DWORD dwClassMask, DWORD nLevel, BOOL bNeedUses);
    BOOL HasDomainSpell(const CResRef& spell, DWORD nLevel, BOOL bNeedUses);
    BOOL HasInnateSpell(const CResRef& spell, BOOL bNeedUses);
    // Where a prepared copy with uses left is: from the class's list on (or every list), then
    // the domain list; nLevel 1-9 limits the search to that level. The outputs change only
    // when one is found.
    BOOL CheckSpellMemorized(const CResRef& spell, BYTE& nClass, DWORD& dwDomain, DWORD& nLevel);
    // A divine class (3, 4, 7, 8) learns every spell of its table up to its highest castable
    // level that its exclusions allow, with nothing prepared.
    void AddAllClassSpells(BYTE nClass);
    BOOL HasBaseClass(BYTE nClass) const { return m_derivedStats.GetClassLevel(nClass) > 0; }
    // The caster level for a spell of the casting class: that class's level, the level sum
    // without a class. FIXME: the spell-type rules come with the creatures' casting.
    int GetCasterLevel(const CResRef& spell, BYTE nClass, DWORD dwKit) const;
    // The slot of the n-th item of that name (from 0), -1 when none; bAllSlots counts the
    // fist slot too.
    SHORT FindItemSlot(const CResRef& item, int n, BOOL bAllSlots) const;
    // The slot of the n-th bag item whose bag holds an item of that name, -1 when none.
    SHORT FindItemInBags(const CResRef& item, int n, BOOL bFlag) const;
    // The off-hand slot of the current weapon set.
    int GetOffHandSlot() const { return 44 + 2 * m_nWeaponSet; }
    // Makes its animation anew with colours and layers. FIXME: the animation families come
    // with the animations; until then only the count of rebuilds changes.
    void RebuildAnimation() { ++m_nAnimationRebuilds; }
    CGameSpriteEquipment* GetEquipment() { return &m_equipment; }
    // Selecting and unselecting the creature puts it into and takes it out of the game's
    // selection group.
    void Select();
    void Unselect();
    // A feedback line of that kind for the player.
    // FIXME: the line goes to the world screen's pending feedback with the feedback list;
    // until then the creature keeps the last kind shown and the count.
    void DisplayFeedback(int nKind)
    {
        m_nLastFeedback = nKind;
        ++m_nFeedbackShown;
    }
    // A random string of its sound set of that kind (11 acknowledges a move order).
    // FIXME: the sound comes with the creature's sound set; until then the last kind and count.
    void PlaySoundSetString(int nKind, BOOL bShowText, BOOL bSpeakingTime, BOOL bForce)
    {
        m_nLastSoundSetKind = nKind;
        ++m_nSoundSetPlays;
    }
    // Frees its path and drops a path search it waits for.
    // FIXME: the path and its search request come with the path search.
    void ClearPath() { m_nPathNodes = 0; }
    void CancelSearchRequest() {}
    void SetIdleSequence() { m_nSequence = CGAMESPRITE_SEQ_READY; }
    // The copied leader paths and their counts, emptied.
    void ClearPendingLists()
    {
        m_aPendingPaths.clear();
        m_aPendingPathCounts.clear();
    }
    // Shows a roll to the player when roll feedback is on.
    // FIXME: the feedback line comes with the world screen's feedback list.
    void DisplayRollFeedback(int nKind, int nTotal, int nTarget, int nBonus, DWORD nStrref, int, int)
    {
        m_nLastRollFeedback = nKind;
    }

    // Casting, items and gold as the scripted actions use them.
    // Its casting display and casting sound start. FIXME: the casting graphics and the
    // sound come with the creature's casting; until then the counts.
    void StartCasting(const CResRef& spell, const POINT& ptTarget) { ++m_nCastingStarts; }
    void PlayCastingSound(const CResRef& spell) { ++m_nCastingSounds; }
    // What runs before an item leaves or enters a slot. FIXME: equipping effects and looks
    // come with the equipment; until then nothing.
    void EquipItemInSlot(int nSlot) {}
    // Refreshes the quick buttons that name the slot. FIXME: the buttons come with the
    // action bar; until then nothing.
    void UpdateQuickSpell(int nSlot, int nAbility) {}
    // Up to nCount items of that name out of the bags it carries, through the game's bag
    // stores; how many went.
    int RemoveItemsFromBags(const CResRef& item, int nCount);
    // The first empty slot in nFirst..nLast (searched downwards when nFirst > nLast); -1 when none.
    int FindEmptySlot(int nFirst, int nLast) const;
    // Takes ownership; a slot already held or out of range refuses it (FALSE, caller keeps it).
    BOOL PlaceItem(CItem* pItem, int nSlot);

    // Takes the named special items from it before a script kills it.
    // FIXME: the list of special items comes with the creature's inventory rules.
    void RemoveSpecialItems() {}
    // Turns it to the facing (0-15).
    void SetTargetDirection(SHORT nFacing) { m_nFacing = (SHORT)(nFacing & 15); }
    SHORT m_nRecordFacing = 0;     // the facing its record keeps

    SHORT m_nAttackSequence = 0;   // the sequence of its current attack or cast
    int m_nCastingStarts = 0;
    int m_nCastingSounds = 0;
    DWORD m_nGoldBase = 0;         // its own gold; both fields change together
    DWORD m_nGold = 0;
    WORD m_nStateValue = 0;        // what waits on it compare
    DWORD m_nSecondNameStrref = (DWORD)-1;
    DWORD m_dwRecordFlags = 0;     // 0x800: marked for export and re-equipping
    DWORD m_dwCreatureFlags = 0;   // 0x2000 set and cleared by scripts

    CDerivedStats m_derivedStats;          // the live set
    CDerivedStats m_derivedStatsSnapshot;  // what readers see while effects run
    CDerivedStats m_effectBonusStats;      // what effects gather in a recompute
    CCreatureFileHeader m_baseStats;
    CGameSpriteEquipment m_equipment;
    std::bitset<CGAMESPRITE_FEAT_NUMFEATS> m_feats;
    int m_nLevelAdjustment = 0;   // of its race and subrace
    CAIObjectType m_liveTypeAI;   // the copies whose allegiances are compared
    CAIObjectType m_startTypeAI;
    CGameSpriteFootprint m_footprint;
    DWORD m_derivedStateFlags = 0;
    DWORD m_dwSeenState = 0;      // bit 0: seen in spite of its invisibility
    DWORD m_dwAIFlags = 0;        // CGAMESPRITE_AI_*
    BYTE m_bSeeInvisible = 0;     // set by its effects
    SHORT m_nMaxHitPoints = 0;
    SHORT m_nArmorClass = 10;
    BYTE m_bSpeaking = 0;
    BYTE m_bHostControlled = 0;   // the host runs it for a player
    BYTE m_bHidden = 0;
    BYTE m_nPersonalSpace = 3;
    BYTE m_bOccupantFlag = 0;     // the kind it marks itself with in the search map
    // Objects of these selectors cannot take it as their target.
    std::vector<CAIObjectType> m_protections;
    SHORT m_nHitPoints = 0;
    SHORT m_nFacing = 0;          // 0-15: 0 down the screen, 4 left, 8 up, 12 right
    DWORD m_nExperience = 0;
    DWORD m_nNameStrref = (DWORD)-1;
    CString m_sName;              // a name of its own, empty for the strref's
    BYTE m_nColorIndex = 0;       // picks its name colour
    CResRef m_aDialog[2];         // the dialogue files it speaks
    WORD m_nSequence = 0;         // its animation sequence
    SHORT m_nDialogActionValue = 0;          // what a taken reply's actions leave with it
    LONG m_aDialogActionReset[2] = {0, -1};

    std::vector<std::unique_ptr<CGameEffect>> m_aEffects; // the timed list
    CGameEffectList m_equippedEffects; // what lasts while an item is equipped
    BOOL m_bEffectsChanged = FALSE;    // its statistics are to be computed again
    std::unique_ptr<CGameAnimationType> m_animation; // none until it has one
    int m_nAnimationRebuilds = 0;
    int m_nWeaponSet = 0;              // 0-3: the quick-weapon pair in use
    BYTE m_aFeatValues[CGAMESPRITE_FEAT_NUMFEATS] = {};
    CSpellList m_spells[CSPELLLIST_NUM_CLASSES]; // by caster index
    CSpellList m_domainSpells;    // cleric domain spells, by the class-spell master lookup
    CSpellListLevel m_innateSpells;
    CSpellListLevel m_songs;
    CSpellListLevel m_shapes;     // its pool counts the shape changes left
    CTimedObjectList m_timedObjects; // what its effects left running
    std::vector<BYTE> m_aCreatureData; // as its creature file holds them
    BYTE m_aActorRecord[CGAMESPRITE_ACTOR_BYTES] = {};
    CResRef m_resRef;             // its creature file; empty for stored data
    BYTE m_bSpawned = 0;          // made by a spawn point
    LONG m_nRemovalTick = -1;     // game tick it leaves the world, -1 never
    WORD m_aMoveRange[2] = {};
    DWORD m_dwActiveHours = 0xFFFFFF;
    POINT m_ptDestination{0, 0};
    BYTE m_bGlobal = 0;           // kept by the game object, not saved with an area

    // What the party's orders read and write.
    POSITION m_groupPosition = nullptr; // its node in the selection group's list
    SHORT m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_NORMAL;
    SHORT m_nOrderCountdown = 0;        // 75 after each group order, counted down by itself
    LONG m_nDestinationRegionId = -1;   // the travel region the group was sent to
    LONG m_bGroupOrder = 0;
    POINT m_ptDestinationPreview{-1, -1}; // where a drag shows it going
    BYTE m_bDestinationMarker = 0;
    LONG m_nFollowerId = -1;            // the member walking behind it
    LONG m_bFollowing = 0;
    std::vector<std::vector<DWORD>> m_aPendingPaths; // copies of the leader's path (cell indices)
    std::vector<WORD> m_aPendingPathCounts;
    BYTE m_bBumpable = 0;               // its kind in the search map's occupant counts
    BYTE m_bFootprintMarked = 0;        // it stands marked in the search map
    // What the area's queries read: present by its active hours, its AI running, not
    // imprisoned; and its footprint taken out of the search map (it does not stand there).
    BYTE m_bActiveByHours = 1;
    BYTE m_bActiveAI = 1;
    BYTE m_bActiveFree = 1;
    BYTE m_bFootprintRemoved = 0;
    WORD m_nPathNodes = 0;
    int m_nLastFeedback = -1;
    DWORD m_nFeedbackShown = 0;
    int m_nLastSoundSetKind = -1;
    DWORD m_nSoundSetPlays = 0;

    CGameStatsSprite m_cStats;
    CPendingEffectList m_pendingEffects; // launched every 25 of its updates
    BYTE m_bUpdateRequested = 0;         // the next update refreshes it in full
    LONG m_nActionBlock = 0;             // 1 while an action of its own bars the party's

    // What the status triggers read of it.
    // Its items of that name in the 51 slots: a stacking item by its usage count of ability
    // 0, any other 1; bags are not opened. Saturates at 0x7FFF.
    SHORT CountItems(const CResRef& item) const;
    // Its character level, the sum of its class levels.
    int GetLevel() const { return m_derivedStats.GetCharacterLevel(); }
    void SetModalState(BYTE nState) { m_nModalState = nState; }
    void SetSequence(WORD nSequence) { m_nSequence = nSequence; }
    void SetInStore(BYTE bInStore) { m_bInStore = bInStore; }
    SHORT m_nHappiness = 0;       // from the "HAPPY" table at each reputation change
    BYTE m_nModalState = 0;       // 0: no modal action
    BYTE m_bInStore = 0;          // a store screen is open for it
    DWORD m_dwActivity = 0;       // non-zero while it is busy at something
    WORD m_nAnimationState = 0;
    int m_nLastRollFeedback = -1; // the kind of the last roll shown

private:
    CGameVariableArray* m_pLocalVariables;
};

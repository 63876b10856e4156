// CDerivedStats.h — a creature's statistics as the rules see them now: its base statistics
// turned into working values, class levels, what feats, equipment and effects add, and the
// lists of immunities, protections and colour changes effects install. A creature holds three:
// the live set, a snapshot readers use while effects run, and the bonus set effects fill.
//
// The numeric part is a fixed 392-byte record (the form peers exchange); one table of its
// fields drives Reload, operator+=, Clamp, GetStat and the byte forms. Statistic numbers 1 to
// 107 read it; class c's level is statistic 95 + c, the level sum 95.
#pragma once
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "Tarsen/game/CColorEffects.h"
#include "Tarsen/game/CDamageReductionEntry.h"
#include "Tarsen/game/CImmunities.h"
#include "Tarsen/game/CSpellList.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

class CGameEffect;
class CGameSprite;

constexpr int CDERIVEDSTATS_CLASSES = 11;   // classes 1-11
constexpr int CDERIVEDSTATS_SKILLS = 64;    // skill numbers 0-63
constexpr int CDERIVEDSTATS_SPELL_STATES = 256;
constexpr DWORD CDERIVEDSTATS_RECORD_BYTES = 392;
constexpr DWORD CDERIVEDSTATS_BASE_BYTES = 0x384; // the creature file up to the end of its base statistics
constexpr int CDERIVEDSTATS_MAX_STAT = 107;
constexpr int CDERIVEDSTATS_ATTACKS_MAX = 5;

// What an effect installed that names two resources and three numbers.
struct CDerivedStatsResRefRecord {
    CResRef m_resRef1;
    CResRef m_resRef2;
    LONG m_aValues[3] = {};
};

struct CDerivedStatsField;
struct CDerivedStatsLayoutAccess;

constexpr int CDERIVEDSTATS_DISABLED_BUTTONS = 40;
constexpr int CDERIVEDSTATS_SPELL_TYPES = 3;

class CDerivedStats {
public:
    CDerivedStats();
    CDerivedStats(const CDerivedStats& other) = default;
    // Every value and collection; each list is rebuilt, effects through their Copy.
    CDerivedStats& operator=(const CDerivedStats& other) = default;

    // Rebuilds the set from a creature file's bytes (at least its base statistics; missing
    // bytes read 0). Without a creature the rules of its race, class, equipment and feats are
    // left out; without class lists their copy is.
    void Reload(CGameSprite* pSprite, const BYTE* pBaseStats, DWORD nSize, const CSpellList* pClassSpells,
                const CSpellList* pDomainSpells);
    // Every value 0 but the hated races (255); every collection empty.
    void Clear();
    // The values as Clear leaves them; the collections and spell lists stay as they are. For a
    // set that gathers values only, as the bonus set of an effect pass does.
    void ClearValues();
    // Adds a bonus set field by field (sums of 8- and 16-bit values hold at their limits, 32-bit
    // sums wrap), ors the flag words, then clamps.
    CDerivedStats& operator+=(const CDerivedStats& bonus);
    void Clamp();
    // A statistic by number: 16-bit values and skills sign-extended, levels unsigned. Numbers
    // that hold nothing read 0; those no caller may ask for (2, 34, 37, 68, 69, above 107) come
    // only from script and dialogue data, so they are reported once each request and read 0.
    LONG GetStat(int nStat) const;
    // Stores the value in the statistic's own width (wrapping as that width does); numbers
    // that hold nothing, or that no caller may set, change nothing.
    void SetStat(int nStat, LONG nValue);
    DWORD GetExperience() const { return m_nXP; }
    BYTE GetCharacterLevel() const { return m_nLevel; }

    // A new buffer of the 392-byte record, the caller's (delete[]).
    void MarshalStats(BYTE** ppData, DWORD* pnSize) const;
    // Every value of a peer's record but the class mask, level sum and class levels, then the
    // bounds. FALSE and no change unless it is exactly 392 bytes.
    BOOL UnmarshalStats(const BYTE* pData, DWORD nSize);

    // Class queries. A class outside 1-11 comes from data: 0, FALSE, no change, one report.
    BYTE GetClassLevel(BYTE nClass) const;
    void SetClassLevel(BYTE nClass, BYTE nLevel);
    BOOL HasClass(BYTE nClass) const { return GetClassLevel(nClass) != 0; }
    // The highest level, the lowest class on a tie; 1 without levels.
    BYTE GetBestClass() const;
    int GetClassMaskLevel(DWORD dwMask) const;
    BOOL HasClassInMask(DWORD dwMask) const { return (m_classMask & dwMask) != 0; }
    int GetArcaneLevel() const { return GetClassMaskLevel(0x600); }
    int GetArcaneCasterLevel() const;
    int GetClassGroupLevel() const { return GetClassMaskLevel(0x122); }
    // The set's copy of a casting class's list; null for a class that casts no spells.
    CSpellList* GetClassSpellList(BYTE nClass);

    // Damage reduction: only the strongest entry a hit does not bypass absorbs.
    void AddDamageReduction(const CDamageReductionEntry& entry) { m_damageReduction.push_back(entry); }
    // The damage left. A counted entry that runs out is removed in the same hit, and the
    // effect that installed it from its creature's lists (update thread).
    LONG ApplyDamageReduction(LONG nDamage, LONG nWeaponEnchantment, LONG nDamageType);
    const CDamageReductionEntry* GetBestDamageReduction(LONG nWeaponEnchantment, LONG nDamageType) const;
    const CDamageReductionEntry* GetBestGeneralDamageReduction() const;

    BOOL HasSpellState(int nState) const;
    void SetSpellState(int nState, BOOL bOn);

    // The disabled-spell-type flag of a spell type: 0 wizard spells (type 1), 1 priest spells
    // (type 2), 2 innate abilities (type 4); -1 for any other type, which no flag blocks.
    static int GetSpellTypeFlag(WORD nSpellType);
    // Whether effects forbid casting spells of the type in this rebuild.
    BOOL IsSpellTypeDisabled(WORD nSpellType) const;

    // The numeric record, in its order (offsets within it).
    DWORD m_generalState;                 // 0x000 state flags
    SHORT m_nMaxHitPoints;                // 0x004 1
    SHORT m_aArmorClassParts[3];          // 0x006
    SHORT m_nArmorClass;                  // 0x00c the base; statistic 2 is computed elsewhere
    SHORT m_aArmorClassModifiers[4];      // 0x00e 3-6
    SHORT m_nUnused016;                   // 0x016
    SHORT m_nBaseAttackBonus;             // 0x018 7
    SHORT m_nNumberOfAttacks;             // 0x01a 8
    SHORT m_aSavingThrows[3];             // 0x01c 9-11 fortitude, reflex, will
    SHORT m_aResistances[11];             // 0x022 14-24
    SHORT m_nStat30;                      // 0x038 30
    SHORT m_nStat31;                      // 0x03a 31
    SHORT m_nLuck;                        // 0x03c 32
    DWORD m_nSubrace;                     // 0x03e 93
    DWORD m_classMask;                    // 0x042 class c is bit c - 1, kept by SetClassLevel
    BYTE m_nLevel;                        // 0x046 95 the level sum
    BYTE m_aClassLevels[CDERIVEDSTATS_CLASSES]; // 0x047 96-106, set through SetClassLevel
    SHORT m_nStat35;                      // 0x052 35
    SHORT m_nSTR;                         // 0x054 36
    SHORT m_nINT;                         // 0x056 38
    SHORT m_nWIS;                         // 0x058 39
    SHORT m_nDEX;                         // 0x05a 40
    SHORT m_nCON;                         // 0x05c 41
    SHORT m_nCHR;                         // 0x05e 42
    DWORD m_nStat43;                      // 0x060 43
    DWORD m_nXP;                          // 0x064 44
    DWORD m_nStat45;                      // 0x068 45
    DWORD m_nMoraleBreak;                 // 0x06c 46
    DWORD m_nMoraleRecoveryTime;          // 0x070 47
    SHORT m_nReputation;                  // 0x074 48
    SHORT m_aHatedRaces[8];               // 0x076 49 the first; 255 none
    SHORT m_nDamageModifier;              // 0x086 50
    SHORT m_aSpellFailure[2];             // 0x088 51, 52
    SHORT m_aStats53[2];                  // 0x08c 53, 54
    SHORT m_aStats55[3];                  // 0x090 55-57
    DWORD m_aStats58[2];                  // 0x096 58, 59
    DWORD m_nStat61;                      // 0x09e 61
    DWORD m_nKit;                         // 0x0a2 89 kit bits
    DWORD m_aStats91[2];                  // 0x0a6 91, 92
    DWORD m_nStat70;                      // 0x0ae 70
    SHORT m_nTranslucency;                // 0x0b2 60
    SHORT m_aStats71[2];                  // 0x0b4 71, 72
    SHORT m_nMagicResistance;             // 0x0b8 73
    SHORT m_nStat74;                      // 0x0ba 74
    DWORD m_aStats75[2];                  // 0x0bc 75, 76
    SHORT m_aStats77[4];                  // 0x0c4 77-80
    DWORD m_aStats81[7];                  // 0x0cc 81-87
    DWORD m_nStat88;                      // 0x0e8 88
    DWORD m_spellStates[CDERIVEDSTATS_SPELL_STATES / 32]; // 0x0ec
    DWORD m_dwStateBits;                  // 0x10c
    SHORT m_aDamageModifiers[10];         // 0x110
    DWORD m_aValues[8];                   // 0x124
    signed char m_aSkills[CDERIVEDSTATS_SKILLS]; // 0x144 skill ranks by skill number
    DWORD m_nStat107;                     // 0x184 107

    // The collections, in their order.
    std::vector<LONG> m_valueList1;
    CImmunitiesEffect m_cImmunitiesEffect;
    CImmunitiesProjectile m_cImmunitiesProjectile;
    CSpellLevelFlags m_cImmunitiesSpellLevel;
    CImmunitiesWeapon m_cImmunitiesWeapon;
    CItemResRefRestrictionList m_cItemResRefRestrictions;
    CItemTypeRestrictionList m_cItemTypeRestrictions;
    CAITypeValueList m_cAITypeValues;
    CValuePairList m_cValuePairs;
    CImmunitiesEffect m_cEffectList10;
    CImmunitiesEffect m_cEffectList11;
    std::vector<LONG> m_valueList12;
    CImmunitiesAIType m_cProtectionList;
    CSpellLevelFlags m_cSpellLevelFlags14;
    CSpellLevelPairs m_cSpellLevelPairs15;
    CSpellLevelPairs m_cSpellLevelPairs16;
    std::array<std::vector<LONG>, 4> m_aValueLists17;
    CImmunitiesEffect m_cEffectList21;
    CImmunitiesEffect m_cEffectList22;
    std::set<LONG> m_integerSet23;
    std::set<LONG> m_effectImmunities;    // opcodes the creature is immune to
    std::vector<CDerivedStatsResRefRecord> m_resRefRecords;
    std::vector<CDamageReductionEntry> m_damageReduction;
    CImmunitiesEffect m_cEffectList27;
    CImmunitiesEffect m_cEffectList28;
    std::array<CValuePairList, 4> m_aPairLists29;
    CImmunitiesSpell m_cImmunitiesSpell;
    // What the bonus and item effects add on every pass: to-hit and damage bonuses against
    // kinds of object, the second restriction lists, and the effects items of a name or a type
    // carry onto their wearer (each entry's effect, the list's own).
    CAITypeValueList m_cAttackBonusVsType;
    CAITypeValueList m_cDamageBonusVsType;
    CItemResRefRestrictionList m_cItemResRefRestrictions2;
    CItemTypeRestrictionList m_cItemTypeRestrictions2;
    CItemResRefRestrictionList m_cItemEffects;
    CItemTypeRestrictionList m_cItemTypeEffects;
    // The visual-state word the creature's drawing reads: bits its effects set for overlays and
    // looks (sanctuary, the overlays of 154, 157 and 158, blur, invisibility), rebuilt every pass.
    DWORD m_dwVisualState = 0;
    // The ability stacking rule's strongest effect bonus of each ability in this rebuild
    // (strength, intelligence, wisdom, dexterity, constitution, charisma); outside the record.
    LONG m_aStrongestAbilityBonus[6] = {};
    // A state byte a status trigger tests with mask 7; whatever owns it sets it.
    BYTE m_nTriggerByte = 0;
    // How far the critical threat range widens; no statistic names it, so it lies outside the
    // record and each rebuild starts it at 0.
    SHORT m_nCriticalRangeBonus = 0;
    CColorRanges m_appliedColorRanges;
    CColorEffects m_appliedColorEffects;
    CSpellList m_spells[CSPELLLIST_NUM_CLASSES];
    CSpellList m_domainSpells;
    std::array<BYTE, 160> m_aBlock39{};
    DWORD m_aBlock39Values[3] = {};
    // Four switches the armoured states (opcodes 426 and 450) turn on for one rebuild, for the
    // code that handles those states; 0 at every rebuild.
    DWORD m_aStateSwitches[4] = {};
    // The value opcode 432 hands the code that handles spell state 58; 0 at every
    // rebuild.
    LONG m_nState58Value = 0;
    // What the action bar and the casting checks read: a flag per button kind (0 stealth,
    // 1 thieving, 2 cast spell, 3..11 quick spells, 12 battle song, 13..21 quick songs, 31..39
    // quick abilities), one spell block per spell type as GetSpellTypeFlag numbers them (1:
    // that type cannot be cast) and the item block (1: no item may be used).
    BYTE m_aDisabledButtons[CDERIVEDSTATS_DISABLED_BUTTONS] = {};
    BYTE m_aDisabledSpellTypes[CDERIVEDSTATS_SPELL_TYPES] = {};
    BYTE m_bDisableItems = 0;

private:
    friend struct CDerivedStatsField;
    friend struct CDerivedStatsLayoutAccess;
    static const CDerivedStatsField* GetFields(int* pnCount);
    void ClearCollections();
    void ReloadCreatureRules(CGameSprite* pSprite);
    int FindBestReduction(LONG nWeaponEnchantment, LONG nDamageType, BOOL bSpecificOnly) const;
    // Finds the live effect that keeps a counted entry's counter and hands it with its
    // creature to the visitor, under a share of the creature; FALSE when it is gone.
    static BOOL VisitReductionSource(const CDamageReductionEntry& entry,
                                     const std::function<void(CGameSprite&, CGameEffect&)>& fnVisit);
};

// CRuleTables.h — every rule table of the game, read once when the game object is built and
// kept parsed until it goes, with the look-ups that turn them into game numbers and texts.
// A missing table is empty: its reads give the empty default (0 as a number) and each
// look-up its answer for a missing row. Codes that come from creature, item or script data
// and that no table can hold are reported once a call and answered neutrally.
#pragma once
#include <vector>

#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CIdsTable.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CAIObjectType;
class CDerivedStats;
class CGameSprite;
class CItem;
struct CCreatureFileBaseStats;

constexpr DWORD CRULETABLES_MAX_EXPERIENCE = 528000;
constexpr int CRULETABLES_MAX_LEVEL = 30;
// Rows a random-treasure name may lead through before it drops nothing.
constexpr int CRULETABLES_MAX_TREASURE_DEPTH = 16;
// Dice one roll throws at most, whatever a table asks: a hostile count must not spin.
constexpr int CRULETABLES_MAX_DICE = 1000;

// The environmental-audio values of one "REVERB" row.
struct CReverbSettings {
    LONG m_nEnvironment = 0;
    float m_fVolume = 0.0f;
    float m_fDecayTime = 0.0f;
    float m_fDamping = 0.0f;
};

class CRuleTables {
public:
    enum Table : int {
        TABLE_RMODCHR, TABLE_RMODREP, TABLE_REPUTATI, TABLE_FEATS, TABLE_SKILLS, TABLE_SKILLRAC, TABLE_SKILLDEX,
        TABLE_SKILLBRD, TABLE_SKILLRNG, TABLE_ABRACERQ, TABLE_ABRACEAD, TABLE_ABCLASRQ, TABLE_MONCRATE,
        TABLE_SAVEPRS, TABLE_SAVEWAR, TABLE_SAVEWIZ, TABLE_SAVEROG, TABLE_SAVEBRD, TABLE_SAVEMONK, TABLE_SAVERACE,
        TABLE_HPWAR, TABLE_HPWIZ, TABLE_HPPRS, TABLE_HPROG, TABLE_HPBARB, TABLE_HPMONK, TABLE_STRTGOLD,
        TABLE_STRTXP, TABLE_THAC0, TABLE_MXSPLBON, TABLE_MXSPLBRD, TABLE_MXSPLCLR, TABLE_MXSPLDRD, TABLE_MXSPLPAL,
        TABLE_MXSPLRGR, TABLE_MXSPLSOR, TABLE_MXSPLWIZ, TABLE_SPLSRCKN, TABLE_SPLBRDKN, TABLE_MXDRDSHP,
        TABLE_BACKSTAB, TABLE_XPLEVEL, TABLE_LAYHANDS, TABLE_MSUMMO1, TABLE_MSUMMO2, TABLE_MSUMMO3, TABLE_MSUMMO4,
        TABLE_MSUMMO5, TABLE_MSUMMO6, TABLE_MSUMMOM, TABLE_MSUMMO7, TABLE_ASUMMO1, TABLE_ASUMMO2, TABLE_ASUMMO3,
        TABLE_SMONSTE, TABLE_DSMONST, TABLE_SHADES, TABLE_ADEAD, TABLE_ADEADL, TABLE_GINSECT, TABLE_CDOOM,
        TABLE_CFELEMW, TABLE_CEELEMW, TABLE_CEELEMM, TABLE_CWELEMW, TABLE_CFELEMP, TABLE_CEELEMP, TABLE_SSHADOW,
        TABLE_ISTALKE, TABLE_SLIZARD, TABLE_STROLLS, TABLE_STRMOD, TABLE_INTOXMOD, TABLE_FATIGMOD, TABLE_EFFTEXT,
        TABLE_SPELLS, TABLE_TOOLTIP, TABLE_STARTARE, TABLE_STARTPOS, TABLE_SPRKLCLR, TABLE_YEARS, TABLE_MONTHS,
        TABLE_PDIALOG, TABLE_CHARSND, TABLE_RT_NORM, TABLE_RT_STRM, TABLE_INTMOD, TABLE_DONARUMR, TABLE_CLASWEAP,
        TABLE_AREALINK, TABLE_CACHVALD, TABLE_SCRPDESC, TABLE_STATDESC, TABLE_MASTAREA, TABLE_MOVIDESC,
        TABLE_SPELDESC, TABLE_ALIGNMNT, TABLE_REPMODST, TABLE_REPSTART, TABLE_WSPECIAL, TABLE_WSPATCK, TABLE_LORE,
        TABLE_CHRMODST, TABLE_RAISDEAD, TABLE_HAPPY, TABLE_REPTXT, TABLE_INTOXCON, TABLE_CSOUND, TABLE_ITEMEXCL,
        TABLE_FEATCLAS, TABLE_FEATLVL, TABLE_SKILCOST, TABLE_SKILLPTS, TABLE_SNDCHANN, TABLE_REVERB, TABLE_CHARSTR,
        TABLE_TRACKING, TABLE_KITLIST, TABLE_SRTABLE, TABLE_SRLIST, TABLE_RACERSMD, TABLE_RACESPAB, TABLE_ENCMOD,
        TABLE_CLSSRSMD, TABLE_QSLOTS, TABLE_SPONCAST, TABLE_CLABFI05, TABLE_CLABBA01, TABLE_CLABPR01,
        TABLE_CLABCL01, TABLE_CLABCL02, TABLE_CLABCL03, TABLE_CLABCL04, TABLE_CLABCL05, TABLE_CLABCL06,
        TABLE_CLABCL07, TABLE_CLABCL08, TABLE_CLABCL09, TABLE_CLABDR01, TABLE_CLABFI01, TABLE_CLABMO01,
        TABLE_CLABPA01, TABLE_CLABRN01, TABLE_CLABTH01, TABLE_CLABSR01, TABLE_CLABMA01, TABLE_SPLAUTOP,
        TABLE_LOADHINT, TABLE_BAATFGT, TABLE_BAATNFG, TABLE_BAATMAG, TABLE_BAATMKU, TABLE_CREHIDEM, TABLE_CRELIGHT,
        TABLE_ITEMTEXT, TABLE_ITEMABIL, TABLE_TRAPSAVE, TABLE_AREALOAD, TABLE_HELP01, TABLE_HELP02, TABLE_HELP03,
        TABLE_HELP04,
        TABLE_COUNT
    };
    enum Ids : int {
        IDS_NODECODE,
        IDS_INSTANT,
        IDS_EAXENVIR,
        IDS_DLGINST,
        IDS_SCRINST,
        IDS_SVTRIOBJ, // read by the scripted objects; not one of the game's own rule lists
        IDS_COUNT
    };

    // Loads every table in the game's order; a missing one stays empty.
    CRuleTables();
    ~CRuleTables();
    CRuleTables(const CRuleTables&) = delete;
    CRuleTables& operator=(const CRuleTables&) = delete;

    const C2daTable& GetTable(Table nTable) const { return m_aTables[nTable]; }
    const CIdsTable& GetIds(Ids nIds) const { return m_aIds[nIds]; }

    // Keys of the tables and names of text tokens.
    static const CString VALUE, SIDES, ROLLS, MODIFIER, MULTIPLIER, BONUS_PER_LEVEL;
    static const CString FORTITUDE, REFLEX, WILL;
    static const CString START_AREA, START_XPOS, START_YPOS, START_ROT, EXPANSION;
    static const CString TITLE, DESCRIPTION, CUSTOM, ENCUMBRANCE_MOD_PERCENT;
    static const CString MIN_STR, MIN_DEX, MIN_CON, MIN_INT, MIN_WIS, MIN_CHR;
    static const CString MAX_STR, MAX_DEX, MAX_CON, MAX_INT, MAX_WIS, MAX_CHR;
    static const CString MOD_STR, MOD_DEX, MOD_CON, MOD_INT, MOD_WIS, MOD_CHR;
    static const CString FIRE, COLD, ELEC, ACID, SPELL, MAGIC_FIRE, MAGIC_COLD, SLASHING, BLUDGEONING, PIERCING;
    static const CString SPECIAL_ABILITIES_FILE, STRREF, POST_DIALOG_FILE, JOIN_DIALOG_FILE;
    static const CString DAYS, NAME, STARTTIME, STARTYEAR, NORMALDAYMONTHFORMAT, SPECIALDAYMONTHFORMAT;
    static const CString TOKEN_MAGESCHOOL, TOKEN_FIGHTERTYPE, TOKEN_SCRIPT, TOKEN_CLASS, TOKEN_LEVEL;
    static const CString TOKEN_EXPERIENCE, TOKEN_XPPENALTY, TOKEN_CASTSPELL;
    static const CString LISTSPLL, LISTDOMN, LISTINNT, LISTSONG, LISTSHAP, SPWI110;
    static const CString FIGHTER, NO_DROP, GRADES;

    // Race, class, kit and alignment keys.
    CString GetRaceString(BYTE nRace, BYTE nSubRace) const;
    BOOL IsValidSubrace(BYTE nRace, BYTE nSubRace) const;
    CString GetClassString(BYTE nClass, DWORD dwKit) const;
    BYTE GetKitIndex(BYTE nClass, DWORD dwKit) const;
    DWORD GetKitMask(BYTE nClass, BYTE nKit) const;
    BYTE GetMageSchool(DWORD dwKit) const;
    CString GetAlignmentString(BYTE nAlignment) const;
    int IsAlignmentAllowed(BYTE nClass, BYTE nAlignment, DWORD dwKit) const;
    BOOL IsUsableByAlignment(DWORD dwUsability, BYTE nAlignment) const;
    BYTE GetStartingReputation(BYTE nAlignment) const;
    // A character's happiness with the party's reputation (ten times the shown value): the
    // "HAPPY" row of its level, the column of its alignment's good (anything unknown), neutral
    // or evil side; the table's default outside it.
    SHORT GetHappiness(LONG nReputation, BYTE nAlignment) const;
    // The change a reputation event (a "Reputati" column) makes at the reputation's level;
    // the table's default outside it.
    LONG GetReputationEventValue(LONG nReputation, int nEvent) const;
    BOOL IsRaceInCreatureList(const CAIObjectType& type, const CCreatureFileBaseStats& baseStats) const;
    BOOL IsRaceByteInCreatureList(BYTE nRace, const CCreatureFileBaseStats& baseStats) const;
    // Whether the race is in one of the eight hated-race slots (the creation's choice list).
    BOOL IsHatedRace(BYTE nRace, const CCreatureFileBaseStats& baseStats) const { return IsRaceByteInCreatureList(nRace, baseStats); }
    int GetRaceListBonus(BYTE nRace, const CCreatureFileBaseStats& baseStats) const;
    void SetRacialSkillDefaults(const CAIObjectType& type, const CDerivedStats& stats, BYTE* p1, BYTE* p2,
                                BYTE* p3, BYTE* p4, BYTE* p5, BYTE* p6) const;

    // Abilities, hit points, experience and levels. Dice draw from CrtRand.
    int GetAbilityModifier(int nScore) const;
    void GetHitPointBonusPerLevel(int nScore, int& nModifier, int& nCount) const;
    int GetAbilityHitPointBonus(const CDerivedStats& stats, int nScore) const;
    int GetHitPointGain(const CDerivedStats& before, const CDerivedStats& after) const;
    int GetClassHitPointGain(BYTE nClass, const CDerivedStats& before, const CDerivedStats& after) const;
    // With "Maximum HP" on each level gives its dice's maximum; at least 1 a level.
    int RollHitPointRange(const C2daTable& table, BYTE nFromLevel, BYTE nToLevel, BOOL bForceSides, int nSides) const;
    // 0 sides add nothing.
    int RollHitDice(int nSides, int nRolls, int nLevel, int nModifier) const;
    int RollStartingGold(CGameSprite* pSprite) const;
    int GetStartingExperience(CGameSprite* pSprite) const;
    // Raises nClass by the levels the experience reaches; stops at the table's end and at 30.
    void UpdateLevelFromXP(BYTE nClass, CDerivedStats& stats, CGameSprite* pSprite) const;
    int GetExperienceForLevel(BYTE nLevel) const;
    DWORD GetMaxExperience() const { return CRULETABLES_MAX_EXPERIENCE; }
    int GetMoncRateExperience(DWORD nRating, DWORD nLevel) const;
    int GetEncumbrancePercent(CGameSprite* pSprite) const;
    int GetIntoxicationModifiers(BYTE nScore, int& nA, int& nB, int& nC) const;

    // Saving throws, attack bonus and class checks.
    int GetClassSavingThrow(const CDerivedStats& stats, const CString& sColumn) const;
    // Clamped to -40 .. 40; nStored is not read.
    int GetSavingThrow(const CAIObjectType& type, const CDerivedStats& stats, BYTE nStored,
                       const CString& sColumn) const;
    int GetTrapSaveBonus(const CDerivedStats& stats) const;
    // The caster's bonus to the difficulty of its spell's saving throw: the modifier of its
    // casting ability (charisma for classes 2 and 10, wisdom for 3, 4, 7 and 8, intelligence
    // for 11, none for others), and 1 more against will saves for a class-3 caster of kit
    // bits 0x200000. The caster must exist.
    int GetCastingAbilityBonus(const CGameSprite* pCaster, const CResRef& spell, DWORD dwSaveType, BYTE nClass,
                               DWORD dwKit, BYTE nCasterLevel) const;
    // With bWithWeaponBonus and spell state 88, a selected weapon ability of type 2 or 4 adds 5.
    void GetBaseAttackBonus(CGameSprite* pSprite, int& nBonus, int& nAttacks, int& nStep, BOOL bWithWeaponBonus) const;
    int GetCastingAbilityModifier(CGameSprite* pSprite, const CResRef& spell, int nSchool, BYTE nClass,
                                  DWORD dwKit) const;
    int GetLayOnHandsPoints(const CAIObjectType& type, const CDerivedStats& stats) const;
    int GetMonkHealPoints(const CAIObjectType& type, const CDerivedStats& stats) const;
    int GetClericKitHealPoints(const CAIObjectType& type, const CDerivedStats& stats) const;
    DWORD GetTrackingText(CGameSprite* pSprite, const CString& sArea) const;
    // A d20 plus the creature's skill 14 against the item's level + 20, shown as a roll: the
    // level is the highest effect power of its abilities, or a scroll's spell level. The item
    // actions ask it when a wand or scroll is refused to the user's classes but not its skill.
    BOOL RollItemUseCheck(CGameSprite* pSprite, CItem* pItem) const;
    int GetSkillCheckMargin(int nMode, CGameSprite* pSprite, int nA, int nB) const;
    static int GetAverage(int nA, int nB) { return (int)(((int64_t)nA + nB) / 2); }
    // max(0, a - b x c), held at INT32_MAX.
    static int ClampedSubtract(int nA, int nB, int nC);

    // Spell rules.
    int GetMaxSpells(BYTE nClass, const CAIObjectType& type, const CDerivedStats& stats, DWORD dwKit,
                     int nSpellLevel, int& nBonus) const;
    int GetMaxSpellLevel(BYTE nClass, BYTE nClassLevel) const;
    int GetWildShapeCount(const CCreatureFileBaseStats& baseStats, BYTE nDruidLevel) const;
    int GetMaxLearnableSpellLevel(const CDerivedStats& stats) const;
    void GetAutoPickSpell(CResRef& resSpell, int nSpellLevel, int nIndex) const;
    // Null for a class outside 1-11.
    const C2daTable* GetClassAbilityTable(BYTE nClass, DWORD dwKit) const;

    // Names and texts; texts come from the talk tables, tokens are set there.
    void GetClassNameText(BYTE nClass, DWORD dwKit, DWORD dwFlags, CString& sText) const;
    void GetClassKitNameText(BYTE nClass, DWORD dwKit, DWORD dwFlags, CString& sText, BOOL bNotFemale) const;
    DWORD GetClassHelpRef(BYTE nClass, DWORD dwKit) const;
    void GetClassLabelText(BYTE nClass, DWORD dwKit, CString& sText) const;
    DWORD GetCasterClassButtonRef(BYTE nClass) const;
    DWORD GetCasterClassNameRef(BYTE nClass) const;
    void GetRaceNameText(BYTE nRace, CString& sText, BYTE nSubRace) const;
    void GetAlignmentNameText(BYTE nAlignment, CString& sText) const;
    void GetGenderNameText(BYTE nGender, CString& sText) const;
    void GetScriptDescription(const CString& sScript, CString& sTitle, CString& sDescription) const;
    void GetStatDescription(int nStat, CString& sText) const;
    void GetMovieDescription(const CString& sMovie, CString& sText) const;
    void GetSpellDescription(const CString& sKey, CString& sText) const;

    // Feats and skills: -1 for an id missing from the table or a text id of 0.
    int GetFeatId(int nRow) const;
    int GetFeatNameRef(int nFeat) const;
    int GetFeatDescriptionRef(int nFeat) const;
    int GetSkillId(int nRow) const;
    int GetSkillNameRef(int nSkill) const;
    int GetSkillDescriptionRef(int nSkill) const;

    // Starts, chapters, prices, items and sounds.
    int GetStartArea(CResRef& area, POINT& pt) const;
    // nSlot 0-5.
    POINT GetStartPosition(POINT& pt, int nSlot) const;
    int GetStartOrientation(int nSlot) const;
    // Loads the table for the call; column 0 and 1 of row chapter + 1 (255: the "CHAPTER"
    // global). Two numbers whatever the table holds.
    std::vector<LONG> LoadChapterRow(const CResRef& table, BYTE nChapter) const;
    // In 64 bits, clamped to 0 .. INT32_MAX.
    void AdjustStoreMarkup(BYTE nCharisma, WORD nReputation, LONG& nPrice) const;
    int GetRaiseDeadCost(const CDerivedStats& stats) const;
    int GetReputationTextRef(WORD nReputation) const;
    BOOL IsItemInAbilityTable(const CResRef& item) const;
    int GetItemExclusion(const CResRef& item) const;
    int GetItemAbilityTooltip(const CString& sItem, int nAbility) const;
    int GetSoundSetEntry(CString& sSuffix, BYTE nSlot) const;
    int GetCharacterSoundRef(const CString& sVoice, int nEntry) const;
    // "FATIGMOD" row n, column 0; the table's default for a level it has no row for.
    int GetFatigueModifier(int nLevel) const;
    int GetSoundChannelValue(int nChannel) const;
    float GetReverbScale(int nChannel, int nEnvironment) const;
    // The row read; 0 leaving the settings when "REVERB" has no rows.
    int GetReverbSettings(CReverbSettings& settings, int nIndex) const;
    LONG GetLoadingHintRef(int nRow) const;
    // The number of hints minus 1 (-1 without hints).
    int GetLoadingHintCount() const { return m_aTables[TABLE_LOADHINT].GetHeight() - 1; }
    int GetQuickWeaponSlotCount(BYTE nClass) const { return 8; }

    // Random treasure: FALSE when the name is no row of the table in use (unchanged) or the
    // pick is empty (the name becomes empty). Stops after CRULETABLES_MAX_TREASURE_DEPTH rows.
    BOOL ResolveRandomTreasure(CString& sName) const;
    CString UpgradeItemName(const CString& sRow, const CString& sCell) const;

    // A numeric key as the tables name it: "%d".
    static CString FormatKey(int n);

private:
    const C2daTable& T(Table nTable) const { return m_aTables[nTable]; }
    // The text id in nColumn of the first row whose column 0 scans as nId; -1 for none or 0.
    static int FindListText(const C2daTable& table, int nId, int nColumn);
    BOOL ResolveRandomTreasure(CString& sName, int nDepth) const;
    const C2daTable* GetSavingThrowTable(BYTE nClass) const;
    const C2daTable* GetHitPointTable(BYTE nClass) const;
    // The score a class casts by; FALSE (score 0) for a class that does not cast.
    static BOOL GetCastingScore(BYTE nClass, const CDerivedStats& stats, int& nScore);

    C2daTable m_aTables[TABLE_COUNT];
    CIdsTable m_aIds[IDS_COUNT];
};

// CGameSprite.h — a creature. For now the state other parts of the game read and write,
// kept as plain members; loading, movement, drawing, equipment and the creature's own AI
// come with the creatures themselves.
#pragma once
#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/creatures/CGameSpriteFootprint.h"
#include "Tarsen/creatures/CGameSpriteSentState.h"
#include "Tarsen/creatures/CGameStatsSprite.h"
#include "Tarsen/creatures/CMarker.h"
#include "Tarsen/creatures/CPendingEffectList.h"
#include "Tarsen/creatures/CQuickButtonData.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "Tarsen/effects/CTimedObjectList.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"
#include "platform/CCriticalSection.h"
#include "Tarsen/animations/CRenderFlags.h"
#include "Tarsen/projectiles/CParticleEmitter.h"

constexpr int CGAMESPRITE_LOCAL_VARIABLES = 16; // grows by doubling
constexpr int CGAMESPRITE_ACTOR_BYTES = 272;    // its actor record in an area file
constexpr LONG CGAMESPRITE_POSITION_MARGIN = 100; // how far outside its area a saved creature may stand
constexpr DWORD CGAMESPRITE_LOCATION_BYTES = 128;  // its location record at most

class CByteWriter;
class CGameAnimationType;
class CGameEffect;
class CItem;
class CRuleTables;
class CScript;
class CMemINI;
class CMemINIEntry;
class COrvGame;
class CSearchRequest;
class CVidMode;
class CUIControlBase;
class CSpell;
class CProjectile;

// Derived-state flags.
constexpr DWORD CGAMESPRITE_STATE_DEAD = 0x800;
constexpr DWORD CGAMESPRITE_STATE_INVISIBLE = 0x10;
constexpr DWORD CGAMESPRITE_STATE_PANIC = 0x4;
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
// Derived flags its effects set.
constexpr DWORD CGAMESPRITE_DERIVED_HELPLESS = 1u << 19;     // it may not act
constexpr DWORD CGAMESPRITE_DERIVED_EFFECT_FILTER = 1u << 21; // only a few effects reach it

// A spell laid on the creature as its effects recorded it: the spell, the resource named, the
// caster level and the point aimed at.
struct CGameSpriteCasterRecord {
    CResRef m_parentResource;
    CResRef m_resource;
    DWORD m_nCasterLevel = 0;
    POINT m_ptTarget{0, 0};
};

constexpr int CGAMESPRITE_FEAT_NUMFEATS = 75;
constexpr int CGAMESPRITE_SKILL_NUMSKILLS = 16;
constexpr int CGAMESPRITE_FEAT_MAX_ARMOR_PROFICIENCY_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_ARMORED_ARCANA_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_CLEAVE_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_MAX_WEAPON_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_EXTRA_RAGE_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_EXTRA_SHAPESHIFTING_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_EXTRA_SMITING_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_EXTRA_TURNING_UPGRADE = 3;
constexpr int CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_ENCHANTMENT_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_EVOCATION_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_NECROMANCY_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_MAX_SPELL_FOCUS_TRANSMUTATION_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_MAX_SPELL_PENETRATION_UPGRADE = 2;
constexpr int CGAMESPRITE_FEAT_TOUGHNESS_MAX_LEVEL = 5;
constexpr int CGAMESPRITE_FEAT_RANK_BYTES = 26;
constexpr DWORD CGAMESPRITE_TICKS_PER_HOUR = 4500;
constexpr DWORD CGAMESPRITE_TICKS_PER_DAY = 108000;
constexpr DWORD CGAMESPRITE_FLAG_CLEARED_ON_BUILD = 0x80000000; // in the base flags at 0x010
constexpr int MAX_HATED_RACES = 8;
constexpr LONG CGAMESPRITE_STORE_COUNT_LIMIT = 6;
constexpr BYTE CGAMESPRITE_RACE_LIST_END = 255;

// The creature file's header up to the end of its base statistics (0x000-0x383), kept byte
// for byte and addressed by file offset; the first 8 bytes (the signature) stay zero. The 892
// bytes from 0x008 are the creature's base statistics, and every live value kept there is read
// and written through these offsets.
struct CCreatureFileBaseStats {
    static constexpr DWORD BLOCK_AT = 0x008;
    static constexpr DWORD BLOCK_BYTES = 892;
    static constexpr DWORD END = BLOCK_AT + BLOCK_BYTES; // 0x384

    static constexpr DWORD NAME = 0x008;
    static constexpr DWORD SHORT_NAME = 0x00c;
    static constexpr DWORD FLAGS = 0x010;
    static constexpr DWORD STAT45 = 0x01c;
    static constexpr DWORD STATE_FLAGS = 0x020;
    static constexpr DWORD INTOXICATION = 0x066;     // statistic 31
    static constexpr DWORD HIT_POINTS = 0x024;
    static constexpr DWORD MAX_HIT_POINTS = 0x026;
    static constexpr DWORD ANIMATION_ID = 0x028;
    static constexpr DWORD COLORS = 0x02c;           // seven colour indices
    static constexpr DWORD EFFECT_FORM = 0x033;      // 1: 264-byte effect records, 0: 48-byte
    static constexpr DWORD PORTRAIT = 0x034;
    static constexpr DWORD REPUTATION = 0x044;       // its own, outside the party
    static constexpr DWORD ARMOR_CLASS = 0x046;      // int16, the derived value plus 10
    static constexpr DWORD BASE_ATTACK = 0x050;
    static constexpr DWORD ATTACKS = 0x051;
    static constexpr DWORD SAVING_THROWS = 0x052;    // statistics 9-11, signed bytes
    static constexpr DWORD STATS_14 = 0x055;         // statistics 14-24, signed bytes
    static constexpr DWORD LEVEL_SUM = 0x08a;
    static constexpr DWORD CLASS_LEVELS = 0x08b;     // class c at 0x08a + c
    static constexpr DWORD SOUND_SET = 0x0ac;        // 64 string references
    static constexpr DWORD SCRIPT_LEVEL2 = 0x1ac;
    static constexpr DWORD SCRIPT_LEVEL1 = 0x1b4;
    static constexpr DWORD FEATS = 0x1c0;
    static constexpr DWORD FEAT_RANKS = 0x1d8;       // 26 bytes, the ranked feats' order
    static constexpr DWORD SKILL_RANKS = 0x218;      // skills 0-15, signed bytes
    static constexpr DWORD FEAT_EXTRA_SHAPESHIFTING = 0x1ee;
    static constexpr DWORD HARDEST_BYTE = 0x25a;     // raised by 10 in the hardest mode
    static constexpr DWORD HATED_RACES = 0x25b;      // eight, 255 none
    static constexpr DWORD SUBRACE = 0x263;
    static constexpr DWORD ABILITIES = 0x266;        // strength .. charisma, six bytes
    static constexpr DWORD MORALE = 0x26c;
    static constexpr DWORD MORALE_BREAK = 0x26d;     // statistic 46
    static constexpr DWORD MORALE_RECOVERY = 0x26e;  // statistic 47, uint16
    static constexpr DWORD KIT = 0x270;              // statistic 89
    static constexpr DWORD SCRIPT_LEVEL0 = 0x274;
    static constexpr DWORD SCRIPT_LEVEL3 = 0x27c;
    static constexpr DWORD SCRIPT_LEVEL4 = 0x284;
    static constexpr DWORD SCRIPT_LEVEL5 = 0x28c;
    static constexpr DWORD SCRIPT_LEVEL6 = 0x294;
    static constexpr DWORD INACTIVE = 0x29c;
    static constexpr DWORD DEATH_VARIABLE_SWITCH = 0x29d; // set <script name>_DEAD
    static constexpr DWORD KILL_COUNT_SWITCH = 0x29e;     // count KILL_<race>_CNT
    static constexpr DWORD DEATH_VARIABLE_1 = 0x2aa;      // 32 characters each
    static constexpr DWORD DEATH_VARIABLE_2 = 0x2ca;      // "first:second" or one name
    static constexpr DWORD START_RECORDED = 0x2ea;        // 0 until its first area
    static constexpr DWORD START_X = 0x2ec;          // 16-bit each, the start location
    static constexpr DWORD START_Y = 0x2ee;
    static constexpr DWORD START_FACING = 0x2f0;
    static constexpr DWORD SUMMON_SLOT = 0x2f1;      // 1-6, 0 none; taken by the summon table
    static constexpr DWORD SUMMONERS = 0x2f9;        // six bytes: 1 where it summoned that entry
    static constexpr DWORD SUMMON_FLAG = 0x2ff;      // the entry's kind
    static constexpr DWORD REMOVE_ON_UPDATE = 0x300;
    static constexpr DWORD STRENGTHENED = 0x303;     // bit 0: the hardest mode was applied
    static constexpr DWORD TARGETABLE = 0x304;       // bit 0 cleared at every load

    BYTE m_aBytes[END] = {};

    BYTE U8(DWORD nAt) const { return m_aBytes[nAt]; }
    WORD U16(DWORD nAt) const { return (WORD)(m_aBytes[nAt] | (m_aBytes[nAt + 1] << 8)); }
    DWORD U32(DWORD nAt) const;
    void SetU8(DWORD nAt, BYTE n) { m_aBytes[nAt] = n; }
    void SetU16(DWORD nAt, WORD n);
    void SetU32(DWORD nAt, DWORD n);
    CResRef GetResRef(DWORD nAt) const { return CResRef(m_aBytes + nAt); }
    void SetResRef(DWORD nAt, const CResRef& resRef) { resRef.CopyToResRef(m_aBytes + nAt); }
    void Clear() { memset(m_aBytes, 0, sizeof(m_aBytes)); }

    DWORD GetFlags() const { return U32(FLAGS); }
    void SetFlags(DWORD dw) { SetU32(FLAGS, dw); }
    DWORD GetStateFlags() const { return U32(STATE_FLAGS); }
    void SetStateFlags(DWORD dw) { SetU32(STATE_FLAGS, dw); }
    // Class 1-11.
    BYTE GetClassLevel(BYTE nClass) const { return m_aBytes[LEVEL_SUM + nClass]; }
    void SetClassLevel(BYTE nClass, BYTE nLevel) { m_aBytes[LEVEL_SUM + nClass] = nLevel; }
    BYTE GetFeatExtraShapeshifting() const { return m_aBytes[FEAT_EXTRA_SHAPESHIFTING]; }
    const BYTE* GetHatedRaces() const { return m_aBytes + HATED_RACES; }
    BYTE* GetHatedRaces() { return m_aBytes + HATED_RACES; }
};

// What a level-up compares against: the base statistics and the feats before it.
struct CGameSpriteLevelCopy {
    CCreatureFileBaseStats m_baseStats;
    std::bitset<CGAMESPRITE_FEAT_NUMFEATS> m_feats;
    BYTE m_aFeatValues[CGAMESPRITE_FEAT_NUMFEATS] = {};
};

constexpr int CGAMESPRITE_NUM_QUICK_WEAPONS = 8;
constexpr int CGAMESPRITE_FEAT_USE_LEVELS = 5;
constexpr int MAX_SELECTABLE_FEAT_USE_LEVELS = 5;
// How often a racial ability table's row gives its ability at most: the count is a table cell.
constexpr LONG CGAMESPRITE_MAX_RACIAL_ABILITY_COUNT = 100;

class CUIControlTextDisplay;
struct CGameSpriteFeedbackKind;

class CGameSprite : public CGameAIBase {
public:
    // Sound and path trimming (CGameSprite_SoundPath.cpp). Plays the wave at the creature here
    // and on every other machine; an empty name plays nothing here but is still sent.
    void PlaySound(const CResRef& sound);
    // Shortens the path (cells, the goal last) so that the walker stops nUnits x 3 cells short
    // of the goal; the stop point in pixels. nPath and the last cell may change. Fewer than two
    // cells (a path from a peer may be anything) give the goal's point and bTooShort 1.
    POINT TrimPathEnd(LONG* pPath, WORD& nPath, SHORT nUnits, BYTE& bTooShort);
    DWORD m_bMoveNotice1Shown = 0; // the feedback of kinds 14 and 15 shown in this action
    DWORD m_bMoveNotice2Shown = 0;

    // Class levels, feats and skills (CGameSprite_Feats.cpp). Classes are 1-11, feats 0-74,
    // skills 0-15: a number outside them is our caller's bug and asserts. The base values are
    // those of the creature file; current ones those of m_derivedStats.
    int GetBaseClassLevel(BYTE nClass) const;
    // The level sum follows the change.
    void SetBaseClassLevel(BYTE nClass, BYTE nLevel);
    BOOL HasBaseClass(BYTE nClass) const;
    // Whether the class mask of its object type holds any bit of the mask.
    BOOL HasClassInMask(DWORD dwMask) const;
    // Rank 0 or less takes the feat away; a ranked feat keeps its rank (at most its limit).
    // The base statistics' feat words and rank bytes follow, so a save keeps them.
    void SetFeat(DWORD nFeat, int nRank);
    // 0 without the feat, its rank for a ranked feat, else 1.
    int GetFeatValue(DWORD nFeat) const;
    static int GetFeatMaxValue(DWORD nFeat);
    // With bBase the abilities come from the base statistics, else from the current ones;
    // levels, the base attack bonus and skill ranks are always the base ones.
    BOOL MeetsFeatPrerequisites(DWORD nFeat, BOOL bBase) const;
    // Held, and its prerequisites met now.
    BOOL HasFeat(DWORD nFeat) const;
    // Whether it may take the feat or raise it a rank now; bCheck tests the prerequisites of
    // unranked feats too.
    BOOL IsFeatSelectable(DWORD nFeat, BOOL bCheck) const;
    int GetFeatsToChoose(BYTE nClass) const;
    void SetSkillRank(DWORD nSkill, int nRank);
    int GetSkillRank(DWORD nSkill) const;
    int GetSkillBonus(DWORD nSkill);
    // 1 for a class skill, 2 cross-class, 0 when it cannot be raised now.
    int GetSkillCost(DWORD nSkill, BYTE nClass) const;
    int GetSkillPointsPerLevel(BYTE nClass) const;
    // The current level sum plus its race's adjustment (and m_nLevelAdjustment).
    int GetEffectiveLevel() const;
    // Its race's favoured class; dwKit the kit bits it needs besides (0 none). Bad creature
    // data (no gender where it decides, a race without one) are reported and take the best
    // class.
    BYTE GetRacialFavoredClass(DWORD& dwKit) const;
    // The experience penalty of its classes in percent, 0-100.
    int GetMulticlassPenalty() const;
    // One line per feat held, one per skill with a value, appended to the text display.
    void AddFeatsText(CUIControlTextDisplay* pText) const;
    void AddSkillsText(CUIControlTextDisplay* pText) const;
    // The message-log line of a saving throw of type 4, 8 or 16, for every machine.
    void DisplaySaveFeedback(int nType, BOOL bSucceeded, int nRoll, int nBonus, const CString& sExtra);
    // One colour over every range, replayed when the animation is built anew.
    void SetColorRangeAll(BYTE nColor);
    // The creature file's feat words, rank bytes and skill ranks into its feats and skills,
    // each held to its limits (a value past one is reported).
    void LoadFeatsFromBaseStats();

private:
    // Roll feedback's pieces.
    CString FetchFeedbackText(DWORD nStrref, BOOL bWithSound);
    void ShowFeedbackLine(int nRoute, DWORD nStrref, const CString& sText);
    CString FormatRollLine(DWORD nPrefixRef, BOOL bPrefixSound, BOOL bSpaceAfterPrefix, int nRoll, int nModifier,
                           int nOffHand, int nAttack);
    void ShowRollFeedbackKind(int nKind, const CGameSpriteFeedbackKind& kind, int v1, int v2, int v3, DWORD nStrref,
                              int v4, int v5);
    // Steps 4 on of SpellWouldAffect, the spell demanded by the caller.
    BOOL SpellWouldAffectDemanded(CSpell& spell, CGameSprite& target);

public:
    BOOL m_bColorsChanged = FALSE;
    std::vector<std::pair<BYTE, BYTE>> m_appliedColorRanges; // (range, colour); 0xFF every range

    CGameSprite();
    ~CGameSprite() override;

    // What Create reports.
    enum : BYTE { CREATE_OK = 0, CREATE_REFUSED_DATA = 1, CREATE_TABLE_FULL = 2 };

    // A creature built from creature data owned by the caller (neither kept nor freed), with
    // the fields of its area placement, and entered in the game's object table. Null with the
    // status CREATE_REFUSED_DATA (and its reason logged and given) for data that are no valid
    // creature, CREATE_TABLE_FULL when the table takes no more objects: nothing half-built is
    // left behind. It stands in no area yet. Yields three times while it builds.
    static CGameSprite* Create(const BYTE* pData, DWORD nSize, BOOL bNoStrengthening, WORD nPlacementKind,
                               LONG nRemovalTick, WORD nPlacementValue1, WORD nPlacementValue2, DWORD dwScheduleHours,
                               LONG nHomeX, LONG nHomeY, SHORT nFacing, BYTE& nStatus, CString* psReason = nullptr);
    // The same from a creature resource, as a new creature at (x, y) with the facing: null
    // when the resource cannot be had or its data are refused.
    static CGameSprite* CreateFromResource(const CResRef& resource, LONG x, LONG y, SHORT nFacing);
    // How long each of the three construction yields sleeps (ms); 10 in the game.
    static DWORD s_nConstructionYield;

    // CGameSprite_File.cpp. Fills the creature from creature data ("CRE V2.2", or the older
    // "CRE V9.2", "CRE V2.0" and "CRE V2.1", upgraded first in copies by the game object);
    // FALSE with the reason for data that are no valid creature, which leave the creature
    // reset. The caller's bytes are only read.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize, SHORT nFacing, BOOL bNoStrengthening, CString& sReason);
    // The creature's data as "CRE V2.2" with its facing. bSaveAll stores every effect and the
    // local variables (as effects of opcode 187), else only effects of timing mode 9;
    // bEquipAll goes to the equipment's Save. Then every effect of opcode 186 is dropped.
    void Marshal(std::vector<BYTE>& aData, SHORT& nFacing, BOOL bSaveAll, BOOL bEquipAll);
    // The same bytes, changing nothing of the creature.
    void MarshalCopy(std::vector<BYTE>& aData, BOOL bSaveAll, BOOL bEquipAll) const;
    // Empties what the reader fills: spell lists, equipment (unequipping with bUnequip), base
    // statistics and both effect lists.
    void Reset(BOOL bUnequip);
    // The scripts of levels 0-6 from the names in the base statistics.
    void LoadScripts();

    // The actor record's remaining fields: flags (0x2 and 0x4 set flag bits 0x10000 and
    // 0x20000, 0x8 bit 0x8000 and allegiance 200), talk counter, dialogue and script names.
    void ReadActorRecord(const BYTE* pRecord);
    // The size of its data as an area stores them (the full save); the bytes are kept for
    // WriteCreatureData, which follows in the same save.
    DWORD GetStoredSize() const;
    // Its actor record (272 bytes) with its data stored in the area at nDataOffset, the
    // position kept within the margin of the area's size; then its data.
    void WriteActorRecord(CByteWriter& writer, DWORD nDataOffset) const;
    void WriteCreatureData(CByteWriter& writer) const;
    // Placed in the area at the point, facing so; the caller finds the point room.
    void MoveIntoArea(CGameArea* pArea, const POINT& pt, BYTE nFacing);
    // Takes ownership of the effect: opcode 150, and behind the effect filter all but a few,
    // are deleted; the others meet the acceptance check with its five rolls (CGameEffect::
    // CheckAdd), which bNoSave overrides. List 2, and any effect of timing mode 2, go to the
    // while-equipped list, the others to the timed list.
    void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply) override;
    // Takes that effect object out of its equipped and timed lists and deletes it; FALSE when
    // neither holds it.
    BOOL RemoveEffect(CGameEffect* pEffect);

    // Its local variables (scope LOCALS); owned by the creature.
    CGameVariableArray* GetLocalVariables() { return m_pLocalVariables; }

    // TRUE while it is not dead.
    BOOL IsActive() const { return (m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0; }
    // Whether it may take part in a dialogue now: not leaving its area, alive (unless
    // bIgnoreDeathStates) and not kept from speaking (unless bIgnoreState0x1000).
    BOOL CanDialog(BOOL bIgnoreDeathStates, BOOL bIgnoreState0x1000) const;
    // Whether searches for an object that sees invisible creatures (bSeeInvisible), or for one
    // that does not, find it: only an invisible creature whose base byte 0x304 has bit 0 clear
    // is hidden.
    BOOL IsTargetable(BOOL bSeeInvisible) const
    {
        return bSeeInvisible || (m_derivedStateFlags & CGAMESPRITE_STATE_INVISIBLE) == 0 ||
               (m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & 1) != 0;
    }
    // While it runs action 8, 137 or 198, or while its see-invisible flag is set.
    BOOL CanSeeInvisible() override;
    // Its animation's personal space: the radius class its footprint and passability use,
    // taken from each animation it is given.
    BYTE GetPersonalSpace() const { return m_nPersonalSpace; }
    // The live selector becomes the type; with bSetBase the kept one too, with bSetDefault
    // the one it is reset to.
    virtual void SetTypeAI(const CAIObjectType& typeAI, BOOL bSetBase, BOOL bSetDefault);
    // The kept General goes into the live and the default selector.
    virtual void RestoreGeneral();
    // The live selector becomes the default one; the kept one too, but for its own General.
    virtual void ResetTypeAI();
    // Hit tests over the animation's box at its position: IsOver needs it present, alive,
    // not inactive and, when invisible and hostile, targetable; right and bottom edges miss.
    // IsInRect widens the rectangle by one pixel right and down.
    BOOL IsOver(const POINT& pt) override;
    // Its marker on the area map (CGameSprite_MapMarker.cpp): an ellipse around the position
    // (area units) turned into picture pixels (x 4 / 32, times nScale) at ptImage on the
    // screen, sized by its personal space, in its selection colour (brighter while selected),
    // pulsing over 20 ticks while highlighted; nothing for a creature not shown. Main thread.
    void DrawMapMarker(const RECT& rClip, const POINT& ptImage, const POINT& ptArea, int nScale, BOOL bHighlighted,
                       BOOL bSelected);
    // In a session, while the area map screen is active, a party member's step tells the map
    // that its marker moved. Update thread.
    void NoteMapMarkerMoved();
    BOOL IsInRect(const RECT& rect) override;
    // In the front list (or in the derived state's bit 0), in an area, at x and y >= 0.
    BOOL IsInArea() override;
    LONG GetTargetId() override { return m_targetId; }
    const BYTE* GetTerrainTable() override { return m_terrainTable; }
    const BYTE* GetVisibleTerrainTable() override { return m_visibleTerrainTable; }
    // Present while scheduled, active and available.
    BOOL IsPresent() const { return m_bScheduled && m_bActive && m_bAvailable; }
    // Its update tick: the object's mask decides; then the throttle counter steps unless
    // something keeps the creature on full updates.
    BOOL ShouldUpdate(BOOL bActive, DWORD nTick) override;
    // Whether its current frame, where it stands, meets its area's view.
    BOOL IsFrameInView();
    // Levels 0-6; the name goes into the base statistics (0, 3-6) or m_level2ScriptRef (2).
    void SetScript(SHORT nLevel, CScript* pScript) override;
    // 1 while it is in a store; the game's count of creatures in a store follows.
    void SetInStore(DWORD nInStore, BOOL bLeaveScreen);
    // Attack (0) and shoot (8) need a selected weapon ability, else 7 (the game's area test)
    // or 6.
    void CheckAttackSequence(WORD& nSequence);
    // The hardest-mode strengthening (placement kind 2, or hostile); once in a creature's
    // stored life. TRUE when applied.
    BOOL ApplyHardestMode();
    // Four-direction animations stand on the nearest multiple of 4.
    static SHORT RoundFacingToFour(SHORT nFacing) { return (SHORT)((((nFacing + 2) / 4) * 4) & 15); }
    // Its name: its own when it has one, else the text of its name strref.
    CString GetName() const;
    // The colour its name is shown in: the game's name colour of its colour index.
    COLORREF GetNameColor() const;

    DWORD GetKit() const { return m_derivedStats.m_nKit; }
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
    // Whether the point is within the range of the ability the caster level selects; FALSE
    // when no ability is reached (CGameSprite_Rest.cpp).
    BOOL IsInSpellRange(CSpell* pSpell, const POINT& pt, BYTE nClass, DWORD dwKit);
    // The steps of Rest: the class and domain lists to full, and the items whose abilities
    // recharge on rest; each refreshes the quick buttons by the uses gained.
    void RestoreClassSpells();
    void RestoreDomainSpells();
    void RechargeItems();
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
    // Whether a spell of school 1-9 is its own: the kit word holds the school's bit. FALSE for
    // any other school value (a spell file's byte).
    BOOL IsSpecialistSchool(BYTE nSchool) const;
    // The level it casts the spell at as nClass (0: its best casting class) with the kit mask
    // (CGameSprite_SpellChecks.cpp); a spell that cannot be had counts as none: level 1 with
    // class and kit 0.
    int GetCasterLevel(const CResRef& spell, BYTE nClass, DWORD dwKit) const;
    int GetCasterLevel(CSpell* pSpell, BYTE nClass, DWORD dwKit) const;
    // Whether the pair admits a spell at all, and whether the spell of that id would do the
    // target anything it has not already got. nFlags takes no part.
    BOOL CanCastOnTarget(CGameSprite* pTarget, int nFlags);
    BOOL SpellWouldAffect(CGameSprite* pTarget, int nSpellId, int nFlags);
    SHORT m_reputationValue = 0;     // its happiness with the party's reputation ("HAPPY")
    BYTE m_bReputationValueSet = 0;
    // CGameSprite_Queries.cpp.
    // The slot of the n-th item of that name (from 0, slots ascending), -1 when none; with
    // bFirst18 only slots 0-17.
    SHORT FindItemSlot(const CResRef& item, int n, BOOL bFirst18) const;
    // Items of that name: a stack counts its size, anything else 1; saturates at 0xFFFF.
    WORD CountItems(const CResRef& item) const;
    DWORD GetTotalItemWeight() const;
    // Occupied pack slots 18-41, of 24.
    void GetPackUsage(int& nCount, int& nSize) const;
    // The slot of the bag in which the n-th item of that name lies (n below 1 counts as 1),
    // -1 when none.
    SHORT FindItemInBags(const CResRef& item, int n, BOOL bFlag) const;
    // Up to nCount items out of the bag in nBagSlot, or with -1 out of the bags in slot order;
    // the number removed.
    WORD RemoveItemsFromBags(const CResRef& item, int nCount, SHORT nBagSlot);
    // The first such item out of a bag, the caller's; null when none.
    CItem* TakeItemFromBags(const CResRef& item);
    // Whether a slot holds a bag or an item of item flag 0x800.
    BOOL HasContainerOrFlaggedItem() const;
    BYTE GetLevel() const { return m_derivedStats.m_nLevel; }
    // The first free hated-race slot, 8 when none is.
    int GetNextHatedRacesSlot() const;
    static const char* GetRaceName(BYTE nRace);
    // Creatures in a store now, kept within 0 .. CGAMESPRITE_STORE_COUNT_LIMIT.
    static LONG s_nInStore;
    CGameSpriteEquipment* GetEquipment() { return &m_equipment; }
    // Selecting and unselecting the creature puts it into and takes it out of the game's
    // selection group, with a reticle request on the creature it targets (CGameSprite_Pointer.cpp).
    // Update thread.
    void Select();
    void Unselect();
    // A line of that kind for the player (256: the creature announces itself), spoken by the
    // creature in its colour on the world screen's message log; only a party member, a
    // familiar or a party summon speaks, and a kind without a line shows nothing.
    void DisplayFeedback(int nKind);
    // A line of its sound set of that kind 1-16 (11 acknowledges a move order), in
    // CGameSprite_Speech.cpp; m_nLastSoundSetKind and m_nSoundSetPlays count what was asked.
    void PlaySoundSetString(int nKind, BOOL bShowText, BOOL bSpeakingTime, BOOL bForce);
    // The copied leader paths and their counts, emptied.
    void ClearPendingLists()
    {
        m_aPendingPaths.clear();
        m_aPendingPathCounts.clear();
    }
    // Roll feedback (CGameSprite_Feedback.cpp): a line of kind 1-93 for the player, gated by
    // the "Effect Text Level" option, with up to five numbers (16-bit, widened with their sign)
    // and a string reference. m_nLastRollFeedback, m_nLastRollFeedbackRef and
    // m_nRollFeedbackShown count what was asked, shown or not.
    void DisplayRollFeedback(int nKind, int nValue1, int nValue2, int nValue3, DWORD nStrref, int nValue4,
                             int nValue5);
    // Test hook: the "EnableRollFeedback" setting is read again at the next skill-check line.
    static void ResetRollFeedbackSetting();

    // Casting, items and gold as the scripted actions use them.
    // What runs before an item leaves its slot: the item takes its equipping effects and look
    // off; the selected weapon, or the launcher serving it, goes with the other through the
    // selection of the fist, which the caller replaces by the best weapon once the slot is
    // empty. An empty slot or one out of range changes nothing.
    void EquipItemInSlot(int nSlot);
    // Clears the quick buttons that use ability nAbility (0-2) of the item in nSlot: the item
    // leaves the slot. In CGameSprite_Buttons.cpp.
    void UpdateQuickSpell(int nSlot, int nAbility);
    // The first empty slot in nFirst..nLast (searched downwards when nFirst > nLast); -1 when none.
    int FindEmptySlot(int nFirst, int nLast) const;
    // Takes ownership; a slot already held or out of range refuses it (FALSE, caller keeps it).
    BOOL PlaceItem(CItem* pItem, int nSlot);

    // Takes the named special items from it before a script kills it. No rule names those
    // items (the six that its leaving the game takes off are another matter), so it takes none.
    void RemoveSpecialItems() {}
    SHORT m_nRecordFacing = 0;     // the facing its record keeps

    SHORT m_nAttackSequence = 0;   // the sequence of its current attack or cast
    DWORD m_nGoldBase = 0;         // its own gold; both fields change together
    DWORD m_nGold = 0;
    WORD m_nStateValue = 0;        // what waits on it compare
    DWORD m_nSecondNameStrref = (DWORD)-1;
    DWORD m_dwRecordFlags = 0;     // 0x800: marked for export and re-equipping
    DWORD m_dwCreatureFlags = 0;   // 0x2000 set and cleared by scripts

    // Equipping (CGameSprite_Equip.cpp). Worn are slots 0-8, the selected weapon with the
    // launcher of its ability, and the current set's off hand while the selected weapon or that
    // launcher is the set's main hand; the item itself puts on its look and effects.
    void EquipSlot(int nSlot);        // slots 0-8 only
    int UnequipSlot(int nSlot);       // the slot
    void EquipAll(BOOL bAppearanceOnly);
    void UnequipAll(BOOL bAppearanceOnly);
    // Every worn item takes its effects and look off and puts them on again.
    void ReequipAllItems();
    // The item in a slot 0-50, when there is one, puts itself on or takes itself off.
    void EquipItemAt(int nSlot, BOOL bAppearanceOnly);
    void UnequipItemAt(int nSlot, BOOL bRefresh, BOOL bAppearanceOnly);
    // The launcher serving a ranged ability (type 2) and its slot: the current main hand first,
    // then slots 43-50; null when none.
    CItem* GetLauncher(const BYTE* pAbility, int& nSlot);
    int FindLauncherSlot(int nSlot, int nAbility);
    BOOL HasLauncher(const BYTE* pAbility, CItem* pLauncher);
    // Adds the "WSPECIAL" bonuses of the weapons in hand to statistics 86 and 87.
    void ApplyWeaponSpecialization();
    // Weapon choice (CGameSprite_Weapons.cpp). The one way the selection changes: the old
    // weapon and its launcher come off, the slot and ability become the selection and go on
    // with their launcher; a launcher selects the first ammunition it shoots. bRefuseIfFixed
    // refuses to leave a weapon of item flag 0x10 (roll feedback 12). A selection that cannot
    // be worn goes back to the old one with bRevertOnFailure, else to the fist, and a fist
    // that is missing is made again.
    void SelectWeapon(int nSlot, int nAbility, BOOL bRefuseIfFixed, BOOL bRevertOnFailure);
    // Set by a caller that has already taken the selected weapon off: the next selection does
    // not take it off again.
    BOOL m_bSelectedWeaponOff = FALSE;
    // The fullest stack of ammunition in slots 11-14 that the launcher shoots becomes the
    // selection (-1); with none, bFallBack selects the best weapon (-1), else -2.
    SHORT SelectAmmunition(CItem* pLauncher, BOOL bFallBack);
    // FALSE, marking the item identified, when the selected weapon (unless bSkipSelected) or
    // the off hand of a selected set's main hand cannot be taken off (item flag 0x10).
    BOOL CanUnequipWeapon(BOOL bSkipSelected);
    // The named item of the current action puts itself on (m_nParam1 non-zero) or takes
    // itself off; -2 when the creature has none.
    SHORT EquipItemByName();
    // The rank of the weapon feat of the item's type: 1 for unarmed (0, 28), 0 without one.
    int GetWeaponProficiency(CItem* pItem);
    // Weapon sets (CGameSprite_WeaponSets.cpp). A set above 3 (saves and messages carry one) is
    // reported and changes nothing.
    void SetWeaponSet(BYTE nSet);
    int GetOffHandSlot() const { return 44 + 2 * m_selectedWeaponSet; }
    // FALSE while the main hand holds a two-handed item, or an item beside a filled off hand.
    BOOL HasFreeHand();
    void BuildQuickWeaponButtons();
    // The button shown for quick weapon n (0-7).
    void GetQuickWeaponButton(int nButton, CQuickButtonData& button);
    // The buttons of a slot's item for its abilities at the location (1: weapons), all of them
    // (-1; an item of type 11 only its first) or the one given, the caller's. Slot 42 stands
    // in for the weapon slots while it holds an item; a launcher's own ability lists one button
    // per usable ammunition ability in slots 11-14 (CGameSprite_Buttons.cpp).
    std::vector<CQuickButtonData> GetItemAbilityButtons(int nSlot, int nLocation, int nAbility);
    // The effects of a weapon's ability (and its launcher's ability 0) as they strike: those for
    // the struck target go into aTargets (the caller's), the rest where their target codes say.
    void ApplyItemAbilityEffects(std::vector<CGameEffect*>& aTargets, CItem* pWeapon, int nAbility,
                                 const POINT& ptTarget);
    // Armour class and penalties (CGameSprite_Armor.cpp); percentages 0-100, penalties 0 or less.
    int GetArmorClass();
    int GetArmorClassWithoutPart1();
    int GetDexterityACBonus();
    int GetMonkACBonus();
    int CapByArmor(int nValue);
    int GetArmorProficiencyPenalty();
    int GetOffHandPenalty();
    int GetArmorSpellFailure();
    int GetShieldSpellFailure();
    int GetArcaneSpellFailure();
    int GetDivineSpellFailure();
    // TRUE when the spell fails: a roll below the failure value.
    BOOL CheckArcaneSpellFailure(WORD nRoll);
    BOOL CheckDivineSpellFailure(WORD nRoll);
    BOOL IsWearingArmorType(BYTE nKind);
    // Level values (CGameSprite_Levels.cpp).
    void UpdateLevelValues();
    int GetTurnUndeadLevel() const;
    int GetBackstabValue();
    int GetLayOnHandsPoints();
    int GetNumQuickWeaponButtons() const { return 8; }
    BOOL CheckMorale();
    void AddSpecialAbility(const CResRef& resRef, BOOL bFeedback);
    void RemoveSpecialAbility(const CResRef& resRef);
    // Lays its state flags onto its animation; once, at construction.
    void ApplyStateLook();
    // Racial innate abilities: the rules name no racial list, so there is nothing to add.
    void AddRacialInnateSpells() {}
    // A quick button's uses of a spell moved by nDelta: the quick buttons of (kind, spell,
    // class, level, kit) as UpdateQuickSpell below.
    void UpdateQuickSpell(int nKind, const CResRef& spell, BYTE nClass, BYTE nLevel, DWORD nKitIndex, int nDelta,
                          BOOL bClear, BOOL bRemoveWhenOut);
    // Level-up (CGameSprite_LevelUp.cpp): what the new levels and feats bring, against a copy
    // taken before the level-up wrote the new values.
    CGameSpriteLevelCopy CopyForLevelUp() const;
    void ApplyLevelUp(const CGameSpriteLevelCopy& old, const CDerivedStats& oldDerived);
    void ApplyLevelUpExtra(const CGameSpriteLevelCopy&, const CDerivedStats&) {}
    void ApplyLevelGains(const CDerivedStats& oldDerived, BOOL bFeedback);
    void ApplyClassAbilities(BYTE nClass, int nGained, BOOL bFeedback);
    void ApplyRacialAbilities();
    // The racial flags of the base statistics (and a race's own armour class) from the race
    // and subrace of its own selector; a pair the rules do not define is reported.
    void SetRacialFlags();
    // The unarmed-strike item of its monk level (or "00FIST" for a creature that is no monk).
    void SetMonkFist();
    void UpdateNumberOfAttacks();
    int GetFeatUseLevel(DWORD nFeat) const;
    void SetFeatUseLevel(DWORD nFeat, int nValue);
    void ApplyFeatUseLevels();
    // The spell's effects at its own level (at least the first ability's) on itself through
    // its intake, the spell their parent.
    void ApplySpellToSelf(const CResRef& spell);

    CQuickButtonData m_quickWeapons[CGAMESPRITE_NUM_QUICK_WEAPONS];
    BYTE m_quickButtonBytes[CGAMESPRITE_NUM_QUICK_WEAPONS] = {}; // the ammunition slot last used, or 0
    LONG m_featUseLevels[CGAMESPRITE_FEAT_USE_LEVELS] = {};      // feats 19, 47, 5, 27, 49
    BOOL m_bLevelUpAvailable = FALSE;
    BOOL m_bEquipping = FALSE;       // set while an item puts itself on
    LONG m_nHitPointThreshold = 0;   // raised to its hit points by the level values
    DWORD m_nLastRollFeedbackRef = 0;
    DWORD m_nRollFeedbackShown = 0;

    // Action-bar buttons (CGameSprite_Buttons.cpp). Lists are the caller's; an item or spell
    // whose resource cannot be demanded gives no button.
    // A quick-item button for the slot's ability; out stays as it is for slot or ability -1,
    // an empty slot, a missing ability, a launcher's own ability or a ranged one without launcher.
    void BuildItemButton(int nSlot, int nAbility, CQuickButtonData& out);
    // The button of the weapon and ability last chosen (m_aSelectedWeaponCopy); "NOICON" on the
    // fist's place when that slot is empty. Name and target type of out are left as they are.
    void GetSelectedWeaponButton(CQuickButtonData& out);
    // The creature keeps no custom buttons of its own: always an empty list.
    std::vector<CQuickButtonData> GetCustomButtons() { return {}; }
    // Quick weapon n (0-7) from the item in slot 43 + n and the ability the button keeps.
    void BuildQuickWeaponButton(int nButton, CQuickButtonData& out);
    // Every usable quick-item ability (location 3) of the worn items; with bFirstOnly the first.
    std::vector<CQuickButtonData> GetQuickItemButtons(BOOL bFirstOnly);
    // The item in quick item n's slot (0-2), null when none.
    CItem* GetQuickItem(int nButton);
    // Quick item n's names follow its item's current name (it may have become identified).
    void UpdateQuickItemButton(int nButton);
    // A button of kind 1 (class or domain spell), 2 (innate), 3 (song) or 4 (shape) for the
    // spell; out stays as it is for an empty name, a spell outside the kind's master list (a
    // record from a save or a peer may name one), a kind outside 1-4 or no usable ability.
    void BuildSpellButton(const CResRef& spell, int nKind, CQuickButtonData& out, BYTE nClass, BYTE nLevel,
                          SHORT nKitIndex);
    // Whether the casting ability of the class (charisma 2, 10; wisdom 3, 4, 7, 8; intelligence
    // 11) reaches the spell's level index + 11; FALSE for other classes.
    BOOL HasCastingScore(BYTE nClass, DWORD dwKit, const CResRef& spell);
    // Adds nDelta (floored at 0) to every quick button using the ability and greys, enables or
    // clears it; only for a global creature or one of the game's selectable companions.
    void UpdateQuickSpell(const CQuickSlotRef& abilityId, int nDelta, BOOL bClear, BOOL bRemoveWhenOut);
    // Every quick slot's kind that is 0 from "QSLOTS" (row best class - 1, column slot).
    void InitQuickSlotKinds();
    // The spell buttons of the action bar's pages: the memorised spells of one casting class
    // (pool classes by their level's pool), the cleric's domain spells, innate abilities then
    // shapes, and songs. Hidden entries (bit 0 of the extra word) are never listed.
    std::vector<CQuickButtonData> GetClassSpellButtons(BYTE nClass);
    std::vector<CQuickButtonData> GetDomainSpellButtons(BYTE nClass, DWORD dwKit);
    std::vector<CQuickButtonData> GetInnateButtons();
    std::vector<CQuickButtonData> GetSongButtons();
    // n buttons of the spell's chosen ability, one per use level (count j, label 39831 + j);
    // none when that ability is not an innate one (location 4).
    std::vector<CQuickButtonData> GetAbilityLevelButtons(const CResRef& spell, int nCount);
    // A spell button for the caster's level; FALSE when the spell has no ability for it.
    BOOL BuildSpellButtonForCaster(const CResRef& spell, BYTE nClass, DWORD dwKit, CQuickButtonData& out);
    // Using buttons (CGameSprite_UseButtons.cpp): a player's order clears the queue and queues
    // one action on the creature itself when the ability targets its user; otherwise the game
    // waits for the next click to give the target. With bNoAction only the current button and
    // the targeting are set up.
    void OnQuickWeaponButton(int nButton);
    // Quick spell (type 2), ability (4) or song (6) n.
    void UseQuickButton(int nButton, int nType, BOOL bNoAction);
    void UseQuickItem(int nButton, BOOL bNoAction);
    void UseItemButton(CQuickButtonData button, BOOL bNoAction);
    void UseSpellButton(CQuickButtonData button, BOOL bNoAction);
    // The current button's use: targeting when it needs a target, its order when it targets the
    // user, a refusal otherwise; nothing past targeting with bNoAction.
    void UseCurrentButton(BOOL bNoAction, SHORT nActionId, BOOL bWithSpell);
    void UseSpecialButton(CQuickButtonData button, BOOL bNoAction);
    void CastSpellByResRef(const CResRef& spell);
    // A spell hot key: the first memorised, usable entry of the spell among the creature's
    // casting classes and domain is used as its action-bar button would be (targeting, or
    // the cast when it targets its user). FALSE when the creature has no such entry.
    BOOL ReadySpell(const CResRef& spell);
    // Targeting for the current button; FALSE when the use finishes at once (it targets the
    // user, or needs no target).
    BOOL BeginTargeting();
    // The player's pick of a target for the current button: its use is queued aimed at the
    // object, as the order a use on the user queues; a special ability of kind 5 is cast at
    // the object at once instead, leaving the queue as it is. FALSE (nothing queued) for a
    // button that uses nothing.
    BOOL UseCurrentButtonOn(const CAIObjectType& target);
    // Its twin for a pick of a point: the point-targeted action of the button, or kind 5's
    // cast at the point at once.
    BOOL UseCurrentButtonAt(const POINT& pt);
    // The cleric's prepared spell on the button turns into the "SPONCAST" spell of its level.
    void CastSpontaneously(const CQuickButtonData* pData);
    SHORT m_nSpecialAbilityAction = 0; // -1 while a special ability of kind 3 is ordered

    // Records kept beside the creature data (CGameSprite_Records.cpp).
    // The saved-character record of a global creature, and its data with the full save; the
    // data go beside the record (its data field stays 0).
    void MarshalSaveCharacter(CGameSaveCharacter& record, std::vector<BYTE>& aData, BOOL bNotPlaced);
    // Applies a record (a save's, a character file's or a peer's) to a creature built from its
    // data. Every value is checked against the creature first: a button it cannot trust is
    // cleared, a value out of range is refused with a log line. With bPlace the character goes
    // into its area and the party. FALSE when its area cannot be loaded; the loading flag is
    // clear on every way out.
    BOOL UnmarshalSaveCharacter(const CGameSaveCharacter& record, BOOL bPlace, BOOL bProgress);
    // The location record peers receive (resource name, area, position, allegiance) into a
    // buffer of CGAMESPRITE_LOCATION_BYTES; its size.
    void MarshalLocation(BYTE* pBuffer, DWORD& nSize);
    // Its area actor record (272 bytes, the data field 0) and its data with the full save.
    void MarshalAreaRecord(std::vector<BYTE>& aRecord, std::vector<BYTE>& aData);
    // The dialogue, scripts and script name of an area actor record; FALSE for fewer than 272
    // bytes. Script names are plain resource names from the file.
    BOOL UnmarshalAreaRecord(const BYTE* pRecord, DWORD nSize);
    // 7 + party slot for a party member, 13 for any other creature.
    int GetVoiceChannel() const;
    // The texts of its sound-set lines 15-21 and 33-35 into its voice slots.
    void PreloadPartyVoiceTexts();
    // TRUE for a plain folder name the sound set may use: letters, digits, blank, '_', '-'.
    static BOOL IsPlainFolderName(const CString& sName);

    CQuickButtonData m_quickSpells[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22];
    CQuickButtonData m_quickItems[CGAMESAVECHARACTER_NUM_QUICK_ITEMS22];
    CQuickButtonData m_quickAbilities[CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22];
    CQuickButtonData m_quickSongs[CGAMESAVECHARACTER_NUM_QUICK_SONGS22];
    CQuickButtonData m_currentButton;  // the button being used while a target is picked
    DWORD m_quickSpellClasses[CGAMESAVECHARACTER_NUM_QUICK_SPELLS22] = {}; // each quick slot's kind
    BYTE m_aActionBarBytes[3] = {};
    CString m_sSoundSetFolder;         // its custom sound set's folder under the sounds folder, empty none
    DWORD m_dwKeptValue = 0;           // kept across saves
    WORD m_nSavedTriggerState = 0;
    DWORD m_aSavedTriggerWords[CGAMESAVECHARACTER_TRIGGER_WORDS] = {};
    CResRef m_lastAreaRef;             // the last area it was added to

    CDerivedStats m_derivedStats;          // the live set
    DWORD m_nBiographyStrref = 0xFFFFFFFF; // the talk-table text of its biography, none
    CDerivedStats m_derivedStatsSnapshot;  // what readers see while effects run
    CDerivedStats m_effectBonusStats;      // what effects gather in a recompute
    CCreatureFileBaseStats m_baseStats;
    CGameSpriteEquipment m_equipment;
    std::bitset<CGAMESPRITE_FEAT_NUMFEATS> m_feats;
    int m_nLevelAdjustment = 0;   // of its race and subrace
    CGameSpriteFootprint m_footprint;
    DWORD m_derivedStateFlags = 0;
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
    // The current hit points, which effects, actions and screens read and change; the record's
    // own field keeps them as the file gave them until the creature is written.
    SHORT m_nHitPoints = 0;
    SHORT m_nFacing = 0;          // 0-15: 0 down the screen, 4 left, 8 up, 12 right
    DWORD m_nExperience = 0;
    DWORD m_nNameStrref = (DWORD)-1;
    CString m_sName;              // a name of its own, empty for the strref's
    BYTE m_nColorIndex = 0;       // picks its name colour
    CResRef m_aDialog[2];         // the dialogue files it speaks
    WORD m_nSequence = 0;         // its animation sequence
    BYTE m_bHoldSequence = 0;     // its update leaves the sequence as set until it walks a path

    CGameEffectList m_aEffects;        // the timed list, what its file carries
    CGameEffectList m_equippedEffects; // what lasts while an item is equipped
    BOOL m_bEffectsChanged = FALSE;    // its statistics are to be computed again
    std::unique_ptr<CGameAnimationType> m_animation; // none until it has one
    int m_nAnimationRebuilds = 0;
    BYTE m_aFeatValues[CGAMESPRITE_FEAT_NUMFEATS] = {};
    CSpellList m_spells[CSPELLLIST_NUM_CLASSES]; // by caster index
    CSpellList m_domainSpells;    // cleric domain spells, by the class-spell master lookup
    CSpellListLevel m_innateSpells;
    CSpellListLevel m_songs;
    CSpellListLevel m_shapes;     // its pool counts the shape changes left
    // What its effects left running: its event list (death visuals, colour pulses), stepped
    // first, and the periodic events, which every rebuild of its statistics empties and the
    // effects that own them fill again.
    CTimedObjectList m_timedObjects{CTimedObjectList::RULE_EVENTS};
    CTimedObjectList m_periodicEvents{CTimedObjectList::RULE_PERIODIC};
    LONG m_nStrongestDexterityChange = 0; // of the pass; emptied with the periodic events
    // The records its staying effects keep; emptied at the start of every effect pass, which
    // fills it again, so that an effect that stays holds one record, not one a pass.
    std::vector<CGameSpriteCasterRecord> m_casterRecords;
    BYTE m_aActorRecord[CGAMESPRITE_ACTOR_BYTES] = {};
    CResRef m_resRef;             // its creature file; empty for stored data
    void SetResRef(const CString& sName) { m_resRef = CResRef(sName); } // at most 8 characters, upper-cased
    // Its area placement: the placement kind (1 counts in the area's creature counter, 2 is
    // strengthened its own way), the tick it leaves the world (-1 never), the two placement
    // values, the hours it is there (bit h: hour h) and its home point, written back.
    WORD m_bSpawned = 0;
    LONG m_nRemovalTick = -1;
    WORD m_aMoveRange[2] = {};
    DWORD m_dwActiveHours = 0xFFFFFF;
    POINT m_ptDestination{0, 0};
    BYTE m_bGlobal = 0;           // kept by the game object, not saved with an area

    // Where the trap checks of trigger regions last saw it: (0, 0) when made, so a creature
    // made inside a trap sets it off at the first check.
    POINT m_ptLastTrapCheck{0, 0};
    // 0 while the character may not act: the remove-traps pointer is greyed over a found trap
    // and the order to remove it is refused.
    BYTE m_bCanAct = 1;

    // What the party's orders read and write.
    POSITION m_groupPosition = nullptr; // its node in the selection group's list
    SHORT m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_NORMAL;
    SHORT m_nOrderCountdown = 0;        // 75 after each group order, counted down by itself
    LONG m_nTravelRegionId = -1;   // the travel region the group was sent to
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
    int m_nLastSoundSetKind = -1;
    DWORD m_nSoundSetPlays = 0;

    CGameStatsSprite m_cStats;
    CPendingEffectList m_pendingEffects; // launched every 25 of its updates
    BYTE m_bUpdateRequested = 0;         // the next update refreshes it in full
    LONG m_nActionBlock = 0;             // 1 while an action of its own bars the party's

    // What the status triggers read of it.
    // CGameSprite_Modal.cpp: leaving the old state gives its feedback or lingering song.
    void SetModalState(BYTE nState, BOOL bUpdateButtons = FALSE);
    BYTE m_nModalState = 0;       // 0: no modal action
    // Read by the action bar's weapon-set buttons, which refuse a change with feedback 91
    // while it is set. No effect of this game forbids the change, so nothing sets it: it keeps
    // the bar's rule for data that would.
    BOOL m_bWeaponChangeBlocked = FALSE;
    DWORD m_dwActivity = 0;       // non-zero while it is busy at something
    WORD m_nAnimationState = 0;
    int m_nLastRollFeedback = -1; // the kind of the last roll shown
    // What creature data fill (CGameSprite_File.cpp), in the roles their readers give them.
    CAIObjectType m_baseTypeAI{CAIObjectType::INACTIVE};    // its General survives ResetTypeAI
    CAIObjectType m_defaultTypeAI{CAIObjectType::INACTIVE}; // what the live type is reset to
    // Set by an effect that changed the live or kept type for its own pass (a charm, a
    // temporary alignment): the next effect pass starts from the type it is reset to.
    BOOL m_bTypeAIChangedByEffects = FALSE;
    // Whether an effect (opcode 437) rather than the item code gave it its current animation.
    BOOL m_bAnimationChangedByEffect = FALSE;
    CAIObjectType m_lastTargetTypeAI;
    // What its death left for the scripts that ask after it: its own object type and its last
    // target's, as they were when it died.
    CAIObjectType m_typeAIAtDeath{CAIObjectType::NOONE};
    CAIObjectType m_lastTargetTypeAIAtDeath{CAIObjectType::NOONE};
    CResRef m_level2ScriptRef;
    CResRef m_portraitRef;          // the bitmap named at 0x034
    // The spellbook reopens each member where it was left: its class tab and spell level
    // (0-8). Both may hold anything; the spellbook checks them before use.
    BYTE m_nSpellbookClassTab = 0;
    BYTE m_nSpellbookLevel = 0;
    BYTE m_selectedWeaponSet = 0;   // 0-3
    BYTE m_aSelectedWeaponCopy[2] = {CGameSpriteEquipment::SLOT_FIST, 0};
    BOOL m_bLoading = FALSE;
    BOOL m_bAnimated = FALSE;
    BOOL m_bRecomputeStats = FALSE;
    BYTE m_bRemoveOnNextUpdate = 0;
    LONG m_targetId = -1;
    DWORD m_storeState = 0;
    LONG m_hitPointBonus = 0;       // the constitution bonus applied at construction
    // The last level-up's hit-point roll: the class levels it was made for and its gain. A new
    // creature's matches no levels, so its first raise rolls.
    BYTE m_aHitPointRollLevels[11] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    LONG m_nHitPointRollGain = -1;
    BOOL m_bHitPointBonusPending = TRUE;
    // Presence: hit-tested, marking the search map and drawn only while all three are set.
    BOOL m_bScheduled = TRUE;
    BOOL m_bActive = TRUE;
    BOOL m_bAvailable = TRUE;
    BOOL m_bEffectPassIdle = TRUE;  // readers use m_derivedStatsSnapshot while 0
    BYTE m_nUpdateThrottle = 0;     // 0: a full update this tick
    SHORT m_nDirection = 0;         // 0-15
    SHORT m_nNewDirection = 0;
    DWORD m_timeOfLastRest = 0;
    DWORD m_timeLastUpdate = 0;
    BYTE m_terrainTable[16] = {0xFF, 5, 5, 5, 5, 5, 5, 5, 0xFF, 5, 0xFF, 5, 0xFF, 0xFF, 0xFF, 5};
    BYTE m_visibleTerrainTable[16] = {0xFF, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0xFF, 5, 5, 0xFF, 5, 5};
    BYTE m_flightTerrainTable[16] = {0xFF, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0xFF, 5, 5, 0xFF, 5, 5};
    BYTE m_saveRolls[4] = {};
    BYTE m_percentRoll = 0;
    CString m_soundSetStrings[64]; // the lines fetched at construction: 15-21 and 33-35

    // Facing, sequences and path requests (CGameSprite_Facing.cpp). Update thread.
    // The facing 0-15 from one point to another, the rows compared as they stand.
    static SHORT GetDirection(const POINT& ptFrom, const POINT& ptTo);
    // From its position to the point with rows stretched by 4/3; m_nNewDirection at its position.
    SHORT GetDirectionToPoint(const POINT& pt) const;
    // Both facings and the animation's at once.
    void SetDirection(SHORT nDirection);
    // The facing UpdateTurn turns to, the shorter way round; a walk that may back up keeps
    // its facing for a target straight behind.
    void SetTargetDirection(SHORT nDirection);
    void SetTargetDirectionToPoint(const POINT& pt);
    // m_lastPosition one move step behind it.
    void UpdateLastPosition();
    // 7 in an active area the game holds unsafe, else 6.
    WORD GetIdleSequence() const;
    void SetIdleSequence();
    // The sequence it shows, with its sounds, the attack kind rolled, the damage blink and
    // the facing rounded to even for every sequence but the walk. A walk of a figure that
    // cannot move and a repeat of anything but the idle sequence change nothing.
    void SetSequence(WORD nSequence);
    // Whether SetSequence can show the sequence: Attack becomes a swing first, any other
    // must be one its animation family has (the families' common set without an animation).
    BOOL HasSequence(WORD nSequence) const;
    // Drops its path and any request, and asks the search thread for a path to the point;
    // with bStagger the request waits 0-14 ticks first.
    virtual void SearchPathTo(const POINT& ptGoal, BOOL bStagger);
    // Makes the prepared request its own and queues it (the secondary queue with
    // bBackground, keeping the path it walks).
    void SubmitSearchRequest(CSearchRequest* pRequest, BOOL bStagger, BOOL bBackground);
    // A straight walk (nQuarterTurns 0) or an arc of that many quarter turns, nSense 1 or -1,
    // over nDistance pixels; StepScriptedMove walks it.
    void StartArcWalk(BYTE nQuarterTurns, signed char nSense, SHORT nDistance);

    // Walking a path (CGameSprite_Walk.cpp). Update thread.
    // Takes a finished search result, or steps along its path by the move scale.
    void Walk();
    // Takes the array (new[]'d; the creature frees it). Refused (and freed) when empty or
    // when a cell lies off the 320 x 320 grid: it comes from peers.
    void SetPath(LONG* pPath, WORD nPath);
    void ClearPath();
    // Gives up its request: one queued or served becomes stale for the search thread, any
    // other goes now. 0 when it had none.
    BOOL CancelSearchRequest();
    // While walking, the centre of the cell it walks to.
    void GetPos(POINT& pos) override;
    void UpdateTurn();
    void StepScriptedMove();
    // Pushes bumpable allies out of its square at the cell it enters; TRUE when it fits.
    BOOL BumpCreaturesAside(const POINT& cellOld, const POINT& cellNew);
    // Moves between the area's front and back lists as it lies down and gets up.
    void MoveToBackList();
    void MoveToFrontList();
    // Re-placed at the point: footprint, fixed-point position and viewer follow.
    void JumpToPoint(const POINT& pt);
    // Put down at once at (x, y), or on the nearest free cell's corner when that cell is
    // taken; a coordinate below 0 or past the area's size becomes 0. With bTellPeers the other machines
    // learn its new place. FAILED in no area.
    SHORT JumpToPoint(LONG x, LONG y, BOOL bTellPeers);
    // 15 pixels from its position towards the point; (0, 0) at its own position.
    POINT GetOffsetTowards(const POINT& pt) const;
    // A global creature into the named area at the point: a jump within its own area, else
    // out of its area and into the loaded one (or kept for it until it loads).
    void MoveToAreaPoint(const CString& sArea, const POINT& pt);
    // A traveller of the party arrives in another area without an order given in the one it
    // left: its queued actions go, and its current one too unless bKeepCurrent (the travel
    // action it runs itself). Its path goes with its old area.
    void DropOrdersForTravel(BOOL bKeepCurrent);
    // What it last told the peers of its state; the next state message is the difference.
    CGameSpriteSentState m_sentState;
    BOOL m_bResendState = FALSE;   // its next update sends its state
    // The movement actions' own counts.
    SHORT m_nFleeSteps = 0;
    SHORT m_nSequenceSteps = 0;
    BOOL m_bSequenceDone = FALSE;  // the animation finished a sequence
    SHORT m_nFollowSteps = 0;
    BOOL m_bFollowPathRequested = FALSE;
    DWORD m_actionFlags = 0;       // 0x10000000: the leader's path copy was taken for the walk
    SHORT m_wanderDistance = 0;    // pixels about its remembered point, 0 anywhere
    // Test seams for the wanderers: frames drawn and updates run a second; -1 reads the
    // application's own counters.
    static int s_nFramesPerSecondSeam;
    static int s_nUpdatesPerSecondSeam;
    // Marks (TRUE) or clears its footprint in its area's search map at its cell.
    void MarkSearchMap(BOOL bMark);
    // The search-map cell of a pixel point, floored: points left of or above the map fall off it.
    static POINT CellOfPoint(const POINT& pt);
    // The fixed-point form of a pixel position: x * 1024, y * 4096 / 3.
    static POINT ExactOf(const POINT& pt) { return POINT{pt.x * 1024, (LONG)(((int64_t)pt.y * 4096) / 3)}; }

    // In its area (CGameSprite_Area.cpp).
    // Enters the area's list; its footprint, its viewer slot and the counters follow, and its
    // start location is kept at its first entry.
    void AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType) override;
    // Enters with the placement a host sent: the caller has put the id into the area's list
    // and hands over its position there. FALSE, and nothing changed, for no area or a list
    // type other than 0-2.
    BOOL PlaceInArea(CGameArea* pArea, LONG x, LONG y, LONG z, BYTE nListType, POSITION listPos, BYTE bInDarkness);
    // Leaves the area, giving up its request, footprint, viewer slot and counts; a global
    // creature keeps its coordinates, any other is deleted unless m_bDeleteOnRemove is clear.
    // Inside an area's pass over its objects the deletion waits for the pass's end.
    void RemoveFromArea() override;
    // The host withdraws it: it leaves as above, a global creature at (-1, -1) with no area,
    // any other always deleted.
    void RemoveAndDelete();
    BOOL m_bDeleteOnRemove = TRUE;   // cleared by a move to another area
    BOOL m_bClearAIOnRemove = FALSE;
    LONG m_bWaitSignal = 0;          // a waiting action ends when another creature sets it
    // The TEAM_<i>_ENEMY globals of the teams its mask names (bit 21 with others); the mask.
    DWORD SetTeamEnemyVariables();
    // The globals its death sets, on the session's host only.
    void SetDeathVariables();
    DWORD m_dwTeamMask = 0;

    // Animation sounds (CGameSprite_Sounds.cpp).
    static constexpr int ANIMATION_SOUND_KINDS = 7;
    static constexpr int ANIMATION_SOUND_LISTS = 10;
    struct CAnimationSound {
        CString sName;
        LONG nFrame;
    };
    // The flags and the ten lists from the animation's section of the sound table.
    void LoadAnimationSounds(CMemINI& soundTable);
    // Appends the entry's pairs to the list of its key (nothing for another key).
    void ParseAnimationSoundList(const CMemINIEntry& entry, const CMemINIEntry* pFrames);
    // The footstep of the terrain under it, its resource kept requested.
    void UpdateWalkingSound();

    BYTE m_animationSoundEnabled[ANIMATION_SOUND_KINDS] = {};
    std::vector<CAnimationSound> m_animationSoundLists[ANIMATION_SOUND_LISTS];
    CSound m_footstepSounds[2];
    DWORD m_nFootstepStep = 0;
    BYTE m_nFootstepIndex = 0;
    CSound m_walkingSounds[1];     // the armour sound
    CSound m_ambientSound;         // its loop
    CSound m_sound5;

    // Casting presentation and attack sounds (CGameSprite_CastingPresentation.cpp).
    // As a cast begins: the chant, the preparation sound, the glow and the spell's casting
    // effects; nothing without a spell and an ability record.
    void StartCastingPresentation(CSpell* pSpell, const BYTE* pAbility, const POINT& ptTarget);
    // The release sound, near the end of the casting time.
    void PlayCastingRelease(CSpell* pSpell, const BYTE* pAbility);
    // The sound of the current swing into m_lastAttackSound; pSecond may be null. FALSE when
    // none was chosen (m_lastAttackSound kept).
    BOOL ChooseAttackSound(CItem* pWeapon, CItem* pSecond);
    // The swing's sound, chosen for the weapon and its launcher (null when none), played on
    // the attack channel here and for the peers; nothing when none is chosen.
    void PlaySwingSound(CItem* pWeapon, CItem* pLauncher);
    // At the first frame of an attack, shoot, slash, backslash or jab: the swing sound of the
    // selected weapon and its ability's launcher.
    void PlaySwingAtSequenceStart();
    // Plays the name on the sound object (channel nChannel) here and tells the peers; the
    // resource stays requested in sound until another name is played on it.
    void PlayCastingSoundOn(CSound& sound, CResRef& lastPrepared, const CResRef& name, int nChannel);
    // A casting effect to where its target type sends it; the effect is handed on or deleted.
    void DeliverCastingEffect(CGameEffect* pEffect);
    struct CAttackSound {
        CResRef m_res;
        DWORD m_nValue = 0;
    };
    CSound m_chantSound;                 // channel 2
    CSound m_castingSound;               // channel 4
    CResRef m_chantPrepared;             // what each last prepared; empty none
    CResRef m_castingPrepared;
    CResRef m_lastAttackSound;
    CSound m_swingSound;                 // channel 3
    CResRef m_swingPrepared;
    DWORD m_lastAttackSoundValue = 0;
    BYTE m_bOwnAttackSounds = 0;         // its own lists below pick the swing sounds
    std::vector<CAttackSound> m_attackSoundLists[4]; // sequences 11, 12, 13, any other
    // Spell casting and item use (CGameSprite_Casting.cpp, CGameSprite_UseItem.cpp). Update
    // thread, the target held shared by the dispatch. Spell and item records are game data: a
    // missing spell, ability or item fails the action, never asserts.
    // One step of a cast at an object (bAtPoint clear) or at m_curAction.m_ptTarget.
    SHORT CastSpell(CGameObject* pTarget, BOOL bAtPoint);
    // One step of an item use at an object or at the action's point.
    SHORT UseItem(CGameObject* pTarget, BOOL bAtPoint);
    // Takes the spell out of the memorised lists by its master list; FALSE (nothing spent, a
    // log line) for a spell no list holds, a spell type other than 1, 2 or 4, or a class spell
    // whose level is outside 1-9.
    BOOL SpendCastSpell(const CResRef& spell, CSpell& data, BYTE nClass, BYTE nKitIndex, BYTE nLevel);
    // This tick's concentration check against the difficulty: rolled once per AI step and
    // remembered; TRUE when it failed.
    BOOL RollConcentration(int nDifficulty, int nSpellLevel);
    // The party members who may recognise the spell roll for it; the first who does names it.
    void CheckSpellRecognised(CSpell& spell, int nSpellLevel);
    // The release of a cast whose time has run: failure rolls, the projectile, the effects.
    SHORT ReleaseSpell(CSpell& spell, int nAbility, CGameObject* pTarget, const POINT& ptTarget, BOOL bAtPoint,
                       BYTE nClass, DWORD dwKit, int nSpellLevel, WORD nSequence);
    // Whether effects keep it from casting spells of that type (1, 2 or 4; no other type is
    // ever blocked): the disabled-spell-type flags of its derived statistics.
    BOOL IsCastingBlocked(WORD nSpellType) const;
    // An effect of the opcode on itself (timing 1), as a cast or a use makes it visible.
    void SendEffectToSelf(WORD nOpcode);
    // A released effect to where its target type sends it: the caster, the projectile (2), the
    // party or the area's creatures; handed on or deleted. With bAtPoint type 7 is dropped.
    void DeliverReleasedEffect(CGameEffect* pEffect, CProjectile* pProjectile, CGameObject* pTarget, BOOL bAtPoint);
    // A released effect from this creature's place and id, aimed at the point.
    void StampReleasedEffect(CGameEffect* pEffect, const POINT& ptTarget) const;
    // A released spell's or used item's effect adjusted for the damage resistances it meets.
    void AdjustReleasedEffect(CGameEffect* pEffect);
    // Fires m_pRoundProjectile from here and tells the peers; the area owns it afterwards.
    void LaunchRoundProjectile(LONG nTargetId, const POINT& ptTarget);
    // The item the current use names: the first slot holding s1, else slot p1; null when none.
    CItem* FindUsedItem(SHORT& nSlot);
    CSpell* m_pCastingSpell = nullptr;     // owned: the spell being cast, from its taking on
    SHORT m_nCastingCounter = -1;          // ticks since the cast or use began counting; -1 idle
    BOOL m_bHoldCastingCounter = FALSE;    // the counter does not lapse while set
    BOOL m_bCastingStarted = FALSE;        // the opening step of the cast or use has run
    LONG m_nDamageThisTick = 0;            // the last damage an effect dealt in this tick
    BYTE m_bConcentrationRolled = 0;       // this tick's check was rolled, and its outcome
    BYTE m_bConcentrationFailed = 0;
    CItem* m_pUsedItem = nullptr;          // not owned: it stays in m_items
    SHORT m_nUsedItemSlot = 0;
    SHORT m_nUsedItemAbility = 0;
    // The spells it applies when hit in melee, in the order they were given.
    struct CMeleeHitSpell {
        CResRef m_source; // the effect's resource that set it up
        CResRef m_spell;
        LONG m_nLevel = 0;
        POINT m_pt{0, 0};
    };
    std::vector<CMeleeHitSpell> m_meleeHitSpells;

    POINT m_posExact{0, 0};        // x * 1024, y * 4096 / 3
    POINT m_walkStep{0, 0};
    POINT m_nextWaypoint{0, 0};
    POINT m_lastPosition{0, 0};
    LONG* m_pPath = nullptr;       // cell numbers, entry 0 where it stood
    WORD m_nPath = 0;
    WORD m_nPathIndex = 0;         // the next entry to fetch
    BOOL m_bBackStep = FALSE;      // a short hop walked backwards
    BOOL m_bTurnInPlace = FALSE;
    BOOL m_bPathSearchFailed = FALSE;
    CSearchRequest* m_currentSearchRequest = nullptr;
    SHORT m_nTurnStep = 1;
    SHORT m_nTurnPause = 0;
    POINT m_viewerPosition{-1, -1};
    BYTE m_bViewerRegistered = 1;
    BYTE m_bBumped = 0;
    POINT m_bumpedFromCell{-1, -1};
    BYTE m_bInBumpChain = 0;
    POINT m_ptWalkTarget{-1, -1};  // the action's goal, carried by the path message
    LONG m_nFollowUpId = -1;       // told when its path arrives
    BOOL m_bFormationMove = FALSE;
    LONG m_nFormationArgument = 0;
    double m_fScriptedMoveSteps = 0;
    double m_fScriptedMoveStep = 0;
    SHORT m_nScriptedMoveDistance = 0;
    signed char m_nScriptedMoveArc = 0;
    double m_fScriptedMoveAngle = 0;
    WORD m_nPendingBackMoves = 0;  // asked for while in no list
    WORD m_nPendingFrontMoves = 0;
    SHORT m_nDamageFlash = 0;
    // What the damage effect keeps with the creature: its last hit, the countdown before a
    // poison's grunt sounds again, the last hit sound (never the same variant twice running)
    // and what an absorbing spell state still takes instead of hit points.
    LONG m_nLastDamage = 0;
    SHORT m_nPoisonSoundCountdown = 0;
    CString m_sLastHitSound;
    LONG m_nAbsorptionPool = 0;
    SHORT m_nDamagePulse = 0;
    BOOL m_bDamagePulsePending = FALSE;
    WORD m_nAnimationHold = 0;     // the wrapper's hold counter
    WORD m_nRequestedSequence = 0;
    // Test hook: when >= 0, the attack roll (1..100) instead of a random one.
    static int s_nAttackRoll;

    // The per-tick update and its neighbours (CGameSprite_Update.cpp, CGameSprite_Compress.cpp,
    // CGameSprite_Speech.cpp, CGameSprite_Names.cpp, CGameSprite_Modal.cpp, CGameSprite_Dump.cpp).
    // Update thread, the creature held exclusively by the caller.
    void AIUpdate() override;
    BOOL CompressTime(DWORD nDeltaTime) override;
    void DebugDump(const CString& sMessage, BOOL bEchoToScreen) override;
    // The lines DebugDump writes, in order.
    std::vector<CString> GetDebugDumpLines(const CString& sMessage);
    // The footprint's layer in the search map: TRUE the low (bumpable) one.
    BOOL IsBumpable();
    // Sets the seen counter to 32 when a party member sees it, counting a sighted enemy and
    // sending trigger 51 when it comes into sight again.
    void CheckSeenByParty();
    // The red damage pulse's colour for the application's tick counter (0x00BBGGRR).
    static COLORREF GetDamagePulseColor(DWORD nTickCounter);
    // Whether it may say a line now.
    BOOL CanSpeak(BOOL bAllowDead, BOOL bIgnoreSilence);
    // Usable lines of the run: all with a custom sound set, else the leading slots that hold one.
    WORD CountSoundSetLines(int nFirst, int nCount) const;
    // Plays that slot 0-63 (another machine chose it); nothing for another slot.
    void PlaySoundSetIndex(int nSlot);
    // The slot PlaySoundSetString would say for kind 2-16, with its bookkeeping, silently.
    SHORT ChooseSoundSetIndex(int nKind);
    // In units of 33 ms, at most 300; 0 for a slot outside 0-63.
    DWORD GetSoundSetLineLength(int nSlot);
    // Footsteps, walking, ambient and the further sound get their channels and its area.
    void SetSoundChannels();
    // Names and perception (CGameSprite_Names.cpp). The name reference, or -(party slot) - 2
    // (0 without one) for a typed name.
    DWORD GetNameRef();
    void SpeakString(DWORD nNameRef, DWORD nTextRef, COLORREF rgbName, COLORREF rgbText);
    // Posts the auto-pause notice of a party member for that condition bit.
    void ShowAutoPauseNotice(DWORD dwBit);
    void AutoPauseEvent(DWORD dwReason) override { ShowAutoPauseNotice(dwReason); }
    void PlayReactionSound(CGameSprite* pOther);
    // -38 (dark) to 50 (white) at its feet.
    int GetLightLevel();
    int GetDetectionChance() const;
    // The colour its subtitles and notices use: the colour-table entry of its colour byte.
    COLORREF GetSpeakerColor() const;
    // Fatigue: every 18000 ticks without rest a level (CGameSprite_Modal.cpp).
    void UpdateFatigue();
    // Global creatures, lightning and school kits (CGameSprite_Compress.cpp).
    void MakeGlobal();
    void StrikeReaction();
    BOOL HasSchoolKit(BYTE nSchool) const;

    BOOL m_bLocalControl = TRUE;
    LONG m_nPendingEffectCountdown = 0;
    LONG m_nActionBarRefresh = 0;
    SHORT m_nBattleCryCooldown = 0;
    LONG m_nSpeakingTicks = 0;
    SHORT m_nSeenCounter = 0;         // counts down per running tick; 32 while a party member sees it
    BOOL m_bCountedAsSeenEnemy = FALSE;
    LONG m_bSeenTriggerSent = 0;      // read by the script code
    BYTE m_nLastAreaPartyCount = 255;
    BOOL m_bUnderPointer = FALSE;
    BOOL m_bSelected = FALSE;
    BYTE m_bInDarkness = 0;
    COLORREF m_damagePulseColor = 0x001E1EFF;
    LONG m_nBounceSpeed = 0;
    BYTE m_nBouncesLeft = 0;
    BYTE m_nTwitchesLeft = 0;
    BOOL m_bDamageSequenceDone = FALSE;
    BOOL m_bSendChangeArea = FALSE;
    std::vector<DWORD> m_portraitIcons;
    CAnimationSound m_animationSounds[5]; // attack, damage, death, fidget, fall: name and frame
    CResRef m_soundSetPrefix;         // a custom sound set's file prefix; empty: the talk table's sounds
    CString m_soundSetName;           // its row in "CHARSTR"
    CSound m_speechSound;             // the lines of creatures that are no player characters
    SHORT m_nSelectionSoundIndex = 0;
    SHORT m_nSelectionCount = 0;
    SHORT m_nAnnoyedSoundIndex = 0;
    BOOL m_bSelectionSoundPending = FALSE;
    SHORT m_nLastSoundSetSlot = -1;   // the slot said last, -1 none
    int m_nLastSpeechChannel = -1;    // the channel of that line
    BYTE m_nCurrentSong = 0;
    BOOL m_modalFeedbackPending = FALSE;
    DWORD m_nLastModalFeedback = 0;   // feedback kinds shown by leaving a modal state
    // Adds or removes a portrait icon once.
    void AddPortraitIcon(DWORD nIcon);
    void RemovePortraitIcon(DWORD nIcon);
    BOOL HasPortraitIcon(DWORD nIcon) const;
    // The tick's pieces (CGameSprite_Update.cpp).
    void UpdateDarkvision(COrvGame& game);
    void StepSequence(COrvGame& game);
    void UpdatePartyTail(COrvGame& game);
    // A frame sound of the animation on that channel, when the current frame is its frame.
    void PlayFrameSound(const CAnimationSound& sound, int nChannel);
    static constexpr DWORD TRANSLUCENCY_AT = 0x301; // base statistics bytes: 0 opaque .. 255
    static constexpr DWORD FADE_RATE_AT = 0x302;    // added or taken per tick while fading
    BOOL m_bRacialEffectSent = FALSE;  // the opcode-69 effect is on its way
    void ReturnHome(COrvGame& game);
    // Both event lists stepped by nTicks: 1 each running update, the whole span of a skip.
    void AdvanceTimedLists(DWORD nTicks);
    // After a skip a creature kept across areas joins the leader in its formation.
    void GatherRoundLeader(COrvGame& game);
    BOOL CanBeGathered() const;
    BOOL FindGatheringCell(const POINT& target, const POINT& ptLeader, POINT& cell);
    BYTE m_nBloodState = 0;            // the first blood-state byte
    int m_nLastFrameSoundChannel = -1; // the last frame sound started: its channel and name
    CString m_sLastFrameSound;

    // Drawing (CGameSprite_Render.cpp, CGameSprite_Overlays.cpp, CGameSprite_Markers.cpp).
    // Main thread, under the shared hold its caller took. The splash's drop tables and the
    // particle emitters are changed by the update thread and read by the frame, both under
    // m_csDrawState.
    static constexpr int NUM_SPELL_STATES = 32;
    static constexpr LONG VISIBILITY_TILE_SIDE = 32;
    static constexpr SHORT SEEN_FADE_LIMIT = 8; // a seen counter below it draws out of sight
    // Whether it may be seen, its tint, flags and translucency, then back to front: particles
    // and mirror images behind, overlays behind, the body (or the four-copy trail), images in
    // front, the splash, the overlays in front and the particles in front.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // Its active emitters behind the figure (directions 4-12) or in front of it (the others).
    void RenderParticles(CVidMode* pVidMode, int nSurface, BOOL bBehind);
    // Steps every emitter; the finished ones are deleted. Update thread.
    void UpdateParticles();
    // Deletes every emitter, as it leaves its area.
    void ClearParticles();
    // One overlay cell at its feet through the viewport's FX surface; the blit's result, 0
    // when the FX surface cannot be locked.
    virtual int RenderSpellStateOverlay(CVidMode* pVidMode, int nSurface, CVidCell* pCell, const CRenderFlags& flags);
    // What Render worked out, handed to each mirror image.
    struct CBodyDraw {
        RECT rFrame;
        POINT ptReference;
        RECT rView;
        DWORD dwFlags;
        COLORREF rgbTint;
        BOOL bDither;
        BOOL bOutOfSight;
        LONG nHeightOffset;
    };
    // Mirror image n (0-7) at its offset, skipped on impassable ground and unexplored tiles.
    virtual void RenderMirrorImage(int nImage, CVidMode* pVidMode, int nSurface, const CBodyDraw& draw);
    // The body's screen box at one place cut to the view; FALSE when nothing of it is in view.
    BOOL BodyClipAt(const POINT& ptDraw, const CBodyDraw& draw, RECT& rClip) const;
    // The body at one place, clipped to the view; nothing when it lies outside.
    void RenderBodyAt(const POINT& ptDraw, CVidMode* pVidMode, int nSurface, const CBodyDraw& draw, DWORD dwFlags,
                      BYTE nTranslucency);
    // The translucency of the body (0 opaque .. 255) for the frame counter.
    BYTE GetBodyTranslucency(DWORD nFrameCounter) const;
    // The darkvision tint of a lit colour: 0xC8C8C8 for (red <= 100, green <= 100, blue <= 200)
    // (TRUE), else FALSE and the tint stays.
    static BOOL ApplyDarkvisionTint(COLORREF rgbGlobal, COLORREF& rgbTint);
    // Its area's picked object, the party's dither option or the pause.
    BOOL GetDitherFlag() const;
    // The visibility-map tile under it, the point clamped to the area.
    LONG GetVisibilityTile(const POINT& pt) const;

    // Spell-state overlays and splashes (CGameSprite_Overlays.cpp).
    // Once per update: every overlay of a set bit steps and sounds, then the splash's drops.
    void UpdateSpellStateOverlays();
    // The blood of a hit or a death, toward the facing nValue: kind 3 large (a death's), 4
    // medium, 5 small, 6 a critical hit's splash of its blood colour; kind 7, a body bursting,
    // a scatter of drops as high as its figure, drawn only with the gore switch ("Brell 2000")
    // on and nothing without it. Nothing for kind 7 outside an area.
    void PlayDamageVisual(LONG nValue, SHORT nKind);
    // A splash of type 0 blood, 1 fire, 2 electricity, 3 cold, 4 neutral; it replaces any.
    void PlayBloodEffect(BYTE nType, BYTE nKind, BYTE nExtraTicks, BYTE bVisualEffect);
    // Shows visual effect nVisual on it, as an effect of its own.
    void ApplyVisualEffect(DWORD nVisual);
    virtual void RenderSplash(CVidMode* pVidMode, int nSurface);
    // The drop tables' slots: F groups of E + R - 1.
    int GetDropSlots() const { return m_nDropGroups * std::max(0, m_nDropBase + m_nDropRandom - 1); }

    CVidCell m_overlayCells[NUM_SPELL_STATES];
    CSound m_overlaySounds[NUM_SPELL_STATES];
    BYTE m_nMirrorImages = 0;          // 0-8 shown around it
    BYTE m_nSplashCountdown = 0;       // C: ticks the splash lasts, 0 none
    BYTE m_nDropGroups = 0;            // F
    signed char m_nDropBase = 0;       // E
    BYTE m_nDropRandom = 0;            // R
    BYTE m_nDropSequences = 0;         // S
    std::vector<WORD> m_aDropFrames;   // high byte sequence, low byte frame, 0xFFFF empty
    std::vector<POINT> m_aDropOffsets;
    CVidCell m_dropCell;
    CVidCell m_splashCell;
    CVidPalette m_splashPalette{CVidPalette::TYPE_RANGE};
    DWORD m_dwSplashFlags = 0;
    BYTE m_nSplashWorkMode = 0;        // 0 the whole figure, 1 fire and cold
    RECT m_rSplashFrame{0, 0, 0, 0};
    POINT m_ptSplashReference{0, 0};
    std::vector<std::unique_ptr<CParticleEmitter>> m_visualEffects; // its blood emitters, owned
    mutable CCriticalSection m_csDrawState;

    // Markers (CGameSprite_Markers.cpp).
    // Its selection marker and destination ellipse by the feedback level.
    void RenderMarkers(CVidMode* pVidMode, int nSurface);
    // While the world screen shows a dialogue and it stands at the view's centre.
    BOOL IsDialogueHighlighted() const;
    // Its area's picked object, or that object's target.
    BOOL IsPicked() const;
    BOOL IsPickedTarget() const;
    // Whether it takes orders now: alive, not disabled, controlled here.
    BOOL IsControllable() const;
    // In a session that restricts control, another player controls it.
    BOOL IsControlledElsewhere() const;
    CMarker m_selectionMarker;
    CMarker m_targetMarker;
    POINT m_destinationPoint{-1, -1};  // the point of its move order, x -1 none
    BYTE m_nPortraitRefreshCount = 0;
    LONG m_controlState = 0;           // clicks select it only while 0
    LONG m_nControlLockTicks = 0;      // it takes no orders while above 0
    SHORT m_nStateTimer = 0;


    // Bursting into chunks (CGameSprite_Chunks.cpp): type 0 ice, 1 stone, 2 flesh (the gory
    // death's). The figure is no longer drawn and its pieces fly.
    void BurstIntoChunks(BYTE nType);
    // The pieces of that type thrown from where it stands, its figure kept: a gory death.
    void SprayGore(BYTE nType);
    // The pieces of the type for a figure h high, and for flesh its blood.
    void ThrowChunks(BYTE nType, LONG h);
    BYTE m_nBounceFactor = 3;

    // Party indicators (CGameSprite_Portrait.cpp). Main thread, the creature shared.
    // Its portrait button with its top-left corner at pt: image, health band, frame, state
    // icons, hit points and the level-up mark.
    void RenderPortrait(const POINT& pt, BOOL bHighlight, BOOL bPartyBar, const RECT& rClip, BOOL bDoubleSize);
    // Its colour on the area map and of its portrait frame there.
    COLORREF GetAreaMapColor();
    // Its dot on the area-map screen's locked FX surface.
    void RenderOnAreaMap(const RECT& rMap, const POINT& ptMap);
    // The arrow at the view's edge towards a party member off screen, in the mode the area draws
    // with.
    void RenderLocator(CGameArea* pArea, CVidMode* pMode, int nSurface);
    // What RenderLocator draws in the area: the sequence, its screen point and colour before
    // the fade; FALSE when no arrow shows.
    BOOL GetLocatorDraw(CGameArea* pArea, WORD& nSequence, POINT& pt, COLORREF& rgb);
    // The locator's sequence and screen point for a creature at (x, y) with its feet at yFeet;
    // FALSE when it stands inside the view's rows and columns.
    static BOOL GetLocatorPlace(const RECT& rView, const RECT& rScreen, LONG x, LONG y, LONG yFeet, WORD& nSequence,
                                POINT& pt);
    // The area map's ellipse axes for a personal space.
    static SIZE GetAreaMapAxes(BYTE nPersonalSpace, BOOL bDoubleSize);
    CVidBitmap m_portraitBitmap;
    CVidCell m_stateIcons;

    // The pointer (CGameSprite_Pointer.cpp). Main thread, the creature shared.
    void SetCursor(LONG nToolTip) override;
    // Its name and hit points, or a worded health for others, as the cursor's tooltip.
    void FormatHitPointsText(CUIControlBase* pControl);
    // The tooltip text FormatHitPointsText shows.
    CString GetHitPointsText();
    void OnActionButton(const POINT& pt) override;
    void OnFormationButton(const POINT& pt) override;
    // The strref of the worded health for these hit points.
    static DWORD GetHealthStrref(LONG nCurrent, LONG nMaximum);

    // The creature's own AI: its action dispatch (CGameSprite_Action.cpp with the table of
    // CGameSpriteActionTable), its current action, target and effect intake
    // (CGameSprite_Intake.cpp), its per-tick AI (CGameSprite_AI.cpp) and its status update
    // (CGameSprite_Status.cpp). Update thread, the creature held by its caller.
    // One step of the current action: its status, also kept as the last one. Ids the table
    // does not give the creature go to the scripted object's dispatch.
    SHORT ExecuteAction() override;
    // One AI tick (CGameSprite_AI.cpp): the forced behaviour of its condition, the script pass
    // on its 16-tick slot and the action step. Only the machine that controls it thinks.
    void UpdateScripts() override;
    // One step of the current action and what its status asks for; with bIdleFallback a
    // creature idle for long takes its idle (or walk) sequence again.
    void RunActionStep(BOOL bIdleFallback);
    // The scripts' pass, unless it panics, a cutscene runs, its AI is off or its flags hold it.
    virtual void RunScriptPass();
    // Whether an opponent is in sight: looked for once in 100 ticks, by its slot.
    void UpdateEnemySeen();
    // Before a paused order runs: the planned destination, and a move's marker reference given up.
    void PrepareMoveAction(const CScriptAction& action, POSITION posNext);
    // The queue replaced by the action alone, which takes over at the next install.
    void ForceAction(const CScriptAction& action);
    // The next queued action becomes the current one.
    void InstallNextAction();
    // The tick's forced state (FALSE when none applies), and the tick without one.
    BOOL UpdateForcedState(BOOL bSlot);
    void UpdateNormalTick(BOOL bSlot, BOOL bDead);
    // Whether its position lies in the visible area's view.
    BOOL IsOnVisibleScreen() const;
    // Its own status triggers (CGameSprite_Triggers.cpp); other ids go to the scripted object's.
    using CGameAIBase::EvaluateTrigger;
    LONG EvaluateTrigger(const CScriptTrigger& trigger, SHORT nTriggerId, LONG nParam1) override;
    // The base's intake, then its own reactions once per trigger: morale, a charm's end,
    // reputation and experience for kills.
    void ProcessPendingTriggers() override;
    // The pieces of both: the weapon reach test, a charm ended by its own side's blow, and
    // the reputation and experience a kill brings.
    LONG WithinReach(CScriptTrigger& trigger);
    void EndCharmOnAttack(const CScriptTrigger& trigger);
    void RewardKill(const CScriptTrigger& trigger);
    SHORT m_moraleHitPoints = 0;           // its hit points when morale last fell by them
    LONG m_talkCount = 0;                  // times it was talked to, as scripts count them
    CAIObjectType m_dialogPartner;         // the last one it talked with
    // Its statistics record as 24 signed 32-bit values, in the order the record is saved.
    LONG GetStatsValue(int nIndex) const;
    // The object the current action's second selector names, held shared (the caller frees
    // it), and the target marker moved onto it; null when none.
    CGameObject* TrackActionTarget();
    // Where the queued moves will take it, from the action and the queue from posQueued on.
    void SetPlannedDestination(const CScriptAction& action, POSITION posQueued);
    // Installs the action as the current one (a new one restarts the count of selection
    // lines, not their cycle), ending what the old one left: modal state, marker, spell.
    void SetCurrentAction(const CScriptAction& action) override;
    void ClearAI(BOOL bSetIdle) override;
    // Remembers the object as its target, moving the target marker; null forgets it.
    void SetTarget(CGameObject* pTarget) override;
    // AddEffect's answer: the clock flag, or the status update's result when the clock is
    // stopped and the effect applies now. With bApplyNow the statistics are copied to the
    // snapshot and the effect's Update runs at once; a done effect is deleted there.
    LONG TakeEffect(CGameEffect* pEffect, BYTE nList, BOOL bForce, BOOL bApplyNow);
    // Ends a dialogue action it runs (8, 137, 139, 198) and stops it.
    void CancelDialogAction();
    // The class, kit and level of a spell action that names none, from its spell lists or
    // else from the spell.
    void ResolveSpellClassAndLevel();
    BOOL IsControllable(BOOL bIgnoreOwner);
    // The status update (CGameSprite_Status.cpp): at most one step in 16 ticks, and at once
    // when its effects changed. 0 for a creature another machine controls (nothing else
    // happens); else the last recompute's answer, 1 when none ran. A call made while it runs
    // costs one more pass afterwards, five at most. m_nAnimationRebuilds counts the calls.
    SHORT RebuildAnimation();
    // The effect pass: the derived statistics rebuilt from the base ones, the equipped list
    // and then the timed list processed, the bonuses added; again while a list reports that
    // an effect changed base statistics. TRUE when every effect applied. A pass asked for
    // from inside a pass waits for the running one.
    BOOL ApplyEffectPass();
    // One step of the timed colour effects; always 1.
    LONG UpdateColorEffects(BOOL bFlag);
    // The status update's pieces: the step, its rebuild, and the weight it may carry.
    SHORT StatusStep();
    BOOL StatusRebuild(BOOL bPartyMember, DWORD nWeight, LONG nAllowance);
    LONG GetWeightAllowance();
    void UpdateWalkStep();
    void SendChangedLooks();
    // Whether its scripts may run: its AI is on.
    BOOL AllowsScripts() const { return m_bActiveAI != 0; }
    BOOL IsUnderCompulsion() const
    {
        return (m_nCompulsionFlags & 0x3) != 0 || (m_dwDerivedFlags & CGAMESPRITE_DERIVED_EFFECT_FILTER) != 0;
    }
    // Whether the game's instant list holds the id; 110 never in a networked game.
    static BOOL IsInstantAction(SHORT nActionId);

    // Action handlers. Each answers an action status; a target is null when there is none.
    using CGameAIBase::GiveItem;
    SHORT Attack(CGameObject* pTarget);
    SHORT Dialog(CGameObject* pTarget);
    SHORT MakeEnemy(CGameObject* pTarget);
    SHORT StartSearching(CGameObject* pTarget);
    SHORT GiveItem(CGameObject* pTarget);
    SHORT AlertNearby(CGameObject* pTarget);
    SHORT Hide(CGameObject* pTarget);
    SHORT JoinParty(CGameObject* pTarget);
    SHORT LeaveParty(CGameObject* pTarget);
    SHORT MoveToObjectForAction(CGameObject* pTarget);
    SHORT MoveToPoint(CGameObject* pTarget);
    SHORT Panic(CGameObject* pTarget);
    SHORT PickPocket(CGameObject* pTarget);
    SHORT GuardPoint(CGameObject* pTarget);
    SHORT RemoveTraps(CGameObject* pTarget);
    SHORT FleeFromObject(CGameObject* pTarget);
    SHORT CastSpellAtObject(CGameObject* pTarget);
    SHORT StartTurningUndead(CGameObject* pTarget);
    SHORT UseItemOnObject(CGameObject* pTarget);
    SHORT PlayAttackSequences(CGameObject* pTarget);
    SHORT PlaySequenceUntilEnd(CGameObject* pTarget);
    SHORT PlaySequenceForSteps(CGameObject* pTarget);
    SHORT FollowAtOffset(CGameObject* pTarget);
    SHORT FaceDirection(CGameObject* pTarget);
    SHORT Wander(CGameObject* pTarget);
    SHORT ProtectObject(CGameObject* pTarget);
    // The guard's and protector's fight: closes in while beyond reach, within reach + radius,
    // strikes within reach; bNear tells whether the opponent was that close.
    SHORT FightWithinReach(CGameObject& opponent, LONG nReach, LONG nRadius, BYTE nAbilityType, BOOL& bNear);
    SHORT MoveWithinRangeOfPoint(CGameObject* pTarget);
    SHORT TravelToWorldMap(CGameObject* pTarget);
    SHORT UseTransitionRegion(CGameObject* pTarget);
    SHORT AttackOpponents(CGameObject* pTarget);
    SHORT CastSpellAtPoint(CGameObject* pTarget);
    SHORT Rest(CGameObject* pTarget);
    SHORT UseItemAtPoint(CGameObject* pTarget);
    SHORT RandomWalk(CGameObject* pTarget);
    SHORT EscapeArea(CGameObject* pTarget);
    SHORT MoveToArea(CGameObject* pTarget);
    SHORT OpenContainer(CGameObject* pTarget);
    SHORT Berserk(CGameObject* pTarget);
    SHORT AttackReevaluate(CGameObject* pTarget);
    SHORT StartDialogWith(CGameObject* pTarget);
    SHORT SetDialogResRef(CGameObject* pTarget);
    SHORT ForceDialog(CGameObject* pTarget);
    SHORT UseDoor(CGameObject* pTarget);
    SHORT PickLock(CGameObject* pTarget);
    SHORT RemoveSpellAction(CGameObject* pTarget);
    SHORT ForceLock(CGameObject* pTarget);
    SHORT OpenStore(CGameObject* pTarget);
    SHORT StartDialogDirect(CGameObject* pTarget);
    SHORT SelectRangedWeapon(CGameObject* pTarget);
    SHORT SelectBestWeapon(CGameObject* pTarget);
    SHORT ChangeIntoCreature(CGameObject* pTarget);
    SHORT WanderNearKin(CGameObject* pTarget);
    SHORT FollowInFormation(CGameObject* pTarget);
    SHORT GivePartyAllItems(CGameObject* pTarget);
    SHORT FaceObject(CGameObject* pTarget);
    SHORT ReturnToSavedLocation(CGameObject* pTarget);
    SHORT RunAwayFrom(CGameObject* pTarget);
    SHORT ForceHide(CGameObject* pTarget);
    // Action 293: a hidden creature comes out of hiding (modal state ended, its invisibility
    // removed, 90 ticks before it may hide again); one that is not hidden is left alone.
    SHORT LeaveHiding();
    SHORT StartBardSong(CGameObject* pTarget);
    // The rest of a join that waited for a free party slot.
    void CompletePartyJoin();
    // The thieving and stealth pieces: a trigger of that id with its own selector queued to
    // the object, the effect of that opcode on itself, a class-bound modal action.
    void SendTriggerTo(LONG nTargetId, SHORT nTriggerId);
    void QueueSelfEffect(WORD nOpcode, BYTE nTiming);
    SHORT StartClassModal(BYTE nClassA, BYTE nClassB, BYTE nModalState);
    // Whether it is the character the world screen has selected.
    BOOL IsSelectedCharacter();
    // Talking distance to the target: its dialogue distance in cells, or (with none, or
    // bPersonalSpaceOnly) the two personal spaces and sight; the walk there, -1 once close
    // enough or stuck in sight.
    BOOL IsWithinDialogDistance(CGameSprite& target, BOOL bPersonalSpaceOnly);
    SHORT ApproachForDialog(CGameSprite& target, BOOL bPersonalSpaceOnly);
    // Into the area at the point: at once when it is loaded, else when it loads; with a delay
    // (ticks) after it has counted down. A global creature tells the peers first.
    SHORT MoveToAreaAtPoint(const CString& sArea, const POINT& pt, LONG nFacing, LONG nDelay = 0);
    // Puts it on the nearest open cell to the point, facing that way; the peers are told, its
    // script name enters the area's name table, and the place is remembered.
    void PlaceInArea(CGameArea* pArea, const POINT& pt, SHORT nFacing);
    // Walks towards the point until within nRange cells (0: its cell); the caller checks the
    // move restriction.
    SHORT MoveToPointForAction(const POINT& pt, LONG nRange);
    SHORT DropItemFromSlot(SHORT nSlot);
    SHORT DropAllItems(const CString& sExcept, BYTE nFlag);
    // The item is the caller's until it is dropped: on FAILED it is still the caller's.
    SHORT DropTakenItem(CItem* pItem);
    // Takes the six special items off it before it destroys itself (the first half of 111).
    void CheckSpecialDialog();
    // The modal pulse (CGameSprite_ModalPulse.cpp): once in 100 of its AI ticks, on the tick
    // its id gives it, secret doors near a party member and then the song, the search, the
    // hiding or the turning of its modal state. A song the game's list does not hold (a saved
    // character may name one) ends the modal state with a log line.
    void UpdateModalState();
    // Its chance value for noticing a secret door: 100 while it searches.
    int GetSecretDoorSearchValue() const;
    // The pulse's modal states, each one step.
    void PulseSong(COrvGame& game);
    void PulseSearch(COrvGame& game);
    void PulseTurnUndead(COrvGame& game);
    DWORD m_nModalPulseCount = 0;   // the pulses it had; every third re-rolls the hiding
    // Base statistics set by scripts and the creature's upkeep (CGameSprite_BaseStats.cpp).
    // 1 for an id it handles, 0 for any other (nothing changes); mode 1 adds, others set.
    SHORT SetBaseStat(SHORT nId, LONG nValue, BYTE nMode);
    // Mode 1 takes its footprint out of the area's search map, 0 puts it back at the nearest
    // open cell; an action status, -2 without id, area or for another mode.
    SHORT MarkSearchMap(BYTE nMode);
    // An enemy on the hunt for the party forbids saving (16501); so does a creature in a
    // dialogue action or with its scripts off (16502).
    BOOL CanSaveGame(DWORD& nStrref) override;
    // A paladin or ranger whose reputation value fell below 70 becomes a fighter.
    void CheckReputationClassLoss();
    // The sight radius of its area: 0 blanks the visible tiles and counts as 14. Always -1.
    SHORT SetAreaVisualRange(SHORT nRange);
    // Its position and facing become its saved location. Always -1.
    SHORT SaveLocation();
    SHORT m_nNoticeCountdown = 0;   // ticks it counts as having noticed the party
    // Special actions (CGameSprite_Special.cpp), each an action status.
    // 289: the casting sounds and glow of the action's values, then the closing sound.
    SHORT PlayCastingEffects(const CScriptAction& action);
    // 290 at the action's point, 291 at the object (in an area; null fails).
    SHORT LaunchProjectile(const CScriptAction& action, CGameObject* pAt);
    // 294: the named item into slot n1 (n2 not 0, a swap) or into the pack, else the ground.
    SHORT MoveItemByName(const CScriptAction& action);
    // 268, 270: its equipment effects dropped and every item put on again.
    void ReapplyEquipment();
    BYTE m_bCastingEffectsPhase = 0;
    DWORD m_nCastingEffectsEnd = 0;
    LONG m_nModalTicks = 0;         // ticks counted by the hiding
    LONG m_bDisarming = 0;          // set by the disarming message alone
    // The spell target checks for any object: creatures (and none) take the creature rules,
    // other objects pass.
    BOOL CanCastOnTarget(CGameObject* pTarget, LONG nFlags)
    {
        return (pTarget != nullptr && pTarget->GetObjectType() != TYPE_SPRITE) ||
               CanCastOnTarget(static_cast<CGameSprite*>(pTarget), (int)nFlags);
    }
    BOOL SpellWouldAffect(CGameObject* pTarget, LONG nSpellId, LONG nFlags)
    {
        return (pTarget != nullptr && pTarget->GetObjectType() != TYPE_SPRITE) ||
               SpellWouldAffect(static_cast<CGameSprite*>(pTarget), (int)nSpellId, (int)nFlags);
    }

    // The inline actions of the dispatch table, each one step of its action.
    SHORT ActionEmpty(CGameObject*);
    SHORT ActionNothing(CGameObject*);
    SHORT ActionTargetFails(CGameObject*);
    SHORT ActionNotSupported(CGameObject*);
    SHORT ActionDialogTarget(CGameObject* pTarget);
    SHORT ActionDropItem(CGameObject*);
    SHORT ActionEquipItem(CGameObject*);
    SHORT ActionTrackTarget(CGameObject*);
    SHORT ActionHide(CGameObject*);
    SHORT ActionTargetDone(CGameObject*);
    SHORT ActionMoveToObject(CGameObject* pTarget);
    SHORT ActionMove(CGameObject* pTarget);
    SHORT ActionGuardPoint(CGameObject* pTarget);
    SHORT ActionPlayAttackSequences(CGameObject* pTarget);
    SHORT ActionFollowTracked(CGameObject*);
    SHORT ActionJumpToPoint(CGameObject*);
    SHORT ActionDebugKey(CGameObject*);
    SHORT ActionSetInterruptible(CGameObject*);
    SHORT ActionFormationMove(CGameObject*);
    SHORT ActionSelectWeapon(CGameObject*);
    SHORT ActionWaitSignal(CGameObject*);
    SHORT ActionArcWalk(CGameObject*);
    SHORT ActionEffect23(CGameObject* pTarget);
    SHORT ActionStepByOffset(CGameObject*);
    SHORT ActionLeaveGame(CGameObject*);
    SHORT ActionDropAllItems(CGameObject*);
    SHORT ActionFormChange(CGameObject*);
    SHORT ActionTrackView(CGameObject*);
    SHORT ActionEffect53(CGameObject*);
    SHORT ActionSelectBestWeapon(CGameObject*);
    SHORT ActionCopySelector(CGameObject*);
    SHORT ActionSetTalkCount(CGameObject*);
    SHORT ActionPostDialogFile(CGameObject*);
    SHORT ActionStopToFace(CGameObject*);
    SHORT ActionUncontrollable(CGameObject*);
    SHORT ActionSetActionLevel(CGameObject*);
    SHORT ActionAddActionLevel(CGameObject*);
    SHORT ActionTakeAllItems(CGameObject*);
    SHORT ActionMoveToAreaAtPoint(CGameObject*);
    SHORT ActionRandomWait(CGameObject*);
    SHORT ActionSaveLocation(CGameObject*);
    SHORT ActionSetLocalCounter(CGameObject* pTarget);
    SHORT ActionAddLocalCounter(CGameObject* pTarget);
    SHORT ActionSetSavedLocation(CGameObject*);
    SHORT ActionWeaponForDistance(CGameObject* pTarget);
    SHORT ActionDialogDistance(CGameObject*);
    SHORT ActionRememberPoint(CGameObject*);
    SHORT ActionTurn(CGameObject*);
    SHORT ActionRangedIfUnarmed(CGameObject*);
    SHORT ActionReturnToSavedLocation(CGameObject*);
    SHORT ActionAreaFlag(CGameObject*);
    SHORT ActionChooseSpell(CGameObject*);
    SHORT ActionChooseSpellIfKnown(CGameObject*);
    SHORT ActionScriptFlags(CGameObject*);
    SHORT ActionWaitCastingTime(CGameObject*);
    SHORT ActionPickSpellFromList(CGameObject*);
    SHORT ActionJumpToTracked(CGameObject*);
    SHORT ActionCopyHitPoints(CGameObject* pTarget);

    // Combat (CGameSprite_Combat.cpp, CGameSprite_ToHit.cpp, CGameSprite_Damage.cpp). Update
    // thread, the target held shared by the caller. Item ability records are game data: a
    // type, range, dice count or projectile outside its range ends the blow without effect.
    // One tick of the attack round; -2 in m_nAttackRoundTick when no round runs.
    SHORT AttackRoundStep(CGameSprite* pTarget);
    // The round clock's step, taken by RunActionStep alone once per AI step: a running round
    // counts on, and at 100 it ends.
    void AdvanceRoundClock()
    {
        if (m_nAttackRoundTick > -2 && ++m_nAttackRoundTick >= 100)
            m_nAttackRoundTick = -2;
    }
    // The attack's steps once the weapon is known (a copy of its ability record): feedback,
    // music, battle cry, then the round in reach or the approach; 2 (idle) marks the round
    // boundary of a one-round attack.
    SHORT AttackInReach(CGameSprite* pTarget, const BYTE* pAbility, BOOL bBattleCry);
    // A melee hit's trigger, damage, ability effects and the target's strike back.
    void DeliverMeleeHit(CGameSprite* pTarget, CItem* pWeapon, int nAbility, const BYTE* pAbility, int nCritical);
    // The to-hit roll of one blow; *pCritical becomes 1 on a confirmed critical.
    BOOL RollToHit(CGameSprite* pTarget, CItem* pWeapon, int nAbility, int* pCritical, BOOL bOffHandSwing,
                   int nAttackCount);
    BOOL CheckConcealment(CGameSprite* pTarget);
    int GetDamageTypeACBonus(CGameSprite* pTarget, CItem* pWeapon, const BYTE* pAbility);
    int GetAbilityAttackBonus(CItem* pWeapon, const BYTE* pAbility);
    int GetDaylightAttackPenalty();
    int GetRacialAttackBonus(CGameSprite* pTarget);
    int GetThrownWeaponBonus(CItem* pWeapon, const BYTE* pAbility);
    int GetWeaponAttackBonus(CItem* pWeapon, const BYTE* pAbility);
    int GetBaneWeaponAttackBonus(CGameSprite* pTarget, CItem* pWeapon, const BYTE* pAbility);
    // The bonus of a "ZZ" code name against the target; 0 for another name, and 0 with a log
    // line for a code whose third or fourth character means nothing.
    static int GetBaneBonus(const CString& sName, const CAIObjectType& target);
    int GetProficiencyAttackBonus(CItem* pWeapon, const BYTE* pAbility);
    int GetWeaponProficiencyLevel(CItem* pItem);
    int GetTwoWeaponPenalty(BOOL bOffHand);
    int GetSituationalAttackBonus(CGameSprite* pTarget, const BYTE* pAbility);
    int GetCriticalRangeBonus();
    int GetDisplayedAttackBonus();
    int GetMiscAttackBonusZero() { return 0; }
    int GetAbilityBonusZero(CItem*, const BYTE*) { return 0; }
    // The damage effect of a hit (opcode 12), the caller's; null when the ability cannot be read.
    CGameEffect* CreateDamageEffect(CItem* pWeapon, CItem* pLauncher, int nAbility, BOOL bCritical,
                                    const CAIObjectType& targetType, SHORT nTargetFacing, SHORT nDirection,
                                    CGameSprite* pTarget, BOOL bOffHandSwing);
    // The damage-type flags of the effect for an ability damage type against the target.
    static DWORD GetDamageTypeFlags(WORD nDamageType, CGameSprite* pTarget);
    // A damage effect (opcode 12) it sends grows or shrinks by its percentage modifier for
    // the damage type; other effects pass unchanged.
    void AdjustDamageForResistance(CGameEffect* pEffect) const;
    // The selected weapon's ability record copied out (the built-in fist entry when the item is
    // absent, cannot be read or has no such ability): what its reach is measured by.
    void CopySelectedAbility(BYTE* pAbility56);
    // The steps of a flight from the target (29, 184 and 250): walk away, else strike at the
    // nearest opponent in reach; nRunning is the status while it runs.
    SHORT Flee(CGameObject* pTarget, SHORT nRunning, BOOL bRunningAway);
    // TRUE when the flight walked off (or found its point) this step and ends it there.
    BOOL FleeWalkAway(CGameObject& target);
    // A fleeing creature's strike: one round step at the nearest visible opponent within the
    // selected melee weapon's reach, starting a round when none runs; FALSE when none was
    // struck. Flight (29, 184) spares an opponent with state bit 20; running away (250) not.
    BOOL StrikeNearestInReach(BOOL bRunningAway);
    // Run on the struck creature: its hit-reaction spells strike back at the attacker.
    void OnMeleeHit(CGameSprite* pAttacker);
    // TRUE when the item used is gone or was changed: the attack must stop.
    BOOL CheckWeaponDepleted(int nSlot, int nAbility);
    // The ability record of the item, or the built-in fist entry when it has none; never null.
    const BYTE* GetAbilityOrBuiltIn(CItem* pItem, int nAbility);
    // The off-hand item of the current set when the off-hand swing uses it, else null.
    CItem* GetOffHandWeapon();
    // Raises the auto-pause of that kind (1 no weapon, 32 target lost, 64 round boundary).
    void SignalAutoPause(DWORD dwKind) { AutoPauseEvent(dwKind); }
    // Approach pieces (CGameSprite_Approach.cpp).
    // Queues a path search to the point (or, with nGoalId != -1, to that object); FALSE when
    // no request can be made.
    BOOL RequestPathTo(const POINT& pt, LONG nGoalId, BOOL bAlternateTerrain, BYTE nKind);

    SHORT m_nAttackSpeedOffset = 0;        // the row of the timing table, 0-10
    BYTE m_bSwingStrikes = 0;              // the swing in progress delivers a blow
    BOOL m_bSwinging = FALSE;              // from a swing's start to its blow: reach one cell longer
    CProjectile* m_pRoundProjectile = nullptr; // owned: the next ranged blow's projectile
    LONG m_lastAnnouncedTargetId = -1;
    POINT m_ptLastPathRequest{-1, -1};     // the destination of the last search asked for; a new action forgets it
    BOOL m_bPathRequested = FALSE;
    SHORT m_nRepathSteps = 0;
    BYTE m_nLastPathRequestKind = 0;       // 2: a walk that gives up when the path ends

    // Its own AI state.
    LONG m_idleSteps = 0;                  // steps of the empty action
    POINT m_plannedDestination{-1, -1};
    LONG m_markedTargetId = -1;            // whose reticle it holds a request of
    BYTE m_bHiding = 0;
    LONG m_uncontrollableTimer = 0;        // ticks
    BYTE m_bStopToFace = 1;                // 0: turning to face (message 40) never holds it still
    LONG m_actionLevel = 1;                // 1-5
    LONG m_dialogDistance = 0;
    BYTE m_bLeavingArea = 0;               // it is walking out of its area
    // Party membership and leaving (CGameSprite_Party.cpp): game times.
    DWORD m_nJoinTime = 0;                 // it last joined (or asked to join) the party
    DWORD m_nDeathTime = 0;                // its death, as leaving the party or the area records it
    BYTE m_bSilentDeath = 0;               // it dies without its death line
    BOOL m_bHandleDeath = FALSE;           // a death is being handled (not for stone or ice bodies)
    BOOL m_bRecordRefresh = FALSE;         // its character record is to be sent again
    // Stealth, traps and pockets (CGameSprite_Thief.cpp): what the rolls read that the
    // statistics record does not carry.
    LONG m_nHideRetryDelay = 0;            // the stealth delay: ticks before it may hide again
    BYTE m_nHearingBonus = 0;              // an observer's hearing and sight bonus
    BYTE m_nTrapDisarmBonus = 0;           // what a disarm roll adds
    BYTE m_bCannotHear = 0;
    BYTE m_bNoHiding = 0;                  // an effect forbids hiding
    BYTE m_bNoStealing = 0;
    LONG m_bPickpocketProof = 0;           // every attempt on its pockets is noticed
    POINT m_rememberedPoint{-1, -1};
    WORD m_localCounters[5] = {};
    SHORT m_nAttackRoundTick = -2;         // -2 idle
    SHORT m_idleDelay = 0;
    // The hold of message 40: ticks left standing still turned towards the object (a click on
    // a creature that is no enemy holds it 150 ticks for the party's leader).
    LONG m_faceCountdown = 0;
    LONG m_faceTarget = -1;
    BOOL m_bMoraleBroken = FALSE;
    BOOL m_bEnemySeen = FALSE;
    BOOL m_bForcedLastTick = FALSE;
    BOOL m_bScriptPassDone = FALSE;
    BYTE m_scriptHoldBits = 0;
    SHORT m_lastActionId = 0;
    BYTE m_savedMoveScale = 0;
    BOOL m_bMoveScaleSaved = FALSE;
    SHORT m_nEffectCooldown = 0;
    SHORT m_lastAnnouncedAction = 0;
    BYTE m_savedWeaponSlot[2] = {CGameSpriteEquipment::SLOT_FIST, 0};
    SHORT m_nSwingDelay = 0;
    BOOL m_bSwing = FALSE;
    BOOL m_bOffHandSwing = FALSE;
    BYTE m_bSwingThisRound = 0;
    LONG m_nAttackCount = 0;
    LONG m_nActionCounter = 0;
    LONG m_nSpellPreparation = 0;
    LONG m_aCastingWords[2] = {};
    CResRef m_pendingSpell;                // the spell held for the action being installed
    BOOL m_bPendingCast = FALSE;
    CGameObject* m_pPreparedProjectile = nullptr; // owned
    // Derived flags the AI reads that the record of derived statistics does not carry.
    BYTE m_nCompulsionFlags = 0;           // two bits: it acts under another's will
    BYTE m_bHostileToAll = 0;
    BYTE m_bSeesEnemyAlways = 0;
    DWORD m_dwDerivedFlags = 0;            // CGAMESPRITE_DERIVED_*
    LONG m_nImmobility = 0;
    // The status update.
    SHORT m_statusPassesPending = 0;
    DWORD m_lastStatusTime = 0;
    BYTE m_prevMoveScale = 0;
    DWORD m_prevStateWord = 0;
    BOOL m_bColorRangesChanged = FALSE;
    BOOL m_bColorEffectsReset = FALSE;
    BOOL m_bColoredByEffects = FALSE; // the last pass left colour entries
    BOOL m_bAnimationChanged = FALSE;
    BOOL m_bStatsRebuilt = FALSE;
    DWORD m_sentColorCounts[2] = {};
    DWORD m_sentWeaponImmunities = 0;
    DWORD m_sentProjectileImmunities = 0;
    DWORD m_sentSpellLevelImmunities = 0;
    BOOL m_bMovementAllowed = TRUE;

private:
    // The common start of the trap and lock actions: the right kind of target, its scripts
    // woken, and the walk to it while the sprite stands farther than nLimit; COMPLETED once
    // it is there.
    SHORT ApproachTrapOrLock(CGameObject* pTarget, BOOL bRegions, LONG nLimit);
    // The ability of the item in a set's main hand that its quick weapon button keeps once the
    // buttons are rebuilt; 0 where it keeps none.
    int KeptAbility(int nSlot, const CQuickButtonData& button);
    // Entering and leaving the area: the counters it leaves, its mark by list type, its loop,
    // its viewer slot (bLocalOnly: only when controlled here); LeaveArea's bWithdrawn keeps
    // the bumped state and the seen-enemy count and clears the front footprint regardless.
    void LeaveBumpedState();
    void LeaveSeenEnemyCount();
    void LeaveDarkvisionCount();
    void MarkPlacement();
    void ClearPlacement(BOOL bTestInactive);
    void StartLoopSound();
    void TakeViewerSlot(BOOL bLocalOnly);
    void LeaveArea(BOOL bWithdrawn);
    // Walking and sounds: the pieces of Walk, the sound rules.
    void TakeSearchResult();
    void FollowPath();
    // The next entry's centre and step; FALSE for a zero-length segment.
    BOOL FetchWaypoint();
    void EndPath(BOOL bMoveViewer);
    // Takes the new cell, or (FALSE) finds it blocked with its footprint back at the old one.
    BOOL EnterCell(const POINT& cellOld, const POINT& cellNew);
    void SearchAgain();
    void PlayFootstep();
    void UpdateViewerPosition();
    // Its moving sound for a sequence: stopped when silent, unheard or in a sequence that does
    // not move it, otherwise started at its place unless it plays.
    void UpdateMoveSound(WORD nSequence);
    BOOL PushAside(LONG nId, const POINT& cellChecked, const POINT& cellNew, const BYTE* pOrder);
    // Its footprint at that cell, when the cell lies on the map.
    void MarkFootprintAt(const POINT& cell, BOOL bMark);
    // The position and its fixed-point form, the footprint moved along.
    void MoveToPoint(const POINT& pt);
    WORD RollAttackSequence();
    BOOL FootstepsHeard() const;
    BOOL IsInViewedArea() const;
    // 99 at the listener, falling with the distance.
    BYTE GetSoundPriority() const;
    void PlayPositionalSound(CSound& sound, const CString& sName, BOOL bLooping);
    void SendSequenceToPeers();

    // Where one effect of a striking ability goes by its target code; the effect is handed on
    // or deleted.
    void SendAbilityEffect(CGameEffect* pEffect, std::vector<CGameEffect*>& aTargets);
    // The level values' hit-point and level-availability steps.
    void UpdateHitPointBonus(const CRuleTables& rules);
    void UpdateLevelAvailable(const CRuleTables& rules);
    // The level-up's base-statistic changes: one signed byte (9-11, 14-24) moved by nDelta,
    // or raised by 5 within 0-100 with bCapped.
    void AddToBaseStat(int nStat, int nDelta, BOOL bCapped);
    // The fixed rules of reaching level nLevel in a class, after its table's cells.
    void ApplyClassLevelRules(BYTE nClass, int nLevel);
    // The reader's checked steps; FALSE with the reason.
    BOOL ReadBody(const BYTE* pData, DWORD nSize, SHORT nFacing, BOOL bNoStrengthening, CString& sReason);
    void ReadTypeAI(const BYTE* pData);
    BOOL ReadSpellLists(const BYTE* pData, DWORD nSize, CString& sReason);
    void ReadEffects(const BYTE* pData, DWORD nCount, BOOL bFullRecords);
    BOOL m_bInEffectPass = FALSE;
    // Construction after the data are read: names, sound-set lines, bonuses.
    void FinishConstruction();
    // The animation's box (the base's default without one) at its position.
    RECT GetBoxAt() const;
    static SHORT ClampShort(LONG n) { return (SHORT)(n < -32768 ? -32768 : n > 32767 ? 32767 : n); }

    CGameVariableArray* m_pLocalVariables;
    mutable std::vector<BYTE> m_aStoredData; // GetStoredSize's bytes for WriteCreatureData
};

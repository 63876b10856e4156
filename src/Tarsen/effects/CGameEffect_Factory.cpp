// The catalogue of opcodes and the factory over it. One row per opcode 0-457: the class it
// builds, how that class places record bytes 28 and 32 and reads them back, the adjustment
// made after construction, and for refused opcodes the text reported. Opcodes whose family of
// classes is still to come build the shared do-nothing class under their own opcode; a row
// moves to its own class when its family lands.
#include "Tarsen/effects/CGameEffect.h"

#include <atomic>

#include "Tarsen/effects/CGameEffectAnimationChange.h"
#include "Tarsen/effects/CGameEffectChangeFactory.h"
#include "Tarsen/effects/CGameEffectCharacterAnimation.h"
#include "Tarsen/effects/CGameEffectColorChange.h"
#include "Tarsen/effects/CGameEffectColorGlowPulse.h"
#include "Tarsen/effects/CGameEffectColorGlowSolid.h"
#include "Tarsen/effects/CGameEffectColorLightSolid.h"
#include "Tarsen/effects/CGameEffectColorTintSolid.h"
#include "Tarsen/effects/CGameEffectConditionFactory.h"
#include "Tarsen/effects/CGameEffectSingleColorPulseAll.h"
#include "Tarsen/effects/CGameEffectDamage.h"
#include "Tarsen/effects/CGameEffectDeath.h"
#include "Tarsen/effects/CGameEffectDefrost.h"
#include "Tarsen/effects/CGameEffectHeal.h"
#include "Tarsen/effects/CGameEffectHitPoints.h"
#include "Tarsen/effects/CGameEffectImmunityFactory.h"
#include "Tarsen/effects/CGameEffectSpellStateFactory.h"
#include "Tarsen/effects/CGameEffectVisualFactory.h"
#include "Tarsen/effects/CGameEffectLowHealthBonus.h"
#include "Tarsen/effects/CGameEffectModifier.h"
#include "Tarsen/effects/CGameEffectSetStatistic107.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/effects/VelkaraCGameEffectRemoveOpcode.h"
#include "Tarsen/effects/VelkaraCGameEffectSummon.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Tells BuildEffect how to make a row's effect. The first two values build nothing, the next ones
// stand for one class each, and the last five pass the record on to a family factory. A new value
// needs its own case in BuildEffect; without one its rows fall to the default and give null.
enum EffectBuild : BYTE {
    // Held by rows 36, 37 and 299 to 399. Being the first value, it is also what a zero-filled row
    // holds, so a row missing at the end of the table would count as unassigned. Opcodes 36 and 37
    // are changed to 35 before CreateFromItemEffect looks for a row, so creation does not meet
    // their two rows.
    BUILD_NONE,    // unassigned: no class
    // CreateFromItemEffect treats this as it treats BUILD_NONE: one report, then null. The
    // difference is in the text, since these rows set pszRefused and GetRefusalText returns it in
    // place of the unknown-id line. Row 84 is one of them.
    BUILD_REFUSED, // not supported: no class, a text of its own
    // The shared class for rows that have a name but no class of their own, such as 97, 113 and
    // 197 to 200. The name in the row differs from the class built, so GetClassName does not tell
    // these apart from finished ones.
    BUILD_PLAIN,
    // Serves opcodes 13, 420 and 428. The first two keep the param2 of their record; 428 has it
    // replaced by ADJUST_PARAM2_800.
    BUILD_DEATH,
    // Opcode 53 only. The similar-looking opcode 437 goes to a class of its own through the next
    // value.
    BUILD_ANIMATION_CHANGE,
    BUILD_CHARACTER_ANIMATION,
    // Serves opcodes 67, 410 and 411, each with dice placement. The last two differ from 67 by the
    // mode AdjustEffect writes, and that write needs the object to be a VelkaraCGameEffectSummon,
    // so the summon adjustments belong only on rows with this value.
    BUILD_SUMMON,
    // Opcode 12 only, the one row that combines dice with ADJUST_DAMAGE_SPECIAL.
    BUILD_DAMAGE,
    // Opcode 276 only. It sits inside the range of rows built by the spell-state factory, but is
    // made directly.
    BUILD_REMOVE_OPCODE,
    // This value and the five after it serve one opcode each: 7, 8, 9, 50, 51 and 52, in that
    // order. Their rows use level placement and no adjustment.
    BUILD_COLOR_CHANGE,
    BUILD_COLOR_GLOW_SOLID,
    BUILD_COLOR_GLOW_PULSE,
    BUILD_SINGLE_COLOR_PULSE_ALL,
    BUILD_COLOR_TINT_SOLID,
    BUILD_COLOR_LIGHT_SOLID,
    // One class for many opcodes, from 0 and 1 to 297 and 298. These rows share the same placement
    // and carry no adjustment, so whatever sets one modifier apart from another has to come from
    // the record.
    BUILD_MODIFIER,
    // Opcode 17 only, placed as dice. Opcode 18 is placed the same way but has its own class
    // through the next value.
    BUILD_HEAL,
    BUILD_HIT_POINTS,
    // This value and the two after it serve one opcode each: 14, 438 and 439.
    BUILD_DEFROST,
    BUILD_LOW_HEALTH_BONUS,
    BUILD_SET_STATISTIC_107,
    // Some classes of this family stand behind several opcodes: the catalogue names the charm
    // class for 5, 412 and 425, panic for 24 and 236, sleep for 39 and 285, and hold for 109 and
    // 424. A change to one of them reaches each of its opcodes.
    BUILD_CONDITION, // CGameEffectConditionFactory
    // Among these rows 218 alone uses dice. Opcode 206, which the acceptance check builds for its
    // short spell immunities, belongs here, so those immunities depend on this family being able
    // to build it.
    BUILD_IMMUNITY,  // CGameEffectImmunityFactory
    // Takes in named opcodes that the game does not support, such as 209 to 213. They are not
    // refused at creation: their rows have a class name, and the effect reports itself on its
    // first pass.
    BUILD_CHANGE,    // CGameEffectChangeFactory
    // Its rows must agree with the table in that factory, which lists the opcodes one by one.
    BUILD_VISUAL,    // CGameEffectVisualFactory
    // The family with the most varied rows: placement is by level or by dice, and some rows with
    // dice placement do not count as using dice. Opcode 402 also carries an adjustment.
    BUILD_SPELL_STATE, // CGameEffectSpellStateFactory
};

// Changes made to a finished effect, for opcodes that share a class but need a fixed value. A row
// names one at most. A new value needs a case in AdjustEffect, otherwise it falls to the default
// and does nothing.
enum EffectAdjustment : BYTE {
    // First in the list, so a zero-filled row asks for no change.
    ADJUST_NONE,
    // Used by row 12 alone.
    ADJUST_DAMAGE_SPECIAL,    // special 0 becomes -1
    // Used by row 402 alone.
    ADJUST_IGNORE_RESISTANCE, // ignores spell resistance whatever the record says
    // Used by row 410 alone. It writes a member of the summon class, so it may only stand on a
    // BUILD_SUMMON row.
    ADJUST_SUMMON_MODE_1,
    // Used by row 411 alone, under the same restriction as mode 1.
    ADJUST_SUMMON_MODE_2,
    // Used by row 425, which shares the charm class with 5 and 412 but does not keep the param2 of
    // its record.
    ADJUST_PARAM2_1,
    // Used by row 428, which shares the death class with 13 and 420. The value written is
    // hexadecimal 0x800, which is 2048 in decimal.
    ADJUST_PARAM2_800,
};

// What is known about one opcode. The opcode itself is not stored, since the position in the table
// stands for it, so a row cannot be checked on its own against the number it serves.
struct CGameEffectCatalogueRow {
    // A name for reports and for telling whether an opcode can be built; it does not choose the
    // class, nBuild does. Null has a meaning: IsKnownOpcode answers FALSE and GetRefusalText
    // produces a text. A row that builds something must therefore have a name, and a refused or
    // unassigned one must not.
    LPCSTR pszClass;
    // The only field that decides which class is constructed. If it is changed, nAdjustment has to
    // be looked at too, because the summon adjustments cast to a particular class.
    EffectBuild nBuild;
    // Passed to the constructor or family factory, and given out by GetPlacement, so that code
    // which reads the record bytes back can use the same layout as the code that placed them.
    BYTE nPlacement;
    // Not the same as dice placement. Each row with TRUE has dice placement, but 247, 256, 264,
    // 265, 293 to 295 and 449 have dice placement with FALSE here. Neither column can be worked
    // out from the other, so a new row must set both.
    BOOL bUsesDice;
    // Applied by CreateFromItemEffect after construction. An effect supplied by the creation hook
    // does not get it.
    EffectAdjustment nAdjustment;
    // The full line to report, not just a name, because the wording differs between rows. It is
    // read only when pszClass is null, so it would have no effect on a row that has a class.
    LPCSTR pszRefused;
};

// Indexed directly by opcode. The number in front of each row is only a comment, so a row inserted
// or deleted in the middle would silently shift every later opcode to the wrong class; unassigned
// numbers therefore keep a row of their own. Several opcodes may name the same class, as 126 and
// 176 do, and still differ by their record or adjustment.
const CGameEffectCatalogueRow s_aCatalogue[CGAMEEFFECT_OPCODE_COUNT] = {
    /*   0 */ {"CGameEffectAc", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   1 */ {"CGameEffectAttackNo", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   2 */ {"CGameEffectAwaken", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   3 */ {"CGameEffectBerserk", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   4 */ {"CGameEffectCalm", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   5 */ {"CGameEffectCharm", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   6 */ {"CGameEffectChr", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   7 */ {"CGameEffectColorChange", BUILD_COLOR_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   8 */ {"CGameEffectColorGlowSolid", BUILD_COLOR_GLOW_SOLID, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*   9 */ {"CGameEffectColorGlowPulse", BUILD_COLOR_GLOW_PULSE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  10 */ {"CGameEffectCon", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  11 */ {"CGameEffectCurePoison", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  12 */ {"CGameEffectDamage", BUILD_DAMAGE, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_DAMAGE_SPECIAL, nullptr},
    /*  13 */ {"CGameEffectDeath", BUILD_DEATH, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  14 */ {"CGameEffectDefrost", BUILD_DEFROST, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  15 */ {"CGameEffectDex", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  16 */ {"CGameEffectHaste", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  17 */ {"CGameEffectHeal", BUILD_HEAL, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /*  18 */ {"CGameEffectHitPoints", BUILD_HIT_POINTS, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /*  19 */ {"CGameEffectInt", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  20 */ {"CGameEffectInvisible", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  21 */ {"CGameEffectLore", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  22 */ {"CGameEffectLuck", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  23 */ {"CGameEffectMorale", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  24 */ {"CGameEffectPanic", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  25 */ {"CGameEffectPoison", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  26 */ {"CGameEffectRemoveCurse", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  27 */ {"CGameEffectResistAcid", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  28 */ {"CGameEffectResistCold", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  29 */ {"CGameEffectResistElectricity", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  30 */ {"CGameEffectResistFire", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  31 */ {"CGameEffectResistMagic", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  32 */ {"CGameEffectResurrect", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  33 */ {"CGameEffectSaveFortitude", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  34 */ {"CGameEffectSaveReflex", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  35 */ {"CGameEffectSaveWill", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  36 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  37 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  38 */ {"CGameEffectSilence", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  39 */ {"CGameEffectSleep", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  40 */ {"CGameEffectSlow", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  41 */ {"CGameEffectSparkle", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  42 */ {"CGameEffectSpellMemorizationMage", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  43 */ {"CGameEffectStoneToFlesh", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  44 */ {"CGameEffectStr", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  45 */ {"CGameEffectStun", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  46 */ {"CGameEffectUnstun", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  47 */ {"CGameEffectVisible", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  48 */ {"CGameEffectVocalize", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  49 */ {"CGameEffectWis", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  50 */ {"CGameEffectSingleColorPulseAll", BUILD_SINGLE_COLOR_PULSE_ALL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  51 */ {"CGameEffectColorTintSolid", BUILD_COLOR_TINT_SOLID, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  52 */ {"CGameEffectColorLightSolid", BUILD_COLOR_LIGHT_SOLID, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  53 */ {"CGameEffectAnimationChange", BUILD_ANIMATION_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  54 */ {"CGameEffectThac0", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  55 */ {"CGameEffectSlay", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  56 */ {"CGameEffectAlignmentReversal", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  57 */ {"CGameEffectAlignmentChange", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  58 */ {"CGameEffectDispelEffects", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  59 */ {"CGameEffectSkillStealth", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  60 */ {"CGameEffectCastingFailure", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  61 */ {"CGameEffectSkill0", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  62 */ {"CGameEffectSpellMemorizationCleric", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  63 */ {"CGameEffectInfravision", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  64 */ {"CGameEffectInfravisionOff", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  65 */ {"CGameEffectBlur", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  66 */ {"CGameEffectTranslucent", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  67 */ {"VelkaraCGameEffectSummon", BUILD_SUMMON, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /*  68 */ {"CGameEffectUnsummon", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  69 */ {"CGameEffectNonDetection", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  70 */ {"CGameEffectEndNonDetection", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  71 */ {"CGameEffectSexChange", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  72 */ {"CGameEffectAiChange", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  73 */ {"CGameEffectDamageMod", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  74 */ {"CGameEffectBlindness", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  75 */ {"CGameEffectCureBlindess", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  76 */ {"CGameEffectFeebleMindedness", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  77 */ {"CGameEffectCureFeebleMindedness", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  78 */ {"CGameEffectDisease", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  79 */ {"CGameEffectCureDisease", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  80 */ {"CGameEffectDeafness", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  81 */ {"CGameEffectCureDeafness", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  82 */ {"CGameEffectSetAiScript", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  83 */ {"CGameEffectImmunityToProjectile", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  84 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectResistMagicFire game effect not supported in Velkara II (-tkv)"},
    /*  85 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectResistMagicCold game effect not supported in Velkara II (-tkv)"},
    /*  86 */ {"CGameEffectResistSlashing", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  87 */ {"CGameEffectResistBludgeoning", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  88 */ {"CGameEffectResistPiercing", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  89 */ {"CGameEffectResistMissile", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  90 */ {"CGameEffectSkillLockPicking", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  91 */ {"CGameEffectSkillTraps", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  92 */ {"CGameEffectSkillPickPocket", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  93 */ {"CGameEffectFatigue", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  94 */ {"CGameEffectIntoxication", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  95 */ {"CGameEffectSkillTracking", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  96 */ {"CGameEffectLevel", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  97 */ {"CGameEffectStrExtra", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  98 */ {"CGameEffectRegeneration", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /*  99 */ {"CGameEffectDurationMod", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 100 */ {"CGameEffectProtectionFromCreature", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 101 */ {"CGameEffectImmunityToEffect", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 102 */ {"CGameEffectImmunityToSpellLevel", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 103 */ {"CGameEffectName", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 104 */ {"CGameEffectXp", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 105 */ {"CGameEffectGold", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 106 */ {"CGameEffectMoraleBreak", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 107 */ {"CGameEffectPortrait", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 108 */ {"CGameEffectReputation", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 109 */ {"CGameEffectHoldCreature", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 110 */ {"CGameEffectRetreatFrom", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 111 */ {"CGameEffectCreateWeapon", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 112 */ {"CGameEffectDestroyWeapon", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 113 */ {"CGameEffectEquipWeapon", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 114 */ {"CGameEffectDither", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 115 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectDetectAlignment game effect not supported in Velkara II (-tkv)"},
    /* 116 */ {"CGameEffectDispelInvisible", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 117 */ {"CGameEffectShowArea", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 118 */ {"CGameEffectShowCreatures", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 119 */ {"CGameEffectMirrorImage", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 120 */ {"CGameEffectImmunityToWeapon", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 121 */ {"CGameEffectVisualAnimationEffect", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 122 */ {"CGameEffectCreateItem", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 123 */ {"CGameEffectDestroyItem", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 124 */ {"CGameEffectTeleport", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 125 */ {"CGameEffectKnock", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 126 */ {"CGameEffectMovementRate", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 127 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectSummon game effect not supported in Velkara II (-tkv)"},
    /* 128 */ {"CGameEffectConfusion", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 129 */ {"CGameEffectNon_CumulativeAid", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 130 */ {"CGameEffectNon_CumulativeBless", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 131 */ {"CGameEffectNon_CumulativeChant", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 132 */ {"CGameEffectNon_CumulativeDrawUponHolyMight", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 133 */ {"CGameEffectNon_CumulativeLuck", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 134 */ {"CGameEffectPetrification", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 135 */ {"CGameEffectPolymorph", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 136 */ {"CGameEffectForceVisible", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 137 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectNon_CumulativeChantBad not supported in Velkara II (-tkv)"},
    /* 138 */ {"CGameEffectSetSequence", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 139 */ {"CGameEffectDisplayString", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 140 */ {"CGameEffectCastingGlow", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 141 */ {"CGameEffectVisualSpellHit", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 142 */ {"CGameEffectPortraitIcon", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 143 */ {"CGameEffectReplaceItem", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 144 */ {"CGameEffectDisableButton", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 145 */ {"CGameEffectDisableSpellType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 146 */ {"CGameEffectCastSpell", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 147 */ {"CGameEffectLearnSpell", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 148 */ {"CGameEffectCastSpellPoint", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 149 */ {"CGameEffectIdentify", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 150 */ {"CGameEffectDetectTraps", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 151 */ {"CGameEffectReplaceSelf", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 152 */ {"CGameEffectPlayMovie", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 153 */ {"CGameEffectSanctuary", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 154 */ {"CGameEffectCreP01Overlay", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 155 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectMinorGlobe not supported in Velkara II (-tkv)"},
    /* 156 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "CGameEffectShieldGlobe not supported in Velkara II (-tkv)"},
    /* 157 */ {"CGameEffectCreM02Overlay", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 158 */ {"CGameEffectCreM01Overlay", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 159 */ {"CGameEffectMirrorImageCount", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 160 */ {"CGameEffectRemoveSanctuary", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 161 */ {"CGameEffectRemovePanic", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 162 */ {"CGameEffectRemoveHold", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 163 */ {"CGameEffectRemoveMovementRate", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 164 */ {"CGameEffectRemoveIntoxication", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 165 */ {"CGameEffectPauseActions", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 166 */ {"CGameEffectSpellResistance", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 167 */ {"CGameEffectMissileRange", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 168 */ {"CGameEffectRemoveCreature", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 169 */ {"CGameEffectBlockPortraitIcon", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 170 */ {"CGameEffectPlayBloodEffect", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 171 */ {"CGameEffectGiveSpell", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 172 */ {"CGameEffectRemoveInnateAbility", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 173 */ {"CGameEffectStatistic74", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 174 */ {"CGameEffectPlaySound", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 175 */ {"CGameEffectHoldCreatureSpell", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 176 */ {"CGameEffectMovementRate", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 177 */ {"CGameEffectApplyEffectByType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 178 */ {"CGameEffectAttackBonusVsType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 179 */ {"CGameEffectDamageBonusVsType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 180 */ {"CGameEffectRestrictItem", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 181 */ {"CGameEffectRestrictItemType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 182 */ {"CGameEffectApplyEffectOnItem", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 183 */ {"CGameEffectApplyEffectOnItemType", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 184 */ {"CGameEffectStatistic75", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 185 */ {"CGameEffectHoldCreatureSpell", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 186 */ {"CGameEffectMoveToArea", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 187 */ {"CGameEffectSetLocalVariable", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 188 */ {"CGameEffectStatistic76", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 189 */ {"CGameEffectStatistic77", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 190 */ {"CGameEffectStatistic78", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 191 */ {"CGameEffectStatistic79", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 192 */ {"CGameEffectSummonFamiliar", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 193 */ {"CGameEffectStatistic81", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 194 */ {"CGameEffectIgnoreDialogPause", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 195 */ {"CGameEffectFamiliarDeath", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 196 */ {"CGameEffectFamiliarPresent", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 197 */ {"CGameEffectOpcode197", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 198 */ {"CGameEffectOpcode198", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 199 */ {"CGameEffectOpcode199", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 200 */ {"CGameEffectOpcode200", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 201 */ {"CGameEffectImmunityLevelDecrement", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 202 */ {"CGameEffectOpcode202", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 203 */ {"CGameEffectOpcode203", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 204 */ {"CGameEffectImmunitySchool", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 205 */ {"CGameEffectImmunitySecondaryType", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 206 */ {"CGameEffectImmunitySpell", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 207 */ {"CGameEffectOpcode207", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 208 */ {"CGameEffectMinimumHitPoints", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 209 */ {"CGameEffectPowerWordKill", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 210 */ {"CGameEffectPowerWordStun", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 211 */ {"CGameEffectImprisonment", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 212 */ {"CGameEffectFreedom", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 213 */ {"CGameEffectMaze", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 214 */ {"CGameEffectOpcode214", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 215 */ {"CGameEffectOpcode215", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 216 */ {"CGameEffectOpcode216", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 217 */ {"CGameEffectPowerWordSleep", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 218 */ {"CGameEffectProtectiveSkin", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /* 219 */ {"CGameEffectProtectionCircle", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 220 */ {"CGameEffectOpcode220", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 221 */ {"CGameEffectOpcode221", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 222 */ {"CGameEffectOpcode222", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 223 */ {"CGameEffectImmunitySchoolDecrement", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 224 */ {"CGameEffectOpcode224", BUILD_PLAIN, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 225 */ {"CGameEffectRevealMagic", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 226 */ {"CGameEffectImmunitySecondaryTypeDecrement", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 227 */ {"CGameEffectBounceSchoolDecrement", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 228 */ {"CGameEffectBounceSecondaryTypeDecrement", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 229 */ {"CGameEffectDispelSchoolOne", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 230 */ {"CGameEffectDispelSecondaryTypeOne", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 231 */ {"CGameEffectTimeStop", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 232 */ {"VelkaraCGameEffectColorPulse", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 233 */ {"VelkaraCGameEffectPlayVisualEffect", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 234 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSnillocsSnowballSwarmDamage not supported in Velkara II (-tkv)"},
    /* 235 */ {"CGameEffectCastingGlow", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 236 */ {"CGameEffectPanic", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 237 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectMagicalStoneDamage not supported in Velkara II (-tkv)"},
    /* 238 */ {"VelkaraCGameEffectAllSaves", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 239 */ {"VelkaraCGameEffectSlowPoison", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 240 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSummoningSpell game effect not supported in Velkara II (-tkv)"},
    /* 241 */ {"VelkaraCGameEffectVampiricTouch", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /* 242 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectCreatureAffectedAnimation game effect not supported in Velkara II (-tkv)"},
    /* 243 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectAnimateDead game effect not supported in Velkara II (-tkv)"},
    /* 244 */ {"VelkaraCGameEffectPrayer", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 245 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectPrayerBad not supported in Velkara II (-tkv)"},
    /* 246 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSummoningSpellMixed game effect not supported in Velkara II (-tkv)"},
    /* 247 */ {"VelkaraCGameEffectDamageAndBerserk", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 248 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectShadowMonsters game effect not supported in Velkara II (-tkv)"},
    /* 249 */ {"VelkaraCGameEffectRecitation", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 250 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectRecitationBad not supported in Velkara II (-tkv)"},
    /* 251 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectLichTouch not supported in Velkara II (-tkv)"},
    /* 252 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSolsSearingOrb not supported in Velkara II (-tkv)"},
    /* 253 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "Oil of the Serpent's Scales game effect not supported in Velkara II (-tkv)"},
    /* 254 */ {"VelkaraCGameEffectRemoveSpellEffects", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 255 */ {"VelkaraCGameEffectDamageAura", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /* 256 */ {"VelkaraCGameEffectConfusionAura", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 257 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "Zombie Lord Aura effect unsupported in velkara II (-tkv)"},
    /* 258 */ {"VelkaraCGameEffectMarkSpellName", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 259 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSummonCreature unsupported in velkara II (-tkv)"},
    /* 260 */ {"VelkaraCGameEffectMarkSearchMap", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 261 */ {"VelkaraCGameEffectImmunityToOpcode", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 262 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSummonDecoys unsupported in velkara II (-tkv)"},
    /* 263 */ {"VelkaraCGameEffectControl", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 264 */ {"VelkaraCGameEffectRepeatSpellBurst", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 265 */ {"VelkaraCGameEffectRepeatSpellPulse", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 266 */ {"VelkaraCGameEffectMovementScale", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 267 */ {"VelkaraCGameEffectCureConfusion", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 268 */ {"VelkaraCGameEffectInnateSpell126", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 269 */ {"VelkaraCGameEffectInnateSpell127", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 270 */ {"VelkaraCGameEffectInnateSpell128", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 271 */ {"VelkaraCGameEffectInnateSpell129", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 272 */ {"VelkaraCGameEffectInnateSpell130", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 273 */ {"VelkaraCGameEffectInnateSpell131", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 274 */ {"VelkaraCGameEffectInnateSpell132", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 275 */ {"VelkaraCGameEffectRemoveInnateSpells", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 276 */ {"VelkaraCGameEffectRemoveOpcode", BUILD_REMOVE_OPCODE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 277 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectSoulEater unsupported in velkara II (-tkv)"},
    /* 278 */ {"VelkaraCGameEffectState47", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 279 */ {"VelkaraCGameEffectFrenzy", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 280 */ {"VelkaraCGameEffectTurnUndead", BUILD_VISUAL, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 281 */ {"VelkaraCGameEffectDwindlingDamage", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_NONE, nullptr},
    /* 282 */ {"VelkaraCGameEffectState35", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 283 */ {"VelkaraCGameEffectFloatingText", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 284 */ {"VelkaraCGameEffectSlayRaceChance", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 285 */ {"CGameEffectSleep", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 286 */ {"VelkaraCGameEffectTracking", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 287 */ {"VelkaraCGameEffectState40", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 288 */ {"VelkaraCGameEffectSetState", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 289 */ {nullptr, BUILD_REFUSED, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, "VelkaraCGameEffectGemCutscene unsupported in velkara II (-tkv)"},
    /* 290 */ {"CGameEffectImmunitySpell", BUILD_IMMUNITY, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 291 */ {"VelkaraCGameEffectRaceBane", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 292 */ {"VelkaraCGameEffectCureFatigue", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 293 */ {"VelkaraCGameEffectConeSpell164", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 294 */ {"VelkaraCGameEffectPeriodicSpell166", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 295 */ {"VelkaraCGameEffectPeriodicSpell179", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 296 */ {"VelkaraCGameEffectSetReturnVariable", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 297 */ {"CGameEffectSkill6", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 298 */ {"CGameEffectSkill14", BUILD_MODIFIER, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 299 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 300 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 301 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 302 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 303 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 304 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 305 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 306 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 307 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 308 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 309 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 310 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 311 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 312 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 313 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 314 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 315 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 316 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 317 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 318 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 319 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 320 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 321 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 322 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 323 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 324 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 325 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 326 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 327 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 328 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 329 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 330 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 331 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 332 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 333 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 334 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 335 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 336 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 337 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 338 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 339 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 340 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 341 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 342 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 343 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 344 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 345 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 346 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 347 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 348 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 349 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 350 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 351 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 352 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 353 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 354 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 355 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 356 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 357 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 358 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 359 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 360 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 361 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 362 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 363 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 364 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 365 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 366 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 367 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 368 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 369 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 370 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 371 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 372 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 373 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 374 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 375 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 376 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 377 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 378 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 379 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 380 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 381 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 382 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 383 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 384 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 385 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 386 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 387 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 388 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 389 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 390 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 391 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 392 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 393 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 394 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 395 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 396 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 397 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 398 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 399 */ {nullptr, BUILD_NONE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 400 */ {"VelkaraCGameEffectState0", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 401 */ {"VelkaraCGameEffectState1", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 402 */ {"VelkaraCGameEffectApplyEffectsList", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_IGNORE_RESISTANCE, nullptr},
    /* 403 */ {"VelkaraCGameEffectState2", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 404 */ {"VelkaraCGameEffectState36", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 405 */ {"VelkaraCGameEffectState4", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 406 */ {"VelkaraCGameEffectState5", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 407 */ {"VelkaraCGameEffectState8", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 408 */ {"VelkaraCGameEffectState9", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 409 */ {"VelkaraCGameEffectState16", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 410 */ {"VelkaraCGameEffectSummon", BUILD_SUMMON, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_SUMMON_MODE_1, nullptr},
    /* 411 */ {"VelkaraCGameEffectSummon", BUILD_SUMMON, CGAMEEFFECT_PLACEMENT_DICE, TRUE, ADJUST_SUMMON_MODE_2, nullptr},
    /* 412 */ {"CGameEffectCharm", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 413 */ {"VelkaraCGameEffectSetStateFlag", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 414 */ {"VelkaraCGameEffectGeneralState", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 415 */ {"VelkaraCGameEffectState24", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 416 */ {"VelkaraCGameEffectPeriodicEvent", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 417 */ {"VelkaraCGameEffectSpellEvent", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 418 */ {"VelkaraCGameEffectState29", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 419 */ {"VelkaraCGameEffectState36Icon", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 420 */ {"CGameEffectDeath", BUILD_DEATH, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 421 */ {"VelkaraCGameEffectState30", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 422 */ {"VelkaraCGameEffectState31", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 423 */ {"VelkaraCGameEffectState32", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 424 */ {"CGameEffectHoldCreature", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 425 */ {"CGameEffectCharm", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_PARAM2_1, nullptr},
    /* 426 */ {"VelkaraCGameEffectState55", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 427 */ {"VelkaraCGameEffectState56", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 428 */ {"CGameEffectDeath", BUILD_DEATH, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_PARAM2_800, nullptr},
    /* 429 */ {"VelkaraCGameEffectAddSpellRecord", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 430 */ {"VelkaraCGameEffectFireSpellProjectile", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 431 */ {"VelkaraCGameEffectState57", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 432 */ {"VelkaraCGameEffectState58", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 433 */ {"VelkaraCGameEffectState59", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 434 */ {"VelkaraCGameEffectTimedSpellEvent", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 435 */ {"CGameEffectDaylightPenalty", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 436 */ {"VelkaraCGameEffectDamageReduction", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 437 */ {"CGameEffectCharacterAnimation", BUILD_CHARACTER_ANIMATION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 438 */ {"CGameEffectLowHealthBonus", BUILD_LOW_HEALTH_BONUS, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 439 */ {"CGameEffectSetStatistic107", BUILD_SET_STATISTIC_107, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 440 */ {"CGameEffectRage", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 441 */ {"CGameEffectMovementRateIcon", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 442 */ {"CGameEffectAttackNearestEnemy", BUILD_CHANGE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 443 */ {"VelkaraCGameEffectMissileReduction", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 444 */ {"VelkaraCGameEffectState90", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 445 */ {"CGameEffectCharmRecheck", BUILD_CONDITION, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 446 */ {"VelkaraCGameEffectState91", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 447 */ {"VelkaraCGameEffectRestoration", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 448 */ {"VelkaraCGameEffectState92", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 449 */ {"VelkaraCGameEffectRepeatSpellWave", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_DICE, FALSE, ADJUST_NONE, nullptr},
    /* 450 */ {"VelkaraCGameEffectState60", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 451 */ {"VelkaraCGameEffectState140", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 452 */ {"VelkaraCGameEffectState99", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 453 */ {"VelkaraCGameEffectFeatMode47", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 454 */ {"VelkaraCGameEffectFeatMode19", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 455 */ {"VelkaraCGameEffectFeatMode5", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 456 */ {"VelkaraCGameEffectFeatMode27", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
    /* 457 */ {"VelkaraCGameEffectFeatMode49", BUILD_SPELL_STATE, CGAMEEFFECT_PLACEMENT_LEVEL, FALSE, ADJUST_NONE, nullptr},
};

// The one place where the table is indexed; creation and the query methods below go through it. It
// gives null for an opcode past the end, which each caller must test. It does not turn 36 and 37
// into 35: callers that want that do it first.
const CGameEffectCatalogueRow* CatalogueRow(DWORD nOpcode)
{
    // The opcode is unsigned, so this single comparison also turns away a negative number
    // converted to DWORD, which becomes a very large one.
    return nOpcode < CGAMEEFFECT_OPCODE_COUNT ? &s_aCatalogue[nOpcode] : nullptr;
}

// Reported once per opcode and run: a spell that carries one would fill the log every cast.
std::atomic<DWORD> s_aReportedOpcodes[65536 / 32];

// Reports an opcode the first time it is refused and stays quiet afterwards. The memory is one bit
// for each possible WORD value, 65536 bits in 2048 words, so the index cannot leave the array even
// for opcodes far beyond the catalogue. The bits start cleared and are not reset in this code.
void ReportRefusedOpcode(WORD nOpcode)
{
    // Opcode 84 lies in word 84 / 32 = 2 at bit 84 % 32 = 20, which makes the mask 0x100000.
    const DWORD dwBit = 1u << (nOpcode % 32);
    // fetch_or sets the bit and returns the earlier value in one atomic step. If two threads
    // refuse the same opcode together, just one of them sees the bit clear and reports. A separate
    // test and set would let both through.
    if ((s_aReportedOpcodes[nOpcode / 32].fetch_or(dwBit) & dwBit) != 0)
        return;
    // Reached once per opcode. The text is looked up only here, so repeated refusals do not build
    // a string.
    SnReport(__LINE__, __FILE__, CGameEffect::GetRefusalText(nOpcode));
}

// Turns a row into an object, which the caller then owns. The record is passed whole and not only
// its values, because several opcodes share a class and the effect has to keep its own opcode. The
// row's adjustment is not applied here, so a direct caller would get opcode 411 without its mode.
// Null comes from the default or from a family factory.
CGameEffect* BuildEffect(const CGameEffectCatalogueRow& row, const ITEM_EFFECT& record, const POINT& ptSource,
                         LONG nSourceId, const POINT& ptTarget)
{
    // The constructors and family factories take the target as two numbers, while the source stays
    // a POINT.
    const LONG x = ptTarget.x;
    const LONG y = ptTarget.y;
    // Decided by nBuild alone; the name in the row is not consulted. The cases that use plain new
    // do not return null when memory runs out: the standard operator throws std::bad_alloc, which
    // passes through to the caller of CreateFromItemEffect.
    switch (row.nBuild) {
    // The object is the same class for each of these rows, so opcodes 97 and 224 differ only in
    // the record they carry.
    case BUILD_PLAIN:
        return new CGameEffectPlain(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_DEATH:
        // The one constructor here with an additional argument. It is FALSE for the three death
        // opcodes alike, so 428 is told apart by the param2 written afterwards and not by this
        // flag.
        return new CGameEffectDeath(record, ptSource, nSourceId, x, y, row.nPlacement, FALSE);
    case BUILD_ANIMATION_CHANGE:
        return new CGameEffectAnimationChange(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_CHARACTER_ANIMATION:
        return new CGameEffectCharacterAnimation(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_SUMMON:
        // Built alike for opcodes 67, 410 and 411; the allegiance mode is written afterwards by
        // AdjustEffect, so 67 keeps whatever the constructor gave it.
        return new VelkaraCGameEffectSummon(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_DAMAGE:
        // The special value still comes from the record at this point; a zero is replaced only
        // after the object is returned.
        return new CGameEffectDamage(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_REMOVE_OPCODE:
        return new VelkaraCGameEffectRemoveOpcode(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_COLOR_CHANGE:
        return new CGameEffectColorChange(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_COLOR_GLOW_SOLID:
        return new CGameEffectColorGlowSolid(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_COLOR_GLOW_PULSE:
        return new CGameEffectColorGlowPulse(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_SINGLE_COLOR_PULSE_ALL:
        return new CGameEffectSingleColorPulseAll(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_COLOR_TINT_SOLID:
        return new CGameEffectColorTintSolid(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_COLOR_LIGHT_SOLID:
        return new CGameEffectColorLightSolid(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_MODIFIER:
        // Placement is the same for every modifier row, so the record is the only argument by
        // which the object can tell one modifier opcode from another.
        return new CGameEffectModifier(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_HEAL:
        return new CGameEffectHeal(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_HIT_POINTS:
        return new CGameEffectHitPoints(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_DEFROST:
        return new CGameEffectDefrost(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_LOW_HEALTH_BONUS:
        return new CGameEffectLowHealthBonus(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_SET_STATISTIC_107:
        return new CGameEffectSetStatistic107(record, ptSource, nSourceId, x, y, row.nPlacement);
    // From here on the class is chosen elsewhere. The row's placement is passed along so that the
    // family's object reads the record bytes the same way GetPlacement describes them.
    case BUILD_CONDITION:
        return CGameEffectConditionFactory::Create(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_IMMUNITY:
        // The record's opcode is already normalised when it gets here, since CreateFromItemEffect
        // changes it before the row is looked up.
        return CGameEffectImmunityFactory::Create(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_CHANGE:
        return CGameEffectChangeFactory::Create(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_VISUAL:
        // Gives null for an opcode missing from the visual table; the caller then skips the
        // adjustment and returns null without a report.
        return CGameEffectVisualFactory::Create(record, ptSource, nSourceId, x, y, row.nPlacement);
    case BUILD_SPELL_STATE:
        return CGameEffectSpellStateFactory::Create(record, ptSource, nSourceId, x, y, row.nPlacement);
    // BUILD_NONE and BUILD_REFUSED would end here, but CreateFromItemEffect turns them away
    // beforehand. It also catches a build value added to the enum without a case.
    default:
        return nullptr;
    }
}

// Completes an effect whose opcode needs a fixed value. It must run after construction, because it
// overwrites what the constructor took from the record. The effect must not be null: the pointer
// is used without a test, and the caller makes sure of it.
void AdjustEffect(CGameEffect* pEffect, EffectAdjustment nAdjustment)
{
    switch (nAdjustment) {
    case ADJUST_DAMAGE_SPECIAL:
        // Only 0 is replaced. A record with special 3 keeps 3, and one that already has -1 is
        // unchanged.
        if (pEffect->m_special == 0)
            pEffect->m_special = -1;
        break;
    case ADJUST_IGNORE_RESISTANCE:
        // Set without looking at the current value, so opcode 402 ignores resistance even if its
        // record asks for the opposite.
        pEffect->SetIgnoreResistance(TRUE);
        break;
    case ADJUST_SUMMON_MODE_1:
        // The cast is not checked at run time. It is correct because the row with this adjustment,
        // 410, has BUILD_SUMMON and BuildEffect answers that with this very class. Giving the
        // adjustment to a row of another class would write into an unrelated object.
        static_cast<VelkaraCGameEffectSummon*>(pEffect)->m_nAllegianceMode = 1;
        break;
    case ADJUST_SUMMON_MODE_2:
        // Relies on row 411 being BUILD_SUMMON in the same way.
        static_cast<VelkaraCGameEffectSummon*>(pEffect)->m_nAllegianceMode = 2;
        break;
    case ADJUST_PARAM2_1:
        // Any param2 in the record of opcode 425 is lost here; 5 and 412, which use the same
        // class, keep theirs.
        pEffect->SetParam2(1);
        break;
    case ADJUST_PARAM2_800:
        // Overwrites and does not combine: a record of opcode 428 with param2 4 ends with 0x800,
        // not 0x804.
        pEffect->SetParam2(0x800);
        break;
    // ADJUST_NONE comes here, which is the case for all but six rows of the catalogue.
    default:
        break;
    }
}

} // namespace

// An optional function asked before the catalogue. While it is null, creation depends on the
// catalogue alone. An effect it returns is passed on as it is, so the hook is responsible for
// anything AdjustEffect would have done; returning null leaves the opcode to the catalogue.
CGameEffect* (*CGameEffect::s_pfnCreateHook)(const ITEM_EFFECT&, const POINT&, LONG, const POINT&) = nullptr;

// Makes the effect for a record, or returns null if there is no record or no class for it. The
// order is fixed: normalise the record, ask the hook, look up the row, build, adjust. The caller's
// record is edited in place, even when null is returned, so its opcode and dice size may differ
// afterwards. The result belongs to the caller and has not yet passed CheckAdd.
CGameEffect* CGameEffect::CreateFromItemEffect(ITEM_EFFECT* pEffect, const POINT& ptSource, LONG nSourceId,
                                               const POINT& ptTarget)
{
    // A missing record gives null without a report, unlike an opcode that cannot be built.
    if (pEffect == nullptr)
        return nullptr;
    // A dice size of -1 is read as no dice. It is changed before the hook and the constructors see
    // the record, so neither has to handle -1; other negative sizes are left as they are.
    if (pEffect->diceSize == -1)
        pEffect->diceSize = 0;
    // The older saving-throw opcodes for breath and for spells are the will save's.
    if (pEffect->effectID == 36 || pEffect->effectID == 37)
        pEffect->effectID = 35;
    // Asked after the normalisation, so the hook sees opcode 35 where the record held 36 or 37. It
    // is asked before the row is tested, so it can also supply an effect for an opcode the
    // catalogue refuses.
    if (s_pfnCreateHook != nullptr)
        if (CGameEffect* pHooked = s_pfnCreateHook(*pEffect, ptSource, nSourceId, ptTarget))
            return pHooked;
    // Looked up with the normalised opcode; for an original 37 this is row 35, not the empty row
    // 37.
    const CGameEffectCatalogueRow* pRow = CatalogueRow(pEffect->effectID);
    // The null test has to come first, as the row is read by the other two. Opcodes past the
    // table, unassigned ones and refused ones share one path and differ only in the text reported.
    if (pRow == nullptr || pRow->nBuild == BUILD_NONE || pRow->nBuild == BUILD_REFUSED) {
        // Opcode 300 is reported as unknown and opcode 84 with the text of its row. A hundred
        // casts of a spell carrying one of them still give one line.
        ReportRefusedOpcode(pEffect->effectID);
        return nullptr;
    }
    // Receives the record and not the pointer, which is possible because null was ruled out at the
    // start.
    CGameEffect* pNew = BuildEffect(*pRow, *pEffect, ptSource, nSourceId, ptTarget);
    // A family factory can return null for an opcode it does not hold, and AdjustEffect would then
    // use a null pointer.
    if (pNew != nullptr)
        AdjustEffect(pNew, pRow->nAdjustment);
    return pNew;
}

// Tells whether the catalogue has a class for an opcode, without building anything. It must agree
// with CreateFromItemEffect, so it also reads 36 and 37 as 35. The hook is not considered: an
// opcode only the hook can build is answered with FALSE.
BOOL CGameEffect::IsKnownOpcode(DWORD nOpcode)
{
    // The conditional covers the whole argument: 36 and 37 give row 35, and any other opcode gives
    // its own row.
    const CGameEffectCatalogueRow* pRow = CatalogueRow(nOpcode == 36 || nOpcode == 37 ? 35 : nOpcode);
    // The name stands for buildability here. Refused and unassigned rows have none, so 84 and 299
    // give FALSE, while an opcode built as the plain class, such as 97, gives TRUE.
    return pRow != nullptr && pRow->pszClass != nullptr;
}

// Gives the record layout used for an opcode, the same value BuildEffect passes to the
// constructor. Opcodes 36 and 37 are not turned into 35, but the answer is the same, since the
// three rows have level placement.
BYTE CGameEffect::GetPlacement(DWORD nOpcode)
{
    const CGameEffectCatalogueRow* pRow = CatalogueRow(nOpcode);
    // An opcode past the table gets level placement, so callers receive a usable value and need no
    // error case; it does not show that the opcode exists.
    return pRow != nullptr ? pRow->nPlacement : CGAMEEFFECT_PLACEMENT_LEVEL;
}

// Answers from the bUsesDice column and not from the placement. For opcode 264 this is FALSE
// although GetPlacement gives dice, so the two methods are not interchangeable.
BOOL CGameEffect::RowUsesDice(DWORD nOpcode)
{
    const CGameEffectCatalogueRow* pRow = CatalogueRow(nOpcode);
    // FALSE for an opcode past the table, where there is no row to read.
    return pRow != nullptr && pRow->bUsesDice;
}

// Null covers three cases: an opcode past the table, an unassigned row and a refused one. Callers
// must be ready for it; CGameEffectUnsupported::GetReportText, for example, puts "CGameEffect" in
// its place. The name is the one in the row, so for rows built as the plain class it is not the
// name of the object's class. The text belongs to the table and must not be freed.
LPCSTR CGameEffect::GetClassName(DWORD nOpcode)
{
    // Opcodes 36 and 37 are not turned into 35, so they have no name here even though
    // IsKnownOpcode accepts them. An effect made from such a record was given opcode 35 before
    // construction.
    const CGameEffectCatalogueRow* pRow = CatalogueRow(nOpcode);
    return pRow != nullptr ? pRow->pszClass : nullptr;
}

// Gives the line to report for an opcode that cannot be built, and an empty string for one that
// can. Three answers are tried in turn: nothing for a named row, the row's own text, then a
// general line with the number. ReportRefusedOpcode calls it only after creation has failed to
// find a buildable row.
CString CGameEffect::GetRefusalText(DWORD nOpcode)
{
    const CGameEffectCatalogueRow* pRow = CatalogueRow(nOpcode);
    // Opcodes that are built but not supported, such as 209, also leave here with an empty string,
    // because their row has a name. Their message comes from the effect itself when it is applied.
    if (pRow != nullptr && pRow->pszClass != nullptr)
        return CString();
    // Copied into a CString, so the caller's text does not depend on the table. Refused rows
    // answer here, while unassigned rows have no text and go on to the general line.
    if (pRow != nullptr && pRow->pszRefused != nullptr)
        return CString(pRow->pszRefused);
    // Reached by unassigned rows and by opcodes past the table, which therefore read alike: opcode
    // 300 gives "Unknown effect id:  300". A raw 36 or 37 would also come out as unknown, but
    // creation changes them to 35 first.
    CString sText;
    // The cast matches the signed %d of the format; opcodes taken from a record are at most 65535
    // and print unchanged.
    sText.Format("Unknown effect id:  %d", (int)nOpcode);
    return sText;
}

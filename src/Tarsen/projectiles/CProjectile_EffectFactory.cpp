// The visual-effect factory: one row per visual effect 0-111 naming the object it builds, its
// animation, its sounds (the divine caster's first where the two differ), the tint it lays on
// the creature it plays over and the hit animation's settings. Spells, items and the casting
// code show visual effects by number; peers receive the number as projectile type 4096 + id.
#include "Tarsen/projectiles/CProjectile.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileDefault.h"
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"

namespace {

// Chooses the class that MakeVisualObject builds: Hit makes a VelkaraCProjectileSequence, Column a
// CProjectileColumn and Timed a VelkaraCProjectilePillar. Default, like a value without a case of
// its own, makes a CProjectileDefault.
enum class VisualObject : BYTE {
    Default, // arrives at once, nothing shown
    Hit,     // an animation played in place over the creature
    Column,  // a column stacked from the creature's feet
    Timed,   // an animation standing at the point for a lifetime
};

// Settings of a hit animation (a column or timed animation reads only its lifetime).
constexpr BYTE VISUAL_BLEND = 0x01;
// Read only when VISUAL_BLEND is absent, because MakeVisualObject tests blend first; a row with
// both bits is simply blended.
constexpr BYTE VISUAL_MODE0 = 0x02;      // the cell's own tint is kept
constexpr BYTE VISUAL_BEHIND = 0x04;     // sorts behind the creature
// A Hit row's nTicks is read only when this bit is set.
constexpr BYTE VISUAL_LOOP = 0x08;       // repeats sequence 1 for the row's count of ticks
constexpr BYTE VISUAL_NO_RANDOM = 0x10;  // starts on sequence 0
// In the table this bit comes only together with VISUAL_LOOP, since a looping row has to get past
// the end of its first sequence.
constexpr BYTE VISUAL_NO_DESTROY = 0x20; // plays on into the later sequences
// Works out as 0x02 + 0x08 + 0x10 + 0x20 = 0x3A. Rows 73 to 76 build on it whole; row 98 takes out
// mode 0 and adds blend and behind, which gives 0x3D.
constexpr BYTE VISUAL_LOOPING = VISUAL_MODE0 | VISUAL_LOOP | VISUAL_NO_RANDOM | VISUAL_NO_DESTROY;

// One row of the table below. The rows are filled by position, so moving a field here means
// changing every row. The effect number is the array index itself, so rows must not be reordered
// or removed, and the numbers in the row comments are not checked by anything.
struct VisualEffectRow {
    VisualObject nObject;
    // Null only in row 0, whose Default object does not read it. The other kinds pass it straight
    // on as a name, so a new row of those kinds needs one.
    const char* pszAnimation;
    // Also serves the other casters when pszOtherSound is null, so a sound shared by everyone
    // belongs in this column.
    const char* pszDivineSound; // null: no sound
    const char* pszOtherSound;  // null: the divine sound for everyone
    // When FALSE, aTint is not read; the zeros in those rows mean no tint, not a black one.
    BOOL bTint;
    // Passed to MakeEffect232 in this order.
    BYTE aTint[3];
    BYTE nSettings;
    // Hit rows that do not loop hold 0 here, and it is not read for them.
    SHORT nTicks; // loop count of a looping hit animation; lifetime of a column or timed animation
};

// Short aliases that keep each table row on one line. They stay visible to the rest of the file,
// so a local of the same name would hide them.
constexpr VisualObject H = VisualObject::Hit;
constexpr VisualObject C = VisualObject::Column;
constexpr BYTE B = VISUAL_BLEND;

// clang-format off
const VisualEffectRow s_aVisualEffects[CPROJECTILE_VISUAL_EFFECTS] = {
    /*   0 */ {VisualObject::Default, nullptr, nullptr, nullptr, FALSE, {0, 0, 0}, 0, 0},
    /*   1 */ {H, "AbjurH", "EFF_P01", "EFF_M02", TRUE, {215, 140, 70}, B, 0},
    /*   2 */ {H, "AlterH", "EFF_P07", "EFF_M08", TRUE, {75, 210, 160}, B, 0},
    /*   3 */ {H, "InvocH", "EFF_P05", "EFF_M06", TRUE, {107, 6, 201}, B, 0},
    /*   4 */ {H, "NecroH", "EFF_P06", "EFF_M07", TRUE, {180, 210, 80}, B, 0},
    /*   5 */ {H, "ConjuH", "EFF_P02", "EFF_M03", TRUE, {105, 215, 70}, B, 0},
    /*   6 */ {H, "EnchaH", "EFF_P04", "EFF_M05", TRUE, {80, 210, 80}, B, 0},
    /*   7 */ {H, "IllusH", "EFF_M34", nullptr, TRUE, {80, 90, 210}, B, 0},
    /*   8 */ {H, "DivinH", "EFF_P03", "EFF_M04", TRUE, {100, 70, 210}, B, 0},
    /*   9 */ {H, "ArmorH", "EFF_M48", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  10 */ {H, "SArmorH", "EFF_M36", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  11 */ {H, "GArmorH", "EFF_M36", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  12 */ {H, "StrengH", "EFF_M12", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  13 */ {H, "ConfusH", "EFF_M16", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  14 */ {H, "SOFlamH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  15 */ {H, "DSpellH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  16 */ {H, "DisintH", "EFF_M43", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  17 */ {H, "PWSileH", "EFF_M44", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  18 */ {H, "PWStunH", "EFF_M38", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  19 */ {H, "FODeatH", "EFF_M07", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  20 */ {H, "MSwordH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  21 */ {H, "MSumm1H", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_NO_RANDOM, 0},
    /*  22 */ {H, "MSumm2H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  23 */ {H, "MSumm3H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  24 */ {H, "MSumm4H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  25 */ {H, "MSumm5H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  26 */ {H, "MSumm6H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  27 */ {H, "MSumm7H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  28 */ {H, "CFElemH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  29 */ {H, "CEElemH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  30 */ {H, "CWElemH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  31 */ {H, "BlessH", "EFF_P31", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  32 */ {H, "CurseH", "EFF_P32", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  33 */ {H, "PrayerH", "EFF_P31", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  34 */ {H, "RecitaH", "EFF_P44", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  35 */ {H, "CLWounH", "EFF_P26", nullptr, TRUE, {0, 128, 255}, B, 0},
    /*  36 */ {H, "CMWounH", "EFF_P26", nullptr, TRUE, {0, 128, 255}, B, 0},
    /*  37 */ {H, "CSWounH", "EFF_P34", nullptr, TRUE, {0, 128, 255}, B, 0},
    /*  38 */ {H, "CCWounH", "EFF_P46", nullptr, TRUE, {0, 128, 255}, B, 0},
    /*  39 */ {H, "HealH", "EFF_P37", nullptr, TRUE, {0, 128, 255}, B, 0},
    /*  40 */ {H, "ASumm1H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  41 */ {H, "ASumm2H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  42 */ {H, "ASumm3H", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  43 */ {H, "SPoisoH", "EFF_P17", nullptr, TRUE, {255, 128, 0}, B, 0},
    /*  44 */ {H, "NPoisoH", "EFF_P41", nullptr, TRUE, {192, 128, 0}, B, 0},
    /*  45 */ {C, "CallLiH", "EFF_P19", nullptr, FALSE, {0, 0, 0}, 0, 20},
    /*  46 */ {H, "SChargH", "EFF_P42", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  47 */ {H, "RParalH", "EFF_P33", nullptr, TRUE, {0, 0, 255}, B, 0},
    /*  48 */ {H, "FActioH", "EFF_P40", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  49 */ {H, "MMagicH", "EFF_P13", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  50 */ {H, "SOOneH", "EFF_P35", nullptr, TRUE, {16, 64, 128}, B, 0},
    /*  51 */ {H, "CStrenH", "EFF_M41", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  52 */ {C, "FStrikH", "EFF_P16", nullptr, FALSE, {0, 0, 0}, 0, 28},
    /*  53 */ {H, "RDeadH", "EFF_P18", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  54 */ {H, "ResurrH", "EFF_P18", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  55 */ {H, "CCommaH", "EFF_P47", nullptr, TRUE, {128, 0, 128}, B, 0},
    /*  56 */ {H, "RWOTFaH", "EFF_P36", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  57 */ {VisualObject::Timed, "SunrayX", nullptr, nullptr, FALSE, {0, 0, 0}, 0, 325},
    /*  58 */ {H, "SStoneA", "CRE_P03", nullptr, FALSE, {0, 0, 0}, 0, 0},
    /*  59 */ {H, "DDoorH", "EFF_M09", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  60 */ {H, "DDoorH", "EFF_M09", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  61 */ {H, "CoColdH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  62 */ {H, "SSOrbH", "EFF_P38", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  63 */ {H, "FireH", nullptr, nullptr, TRUE, {255, 0, 0}, B, 0},
    /*  64 */ {H, "ColdH", nullptr, nullptr, TRUE, {0, 0, 255}, B, 0},
    /*  65 */ {H, "ElectrH", nullptr, nullptr, TRUE, {255, 75, 255}, B, 0},
    /*  66 */ {H, "AcidH", nullptr, nullptr, TRUE, {0, 255, 0}, B, 0},
    /*  67 */ {H, "ParalH", nullptr, nullptr, TRUE, {45, 0, 90}, B, 0},
    /*  68 */ {H, "MRageH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  69 */ {H, "RWOTFaG", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /*  70 */ {H, "BDeath", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  71 */ {H, "PortalH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  72 */ {C, "SunscoH", "EFF_P39", nullptr, FALSE, {0, 0, 0}, 0, 24},
    /*  73 */ {H, "BBarrH1", "ARE_P20", nullptr, FALSE, {0, 0, 0}, VISUAL_LOOPING, 165},
    /*  74 */ {H, "BBarrH2", nullptr, nullptr, FALSE, {0, 0, 0}, VISUAL_LOOPING | VISUAL_BEHIND, 165},
    /*  75 */ {H, "CoBonH1", "ARE_P21", nullptr, FALSE, {0, 0, 0}, VISUAL_LOOPING, 265},
    /*  76 */ {H, "CoBonH2", nullptr, nullptr, FALSE, {0, 0, 0}, VISUAL_LOOPING | VISUAL_BEHIND, 265},
    /*  77 */ {H, "CLDamaH", "EFF_P103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  78 */ {H, "CMDamaH", "EFF_P103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  79 */ {H, "CSDamaH", "EFF_P103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  80 */ {H, "CCDamaH", "EFF_P103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  81 */ {H, "CDiseaH", "EFF_P108", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  82 */ {H, "PoisonH", "EFF_P108", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  83 */ {H, "SLivinH", "EFF_P109", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  84 */ {H, "HarmH", "EFF_P103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  85 */ {H, "DestruH", "EFF_P113", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  86 */ {H, "ExaltaH", "EFF_P106", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  87 */ {H, "CloudbH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  88 */ {H, "MTouchH", "EFF_P107", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  89 */ {H, "MTouchH", "EFF_P107", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  90 */ {H, "CGraceH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  91 */ {H, "SEaterH", "EFF_M104", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  92 */ {H, "SWaveH", "EFF_P110", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  93 */ {H, "SuffocA", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  94 */ {H, "ADHWilH", "EFF_M105", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  95 */ {H, "MFMissX", "EFF_M103", nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  96 */ {H, "VSpherX", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  97 */ {H, "WVDeatH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /*  98 */ {H, "UWardX", nullptr, nullptr, FALSE, {0, 0, 0}, (VISUAL_LOOPING & ~VISUAL_MODE0) | B | VISUAL_BEHIND, 965},
    /*  99 */ {H, "WVHitH", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 100 */ {H, "WDeath1", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 101 */ {H, "WDeath2", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 102 */ {H, "DDeath", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 103 */ {H, "DDeath2", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 104 */ {H, "MSumm1X", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /* 105 */ {H, "ASumm1X", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /* 106 */ {H, "CEElemX", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /* 107 */ {H, "CFElemX", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /* 108 */ {H, "CWElemX", nullptr, nullptr, FALSE, {0, 0, 0}, B | VISUAL_BEHIND, 0},
    /* 109 */ {H, "GELoopX", nullptr, nullptr, FALSE, {0, 0, 0}, B, 0},
    /* 110 */ {H, "DAttacH", "CRE_P01", nullptr, FALSE, {0, 0, 0}, VISUAL_MODE0, 0},
    /* 111 */ {H, "WoMoonX", nullptr, nullptr, FALSE, {0, 0, 0}, 0, 0},
};
// clang-format on

// The fire row's tint travels as a message: the creature's controller adds it for everyone.
constexpr WORD VISUAL_TINT_BY_MESSAGE = 63;
// Shared by all tinted rows; the table has no period of its own.
constexpr BYTE VISUAL_TINT_PERIOD = 30;

// Builds the object a row describes and applies the row's settings to it. Returns null when memory
// runs out, as each new here is the nothrow form. The sound, the type number and the tint are left
// to CreateEffectProjectile, so the result is not yet complete.
CProjectile* MakeVisualObject(const VisualEffectRow& row)
{
    switch (row.nObject) {
    case VisualObject::Hit: {
        // Only feeds the constructor. The changes below go to the object's own itsRenderFlags, so
        // changing this local later would have no effect.
        CRenderFlags flags;
        auto* pHit = new (std::nothrow) VelkaraCProjectileSequence(CResRef(row.pszAnimation), flags);
        if (pHit == nullptr)
            return nullptr;
        // At most one of the two is set. Row 1 (0x01) blends, row 110 (0x02) sets the tint flag,
        // and row 111 (0) keeps what the constructor left.
        if ((row.nSettings & VISUAL_BLEND) != 0)
            pHit->itsRenderFlags.SetBlend(1);
        else if ((row.nSettings & VISUAL_MODE0) != 0)
            pHit->itsRenderFlags.SetTint(1);
        // Written for both cases, so the constructor's value never shows through. Row 69 has 0x01
        // | 0x04 = 0x05, which contains the behind bit and gives 1.
        pHit->itsHighFlag = (row.nSettings & VISUAL_BEHIND) != 0 ? 1 : 0;
        // The three members belong together: the first turns looping on, the second names the
        // sequence to repeat and the third says how long. Row 73 repeats sequence 1 with a count
        // of 165.
        if ((row.nSettings & VISUAL_LOOP) != 0) {
            pHit->itsLoopingSequenceFlag = 1;
            pHit->itsLoopSequence = 1;
            pHit->itsLoopCount = row.nTicks;
        }
        // This flag and the next are only ever cleared here; without the bit, the constructor's
        // choice stands.
        if ((row.nSettings & VISUAL_NO_RANDOM) != 0)
            pHit->itsPickRandomSequenceFlag = 0;
        if ((row.nSettings & VISUAL_NO_DESTROY) != 0)
            pHit->itsDestroyOnEndOfSequenceFlag = 0;
        return pHit;
    }
    case VisualObject::Column:
        // The row's nTicks is the last argument, 20 for row 45 and 28 for row 52. nSettings is not
        // read, so setting bits in a Column row changes nothing.
        return new (std::nothrow)
            CProjectileColumn(row.pszAnimation, "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE, row.nTicks);
    case VisualObject::Timed:
        // Row 57 is the only one that comes here, with a lifetime of 325.
        return new (std::nothrow) VelkaraCProjectilePillar(CResRef(row.pszAnimation), CResRef(),
                                                           VELKARACPROJECTILEPILLAR_OWN_COLOURS, 1, 0, row.nTicks);
    // Row 0 ends here. Having a default case also means that the function returns an object or
    // null for whatever value the row holds.
    default:
        return new (std::nothrow) CProjectileDefault;
    }
}

// Lays the row's tint on the creature, either directly or through the message queue. Once pPulse
// has been made, each path hands it on or deletes it; a new path has to do the same or the effect
// leaks.
void AddVisualTint(WORD nEffect, const VisualEffectRow& row, CGameSprite* pTarget)
{
    // Row 43, for example, asks for 255, 128, 0 with a period of 30.
    CGameEffect* pPulse = MakeEffect232(row.aTint[0], row.aTint[1], row.aTint[2], VISUAL_TINT_PERIOD);
    if (pPulse == nullptr)
        return;
    // Each tinted row except 63 adds its effect to the creature here and now, without a message.
    if (nEffect != VISUAL_TINT_BY_MESSAGE) {
        pTarget->AddEffect(pPulse, 1, TRUE, TRUE);
        return;
    }
    // Without the global there is no dispatcher to take the effect, so it is freed here.
    if (g_pTarsenSarnic == nullptr) {
        delete pPulse;
        return;
    }
    // The creature's id is given twice, as the message is both from it and to it. Ids are passed
    // instead of the pointer, and pPulse is not used again after this call.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageAddEffect(pPulse, pTarget->GetId(), pTarget->GetId()), FALSE);
}

} // namespace

// Null is the answer both for row 0, which has no animation, and for a number past the table, so a
// caller cannot tell the two apart. The parameter is unsigned: a negative number passed in turns
// into a huge one and fails the range test.
const char* CProjectile::GetEffectAnimation(DWORD nEffect)
{
    return nEffect < CPROJECTILE_VISUAL_EFFECTS ? s_aVisualEffects[nEffect].pszAnimation : nullptr;
}

// Builds the projectile of a visual effect and returns it unfired, so firing or deleting it is up
// to the caller. Null means that the number is out of range or that memory ran out. The tint does
// not wait for Fire: it is added or queued during this call, so calling this just to inspect the
// result would still colour the creature.
CProjectile* CProjectile::CreateEffectProjectile(DWORD nEffect, CGameSprite* pTarget, BOOL bDivine)
{
    // Guards the array index below: 111 is the last row, and 112 already returns null.
    if (nEffect >= CPROJECTILE_VISUAL_EFFECTS)
        return nullptr;
    const VisualEffectRow& row = s_aVisualEffects[nEffect];
    CProjectile* pProjectile = MakeVisualObject(row);
    // Leaving before the tint means that a creature is not coloured for an effect that could not
    // be built.
    if (pProjectile == nullptr)
        return nullptr;
    // The whole || expression is the condition. Row 1 gives EFF_P01 to a divine caster and EFF_M02
    // to others; row 31 has no other sound, so EFF_P31 goes to both.
    const char* pszSound = bDivine || row.pszOtherSound == nullptr ? row.pszDivineSound : row.pszOtherSound;
    // A silent row holds null, which is turned into an empty string before CResRef sees it. The
    // assignment is made for silent rows too, so it replaces any sound the constructor chose.
    pProjectile->m_travelSound = CResRef(pszSound != nullptr ? pszSound : "");
    // Peers are told this number, so it has to follow from the effect number alone. nEffect is at
    // most 111 here, which leaves the offset to decide whether the sum fits a WORD.
    pProjectile->m_projectileType = (WORD)(nEffect + CPROJECTILE_LAST_VISUAL_GAP);
    // The tint lives on the creature, not on the projectile; with a null pTarget the projectile is
    // still returned, just without a tint.
    if (row.bTint && pTarget != nullptr)
        AddVisualTint((WORD)nEffect, row, pTarget);
    // Reached only on success, as both null returns come earlier.
    ++s_nCreated;
    return pProjectile;
}

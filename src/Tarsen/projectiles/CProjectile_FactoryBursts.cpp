/*
 * Turns a projectile number into a newly allocated burst, volley, column or spell-hit object
 * carrying the settings particular to that number. CreateBurstFamily tests single numbers in a
 * switch first and number ranges after it, and passes the classes that need extra settings to
 * helpers in the unnamed namespace. The allocations use std::nothrow, so the caller gets null both
 * for a number outside the family and for a failed allocation. Burst and child types are stored as
 * one less than the number used in the switch: number 23 is written as 22.
 */
#include "Tarsen/projectiles/CProjectile_FactoryBursts.h"

#include <new>

#include "Tarsen/projectiles/CProjectileAreaBurst.h"
#include "Tarsen/projectiles/CProjectileBurstHit.h"
#include "Tarsen/projectiles/CProjectileCallLightning.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileCone.h"
#include "Tarsen/projectiles/CProjectileExplosion.h"
#include "Tarsen/projectiles/CProjectileFireBurst.h"
#include "Tarsen/projectiles/CProjectileFireball.h"
#include "Tarsen/projectiles/CProjectileFlamingMissile.h"
#include "Tarsen/projectiles/CProjectileLightningBolt.h"
#include "Tarsen/projectiles/CProjectileMagicMissiles.h"
#include "Tarsen/projectiles/CProjectileSpellHitSound.h"
#include "Tarsen/projectiles/CProjectileStaged.h"
#include "Tarsen/projectiles/CProjectileTrapBurst.h"
#include "Tarsen/projectiles/CProjectileTravelBurst.h"

namespace {

constexpr WORD MULTI_MISSILE_CHILD = 313;     // number 314
constexpr WORD MULTI_MISSILE_345_CHILD = 343; // number 344
constexpr WORD MULTI_MISSILE_345_COUNT = 7;
constexpr SHORT COLUMN_LIFETIME = 30;
constexpr SHORT CALL_LIGHTNING_COLUMN_LIFETIME = 20;
constexpr BYTE VOLLEY_PALETTE_MODE = 1;
// A COLORREF holds red in its lowest byte, so this value is pure red, not blue.
constexpr COLORREF COLUMN_RED = 0x0000FF;

// Writes exactly seven characters and no terminating zero, so the array passed in must hold at
// least seven.
void SetLetters(char* pLetters, char c)
{
    for (int n = 0; n < 7; ++n)
        pLetters[n] = c;
}

CProjectile* Fireball(WORD nNumber, const CString& sAnimation)
{
    auto* p = new (std::nothrow) CProjectileFireball;
    if (p == nullptr)
        return nullptr;
    // With an empty name the object keeps whatever animation its constructor left.
    if (!sAnimation.IsEmpty())
        p->SetAnimation(CResRef(sAnimation));
    // Only 104 and 204 replace the letters. For the other fireball numbers cLetter stays 0 and the
    // constructor's letters remain, while 104 puts 'E' in all seven trail slots and in the burst
    // letter.
    const char cLetter = nNumber == 104 ? 'E' : nNumber == 204 ? 'G' : 0;
    if (cLetter != 0) {
        SetLetters(p->m_aTrailLetters, cLetter);
        p->m_cBurstLetter = cLetter;
    }
    return p;
}

CProjectile* FlamingMissile(WORD nNumber, const CString& sAnimation)
{
    auto* p = new (std::nothrow) CProjectileFlamingMissile;
    if (p == nullptr)
        return nullptr;
    if (!sAnimation.IsEmpty())
        p->SetAnimation(CResRef(sAnimation));
    // Same scheme as in Fireball, but only the trail letters are set here, and 0 again means that
    // the constructor's letters stay.
    const char cLetter = nNumber == 102 ? 'E' : nNumber == 103 ? 'D' : nNumber == 188 ? 'G' : 0;
    if (cLetter != 0)
        SetLetters(p->m_aTrailLetters, cLetter);
    return p;
}

CProjectile* AreaBurst(WORD nNumber)
{
    auto* p = new (std::nothrow) CProjectileAreaBurst(CResRef("MAGMISS"));
    if (p == nullptr)
        return nullptr;
    // 93 strikes with lightning columns (number 23); the others with plain burst hits.
    p->m_nBurstType = nNumber == 93 ? 22 : CPROJECTILEAREABURST_HIT_TYPE;
    // Only 205 gets its radii here; the other numbers keep the constructor's values.
    if (nNumber == 205) {
        p->m_nBurstRadius = 80;
        p->m_nTriggerRadius = 80;
    }
    return p;
}

CProjectile* TrapBurst(WORD nNumber)
{
    // CreateBurstFamily sends only 96 and 100 here, so the other side of each choice below belongs
    // to 96.
    const BOOL bGlyph = nNumber == 100;
    auto* p = new (std::nothrow) CProjectileTrapBurst(CResRef(bGlyph ? "glphwrdT" : "sklT"),
                                                      CResRef(bGlyph ? "ShGlyph" : "ShSkull"), bGlyph ? 1040 : 1024);
    if (p == nullptr)
        return nullptr;
    p->m_nBurstRadius = bGlyph ? 80 : 100;
    // Shared by both traps and smaller than either burst radius (80 or 100), so the burst covers
    // more ground than the trigger.
    p->m_nTriggerRadius = 50;
    p->m_sBurstSound = bGlyph ? "EFF_P22b" : "EFF_M35";
    if (bGlyph)
        p->m_bBlend = TRUE;
    return p;
}

// The burst hits of the travel bursts: the spell travels 47-55 and, for 183, 185.
WORD TravelBurstHitType(WORD nNumber)
{
    // Consecutive numbers give consecutive types: 149 gives 46, 153 gives 50 and 157 gives 54.
    if (nNumber >= 149 && nNumber <= 157)
        return (WORD)(nNumber - 149 + 46);
    // 182 ends up on 54 as well, so it shares its hit type with 157.
    return nNumber == 183 ? 184 : 54;
}

CProjectile* Column(WORD nNumber)
{
    switch (nNumber) {
    case 23:
        return new (std::nothrow) CProjectileColumn("CallLiH", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE,
                                                    CALL_LIGHTNING_COLUMN_LIFETIME);
    case 66:
        return new (std::nothrow) CProjectileColumn("HMightH", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE,
                                                    COLUMN_LIFETIME);
    case 146:
        return new (std::nothrow) CProjectileColumn("FlmStrk", "", CPROJECTILECOLUMN_NO_COLOUR, FALSE, FALSE,
                                                    COLUMN_LIFETIME);
    case 195: {
        auto* p = new (std::nothrow) CProjectileColumn("HLYMITE", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE,
                                                       COLUMN_LIFETIME);
        // 195 is built with the same arguments as the default column and differs only in this
        // tint. The tint is set on the finished object's cell, hence the null check first.
        if (p != nullptr)
            p->m_cell.SetTintColor(COLUMN_RED);
        return p;
    }
    // Of the numbers that CreateBurstFamily passes on, only 147 arrives here.
    default:
        return new (std::nothrow) CProjectileColumn("HLYMITE", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE,
                                                    COLUMN_LIFETIME);
    }
}

} // namespace

// The raw pointer is not stored by this function, so the object is left to the caller.
CProjectile* CreateBurstFamily(WORD nNumber, const CString& sAnimation, const CString& sPalette)
{
    switch (nNumber) {
    case 3: return new (std::nothrow) CProjectileFireBurst;
    case 4: case 9: case 14: case 29: case 34: case 102: case 103: case 188: return FlamingMissile(nNumber, sAnimation);
    case 8: case 13: case 18: case 28: case 33: case 57: case 104: case 204: return Fireball(nNumber, sAnimation);
    case 93: case 94: case 158: case 159: case 205: return AreaBurst(nNumber);
    case 96: case 100: return TrapBurst(nNumber);
    case 79: return new (std::nothrow) CProjectileBurstHit;
    case 23: case 66: case 146: case 147: case 195: return Column(nNumber);
    case 26: return new (std::nothrow) CProjectileCone;
    case 110: return new (std::nothrow) CProjectileStaged("SPDimDr", "", "", 0, 0);
    case 143: case 144: case 145: return new (std::nothrow) CProjectileExplosion;
    case 45: return new (std::nothrow) CProjectileSpellHitSound("Spsmkjet", "", "", 8, 0);
    case 206: case 380: {
        auto* p = new (std::nothrow) CProjectileLightningBolt;
        if (p != nullptr)
            p->m_nBounces = nNumber == 206 ? 1 : 6;
        return p;
    }
    // The count is fixed at seven here, while for 324 to 334 it follows from the number; the child
    // type differs too.
    case 345:
        return new (std::nothrow) CProjectileMultiMissile(MULTI_MISSILE_345_CHILD, CResRef("MFMissT"),
                                                          MULTI_MISSILE_345_COUNT, VOLLEY_PALETTE_MODE);
    default: break;
    }
    // The offset makes the lowest number of the range a volley of one: 68 gives 1 and 78 gives 11.
    // 79 has already returned from the switch, and 80 matches no test and yields null.
    if (nNumber >= 68 && nNumber <= 78)
        return new (std::nothrow) CProjectileMagicMissiles((WORD)(nNumber - 67), VOLLEY_PALETTE_MODE);
    // The count runs from 1 for 324 to 11 for 334.
    if (nNumber >= 324 && nNumber <= 334)
        return new (std::nothrow) CProjectileMultiMissile(MULTI_MISSILE_CHILD, CResRef("MFMissT"),
                                                          (WORD)(nNumber - 323), VOLLEY_PALETTE_MODE);
    // Again 1 to 11, so 85 gives 5.
    if (nNumber >= 81 && nNumber <= 91)
        return new (std::nothrow) CProjectileCallLightning((SHORT)(nNumber - 80), VOLLEY_PALETTE_MODE);
    if ((nNumber >= 149 && nNumber <= 157) || nNumber == 182 || nNumber == 183) {
        auto* p = new (std::nothrow) CProjectileTravelBurst(CResRef("TRAVEL"));
        if (p != nullptr)
            p->m_nBurstType = TravelBurstHitType(nNumber);
        return p;
    }
    // The only branch that uses sPalette. Numbers lying between these ranges are taken earlier,
    // 143 to 147 and 204 to 206 by the switch and 149 to 157 just above, but 207 matches nothing
    // and yields null.
    if ((nNumber >= 119 && nNumber <= 142) || nNumber == 148 || (nNumber >= 196 && nNumber <= 203) || nNumber == 208)
        return new (std::nothrow) CProjectileSpellHit(sAnimation, "", sPalette, 8, 0);
    return nullptr;
}

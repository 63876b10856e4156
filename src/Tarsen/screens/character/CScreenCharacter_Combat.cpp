// The sheet's combat page: the attacks of the round with their parts, armour class with its
// parts, arcane failure and one block per weapon in hand, built from the creature under the
// caller's shared access. Items are demanded around each read of their data; a weapon or
// attack that cannot be had (game data, an import) leaves its block out with a log line.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>
#include <cmath>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"

namespace {

// Compared with byte 0 of an ability record, which holds the attack type. AddWeaponLines uses it
// to pick the hand label, UpdateCombatPage to tell a ranged attack.
constexpr BYTE COMBAT_ABILITY_RANGED = 2;
constexpr DWORD COMBAT_STATE_RAPID_SHOT = 0x1000000;
constexpr DWORD COMBAT_ITEM_TWO_HANDED = 0x2;
// Tested against the four flag bytes of the ability record, while the two-handed bit above is
// tested against the item's own flags.
constexpr DWORD COMBAT_ABILITY_ADDS_STRENGTH = 0x1;
// Several class bits in one mask. Having one of them is enough for the arcane failure section to
// appear.
constexpr DWORD COMBAT_CLASS_MASK_ARCANE = 0x602;
constexpr BYTE COMBAT_MONK = 6;
constexpr WORD COMBAT_OPCODE_DAMAGE = 12;
constexpr WORD COMBAT_OPCODE_EXTRA_DAMAGE = 241;
// Offsets within a 56-byte item ability.
constexpr int COMBAT_ABILITY_DICE_SIDES = 0x16;
constexpr int COMBAT_ABILITY_DICE_COUNT = 0x18;
constexpr int COMBAT_ABILITY_DAMAGE_BONUS = 0x1A;
constexpr int COMBAT_ABILITY_FLAGS = 0x26;
// Effects past this many on one ability are a broken file, not a weapon.
constexpr int COMBAT_MAX_EFFECTS = 256;

// Returns the string by value. Callers that pass GetString() of the result straight to a format
// call are fine, since the temporary lives until the end of that full expression; keeping the
// pointer longer would leave it dangling.
CString CombatText(DWORD nStrref)
{
    return FetchString(nStrref);
}

void CombatBlank(CUIControlTextDisplay* pText)
{
    DisplayTextFormat(pText, "%s", "");
}

void CombatHeading(CUIControlTextDisplay* pText, DWORD nStrref)
{
    DisplayTextFormatColor(pText, CSCREENCHARACTER_HEADING_COLOR, "%s", CombatText(nStrref).GetString());
}

void CombatSigned(CUIControlTextDisplay* pText, DWORD nStrref, int nValue)
{
    DisplayTextFormat(pText, "%s: %+d", CombatText(nStrref).GetString(), nValue);
}

// An indented part, shown only when it adds something.
void CombatPart(CUIControlTextDisplay* pText, DWORD nStrref, int nValue)
{
    if (nValue != 0)
        DisplayTextFormatNoScroll(pText, "  %s: %+d", CombatText(nStrref).GetString(), nValue);
}

// An off-hand item of one of these types is not treated as a weapon: it gets no attack line, no
// damage block and no share of the attack count.
BOOL CombatIsShield(WORD nType)
{
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

int CombatByte(const BYTE* pAbility, int nOffset)
{
    return pAbility[nOffset];
}

// Reads two bytes, low byte first, and the SHORT cast restores the sign, so a penalty survives:
// bytes FE FF give 0xFFFE, which becomes -2. Reading byte by byte also avoids any alignment demand
// on the record.
int CombatShort(const BYTE* pAbility, int nOffset)
{
    return (SHORT)(pAbility[nOffset] | (pAbility[nOffset + 1] << 8));
}

// Each byte is widened to DWORD before its shift. As a plain int, a top byte of 0x80 or more would
// be shifted into the sign bit.
DWORD CombatDword(const BYTE* pAbility, int nOffset)
{
    return (DWORD)pAbility[nOffset] | ((DWORD)pAbility[nOffset + 1] << 8) | ((DWORD)pAbility[nOffset + 2] << 16) |
           ((DWORD)pAbility[nOffset + 3] << 24);
}

// The label of an extra-damage effect; -1 for one the page does not show.
DWORD CombatDamageLabel(const CGameEffect& effect)
{
    // This opcode has one label whatever its parameters are, so it is settled before the damage
    // type is looked at.
    if (effect.m_opcode == COMBAT_OPCODE_EXTRA_DAMAGE)
        return 41410;
    if (effect.m_opcode != COMBAT_OPCODE_DAMAGE)
        return (DWORD)-1;
    // Only the high word selects the damage type; the low word is masked off so that other data
    // there cannot spoil the match. A type without a case returns -1, and the caller then leaves
    // the effect out of both the printed lines and the damage total.
    switch (effect.m_param2 & 0xFFFF0000) {
    case 0: return 11770;
    case 0x10000: return 15578;
    case 0x20000: return 15546;
    case 0x40000: return 15577;
    case 0x80000: return 15545;
    case 0x100000: return 11769;
    case 0x200000: return 38135;
    case 0x400000: return 40319;
    case 0x1000000: return 11768;
    case 0x2000000: return 11769;
    case 0x4000000: return 11770;
    case 0x8000000: return 14043;
    case 0x20000000: return 39609;
    case 0x40000000: return 39575;
    default: return (DWORD)-1;
    }
}

// Joins signed values with slashes: 10, 5 and 0 become "+10/+5/+0". An empty list gives an empty
// string.
CString CombatJoin(const std::vector<int>& aValues)
{
    CString sJoined, sValue;
    for (size_t n = 0; n < aValues.size(); ++n) {
        sValue.Format(n == 0 ? "%+d" : "/%+d", aValues[n]);
        sJoined += sValue;
    }
    return sJoined;
}

} // namespace

// Turns the two probability bounds of an effect into a percentage. Both ends count, so 99 and 50
// give 99 - 50 + 1 = 50. An upper bound below the lower one is read as 100.
int CScreenCharacter::GetEffectChance(int nUpper, int nLower)
{
    const int nSpan = nUpper - nLower + 1;
    int nChance = nUpper - nLower < 0 ? 100 : std::min(nSpan, 100);
    // A range starting at 0 holds one value more than its upper bound, so 50 and 0 span 51 and are
    // shown as 50. The full range 100 and 0 spans 101, is capped at 100 and must not lose one
    // more.
    if (nLower == 0 && nUpper != 100)
        --nChance;
    return nChance;
}

// Prints one weapon's block and keeps a running minimum and maximum as each part is added, so a
// new damage part has to change both the text and the totals. pAbility points into the item's
// record, so the caller must keep pItem demanded for the whole call.
void CScreenCharacter::AddWeaponLines(CUIControlTextDisplay* pText, CGameSprite& sprite, CItem* pItem,
                                      const BYTE* pAbility, BOOL bMainHand)
{
    COrvGame* pGame = Game();
    if (pText == nullptr || pItem == nullptr || pAbility == nullptr || pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    DWORD nHand = 734;
    // The off hand is tested first, so the ranged label can only replace the main-hand one.
    if (!bMainHand)
        nHand = 733;
    else if (pAbility[0] == COMBAT_ABILITY_RANGED)
        nHand = 41123;
    DisplayTextFormat(pText, "%s - %s", CombatText(nHand).GetString(), CombatText(pItem->GetNameRef()).GetString());
    // An unidentified item stops here with its name and a notice, before any of its dice, bonuses
    // or effects are shown.
    if ((pItem->m_flags & CITEM_IDENTIFIED) == 0) {
        DisplayTextFormatNoScroll(pText, "  %s", CombatText(41121).GetString());
        return;
    }

    int nLauncherBonus = 0, nLauncherSlot = 0;
    // The launcher is demanded separately from the weapon and released only if that succeeded. Its
    // bonus is copied into an int before the release, because the ability pointer must not be used
    // afterwards. With no launcher, or no readable ability, the bonus stays 0.
    if (CItem* pLauncher = sprite.GetLauncher(pAbility, nLauncherSlot); pLauncher != nullptr && pLauncher->Demand()) {
        if (const BYTE* pLaunch = pLauncher->GetAbility(0))
            nLauncherBonus = CombatShort(pLaunch, COMBAT_ABILITY_DAMAGE_BONUS);
        pLauncher->Release();
    }

    const int nDice = CombatByte(pAbility, COMBAT_ABILITY_DICE_COUNT);
    const int nSides = CombatByte(pAbility, COMBAT_ABILITY_DICE_SIDES);
    const int nBonus = CombatShort(pAbility, COMBAT_ABILITY_DAMAGE_BONUS);
    const CString sDamage = CombatText(39518);
    // Without dice a fixed text stands in for the roll, but nBonus still enters the totals below.
    if (nDice == 0)
        DisplayTextFormatNoScroll(pText, "  %s: %s", sDamage.GetString(), CombatText(41409).GetString());
    else if (nBonus != 0)
        DisplayTextFormatNoScroll(pText, "  %s: %dd%d%+d", sDamage.GetString(), nDice, nSides, nBonus);
    else
        DisplayTextFormatNoScroll(pText, "  %s: %dd%d", sDamage.GetString(), nDice, nSides);
    // Each die gives at least 1 and at most nSides: 2d6+1 starts at 1 + 2 = 3 and 1 + 2 * 6 = 13.
    int nMinimum = nBonus + nDice, nMaximum = nBonus + nDice * nSides;

    // The extra damage of the main hand's ability, for either hand: the effects list is the
    // selected ability's.
    const int nAbility = sprite.GetEquipment()->m_selectedWeaponAbility;
    // The list ends at the first null effect; the cap only bounds the loop when no null turns up.
    for (int nEffect = 0; nEffect < COMBAT_MAX_EFFECTS; ++nEffect) {
        // The effect is created for this call and owned here. Nothing may leave the loop body
        // between this point and the delete below, or the object leaks.
        CGameEffect* pEffect = pItem->CreateAbilityEffect(nAbility, nEffect);
        if (pEffect == nullptr)
            break;
        const DWORD nLabel = CombatDamageLabel(*pEffect);
        if (nLabel != (DWORD)-1) {
            const int d = pEffect->m_diceCount, e = pEffect->m_diceSides, a = pEffect->m_param1;
            CString sLine, sPart;
            sLine.Format("  %s: ", CombatText(nLabel).GetString());
            // The dice count carries a plus sign only when the weapon has dice of its own to add
            // to: 1d6 with a bonus of 2 reads "+1d6+2" after real dice and "1d6+2" otherwise. A
            // flat amount without dice is printed alone, such as "+3".
            if (d != 0 && e != 0) {
                if (a != 0)
                    sPart.Format(nDice != 0 ? "%+dd%d%+d" : "%dd%d%+d", d, e, a);
                else
                    sPart.Format(nDice != 0 ? "%+dd%d" : "%dd%d", d, e);
            } else if (a != 0) {
                sPart.Format("%+d", a);
            }
            sLine += sPart;
            const int nChance = GetEffectChance(pEffect->m_probability1, pEffect->m_probability2);
            if (nChance != 100) {
                sPart.Format(" (%d%%)", nChance);
                sLine += sPart;
            }
            DisplayTextFormatNoScroll(pText, "%s", sLine.GetString());
            // The maximum assumes that the effect happens, whatever its chance. The minimum rises
            // only for a certain effect: 1d6 at 50% adds 6 to the maximum and nothing to the
            // minimum.
            nMaximum += a + d * e;
            if (nChance == 100)
                nMinimum += d + a;
        }
        delete pEffect;
    }

    if (nLauncherBonus != 0) {
        CombatPart(pText, 41408, nLauncherBonus);
        nMinimum += nLauncherBonus;
        nMaximum += nLauncherBonus;
    }
    int nStrength = rules.GetAbilityModifier(sprite.m_derivedStats.m_nSTR);
    // Strength counts only when the ability's flags ask for it. The modifier is adjusted for the
    // hand first, so the printed part and the totals use the same number.
    if ((CombatDword(pAbility, COMBAT_ABILITY_FLAGS) & COMBAT_ABILITY_ADDS_STRENGTH) != 0 && nStrength != 0) {
        if (bMainHand) {
            // A two-handed weapon raises a positive modifier by half, rounded toward zero: 3
            // becomes 4.5 and then 4. A penalty is not enlarged, and the item whose icon is FIST
            // is excluded although it may carry the two-handed flag.
            if ((pItem->GetItemFlags() & COMBAT_ITEM_TWO_HANDED) != 0 &&
                pItem->GetIcon().FormatResRef().CompareNoCase("FIST") != 0 && nStrength > 0)
                nStrength = (int)std::trunc(nStrength * 1.5);
        } else if (nStrength > 1) {
            // The off hand gets half, rounded down: 3 becomes 1. The test above keeps a modifier
            // of 1 whole and leaves a penalty at full size.
            nStrength /= 2;
        }
        CombatPart(pText, 1145, nStrength);
        nMinimum += nStrength;
        nMaximum += nStrength;
    }
    // Statistics 86 and 87: the weapon-specialisation damage of each hand.
    const int nHandBonus = (int)(LONG)sprite.m_derivedStats.m_aStats81[bMainHand ? 5 : 6];
    if (nHandBonus != 0) {
        CombatPart(pText, 32561, nHandBonus);
        nMinimum += nHandBonus;
        nMaximum += nHandBonus;
    }
    const int nPowerAttack = sprite.GetFeatUseLevel(47);
    // The low bit of the attack type must be set, which rules out the ranged type, 2. The feat
    // level alone is not enough; the creature must also have the feat.
    if (nPowerAttack > 0 && (pAbility[0] & 0x1) != 0 && sprite.HasFeat(47)) {
        CombatPart(pText, (DWORD)rules.GetFeatNameRef(47), nPowerAttack);
        nMinimum += nPowerAttack;
        nMaximum += nPowerAttack;
    }
    // A maximum of exactly 0 prints no total line, so this test has to come before the clamp,
    // which would turn 0 into 1.
    if (nMaximum != 0) {
        // Penalties cannot push the shown damage below 1: 1d4 with -3 runs from -2 to 1 and is
        // printed as the single value 1.
        nMinimum = std::max(nMinimum, 1);
        nMaximum = std::max(nMaximum, 1);
        if (nMinimum == nMaximum)
            DisplayTextFormatNoScroll(pText, "  %s: %d", CombatText(41120).GetString(), nMaximum);
        else
            DisplayTextFormatNoScroll(pText, "  %s: %d-%d", CombatText(41120).GetString(), nMinimum, nMaximum);
    }
    // The weapon's and the creature's bonuses widen the range downward from 20: a sum of 2 prints
    // "18-20". From 20 upward the lower end stays at 1.
    const int nThreat = pItem->GetCriticalRangeBonus(pAbility) + sprite.GetCriticalRangeBonus();
    const int nMultiplier = pItem->GetCriticalMultiplier();
    if (nThreat != 0)
        DisplayTextFormatNoScroll(pText, "  %s: %d-20 / x%d", CombatText(41122).GetString(),
                                  nThreat < 20 ? 20 - nThreat : 1, nMultiplier);
    else
        DisplayTextFormatNoScroll(pText, "  %s: 20 / x%d", CombatText(41122).GetString(), nMultiplier);
}

// Works in a fixed order: settle the weapon selection, demand the items, work out the shared
// attack values, print the sections, then release. The ability pointers taken early are used up to
// the damage blocks, so an early return in between would leave items demanded.
void CScreenCharacter::UpdateCombatPage(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pText == nullptr || pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    CGameSpriteEquipment& equipment = *sprite.GetEquipment();

    // The range test comes first and protects the array index. An invalid selection or an empty
    // slot falls back to the fist, which changes the creature's selected weapon and not just the
    // page.
    if (equipment.m_selectedWeapon >= CGAMESPRITEEQUIPMENT_SLOTS || equipment.m_items[equipment.m_selectedWeapon] == nullptr)
        sprite.SelectWeapon(CGameSpriteEquipment::SLOT_FIST, 0, FALSE, TRUE);
    // Read again because SelectWeapon may have changed the selection. The range is checked once
    // more, so a failed selection yields null instead of a bad index.
    CItem* pMain = equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS ? equipment.m_items[equipment.m_selectedWeapon]
                                                                            : nullptr;
    CItem* pOffItem = equipment.m_items[sprite.GetOffHandSlot()];
    CItem* pOff = nullptr;
    // pOffItem keeps whatever is in the slot, for the same-item test below, while pOff is set only
    // for something that counts as a second weapon.
    if (pOffItem != nullptr && equipment.m_selectedWeapon != CGameSpriteEquipment::SLOT_MISC_LAST &&
        !CombatIsShield(pOffItem->GetItemType()))
        pOff = pOffItem;
    if (pMain == nullptr)
        SnReport(__LINE__, __FILE__, "Record sheet: the creature has no weapon, even its fist: no weapon lines");

    // Both items stay demanded while their ability records are read.
    const BOOL bMainHeld = pMain != nullptr && pMain->Demand();
    const BOOL bOffHeld = pOff != nullptr && pOff->Demand();
    // Stays null if the item is missing, could not be demanded or has no such ability. From here
    // on this pointer, not pMain, decides whether main-hand lines appear.
    const BYTE* pAttack = bMainHeld ? pMain->GetAbility(equipment.m_selectedWeaponAbility) : nullptr;
    const BYTE* pAttackOff = nullptr;
    if (bOffHeld) {
        CQuickButtonData button;
        // Each weapon set owns two buttons, the second being the off hand: set 1 uses button 2 * 1
        // + 1 = 3. If the ability stored there cannot be read, ability 0 is used.
        sprite.GetQuickWeaponButton(2 * sprite.m_selectedWeaponSet + 1, button);
        pAttackOff = pOff->GetAbility(button.m_abilityId.m_nItemAbility);
        if (pAttackOff == nullptr)
            pAttackOff = pOff->GetAbility(0);
    }
    if (bMainHeld && pAttack == nullptr)
        SnReport(__LINE__, __FILE__, "Record sheet: the main hand's attack cannot be read: no weapon lines");
    if (bOffHeld && pAttackOff == nullptr)
        SnReport(__LINE__, __FILE__, "Record sheet: the off hand's attack cannot be read: no off-hand lines");
    // One item can be both the selected weapon and the off-hand item. Its main-hand lines are then
    // skipped, so that it is listed once, under the off hand.
    const BOOL bSameItem = pMain != nullptr && pMain == pOffItem;
    const BOOL bOffWeapon = pAttackOff != nullptr;

    int nBase = 0, nAttacks = 1, nStep = 5;
    rules.GetBaseAttackBonus(&sprite, nBase, nAttacks, nStep, TRUE);
    const SHORT nArmor = (SHORT)sprite.GetArmorProficiencyPenalty();
    const SHORT nShield = (SHORT)sprite.GetOffHandPenalty();
    // These modifiers apply to both hands, so they are added to each hand's total but printed as
    // one part after both blocks.
    const SHORT nOther = (SHORT)(sprite.GetDaylightAttackPenalty() + sprite.GetDisplayedAttackBonus() +
                                 sprite.GetMiscAttackBonusZero());
    int nLauncherSlot = 0;
    // Either a launcher for the ability or the ranged attack type is enough. The null test must
    // come first, since both checks read the ability.
    const BOOL bRanged = pAttack != nullptr && (sprite.GetLauncher(pAttack, nLauncherSlot) != nullptr ||
                                                pAttack[0] == COMBAT_ABILITY_RANGED);
    // The state bit matters only with a ranged attack; in melee it changes nothing on the page.
    const BOOL bRapid = bRanged && (stats.m_dwStateBits & COMBAT_STATE_RAPID_SHOT) != 0;
    // The stored number of attacks includes the off-hand one, which has its own line, so it is
    // taken off before the main-hand values are listed.
    int nShown = stats.m_nNumberOfAttacks;
    if (bOffWeapon && !bSameItem)
        --nShown;

    CombatHeading(pText, 9457);
    if (pAttack != nullptr && !bSameItem) {
        const SHORT nWeapon = (SHORT)(sprite.GetWeaponAttackBonus(pMain, pAttack));
        const SHORT nProficiency = (SHORT)(sprite.GetRacialAttackBonus(nullptr) +
                                           sprite.GetProficiencyAttackBonus(pMain, pAttack) +
                                           sprite.GetTwoWeaponPenalty(FALSE));
        const SHORT nAbility = (SHORT)sprite.GetAbilityAttackBonus(pMain, pAttack);
        std::vector<int> aValues, aBase;
        for (int i = 0; i < nShown; ++i) {
            const int nFirst = bRapid && i == 0 ? nBase - 5 : nBase;
            // The base is stepped down by attack first, and the modifiers are added afterwards, so
            // the clamping inside ClampedSubtract acts on the base alone.
            SHORT nValue = (SHORT)(CRuleTables::ClampedSubtract(nFirst, nStep, i) + nShield + nArmor + nOther +
                                   nAbility + nProficiency + nWeapon);
            if (bRapid)
                nValue = (SHORT)(nValue - 2);
            aValues.push_back(nValue);
        }
        // Shows the base without modifiers. The row ends at the smaller count, so it can be
        // shorter than the row of totals when the creature has attacks beyond those its base
        // gives.
        for (int j = 0; j < std::min(nShown, nAttacks); ++j) {
            int nFirst = nBase;
            // Folds in the same rapid shot adjustments as the loop above: 5 and 2 make 7 for the
            // first attack, and 2 remains for the others.
            if (bRapid)
                nFirst = j == 0 ? nBase - 7 : nBase - 2;
            aBase.push_back(CRuleTables::ClampedSubtract(nFirst, nStep, j));
        }
        DisplayTextFormat(pText, "%s: %s", CombatText(734).GetString(), CombatJoin(aValues).GetString());
        DisplayTextFormatNoScroll(pText, "  %s: %s", CombatText(31353).GetString(), CombatJoin(aBase).GetString());
        CombatPart(pText, 32560, nWeapon);
        CombatPart(pText, 32561, nProficiency);
        CombatPart(pText, 33547, nAbility);
        CombatPart(pText, 39816, nArmor);
        CombatPart(pText, 39822, nShield);
    }
    if (bOffWeapon) {
        if (!bSameItem)
            CombatBlank(pText);
        const SHORT nWeapon = (SHORT)(sprite.GetRacialAttackBonus(nullptr) + sprite.GetWeaponAttackBonus(pOff, pAttackOff));
        const SHORT nProficiency =
            (SHORT)(sprite.GetProficiencyAttackBonus(pOff, pAttackOff) + sprite.GetTwoWeaponPenalty(TRUE));
        const SHORT nAbility = (SHORT)sprite.GetAbilityAttackBonus(pOff, pAttackOff);
        CombatSigned(pText, 733, (SHORT)(nBase + nArmor + nOther + nAbility + nProficiency + nWeapon));
        DisplayTextFormatNoScroll(pText, "  %s: %+d", CombatText(31353).GetString(), nBase);
        CombatPart(pText, 32560, nWeapon);
        CombatPart(pText, 32561, nProficiency);
        CombatPart(pText, 33547, nAbility);
        CombatPart(pText, 39816, nArmor);
        CombatPart(pText, 39822, nShield);
    }
    CombatPart(pText, 33548, nOther);
    CombatBlank(pText);
    if (stats.m_nDamageModifier != 0) {
        CombatSigned(pText, 40353, stats.m_nDamageModifier);
        CombatBlank(pText);
    }
    if (sprite.GetCriticalRangeBonus() != 0)
        CombatSigned(pText, 41025, sprite.GetCriticalRangeBonus());
    // With a second weapon the count is split by hand, so 3 attacks read "2+1". One item in both
    // roles is shown as a single attack.
    CString sAttacks;
    if (bSameItem)
        sAttacks.Format("%d", 1);
    else if (bOffWeapon)
        sAttacks.Format("%d+%d", stats.m_nNumberOfAttacks - 1, 1);
    else
        sAttacks.Format("%d", (int)stats.m_nNumberOfAttacks);
    DisplayTextFormat(pText, "%s: %s", CombatText(9458).GetString(), sAttacks.GetString());
    CombatBlank(pText);

    AddArmorClassLines(pText, sprite, bRanged);

    if (pAttack != nullptr || bOffWeapon) {
        CombatHeading(pText, 41119);
        if (pAttack != nullptr && !bSameItem) {
            AddWeaponLines(pText, sprite, pMain, pAttack, TRUE);
            CombatBlank(pText);
        }
        if (bOffWeapon) {
            AddWeaponLines(pText, sprite, pOff, pAttackOff, FALSE);
            CombatBlank(pText);
        }
    }
    // Released only now, because the damage blocks still read through pAttack and pAttackOff. Each
    // flag is set only by a successful Demand, so the calls stay paired.
    if (bMainHeld)
        pMain->Release();
    if (bOffHeld)
        pOff->Release();
    AddSavingThrows(pText, stats);
}

// Uses Game() without a null test and relies on UpdateCombatPage having returned early when there
// is no game. bRanged must describe the current main-hand attack, since it switches expertise off.
void CScreenCharacter::AddArmorClassLines(CUIControlTextDisplay* pText, CGameSprite& sprite, BOOL bRanged)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    CombatHeading(pText, 33553);
    DisplayTextFormat(pText, "%s: %d", CombatText(33553).GetString(), sprite.GetArmorClass());
    DisplayTextFormatNoScroll(pText, "  %s: %d", CombatText(31353).GetString(), 10);
    // Expertise trades attack for armour class in melee only.
    const int nExpertise = bRanged ? 0 : sprite.GetFeatUseLevel(19);
    CombatPart(pText, 11997, stats.m_aArmorClassParts[0]);
    CombatPart(pText, 33551, stats.m_aArmorClassParts[1]);
    CombatPart(pText, 12006, stats.m_aArmorClassParts[2]);
    // The stored value already contains expertise, which gets its own line below, so it is taken
    // out here to avoid showing it twice: 7 with expertise 3 prints as +4 and +3.
    CombatPart(pText, 33552, (SHORT)(stats.m_nArmorClass - nExpertise));
    CombatPart(pText, 1151, sprite.GetDexterityACBonus());
    if (sprite.HasBaseClass(COMBAT_MONK)) {
        CString sBonus;
        sBonus.Format("%+d", sprite.GetMonkACBonus());
        // The token has to be set before the text is fetched, so that the text can pick up the
        // current bonus.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_tlkTable.SetToken("number", sBonus);
        DisplayTextFormat(pText, "%s", CombatText(39431).GetString());
    }
    if (nExpertise != 0)
        CombatPart(pText, (DWORD)rules.GetFeatNameRef(19), nExpertise);

    const SHORT* pModifiers = stats.m_aArmorClassModifiers; // crushing, missile, piercing, slashing
    // The heading appears only if at least one of the four modifiers is not zero, so an empty
    // section is never printed.
    if (pModifiers[0] != 0 || pModifiers[1] != 0 || pModifiers[2] != 0 || pModifiers[3] != 0) {
        CombatBlank(pText);
        CombatHeading(pText, 11766);
        // Must stay in the order of pModifiers, because one index serves both arrays.
        const DWORD aLabels[4] = {11770, 11767, 11769, 11768};
        for (int n = 0; n < 4; ++n)
            if (pModifiers[n] != 0)
                CombatSigned(pText, aLabels[n], pModifiers[n]);
    }

    if ((sprite.m_typeAI.m_dwClassMask & COMBAT_CLASS_MASK_ARCANE) != 0) {
        CombatBlank(pText);
        CombatHeading(pText, 41391);
        const int nTotal = sprite.GetArcaneSpellFailure();
        const int nArmorFailure = sprite.GetArmorSpellFailure(), nShieldFailure = sprite.GetShieldSpellFailure();
        DisplayTextFormat(pText, "%s: %d%%", CombatText(41390).GetString(), nTotal);
        if (nArmorFailure != 0)
            DisplayTextFormatNoScroll(pText, "  %s: %+d%%", CombatText(39816).GetString(), nArmorFailure);
        if (nShieldFailure != 0)
            DisplayTextFormatNoScroll(pText, "  %s: %+d%%", CombatText(39822).GetString(), nShieldFailure);
        int nArcaneArmor = 0;
        if (sprite.HasFeat(4)) {
            // Each level of the feat counts for 5 percentage points and is shown as a reduction: a
            // value of 3 prints -15%.
            nArcaneArmor = 5 * sprite.GetFeatValue(4);
            DisplayTextFormatNoScroll(pText, "  %s: %+d%%", CombatText(36352).GetString(), -nArcaneArmor);
        }
        // What the named parts do not explain. The reduction is added back first: a total of 25
        // with 15 reduced, 30 from armour and 5 from the shield leaves 25 + 15 - 5 - 30 = 5.
        const int nRest = std::max(0, nTotal + nArcaneArmor - nShieldFailure - nArmorFailure);
        // With a total of 0 the remainder may be just reduction that had nothing left to reduce,
        // so it is not shown: armour 10 and a reduction of 15 would otherwise print +5%.
        if (nTotal != 0 && nRest != 0)
            DisplayTextFormatNoScroll(pText, "  %s: %+d%%", CombatText(33548).GetString(), nRest);
    }
    CombatBlank(pText);
}

// The sheet's general page: every line a talk-table text by strref, rebuilt from the creature
// each time the main panel is refreshed, under the caller's shared access. A token is set just
// before the text that names it is fetched. The saving-throw block is shared with the combat
// page.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/res/CTlkTable.h"

namespace {

// Fills the general page of the sheet by appending blocks of lines to one text control in a fixed
// order. UpdateGeneralPage drives the work: it returns early without a control or a game, and the
// helpers for class abilities and spells per day use the game unchecked, so they rely on that
// early return. The small functions at the top fetch texts, set tokens and test class bits for the
// blocks. No function here empties the control, so the order of calls is the order on the page.
// Most blocks close with a blank line, whereas the resistance block opens with one.
constexpr BYTE RECORD_LEVEL_CAP = 30;
constexpr BYTE RECORD_GENDER_FEMALE = 2;
constexpr int RECORD_STRMOD_WEIGHT_COLUMN = 3;
constexpr DWORD RECORD_MODAL_5 = 0x400000;
constexpr DWORD RECORD_MODAL_27 = 0x800000;
constexpr DWORD RECORD_MODAL_49 = 0x1000000;
// The bits 0x4, 0x20, 0x40 and 0x100. Below, 0x4 is paired with the cleric level, 0x20 with the
// monk level and 0x100 with the rogue level.
constexpr DWORD RECORD_CLASS_MASK_ABILITIES = 0x164;
constexpr DWORD RECORD_CLASS_MASK_TURNING = 0x44;
constexpr DWORD RECORD_CLASS_MASK_CASTERS = 0x6CE;
constexpr BYTE RECORD_MONK = 6;
constexpr BYTE RECORD_PALADIN = 7;
constexpr BYTE RECORD_ROGUE = 9;
constexpr BYTE RECORD_RANGER = 8;
constexpr BYTE RECORD_CLERIC = 3;
constexpr int RECORD_SNEAK_DIE = 6;
constexpr int RECORD_TRACK_SPELL_LEVELS = 9;

CTlkTable* RecordTalkTable()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_tlkTable : nullptr;
}

// Without a talk table the token is dropped silently, and the page still gets its line.
void RecordSetToken(LPCSTR pszName, const CString& sValue)
{
    if (CTlkTable* pTlk = RecordTalkTable())
        pTlk->SetToken(pszName, sValue);
}

CString RecordText(DWORD nStrref)
{
    return FetchString(nStrref);
}

void RecordBlank(CUIControlTextDisplay* pText)
{
    DisplayTextFormat(pText, "%s", "");
}

// The text goes through "%s" rather than serving as the format itself, so a percent sign in a
// talk-table text can't be read as a conversion.
void RecordHeading(CUIControlTextDisplay* pText, DWORD nStrref)
{
    DisplayTextFormatColor(pText, CSCREENCHARACTER_HEADING_COLOR, "%s", RecordText(nStrref).GetString());
}

void RecordLine(CUIControlTextDisplay* pText, DWORD nStrref)
{
    DisplayTextFormat(pText, "%s", RecordText(nStrref).GetString());
}

void RecordLineNumber(CUIControlTextDisplay* pText, DWORD nStrref, int nValue)
{
    DisplayTextFormat(pText, "%s: %d", RecordText(nStrref).GetString(), nValue);
}

// The two nibbles must each be 1 to 3, which leaves nine codes: 0x11 and 0x33 pass, while 0x00,
// 0x14 and 0x41 fail.
BOOL RecordIsKnownAlignment(BYTE nAlignment)
{
    const BYTE nLaw = nAlignment >> 4, nGood = nAlignment & 0x0F;
    return nLaw >= 1 && nLaw <= 3 && nGood >= 1 && nGood <= 3;
}

// One shared bit is enough; the creature needn't have every class in the mask.
BOOL RecordHasClassMask(const CGameSprite& sprite, DWORD dwMask)
{
    return (sprite.m_typeAI.m_dwClassMask & dwMask) != 0;
}

// Empty, or every one of the six physical codes.
BOOL RecordIsAllTypes(const CDamageReductionEntry& entry)
{
    if (entry.m_damageTypes.empty())
        return TRUE;
    for (LONG nType : CDAMAGEREDUCTIONENTRY_PHYSICAL_TYPES)
        if (!entry.CoversType(nType))
            return FALSE;
    return TRUE;
}

// The wisdom modifier when positive, while the creature has monk levels and wears neither
// armour nor shield.
int RecordMonkArmorClassBonus(CGameSprite& sprite, const CRuleTables& rules)
{
    if (sprite.m_derivedStats.GetClassLevel(RECORD_MONK) == 0)
        return 0;
    CGameSpriteEquipment* pEquipment = sprite.GetEquipment();
    if (pEquipment->m_items[CGameSpriteEquipment::SLOT_ARMOR] != nullptr ||
        pEquipment->m_items[CGameSpriteEquipment::SLOT_SHIELD] != nullptr)
        return 0;
    // A low wisdom never lowers the bonus: a modifier of -1 gives 0, which the caller prints as
    // "+0".
    const int nModifier = rules.GetAbilityModifier(sprite.m_derivedStats.m_nWIS);
    return nModifier > 0 ? nModifier : 0;
}

} // namespace

// Gives the strref for a race number, or -1 for a race not listed. UpdateGeneralPage hands the
// result to the text fetch without testing it, so a new hated race needs a case here to get its
// name.
DWORD CScreenCharacter::GetHatedRaceLabelRef(BYTE nRace)
{
    switch (nRace) {
    case 113: return 15975;
    case 118: return 37617;
    case 153: return 61;
    case 155: return 29518;
    case 157: return 3275;
    case 160: return 3271;
    case 161: return 3272;
    case 165: return 3276;
    case 166: return 3277;
    case 167: return 3278;
    case 168: return 30849;
    case 174: return 37616;
    case 180: return 28366;
    case 181: return 37606;
    case 182: return 37607;
    case 191: return 37605;
    default: return (DWORD)-1;
    }
}

// Earlier slots earn more: the bonus is the number of filled slots minus the index of the race.
// With three races chosen, the first gets 3 - 0 = 3 and the last 3 - 2 = 1. The count stops at the
// first empty slot, so the slots must be filled from the front. A race that isn't found gives 0.
int CScreenCharacter::GetHatedRaceBonus(const BYTE* pHatedRaces, BYTE nRace)
{
    int nUsed = 0;
    while (nUsed < CSCREENCHARACTER_HATED_RACE_SLOTS && pHatedRaces[nUsed] != CSCREENCHARACTER_NO_HATED_RACE)
        ++nUsed;
    // The search runs on to the last match, so a race held twice counts from its later slot: with
    // A, B, A the bonus of A is 3 - 2 = 1.
    int nLast = -1;
    for (int n = 0; n < CSCREENCHARACTER_HATED_RACE_SLOTS; ++n)
        if (pHatedRaces[n] == nRace)
            nLast = n;
    return nLast < 0 ? 0 : nUsed - nLast;
}

void CScreenCharacter::AddSavingThrows(CUIControlTextDisplay* pText, const CDerivedStats& stats)
{
    RecordHeading(pText, 17379);
    DisplayTextFormat(pText, "%s: %+d", RecordText(17380).GetString(), (int)stats.m_aSavingThrows[0]);
    // A missing game just means no trap bonus, so this block can also be drawn where the caller
    // hasn't checked for one.
    const int nTrap = Game() != nullptr ? Game()->m_cRuleTables.GetTrapSaveBonus(stats) : 0;
    const int nReflex = stats.m_aSavingThrows[1];
    // The bracket holds the total against traps, not the bonus: a reflex save of 5 with a trap
    // bonus of 2 prints "+5" and then 7 in the bracket.
    if (nTrap != 0)
        DisplayTextFormat(pText, "%s: %+d (%s: %d)", RecordText(17381).GetString(), nReflex, RecordText(39802).GetString(),
                          nReflex + nTrap);
    else
        DisplayTextFormat(pText, "%s: %+d", RecordText(17381).GetString(), nReflex);
    DisplayTextFormat(pText, "%s: %+d", RecordText(17382).GetString(), (int)stats.m_aSavingThrows[2]);
}

void CScreenCharacter::UpdateGeneralPage(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pText == nullptr || pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    const CAIObjectType& type = sprite.m_typeAI;
    // Every gender code other than 2 takes the male form of the class names.
    const BOOL bMale = type.m_nGender != RECORD_GENDER_FEMALE;
    const DWORD dwFlags = sprite.m_baseStats.GetFlags();
    CString sValue;

    DisplayTextFormatColor(pText, CSCREENCHARACTER_HEADING_COLOR, "%s - %s %d", RecordText(40308).GetString(),
                           RecordText(40309).GetString(), (int)stats.GetCharacterLevel());
    // Class numbers start at 1, and a class without levels gets no line.
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass) {
        const int nLevel = stats.GetClassLevel(nClass);
        if (nLevel <= 0)
            continue;
        rules.GetClassKitNameText(nClass, sprite.GetKit(), dwFlags, sValue, bMale);
        DisplayTextFormat(pText, "%s: %d", sValue.GetString(), nLevel);
    }
    RecordBlank(pText);
    if ((stats.m_generalState & CSCREENCHARACTER_STATE_DEAD) != 0) {
        RecordLine(pText, 11829);
        RecordBlank(pText);
    }
    // The effective level gets its own line only when it differs from the character level; it also
    // sets the next experience threshold further down.
    const int nEffective = sprite.GetEffectiveLevel();
    if (nEffective != stats.GetCharacterLevel())
        RecordLineNumber(pText, 40311, nEffective);
    DWORD dwFavoredKit = 0;
    const BYTE nFavored = sprite.GetRacialFavoredClass(dwFavoredKit);
    // A creature of no race (game data) has no favoured class: its name is empty.
    sValue.Empty();
    if (nFavored >= 1 && nFavored <= CDERIVEDSTATS_CLASSES)
        rules.GetClassKitNameText(nFavored, dwFavoredKit, dwFlags, sValue, bMale);
    DisplayTextFormat(pText, "%s: %s", RecordText(40310).GetString(), sValue.GetString());
    RecordBlank(pText);

    RecordHeading(pText, 17089);
    sValue.Format("%d", (int)stats.GetExperience());
    RecordSetToken("EXPERIENCE", sValue);
    RecordLine(pText, 36928);
    // The cap looks at the character level, but the threshold is that of the effective level plus
    // one: character level 5 with effective level 7 shows the experience for level 8. From
    // character level 30 on, a fixed text replaces the number.
    if (stats.GetCharacterLevel() >= RECORD_LEVEL_CAP)
        sValue = RecordText(24342);
    else
        sValue.Format("%d", rules.GetExperienceForLevel((BYTE)(nEffective + 1)));
    DisplayTextFormat(pText, "%s: %s", RecordText(17091).GetString(), sValue.GetString());
    const int nPenalty = sprite.GetMulticlassPenalty();
    // The doubled percent sign prints one, so a penalty of 20 puts "20%" in the token. The token
    // must be set before the line that names it is fetched.
    if (nPenalty > 0) {
        sValue.Format("%d%%", nPenalty);
        RecordSetToken("XPPENALTY", sValue);
        RecordLine(pText, 39418);
    }
    RecordBlank(pText);

    if (!sprite.m_portraitIcons.empty()) {
        RecordHeading(pText, 32052);
        for (DWORD nIcon : sprite.m_portraitIcons) {
            CString sLeft, sRight;
            // The icon number is turned into a character by adding 66, so icon 0 is drawn as "B"
            // and icon 1 as "C". That character goes in the label part of the line and the
            // description in the text part.
            sLeft.Format("%c", (char)(nIcon + 66));
            rules.GetStatDescription((int)nIcon, sRight);
            pText->DisplayString(sLeft, sRight, pText->m_rgbLabelColor, pText->m_rgbTextColor, -1, FALSE, FALSE);
        }
        RecordBlank(pText);
    }

    // Feats 5, 27 and 49 are read from state bits, feats 19 and 47 from a use level that is also
    // printed. The heading condition and the lines below it name the same five feats, so a new one
    // must be added in both places.
    const DWORD dwModal = stats.m_dwStateBits;
    const int nUse19 = sprite.GetFeatUseLevel(19), nUse47 = sprite.GetFeatUseLevel(47);
    const BOOL bModal = (dwModal & RECORD_MODAL_5) != 0 || nUse19 > 0 || (dwModal & RECORD_MODAL_27) != 0 ||
                        nUse47 > 0 || (dwModal & RECORD_MODAL_49) != 0;
    if (bModal) {
        RecordHeading(pText, 40312);
        if (sprite.HasFeat(5) && (dwModal & RECORD_MODAL_5) != 0)
            RecordLine(pText, 35774);
        if (sprite.HasFeat(19) && nUse19 > 0)
            DisplayTextFormat(pText, "%s %d", RecordText(35785).GetString(), nUse19);
        if (sprite.HasFeat(27) && (dwModal & RECORD_MODAL_27) != 0)
            RecordLine(pText, 35787);
        if (sprite.HasFeat(47) && nUse47 > 0)
            DisplayTextFormat(pText, "%s %d", RecordText(35794).GetString(), nUse47);
        if (sprite.HasFeat(49) && (dwModal & RECORD_MODAL_49) != 0)
            RecordLine(pText, 35796);
        RecordBlank(pText);
    }

    RecordHeading(pText, 1048);
    rules.GetRaceNameText(type.m_nRace, sValue, type.m_nSubRace);
    DisplayTextFormat(pText, "%s", sValue.GetString());
    RecordBlank(pText);
    RecordHeading(pText, 1049);
    // An alignment outside the nine codes (game data may hold one) shows an empty text.
    sValue.Empty();
    if (RecordIsKnownAlignment(type.m_nAlignment))
        rules.GetAlignmentNameText(type.m_nAlignment, sValue);
    DisplayTextFormat(pText, "%s", sValue.GetString());
    RecordBlank(pText);

    AddSavingThrows(pText, stats);
    RecordBlank(pText);
    AddClassAbilities(pText, sprite);

    if (sprite.HasBaseClass(RECORD_RANGER)) {
        RecordHeading(pText, 15982);
        const BYTE* pHated = sprite.m_baseStats.GetHatedRaces();
        // An empty slot is skipped instead of ending the loop, and the order of the slots is the
        // order of the lines.
        for (int n = 0; n < CSCREENCHARACTER_HATED_RACE_SLOTS; ++n) {
            if (pHated[n] == CSCREENCHARACTER_NO_HATED_RACE)
                continue;
            DisplayTextFormat(pText, "%s: +%d", RecordText(GetHatedRaceLabelRef(pHated[n])).GetString(),
                              GetHatedRaceBonus(pHated, pHated[n]));
        }
        RecordBlank(pText);
    }
    AddSpellsPerDay(pText, sprite);

    RecordHeading(pText, 40315);
    const C2daTable& strength = rules.GetTable(CRuleTables::TABLE_STRMOD);
    // The table is addressed by column and then row, with the strength score itself as the row.
    const LONG nAllowance = strength.GetInt(RECORD_STRMOD_WEIGHT_COLUMN, stats.m_nSTR);
    // The rules give the load as a percentage of the allowance, so it is turned back into a
    // weight: 33 percent of 110 is 36.3, shown as 36. The fraction is cut off, not rounded.
    const double fCarried = rules.GetEncumbrancePercent(&sprite) / 100.0 * (double)nAllowance;
    DisplayTextFormat(pText, "%s: %d %s", RecordText(10338).GetString(), (int)std::trunc(fCarried),
                      RecordText(39537).GetString());
    const int nCon = rules.GetAbilityModifier(stats.m_nCON);
    // The signed format would print a zero modifier as "+0", so zero has a branch of its own.
    if (nCon != 0)
        DisplayTextFormat(pText, "%s: %+d", RecordText(10342).GetString(), nCon);
    else
        DisplayTextFormat(pText, "%s: %d", RecordText(10342).GetString(), 0);
    AddResistancesAndReduction(pText, sprite);
}

// The mask decides both the heading and the closing blank line, so the two appear together or not
// at all. Lines between them test their own class or level.
void CScreenCharacter::AddClassAbilities(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    const BOOL bHeading = RecordHasClassMask(sprite, RECORD_CLASS_MASK_ABILITIES);
    if (bHeading)
        RecordHeading(pText, 40314);
    if (RecordHasClassMask(sprite, RECORD_CLASS_MASK_TURNING) && sprite.GetTurnUndeadLevel() != 0)
        RecordLineNumber(pText, 12126, sprite.GetTurnUndeadLevel());
    if (sprite.HasBaseClass(RECORD_MONK)) {
        CString sBonus;
        // The bonus is formatted with its sign before it goes into the token, because the text
        // only inserts the finished string.
        sBonus.Format("%+d", RecordMonkArmorClassBonus(sprite, rules));
        RecordSetToken("number", sBonus);
        RecordLine(pText, 39431);
    }
    if (sprite.HasBaseClass(RECORD_PALADIN))
        RecordLineNumber(pText, 12127, rules.GetLayOnHandsPoints(sprite.m_typeAI, stats));
    const int nMonk = stats.GetClassLevel(RECORD_MONK);
    // The line starts at monk level 7 and shows twice the level, so level 10 gives 20. Without the
    // class bit 0x20 it shows 0.
    if (nMonk >= 7)
        RecordLineNumber(pText, 39749, RecordHasClassMask(sprite, 0x20) ? nMonk * 2 : 0);
    const int nCleric = stats.GetClassLevel(RECORD_CLERIC);
    // The whole chain of && is the condition of the choice, so class bit, kit bit and level must
    // all hold. Cleric level 5 then gives 10; otherwise the value is 0 and the line is left out.
    const int nClericKit =
        RecordHasClassMask(sprite, 0x4) && (stats.m_nKit & 0x10000) != 0 && nCleric > 0 ? nCleric * 2 : 0;
    if (nClericKit > 0)
        RecordLineNumber(pText, 38143, nClericKit);
    if (sprite.HasBaseClass(RECORD_ROGUE)) {
        // One die at level 1 and another at every second level after it. Integer division does the
        // stepping: levels 1 and 2 give 1, level 3 gives 2/2 + 1 = 2, and level 20 gives 19/2 + 1
        // = 10.
        const int nDice = RecordHasClassMask(sprite, 0x100) ? (stats.GetClassLevel(RECORD_ROGUE) - 1) / 2 + 1 : 0;
        DisplayTextFormat(pText, "%s: %dd%d", RecordText(24898).GetString(), nDice, RECORD_SNEAK_DIE);
    }
    if (bHeading)
        RecordBlank(pText);
}

// Goes through the caster classes and prints, for each with spells, its name and one line per
// spell level. The game must exist, as it is used without a check.
void CScreenCharacter::AddSpellsPerDay(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    if (!RecordHasClassMask(sprite, RECORD_CLASS_MASK_CASTERS))
        return;
    const DWORD dwKit = sprite.m_baseStats.U32(CCreatureFileBaseStats::KIT);
    BOOL bShown = FALSE;
    for (int nCaster = 0; nCaster < CORVGAME_SPELL_CASTERS; ++nCaster) {
        const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
        if (!RecordHasClassMask(sprite, COrvGame::GetClassMask(nClass)))
            continue;
        int nBonus = 0;
        // Asks for level 1 first, and a class with no spells there is skipped before its name is
        // printed. nBonus is passed because the call takes it; its value isn't read here.
        int nCount = rules.GetMaxSpells(nClass, sprite.m_typeAI, sprite.m_derivedStats, dwKit, 1, nBonus);
        if (nCount <= 0)
            continue;
        // The heading waits for the first class that has something to show, so a caster without
        // spells leaves neither a heading nor a blank line.
        if (!bShown)
            RecordHeading(pText, 10344);
        bShown = TRUE;
        CString sClass;
        rules.GetClassKitNameText(nClass, dwKit, sprite.m_baseStats.GetFlags(), sClass,
                                  sprite.m_typeAI.m_nGender != RECORD_GENDER_FEMALE);
        DisplayTextFormat(pText, "%s", sClass.GetString());
        // The count is fetched one level ahead and the loop ends at the first level without
        // spells: counts of 4, 3, 0 print two lines. After level 9 the count for level 10 is
        // fetched but not printed.
        for (int nLevel = 1; nCount > 0 && nLevel <= RECORD_TRACK_SPELL_LEVELS; ++nLevel) {
            CString sLevel;
            sLevel.Format("%d", nLevel);
            RecordSetToken("SPELLLEVEL", sLevel);
            DisplayTextFormatNoScroll(pText, "  %s: %+d", RecordText(10345).GetString(), nCount);
            nCount = rules.GetMaxSpells(nClass, sprite.m_typeAI, sprite.m_derivedStats, dwKit, nLevel + 1, nBonus);
        }
    }
    if (bShown)
        RecordBlank(pText);
}

void CScreenCharacter::AddResistancesAndReduction(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    const CDerivedStats& stats = sprite.m_derivedStats;
    // Statistics 14-24 are resistances in this order: fire, cold, electricity, acid, magic
    // damage, magic fire, magic cold, slashing, crushing, piercing, missile; poison is 74.
    const SHORT* r = stats.m_aResistances;
    struct CResistance {
        int nValue;
        DWORD nLabel;
    };
    // This is the order of display, which differs from the order of storage: acid comes first,
    // then cold, electricity and fire. Entries 5 and 6 of the array have no line.
    const CResistance aResistances[] = {{r[3], 15578}, {r[1], 15546}, {r[2], 15577}, {r[0], 15545},
                                        {r[10], 11767}, {(int)stats.m_nStat74, 38135}, {r[8], 11770},
                                        {r[9], 11769},  {r[7], 11768}, {r[4], 40319}};
    BOOL bAny = FALSE;
    for (const CResistance& res : aResistances)
        bAny = bAny || res.nValue != 0;
    if (bAny) {
        RecordBlank(pText);
        RecordHeading(pText, 15544);
        // The test is for non-zero, so a negative resistance is listed as well.
        for (const CResistance& res : aResistances)
            if (res.nValue != 0)
                RecordLineNumber(pText, res.nLabel, res.nValue);
    }
    RecordBlank(pText);
    // Magic resistance is printed even when it is 0.
    RecordLineNumber(pText, 15581, stats.m_nMagicResistance);

    const std::vector<CDamageReductionEntry>& list = stats.m_damageReduction;
    if (list.empty())
        return;
    RecordBlank(pText);
    RecordHeading(pText, 39325);
    // Prints amount and enchantment, such as "10/+2", and nothing for a null entry, so the
    // searches below can pass on an empty result.
    auto show = [pText](DWORD nLabel, const CDamageReductionEntry* pEntry) {
        if (pEntry != nullptr)
            DisplayTextFormat(pText, "%s: %d/+%d", RecordText(nLabel).GetString(), (int)pEntry->GetEffectiveAmount(),
                              (int)pEntry->m_nEnchantment);
    };
    // Picks the entry with the largest amount among those covering all types, whatever its
    // enchantment. The strict comparison keeps the earlier entry on a tie. pBest points into the
    // list, which must not change until the line is shown.
    const CDamageReductionEntry* pBest = nullptr;
    for (const CDamageReductionEntry& entry : list)
        if (RecordIsAllTypes(entry) && (pBest == nullptr || entry.GetEffectiveAmount() > pBest->GetEffectiveAmount()))
            pBest = &entry;
    show(41406, pBest);
    // The first three pairs reuse the labels of the crushing, piercing and slashing resistances
    // above.
    static constexpr std::pair<LONG, DWORD> s_aTypes[] = {
        {0, 11770}, {0x100000, 11769}, {0x1000000, 11768}, {0x2000000, 41404}, {0x4000000, 41405}};
    for (const auto& type : s_aTypes) {
        pBest = nullptr;
        // For a single type, enchantment outranks amount. The threshold falls from 5 to 0 and
        // stops at the first hit, so of 5/+3 and 10/+1 the first is shown, found at k = 2. Amount
        // decides only among entries passing the same threshold, and an entry with enchantment 0
        // never matches. Entries covering all types are left out because they had their turn
        // above.
        for (int k = 5; k >= 0 && pBest == nullptr; --k)
            for (const CDamageReductionEntry& entry : list)
                if (entry.m_nEnchantment > k && !entry.m_damageTypes.empty() && entry.CoversType(type.first) &&
                    !RecordIsAllTypes(entry) &&
                    (pBest == nullptr || entry.GetEffectiveAmount() > pBest->GetEffectiveAmount()))
                    pBest = &entry;
        show(type.second, pBest);
    }
}

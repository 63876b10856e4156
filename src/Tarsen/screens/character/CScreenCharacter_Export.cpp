// The record sheet written as a text file: the shown member under shared access for the whole
// export, the text built in memory (BuildExportText, which tests and the fuzzer call alone) and
// then written in one piece to "<save folder>default\<name>.txt" with LF line ends. Only a
// machine that may view the sheet writes it: a client could otherwise save another player's
// hidden sheet. The name is a plain file name (the forbidden set, control bytes and "." made
// "_", at most 64 bytes, "character" when nothing is left).
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>
#include <cmath>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSpellList.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CTlkTable.h"

namespace {

constexpr int EXPORT_TEMPLATE = 30;        // placeholder, 28 dots, one blank
// The three blanks that FormatExportLine puts before an indented label and these 27 characters
// make 30 again, so the values of indented and plain lines start in the same column. Change the
// two widths together.
constexpr int EXPORT_INDENT_TEMPLATE = 27; // placeholder, 25 dots, one blank
constexpr int EXPORT_WRAP = 70;
constexpr int EXPORT_NAME_MAX = 64;
constexpr int EXPORT_SCRIPT_LEVEL = 3;
// A COLORREF holds its bytes as 0x00BBGGRR: this one is a pale green, and 0xFF below is full red,
// not blue.
constexpr COLORREF EXPORT_DONE_COLOR = 0xC8FFC8;
constexpr COLORREF EXPORT_FAILED_COLOR = 0xFF;

CString ExportText(DWORD nStrref)
{
    return FetchString(nStrref);
}

void ExportField(CString& sOut, DWORD nLabel, const CString& sValue, BOOL bIndent)
{
    sOut += CScreenCharacter::FormatExportLine(ExportText(nLabel), sValue, bIndent);
}

// pszFormat must take exactly one int. Callers pass "%+d" where a sign is wanted even on gains and
// "%d%%" for percentages.
void ExportNumber(CString& sOut, DWORD nLabel, int nValue, BOOL bIndent, LPCSTR pszFormat = "%d")
{
    CString sValue;
    sValue.Format(pszFormat, nValue);
    ExportField(sOut, nLabel, sValue, bIndent);
}

void ExportHeading(CString& sOut, DWORD nStrref)
{
    sOut += ExportText(nStrref) + ":\n";
}

// Puts a sign on each value and a slash between them: {11, 6, -1} gives "+11/+6/-1", and an empty
// vector gives an empty text.
CString ExportJoin(const std::vector<int>& aValues)
{
    CString sJoined, sValue;
    for (size_t n = 0; n < aValues.size(); ++n) {
        sValue.Format(n == 0 ? "%+d" : "/%+d", aValues[n]);
        sJoined += sValue;
    }
    return sJoined;
}

DWORD ExportGenderRef(BYTE nGender)
{
    switch (nGender) {
    case 1: return 1050;
    case 2: return 1051;
    case 3: return 8260;
    case 4: return 8261;
    case 5: return 8262;
    default: return (DWORD)-1;
    }
}

// -1 (an empty text) for a code outside the nine: game data may hold one.
DWORD ExportAlignmentRef(BYTE nAlignment)
{
    // The text numbers do not follow the codes in order (0x12 gives 1104 but 0x13 gives 1103), so
    // a computed offset cannot replace the table.
    switch (nAlignment) {
    case 0x11: return 1102;
    case 0x12: return 1104;
    case 0x13: return 1103;
    case 0x21: return 1105;
    case 0x22: return 1106;
    case 0x23: return 1107;
    case 0x31: return 1108;
    case 0x32: return 1109;
    case 0x33: return 1110;
    default: return (DWORD)-1;
    }
}

// Item types that AddExportAttacks must not treat as a second weapon when they sit in the off-hand
// slot.
BOOL ExportIsShield(WORD nType)
{
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

// An entry holds only an index, and the name comes from the master list at that index. The caller
// must therefore pass the master list that belongs to the level; another one would print wrong
// names without any error.
void ExportSpellEntries(CString& sOut, const CSpellListLevel& level, const CResRefLookup& master)
{
    for (const CSpellListEntry& entry : level.m_List) {
        CString sLine;
        // The precision of 8 cuts the resource name at eight characters. Remaining and maximum
        // uses are padded to three places, so 1 of 4 reads "(  1/  4)".
        sLine.Format("    %.*s (%3d/%3d)\n", 8, master.GetResRef(entry.m_nId).FormatResRef().GetString(),
                     (int)entry.m_nRemaining, (int)entry.m_nMax);
        sOut += sLine;
    }
}

void ExportSpellList(CString& sOut, const CSpellList& list, const CResRefLookup& master)
{
    // The number printed is the index itself, so the first level reads "Level: 0". Levels without
    // entries leave no heading.
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        const CSpellListLevel& level = list.GetLevel(nLevel);
        if (level.m_List.empty())
            continue;
        CString sLine;
        sLine.Format("Level: %1d\n", (int)nLevel);
        sOut += sLine;
        ExportSpellEntries(sOut, level, master);
    }
}

// Asked before a section heading is written, so that a list with no entry at any level leaves no
// trace in the sheet.
BOOL ExportListInUse(const CSpellList& list)
{
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
        if (!list.GetLevel(nLevel).m_List.empty())
            return TRUE;
    return FALSE;
}

} // namespace

// Lays the label over a row of dots that ends in one blank, then adds the value and the line end.
// A plain label of 4 characters gets 25 dots and the blank, so the value starts after 30
// characters. An indented one gets three blanks first, then 22 dots and the blank, and its value
// starts at the same place.
CString CScreenCharacter::FormatExportLine(const CString& sLabel, const CString& sValue, BOOL bIndent)
{
    const int nTemplate = bIndent ? EXPORT_INDENT_TEMPLATE : EXPORT_TEMPLATE;
    CString sLine = bIndent ? "   " : "";
    // A label that fills its template gets one blank before the value instead of dots.
    if (sLabel.GetLength() >= nTemplate - 1) {
        // Long labels are not cut. Unindented, one of 29 characters still keeps the value in its
        // column, while one of 35 pushes it six places to the right.
        sLine += sLabel + " ";
    } else {
        CString sTemplate(' ', nTemplate);
        // The loop stops one short of the template's end, which leaves its last blank standing
        // between dots and value.
        for (int n = 0; n < nTemplate - 1; ++n)
            sTemplate.SetAt(n, n < sLabel.GetLength() ? sLabel[n] : '.');
        sLine += sTemplate;
    }
    return sLine + sValue + "\n";
}

// Takes the text in pieces of up to 70 characters and ends each at its first line end, else at its
// last blank, else at the full width. The five blanks indent only the first line. The last short
// piece gets no line end, so the caller must add one; an empty text comes back as the five blanks
// alone. Each pass moves nPos by at least one character or leaves the loop.
CString CScreenCharacter::WrapExportText(const CString& sText)
{
    const CString sAll = "     " + sText;
    CString sOut;
    int nPos = 0;
    const int nLength = sAll.GetLength();
    while (nPos < nLength) {
        const CString sPiece = sAll.Mid(nPos, EXPORT_WRAP);
        // Looked for before the length test: a line end inside even the last short piece must
        // restart the count of 70 for the text after it.
        const int nBreak = sPiece.Find('\n');
        if (nBreak >= 0) {
            sOut += sPiece.Left(nBreak) + "\n";
            nPos += nBreak + 1;
        } else if (nLength - nPos < EXPORT_WRAP) {
            sOut += sPiece;
            break;
        } else {
            // The leading blanks must not count as a place to break. With a first word of 65
            // characters or more, the only blanks in the first piece are the five of the indent,
            // and a break there would write a line of nothing but blanks.
            const int nBlank = sPiece.ReverseFind(' ');
            // A piece without a blank past its leading ones breaks hard at its 70th character.
            if (nBlank < 0 || sPiece.Left(nBlank).TrimLeft().IsEmpty()) {
                sOut += sPiece + "\n";
                nPos += EXPORT_WRAP;
            } else {
                sOut += sPiece.Left(nBlank) + "\n";
                // The one blank at the break is skipped, since the line end takes its place.
                nPos += nBlank + 1;
            }
        }
    }
    return sOut;
}

// Replaces byte for byte, so the length changes only through the limit: "Dr. A/B" becomes "Dr_
// A_B". BuildExportText uses it too, so the name line in the sheet matches the file name.
CString CScreenCharacter::MakeTextExportName(const CString& sName)
{
    CString sFile;
    for (int n = 0; n < sName.GetLength() && sFile.GetLength() < EXPORT_NAME_MAX; ++n) {
        // The cast matters where char is signed: bytes from 0x80 up, such as accented letters,
        // would otherwise be negative, fall below 0x20 and turn into "_".
        const unsigned char ch = (unsigned char)sName[n];
        const BOOL bForbidden = ch < 0x20 || ch == 0x7F || ch == '.' || strchr("\\/:*?<>|\"", ch) != nullptr;
        sFile += bForbidden ? '_' : (char)ch;
    }
    return sFile.IsEmpty() ? CString("character") : sFile;
}

// Writes one "-- name" line, with the count in brackets only from 2 upwards, a note when the item
// is not identified, and " *" when bWorn is set. A null item writes nothing. With bDetailed the
// wrapped description follows, and the line ends after it also close its last line, which
// WrapExportText leaves open.
void CScreenCharacter::AddExportItem(CString& sOut, CItem* pItem, BOOL bWorn, BOOL bDetailed)
{
    if (pItem == nullptr)
        return;
    const CString sName = ExportText(pItem->GetNameRef());
    const int nCount = pItem->GetUsageCount(0);
    const BOOL bIdentified = (pItem->m_flags & CITEM_IDENTIFIED) != 0;
    CString sLine;
    if (nCount < 2)
        sLine.Format("-- %s", sName.GetString());
    else
        sLine.Format("-- %s (%d)", sName.GetString(), nCount);
    if (!bIdentified)
        sLine += " - " + ExportText(17108);
    sLine += bWorn ? " *\n" : "\n";
    sOut += sLine;
    if (bDetailed) {
        sOut += WrapExportText(ExportText(pItem->GetDescriptionRef()));
        sOut += "\n\n\n";
    }
}

// Works out each hand's total from the same parts that are then listed below it. The parts are
// kept in variables for that reason: a new modifier has to go into the sum and into a line of its
// own, or the reader can no longer add the sheet up.
void CScreenCharacter::AddExportAttacks(CString& sOut, CGameSprite& sprite)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    CGameSpriteEquipment& equipment = *sprite.GetEquipment();
    // A selection outside the slots or on an empty slot falls back to the fist. This changes the
    // creature itself, and AddExportInventory, which runs later, marks its weapon lines by the
    // selection as it stands then. The range is tested again below before the selection serves as
    // an array index.
    if (equipment.m_selectedWeapon >= CGAMESPRITEEQUIPMENT_SLOTS || equipment.m_items[equipment.m_selectedWeapon] == nullptr)
        sprite.SelectWeapon(CGameSpriteEquipment::SLOT_FIST, 0, FALSE, TRUE);
    CItem* pMain = equipment.m_selectedWeapon < CGAMESPRITEEQUIPMENT_SLOTS ? equipment.m_items[equipment.m_selectedWeapon]
                                                                            : nullptr;
    CItem* pOffItem = equipment.m_items[sprite.GetOffHandSlot()];
    // The off hand counts as a weapon only if it holds something other than a shield and the
    // selected slot is not SLOT_MISC_LAST.
    CItem* pOff = pOffItem != nullptr && equipment.m_selectedWeapon != CGameSpriteEquipment::SLOT_MISC_LAST &&
                          !ExportIsShield(pOffItem->GetItemType())
                      ? pOffItem
                      : nullptr;
    // Each item is held before its ability is read, and the result is remembered so that only a
    // successful Demand is matched by a Release at the end.
    const BOOL bMainHeld = pMain != nullptr && pMain->Demand();
    const BOOL bOffHeld = pOff != nullptr && pOff->Demand();
    const BYTE* pAttack = bMainHeld ? pMain->GetAbility(equipment.m_selectedWeaponAbility) : nullptr;
    const BYTE* pAttackOff = bOffHeld ? pOff->GetAbility(0) : nullptr;
    // Only the main hand's lines drop out in this case. The heading, an off-hand weapon and the
    // number of attacks are still written.
    if (pAttack == nullptr)
        SnReport(__LINE__, __FILE__, "Text export: the main hand's attack cannot be read: no attack lines");
    // The same object can stand in both places. The main hand then leaves out its list of parts,
    // no attack is taken off for the off hand, and the number of attacks is written as 1.
    const BOOL bSameItem = pMain != nullptr && pMain == pOffItem;
    const BOOL bOffWeapon = pAttackOff != nullptr;

    int nBase = 0, nAttacks = 1, nStep = 5;
    rules.GetBaseAttackBonus(&sprite, nBase, nAttacks, nStep, TRUE);
    const SHORT nArmor = (SHORT)sprite.GetArmorProficiencyPenalty();
    const SHORT nShield = (SHORT)sprite.GetOffHandPenalty();
    const SHORT nOther = (SHORT)sprite.GetDaylightAttackPenalty();
    int nSlot = 0;
    const BOOL bRanged = pAttack != nullptr && (sprite.GetLauncher(pAttack, nSlot) != nullptr || pAttack[0] == 2);
    // The state bit is the one BuildExportText tests together with feat 49. It counts here only
    // while the attack is a ranged one.
    const BOOL bRapid = bRanged && (stats.m_dwStateBits & 0x1000000) != 0;
    // The creature's number of attacks includes the one made with an off-hand weapon. With 4
    // attacks and a second weapon, nShown becomes 3, the main hand lists three values, and the
    // count further down reads "3+1".
    int nShown = stats.m_nNumberOfAttacks;
    if (bOffWeapon && !bSameItem)
        --nShown;

    ExportHeading(sOut, 9457);
    if (pAttack != nullptr) {
        const SHORT nWeapon = (SHORT)(sprite.GetRacialAttackBonus(nullptr) + sprite.GetWeaponAttackBonus(pMain, pAttack));
        // The two-weapon penalty is folded into the proficiency part and has no line of its own.
        // FALSE asks for the main hand's penalty, TRUE, further down, for the off hand's.
        const SHORT nProficiency =
            (SHORT)(sprite.GetProficiencyAttackBonus(pMain, pAttack) + sprite.GetTwoWeaponPenalty(FALSE));
        const SHORT nAbility = (SHORT)sprite.GetAbilityAttackBonus(pMain, pAttack);
        std::vector<int> aValues, aBase;
        for (int i = 0; i < nShown; ++i) {
            // With bRapid the first value starts from nBase - 5 and the later ones from nBase, and
            // each then loses 2 more. The base row takes neither change. Without bRapid, a base of
            // 6 with ability +3, proficiency -2 and weapon +2 gives a first value of +9.
            const int nFirst = bRapid && i == 0 ? nBase - 5 : nBase;
            int nValue = (SHORT)(CRuleTables::ClampedSubtract(nFirst, nStep, i) + nShield + nArmor + nOther + nAbility +
                                 nProficiency + nWeapon);
            aValues.push_back(bRapid ? nValue - 2 : nValue);
            aBase.push_back(CRuleTables::ClampedSubtract(nBase, nStep, i));
        }
        ExportField(sOut, 734, ExportJoin(aValues), TRUE);
        ExportField(sOut, 31353, ExportJoin(aBase), TRUE);
        if (!bSameItem) {
            // Parts that are zero are left out. nOther is in the total but not in this list,
            // because it applies to both hands and gets a single line after them.
            const std::pair<DWORD, int> aParts[] = {
                {32560, nWeapon}, {32561, nProficiency}, {33547, nAbility}, {39816, nArmor}, {39822, nShield}};
            for (const auto& part : aParts)
                if (part.second != 0)
                    ExportNumber(sOut, part.first, part.second, TRUE, "%+d");
        }
    }
    if (bOffWeapon) {
        if (!bSameItem)
            sOut += "\n";
        const SHORT nWeapon = (SHORT)(sprite.GetRacialAttackBonus(nullptr) + sprite.GetWeaponAttackBonus(pOff, pAttackOff));
        const SHORT nProficiency =
            (SHORT)(sprite.GetProficiencyAttackBonus(pOff, pAttackOff) + sprite.GetTwoWeaponPenalty(TRUE));
        const SHORT nAbility = (SHORT)sprite.GetAbilityAttackBonus(pOff, pAttackOff);
        // The off hand makes one attack, so there is no step to subtract, and the bRapid changes
        // do not apply to it.
        ExportNumber(sOut, 733, (SHORT)(nBase + nShield + nArmor + nOther + nAbility + nProficiency + nWeapon), TRUE,
                     "%+d");
        ExportNumber(sOut, 31353, nBase, TRUE, "%+d");
        const std::pair<DWORD, int> aParts[] = {
            {32560, nWeapon}, {32561, nProficiency}, {33547, nAbility}, {39816, nArmor}, {39822, nShield}};
        for (const auto& part : aParts)
            if (part.second != 0)
                ExportNumber(sOut, part.first, part.second, TRUE, "%+d");
    }
    // Held until here because pAttack and pAttackOff come from the held items and are used
    // throughout both blocks above.
    if (bMainHeld)
        pMain->Release();
    if (bOffHeld)
        pOff->Release();
    sOut += "\n";
    if (nOther != 0)
        ExportNumber(sOut, 33548, nOther, TRUE, "%+d");
    sOut += "\n";
    CString sAttacks;
    if (bSameItem)
        sAttacks.Format("%d", 1);
    else if (bOffWeapon)
        sAttacks.Format("%d+%d", stats.m_nNumberOfAttacks - 1, 1);
    else
        sAttacks.Format("%d", (int)stats.m_nNumberOfAttacks);
    ExportField(sOut, 9458, sAttacks, TRUE);
    sOut += "\n";
}

// The class tests are separate and not an else chain, so a creature with several classes gets the
// lines of each one that matches.
void CScreenCharacter::AddExportSkillsAndAbilities(CString& sOut, CGameSprite& sprite)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    const CAIObjectType& type = sprite.m_typeAI;
    auto skill = [&stats](int nSkill) { return (int)stats.m_aSkills[nSkill]; };
    ExportNumber(sOut, 37275, skill(0), TRUE);
    ExportNumber(sOut, 37590, skill(8), TRUE);
    if (type.IsClassValid(9)) {
        const std::pair<DWORD, int> aSkills[] = {{9460, 10}, {9461, 9}, {34120, 6}, {9462, 12}, {9463, 11}, {24113, 14}};
        for (const auto& entry : aSkills)
            ExportNumber(sOut, entry.first, skill(entry.second), TRUE, "%d%%");
        CString sSneak;
        // One die for every two class levels, rounded up: levels 1 and 2 give 1d6, level 3 gives
        // 2d6 and level 7 gives 4d6.
        sSneak.Format("%dd%d", (stats.GetClassLevel(9) - 1) / 2 + 1, 6);
        ExportField(sOut, 24898, sSneak, TRUE);
        ExportNumber(sOut, 24897, 0, TRUE);
    }
    if (type.IsClassValid(2)) {
        ExportNumber(sOut, 9463, skill(11), TRUE, "%d%%");
        ExportNumber(sOut, 24113, skill(14), TRUE, "%d%%");
    }
    if (type.IsClassValid(8))
        ExportNumber(sOut, 34137, (skill(9) + skill(6)) / 2, TRUE, "%d%%");
    if (type.IsClassValid(7)) {
        ExportNumber(sOut, 12126, sprite.GetTurnUndeadLevel(), TRUE);
        ExportNumber(sOut, 12127, rules.GetLayOnHandsPoints(type, stats), TRUE);
    }
    if (type.IsClassValid(3))
        ExportNumber(sOut, 12126, sprite.GetTurnUndeadLevel(), TRUE);
    const CScript* pScript = sprite.GetScript(EXPORT_SCRIPT_LEVEL);
    // A missing script and one without a valid name both show text 17093 in place of the script's
    // name.
    ExportField(sOut, 2078,
                pScript != nullptr && pScript->m_resRef.IsValid() ? pScript->m_resRef.FormatResRef() : ExportText(17093),
                TRUE);
    sOut += "\n";
}

void CScreenCharacter::AddExportStrengthAndSpells(CString& sOut, CGameSprite& sprite)
{
    const CRuleTables& rules = Game()->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    // "%+d" would print a zero as "+0", so zero gets the plain format.
    auto signedOrZero = [&sOut](DWORD nLabel, int nValue) {
        ExportNumber(sOut, nLabel, nValue, TRUE, nValue != 0 ? "%+d" : "%d");
    };
    ExportHeading(sOut, 10315);
    const C2daTable& strength = rules.GetTable(CRuleTables::TABLE_STRMOD);
    signedOrZero(10332, strength.GetInt(0, stats.m_nSTR));
    // This line and the next two appear only when they are not zero, while the strength and
    // constitution lines are written even at zero.
    if (sprite.GetCriticalRangeBonus() != 0)
        signedOrZero(16462, sprite.GetCriticalRangeBonus());
    if (stats.m_nDamageModifier != 0)
        signedOrZero(28357, stats.m_nDamageModifier);
    if (stats.m_aArmorClassParts[0] != 0)
        signedOrZero(28373, stats.m_aArmorClassParts[0]);
    signedOrZero(10336, strength.GetInt(1, stats.m_nSTR));
    const LONG nAllowance = strength.GetInt(3, stats.m_nSTR);
    // Dividing by 100.0 keeps the fraction until the product is cut to a whole number: 150 percent
    // of an allowance of 65 is 97.5 and prints 97.
    ExportNumber(sOut, 10338, (int)std::trunc(rules.GetEncumbrancePercent(&sprite) / 100.0 * (double)nAllowance), TRUE);
    // floor rounds down for scores below 10 as well: a constitution of 7 gives -1.5 and so -2,
    // where whole-number division would give -1.
    signedOrZero(10342, (int)std::floor((stats.m_nCON - 10) / 2.0));
    if (sprite.m_typeAI.IsClassValid(11))
        ExportNumber(sOut, 10343, rules.GetTable(CRuleTables::TABLE_INTMOD).GetInt(0, stats.m_nINT), TRUE, "%d%%");
    const DWORD dwKit = sprite.m_baseStats.U32(CCreatureFileBaseStats::KIT);
    for (int nCaster = 0; nCaster < CORVGAME_SPELL_CASTERS; ++nCaster) {
        const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
        if ((sprite.m_typeAI.m_dwClassMask & COrvGame::GetClassMask(nClass)) == 0)
            continue;
        int nBonus = 0;
        // Asks for level 1 before the class name is written, so that a caster without any count
        // there leaves no line at all.
        int nCount = rules.GetMaxSpells(nClass, sprite.m_typeAI, stats, dwKit, 1, nBonus);
        if (nCount <= 0)
            continue;
        CString sClass;
        rules.GetClassKitNameText(nClass, dwKit, sprite.m_baseStats.GetFlags(), sClass, TRUE);
        sOut += "   " + ExportText(10344) + ": " + sClass + "\n";
        // nCount always belongs to nLevel: it is printed first and then fetched for the next
        // level. The list ends at the first level without a count, or after level 9.
        for (int nLevel = 1; nCount > 0 && nLevel <= 9; ++nLevel) {
            CString sLevel;
            sLevel.Format("%d", nLevel);
            if (g_pTarsenSarnic != nullptr)
                g_pTarsenSarnic->m_tlkTable.SetToken("SPELLLEVEL", sLevel);
            ExportNumber(sOut, 10345, nCount, TRUE, "%+d");
            nCount = rules.GetMaxSpells(nClass, sprite.m_typeAI, stats, dwKit, nLevel + 1, nBonus);
        }
    }
    sOut += "\n";

    ExportHeading(sOut, 15544);
    const SHORT* r = stats.m_aResistances;
    // The indexes into r follow the order of the lines in the sheet, not that of the array, so
    // each pair must be kept together. Zero values are written too.
    const std::pair<DWORD, int> aResistances[] = {
        {15581, stats.m_nMagicResistance}, {11770, r[8]}, {11769, r[9]},  {11768, r[7]},  {15578, r[3]},
        {15546, r[1]},                     {15577, r[2]}, {15545, r[0]},  {11767, r[10]}, {38135, stats.m_nStat74}};
    for (const auto& entry : aResistances)
        ExportNumber(sOut, entry.first, entry.second, TRUE);
    sOut += "\n\n";

    COrvGame* pGame = Game();
    // nCaster both picks the class and indexes m_spells, so the loop stays within the smaller of
    // the two limits.
    for (int nCaster = 0; nCaster < CORVGAME_SPELL_CASTERS && nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        const CSpellList& list = sprite.m_spells[nCaster];
        if (!ExportListInUse(list))
            continue;
        sOut += rules.GetClassString(COrvGame::GetSpellCasterClass(nCaster), 0) + " Spells:\n";
        ExportSpellList(sOut, list, pGame->m_spells);
    }
    if (ExportListInUse(sprite.m_domainSpells)) {
        sOut += "Domain Spells:\n";
        ExportSpellList(sOut, sprite.m_domainSpells, pGame->m_spells);
    }
    // These three are single levels and not full lists, so they get no level headings. Each needs
    // its own master list for the names.
    ExportSpellEntries(sOut, sprite.m_innateSpells, pGame->m_innateSpells);
    ExportSpellEntries(sOut, sprite.m_songs, pGame->m_songs);
    ExportSpellEntries(sOut, sprite.m_shapes, pGame->m_shapeshifts);
    sOut += "\n\n\n";
}

// Walks the slots in groups set apart by blank lines and then writes what is left over. The order
// of the groups is the order in the sheet.
void CScreenCharacter::AddExportInventory(CString& sOut, CGameSprite& sprite, BOOL bDetailed)
{
    const CString sRule(CString('-', 50) + "\n");
    sOut += sRule + "--  " + ExportText(11292) + ":\n" + sRule + "\n";
    CGameSpriteEquipment& equipment = *sprite.GetEquipment();
    // Remembers which slots have had their line, so that the last pass over all slots adds only
    // the remaining ones.
    BOOL aWritten[CGAMESPRITEEQUIPMENT_SLOTS] = {};
    auto write = [&](int nSlot, BOOL bWorn) {
        if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || equipment.m_items[nSlot] == nullptr)
            return;
        AddExportItem(sOut, equipment.m_items[nSlot], bWorn, bDetailed);
        aWritten[nSlot] = TRUE;
    };
    for (int nSlot : {6, 0, 1, 4, sprite.GetOffHandSlot(), 5, 8, 7, 2, 3})
        write(nSlot, TRUE);
    sOut += "\n";
    // Of the weapon slots here and in the next group only the selected one gets the mark; slots 15
    // to 17 are marked whenever they hold something.
    for (int nSlot = 43; nSlot <= 50; ++nSlot)
        write(nSlot, nSlot == equipment.m_selectedWeapon);
    sOut += "\n";
    for (int nSlot = 11; nSlot <= 14; ++nSlot)
        write(nSlot, nSlot == equipment.m_selectedWeapon);
    sOut += "\n";
    for (int nSlot = 15; nSlot <= 17; ++nSlot)
        write(nSlot, TRUE);
    sOut += "\n";
    // The rest is written without a mark. The fist slot is passed over here.
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot)
        if (nSlot != CGameSpriteEquipment::SLOT_FIST && !aWritten[nSlot])
            write(nSlot, FALSE);
}

// Builds the whole sheet in memory and touches no file. The caller must keep the creature
// accessible throughout and check the right to view it, as neither is done here. The creature is
// not const because AddExportAttacks may change its selected weapon. Without a game object the
// text is empty.
CString CScreenCharacter::BuildExportText(CGameSprite& sprite, BOOL bDetailed)
{
    CString sOut;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return sOut;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CDerivedStats& stats = sprite.m_derivedStats;
    const CAIObjectType& type = sprite.m_typeAI;
    CString sValue;

    // A text number of -1 means that the creature carries its own name. ExportCharacterText makes
    // the same choice for the file name, so the two must change together.
    const CString sName = sprite.m_nNameStrref != (DWORD)-1 ? ExportText(sprite.m_nNameStrref) : sprite.GetName();
    ExportField(sOut, 1047, MakeTextExportName(sName), FALSE);
    sOut += "\n";
    ExportField(sOut, 12135, ExportText(ExportGenderRef(type.m_nGender)), FALSE);
    rules.GetRaceNameText(type.m_nRace, sValue, type.m_nSubRace);
    ExportField(sOut, 1048, sValue, FALSE);
    ExportField(sOut, 1049, ExportText(ExportAlignmentRef(type.m_nAlignment)), FALSE);
    sOut += "\n";

    ExportHeading(sOut, 17088);
    const std::pair<DWORD, int> aScores[] = {{1145, stats.m_nSTR}, {1151, stats.m_nDEX}, {1178, stats.m_nCON},
                                             {1179, stats.m_nINT}, {1180, stats.m_nWIS}, {1181, stats.m_nCHR}};
    for (const auto& score : aScores)
        ExportNumber(sOut, score.first, score.second, TRUE);
    sOut += "\n";
    ExportNumber(sOut, 10339, sprite.GetArmorClass(), FALSE);
    sValue.Format("%d/%d", (int)sprite.m_nHitPoints,
                  (int)stats.m_nMaxHitPoints);
    ExportField(sOut, 30977, sValue, FALSE);
    for (DWORD nIcon : sprite.m_portraitIcons) {
        rules.GetStatDescription((int)nIcon, sValue);
        sOut += "   - " + sValue + "\n";
    }
    if ((stats.m_generalState & CSCREENCHARACTER_STATE_DEAD) != 0)
        sOut += "   - " + ExportText(11829) + "\n";
    sOut += "\n";

    const DWORD dwModal = stats.m_dwStateBits;
    BOOL bModal = FALSE;
    // A negative level stands for a mode that is only on or off and prints no number; otherwise
    // the level follows the name.
    auto modal = [&](DWORD nText, int nLevel) {
        CString sPart;
        if (nLevel < 0)
            sPart.Format("%s: %s", ExportText(39823).GetString(), ExportText(nText).GetString());
        else
            sPart.Format("%s: %s %d", ExportText(39823).GetString(), ExportText(nText).GetString(), nLevel);
        sOut += sPart;
        bModal = TRUE;
    };
    // Two kinds of mode are told apart: those switched by a bit in m_dwStateBits and those with a
    // use level above 0. In both cases the creature must also have the feat.
    if (sprite.HasFeat(5) && (dwModal & 0x400000) != 0)
        modal(35774, -1);
    if (sprite.HasFeat(19) && sprite.GetFeatUseLevel(19) > 0)
        modal(35785, sprite.GetFeatUseLevel(19));
    if (sprite.HasFeat(27) && (dwModal & 0x800000) != 0)
        modal(35787, -1);
    if (sprite.HasFeat(47) && sprite.GetFeatUseLevel(47) > 0)
        modal(35794, sprite.GetFeatUseLevel(47));
    if (sprite.HasFeat(49) && (dwModal & 0x1000000) != 0)
        modal(35796, -1);
    if (bModal)
        sOut += "\n";

    // Counted in a pass of its own because the heading, which comes before the class lines,
    // differs between one class and several.
    int nClasses = 0;
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass)
        nClasses += stats.GetClassLevel(nClass) > 0 ? 1 : 0;
    ExportHeading(sOut, nClasses < 2 ? 12136 : 19721);
    for (BYTE nClass = 1; nClass <= CDERIVEDSTATS_CLASSES; ++nClass) {
        if (stats.GetClassLevel(nClass) <= 0)
            continue;
        rules.GetClassKitNameText(nClass, sprite.m_baseStats.U32(CCreatureFileBaseStats::KIT),
                                  sprite.m_baseStats.GetFlags(), sValue, TRUE);
        ExportField(sOut, 12136, sValue, TRUE);
        ExportNumber(sOut, 17090, stats.GetClassLevel(nClass), TRUE);
    }
    ExportNumber(sOut, 17089, (int)stats.GetExperience(), TRUE);
    sOut += "\n";

    AddExportAttacks(sOut, sprite);

    ExportNumber(sOut, 33553, sprite.GetArmorClass(), FALSE);
    ExportNumber(sOut, 11997, stats.m_aArmorClassParts[0], TRUE);
    ExportNumber(sOut, 33551, stats.m_aArmorClassParts[1], TRUE);
    ExportNumber(sOut, 12006, stats.m_aArmorClassParts[2], TRUE);
    ExportNumber(sOut, 33552, stats.m_nArmorClass, TRUE);
    ExportNumber(sOut, 1151, sprite.GetDexterityACBonus(), TRUE);
    sOut += "\n";

    AddExportSkillsAndAbilities(sOut, sprite);

    if (type.IsClassValid(8)) {
        ExportHeading(sOut, 15982);
        const BYTE* pHated = sprite.m_baseStats.GetHatedRaces();
        // The slots are fixed in number and an unused one holds the marker value, so all are
        // visited and gaps are skipped.
        for (int n = 0; n < CSCREENCHARACTER_HATED_RACE_SLOTS; ++n)
            if (pHated[n] != CSCREENCHARACTER_NO_HATED_RACE)
                sOut += "   " + ExportText(GetHatedRaceLabelRef(pHated[n])) + "\n";
        sOut += "\n";
    }

    ExportHeading(sOut, 17379);
    ExportNumber(sOut, 17380, stats.m_aSavingThrows[0], TRUE);
    ExportNumber(sOut, 17381, stats.m_aSavingThrows[1], TRUE);
    ExportNumber(sOut, 17382, stats.m_aSavingThrows[2], TRUE);
    const int nTrap = rules.GetTrapSaveBonus(stats);
    // The line shows the full save against traps, not the bonus alone: a second saving throw of 5
    // with a bonus of 2 prints 7. Without a bonus there is no line.
    if (nTrap != 0)
        ExportNumber(sOut, 39802, stats.m_aSavingThrows[1] + nTrap, TRUE);
    sOut += "\n";
    ExportHeading(sOut, 9466);
    sOut += "\n";

    const SHORT* pModifiers = stats.m_aArmorClassModifiers;
    if (pModifiers[0] != 0 || pModifiers[1] != 0 || pModifiers[2] != 0 || pModifiers[3] != 0) {
        ExportHeading(sOut, 11766);
        // The labels run parallel to pModifiers: entry n names modifier n.
        const DWORD aLabels[4] = {11770, 11767, 11769, 11768};
        for (int n = 0; n < 4; ++n)
            if (pModifiers[n] != 0)
                ExportNumber(sOut, aLabels[n], pModifiers[n], FALSE, "%+d");
        sOut += "\n";
    }

    AddExportStrengthAndSpells(sOut, sprite);
    AddExportInventory(sOut, sprite, bDetailed);
    return sOut;
}

// bSuccess turns TRUE only after the whole text is written. sDisplayPath stays empty if the export
// ends before a file name is known, but is set when opening or writing the file fails, so a filled
// path is no sign of success.
void CScreenCharacter::ExportCharacterText(CString& sDisplayPath, BOOL& bSuccess)
{
    bSuccess = FALSE;
    sDisplayPath.Empty();
    // Must come before m_bMayView is tested, so that the decision rests on the current state and
    // not on that of an earlier call.
    UpdateViewPermissions();
    COrvGame* pGame = Game();
    if (pGame == nullptr || !m_bMayView)
        return;
    LONG nId = -1;
    CGameSprite* pSprite = ShareCreature(nId);
    if (pSprite == nullptr)
        return;
    const CString sName = pSprite->m_nNameStrref != (DWORD)-1 ? FetchString(pSprite->m_nNameStrref) : pSprite->GetName();
    const CString sFile = MakeTextExportName(sName) + ".txt";
    // Read at each export, so that a change in the settings program counts at once.
    const BOOL bDetailed =
        GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_OUTPUT_FULL_DESCRIPTION, 0,
                              g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName() : ".\\Velkara2.ini") != 0;
    const CString sText = BuildExportText(*pSprite, bDetailed);
    // Ends the shared access that ShareCreature gave under nId. Nothing below may use pSprite; the
    // disk work needs only sText and sFile, so the creature is not held while it runs. A return
    // added above this line would have to free it too.
    FreeShareCreature(nId);

    // For display only: the shortened folder cannot be opened, and the blank at the end separates
    // the path from the message.
    sDisplayPath = "...\\default\\" + sFile + " ";
    // A fresh install has no "default" folder yet.
    const CString sFolder = pGame->GetSaveDir() + "default";
    // CreateDirectoryA makes one level at a time, so the parent comes first. The results are not
    // looked at, as the call also fails when the folder exists; a folder that is really missing
    // shows up when the file is opened.
    CreateDirectoryA(pGame->GetSaveDir(), nullptr);
    CreateDirectoryA(sFolder, nullptr);
    CFile file;
    if (!file.Open(sFolder + "\\" + sFile, CFile::modeCreate | CFile::modeWrite)) {
        SnReport(__LINE__, __FILE__, CString("Text export: cannot write ") + sFolder + "\\" + sFile);
        return;
    }
    // A short write counts as a failure, so a cut sheet is not reported as done.
    bSuccess = file.Write(sText.GetString(), (UINT)sText.GetLength()) == (UINT)sText.GetLength();
    file.Close();
    LogPrintf("Character record: sheet %s %s\n", bSuccess ? "written to" : "not written to", sFile.GetString());
}

// Reports each outcome, including the early returns of ExportCharacterText, which show the failure
// text with an empty path. Without a world screen the message is dropped, but the file is written
// all the same.
void CScreenCharacter::OnExportButton()
{
    CString sPath;
    BOOL bSuccess = FALSE;
    ExportCharacterText(sPath, bSuccess);
    const COLORREF rgb = bSuccess ? EXPORT_DONE_COLOR : EXPORT_FAILED_COLOR;
    const CString sText = FetchString(bSuccess ? 16801 : 16802);
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr)
        pWorld->DisplayText(sPath, sText, rgb, rgb, -1, FALSE);
}

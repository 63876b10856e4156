/*
 * Turns one creature into lines of text appended to two displays. Control starts in Fill, which
 * empties both, stops if there is no game, and then runs the left and right builders; these append
 * in reading order, so the order of the calls is the layout. Labels and names are fetched by
 * string number and passed to small line helpers. No state of its own is kept between calls, but
 * the CLASS and LEVEL tokens are set in the application's shared string table. The class-level and
 * spell-name builders can also be called without Fill, so they check for the game themselves.
 */
#include "Tarsen/screens/CCharacterSummary.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSpellList.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"

namespace {

constexpr DWORD SUMMARY_STRREF_NAME = 1047;
constexpr DWORD SUMMARY_STRREF_GENDER = 12135;
constexpr DWORD SUMMARY_STRREF_RACE = 1048;
constexpr DWORD SUMMARY_STRREF_ALIGNMENT = 1049;
constexpr DWORD SUMMARY_STRREF_ABILITIES = 17088;
constexpr DWORD SUMMARY_STRREF_FEATS = 36361;
constexpr DWORD SUMMARY_STRREF_SKILLS = 11983;
constexpr DWORD SUMMARY_STRREF_ITEMS = 11292;
constexpr DWORD SUMMARY_STRREF_CLASS_LEVEL = 11293;
constexpr DWORD SUMMARY_NO_STRREF = 0xFFFFFFFF;
// The six labels, and which stored score each shows: the file keeps strength, intelligence,
// wisdom, dexterity, constitution, charisma; the summary lists the body's scores first.
constexpr DWORD SUMMARY_ABILITY_LABELS[6] = {1145, 1151, 1178, 1179, 1180, 1181};
constexpr int SUMMARY_ABILITY_ORDER[6] = {0, 3, 4, 1, 2, 5};
// The heading of each class spell list.
constexpr DWORD SUMMARY_SPELL_HEADINGS[CSPELLLIST_NUM_CLASSES] = {39341, 11028, 39342, 39343, 39344, 39345, 11027};
// The fist slot holds the bare hand's own item, never listed.
constexpr int SUMMARY_HIDDEN_SLOT = CGameSpriteEquipment::SLOT_FIST;
constexpr BYTE SUMMARY_GENDER_FEMALE = 2;

// Null while the application object is missing, or when it has no game to give. FillLeft uses the
// result unchecked because Fill has already tested it.
COrvGame* SummaryGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

void SummaryLine(CUIControlTextDisplay* pText, DWORD nLabel, const CString& sValue)
{
    // Both texts go in as arguments and not as the format, so a percent sign inside a name prints
    // as it is. The fetched temporary lives until the end of the statement, which keeps its
    // pointer valid during the call.
    DisplayTextFormat(pText, "%s: %s", FetchString(nLabel).GetString(), sValue.GetString());
}

void SummaryHeading(CUIControlTextDisplay* pText, DWORD nHeading)
{
    DisplayTextFormatColor(pText, CCHARACTERSUMMARY_HEADING_COLOR, "%s", FetchString(nHeading).GetString());
}

void SummaryBlank(CUIControlTextDisplay* pText)
{
    DisplayTextFormat(pText, "%s", "");
}

CString SummaryName(CGameSprite& sprite)
{
    // A name reference of 0xFFFFFFFF means the creature has no name in the string table; the
    // sprite's own name is used instead.
    const DWORD nName = sprite.m_baseStats.U32(CCreatureFileBaseStats::NAME);
    return nName != SUMMARY_NO_STRREF ? FetchString(nName) : sprite.GetName();
}

} // namespace

void CCharacterSummary::Fill(CUIControlTextDisplay* pLeft, CUIControlTextDisplay* pRight, CGameSprite& sprite)
{
    // Emptied before the game is checked, so that with no game the displays end up blank and don't
    // keep the lines of the creature shown before.
    pLeft->RemoveAll();
    pRight->RemoveAll();
    if (SummaryGame() == nullptr)
        return;
    FillLeft(pLeft, sprite);
    FillRight(pRight, sprite);
    // This has to follow the filling: position 0 exists by then, since each side adds at least one
    // line whatever the creature holds.
    pLeft->SetTopString(pLeft->GetItemPosAt(0));
    pRight->SetTopString(pRight->GetItemPosAt(0));
}

void CCharacterSummary::FillLeft(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    const CRuleTables& rules = SummaryGame()->m_cRuleTables;
    const CAIObjectType& type = sprite.GetAIType();
    // One buffer serves the gender, race and alignment look-ups in turn, so each value must be
    // printed before the next look-up overwrites it.
    CString sValue;
    SummaryLine(pText, SUMMARY_STRREF_NAME, SummaryName(sprite));
    rules.GetGenderNameText(type.m_nGender, sValue);
    SummaryLine(pText, SUMMARY_STRREF_GENDER, sValue);
    rules.GetRaceNameText(type.m_nRace, sValue, type.m_nSubRace);
    SummaryLine(pText, SUMMARY_STRREF_RACE, sValue);
    rules.GetAlignmentNameText(type.m_nAlignment, sValue);
    SummaryLine(pText, SUMMARY_STRREF_ALIGNMENT, sValue);
    SummaryBlank(pText);
    AddClassLevelLines(pText, sprite);
    SummaryBlank(pText);
    SummaryHeading(pText, SUMMARY_STRREF_ABILITIES);
    for (int i = 0; i < 6; ++i) {
        // Reads the stored base score, not the derived one. Label and order tables share the
        // index: i = 1 prints label 1151 with the byte at offset 3, dexterity. Reordering one
        // table without the other would put scores under wrong labels.
        const int nScore = sprite.m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + (DWORD)SUMMARY_ABILITY_ORDER[i]);
        // The plus flag prints a sign on zero and positive modifiers too: a modifier of 2 shows as
        // (+2), 0 as (+0).
        DisplayTextFormat(pText, "%s: %d  (%+d)", FetchString(SUMMARY_ABILITY_LABELS[i]).GetString(), nScore,
                          rules.GetAbilityModifier(nScore));
    }
}

void CCharacterSummary::AddClassLevelLines(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    COrvGame* pGame = SummaryGame();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return;
    // Any gender value other than 2 counts as not female, including values outside the usual ones.
    const BOOL bNotFemale = sprite.GetAIType().m_nGender != SUMMARY_GENDER_FEMALE;
    for (BYTE nClass = 1; nClass <= CAIOBJECT_CLASS_MAX; ++nClass) {
        const BYTE nLevel = sprite.m_derivedStats.GetClassLevel(nClass);
        if (nLevel == 0)
            continue;
        CString sClass, sLevel;
        pGame->m_cRuleTables.GetClassKitNameText(nClass, sprite.GetKit(), sprite.m_baseStats.GetFlags(), sClass,
                                                 bNotFemale);
        sLevel.Format("%d", nLevel);
        // Both tokens must be set before the string is fetched, and again for each class, because
        // the one string 11293 serves every line. They keep the last class's values after the
        // loop.
        g_pTarsenSarnic->m_tlkTable.SetToken("CLASS", sClass);
        g_pTarsenSarnic->m_tlkTable.SetToken("LEVEL", sLevel);
        DisplayTextFormat(pText, "%s", FetchString(SUMMARY_STRREF_CLASS_LEVEL).GetString());
    }
}

void CCharacterSummary::FillRight(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    SummaryHeading(pText, SUMMARY_STRREF_FEATS);
    sprite.AddFeatsText(pText);
    SummaryBlank(pText);
    SummaryHeading(pText, SUMMARY_STRREF_SKILLS);
    sprite.AddSkillsText(pText);
    SummaryBlank(pText);
    SummaryHeading(pText, SUMMARY_STRREF_ITEMS);
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = sprite.GetEquipment()->m_items[nSlot];
        // Empty slots are skipped here too, before the item pointer is used.
        if (nSlot == SUMMARY_HIDDEN_SLOT || pItem == nullptr)
            continue;
        DisplayTextFormat(pText, "%s", FetchString(pItem->GetNameRef()).GetString());
    }
    // With no spells at all the right side ends after the items, without a trailing blank line or
    // heading.
    if (sprite.CountAllSpells() != 0)
        AddSpellLines(pText, sprite);
}

void CCharacterSummary::AddSpellNameLines(CUIControlTextDisplay* pText, const CSpellList& list, BOOL bLevels)
{
    if (SummaryGame() == nullptr)
        return;
    const CResRefLookup& master = SummaryGame()->m_spells;
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
        for (const CSpellListEntry& entry : list.GetLevel(nLevel).m_List) {
            // A peer's creature may name a spell past the master list: it is left out.
            if (entry.m_nId >= master.GetCount())
                continue;
            // Demand and Release are a pair around the reading of the name. A failed Demand skips
            // the entry without a Release, so any new exit added between the two must release the
            // spell first.
            CSpell spell(master.GetResRef(entry.m_nId));
            if (!spell.Demand())
                continue;
            // Levels are stored from 0 but shown from 1: an entry in level list 0 prints with "1:
            // " before its name.
            if (bLevels)
                DisplayTextFormat(pText, "%d: %s", (int)nLevel + 1, FetchString(spell.GetNameRef()).GetString());
            else
                DisplayTextFormat(pText, "%s", FetchString(spell.GetNameRef()).GetString());
            spell.Release();
        }
}

void CCharacterSummary::AddSpellLines(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    for (int nList = 0; nList < CSPELLLIST_NUM_CLASSES; ++nList) {
        const CSpellList& list = sprite.m_spells[nList];
        // An empty list gets neither blank line nor heading. The test counts entries, not
        // printable lines, so a list whose entries are all left out by AddSpellNameLines still
        // shows its heading. The same index picks list and heading, so both must keep one order.
        if (list.GetNumSpells() == 0)
            continue;
        SummaryBlank(pText);
        SummaryHeading(pText, SUMMARY_SPELL_HEADINGS[nList]);
        AddSpellNameLines(pText, list, TRUE);
    }
}

// The creature's debug dump: a readable description written line by line into the world
// screen's text display, for a developer inspecting a creature in a running game.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

// A resource name of at most eight characters.
CString Name8(const CResRef& resRef)
{
    return resRef.FormatResRef();
}

// Returns the text by value, so a caller may pass GetString() of the result straight to Format:
// the temporary lives until that whole statement ends.
CString ScriptAt(const CCreatureFileBaseStats& base, DWORD nAt)
{
    return Name8(base.GetResRef(nAt));
}

// Copies the entry into storage the caller owns and returns a reference to that same storage, so
// `name` has to outlive the use of the result.
const CResRef& LookupName(const CResRefLookup& lookup, DWORD nIndex, CResRef& name)
{
    if (lookup.GetCount() == 0)
        SnAssert(__LINE__, __FILE__, "m_List.size() > 0", nullptr);
    if (nIndex >= lookup.GetCount())
        SnAssert(__LINE__, __FILE__, "nIndex < m_List.size()", nullptr);
    name = lookup.GetResRef(nIndex);
    return name;
}

} // namespace

// Builds the lines without displaying them; DebugDump sends them to the screen. Line order is
// reading order, with the caller's message second. One CString, s, is reused for the formatted
// lines, which works because push_back stores a copy.
std::vector<CString> CGameSprite::GetDebugDumpLines(const CString& sMessage)
{
    CGameSprite& sprite = *this;
    // A missing game is tolerated: the general and item lines need none, and the spell sections at
    // the end are then left out.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    std::vector<CString> aLines;
    CString s;
    aLines.push_back("DEBUG DUMP: CGameSprite");
    aLines.push_back(sMessage);
    // The precision 8 caps the printed name at eight characters. A creature in no area gets an
    // empty name here instead of a null dereference.
    s.Format("Current Area: %.*s", 8, sprite.m_pArea != nullptr ? sprite.m_pArea->m_resRef.FormatResRef().GetString() : "");
    aLines.push_back(s);
    s.Format("Current Position: x=%d y=%d", (int)sprite.m_pos.x, (int)sprite.m_pos.y);
    aLines.push_back(s);
    s.Format("Name: %s", sprite.GetName().GetString());
    aLines.push_back(s);
    s.Format("ID: %8.8x", (unsigned)sprite.GetId());
    aLines.push_back(s);
    s.Format("RESREF: %.*s", 8, sprite.m_resRef.FormatResRef().GetString());
    aLines.push_back(s);
    s.Format("Hitpoints: %d", (int)sprite.m_nHitPoints);
    aLines.push_back(s);
    // The name is at most 32 characters, whatever its field holds.
    s.Format("Script Name: %s\n", sprite.GetScriptNameText().GetString());
    aLines.push_back(s);
    const CCreatureFileBaseStats& base = sprite.m_baseStats;
    // Six of the seven scripts come from the base statistics. The third, level 2, comes from the
    // creature's own m_level2ScriptRef and is printed with a plain %s, so it takes no length
    // argument; the 8s in the argument list must stay paired with the %.*s entries.
    s.Format("Scripts: %.*s, %.*s, %s, %.*s, %.*s, %.*s, %.*s", 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL0).GetString(), 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL1).GetString(),
             sprite.m_level2ScriptRef.FormatResRef().GetString(), 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL3).GetString(), 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL4).GetString(), 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL5).GetString(), 8,
             ScriptAt(base, CCreatureFileBaseStats::SCRIPT_LEVEL6).GetString());
    aLines.push_back(s);
    s.Format("Dialog: %.*s", 8, sprite.m_aDialog[0].FormatResRef().GetString());
    aLines.push_back(s);
    s.Format("Morale: %d", (int)base.U8(CCreatureFileBaseStats::MORALE));
    aLines.push_back(s);
    s.Format("Morale Breaking Point: %d", (int)base.U8(CCreatureFileBaseStats::MORALE_BREAK));
    aLines.push_back(s);
    s = "Time Of Day Active: ";
    // Bit n stands for hour n, and bits above 23 are ignored. With bits 0, 22 and 23 set the line
    // ends in "0,22,23,".
    for (int nHour = 0; nHour < 24; ++nHour) {
        if ((sprite.m_dwActiveHours >> nHour) & 1) {
            CString sHour;
            sHour.Format("%d,", nHour);
            s += sHour;
        }
    }
    // Overwrites the last comma with a space. With no hour set, the last character is the space of
    // the heading, so nothing visible changes and the index stays valid.
    s.SetAt(s.GetLength() - 1, ' ');
    aLines.push_back(s);
    aLines.push_back("Items:");
    CItem* const* apItems = sprite.m_equipment.m_items;
    // Dereferences the slot without a check, so each caller tests it for null first.
    auto itemName = [&](int nSlot) { return apItems[nSlot]->GetResRef().FormatResRef(); };
    // Slots 43 to 50 are printed as Weapon1 to Weapon8, hence the 42 subtracted below.
    for (int nSlot = 43; nSlot <= 50; ++nSlot) {
        if (apItems[nSlot] == nullptr)
            continue;
        s.Format(nSlot == sprite.m_equipment.m_selectedWeapon ? "    Weapon%d: %.*s Selected\n" : "    Weapon%d: %.*s\n",
                 nSlot - 42, 8, itemName(nSlot).GetString());
        aLines.push_back(s);
    }
    // Slots 11 to 14 become Quiver1 to Quiver4. They are compared with the selected weapon too,
    // because ammunition can itself be the selection.
    for (int nSlot = 11; nSlot <= 14; ++nSlot) {
        if (apItems[nSlot] == nullptr)
            continue;
        s.Format(nSlot == sprite.m_equipment.m_selectedWeapon ? "    Quiver%d: %.*s Selected\n" : "    Quiver%d: %.*s\n",
                 nSlot - 10, 8, itemName(nSlot).GetString());
        aLines.push_back(s);
    }
    // Built on every call rather than as a constant, since the off-hand slot depends on the
    // creature's current state. Rows stand in print order, not slot order.
    const struct {
        const char* pszFormat;
        int nSlot;
    } aWorn[] = {
        {"    Armor: %.*s\n", 1},  {"    Helmet: %.*s\n", 6}, {"    Necklace: %.*s\n", 0},
        {"    Belt: %.*s\n", 2},   {"    Shield: %.*s\n", sprite.GetOffHandSlot()},
        {"    Boots: %.*s\n", 3},  {"    RingLeft: %.*s\n", 7}, {"    RingRight: %.*s\n", 8},
    };
    for (const auto& worn : aWorn) {
        if (apItems[worn.nSlot] == nullptr)
            continue;
        s.Format(worn.pszFormat, 8, itemName(worn.nSlot).GetString());
        aLines.push_back(s);
    }
    for (int nSlot = 15; nSlot <= 42; ++nSlot) {
        if (apItems[nSlot] == nullptr)
            continue;
        s.Format("    QuickSlot%d: %.*s\n", nSlot - 14, 8, itemName(nSlot).GetString());
        aLines.push_back(s);
    }
    // The lists below hold only ids; their names come from tables the game owns, so without a game
    // the dump ends here.
    if (pGame == nullptr)
        return aLines;
    // Prints one line per entry as remaining over maximum, such as "(  2/  5)". The lookup has to
    // belong to the same kind of list as the level, because the entry's id is an index into it.
    auto entryLines = [&](const CSpellListLevel& level, const CResRefLookup& lookup) {
        for (const CSpellListEntry& entry : level.m_List) {
            CResRef name;
            s.Format("    %.*s (%3d/%3d)", 8, LookupName(lookup, entry.m_nId, name).FormatResRef().GetString(),
                     (int)entry.m_nRemaining, (int)entry.m_nMax);
            aLines.push_back(s);
        }
    };
    auto listLines = [&](const CSpellList& list) {
        for (int nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            const CSpellListLevel& level = list.GetLevel((DWORD)nLevel);
            // Empty levels are skipped, so the printed level numbers can have gaps.
            if (level.GetCount() == 0)
                continue;
            s.Format("Level: %1d", nLevel);
            aLines.push_back(s);
            entryLines(level, pGame->m_spells);
        }
    };
    for (int nClass = 0; nClass < CSPELLLIST_NUM_CLASSES; ++nClass) {
        if (sprite.m_spells[nClass].GetNumSpells() == 0)
            continue;
        // nClass is the position of a spell list, not a class number; GetSpellCasterClass
        // translates it before the name is looked up.
        const CString sClass = pGame->m_cRuleTables.GetClassString(COrvGame::GetSpellCasterClass(nClass), 0);
        s.Format("%s Spells:", sClass.GetString());
        aLines.push_back(s);
        listLines(sprite.m_spells[nClass]);
    }
    if (sprite.m_domainSpells.GetNumSpells() != 0) {
        aLines.push_back("Domain Spells:");
        listLines(sprite.m_domainSpells);
    }
    // These three are single levels rather than full lists, so they go straight to entryLines,
    // without a heading or "Level" line, each with its own name table.
    entryLines(sprite.m_innateSpells, pGame->m_innateSpells);
    entryLines(sprite.m_songs, pGame->m_songs);
    entryLines(sprite.m_shapes, pGame->m_shapeshifts);
    return aLines;
}

void CGameSprite::DebugDump(const CString& sMessage, BOOL bEchoToScreen)
{
    // The screen is the sole destination, so without the echo the lines are not even built.
    if (!bEchoToScreen)
        return;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    for (const CString& sLine : GetDebugDumpLines(sMessage))
        pWorld->DisplayTextDefault(CString(), sLine, -1, FALSE);
}

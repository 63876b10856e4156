// The creature's debug dump, line by line against its golden text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"
#include "support/FileBytes.h"

namespace {

// Builds one creature with known names, scripts, items and spells, takes its debug dump as a list
// of lines and compares them, joined with line feeds, with a text file kept beside the tests. The
// creature's id comes from the world at run time, so the file holds a placeholder that is filled
// in before the comparison. The display is checked empty after a dump with FALSE and then counted
// after one with TRUE, so these two calls have to keep their order.
constexpr BYTE WIZARD = 11;

std::string ReadGolden()
{
    return ReadFileBytes(std::string(VKR2_SOURCE_DIR) + "/tests/Tarsen/creatures/DebugDump.golden");
}

TEST(CGameSprite, DebugDumpMatchesItsGoldenText)
{
    CTestWorld world;
    // The two rows name the same spells that AddSpell and AddInnateSpell are given further down.
    world.UseRules(world.Rules()
                       .Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
                       .Row("LISTINNT", "0", {"SPIN101"}));
    CWorldScreenFixture worldScreen(world);
    CScreenWorld& screen = worldScreen.m_screen;
    CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0100"), {320, 240}));
    sprite.m_sName = "Oskar";
    sprite.m_resRef = "OSKAR";
    sprite.m_nHitPoints = 17;
    // A full field with no terminator: the name stops at its 32 characters.
    memcpy(sprite.GetScriptName(), "OSKAR_THE_LONG_NAMED_WATCHMAN_XY", CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL0, CResRef("LEVEL0"));
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL1, CResRef("LEVEL1"));
    sprite.m_level2ScriptRef = "LEVEL2";
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL6, CResRef("LEVEL6"));
    sprite.m_aDialog[0] = "OSKARDLG";
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 9);
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::MORALE_BREAK, 4);
    // Bits 0, 6 and 23 give 0x800041: both ends of the low 24 bits and one hour between them.
    sprite.m_dwActiveHours = (1u << 0) | (1u << 6) | (1u << 23);
    const struct {
        int nSlot;
        const char* pszItem;
    } aItems[] = {{43, "SWORD"}, {47, "BOW"}, {12, "ARROWS"}, {1, "PLATE"}, {44, "BUCKLER"}, {8, "RING"}, {15, "POTION"}};
    // Items go in by slot number, so the unsorted list has no effect on the order the dump finds
    // them in.
    for (const auto& item : aItems)
        sprite.m_equipment.m_items[item.nSlot] = new CItem(CResRef(item.pszItem), 0, 0, 0, 0, 0);
    sprite.m_equipment.m_selectedWeapon = 43;
    ASSERT_TRUE(sprite.AddSpell(WIZARD, 0, CResRef("SPWI101"), 2, 1, 0));
    ASSERT_TRUE(sprite.AddInnateSpell(CResRef("SPIN101"), 3, 3, 0));

    sprite.DebugDump("Inspected by hand", FALSE);
    EXPECT_EQ(screen.m_pMessageDisplay->GetItemCount(), 0);
    // The lines as written, each followed by a line feed of the golden text's own.
    std::string sLines;
    for (const CString& sLine : sprite.GetDebugDumpLines("Inspected by hand"))
        sLines += std::string(sLine.GetString()) + "\n";
    std::string sGolden = ReadGolden();
    char szId[16];
    // The precision pads with zeros, so an id of 5 prints as 00000005; eight digits and the
    // terminator fit the buffer.
    snprintf(szId, sizeof(szId), "%8.8x", (unsigned)sprite.GetId());
    // Replaces the first placeholder, four characters long. If the golden text has none, find
    // returns npos and replace throws, which fails the test.
    sGolden.replace(sGolden.find("<id>"), 4, szId);
    EXPECT_EQ(sLines, sGolden);
    // Every line goes into the world screen's display.
    sprite.DebugDump("Inspected by hand", TRUE);
    // The heading differs from the dumped one, which works because the number of lines does not
    // depend on it.
    EXPECT_EQ((size_t)screen.m_pMessageDisplay->GetItemCount(), sprite.GetDebugDumpLines("x").size());

    // Without hours the line keeps its text, the last blank replaced by a blank.
    sprite.m_dwActiveHours = 0;
    const std::vector<CString> asLines = sprite.GetDebugDumpLines("again");
    EXPECT_NE(std::find(asLines.begin(), asLines.end(), CString("Time Of Day Active: ")), asLines.end());
    // The screen fixture is declared after the world and so is destroyed first; the application
    // must not keep a pointer to it while the world is torn down.
    world.App().m_pScreenWorld = nullptr;
}

} // namespace

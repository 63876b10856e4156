// The game object's party checks (average level, flagged members, the update request) and
// the multiplayer defaults it reads from the settings file when a host sets a game up.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

namespace {

// Party members of the world, one per entry, made by the visit.
template <class TSetUp> void AddParty(CTestWorld& world, CGameArea* pArea, int nMembers, TSetUp setUp)
{
    // setUp runs before the creature joins the party, and its index i is also the member's place
    // in the party, which lets the tests pair members with their tables of values.
    for (int i = 0; i < nMembers; ++i) {
        const LONG nId = world.AddCreature(pArea, {100 + 20 * i, 100});
        setUp(*world.Creature(nId), i);
        world.AddPartyMember(nId);
    }
}

// The world has to exist already, since the file goes into its application folder. The temporary
// stream closes at the end of the statement, so the text is on disk before InitGame reads it.
void WriteSettings(CTestWorld& world, const std::string& sText)
{
    std::ofstream(world.Resources().Application().Folder().Path() / "Velkara2.ini") << sText;
}

} // namespace

TEST(COrvGame, AveragePartyLevel)
{
    struct Case { const char* pszName; std::vector<int> aLevels; int nUnreachable; LONG nAverage; };
    // The sum is divided in whole numbers and never reported below 1: 6 / 4 gives 1, and 0 / 2 is
    // raised to 1. The unreachable member adds no level but is still divided by, so 3 + 3 over
    // three members gives 2. An empty party gives 1 without a division by zero.
    const Case aCases[] = {
        {"1, 1, 2, 2 in whole levels", {1, 1, 2, 2}, 0, 1},
        {"3, 4, 5", {3, 4, 5}, 0, 4},
        {"a member gone still counts", {3, 3}, 1, 2},
        {"an empty party", {}, 0, 1},
        {"below one", {0, 0}, 0, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100");
        AddParty(world, pArea, (int)c.aLevels.size(),
                 [&c](CGameSprite& sprite, int i) { sprite.m_derivedStats.SetClassLevel(1, (BYTE)c.aLevels[(size_t)i]); });
        // This id belongs to no creature in the world, so the party holds an entry that can't be
        // resolved.
        for (int i = 0; i < c.nUnreachable; ++i)
            world.AddPartyMember(0x7FFF0000);
        EXPECT_EQ(world.Game().GetAveragePartyLevel(), c.nAverage);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, FlaggedMembersAndUpdateRequests)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    // Only the value 1 counts as flagged. Members 0 and 3 make the 2 expected below; the member
    // with 2 is left out just like the one with 0.
    const LONG aBlocks[] = {1, 0, 2, 1};
    AddParty(world, pArea, 4, [&aBlocks](CGameSprite& sprite, int i) { sprite.m_nActionBlock = aBlocks[i]; });
    world.AddPartyMember(0x7FFF0000); // gone: passed over
    EXPECT_EQ(world.Game().CountFlaggedPartyMembers(), 2);

    // Dead in either state word: no update request.
    COrvGame& game = world.Game();
    // The two dead members differ in where the state is kept: member 1 has it only in the base
    // stats, member 2 only in the derived word. A check of one word alone would flag one of them.
    world.Creature(game.m_aCharacterIds[1])->m_baseStats.SetStateFlags(CGAMESPRITE_STATE_DEAD);
    world.Creature(game.m_aCharacterIds[2])->m_derivedStateFlags = CGAMESPRITE_STATE_DEAD;
    game.FlagPartyForUpdate();
    const BYTE aExpected[] = {1, 0, 0, 1};
    // The loop stops at 4 because the fifth entry is the id without a creature, which
    // FlagPartyForUpdate has to pass over as well.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(world.Creature(game.m_aCharacterIds[i])->m_bUpdateRequested, aExpected[i]) << i;
    world.ExpectNoHolds();
}

TEST(COrvGame, HostTakesTheDefaultPermissionsFromTheSettings)
{
    struct Case {
        const char* pszName;
        const char* pszSection;
        BYTE aPermissions[8];
        BOOL bRestrictStores;
        BYTE nImport;
    };
    // The text counts only at exactly eight characters; with seven or nine all permissions stay
    // granted. In "0x1y1z1w" the 1s stand at places 2, 4 and 6, so just those are granted. The
    // store setting is reduced to TRUE or FALSE, so 2 reads as TRUE, and the import value keeps
    // its low byte: 259 is 0x103, which leaves 3.
    const Case aCases[] = {
        {"nothing set", "", {1, 1, 1, 1, 1, 1, 1, 1}, FALSE, 7},
        {"only the first", "Default Permissions=10000000\n", {1, 0, 0, 0, 0, 0, 0, 0}, FALSE, 7},
        {"0, 2, 3 and 6", "Default Permissions=10110010\n", {1, 0, 1, 1, 0, 0, 1, 0}, FALSE, 7},
        {"seven characters", "Default Permissions=1000000\n", {1, 1, 1, 1, 1, 1, 1, 1}, FALSE, 7},
        {"nine characters", "Default Permissions=100000000\n", {1, 1, 1, 1, 1, 1, 1, 1}, FALSE, 7},
        {"anything but 1 denies", "Default Permissions=0x1y1z1w\n", {0, 0, 1, 0, 1, 0, 1, 0}, FALSE, 7},
        {"stores and imports", "Restrict Stores=2\nImport Character=259\n", {1, 1, 1, 1, 1, 1, 1, 1}, TRUE, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        // Mode and settings file must both be in place before InitGame, which is where the
        // defaults are taken over.
        world.SetMode(CTestWorld::Mode::Host);
        WriteSettings(world, std::string("[Multiplayer]\n") + c.pszSection);
        world.Game().InitGame();
        CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(settings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)->GetPermission(i),
                      c.aPermissions[i])
                << i;
        EXPECT_EQ(settings.GetRestrictStores(), c.bRestrictStores);
        EXPECT_EQ(settings.GetImportingBitField(), c.nImport);
        // Only the default set changes.
        EXPECT_EQ(settings.GetPermissionSet(0)->GetPermission(1), 1);
    }
}

TEST(COrvGame, PermissionDefaultsOnlyOnAHost)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Client}) {
        CTestWorld world;
        world.SetMode(mode);
        // The file asks for the opposite of what is expected on both counts: all permissions
        // denied and stores open. If either mode applied it, a check below would fail.
        WriteSettings(world, "[Multiplayer]\nDefault Permissions=00000000\nRestrict Stores=0\n");
        world.Game().InitGame();
        CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
        EXPECT_EQ(settings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)->GetPermission(0), 1);
        EXPECT_TRUE(settings.GetRestrictStores()); // the settings object's own default
    }
}

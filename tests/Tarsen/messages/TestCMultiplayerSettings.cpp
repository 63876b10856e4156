/*
 * Checks the multiplayer settings block that a host marshals and a client takes over, and the
 * rules the host keeps on its own settings. One hand-written golden block is the reference in both
 * directions: the host's settings are filled to match it and marshalled, and the client tests
 * unmarshal it or damaged copies of it. Each test builds its own world and sets its mode before
 * using the settings, because hosts and clients treat them differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "fixtures/GameMessageWriter.h"
#include "platform/Timing.h"
#include "support/TestWorld.h"

namespace {

constexpr DWORD SETTINGS_HOST = CTestWorld::HOST_PLAYER;     // 0x1001, slot 0
constexpr DWORD SETTINGS_CLIENT = CTestWorld::CLIENT_PLAYER; // 0x2002, slot 1
constexpr DWORD SETTINGS_GONE = 0x5005;                      // a player the host removed

// The "MS" message, written field by field from the block's layout table.
const char* const GOLDEN_BLOCK = R"(
kind M S
u8 0                    # 0 arbitration lock
u8 1                    # 1 lock allow input
hex 0101010101010001    # 2 default set: all but 6
u32 0x1001              # 10 slot 0: the host
hex 0101010101010101    #    its permissions
u32 0x1001              #    ready entry 0
u32 0x5005              #    removed entry 0
u32 0x2002              # 30 slot 1: the client
hex 0100010101010001    #    no 1, no 6
u32 0x2002
u32 0
u32 0                   # 50 slot 2: nobody
hex 0101010101010001
u32 0
u32 0
u32 0                   # 70 slot 3
hex 0101010101010001
u32 0
u32 0
u32 0                   # 90 slot 4
hex 0101010101010001
u32 0
u32 0
u32 0                   # 110 slot 5
hex 0101010101010001
u32 0
u32 0
u8 1                    # 130 reset characters
hex 010000000000        # 131 character ready
hex 010100020000        # 137 character status
u32 0x1001              # 143 controllers
u32 0x2002
u32 0x1001
u32 0x2002
u32 0x1001
u32 0x1001
u8 3                    # 167 importing
u8 0                    # 168 restrict stores
u8 1                    # 169 listen to join
s32 400                 # 170 start x
s32 300                 # 174 start y
u32 5                   # 178 first shared option
u32 1                   # 182 second shared option
u8 6                    # 186 name length
name8 AR0100            # 187 name
s32 5                   # 195 difficulty
s32 100                 # 199 first modifier
s32 100                 # 203 second modifier
)";

// Gives the golden text as bytes. The offsets in its notes count from after the three leading
// bytes, so block offset n is at index 3 + n here. Each of the six slot records is 20 bytes: a
// player id, eight permissions and one entry each from the ready and removed lists. Those entries
// go by list position and not by the slot's player, which is why 0x5005 stands in the host's
// record.
std::vector<BYTE> Golden()
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(GOLDEN_BLOCK, frame, fixtures::GameMessageFault::None, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

// The host's settings as the golden block has them.
void FillHost(CTestWorld& world)
{
    CNetwork& network = world.Network();
    // Added and then kicked, so that the network has a removed player to report as removed entry
    // 0.
    network.AddPlayer(SETTINGS_GONE, "Gone", FALSE, TRUE);
    network.KickPlayer(SETTINGS_GONE, TRUE);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    settings.InitializeSettings();
    // Permission 6 is already off by default, so clearing 1 gives the slot record 01 00 01 01 01
    // 01 00 01.
    settings.GetPermissionSet(1)->SetPermission(1, 0);
    settings.SetPlayerReady(SETTINGS_HOST, TRUE, FALSE);
    settings.SetPlayerReady(SETTINGS_CLIENT, TRUE, FALSE);
    // The other four characters keep the host as their controller, which gives the row 0x1001,
    // 0x2002, 0x1001, 0x2002, 0x1001, 0x1001.
    for (int nSlot : {1, 3})
        settings.SetCharacterControlledByPlayer(nSlot, 1);
    // Placed is written as 1 and creating as 2, so the status bytes are 01 01 00 02 00 00.
    settings.SignalCharacterStatus(0, CMultiplayerSettings::SIGNAL_PLACED, TRUE, FALSE);
    settings.SignalCharacterStatus(1, CMultiplayerSettings::SIGNAL_PLACED, TRUE, FALSE);
    settings.SignalCharacterStatus(3, CMultiplayerSettings::SIGNAL_CREATING, TRUE, FALSE);
    settings.SetCharacterReady(0, TRUE, FALSE);
    settings.SetImportingBitField(3);
    settings.SetRestrictStores(FALSE);
    settings.SetNamedResRef("AR0100", POINT{400, 300});
    // Level 5 also sets both modifiers to 100, the last two fields of the block.
    settings.SetDifficultyLevel(5);
    world.Game().m_cOptions.m_nHiddenValue = 5;
    world.Game().m_cOptions.m_bHiddenSwitch = 1;
    settings.m_bResetCharacters = 1; // last: each broadcast above sent and cleared it
}

// Marshal hands over a new array, which is freed here with delete[]. The three leading bytes are
// put in front so that the result lines up with Golden(). Calling this changes the settings, since
// marshalling clears the reset flag.
std::vector<BYTE> Marshalled(CMultiplayerSettings& settings)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    settings.Marshal(&pData, &nSize);
    std::vector<BYTE> aBlock{0xFF, 'M', 'S'};
    aBlock.insert(aBlock.end(), pData, pData + nSize);
    delete[] pData;
    return aBlock;
}

} // namespace

TEST(CMultiplayerSettings, MarshalWritesTheGoldenBlockAndClearsTheResetFlag)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    FillHost(world);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    // 207 is the block alone; with the three leading bytes the frame has 210.
    EXPECT_EQ(settings.GetMarshalSize(), 207u);
    const std::vector<BYTE> aGolden = Golden();
    ASSERT_EQ(aGolden.size(), 210u);
    const std::vector<BYTE> aBlock = Marshalled(settings);
    ASSERT_EQ(aBlock.size(), aGolden.size());
    // Compared byte by byte so that a failure names the block offset, which can be looked up in
    // the golden text's notes. The size check before it keeps the index in range.
    for (size_t i = 0; i < aBlock.size(); ++i)
        EXPECT_EQ(aBlock[i], aGolden[i]) << "block offset " << (int)i - 3;
    // The next block carries 0.
    EXPECT_EQ(Marshalled(settings)[3 + 130], 0);
}

TEST(CMultiplayerSettings, UnmarshalGivesTheFieldsBack)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    const std::vector<BYTE> aGolden = Golden();
    // Unmarshal takes the frame with its three leading bytes, 210 in all.
    ASSERT_TRUE(settings.Unmarshal(aGolden.data(), (DWORD)aGolden.size()));
    EXPECT_EQ(settings.GetPermission(1, 1), 0);
    EXPECT_EQ(settings.GetPermission(1, 6), 0);
    EXPECT_EQ(settings.GetPermission(0, 6), 1);
    // Slot -1 stands for the default set, in which permission 6 is the one that is off.
    EXPECT_EQ(settings.GetPermission(-1, 6), 0);
    EXPECT_EQ(world.Game().m_cPermissions.GetPermission(1), 0); // the client's own rights
    EXPECT_TRUE(settings.IsPlayerReady(SETTINGS_HOST));
    EXPECT_TRUE(settings.IsPlayerReady(SETTINGS_CLIENT));
    EXPECT_TRUE(settings.GetCharacterReady(0));
    EXPECT_FALSE(settings.GetCharacterReady(1));
    const BYTE anStatus[] = {1, 1, 0, 2, 0, 0};
    // The block holds player ids and the getter answers slot numbers: 0x1001 becomes 0 and 0x2002
    // becomes 1.
    const int anController[] = {0, 1, 0, 1, 0, 0};
    for (int i = 0; i < CMultiplayerSettings::MAX_CHARACTERS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(settings.GetCharacterStatus(i), anStatus[i]);
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(i), anController[i]);
    }
    EXPECT_EQ(settings.GetImportingBitField(), 3);
    EXPECT_FALSE(settings.GetRestrictStores());
    EXPECT_TRUE(settings.GetListenToJoin());
    EXPECT_EQ(settings.GetAreaName(), CString("AR0100"));
    EXPECT_EQ(settings.GetAreaPosition().x, 400);
    EXPECT_EQ(settings.GetAreaPosition().y, 300);
    EXPECT_EQ(settings.GetDifficultyLevel(), 5);
    EXPECT_EQ(world.Game().m_cOptions.m_nDifficultyMultiplier, 100);
    // The client takes the first shared value and sets its second to 0.
    EXPECT_EQ(world.Game().m_cOptions.m_nHiddenValue, 5);
    EXPECT_EQ(world.Game().m_cOptions.m_bHiddenSwitch, 0);
}

// The length is wrong in two cases. In the third it is right, but the name claims 9 characters in
// a field of 8.
TEST(CMultiplayerSettings, UnmarshalRefusesAnotherLengthOrALongNameWhole)
{
    const std::vector<BYTE> aGolden = Golden();
    std::vector<BYTE> aShort(aGolden.begin(), aGolden.end() - 1);
    std::vector<BYTE> aLong = aGolden;
    aLong.push_back(0);
    std::vector<BYTE> aName9 = aGolden;
    aName9[3 + 186] = 9;
    const struct {
        const char* pszName;
        const std::vector<BYTE>& aBlock;
    } aCases[] = {{"206 bytes", aShort}, {"208 bytes", aLong}, {"name length 9", aName9}};
    // A new world for each case, so that a field taken over by mistake in one cannot hide in the
    // next.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(CTestWorld::Mode::Client);
        CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
        // The whole state is compared as a marshalled block before and after. The name length
        // comes late, at offset 186, so a reader that stored fields as it went would have changed
        // many before it refused.
        const std::vector<BYTE> aBefore = Marshalled(settings);
        EXPECT_FALSE(settings.Unmarshal(c.aBlock.data(), (DWORD)c.aBlock.size()));
        EXPECT_EQ(Marshalled(settings), aBefore);
        // The block also lists a removed player, and a refused block must not act on that either.
        EXPECT_TRUE(world.NetworkCalls().empty());
    }
}

TEST(CMultiplayerSettings, HostRulesOfPermissionsReadyAndDifficulty)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    settings.InitializeSettings();
    // Setting 6 sets all eight; clearing 6 clears only 6.
    for (int i = 0; i < 8; ++i)
        settings.GetPermissionSet(1)->SetPermission(i, 0);
    settings.SetPermission(1, 6, TRUE, FALSE);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(settings.GetPermission(1, i), 1) << i;
    settings.SetPermission(1, 6, FALSE, FALSE);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(settings.GetPermission(1, i), i == 6 ? 0 : 1) << i;
    // The host's own stay 1.
    settings.SetPermission(0, 4, FALSE, FALSE);
    EXPECT_EQ(settings.GetPermission(0, 4), 1);
    // An invisible slot answers the default set.
    settings.GetPermissionSet(4)->SetPermission(3, 1);
    settings.GetPermissionSet(-1)->SetPermission(3, 0);
    EXPECT_EQ(settings.GetPermission(4, 3), 0);
    EXPECT_EQ(settings.GetPermission(9, 3), 0);
    // An empty slot is ready while the list has a free entry.
    EXPECT_TRUE(settings.GetPlayerReady(4));
    // Six ids fill the six entries of the ready list, and slot 4 stops being ready although
    // nothing about it changed. Taking out id 3 frees an entry and makes it ready again.
    for (DWORD nId = 1; nId <= 6; ++nId)
        settings.SetPlayerReady(nId, TRUE, FALSE);
    EXPECT_FALSE(settings.GetPlayerReady(4));
    settings.SetPlayerReady(3, FALSE, FALSE);
    EXPECT_TRUE(settings.GetPlayerReady(4));
    // Difficulty.
    const struct {
        LONG nLevel, nLevelAfter, nModifier;
    } aLevels[] = {{5, 5, 100}, {1, 1, -50}, {9, 3, 0}, {0, 3, 0}};
    for (const auto& c : aLevels) {
        SCOPED_TRACE(c.nLevel);
        settings.SetDifficultyLevel(c.nLevel);
        EXPECT_EQ(settings.GetDifficultyLevel(), c.nLevelAfter);
        EXPECT_EQ(settings.GetDifficultyModifier(0), c.nModifier);
        EXPECT_EQ(settings.GetDifficultyModifier(1), c.nModifier);
    }
    // Only 1, 3 and 7 are importing values.
    for (BYTE nBits : {0, 2, 4, 5, 6, 8, 255})
        EXPECT_FALSE(settings.SetImportingBitField(nBits)) << (int)nBits;
    // The value was 7 before the loop, and no refused call may change it.
    EXPECT_EQ(settings.GetImportingBitField(), 7);
}

TEST(CMultiplayerSettings, ClientBlockDropsRemovedPlayersAndClearsOnReset)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    // The same id stands as removed entry 0 in the golden block, so the client has a player to
    // drop.
    world.Network().AddPlayer(SETTINGS_GONE, "Gone", FALSE, TRUE);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    std::vector<BYTE> aBlock = Golden();
    ASSERT_TRUE(settings.Unmarshal(aBlock.data(), (DWORD)aBlock.size()));
    // -1 means that the id is no longer in the network's player list.
    EXPECT_EQ(world.Network().FindPlayerLocationByID(SETTINGS_GONE, TRUE), -1);
    // The reset flag cleared the slots once: the statuses came from the block after it.
    EXPECT_EQ(settings.GetCharacterStatus(0), 1);
}

TEST(CMultiplayerSettings, RestrictStoresHasTwoDefaults)
{
    // Settings on their own, with no game to load anything into them, show the constructor's
    // value.
    CMultiplayerSettings settings;
    EXPECT_TRUE(settings.GetRestrictStores());
    // The settings file's key, read when a game starts, defaults to 0.
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    // Loading replaces the constructor's TRUE, so the value in force depends on whether this has
    // run.
    world.Game().LoadMultiplayerPermissions();
    EXPECT_FALSE(world.Game().m_cMultiplayerSettings.GetRestrictStores());
}

// What a player looks at holds area moves back: its leaving clears it, and a view that is
// older than the session's time-out is over, while a younger one stays.
TEST(CMultiplayerSettings, AViewEndsWhenItsPlayerLeavesOrOutlivesTheTimeout)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    // Viewing a character slot and being in the character screen are two records with a count
    // each, so both are set and both must end.
    settings.SetCharacterSlotBeingViewed(SETTINGS_CLIENT, 2);
    settings.SetPlayerInCharacterScreen(SETTINGS_CLIENT, TRUE);
    ASSERT_EQ(settings.CountPlayersViewingCharacters(), 1);
    ASSERT_EQ(settings.CountPlayersInCharacterScreen(), 1);
    settings.OnPlayerLeft(SETTINGS_CLIENT, 1);
    EXPECT_EQ(settings.CountPlayersViewingCharacters(), 0);
    EXPECT_EQ(settings.CountPlayersInCharacterScreen(), 0);

    constexpr DWORD TIMEOUT_MS = 200000;
    settings.SetCharacterSlotBeingViewed(SETTINGS_HOST, 0);
    settings.SetPlayerInCharacterScreen(SETTINGS_HOST, TRUE);
    // Read after the views were set, so their true age at any later time is at least the distance
    // from nSet. The time is passed to ExpireViews, and the test need not wait.
    const DWORD nSet = GetTickCount();
    // At 100000 ms, half the limit, a few milliseconds of delay since the views were set cannot
    // push them over.
    settings.ExpireViews(nSet + TIMEOUT_MS / 2, TIMEOUT_MS);
    EXPECT_EQ(settings.CountPlayersViewingCharacters(), 1);
    EXPECT_EQ(settings.CountPlayersInCharacterScreen(), 1);
    // 201000 ms against a limit of 200000.
    settings.ExpireViews(nSet + TIMEOUT_MS + 1000, TIMEOUT_MS);
    EXPECT_EQ(settings.CountPlayersViewingCharacters(), 0);
    EXPECT_EQ(settings.CountPlayersInCharacterScreen(), 0);
    // Slot 0 was the one viewed and is a real slot, so the end of a view is told by -1 and not by
    // 0.
    EXPECT_EQ(settings.GetCharacterSlotBeingViewed(SETTINGS_HOST), -1);
}

// The area-object, screen and creature-flag messages: each marshals to the writer's bytes at
// its length and reads back on a client, hostile frames are refused, the senders each admits,
// and their runs on a client. The fade steps on the update thread by the clock it is given.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameText.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageClearLeavingArea.h"
#include "Tarsen/messages/CMessageDisplayObjectString.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageFadeScreen.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessagePlaySoundSetEntry.h"
#include "Tarsen/messages/CMessageSetCharacterTokens.h"
#include "Tarsen/messages/CMessageSetDisarming.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/messages/CMessageSetScript.h"
#include "Tarsen/messages/CMessageSetSpawnPointEnabled.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/messages/CMessageSetVisualRange.h"
#include "Tarsen/messages/CMessageShowChapterScreen.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/screens/CScreenFade.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"
#include "fixtures/TlkWriter.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {
namespace UpkeepMessageTests {

// The host's player number in the LONG form used for pairs.
constexpr LONG UPKEEP_HOST = (LONG)CTestWorld::HOST_PLAYER;

// Fills %T with the pair of the host player and nTarget, so callers pass the host's id and then
// look at the client's object.
std::string UpkeepWithTarget(std::string s, LONG nTarget)
{
    return WithPair(std::move(s), UPKEEP_HOST, nTarget);
}

// Reads a frame and runs it on the machine that is current. A frame that gives no message is
// passed over, so to a caller that checks for no change, a refusal and a run without effect look
// the same.
void UpkeepRunFrame(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage = ReadFrame(aFrame);
    if (pMessage != nullptr)
        pMessage->Run();
}

} // namespace UpkeepMessageTests
} // namespace

using namespace UpkeepMessageTests;

// The same round trip as for the other messages: written on the host, compared byte for byte and
// by length, and read back on the client under its own id.
TEST(CMessage_Upkeep, FramesAreTheWritersBytesAtTheirLengthsAndReadBackOnAClient)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    // The last value is false for the fade, whose frame has no target: 3 bytes of header and 4
    // fields make 7. A resref8 name has a length byte and then its letters, so the chapter is 12 +
    // 7. A name8 takes 8 bytes however short the name is, so the script is 3 + 8 + 4 + 8 = 23. The
    // tokens message carries its first argument as a plain s32, not as a pair, and that number
    // stays the host's id when the frame is read.
    const std::vector<CFrameRow> aRows = {
        {"region flags", [](LONG t) { return new CMessageSetTriggerFlags(0x108, 1, 0, t, t); },
         "subtype 62\n%T\nu32 0x108\nu16 1\nu16 0\n", 19, true},
        {"sound-set entry", [](LONG t) { return new CMessagePlaySoundSetEntry(12, t, t); },
         "subtype 65\n%T\ns32 12\n", 15, true},
        {"object string", [](LONG t) { return new CMessageDisplayObjectString(-1, 10, 0, 0xBED7D7, -1, t, t); },
         "subtype 70\n%T\ns32 -1\ns32 10\nu32 0\nu32 0xBED7D7\ns32 -1\nu8 0\n", 32, true},
        {"fade", [](LONG t) { return new CMessageFadeScreen(255, 15, 3, 4, t, t); },
         "subtype 73\nu8 255\nu8 15\nu8 3\nu8 4\n", 7, false},
        {"chapter", [](LONG t) { return new CMessageShowChapterScreen(CResRef("CHPTXT1"), t, t); },
         "subtype 74\n%T\nresref8 CHPTXT1\n", 12 + 7, true},
        {"spawn point", [](LONG t) { return new CMessageSetSpawnPointEnabled(1, t, t); },
         "subtype 75\n%T\nu8 1\n", 12, true},
        {"clear leaving", [](LONG t) { return new CMessageClearLeavingArea(t, t); }, "subtype 82\n%T\n", 11, true},
        {"search map", [](LONG t) { return new CMessageMarkSearchMap(1, t, t); }, "subtype 90\n%T\ns32 1\n", 15, true},
        {"floating text", [](LONG t) { return new CMessageFloatingText(500, 1, t, t); },
         "subtype 91\n%T\ns32 500\nu8 1\n", 16, true},
        {"visual range", [](LONG t) { return new CMessageSetVisualRange(7, t, t); }, "subtype 92\n%T\ns32 7\n", 15,
         true},
        {"tokens", [](LONG t) { return new CMessageSetCharacterTokens(t, t, t); },
         "subtype 93\n%T\ns32 " + std::to_string(nHostId) + "\n", 15, true},
        {"script", [](LONG t) { return new CMessageSetScript(t, t, 3, CResRef("BDFIGHT")); },
         "subtype 97\n%T\ns32 3\nname8 BDFIGHT\n", 23, true},
        {"in store", [](LONG t) { return new CMessageSetInStore(1, 0, t, t); }, "subtype 101\n%T\nu8 1\nu8 0\n", 13,
         true},
        {"disarming", [](LONG t) { return new CMessageSetDisarming(1, t, t); }, "subtype 107\n%T\nu8 1\n", 12, true},
    };
    ExpectRowsReadBackOnTheClient(peers, nHostId, aCreature[1], aRows,
                                  [&](const std::string& s) { return UpkeepWithTarget(s, nHostId); });
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

// Here too Fault::None marks a forbidden value in a well-formed frame, and any other fault breaks
// an acceptable one.
TEST(CMessage_Upkeep, HostileFramesAreRefused)
{
    CTestPeers peers;
    const LONG nHostId = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // Script levels 0 and 7 are both refused, while level 3 reads back in the frame test. A visual
    // range of -1 or 512 is refused; 7 is read above, and 0 is accepted in a run below. The fade
    // is 7 bytes long, so one byte more gives the 8 of its row's name.
    const std::vector<CRefusedFrameRow> aCases = {
        {"script-level-7", "subtype 97\n%T\ns32 7\nname8 BDFIGHT\n", Fault::None},
        {"script level 0", "subtype 97\n%T\ns32 0\nname8 BDFIGHT\n", Fault::None},
        {"script name with a separator", "subtype 97\n%T\ns32 2\nname8 ..\\AB\n", Fault::None},
        {"script short", "subtype 97\n%T\ns32 2\nname8 BDFIGHT\n", Fault::Truncated},
        {"script for no one here", "subtype 97\n%T\ns32 2\nname8 BDFIGHT\n", Fault::UnmappedPair},
        {"range-negative", "subtype 92\n%T\ns32 -1\n", Fault::None},
        {"range past the tables", "subtype 92\n%T\ns32 512\n", Fault::None},
        {"fade-length-8", "subtype 73\nu8 1\nu8 0\nu8 0\nu8 0\n", Fault::TrailingBytes},
        {"fade short", "subtype 73\nu8 1\nu8 0\nu8 0\nu8 0\n", Fault::Truncated},
        {"chapter-resref-9", "subtype 74\n%T\nresref8 CHPTXT1\n", Fault::LongResRef},
        {"region flags short", "subtype 62\n%T\nu32 1\nu16 1\nu16 0\n", Fault::Truncated},
        {"spawn point for no one here", "subtype 75\n%T\nu8 1\n", Fault::UnmappedPair},
        {"search map for no one here", "subtype 90\n%T\ns32 1\n", Fault::UnmappedPair},
        {"disarming trailing", "subtype 107\n%T\nu8 1\n", Fault::TrailingBytes},
        {"object string short", "subtype 70\n%T\ns32 -1\ns32 10\nu32 0\nu32 0\ns32 -1\nu8 0\n", Fault::Truncated},
    };
    peers.On(peers.Client());
    ExpectRowsRefused(aCases, [&](const std::string& s) { return UpkeepWithTarget(s, nHostId); });
    peers.Client().ExpectNoHolds();
}

// Asks each class whether it may run from the creature's controller and from another player. No
// message is run, so the values given to the constructors do not matter.
TEST(CMessage_Upkeep, EachClassRunsOnlyFromTheSendersItAdmits)
{
    CTestPeers peers;
    // The host controls this creature, which makes it the controller in the cases and the client
    // the other sender.
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    peers.On(peers.Client());
    const DWORD nHost = CTestWorld::HOST_PLAYER;
    const DWORD nClient = peers.Client().Network().m_nLocalPlayerId;
    struct Case {
        const char* pszName;
        std::function<CMessage*()> make;
        // The expected answer for the host, which controls the target.
        bool bFromController;
        // The expected answer for the client, which does not; it is true for the fade and for the
        // store flag.
        bool bFromOther;
    };
    // The question is asked on the client, so the target is the client's id for the creature.
    const LONG nTarget = aCreature[1];
    const Case aCases[] = {
        {"script", [&] { return new CMessageSetScript(nTarget, nTarget, 2, CResRef("A")); }, true, false},
        {"search map", [&] { return new CMessageMarkSearchMap(1, nTarget, nTarget); }, true, false},
        {"spawn point", [&] { return new CMessageSetSpawnPointEnabled(1, nTarget, nTarget); }, true, false},
        {"chapter", [&] { return new CMessageShowChapterScreen(CResRef(), nTarget, nTarget); }, true, false},
        {"fade", [&] { return new CMessageFadeScreen(1, 0, 0, 0, nTarget, nTarget); }, true, true},
        {"in store", [&] { return new CMessageSetInStore(1, 0, nTarget, nTarget); }, true, true},
        {"disarming", [&] { return new CMessageSetDisarming(1, nTarget, nTarget); }, true, false},
        {"clear leaving", [&] { return new CMessageClearLeavingArea(nTarget, nTarget); }, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMessage> pMessage(c.make());
        // MayRunFrom gives a BOOL; the comparison turns it into the bool that the case holds.
        EXPECT_EQ(pMessage->MayRunFrom(nHost) == TRUE, c.bFromController);
        EXPECT_EQ(pMessage->MayRunFrom(nClient) == TRUE, c.bFromOther);
    }
    // The clear-leaving message was refused from both senders in the loop. This static switch
    // admits such classes, and it is put back right after so that other tests see them refused.
    CMessage::s_bAcceptUnsentClasses = TRUE;
    EXPECT_TRUE(CMessageClearLeavingArea(nTarget, nTarget).MayRunFrom(nHost));
    CMessage::s_bAcceptUnsentClasses = FALSE;
}

// A fade is started once and then moved by Update, which is given the time, so the test can choose
// its own clock. The amount runs from FADE_MAX down to 0 for a fade out and the other way for a
// fade in.
TEST(CMessage_Upkeep, FadesStepOnTheClockAndNeverHoldTheUpdate)
{
    CTestWorld world;
    // FADE_MAX is static and a fade can change it, so the old value is kept and put back at the
    // end.
    const BYTE nMaxBefore = CVidMode::FADE_MAX;
    CVidMode::FADE_MAX = 20;
    CScreenFade::Reset();
    // Steps 0: the maximum stays 20 and 20 steps of 60 ms fade out; Run returns at once.
    CMessageFadeScreen(1, 0, 0, 0, -1, -1).Run();
    EXPECT_TRUE(CScreenFade::IsRunning());
    // Starts the same fade again at a known time; the one begun by Run did not take its time from
    // the test.
    CScreenFade::Start(1, 0, 5000);
    EXPECT_EQ(CVidMode::FADE_MAX, 20);
    EXPECT_EQ(CScreenFade::GetAmount(), 20);
    // The first step falls on the start time itself, so the amount is 19 with no time passed.
    CScreenFade::Update(5000);
    EXPECT_EQ(CScreenFade::GetAmount(), 19);
    // The second step is due at 5060, one millisecond later.
    CScreenFade::Update(5059);
    EXPECT_EQ(CScreenFade::GetAmount(), 19);
    // 600 ms are ten steps, and the one at the start makes eleven: 20 - 11 = 9.
    CScreenFade::Update(5000 + 60 * 10);
    EXPECT_EQ(CScreenFade::GetAmount(), 9);
    // 31 steps would be due, but the amount stops at 0 and the fade ends.
    CScreenFade::Update(5000 + 60 * 30);
    EXPECT_EQ(CScreenFade::GetAmount(), 0);
    EXPECT_FALSE(CScreenFade::IsRunning());
    // A fade in after the fade out starts from black and rises to the maximum.
    CScreenFade::Start(0, 0, 9000);
    EXPECT_EQ(CScreenFade::GetAmount(), 0);
    // 26 steps are due, and the amount stops at the maximum of 20.
    CScreenFade::Update(9000 + 60 * 25);
    EXPECT_EQ(CScreenFade::GetAmount(), 20);
    // A new fade restarts the old one; mode 255 fades out as 1 does.
    CScreenFade::Start(255, 0, 10000);
    // Four intervals and the step at the start make five: 20 - 5 = 15.
    CScreenFade::Update(10000 + 60 * 4);
    EXPECT_EQ(CScreenFade::GetAmount(), 15);
    // Begun while the fade before it stood at 15, and it starts from 20 again, not from there.
    CScreenFade::Start(1, 0, 20000);
    EXPECT_EQ(CScreenFade::GetAmount(), 20);
    // Steps 15: the maximum becomes 15 and the fade moves one unit an update.
    CScreenFade::Start(1, 15, 30000);
    EXPECT_EQ(CVidMode::FADE_MAX, 15);
    EXPECT_EQ(CScreenFade::GetAmount(), 15);
    // The time stays the same in each call, so the fall from 15 to 0 comes from the number of
    // updates and not from the clock.
    for (int i = 0; i < 15; ++i)
        CScreenFade::Update(30000);
    EXPECT_EQ(CScreenFade::GetAmount(), 0);
    EXPECT_FALSE(CScreenFade::IsRunning());
    CVidMode::FADE_MAX = nMaxBefore;
    CScreenFade::Reset();
}

// Runs host frames on the client and checks two things: an object of the right kind takes the
// values, and one of another kind is left as it was.
TEST(CMessage_Upkeep, AreaObjectsOnAClientTakeTheirValuesAndCreaturesAreLeftAlone)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    // Gives the two ids of one shared door, the host's first and the client's second. Frames use
    // the first and lookups the second.
    const auto door = peers.AddSharedObject<CGameDoor>([] { return new CGameDoor; });
    const auto spawn = peers.AddSharedObject<CGameSpawning>([] { return new CGameSpawning; });
    CTestWorld& client = peers.On(peers.Client());
    CGameSprite& creature = *client.Creature(aCreature[1]);
    // A copy and not a reference, because it is compared with the creature after the frames have
    // run.
    const CCreatureFileBaseStats before = creature.m_baseStats;

    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 62\n%T\nu32 0x10A\nu16 1\nu16 1\n", door.first)));
    CGameDoor& clientDoor = *client.Get<CGameDoor>(door.second);
    EXPECT_EQ(clientDoor.m_dwFlags, 0x10Au);
    EXPECT_EQ(clientDoor.m_nTrapped, 1);
    EXPECT_EQ(clientDoor.m_nTrapDetected, 1);
    // The frames for regions and spawn points are sent to a creature here; its base statistics
    // must stay the same byte for byte.
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 62\n%T\nu32 0x10A\nu16 1\nu16 1\n", aCreature[0])));
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 75\n%T\nu8 1\n", aCreature[0])));
    EXPECT_EQ(memcmp(creature.m_baseStats.m_aBytes, before.m_aBytes, sizeof(before.m_aBytes)), 0);
    // Enabled first, so that the 0 from the frame is seen as a change.
    client.Get<CGameSpawning>(spawn.second)->m_nEnabled = 1;
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 75\n%T\nu8 0\n", spawn.first)));
    EXPECT_EQ(client.Get<CGameSpawning>(spawn.second)->m_nEnabled, 0);

    // Sound-set entries outside 0-63 say nothing.
    for (LONG nIndex : {64, -1}) {
        SCOPED_TRACE(nIndex);
        // Set to -1 before each frame, so that an entry which did play would show as another slot.
        creature.m_nLastSoundSetSlot = -1;
        UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 65\n%T\ns32 " + std::to_string(nIndex) + "\n", aCreature[0])));
        EXPECT_EQ(creature.m_nLastSoundSetSlot, -1);
    }
    // The spell text is for creatures and doors; a door takes it without a hold kept.
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 91\n%T\ns32 500\nu8 1\n", door.first)));

    // Flags of the creature: disarming, leaving, the sight radius.
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 107\n%T\nu8 1\n", aCreature[0])));
    EXPECT_EQ(creature.m_bDisarming, 1);
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 92\n%T\ns32 0\n", aCreature[0])));
    // The range is put to use in the creature's area: a range of 0 gives a radius of 14 across and
    // 10 down.
    EXPECT_EQ(creature.GetArea()->m_visibility.m_nHorizontalRadius, 14);
    EXPECT_EQ(creature.GetArea()->m_visibility.m_nVerticalRadius, 10);
    // Set by hand, since clearing a flag that is already 0 would show nothing.
    creature.m_bLeavingArea = 1;
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 82\n%T\n", aCreature[0])));
    EXPECT_EQ(creature.m_bLeavingArea, 0);

    // A script's base statistic names a creature; one that names a door leaves it alone.
    const DWORD dwDoorFlags = clientDoor.m_dwFlags;
    UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 116\n%T\ns16 22\ns32 9\nu8 0\n", door.first)));
    EXPECT_EQ(clientDoor.m_dwFlags, dwDoorFlags);
    peers.Client().ExpectNoHolds();
}

// The same frame goes to a door and to a container. For the door the client makes a text object
// that belongs to it; the container gets none.
TEST(CMessage_Upkeep, ASpellsFloatingTextNamesTheSpellOverADoorAndNothingOverAContainer)
{
    CTestPeers peers;
    peers.AddSharedCreature(peers.Host());
    const auto door = peers.AddSharedObject<CGameDoor>([] { return new CGameDoor; });
    // The area is looked up when the lambda runs, in the game of the application that is current
    // then, so slot 0 must be filled by that time.
    const auto container = peers.AddSharedObject<CGameContainer>(
        [] { return new CGameContainer(g_pTarsenSarnic->GetObjectGame()->m_apArea[0]); });
    CTestWorld& client = peers.On(peers.Client());
    // Large enough for index 39799 to be its last entry. That entry is the pattern and 500 the
    // spell's name; with the name put in for the token, the text reads "Casts Fireball".
    std::vector<fixtures::TlkEntry> aEntries(39800);
    aEntries[500].sText = "Fireball";
    aEntries[39799].sText = "Casts <CASTSPELL>";
    const std::string sTlk = client.Resources().Folder().Path() + "../floating.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(client.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    struct Case {
        const char* pszName;
        LONG nHostId;
        // Used for the lookup and for the owner, as the text is made on the client and refers to
        // the client's object.
        LONG nClientId;
        const char* pszShown; // "" for nothing
    };
    const Case aCases[] = {
        {"a door", door.first, door.second, "Casts Fireball"},
        {"a container", container.first, container.second, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The token lives in the shared talk table, so a spell name left by one case would still
        // be there for the next.
        client.App().m_tlkTable.SetToken("CASTSPELL", "");
        UpkeepRunFrame(WrittenFrame(UpkeepWithTarget("subtype 91\n%T\ns32 500\nu8 1\n", c.nHostId)));
        CGameObject* pObject = client.Get(c.nClientId);
        ASSERT_NE(pObject, nullptr);
        if (*c.pszShown == '\0') {
            // An id of 0 means that no text floats over the object.
            EXPECT_EQ(pObject->m_nFloatingTextId, 0);
            // There is no text object to look up in this case.
            continue;
        }
        // The text is an object of its own in the client's world; the door keeps its id and the
        // text keeps the door's.
        CGameText* pText = client.Get<CGameText>(pObject->m_nFloatingTextId);
        ASSERT_NE(pText, nullptr);
        EXPECT_STREQ(pText->m_sText.GetString(), c.pszShown);
        EXPECT_EQ(pText->m_nOwnerId, c.nClientId);
    }
    client.ExpectNoHolds();
}

// Gives a creature the same action twice and then another, and reads what was sent about disarming
// from the world's record of messages.
TEST(CMessage_Upkeep, ANewRemoveTrapsActionSaysDisarmingAgain)
{
    CTestWorld world;
    CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0100"), {300, 300}));
    CScriptAction removeTraps;
    removeTraps.m_nActionId = 28;
    for (int i = 0; i < 2; ++i)
        sprite.SetCurrentAction(removeTraps);
    // An action left as constructed, whose purpose is to take the place of the trap removal.
    CScriptAction nothing;
    sprite.SetCurrentAction(nothing);
    std::vector<std::string> asSent;
    for (const std::string& s : world.Messages())
        if (s.rfind("CMessageSetDisarming ", 0) == 0)
            asSent.push_back(s.substr(s.find("disarming ") + 10, 1));
    // The second 1 shows that a repeated action is announced again although the state has not
    // changed; the 0 comes when the other action takes over.
    EXPECT_EQ(asSent, (std::vector<std::string>{"1", "1", "0"}));
}

// For an object string, -1 as the name is looked up in the talk table like any other reference.
TEST(CMessage_Upkeep, AnObjectStringOfNameMinusOneIsLabelledWithTheTextOfMinusOne)
{
    CTestPeers peers;
    CTestWorld& client = peers.On(peers.Client());
    // Index 10 is the line that the frame refers to; the other entries stay empty.
    std::vector<fixtures::TlkEntry> aEntries(12);
    aEntries[10].sText = "Locked";
    const std::string sTlk = client.Resources().Folder().Path() + "../objectstring.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(client.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    CWorldScreenFixture worldScreen(client);
    CScreenWorld& screen = worldScreen.m_screen;
    // The pair 0 -1 names no object, so the line must appear without a target.
    UpkeepRunFrame(WrittenFrame("subtype 70\npair 0 -1\ns32 -1\ns32 10\nu32 0\nu32 0xBED7D7\ns32 -1\nu8 0\n"));
    // Fatal on failure, because item 0 is read next.
    ASSERT_EQ(screen.m_pMessageDisplay->GetItemCount(), 1);
    CString sLabel, sText;
    screen.m_pMessageDisplay->GetItemText(0, sLabel, sText);
    CTlkString minusOne;
    // The expected label is fetched from the same table, so the test does not fix what the table
    // gives for -1, only that the message shows the same.
    client.App().m_tlkTable.Fetch((DWORD)-1, minusOne);
    EXPECT_STREQ(sLabel.GetString(), minusOne.m_sText.GetString());
    EXPECT_STREQ(sText.GetString(), "Locked");
    // The screen ends with the local fixture, so the application's pointer to it is cleared first.
    client.App().m_pScreenWorld = nullptr;
    client.ExpectNoHolds();
}

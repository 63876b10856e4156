// The area and world messages: each marshals to the writer's bytes at its length and reads
// back on a client, hostile frames are refused, and their runs on the machines of a session:
// the interface's hide count, the shake that a weaker one leaves alone, statics shown, a
// projectile made on every machine, the area values that reach only the visible area.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageFireProjectileAt.h"
#include "Tarsen/messages/CMessageHideInterface.h"
#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/messages/CMessageSetAreaExplored.h"
#include "Tarsen/messages/CMessageSetAreaFlags.h"
#include "Tarsen/messages/CMessageSetRestEncounterChance.h"
#include "Tarsen/messages/CMessageSetStaticFlag.h"
#include "Tarsen/messages/CMessageSpawnPoint.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/ActionFixture.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace WorldMessageTests {

// Frames name an object by a pair of player id and object id; this is the player half for objects
// that the host made.
constexpr LONG HOST = (LONG)CTestWorld::HOST_PLAYER;

// Fills the %T lines of a description with the pair of the host and nTarget. The id has to be the
// host's own, since the frames are compared with what the host writes.
std::string WithWorldTarget(std::string s, LONG nTarget)
{
    return WithPair(std::move(s), HOST, nTarget);
}

// Counts the front list's projectiles. The entries are object ids kept in pointer slots, so each
// is cast back to LONG and looked up. The typed lookup gives null for another kind of object, so a
// creature in the same list adds nothing. GetNext moves pos on, which is why the loop header has
// no step.
int CountWorldProjectiles(CTestWorld& world, CGameArea* pArea)
{
    pArea->SortVertLists();
    int nCount = 0;
    CPtrList& list = pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (world.Get<CProjectile>((LONG)reinterpret_cast<intptr_t>(list.GetNext(pos))) != nullptr)
            ++nCount;
    return nCount;
}

// Each machine of the session shows its world screen while the test runs.
class CShownWorldScreens {
public:
    // The peers must outlive this object, because the destructor walks them again. Declaring it
    // after the CTestPeers in a test gives that order.
    explicit CShownWorldScreens(CTestPeers& peers) : m_peers(peers)
    {
        // The loop variable serves just to make one screen per world.
        for ([[maybe_unused]] CTestWorld* pWorld : peers.Worlds())
            m_apScreens.push_back(std::make_unique<CScreenWorld>());
        // Screens are handed out in the order of Worlds(), so Of(i) is the screen of the i-th
        // machine. The tests rely on 0 being the host and 1 the client.
        int i = 0;
        for (CTestWorld* pWorld : peers.Worlds())
            pWorld->App().m_pScreenWorld = m_apScreens[i++].get();
    }
    // The body runs before the members are destroyed, so no App is left pointing at a screen that
    // m_apScreens is about to free.
    ~CShownWorldScreens()
    {
        for (CTestWorld* pWorld : m_peers.Worlds())
            pWorld->App().m_pScreenWorld = nullptr;
    }
    CScreenWorld& Of(int nWorld) { return *m_apScreens[nWorld]; }

private:
    CTestPeers& m_peers;
    std::vector<std::unique_ptr<CScreenWorld>> m_apScreens;
};

} // namespace WorldMessageTests
} // namespace

using namespace WorldMessageTests;

// The host marshals each message and the frame is compared with the described bytes. The client
// then reads the same frame, which turns the host's object id into its own. The two ids are kept
// apart so that a target passed through untranslated would show.
TEST(CMessage_World, FramesAreTheWritersBytesAtTheirLengthsAndReadBackOnAClient)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHostId = aCreature[0];
    const LONG nClientId = aCreature[1];
    struct Case {
        const char* pszName;
        std::function<CMessage*(LONG nTarget)> make;
        std::string sDescription;
        // Whole frame length, three leading bytes included; the subtype is the third of them. A
        // spawn point takes 3 + 8 for the pair + 4 + 4 = 19.
        size_t nLength;
        LONG nClientTarget; // the target read back on the client
    };
    // Some rows show a conversion. The shake's -10 goes out as one byte, 256 - 10 = 0xF6. A sound
    // name is a length byte and its letters, so BELL adds 4 to the 21 bytes of a nameless sound.
    // The projectile's last two arguments, 7 and -9, are written in the opposite order, -9 first.
    const Case aCases[] = {
        {"spawn point", [](LONG t) { return new CMessageSpawnPoint(-5, 700, t, t); },
         "subtype 76\n%T\ns32 -5\ns32 700\n", 19, nClientId},
        {"static shown", [](LONG t) { return new CMessageSetStaticFlag(1, t, t); }, "subtype 77\n%T\nu8 1\n", 12,
         nClientId},
        {"shake", [](LONG t) { return new CMessageScreenShake(300, -10, 12, 1, t, t); },
         "subtype 99\ns16 300\nu8 0xF6\nu8 12\nu8 1\n", 8, -1},
        {"hide interface", [](LONG t) { return new CMessageHideInterface(1, t, t); }, "subtype 106\nu8 1\n", 4, -1},
        {"area flags", [](LONG t) { return new CMessageSetAreaFlags(0x40, t, t); }, "subtype 109\nu16 0x41\n", 5, -1},
        {"rest chances", [](LONG t) { return new CMessageSetRestEncounterChance(30, 70, t, t); },
         "subtype 110\ns16 25\ns16 75\n", 7, -1},
        {"sound at a point", [](LONG t) { return new CMessagePlaySoundAtPoint(CResRef("BELL"), 10, 20, t, t, 3); },
         "subtype 112\n%T\nresref8 BELL\nu8 3\ns32 10\ns32 20\n", 21 + 4, nClientId},
        {"sound without a name", [](LONG t) { return new CMessagePlaySoundAtPoint(CResRef(), 10, 20, t, t); },
         "subtype 112\n%T\nresref8 -\nu8 2\ns32 10\ns32 20\n", 21, nClientId},
        {"sound of no one", [](LONG) { return new CMessagePlaySoundAtPoint(CResRef("BELL"), 1, 2, -1, -1); },
         "subtype 112\npair 0 -1\nresref8 BELL\nu8 2\ns32 1\ns32 2\n", 25, -1},
        {"explored", [](LONG t) { return new CMessageSetAreaExplored(0, t, t); }, "subtype 114\nu8 0\n", 4, -1},
        {"projectile at", [](LONG t) { return new CMessageFireProjectileAt(5000, t, POINT{40, 50}, 32, t, t, 7, -9); },
         "subtype 115\n%T\ns16 5000\n%T\ns32 40\ns32 50\ns32 32\ns32 -9\nu8 7\n", 38, nClientId},
        {"projectile at a point", [](LONG t) { return new CMessageFireProjectileAt(211, -1, POINT{1, 2}, 0, t, t); },
         "subtype 115\n%T\ns16 211\npair 0 -1\ns32 1\ns32 2\ns32 0\ns32 0\nu8 0\n", 38, nClientId},
    };
    // The flags and rest chances are sent from the area in which the target stands, not from the
    // message's arguments. The area therefore gets values that differ from those passed in: 0x41
    // against 0x40, and 25 and 75 against 30 and 70.
    CGameArea* pHostArea = peers.Host().Game().m_apArea[0];
    pHostArea->m_header.m_areaType = 0x41;
    pHostArea->SetRestEncounterChance(25, 75);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // On() picks the machine whose objects the next calls see. The frame must be written as
        // the host and read as the client, or the ids would be looked up in the wrong world.
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pSent(c.make(nHostId));
        const std::vector<BYTE> aFrame = SentFrameOf(*pSent, c.nLength, WithWorldTarget(c.sDescription, nHostId));
        peers.On(peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_targetId, c.nClientTarget);
        // Messages that came back with a target must marshal to the same bytes again, and so must
        // shake, hide and explored, which carry their whole content without one. Flags and chances
        // are left out: they read their values from the target's area, and the target that came
        // back is -1.
        if (c.nClientTarget != -1 || aFrame[2] == 99 || aFrame[2] == 106 || aFrame[2] == 114) {
            EXPECT_EQ(MarshalFrame(*pBack), aFrame);
        }
    }
    // The area messages send nothing for a target that is gone or stands in no area.
    peers.On(peers.Host());
    // An empty frame is the sign that nothing is to be sent. The values 1 and 1, 2 given here must
    // not go out in place of an area's.
    CMessageSetAreaFlags flagsOfNoOne(1, -1, -1);
    CMessageSetRestEncounterChance chancesOfNoOne(1, 2, -1, -1);
    EXPECT_TRUE(MarshalFrame(flagsOfNoOne).empty());
    EXPECT_TRUE(MarshalFrame(chancesOfNoOne).empty());
    // Looking up targets and areas along the way must leave no object held on either machine.
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

// Rows with a fault other than None are damaged by the writer in the named way. Rows with
// Fault::None are well formed, and the reader must turn them down for the value they hold, such as
// the name made of two dots.
TEST(CMessage_World, HostileFramesAreRefused)
{
    CTestPeers peers;
    const LONG nHostId = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // The end of a projectile frame after its second pair: the point's x and y, two more numbers
    // and a byte. It is shared so that those rows differ just in the number or the pair under
    // test.
    const std::string sAt = "s32 1\ns32 2\ns32 0\ns32 0\nu8 0\n";
    // A projectile number is stored one lower than it counts, so number 0 becomes -1, or 0xFFFF.
    // The limit is no plain maximum: stored 386 and 4095 are refused here, while the test above
    // reads 5000 back.
    const std::vector<CRefusedFrameRow> aCases = {
        {"spawn point short", "subtype 76\n%T\ns32 1\ns32 2\n", Fault::Truncated},
        {"spawn point trailing", "subtype 76\n%T\ns32 1\ns32 2\n", Fault::TrailingBytes},
        {"spawn point for no one here", "subtype 76\n%T\ns32 1\ns32 2\n", Fault::UnmappedPair},
        {"static for no one here", "subtype 77\n%T\nu8 1\n", Fault::UnmappedPair},
        {"shake short", "subtype 99\ns16 3\nu8 1\nu8 1\nu8 0\n", Fault::Truncated},
        {"hide trailing", "subtype 106\nu8 1\n", Fault::TrailingBytes},
        {"flags short", "subtype 109\nu16 1\n", Fault::Truncated},
        {"chances trailing", "subtype 110\ns16 1\ns16 2\n", Fault::TrailingBytes},
        {"sound-dotdot", "subtype 112\n%T\nresref8 ..\nu8 2\ns32 1\ns32 2\n", Fault::None},
        {"sound with a separator", "subtype 112\n%T\nresref8 BELL\nu8 2\ns32 1\ns32 2\n", Fault::BadResRef},
        {"sound name of nine", "subtype 112\n%T\nresref8 BELL\nu8 2\ns32 1\ns32 2\n", Fault::LongResRef},
        {"explored trailing", "subtype 114\nu8 1\n", Fault::TrailingBytes},
        {"projectile number 0 (stored 0xFFFF)", "subtype 115\n%T\ns16 -1\npair 0 -1\n" + sAt, Fault::None},
        {"projectile number 387 (stored 386)", "subtype 115\n%T\ns16 386\npair 0 -1\n" + sAt, Fault::None},
        {"projectile number 4096 (stored 4095)", "subtype 115\n%T\ns16 4095\npair 0 -1\n" + sAt, Fault::None},
        {"projectile at no one here", "subtype 115\n%T\ns16 5\npair 30583 30583\n" + sAt, Fault::None},
        {"projectile short", "subtype 115\n%T\ns16 5\npair 0 -1\n" + sAt, Fault::Truncated},
    };
    // The rows are read on the client, where the host's pair does map. A row with a sound %T is
    // thus refused for its own fault and not for an unknown target.
    peers.On(peers.Client());
    ExpectRowsRefused(aCases, [&](const std::string& s) { return WithWorldTarget(s, nHostId); });
    // A firing object that does not map is taken; its run finds no one.
    const std::vector<BYTE> aUnknown =
        WrittenFrame("subtype 115\npair 30583 30583\ns16 5\npair 0 -1\n" + sAt, Fault::None);
    // The two pairs of a projectile frame are treated differently. An unknown object to aim at
    // refuses the frame, as in the rows above, while an unknown firing object, the first pair,
    // becomes target -1.
    std::unique_ptr<CMessage> pUnknown = ReadFrame(aUnknown);
    ASSERT_NE(pUnknown, nullptr);
    EXPECT_EQ(pUnknown->m_targetId, -1);
    // Running with target -1 has to end quietly and leave nothing held.
    pUnknown->Run();
    peers.Client().ExpectNoHolds();
}

// The count of hides made by script is kept apart from whether the interface is hidden. The test
// follows both values through a hide, a repeated hide, two restores and a hide that did not come
// from a message.
TEST(CMessage_World, TheInterfaceComesBackOnceForOneHideOnEveryMachine)
{
    CTestPeers peers;
    CShownWorldScreens screens(peers);
    const std::vector<LONG> aActor = peers.AddSharedCreature(peers.Host());
    // The host's script hides the interface: here and on the client.
    EXPECT_EQ(RunAction(peers.On(peers.Host()), aActor[0], MakeAction(CGameAIBase::ACTION_HIDE_INTERFACE)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // The host is pumped first so that its message is on the way when the client's turn comes.
    // With the order reversed, the client would find nothing to run yet.
    peers.Pump(peers.Host());
    peers.Pump(peers.Client());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(screens.Of(i).IsInterfaceHidden());
        EXPECT_EQ(screens.Of(i).m_nInterfaceHides, 1u);
    }
    // A second hide while hidden counts nothing.
    peers.On(peers.Client());
    // Run directly on the client, so the host's screen is not involved. Since the count stays 1, a
    // single restore is enough to bring the interface back.
    CMessageHideInterface(1).Run();
    EXPECT_EQ(screens.Of(1).m_nInterfaceHides, 1u);
    // Two restores: the first brings it back, the second finds nothing to undo.
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(RunAction(peers.On(peers.Host()), aActor[0], MakeAction(CGameAIBase::ACTION_SHOW_INTERFACE)),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        peers.Pump(peers.Host());
        peers.Pump(peers.Client());
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(screens.Of(i).IsInterfaceHidden());
        EXPECT_EQ(screens.Of(i).m_nInterfaceHides, 0u);
    }
    // Hidden by the clock, not by a script: a restore by message leaves it hidden.
    screens.Of(1).HideInterface();
    peers.On(peers.Client());
    CMessageHideInterface(0).Run();
    EXPECT_TRUE(screens.Of(1).IsInterfaceHidden());
}

// The second and third arguments are the strengths in x and y, and the last is the force flag. The
// viewport keeps strengths times 1024, so 8 is stored as 8192.
TEST(CMessage_World, AShakeWithoutForceLeavesARunningShakeAlone)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    // A reference into the area, which the world keeps. It stays usable below, even after the
    // game's visible area is set to null.
    COrvanith& viewport = pArea->m_cViewport;
    CMessageScreenShake(10, 8, 0, 0).Run();
    ASSERT_TRUE(viewport.m_bShaking);
    EXPECT_EQ(viewport.m_nShakeX, 8 * 1024);
    // Weaker and without force: the running shake stays as it was.
    CMessageScreenShake(10, 2, 2, 0).Run();
    EXPECT_EQ(viewport.m_nShakeX, 8 * 1024);
    EXPECT_EQ(viewport.m_nShakeY, 0);
    // With force it replaces it.
    CMessageScreenShake(10, 2, 3, 1).Run();
    EXPECT_EQ(viewport.m_nShakeX, 2 * 1024);
    EXPECT_EQ(viewport.m_nShakeY, 3 * 1024);
    // The option off: nothing shakes, forced or not.
    viewport.m_bShaking = FALSE;
    world.Game().m_cOptions.m_bAllScreenShake = 0;
    CMessageScreenShake(10, 5, 5, 1).Run();
    EXPECT_FALSE(viewport.m_bShaking);
    // Without a visible area there is nothing to shake.
    world.Game().m_cOptions.m_bAllScreenShake = 1;
    world.Game().m_pVisibleArea = nullptr;
    CMessageScreenShake(10, 5, 5, 1).Run();
    EXPECT_FALSE(viewport.m_bShaking);
}

// A static is hidden here while FLAG_FROZEN is set; FLAG_ON stays set in both states. Showing
// clears FLAG_FROZEN and hiding sets it again.
TEST(CMessage_World, ShownTurnsAHiddenStaticOnAndLeavesACreatureAlone)
{
    CTestPeers peers;
    peers.AddSharedCreature(peers.Host());
    // The pair holds the host's id first and the client's second. The frame is made with the
    // first, and the client's static is looked up with the second.
    const auto statics = peers.AddSharedObject<CGameStatic>([] { return new CGameStatic; });
    const LONG nCreatureOnClient = peers.AddSharedCreature(peers.Host())[1];
    CTestWorld& client = peers.On(peers.Client());
    CGameStatic* pStatic = client.Get<CGameStatic>(statics.second);
    // The client's copy alone is changed, so the result below must come from the frame and not
    // from a state both machines share.
    pStatic->m_dwFlags = CGameStatic::FLAG_ON | CGameStatic::FLAG_FROZEN;
    // The host's frame, as the client's receive step takes it.
    peers.On(peers.Host());
    CMessageSetStaticFlag shown(1, statics.first, statics.first);
    const std::vector<BYTE> aFrame = MarshalFrame(shown);
    peers.On(client);
    // The frame is run within this call; the flags are checked next without a pump.
    client.App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(pStatic->m_dwFlags, CGameStatic::FLAG_ON);
    // The same on a creature touches nothing and holds nothing.
    CMessageSetStaticFlag(0, nCreatureOnClient, nCreatureOnClient).Run();
    EXPECT_EQ(client.Creature(nCreatureOnClient)->GetObjectType(), CGameObject::TYPE_SPRITE);
    // The opposite value on the real static, which shows that 0 does have an effect where the type
    // fits.
    CMessageSetStaticFlag(0, statics.second, statics.second).Run();
    EXPECT_EQ(pStatic->m_dwFlags, CGameStatic::FLAG_ON | CGameStatic::FLAG_FROZEN);
    client.ExpectNoHolds();
}

// The sender must make its own projectile as well as send the message, and make it once. A count
// of 2 on the host would mean it had also run a copy of its own message.
TEST(CMessage_World, AProjectileAtAPointIsMadeOnEveryMachineTheSendersToo)
{
    CTestPeers peers;
    const std::vector<LONG> aCaster = peers.AddSharedCreature(peers.Host());
    CTestWorld& host = peers.On(peers.Host());
    // Aimed at no object (-1), so the point is the aim. The dispatcher takes over the message made
    // with new.
    host.App().m_cMessageDispatcher.QueueMessage(
        new CMessageFireProjectileAt(211, -1, POINT{300, 200}, 0, aCaster[0], aCaster[0]), FALSE);
    peers.Pump(host);
    peers.Pump(peers.Client());
    for (CTestWorld* pWorld : peers.Worlds()) {
        // The count looks objects up by id, so each world has to be the current one before its
        // area is walked.
        peers.On(*pWorld);
        EXPECT_EQ(CountWorldProjectiles(*pWorld, pWorld->Game().m_apArea[0]), 1);
    }
    // From the client, for a caster it does not control: the host refuses it.
    CTestWorld& client = peers.On(peers.Client());
    // Uses the client's own id for the caster. The host can thus match the object, and the refusal
    // is about who controls it.
    client.App().m_cMessageDispatcher.QueueMessage(
        new CMessageFireProjectileAt(211, -1, POINT{300, 200}, 0, aCaster[1], aCaster[1]), FALSE);
    peers.Pump(client);
    // Read after the client has sent and before the host receives, so the difference of 1 belongs
    // to this frame.
    const DWORD nRefused = host.App().m_cMessageDispatcher.GetRefusedCount();
    peers.Pump(host);
    EXPECT_EQ(host.App().m_cMessageDispatcher.GetRefusedCount(), nRefused + 1);
    peers.On(host);
    // Still the one projectile from the first part; the refused frame added none.
    EXPECT_EQ(CountWorldProjectiles(host, host.Game().m_apArea[0]), 1);
}

// The frames for flags, chances and explored hold no target, so the client has to pick the area
// itself. A second area with other values shows whether a wrong one was picked.
TEST(CMessage_World, AreaValuesFromAPeerReachOnlyTheVisibleArea)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    CGameArea* pOther = world.AddArea("AR0200");
    CGameArea* pVisible = world.AddArea("AR0100", 2000, 1500, true);
    // Object id 0 stands in the other area: it must not be the way the frame goes.
    const LONG nFirst = world.AddCreature(pOther, {100, 100});
    // Guards the setup: if the upper half of the id were not 0, the creature would not stand where
    // a mistaken lookup of 0 ends up, and the test would prove nothing.
    ASSERT_EQ(nFirst & 0xFFFF0000, 0);
    pOther->m_header.m_areaType = 0x1;
    pOther->SetRestEncounterChance(5, 6);
    for (const std::string& sFrame : {std::string("subtype 109\nu16 0x40\n"), std::string("subtype 110\ns16 30\ns16 60\n")})
        ReadFrame(WrittenFrame(sFrame))->Run();
    EXPECT_EQ(pVisible->m_header.m_areaType, 0x40);
    // The type is kept in the area's header and in its viewport, and both must follow the message.
    EXPECT_EQ(pVisible->m_cViewport.m_nAreaType, 0x40);
    // FALSE asks for the first of the two chances in the frame and TRUE for the second, so swapped
    // values would show as 60 and 30.
    EXPECT_EQ(pVisible->GetRestEncounterChance(FALSE), 30);
    EXPECT_EQ(pVisible->GetRestEncounterChance(TRUE), 60);
    EXPECT_EQ(pOther->m_header.m_areaType, 0x1);
    EXPECT_EQ(pOther->GetRestEncounterChance(FALSE), 5);
    EXPECT_EQ(pOther->GetRestEncounterChance(TRUE), 6);
    // Explored: every tile of the visible area's map, and of no other.
    ASSERT_GT(pVisible->m_visibility.m_nMapSize, 0);
    ReadFrame(WrittenFrame("subtype 114\nu8 1\n"))->Run();
    // The first and last tiles stand for the whole map, so a fill that stops one short is caught.
    for (LONG i : {(LONG)0, (LONG)(pVisible->m_visibility.m_nMapSize - 1)})
        EXPECT_TRUE(pVisible->m_visibility.IsTileExplored(i));
    EXPECT_FALSE(pOther->m_visibility.IsTileExplored(0));
    ReadFrame(WrittenFrame("subtype 114\nu8 0\n"))->Run();
    EXPECT_FALSE(pVisible->m_visibility.IsTileExplored(0));
    world.ExpectNoHolds();
    // Without a visible area the three do nothing.
    world.Game().m_pVisibleArea = nullptr;
    for (const std::string& sFrame : {std::string("subtype 109\nu16 0x2\n"), std::string("subtype 110\ns16 1\ns16 1\n"),
                                      std::string("subtype 114\nu8 0\n")})
        ReadFrame(WrittenFrame(sFrame))->Run();
    // The type from the earlier frame stays; 0x2 was not written.
    EXPECT_EQ(pVisible->m_header.m_areaType, 0x40);
}

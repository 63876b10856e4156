// The creature-state delta between two machines, and the path, sequence, stop, visibility,
// action-id, view and area-jump frames: the sender's bytes, what a client makes of them, and
// the hostile variants a client refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetCurrentActionId.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageSetPath.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "sarnic/core/CByteReader.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {

// The inventory screen's notice of changed equipment, recorded.
struct CChangeAreaInventoryNotices : CScreenInventory {
    // Keeping each id in call order lets a test compare the exact list, so a second notice or a
    // wrong id shows up as well as a missing one.
    void OnInventoryChanged(LONG nObjectId) override { m_aInventoryChanges.push_back(nObjectId); }
    std::vector<LONG> m_aInventoryChanges;
};

} // namespace

namespace {

using CA = CMessageChangeArea;
// This is the controller's half of the pairs below. A receiver finds its own copy from the
// controlling player plus that player's id for the object.
constexpr LONG CHANGEAREA_HOST = (LONG)CTestWorld::HOST_PLAYER;

// The id has to be the host's own number for the creature, aIds[0] in the tests, even when a
// client reads the frame. Unmarshal turns the pair into the client's number.
std::string ChangeAreaPair(LONG nId)
{
    return "pair " + std::to_string(CHANGEAREA_HOST) + " " + std::to_string(nId) + "\n";
}

// The lines of one group with plain values: area AR0100, path of one cell, icons one.
std::string GroupLines(DWORD dwGroup)
{
    // The widths written here have to agree with CA::GroupSize, because the size test compares the
    // two through aExpected. A field added to a group changes both places.
    switch (dwGroup) {
    case CA::GROUP_AREA: return "resref8 AR0100\n";
    case CA::GROUP_SEQUENCE: return "s16 6\n";
    case CA::GROUP_POSITION: return "s32 100\ns32 100\n";
    case CA::GROUP_FACING: return "s16 3\n";
    case CA::GROUP_GENERAL_STATE: return "u32 0\n";
    // Eight words make the 32 bytes expected of this group.
    case CA::GROUP_STATE_BITS: {
        std::string s;
        for (int i = 0; i < 8; ++i)
            s += "u32 0\n";
        return s;
    }
    // Thirty-two words and one closing byte make 129 bytes, the largest group.
    case CA::GROUP_SKILLS: {
        std::string s;
        for (int i = 0; i < 32; ++i)
            s += "u32 0\n";
        return s + "u8 0\n";
    }
    case CA::GROUP_BASE_302: return "u8 1\n";
    case CA::GROUP_STAT_60: return "u8 2\n";
    case CA::GROUP_OVERLAYS: return "u32 0\n";
    case CA::GROUP_HIT_POINTS: return "s16 10\ns16 12\n";
    case CA::GROUP_BASE_FLAGS: return "u32 0\n";
    case CA::GROUP_ARMOR: return "u32 0\nu32 0\nu32 0\nu32 0\n";
    case CA::GROUP_ALLEGIANCE: return "u8 2\nu8 2\nu8 2\nu8 0\n";
    case CA::GROUP_LEVEL: return "u8 0\ns32 0\n";
    // The count comes first and sets the length: one icon takes 2 + 4 = 6 bytes, and two take 2 +
    // 8 = 10.
    case CA::GROUP_ICONS: return "s16 1\nu32 7\n";
    // The order is cell count, the cells, the step within them, a point as two values, and a byte.
    // With one cell that is 2 + 4 + 2 + 8 + 1 = 17 bytes.
    case CA::GROUP_PATH: return "s16 1\ns32 5000\ns16 0\ns32 -1\ns32 -1\nu8 9\n";
    // A bit that is no group adds no lines, so such a frame has a change word with nothing behind
    // it.
    default: return "";
    }
}

// Builds the script of a whole state frame without going through the sender, so the reader is
// tested against bytes the message class did not write.
std::string ChangeFrame(LONG nTarget, DWORD dwChange)
{
    std::string s = "subtype 57\n" + ChangeAreaPair(nTarget) + "u32 " + std::to_string(dwChange) + "\n";
    // Groups follow FRAME_ORDER and not the value of their bits: the area (0x400) is written first
    // and the path (0x1) last. A reader walking them in any other order would take one group's
    // bytes for another's.
    for (DWORD dwGroup : CA::FRAME_ORDER)
        if ((dwChange & dwGroup) != 0)
            s += GroupLines(dwGroup);
    // The closing byte is the footprint, present whatever groups are sent. Zero means none
    // follows.
    return s + "u8 0\n";
}

// Two machines with a creature the host controls, in AR0100 on both.
struct CDeltaPeers {
    CDeltaPeers()
    {
        // The creature gets a separate id on each machine: aIds[0] is the host's and aIds[1] the
        // client's. Neither may be used to look it up on the other machine.
        aIds = peers.AddSharedCreature(peers.Host(), POINT{200, 200});
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            // The second area has to exist on both machines, since a later frame moves the
            // client's copy into it.
            pWorld->AddArea("AR0200", 2000, 1500);
            pWorld->Creature(aIds[pWorld == &peers.Host() ? 0 : 1])->m_nHitPoints = 10;
        }
        // The loop leaves the client as the current machine, so the host is chosen again for the
        // test that follows.
        peers.On(peers.Host());
    }
    CGameSprite& HostCreature() { return *peers.Host().Creature(aIds[0]); }
    CGameSprite& ClientCreature() { return *peers.Client().Creature(aIds[1]); }
    // The host's next state frame of its creature.
    std::vector<BYTE> Sent()
    {
        peers.On(peers.Host());
        // Marshalling also records what was sent in the creature's m_sentState. Each call
        // therefore gives only the difference from the call before, and a further call with
        // nothing changed gives an empty frame.
        CMessageChangeArea message(&HostCreature(), aIds[0], aIds[0]);
        return MarshalFrame(message);
    }
    static DWORD ChangeWord(const std::vector<BYTE>& aFrame)
    {
        // The word lies behind 3 bytes of header and 8 of pair, at offset 11, and ends at 15. A
        // shorter frame, such as the empty one of an unchanged creature, gives 0.
        return aFrame.size() < 15 ? 0 : CByteReader::U32At(aFrame.data() + 11);
    }
    // The frame run on the client, as the receive step would.
    bool RunOnClient(const std::vector<BYTE>& aFrame)
    {
        // The pair is looked up on the current machine, so the client has to be chosen before
        // Unmarshal and stay chosen through Run.
        peers.On(peers.Client());
        CMessageChangeArea message;
        if (!message.Unmarshal(aFrame.data(), (DWORD)aFrame.size()))
            return false;
        // Run is reached only for a frame that was accepted. MayRunFrom is not asked here, so the
        // sender's right to send is tested separately.
        message.Run();
        return true;
    }
    CTestPeers peers;
    std::vector<LONG> aIds;
};

} // namespace

TEST(CMessageChangeArea, SendsOnlyTheGroupsThatChanged)
{
    CDeltaPeers t;
    // Reset(1): the first frame carries every group and no footprint.
    t.HostCreature().m_sentState.Reset(TRUE);
    std::vector<BYTE> aFrame = t.Sent();
    // The size is checked first because back() below needs at least one byte.
    ASSERT_FALSE(aFrame.empty());
    EXPECT_EQ(CDeltaPeers::ChangeWord(aFrame), 0xFFFFFFFFu);
    EXPECT_EQ(aFrame.back(), 0);
    EXPECT_TRUE(t.Sent().empty()) << "nothing changed since";

    // Walking: its place follows from the path on the other machines.
    t.HostCreature().m_nSequence = 10;
    aFrame = t.Sent();
    EXPECT_EQ(CDeltaPeers::ChangeWord(aFrame), CA::GROUP_PATH | CA::GROUP_POSITION | CA::GROUP_SEQUENCE |
                                                   CA::GROUP_FACING | CA::GROUP_AREA);
    // The move and the turn are left unsent while the sequence is 10. They go out with the next
    // change of sequence.
    t.HostCreature().m_pos = POINT{260, 230};
    t.HostCreature().m_nDirection = 5;
    EXPECT_TRUE(t.Sent().empty());

    // Standing again, the place counts.
    t.HostCreature().m_nSequence = 6;
    // The path is absent now: standing sends where the creature is, not how it got there.
    EXPECT_EQ(CDeltaPeers::ChangeWord(t.Sent()),
              CA::GROUP_SEQUENCE | CA::GROUP_POSITION | CA::GROUP_FACING | CA::GROUP_AREA);
    t.HostCreature().m_nHitPoints = 3;
    EXPECT_EQ(CDeltaPeers::ChangeWord(t.Sent()), CA::GROUP_HIT_POINTS | CA::GROUP_AREA);
    t.HostCreature().m_portraitIcons = {4, 9};
    aFrame = t.Sent();
    EXPECT_EQ(CDeltaPeers::ChangeWord(aFrame), CA::GROUP_ICONS | CA::GROUP_AREA);
    // The fixed 16 bytes are header, pair, change word and footprint. AR0100 adds 1 + 6 and two
    // icons add 2 + 8, 33 in all.
    EXPECT_EQ(aFrame.size(), 16u + (1 + 6) + (2 + 8));
    // Leaving its area, it sends everything next.
    t.HostCreature().m_bDeleteOnRemove = FALSE;
    t.HostCreature().RemoveFromArea();
    EXPECT_EQ(CDeltaPeers::ChangeWord(t.Sent()), 0xFFFFFFFFu);
    t.peers.Host().ExpectNoHolds();
}

TEST(CMessageChangeArea, EachGroupAloneIsSixteenBytesAndItsOwn)
{
    CDeltaPeers t;
    // GroupSize depends on these values for three groups: the name's length, the icon count and
    // the cell count. They match what GroupLines writes, so the same table serves both checks.
    CGameSpriteStateValues values;
    values.sArea = "AR0100";
    values.aIcons = {7};
    values.aPath = {5000};
    // The sizes stand in FRAME_ORDER, one for each group. A new or moved group needs its entry at
    // the same place here.
    const DWORD aExpected[CA::GROUP_COUNT] = {7, 2, 8, 2, 4, 32, 129, 1, 1, 4, 4, 4, 16, 4, 5, 6, 17};
    t.peers.On(t.peers.Client());
    DWORD dwAll = 0;
    for (int i = 0; i < CA::GROUP_COUNT; ++i) {
        const DWORD dwGroup = CA::FRAME_ORDER[i];
        SCOPED_TRACE(dwGroup);
        dwAll |= dwGroup;
        EXPECT_EQ(CA::GroupSize(dwGroup, values), aExpected[i]);
        const std::vector<BYTE> aFrame = WrittenFrame(ChangeFrame(t.aIds[0], dwGroup));
        EXPECT_EQ(aFrame.size(), 16u + aExpected[i]);
        CMessageChangeArea message;
        EXPECT_TRUE(message.Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << message.GetRefusal();
        // The frame named the host's id, and the message now holds the client's.
        EXPECT_EQ(message.m_targetId, t.aIds[1]);
    }
    // The bits are the 17 groups and nothing else.
    EXPECT_EQ(dwAll, CA::GROUPS_KNOWN);
    // With every group present, a single group read at the wrong width would shift all those
    // behind it, which the frames of one group cannot show.
    const std::vector<BYTE> aAll = WrittenFrame(ChangeFrame(t.aIds[0], CA::CHANGE_ALL));
    CMessageChangeArea all;
    EXPECT_TRUE(all.Unmarshal(aAll.data(), (DWORD)aAll.size())) << all.GetRefusal();
}

TEST(CMessageChangeArea, ClientsRefuseFramesThatDoNotAddUp)
{
    CDeltaPeers t;
    const LONG n = t.aIds[0];
    const std::string sHead = "subtype 57\n" + ChangeAreaPair(n);
    struct Case { const char* pszName; std::string sFrame; };
    // Nearly every case is well formed but for one fault, so the refusal comes from the rule it
    // names. Cell 102400 is 320 * 320, one past the last cell, 102399. Three icons need 12 bytes
    // where only 9 are left, footprint included.
    const Case aCases[] = {
        {"negative-count", sHead + "u32 1\ns16 -1\ns16 0\ns32 0\ns32 0\nu8 0\nu8 0\n"},
        {"cell-102400", sHead + "u32 1\ns16 1\ns32 102400\ns16 0\ns32 0\ns32 0\nu8 0\nu8 0\n"},
        {"step-past-count", sHead + "u32 1\ns16 1\ns32 5\ns16 2\ns32 0\ns32 0\nu8 0\nu8 0\n"},
        {"facing-16", sHead + "u32 512\ns16 16\nu8 0\n"},
        {"position far past any area", sHead + "u32 2\ns32 0x7FFFFFFF\ns32 100\nu8 0\n"},
        {"position far before any area", sHead + "u32 2\ns32 100\ns32 -2000000\nu8 0\n"},
        {"sequence past the families", sHead + "u32 256\ns16 18\nu8 0\n"},
        {"sequence-16, which no family has", sHead + "u32 256\ns16 16\nu8 0\n"},
        {"group-truncated", sHead + "u32 2\ns32 5\nu8 0\n"},
        {"icons-past-end", sHead + "u32 32\ns16 3\nu32 1\nu32 2\nu8 0\n"},
        {"long-area-name", sHead + "u32 1024\nu8 9\nu32 0x41414141\nu32 0x41414141\nu8 0x41\nu8 0\n"},
        {"area name with a dot", sHead + "u32 1024\nresref8 A.B\nu8 0\n"},
        {"trailing byte", sHead + "u32 8\ns16 1\ns16 1\nu8 0\nu8 0\n"},
        {"no group", sHead + "u32 0\nu8 0\n"},
        {"a group no machine sends", sHead + "u32 0x20000\nu8 0\n"},
        {"footprint 2", sHead + "u32 8\ns16 1\ns16 1\nu8 2\n"},
        {"unknown target", "subtype 57\npair 9 9\nu32 8\ns16 1\ns16 1\nu8 0\n"},
    };
    t.peers.On(t.peers.Client());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = WrittenFrame(c.sFrame);
        CMessageChangeArea message;
        EXPECT_FALSE(message.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        // A refused frame also has to leave its reason, which the other tests print when a good
        // frame fails.
        EXPECT_NE(message.GetRefusal(), nullptr);
    }
    // Only the creature's controller may send it.
    const std::vector<BYTE> aGood = WrittenFrame(ChangeFrame(n, CA::GROUP_HIT_POINTS));
    // Reading a frame and being allowed to run it are separate questions: this one is well formed
    // for any sender, and only MayRunFrom looks at who sent it.
    CMessageChangeArea good;
    ASSERT_TRUE(good.Unmarshal(aGood.data(), (DWORD)aGood.size()));
    EXPECT_TRUE(good.MayRunFrom(CTestWorld::HOST_PLAYER));
    EXPECT_FALSE(good.MayRunFrom(CTestPeers::SECOND_CLIENT_PLAYER));
}

TEST(CMessageChangeArea, TheClientsCopyFollows)
{
    CDeltaPeers t;
    // Standing, one cell off is left, two cells off is put there.
    struct Case { LONG dx; bool bMoved; };
    // A cell is 16 pixels wide, so 16 is one cell and 32 is two. Small differences are left alone,
    // and the copy stays at x 200 in the first case.
    for (const Case& c : {Case{16, false}, Case{32, true}}) {
        SCOPED_TRACE(c.dx);
        t.peers.On(t.peers.Client());
        // Each round starts from the same place, or the second distance would be measured from
        // where the first left the copy.
        t.ClientCreature().JumpToPoint(200, 200, FALSE);
        // 0x702 is area 0x400, facing 0x200, sequence 0x100 and position 0x2, with their values in
        // FRAME_ORDER.
        const std::string s = "subtype 57\n" + ChangeAreaPair(t.aIds[0]) + "u32 0x702\nresref8 AR0100\ns16 6\ns32 " +
                              std::to_string(200 + c.dx) + "\ns32 200\ns16 4\nu8 0\n";
        ASSERT_TRUE(t.RunOnClient(WrittenFrame(s)));
        EXPECT_EQ(t.ClientCreature().m_pos.x == 200 + c.dx, c.bMoved);
        // The facing is taken in both cases, also where the place is not.
        EXPECT_EQ(t.ClientCreature().m_nNewDirection, 4);
    }

    // A walk two cells off takes the carried path, and the footsteps of the ground there.
    t.peers.On(t.peers.Client());
    // Any value but 0 will do here: it shows that the frame resets the step.
    t.ClientCreature().m_nFootstepStep = 5;
    // Cells count rows from the bottom of a grid of 320 by 320. Column 30 in row 20 is 299 * 320 +
    // 30 = 95710, and its centre is 30 * 16 + 8 = 488 by 20 * 12 + 6 = 246, the point the frame
    // carries.
    const LONG nEndCell = (319 - 20) * 320 + 30;
    ASSERT_TRUE(t.RunOnClient(WrittenFrame("subtype 57\n" + ChangeAreaPair(t.aIds[0]) +
                                           "u32 0x703\nresref8 AR0100\ns16 10\ns32 300\ns32 200\ns16 4\ns16 1\ns32 " +
                                           std::to_string(nEndCell) + "\ns16 0\ns32 488\ns32 246\nu8 8\nu8 0\n")));
    ASSERT_NE(t.ClientCreature().m_pPath, nullptr);
    // The copy stood at x 232 after the last case, 68 pixels or over four cells away, so it is
    // placed at 300 as well as given the path.
    EXPECT_EQ(t.ClientCreature().m_pos.x, 300);
    EXPECT_EQ(t.ClientCreature().m_nFootstepStep, 0u) << "its footsteps chosen anew";
    // The path is dropped so that the area changes below start from a creature that is not
    // walking.
    t.ClientCreature().ClearPath();

    // The area alone moves the copy into that area.
    ASSERT_TRUE(t.RunOnClient(WrittenFrame("subtype 57\n" + ChangeAreaPair(t.aIds[0]) + "u32 0x400\nresref8 AR0200\nu8 0\n")));
    ASSERT_NE(t.ClientCreature().GetArea(), nullptr);
    EXPECT_EQ(t.ClientCreature().GetArea()->m_resRef, CResRef("AR0200"));

    // "NO_AREA" takes it out of every area; the copy is kept.
    ASSERT_TRUE(t.RunOnClient(WrittenFrame("subtype 57\n" + ChangeAreaPair(t.aIds[0]) + "u32 0x400\nresref8 NO_AREA\nu8 0\n")));
    // The copy is still found by its id here, although no area holds it.
    EXPECT_EQ(t.ClientCreature().GetArea(), nullptr);

    // Out of every area, a character of gender 2, race 4 and class 10 takes its figure.
    CAIObjectType type(t.ClientCreature().GetAIType());
    type.m_nGender = 2;
    type.m_nRace = 4;
    type.m_nClass = 10;
    t.ClientCreature().SetAIType(type, FALSE);
    ASSERT_TRUE(t.RunOnClient(WrittenFrame("subtype 57\n" + ChangeAreaPair(t.aIds[0]) + "u32 0x400\nresref8 AR0100\nu8 0\n")));
    EXPECT_EQ(t.ClientCreature().m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), 0x6212);
    EXPECT_NE(t.ClientCreature().GetArea(), nullptr);
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessageChangeArea, IsForAreaTakesTheNameOrNoArea)
{
    struct Case { const char* pszCarried; const char* pszEntered; BOOL bFor; };
    // Case does not matter in the comparison. An empty name differs from NO_AREA: it fits no area,
    // where NO_AREA fits whichever is entered.
    const Case aCases[] = {
        {"AR0100", "AR0100", TRUE}, {"AR0100", "ar0100", TRUE}, {"NO_AREA", "AR0300", TRUE},
        {"AR0100", "AR0200", FALSE}, {"", "AR0100", FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszCarried);
        CMessageChangeArea message;
        message.m_state.sArea = c.pszCarried;
        EXPECT_EQ(message.IsForArea(c.pszEntered), c.bFor);
    }
}

TEST(CMessageChangeArea, MovementFramesAreTheWritersBytes)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host());
    const LONG nHost = aCreature[0];
    struct Case {
        const char* pszName;
        std::function<CMessage*(LONG)> make;
        std::string sFrame;
        size_t nLength;
    };
    // The second case's lambda captures these cells by reference, so they have to outlive aCases.
    const LONG aCells[] = {5000, 5001};
    // Lengths count 3 bytes of header and 8 of pair, 11 for a message without a body such as set
    // idle. Jump to area adds 1 + 6 for the name and 8 for the point, 26 in all.
    const Case aCases[] = {
        {"path of no cells", [](LONG t) { return new CMessageSetPath(t, t, 7, nullptr, 0, 1, POINT{3, 4}); },
         "subtype 49\n" + ChangeAreaPair(nHost) + "resref8 AR0100\ns32 7\ns16 0\ns16 0\ns32 3\ns32 4\n", 28 + 6},
        {"path of two cells",
         [&](LONG t) { return new CMessageSetPath(t, t, 7, aCells, 2, 1, POINT{3, 4}); },
         "subtype 49\n" + ChangeAreaPair(nHost) + "resref8 AR0100\ns32 7\ns16 2\ns16 1\ns32 3\ns32 4\ns32 5000\ns32 5001\n",
         28 + 6 + 8},
        {"attack sequence", [](LONG t) { return new CMessageSetAttackSequence(11, t, t); },
         "subtype 50\n" + ChangeAreaPair(nHost) + "u8 11\n", 12},
        {"set idle", [](LONG t) { return new CMessageSetIdle(t, t); }, "subtype 60\n" + ChangeAreaPair(nHost), 11},
        {"visibility", [](LONG t) { return new CMessageSetVisibility(1, t, t); },
         "subtype 66\n" + ChangeAreaPair(nHost) + "u8 1\n", 12},
        {"current action id", [](LONG t) { return new CMessageSetCurrentActionId(176, t, t); },
         "subtype 71\n" + ChangeAreaPair(nHost) + "s16 176\n", 13},
        {"jump to area", [](LONG t) { return new CMessageJumpToArea(CResRef("AR0200"), POINT{5, -6}, t, t); },
         "subtype 72\n" + ChangeAreaPair(nHost) + "resref8 AR0200\ns32 5\ns32 -6\n", 26},
        {"load area", [](LONG t) { return new CMessageLoadArea(CResRef("AR0100"), 1, 2, 3, 4, 5, t, t); },
         "subtype 59\n" + ChangeAreaPair(nHost) + "resref8 AR0100\ns32 1\ns32 2\ns32 3\ns32 4\nu8 5\n", 35},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The message is made and marshalled with the host current, since its ids are the host's.
        // Reading then needs the client.
        peers.On(peers.Host());
        std::unique_ptr<CMessage> pSent(c.make(nHost));
        const std::vector<BYTE> aFrame = SentFrameOf(*pSent, c.nLength, c.sFrame);
        peers.On(peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_targetId, aCreature[1]);
        // Written again by the client, the bytes are the same: its own id goes back to the host's
        // pair and does not leak into the frame.
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    // Hostile variants.
    const std::string sPath = "subtype 49\n" + ChangeAreaPair(nHost) + "resref8 AR0100\ns32 7\n";
    // The path cases break one rule each: a negative count, two cells promised and one sent, a
    // cell past 102399, and step 2 of a path with one cell. The rest cover names, a surplus byte,
    // attack sequences of 16 and more, and a pair nobody holds.
    const std::string aBad[] = {
        sPath + "s16 -1\ns16 0\ns32 0\ns32 0\n",
        sPath + "s16 2\ns16 0\ns32 0\ns32 0\ns32 1\n",
        sPath + "s16 1\ns16 0\ns32 0\ns32 0\ns32 102400\n",
        sPath + "s16 1\ns16 2\ns32 0\ns32 0\ns32 1\n",
        "subtype 49\n" + ChangeAreaPair(nHost) + "resref8 A.B\ns32 7\ns16 0\ns16 0\ns32 0\ns32 0\n",
        "subtype 72\n" + ChangeAreaPair(nHost) + "u8 9\nu32 0x41414141\nu32 0x41414141\nu8 0x41\ns32 0\ns32 0\n",
        "subtype 71\n" + ChangeAreaPair(nHost) + "s16 1\nu8 0\n",
        "subtype 50\n" + ChangeAreaPair(nHost) + "u8 16\n",
        "subtype 50\n" + ChangeAreaPair(nHost) + "u8 200\n",
        "subtype 59\npair 9 9\nresref8 AR0100\ns32 1\ns32 2\ns32 3\ns32 4\nu8 5\n",
    };
    peers.On(peers.Client());
    for (const std::string& s : aBad) {
        SCOPED_TRACE(s);
        const std::vector<BYTE> aFrame = WrittenFrame(s);
        // The third byte is the subtype, behind 0xFF and 'C'. The factory picks the class from it,
        // as ReadFrame's callers rely on for good frames.
        std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
        EXPECT_FALSE(pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    }
}

TEST(CMessageChangeArea, ReceivedPathsAndSequences)
{
    CTestPeers peers;
    const std::vector<LONG> aCreature = peers.AddSharedCreature(peers.Host(), POINT{40, 3840 - 30});
    CTestWorld& client = peers.On(peers.Client());
    // A tall area: start cell 0 is (0, 319), pixel (0, 3828).
    client.Game().m_apArea[0]->m_nHeight = 3840;
    CGameSprite& sprite = *client.Creature(aCreature[1]);
    sprite.m_nHitPoints = 5;
    // 20 / 16 gives column 1 and 3834 / 12 gives row 319.
    sprite.JumpToPoint(20, 3828 + 6, FALSE); // one cell right of cell (0, 319)
    std::vector<BYTE> aFrame =
        WrittenFrame("subtype 49\n" + ChangeAreaPair(aCreature[0]) + "resref8 AR0100\ns32 0\ns16 0\ns16 0\ns32 0\ns32 0\n");
    CMessageSetPath path;
    ASSERT_TRUE(path.Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << path.GetRefusal();
    path.Run();
    // A path without cells still carries its start cell. The creature is put on that cell's
    // corner, not its centre, and is left with no path to walk.
    EXPECT_EQ(sprite.m_pos.x, 0);
    EXPECT_EQ(sprite.m_pos.y, 3828);
    EXPECT_EQ(sprite.m_pPath, nullptr);
    EXPECT_EQ(sprite.m_nPathIndex, 0);

    // Visibility off for a creature in no area changes nothing.
    CMessageSetVisibility off(0, aCreature[1], aCreature[1]);
    // The creature is used again after its removal, so the removal must not delete it.
    sprite.m_bDeleteOnRemove = FALSE;
    sprite.RemoveFromArea();
    off.Run();
    EXPECT_EQ(sprite.GetArea(), nullptr);
    client.ExpectNoHolds();
}

TEST(CMessageChangeArea, AttackSequencesAreCheckedExceptForOneFamily)
{
    struct Case { WORD nAnimation; SHORT nShown; };
    // With no weapon in hand, figure 0x6212 falls back to sequence 6, the standing one used above,
    // while 0xEC0B ends on 0.
    for (const Case& c : {Case{0xEC0B, 0}, Case{0x6212, 6}}) {
        SCOPED_TRACE(c.nAnimation);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100");
        const LONG nId = world.AddCreature(pArea, POINT{100, 100});
        CGameSprite& sprite = *world.Creature(nId);
        sprite.m_animation.reset(new CGameAnimationType(c.nAnimation));
        // The item is held aside while its slot is empty and put back before the world goes,
        // because nothing else here keeps the pointer.
        CItem* pWeapon = sprite.m_equipment.m_items[sprite.m_equipment.m_selectedWeapon];
        sprite.m_equipment.m_items[sprite.m_equipment.m_selectedWeapon] = nullptr; // nothing to swing
        CMessageSetAttackSequence message(CGameAnimationType::SEQ_ATTACK, nId, nId);
        message.Run();
        EXPECT_EQ(sprite.m_nAttackSequence, c.nShown);
        // The state is marked for sending again in both cases, whether or not the sequence was
        // replaced.
        EXPECT_TRUE(sprite.m_bResendState);
        sprite.m_equipment.m_items[sprite.m_equipment.m_selectedWeapon] = pWeapon;
        world.ExpectNoHolds();
    }
}

TEST(CMessageChangeArea, LostStatesEndOnTheCopyWhoseNameItsAreaKnows)
{
    CDeltaPeers t;
    t.peers.On(t.peers.Client());
    CGameSprite& copy = t.ClientCreature();
    // The copy needs states of its own to lose. State 63 is bit 31 of word 1, since 63 / 32 is 1
    // and 63 % 32 is 31.
    copy.m_nMirrorImages = 3;
    copy.m_derivedStats.m_spellStates[63 / 32] |= 1u << (63 % 32);
    copy.m_derivedStats.m_spellStates[0] |= 1u << 18;
    copy.m_derivedStats.SetStat(88, 2);
    strncpy(copy.GetScriptName(), "Bandit", CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    // An inventory screen up on the client hears of the change.
    CChangeAreaInventoryNotices inventory;
    t.peers.Client().App().SelectEngine(&inventory);
    // 0x8400 is the state bits, 0x8000, with the area. The 32 zero bytes are the same as eight
    // zero words, and they say that no state is on any more.
    std::string s = "subtype 57\n" + ChangeAreaPair(t.aIds[0]) + "u32 0x8400\nresref8 AR0100\n";
    for (int i = 0; i < 32; ++i)
        s += "u8 0\n";
    s += "u8 0\n";
    ASSERT_TRUE(t.RunOnClient(WrittenFrame(s)));
    EXPECT_EQ(copy.m_nMirrorImages, 0);
    EXPECT_EQ(copy.m_derivedStats.m_spellStates[63 / 32] & (1u << (63 % 32)), 0u);
    EXPECT_EQ(copy.m_derivedStats.GetStat(88), 0) << "the colour state ended";
    // One frame gives exactly one notice, and it names the copy by the client's id.
    EXPECT_EQ(inventory.m_aInventoryChanges, std::vector<LONG>{copy.GetId()});
    // The screen is a local object that goes before the peers do, so the application must stop
    // pointing to it first.
    t.peers.Client().App().m_pActiveEngine = nullptr;
    ASSERT_NE(copy.GetArea(), nullptr);
    CVariable* pEntry = copy.GetArea()->GetObjectNameTable()->Find("Bandit");
    ASSERT_NE(pEntry, nullptr);
    // The name leads to the client's own id, since the table belongs to the client's area.
    EXPECT_EQ(pEntry->m_intValue, copy.GetId());
    t.peers.Client().ExpectNoHolds();
}

// The messages that keep one creature's looks, items, walk, projectiles and facing the same
// on every machine: their frames are the writer's bytes, hostile frames are refused, and a
// received frame changes the copy on the second machine as it should.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddCasterRecord.h"
#include "Tarsen/messages/CMessageApplyColors.h"
#include "Tarsen/messages/CMessageApplyDeath.h"
#include "Tarsen/messages/CMessageChangeAnimation.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessageGiveItem.h"
#include "Tarsen/messages/CMessageSetColorIndices.h"
#include "Tarsen/messages/CMessageSetColors.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"
#include "Tarsen/messages/CMessageSetFaceTarget.h"
#include "Tarsen/messages/CMessageSetIdleDelay.h"
#include "Tarsen/messages/CMessageSetPetrified.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/messages/CMessageSetUpdateRate.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "support/ColorRecordingAnimation.h"
#include "support/RecordingEffect.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {

// The inventory screen's notice of changed equipment, recorded.
struct CCreatureInventoryNotices : CScreenInventory {
    // Keeps one entry for each notice, repeats included, so a test can check how often the screen
    // was told as well as for which object.
    void OnInventoryChanged(LONG nObjectId) override { m_aInventoryChanges.push_back(nObjectId); }
    std::vector<LONG> m_aInventoryChanges;
};

} // namespace

namespace {

// The lines of an item dropped to the ground (string reference 10959) queued on the world.
size_t CountDroppedLines(const CTestWorld& world)
{
    size_t nCount = 0;
    // rfind at position 0 is a prefix test, and the bool adds 0 or 1. The space after the class
    // name keeps out classes whose names merely begin the same, and the spaces round the number
    // keep out a longer one such as 109590.
    for (const std::string& sMessage : world.Messages())
        nCount += sMessage.rfind("CMessageDisplayTextRef ", 0) == 0 && sMessage.find(" text 10959 ") != std::string::npos;
    return nCount;
}
namespace CreatureMessageTests {

constexpr LONG CREATURE_HOST = (LONG)CTestWorld::HOST_PLAYER;

// The pair names a creature by its host's player and the host's object id, so callers pass aIds[0]
// even for a frame that the client will read. A client id here would name some other object or
// none.
std::string CreaturePair(LONG nTarget)
{
    return "pair " + std::to_string(CREATURE_HOST) + " " + std::to_string(nTarget) + "\n";
}

// Records every colour call in order, the clearing of every effect as "clear" among them.
class CCreatureRecordingAnimation : public CColorRecordingAnimation {
public:
    // Goes into the same list as the colour calls, so that a test can also check that the clearing
    // comes after the colours are laid.
    void ClearColorEffectsAll() override { m_aCalls.push_back("clear"); }
};

// A host creature and its copy on the client; frames go either way through the receive step.
struct CCreaturePeers {
    CTestPeers peers;
    // [0] is the creature's id on the host and [1] its copy's id on the client. Each machine knows
    // the creature by its own id, so a message takes the id of the machine it is made or run on.
    std::vector<LONG> aIds;
    // Both sprites belong to the worlds inside peers; these pointers only borrow them.
    CGameSprite* pHost = nullptr;
    CGameSprite* pClient = nullptr;

    CCreaturePeers()
    {
        aIds = peers.AddSharedCreature(peers.Host());
        pHost = peers.Host().Creature(aIds[0]);
        pClient = peers.Client().Creature(aIds[1]);
    }
    CTestWorld& World(bool bHost) { return bHost ? peers.Host() : peers.Client(); }
    CGameSprite* Sprite(bool bHost) { return bHost ? pHost : pClient; }
    LONG Id(bool bHost) { return bHost ? aIds[0] : aIds[1]; }

    // The frame run on the machine as one received from the player.
    void Receive(bool bOnHost, const std::vector<BYTE>& aFrame, const char* pszSender)
    {
        CTestWorld& world = World(bOnHost);
        // The receiving machine has to be the current one before the frame comes in, because the
        // frame's pair is looked up among that machine's objects.
        peers.On(world);
        world.App().m_cMessageDispatcher.ReceiveFrame(world.Network().FindPlayerLocationByName(pszSender, TRUE),
                                                      aFrame.data(), (DWORD)aFrame.size());
        // Pumping before the return lets a caller check the creature straight after Receive or
        // Send.
        peers.Pump(world);
    }
    // A message made on one machine for its creature, marshalled there and run on the other.
    void Send(bool bFromHost, CMessage& message)
    {
        // The message holds the sender's own object id, so it must be marshalled while the sender
        // is current. Only there does that id turn into the right pair.
        peers.On(World(bFromHost));
        const std::vector<BYTE> aFrame = MarshalFrame(message);
        // An empty frame is what MarshalFrame gives for a creature that cannot be had. The fatal
        // assertion leaves only this method; the calling test carries on with its next line.
        ASSERT_FALSE(aFrame.empty());
        Receive(!bFromHost, aFrame, bFromHost ? "Host" : "Client");
    }
    CCreatureRecordingAnimation* GiveAnimation(bool bHost)
    {
        CCreatureRecordingAnimation* pAnimation = new CCreatureRecordingAnimation;
        // The sprite owns the animation from here on. The returned pointer dangles as soon as
        // m_animation is reset or replaced.
        Sprite(bHost)->m_animation.reset(pAnimation);
        return pAnimation;
    }
};

void SetColors(CGameSprite* pSprite, BYTE nFirst)
{
    // The eight colours are consecutive bytes from COLORS. A first value of 20 stores 20 to 27, so
    // each slot holds a different value and a mix-up between slots shows.
    for (BYTE i = 0; i < 8; ++i)
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + i, (BYTE)(nFirst + i));
}

// The projectile of the type in the area's front list; null when there is none.
CProjectile* FindProjectile(CTestWorld& world, CGameArea* pArea, WORD nType)
{
    // The walk goes on to the end of the list, so when several projectiles of the type are there
    // the last one in list order is returned.
    CProjectile* pLast = nullptr;
    if (pArea == nullptr)
        return nullptr;
    pArea->SortVertLists();
    CPtrList& list = pArea->GetVertList(CGameObject::LIST_FRONT);
    // The list holds object ids stored as pointers, hence the cast through intptr_t back to LONG.
    // GetNext moves pos on, which is why the loop has no step of its own. An id that gives no
    // CProjectile is passed over.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (CProjectile* p = world.Get<CProjectile>((LONG)reinterpret_cast<intptr_t>(list.GetNext(pos)));
            p != nullptr && p->m_projectileType == nType)
            pLast = p;
    return pLast;
}

} // namespace CreatureMessageTests
} // namespace

using namespace CreatureMessageTests;

TEST(CMessage_Creature, FramesAreTheWritersBytes)
{
    CCreaturePeers t;
    const LONG nId = t.aIds[0];
    t.peers.On(t.peers.Host());
    // The five numbers all differ, so two fields written in the wrong order would change the
    // frame. The flags 0x5 already contain bit 1, which a new item gets anyway, so they are
    // written as 5.
    CItem sword(CResRef("SWORD"), 3, 0, 1, 2, 0x5);
    CItem named(CResRef("LONGNAME"), 0, 0, 0, 0, 0);
    const BYTE aColors[7] = {1, 2, 3, 4, 5, 6, 7};
    // This message is never marshalled itself; it only holds the lists that the filled case 11
    // copies. Two ranges of two bytes give the length 4. The one effect gives 8: kind, range, four
    // bytes of colour, one more value and a closing 0.
    CMessageSetColors colors;
    colors.m_targetId = colors.m_sourceId = nId;
    colors.m_ranges.AddTail(CColorRange{255, 9});
    colors.m_ranges.AddTail(CColorRange{2, 4});
    colors.m_effects.AddTail(CColorEffect{1, 3, 0x00112233, 1});
    struct Case {
        const char* pszName;
        // A factory rather than a finished message, so that each message is made inside the loop,
        // after the host has become the current machine.
        std::function<std::unique_ptr<CMessage>()> make;
        std::string sBody;
        // The whole frame's length. A message without a body takes 11 bytes, as case 10 shows, and
        // the body comes on top. For case 2 that is 11 + 1 for the name's length + 5 letters +
        // four words + one double word = 29, written as 24 + 5.
        size_t nBytes;
    };
    const Case aCases[] = {
        {"2", [&] { return std::make_unique<CMessageGiveItem>(sword, nId, nId); },
         "resref8 SWORD\nu16 3\nu16 0\nu16 1\nu16 2\nu32 5\n", 24 + 5},
        {"2, eight characters", [&] { return std::make_unique<CMessageGiveItem>(named, nId, nId); },
         "resref8 LONGNAME\nu16 0\nu16 0\nu16 0\nu16 0\nu32 1\n", 24 + 8}, // a new item is identified
        {"3", [&] { return std::make_unique<CMessageChangeAnimation>(0x6000, nId, nId); }, "u16 0x6000\n", 13},
        {"9", [&] { return std::make_unique<CMessageSetColorIndices>(aColors, nId, nId); },
         "u8 1\nu8 2\nu8 3\nu8 4\nu8 5\nu8 6\nu8 7\n", 18},
        {"10", [&] { return std::make_unique<CMessageApplyColors>(nId, nId); }, "", 11},
        {"11, empty", [&] { return std::make_unique<CMessageSetColors>(nullptr, nId, nId); }, "s32 0\ns32 0\n", 19},
        {"11", [&] {
             // A null source gives empty lists, as in the case before, so the two lists can be
             // filled in by hand.
             auto p = std::make_unique<CMessageSetColors>(nullptr, nId, nId);
             p->m_ranges = colors.m_ranges;
             p->m_effects = colors.m_effects;
             return p;
         },
         "s32 4\nu8 255\nu8 9\nu8 2\nu8 4\ns32 8\nu8 1\nu8 3\nu32 0x00112233\nu8 1\nu8 0\n", 19 + 4 + 8},
        {"20", [&] { return std::make_unique<CMessageSetSequence>(nId, nId); }, "", 11},
        {"26", [&] { return std::make_unique<CMessageFireProjectile>(303, -1, POINT{300, 200}, 30, nId, 77, 2); },
         "s16 304\npair 0 -1\ns32 300\ns32 200\ns32 30\ns32 77\nu8 2\n", 38},
        {"26 at the creature", [&] {
             // The projectile type travels one higher than it is given: 303 in the case before is
             // written as 304, and 9 here as 10. The last argument is left out and is written as
             // 0.
             return std::make_unique<CMessageFireProjectile>(9, nId, POINT{-5, 7}, 0, nId, 0);
         },
         "s16 10\n" + CreaturePair(nId) + "s32 -5\ns32 7\ns32 0\ns32 0\nu8 0\n", 38},
        {"38", [&] { return std::make_unique<CMessageSetUpdateRate>(3, nId, nId); }, "u8 3\n", 12},
        {"39", [&] { return std::make_unique<CMessageSetIdleDelay>(75, nId, nId); }, "s16 75\n", 13},
        {"40", [&] { return std::make_unique<CMessageSetFaceTarget>(150, nId, nId, nId); },
         "s32 150\n" + CreaturePair(nId), 23},
        {"40, none", [&] { return std::make_unique<CMessageSetFaceTarget>(0, -1, nId, nId); }, "s32 0\npair 0 -1\n", 23},
        {"41", [&] { return std::make_unique<CMessageFacePoint>(-3, 400, nId, nId); }, "s32 -3\ns32 400\n", 19},
        {"54", [&] { return std::make_unique<CMessageApplyDeath>(-2, nId, nId); }, "s32 -2\n", 15},
        {"56", [&] { return std::make_unique<CMessageSetPetrified>(1, nId, nId); }, "u8 1\n", 12},
        {"67", [&] { return std::make_unique<CMessageSetEffectCount>(23, 5, nId, nId); }, "u8 23\nu8 5\n", 13},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each turn ends on the client, so the host has to be made current again before the next
        // message is made from the host's id.
        t.peers.On(t.peers.Host());
        std::unique_ptr<CMessage> pMessage = c.make();
        const std::vector<BYTE> aFrame = MarshalFrame(*pMessage);
        EXPECT_EQ(aFrame, WrittenFrame("subtype " + std::to_string(pMessage->GetMsgSubType()) + "\n" + CreaturePair(nId) +
                                       c.sBody));
        EXPECT_EQ(aFrame.size(), c.nBytes);
        // Read on the client it names the copy and writes the same bytes there.
        t.peers.On(t.peers.Client());
        std::unique_ptr<CMessage> pBack = ReadFrame(aFrame);
        ASSERT_NE(pBack, nullptr);
        // The frame carries the host's id, and reading it must turn that into the client's own id
        // for the copy.
        EXPECT_EQ(pBack->m_targetId, t.aIds[1]);
        // Marshalling on the client has to turn the copy's id back into the host's pair. If it
        // wrote the client's id, these bytes would differ.
        EXPECT_EQ(MarshalFrame(*pBack), aFrame);
    }
    // Nothing goes out for a creature that cannot be had.
    t.peers.On(t.peers.Host());
    // No object has this id, so there is no pair to write and the frame comes out empty.
    CMessageSetSequence gone(0x7FFF0001, 0x7FFF0001);
    EXPECT_TRUE(MarshalFrame(gone).empty());
    t.peers.Host().ExpectNoHolds();
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Creature, HostileFramesAreRefused)
{
    CCreaturePeers t;
    using Fault = fixtures::GameMessageFault;
    const std::string sPair = CreaturePair(t.aIds[0]);
    // The part of an item that follows its name: four words and the flags. The rows for message 2
    // share it, so they differ only in the fault applied.
    const std::string sItem = "u16 1\nu16 0\nu16 0\nu16 0\nu32 0\n";
    // Rows with Fault::None are wrong in their own text; the others hold a good frame that the
    // fault then spoils. Message 11 gives its lists in bytes, so 1 is half a range and 4 is half
    // an effect. The length -2 is even, so only a check of the sign stops it. In "ranges past the
    // end" the 4 announced bytes would eat two bytes of the effect length, leaving too few for it.
    // A pair of 0 and -1 means no object and is allowed, while 9 and 9 names one that is not
    // there.
    const std::vector<CRefusedFrameRow> aCases = {
        {"long-resref", "subtype 2\n" + sPair + "resref8 SWORD\n" + sItem, Fault::LongResRef},
        {"bad resref", "subtype 2\n" + sPair + "resref8 SWORD\n" + sItem, Fault::BadResRef},
        {"2 truncated", "subtype 2\n" + sPair + "resref8 SWORD\n" + sItem, Fault::Truncated},
        {"2 unmapped", "subtype 2\n" + sPair + "resref8 SWORD\n" + sItem, Fault::UnmappedPair},
        {"unknown animation", "subtype 3\n" + sPair + "u16 0x1300\n", Fault::None},
        {"3 trailing", "subtype 3\n" + sPair + "u16 0x6000\n", Fault::TrailingBytes},
        {"9 short", "subtype 9\n" + sPair + "u8 1\nu8 2\nu8 3\nu8 4\nu8 5\nu8 6\n", Fault::None},
        {"10 unmapped", "subtype 10\n" + sPair, Fault::UnmappedPair},
        {"odd-range-bytes", "subtype 11\n" + sPair + "s32 1\nu8 2\ns32 0\n", Fault::None},
        {"effect bytes not whole", "subtype 11\n" + sPair + "s32 0\ns32 4\nu32 0\n", Fault::None},
        {"negative range bytes", "subtype 11\n" + sPair + "s32 -2\ns32 0\n", Fault::None},
        {"ranges past the end", "subtype 11\n" + sPair + "s32 4\nu8 2\nu8 3\ns32 0\n", Fault::None},
        {"range 7", "subtype 11\n" + sPair + "s32 2\nu8 7\nu8 3\ns32 0\n", Fault::None},
        {"effect range 9", "subtype 11\n" + sPair + "s32 0\ns32 8\nu8 1\nu8 9\nu32 0\nu8 1\nu8 0\n", Fault::None},
        {"effect kind 4", "subtype 11\n" + sPair + "s32 0\ns32 8\nu8 4\nu8 1\nu32 0\nu8 1\nu8 0\n", Fault::None},
        {"20 trailing", "subtype 20\n" + sPair, Fault::TrailingBytes},
        {"unknown-projectile 0", "subtype 26\n" + sPair + "s16 0\npair 0 -1\ns32 0\ns32 0\ns32 0\ns32 0\nu8 0\n",
         Fault::None},
        {"unknown-projectile 387", "subtype 26\n" + sPair + "s16 387\npair 0 -1\ns32 0\ns32 0\ns32 0\ns32 0\nu8 0\n",
         Fault::None},
        {"unknown-projectile 4096", "subtype 26\n" + sPair + "s16 4096\npair 0 -1\ns32 0\ns32 0\ns32 0\ns32 0\nu8 0\n",
         Fault::None},
        {"26 object unmapped", "subtype 26\n" + sPair + "s16 5\npair 9 9\ns32 0\ns32 0\ns32 0\ns32 0\nu8 0\n",
         Fault::None},
        {"40 object unmapped", "subtype 40\n" + sPair + "s32 1\npair 9 9\n", Fault::None},
        {"41 short", "subtype 41\n" + sPair + "s32 1\n", Fault::None},
        {"nine images", "subtype 67\n" + sPair + "u8 3\nu8 9\n", Fault::None},
    };
    // The rows are read on the client, where the host's pair maps to the copy. A row without the
    // unmapped fault is therefore refused for its own defect and not for its target.
    t.peers.On(t.peers.Client());
    ExpectRowsRefused(aCases);
    // A caster that does not map keeps -1: its Run then fires nothing.
    const std::vector<BYTE> aLenient = WrittenFrame(
        "subtype 26\n" + sPair + "s16 5\npair 0 -1\ns32 0\ns32 0\ns32 0\ns32 0\nu8 0\n", Fault::UnmappedPair);
    // An unmapped target refuses messages 2 and 10 in the rows above, but the projectile message
    // is still read and its target left at -1.
    CMessageFireProjectile lenient;
    ASSERT_TRUE(lenient.Unmarshal(aLenient.data(), (DWORD)aLenient.size())) << lenient.GetRefusal();
    EXPECT_EQ(lenient.m_targetId, -1);
    // The counter is static and shared by all worlds in the process, so only its change since this
    // point says anything.
    const int nCreated = CProjectile::s_nCreated;
    lenient.Run();
    EXPECT_EQ(CProjectile::s_nCreated, nCreated);
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Creature, OnlyTheControllerIsHeard)
{
    CCreaturePeers t;
    const std::string sPair = CreaturePair(t.aIds[0]);
    SetColors(t.pClient, 20);
    struct Case {
        const char* pszName;
        // Written with the pair from t. The loop swaps in the pair of the three-machine session
        // before the frame is used.
        std::string sFrame;
        const char* pszSender;
        BOOL bDebug;
        bool bRuns;
    };
    const Case aCases[] = {
        {"9 from the controller", "subtype 9\n" + sPair + "u8 1\nu8 1\nu8 1\nu8 1\nu8 1\nu8 1\nu8 1\n", "Host", FALSE,
         true},
        {"9 from another player", "subtype 9\n" + sPair + "u8 1\nu8 1\nu8 1\nu8 1\nu8 1\nu8 1\nu8 1\n", "Client2",
         FALSE, false},
        {"38 never sent", "subtype 38\n" + sPair + "u8 3\n", "Host", FALSE, false},
        {"38 with the debug switch", "subtype 38\n" + sPair + "u8 3\n", "Host", TRUE, true},
        {"56 never sent", "subtype 56\n" + sPair + "u8 1\n", "Host", FALSE, false},
    };
    // Two clients are needed here: the second is a real player of the session who does not control
    // the creature, which is what the "Client2" row sends as.
    CTestPeers peers(2);
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CGameSprite* pCopy = peers.Client(0).Creature(aIds[1]);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sFrame = c.sFrame;
        // The creature in this session may have a different id from the one in t. Without the swap
        // a frame could be refused for its pair instead of for its sender or class.
        sFrame.replace(sFrame.find(sPair), sPair.size(), CreaturePair(aIds[0]));
        const std::vector<BYTE> aFrame = WrittenFrame(sFrame);
        // Colours 20 to 27 and an update mask of 1 are put back for each case, so that a change
        // made by an earlier frame cannot pass for one made by this frame.
        SetColors(pCopy, 20);
        pCopy->m_AIUpdateMask = 1;
        // The switch is static and applies to every message, so it is set for this one frame and
        // turned off again right after the pump.
        CMessage::s_bAcceptUnsentClasses = c.bDebug;
        peers.On(peers.Client(0));
        const DWORD nRefused = peers.Client(0).App().m_cMessageDispatcher.GetRefusedCount();
        peers.Client(0).App().m_cMessageDispatcher.ReceiveFrame(
            peers.Client(0).Network().FindPlayerLocationByName(c.pszSender, TRUE), aFrame.data(), (DWORD)aFrame.size());
        peers.Pump(peers.Client(0));
        CMessage::s_bAcceptUnsentClasses = FALSE;
        // Message 9 turns the first colour from 20 into 1, and message 38 with the value 3 turns
        // the mask from 1 into 3. Either one shows that the frame was run.
        const bool bChanged = pCopy->m_baseStats.U8(CCreatureFileBaseStats::COLORS) == 1 || pCopy->m_AIUpdateMask == 3;
        // Byte 2 of a frame is its subtype. Message 56 is left out because it sets neither of the
        // two values looked at here.
        EXPECT_EQ(bChanged, c.bRuns && aFrame[2] != 56);
        // The refused count must stand still for a frame that runs and must move for one that does
        // not, so a frame dropped without being counted fails too.
        EXPECT_EQ(peers.Client(0).App().m_cMessageDispatcher.GetRefusedCount() == nRefused, c.bRuns);
    }
    peers.Client(0).ExpectNoHolds();
}

TEST(CMessage_Creature, GivenItemsFillTheFirstFreeSlotOrTheGround)
{
    CCreaturePeers t;
    CGameSprite* pHost = t.pHost;
    COrvGame& game = t.peers.Host().Game();
    CCreatureInventoryNotices screen;
    // The host gets a pointer to a local object, so it has to be taken out again before the test
    // ends.
    t.peers.Host().App().m_pActiveEngine = &screen;
    // Slot 20 is left as a hole between full slots. This tells the first free slot apart from the
    // slot after the last full one, which would be 22.
    for (int nSlot : {18, 19, 21})
        pHost->m_equipment.m_items[nSlot] = new CItem(CResRef("ROCK"), 1, 0, 0, 0, 0);
    const CItem potion(CResRef("POTION"), 2, 0, 0, 0, 0);

    // The client gives; the host controls the creature and runs it.
    t.peers.On(t.peers.Client());
    // Made with the client's id for the creature. The host must find its own creature from it,
    // which is why the notice below is expected with aIds[0].
    CMessageGiveItem give(potion, t.aIds[1], t.aIds[1]);
    t.Send(false, give);
    ASSERT_NE(pHost->m_equipment.m_items[20], nullptr) << "the first free slot from 18";
    EXPECT_EQ(pHost->m_equipment.m_items[20]->GetResRef(), CResRef("POTION"));
    EXPECT_EQ(pHost->m_equipment.m_items[20]->m_useCount1, 2);
    EXPECT_EQ(pHost->m_equipment.m_items[22], nullptr);
    EXPECT_EQ(screen.m_aInventoryChanges, std::vector<LONG>{t.aIds[0]});
    bool bInventorySent = false;
    for (const std::string& s : t.peers.Host().Messages())
        bInventorySent = bInventorySent || s.find("CMessageSetInventory target " + std::to_string(t.aIds[0])) == 0;
    EXPECT_TRUE(bInventorySent) << "the peers learn the new equipment";

    // With all 24 inventory slots full the item goes to the ground under the creature, and
    // only a party member's player is told.
    for (int nSlot = 18; nSlot <= 41; ++nSlot)
        if (pHost->m_equipment.m_items[nSlot] == nullptr)
            pHost->m_equipment.m_items[nSlot] = new CItem(CResRef("ROCK"), 1, 0, 0, 0, 0);
    // The creature joins the party in the second turn and never leaves it, so the case outside the
    // party has to come first.
    for (bool bMember : {false, true}) {
        SCOPED_TRACE(bMember ? "party member" : "not in the party");
        if (bMember)
            t.peers.Host().AddPartyMember(t.aIds[0]);
        // The host's messages are not cleared between the turns, so the new lines are counted
        // against this number.
        const size_t nShown = CountDroppedLines(t.peers.Host());
        t.peers.On(t.peers.Client());
        CMessageGiveItem again(potion, t.aIds[1], t.aIds[1]);
        t.Send(false, again);
        EXPECT_EQ(CountDroppedLines(t.peers.Host()) - nShown, bMember ? 1u : 0u);
        const LONG nPile = game.GetGroundPile(t.aIds[0]);
        ASSERT_NE(nPile, -1);
    }
    // One notice for the potion that found a slot and one for each of the two that went to the
    // ground.
    EXPECT_EQ(screen.m_aInventoryChanges.size(), 3u) << "told in both cases";
    // screen is declared after t and so is destroyed before it; without this line the host would
    // be left with a pointer to a dead object.
    t.peers.Host().App().m_pActiveEngine = nullptr;
    t.peers.Host().ExpectNoHolds();
}

TEST(CMessage_Creature, ColoursReachTheCopy)
{
    CCreaturePeers t;
    SetColors(t.pClient, 40);
    // Only the client's copy gets the recorder, so the calls it holds come from frames run there.
    CCreatureRecordingAnimation* pAnimation = t.GiveAnimation(false);
    // Builds the calls expected for consecutive ranges and colours: Ranges(1, 7) gives "range 0 1"
    // up to "range 6 7".
    const auto Ranges = [](BYTE nFirst, int nCount) {
        std::vector<std::string> a;
        for (int i = 0; i < nCount; ++i)
            a.push_back("range " + std::to_string(i) + " " + std::to_string(nFirst + i));
        return a;
    };

    // 9 sets colours 0-6 and never colour 7.
    const BYTE aColors[7] = {1, 2, 3, 4, 5, 6, 7};
    CMessageSetColorIndices indices(aColors, t.aIds[0], t.aIds[0]);
    t.Send(true, indices);
    EXPECT_EQ(pAnimation->m_aCalls, Ranges(1, 7));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(t.pClient->m_baseStats.U8(CCreatureFileBaseStats::COLORS + i), i + 1);
    // The copy started with 40 to 47, so 47 is its old last colour, untouched by the seven that
    // were sent.
    EXPECT_EQ(t.pClient->m_baseStats.U8(CCreatureFileBaseStats::COLORS + 7), 47);

    // 10 lays all eight again and clears the colour effects.
    pAnimation->m_aCalls.clear();
    // This message carries no colours. The copy lays those it has stored itself: 1 to 7 from the
    // message before and its own 47, with the clearing last. The same list is expected again when
    // message 67 restores the colours.
    CMessageApplyColors apply(t.aIds[0], t.aIds[0]);
    t.Send(true, apply);
    std::vector<std::string> aEight = Ranges(1, 7);
    aEight.push_back("range 7 47");
    aEight.push_back("clear");
    EXPECT_EQ(pAnimation->m_aCalls, aEight);

    // An empty 11 still lays the seven base colours; ranges and effects follow in list order.
    pAnimation->m_aCalls.clear();
    CMessageSetColors empty(nullptr, t.aIds[0], t.aIds[0]);
    t.Send(true, empty);
    // Exact equality also shows what must not happen: colour 7 is not laid and the effects are not
    // cleared, unlike with message 10.
    EXPECT_EQ(pAnimation->m_aCalls, Ranges(1, 7));
    pAnimation->m_aCalls.clear();
    CMessageSetColors colors(nullptr, t.aIds[0], t.aIds[0]);
    colors.m_ranges.AddTail(CColorRange{255, 9});
    colors.m_ranges.AddTail(CColorRange{2, 4});
    // The range 255 means the whole animation, for effects as for ranges, and the recorder writes
    // it as "all".
    colors.m_effects.AddTail(CColorEffect{1, 255, 7, 2});
    t.Send(true, colors);
    std::vector<std::string> aExpected = Ranges(1, 7);
    // The order matters, since a later call can cover an earlier one: the base colours come first,
    // then 9 over everything, then 4 on range 2 alone, and the effect last.
    aExpected.insert(aExpected.end(), {"all 9", "range 2 4", "effect all 1 7 2"});
    EXPECT_EQ(pAnimation->m_aCalls, aExpected);

    // 67 kind 23: a value colours the whole animation, 0 restores the eight stored colours.
    pAnimation->m_aCalls.clear();
    CMessageSetEffectCount stat88(23, 5, t.aIds[0], t.aIds[0]);
    t.Send(true, stat88);
    EXPECT_EQ(t.pClient->m_derivedStats.m_nStat88, 5u);
    EXPECT_EQ(pAnimation->m_aCalls, std::vector<std::string>{"all 14"});
    pAnimation->m_aCalls.clear();
    CMessageSetEffectCount restore(23, 0, t.aIds[0], t.aIds[0]);
    t.Send(true, restore);
    EXPECT_EQ(t.pClient->m_derivedStats.m_nStat88, 0u);
    EXPECT_EQ(pAnimation->m_aCalls, aEight);
    // Kind 3 goes to the mirror images instead of the colours. Four are taken here, while the
    // refused frames above include one with nine.
    CMessageSetEffectCount images(3, 4, t.aIds[0], t.aIds[0]);
    t.Send(true, images);
    EXPECT_EQ(t.pClient->m_nMirrorImages, 4);

    // A copy without an animation takes the values and colours nothing.
    t.pClient->m_animation.reset();
    // The reset above destroyed the recorder, so pAnimation must not be read from here on. These
    // two messages only have to run without an animation to colour.
    CMessageSetEffectCount bare(23, 5, t.aIds[0], t.aIds[0]);
    t.Send(true, bare);
    CMessageApplyColors bareApply(t.aIds[0], t.aIds[0]);
    t.Send(true, bareApply);
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Creature, ANewAnimationKeepsTheFootprintWhereItIs)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nPlaced = world.AddCreature(pArea, {100, 100});
    const LONG nOutside = world.AddCreature(nullptr, {100, 100});
    for (LONG nId : {nPlaced, nOutside}) {
        SCOPED_TRACE(nId == nPlaced ? "in an area" : "in no area");
        CGameSprite* pSprite = world.Creature(nId);
        pSprite->m_nDirection = 5;
        const POINT pos = pSprite->m_pos;
        const BYTE bMarked = pSprite->m_bFootprintMarked;
        // Checks the starting point: the creature in the area has its footprint marked and the one
        // outside has not. Without this the comparison after the change could hold for the wrong
        // reason.
        EXPECT_EQ(bMarked != 0, nId == nPlaced);
        CMessageChangeAnimation change(0x6000, nId, nId);
        change.Run();
        ASSERT_NE(pSprite->m_animation, nullptr);
        EXPECT_EQ(pSprite->m_animation->m_id, 0x6000);
        // The new animation may need a different amount of room, so the sprite must take over its
        // size and not keep the old one.
        EXPECT_EQ(pSprite->m_nPersonalSpace, pSprite->m_animation->GetPersonalSpace());
        EXPECT_EQ(pSprite->m_bFootprintMarked, bMarked) << "marked again where it stands, or never";
        EXPECT_EQ(pSprite->m_pos.x, pos.x);
        EXPECT_EQ(pSprite->m_pos.y, pos.y);
    }
    world.ExpectNoHolds();
}

TEST(CMessage_Creature, AStopClearsOnlyTheWalk)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {100, 100});
    CGameSprite* pSprite = world.Creature(nId);
    // The stop is tried on a standing and on a walking creature, and both must end up in the ready
    // sequence without a path.
    for (WORD nSequence : {CGameAnimationType::SEQ_READY, CGameAnimationType::SEQ_WALK}) {
        SCOPED_TRACE(nSequence);
        pSprite->SetSequence(nSequence);
        // The array is handed over to the sprite with its length of 2; the test does not free it.
        pSprite->SetPath(new LONG[2]{5, 6}, 2);
        pSprite->InsertAction(CScriptAction());
        // Counted afresh in each turn, because the action of the first turn is still in the queue
        // when the second one adds its own.
        const auto nActions = pSprite->GetActionQueue().GetCount();
        // Cleared first, so that finding it set afterwards can only come from the message.
        pSprite->m_bResendState = FALSE;
        CMessageSetSequence stop(nId, nId);
        stop.Run();
        EXPECT_EQ(pSprite->m_pPath, nullptr);
        EXPECT_EQ(pSprite->m_nSequence, CGameAnimationType::SEQ_READY);
        EXPECT_EQ(pSprite->GetActionQueue().GetCount(), nActions) << "the actions stay";
        EXPECT_TRUE(pSprite->m_bResendState);
    }
    world.ExpectNoHolds();
}

TEST(CMessage_Creature, AProjectileIsMadeOnlyWhereItsCasterIsNotControlled)
{
    CCreaturePeers t;
    for (WORD nType : {WORD{9}, CMessageFireProjectile::TYPE_WITH_EXTRA}) {
        SCOPED_TRACE(nType);
        // Run on the controller, where the caller fired it already: nothing.
        t.peers.On(t.peers.Host());
        int nCreated = CProjectile::s_nCreated;
        // The creature aims at itself, while the point given is somewhere else. The checks below
        // can then tell whether the projectile flew to the object or to the point.
        CMessageFireProjectile here(nType, t.aIds[0], POINT{300, 200}, 30, t.aIds[0], 77, 2);
        here.Run();
        EXPECT_EQ(CProjectile::s_nCreated, nCreated);

        // On the other machine: exactly one, as the frame says.
        nCreated = CProjectile::s_nCreated;
        // The message that did nothing on the host is marshalled unchanged and run on the client,
        // so the machine is the only difference between the two results.
        t.Send(true, here);
        EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
        t.peers.On(t.peers.Client());
        CProjectile* pFired = FindProjectile(t.peers.Client(), t.pClient->GetArea(), nType);
        ASSERT_NE(pFired, nullptr);
        EXPECT_EQ(pFired->m_sourceId, t.aIds[1]);
        // Aimed at an object, it flies to where the object stands; but the number made here
        // for 304 (305, the whirlwind) never has a target object and flies to the frame's point.
        const bool bWhirlwind = nType == CMessageFireProjectile::TYPE_WITH_EXTRA;
        EXPECT_EQ(pFired->m_targetId, bWhirlwind ? -1 : t.aIds[1]);
        EXPECT_EQ(pFired->m_ptTarget.x, bWhirlwind ? 300 : t.pClient->m_pos.x);
        EXPECT_EQ(pFired->m_ptTarget.y, bWhirlwind ? 200 : t.pClient->m_pos.y);
        EXPECT_EQ(pFired->m_nExtra, 2);
        // The frame carries 77 for both types, but only the type with the extra value keeps it; a
        // projectile of type 9 has 0.
        EXPECT_EQ(pFired->m_nRandom, nType == CMessageFireProjectile::TYPE_WITH_EXTRA ? 77 : 0);
    }
    // A single-player game makes none.
    CTestWorld single;
    CGameArea* pArea = single.AddArea("AR0100");
    const LONG nId = single.AddCreature(pArea, {100, 100});
    const int nCreated = CProjectile::s_nCreated;
    // The creature exists and the type is a good one, so the missing session is the only reason
    // for nothing to be fired.
    CMessageFireProjectile alone(9, -1, POINT{1, 1}, 0, nId, 0);
    alone.Run();
    EXPECT_EQ(CProjectile::s_nCreated, nCreated);
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Creature, FacingAndCountdownsReachTheController)
{
    CCreaturePeers t;
    CGameSprite* pHost = t.pHost;
    // Both values start out set, so the 0 and -1 expected below must have come from the message.
    pHost->m_faceCountdown = 150;
    pHost->m_faceTarget = t.aIds[0];
    CMessageSetFaceTarget stop(0, -1, t.aIds[1], t.aIds[1]);
    t.Send(false, stop);
    EXPECT_EQ(pHost->m_faceCountdown, 0) << "0 and -1 stop the facing at once";
    EXPECT_EQ(pHost->m_faceTarget, -1);
    CMessageSetFaceTarget face(150, t.aIds[1], t.aIds[1], t.aIds[1]);
    t.Send(false, face);
    EXPECT_EQ(pHost->m_faceCountdown, 150);
    // The client named the target by its own id, and the host must end up with its own id for the
    // same creature.
    EXPECT_EQ(pHost->m_faceTarget, t.aIds[0]);
    CMessageSetIdleDelay idle(75, t.aIds[1], t.aIds[1]);
    t.Send(false, idle);
    EXPECT_EQ(pHost->m_idleDelay, 75);

    // A point far past any area turns the copy as a near one on the same side would.
    for (LONG nX : {LONG{500}, LONG{0x7FFFFFFF}}) {
        SCOPED_TRACE(nX);
        t.pClient->SetDirection(0);
        // The point is level with the creature, so only the horizontal distance differs between
        // the turns. With the largest LONG a plain calculation of the distance could overflow, yet
        // the direction must come out as 12, just as for 500.
        CMessageFacePoint point(nX, t.pClient->m_pos.y, t.aIds[0], t.aIds[0]);
        t.Send(true, point);
        EXPECT_EQ(t.pClient->m_nNewDirection, 12);
    }
    t.peers.Host().ExpectNoHolds();
    t.peers.Client().ExpectNoHolds();
}

TEST(CMessage_Creature, DeathAndPetrificationApplyOnce)
{
    // Declared before the peers, so it is there before any creature exists and outlives them all.
    CRecordedEffects recorded;
    CCreaturePeers t;
    // Without the switch message 56 is refused even from the controller. It is static, so it has
    // to be off again before another test runs; a failed assertion inside Send does not skip that,
    // as it leaves only Send.
    CMessage::s_bAcceptUnsentClasses = TRUE;
    CMessageApplyDeath death(-2, t.aIds[0], t.aIds[0]);
    t.Send(true, death);
    CMessageSetPetrified petrify(1, t.aIds[0], t.aIds[0]);
    t.Send(true, petrify);
    CMessageSetPetrified cure(2, t.aIds[0], t.aIds[0]);
    t.Send(true, cure);
    CMessage::s_bAcceptUnsentClasses = FALSE;
    std::vector<std::pair<DWORD, DWORD>> aApplied;
    for (const auto& pEffect : recorded.Applied())
        aApplied.emplace_back(pEffect->m_opcode, pEffect->m_param2);
    // Opcode and second parameter in the order applied. The death's -2 is passed on as a DWORD,
    // while the petrify value only picks the opcode: 1 gives 134 and 2 gives 43.
    const std::vector<std::pair<DWORD, DWORD>> aExpected = {{13, (DWORD)-2}, {134, 0}, {43, 0}};
    EXPECT_EQ(aApplied, aExpected);
    EXPECT_TRUE(t.pClient->m_aEffects.IsEmpty()) << "none joins the creature's lists";
    t.peers.Client().ExpectNoHolds();
}

// The records of 406 and 429 reach the copy on the other machine as they were laid; a frame
// with a name that could be a path, or one cut short, is refused and adds nothing.
TEST(CMessage_Creature, ACasterRecordReachesTheCopy)
{
    CCreaturePeers t;
    // The two names differ, so a swap would show. The level needs more than one byte and the y
    // coordinate is negative, so a cut-off value or a lost sign would show too.
    const CGameSpriteCasterRecord record{CResRef("SPWI406"), CResRef("SPWI406B"), 0x0305, POINT{640, -12}};
    CMessageAddCasterRecord message(record, t.aIds[0], t.aIds[0]);
    t.Send(true, message);
    ASSERT_EQ(t.pClient->m_casterRecords.size(), 1u);
    const CGameSpriteCasterRecord& got = t.pClient->m_casterRecords[0];
    EXPECT_TRUE(got.m_parentResource == record.m_parentResource);
    EXPECT_TRUE(got.m_resource == record.m_resource);
    EXPECT_EQ(got.m_nCasterLevel, 0x0305u);
    EXPECT_EQ(got.m_ptTarget.x, 640);
    EXPECT_EQ(got.m_ptTarget.y, -12);
    EXPECT_TRUE(t.pHost->m_casterRecords.empty()) << "never run where it was sent from";

    // Send left the client as the current machine, but the message holds the host's id and must be
    // marshalled there.
    t.peers.On(t.World(true));
    std::vector<BYTE> aFrame = MarshalFrame(message);
    ASSERT_FALSE(aFrame.empty());
    EXPECT_EQ(aFrame[2], CMESSAGEADDCASTERRECORD_SUBTYPE);
    std::vector<BYTE> aShort(aFrame.begin(), aFrame.end() - 1);
    std::vector<BYTE> aPath = aFrame;
    // The first 11 bytes are the header with the target's pair, and byte 11 is the length of the
    // name, so its text starts at byte 12.
    aPath[12] = '/'; // the first name's first character
    for (const std::vector<BYTE>* pFrame : {&aShort, &aPath}) {
        CMessageAddCasterRecord back;
        EXPECT_FALSE(back.Unmarshal(pFrame->data(), (DWORD)pFrame->size()));
        // The same bytes also go through the whole receive step, and the count below must still be
        // 1 after both of them.
        t.Receive(false, *pFrame, "Host");
    }
    EXPECT_EQ(t.pClient->m_casterRecords.size(), 1u);
    t.peers.Client().ExpectNoHolds();
}

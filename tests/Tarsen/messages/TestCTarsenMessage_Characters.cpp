// Party characters between a host and a client whose messages cross the sliding windows:
// whole characters for a slot ("PD"/"Pd") and the refresh of a portrait's character in place
// ("PU"/"Pu").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSaveCharacter.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameMessageWriter.h"
#include "support/TestPeers.h"

namespace {

// These are player slots, not character slots: the fixture gives them out as controllers of
// characters, and the hostile frames pass them to OnSessionMessage as the sender.
constexpr int CHARACTERS_HOST_SLOT = 0;
constexpr int CHARACTERS_CLIENT_SLOT = 1;

// Turns a line-by-line recipe such as "kind P d\nu16 2\nu8 0" into frame bytes: 0xFF, the two kind
// letters, then the fields, low byte first. A recipe the writer rejects fails the test here with
// the writer's own message, so a typing error does not pass for a refused frame.
std::vector<BYTE> CharacterFrame(const std::string& sText,
                                 fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteGameMessage(sText, frame, fault, &sError)) << sError;
    return std::vector<BYTE>(frame.begin(), frame.end());
}

// Counts the frames this world has sent since its last ClearNetworkCalls. The size is tested first
// because the kind letters sit at bytes 1 and 2.
size_t SentOf(CTestWorld& world, BYTE nType, BYTE nSubType)
{
    const std::vector<std::vector<BYTE>> aFrames = world.NetworkFrames();
    return (size_t)std::count_if(aFrames.begin(), aFrames.end(), [&](const std::vector<BYTE>& a) {
        return a.size() >= 3 && a[1] == nType && a[2] == nSubType;
    });
}

// A host and a client, each with the area AR0100 loaded and the creature GOBLIN; the client
// controls character slots 0 to 2, the host 3 to 5.
struct CCharacterPeers {
    CTestPeers peers{1};
    CCharacterPeers()
    {
        for (CTestWorld* pWorld : peers.Worlds()) {
            peers.On(*pWorld);
            // The stored creature has 8 hit points, while the tests give their characters 4, 13 or
            // 15. A character built from the resource instead of from the message would therefore
            // show the wrong number.
            pWorld->Resources().Add("GOBLIN.CRE", fixtures::WriteCreature(Goblin(8)));
            pWorld->Resources().Load();
            pWorld->AddArea("AR0100", 2000, 1500, true);
            // Both machines get the same table. It decides whom the host asks for a character, and
            // an answer from a client about a slot it does not control is refused.
            for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
                pWorld->Game().m_cMultiplayerSettings.SetCharacterControlledByPlayer(
                    nSlot, nSlot < 3 ? CHARACTERS_CLIENT_SLOT : CHARACTERS_HOST_SLOT);
        }
        // Whichever world the loop visited last, the fixture starts its test with the host
        // selected.
        peers.On(Host());
    }
    static fixtures::CreatureDescription Goblin(uint32_t nHitPoints)
    {
        fixtures::CreatureDescription goblin;
        goblin.aFields["hp"] = nHitPoints;
        goblin.aFields["maxHp"] = 20;
        return goblin;
    }
    CTestWorld& Host() { return peers.Host(); }
    CTestWorld& Client() { return peers.Client(0); }
    // Selects the world before handing out its message object, so a call made through the result
    // runs on that machine. Code that goes on with the other world has to select it again.
    CTarsenMessage& Messages(CTestWorld& world) { return peers.On(world).App().m_cTarsenMessage; }
    // A party character of the world in the slot, standing in its area at the point.
    CGameSprite* AddCharacter(CTestWorld& world, int nSlot, POINT pos, uint32_t nHitPoints,
                              std::vector<DWORD> aIcons, BYTE nList = CGameObject::LIST_FRONT)
    {
        peers.On(world);
        const fixtures::Bytes data = fixtures::WriteCreature(Goblin(nHitPoints));
        BYTE nStatus = 0;
        CGameSprite* pSprite = CGameSprite::Create(data.data(), (DWORD)data.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, -1,
                                                   -1, 4, nStatus);
        EXPECT_NE(pSprite, nullptr);
        pSprite->m_bGlobal = 1;
        pSprite->SetResRef("goblin");
        pSprite->m_portraitIcons = aIcons;
        // The flag is raised only while the sprite enters the area and is back at 0 before the
        // slot is set, so what the test does next runs as ordinary local play.
        world.App().m_cTarsenMessage.m_bBuildingRemoteObject = 1;
        pSprite->AddToArea(world.Game().m_apArea[0], pos, 0, nList);
        world.App().m_cTarsenMessage.m_bBuildingRemoteObject = 0;
        // The slot holds the object's id, not a pointer. That is what lets a portrait update put
        // another sprite behind the same slot.
        EXPECT_EQ(world.Game().SetCharacterSlot(nSlot, pSprite->GetId()), 1);
        return pSprite;
    }
    // Two rounds are enough for a demand and its answer whatever the order of the worlds. If the
    // host is pumped first, round one brings the demand to the client, and round two brings the
    // answer back to the host.
    void Everyone()
    {
        for (int nRound = 0; nRound < 2; ++nRound)
            for (CTestWorld* pWorld : peers.Worlds())
                peers.Pump(*pWorld);
        peers.On(Host());
    }
};

} // namespace

TEST(CTarsenMessage, ACharacterTravelsWholeOrAsAnEmptySlot)
{
    CCharacterPeers s;
    // The host asks the client for slot 2, which is empty there: the 3-byte answer makes the
    // host signal the slot removed.
    CMultiplayerSettings& settings = s.Host().Game().m_cMultiplayerSettings;
    // The host is made to believe that slot 2 is filled, so the later STATUS_EMPTY can only come
    // from the client's answer and not from the starting state.
    settings.SignalCharacterStatus(2, CMultiplayerSettings::SIGNAL_PLACED, TRUE, FALSE);
    ASSERT_EQ(settings.GetCharacterStatus(2), CMultiplayerSettings::STATUS_PRESENT);
    EXPECT_TRUE(s.Messages(s.Host()).SendCharacterDemand(2, FALSE, CHARACTERS_CLIENT_SLOT));
    s.Everyone();
    const std::vector<std::vector<BYTE>> aAnswers = s.Client().NetworkFrames();
    ASSERT_EQ(SentOf(s.Client(), 'P', 'd'), 1u);
    // Frames of other kinds are passed over. In the expected one, 2 and 0 are the slot as a 16-bit
    // number and the last 0 says that no character follows.
    for (const std::vector<BYTE>& aFrame : aAnswers)
        if (aFrame[1] == 'P' && aFrame[2] == 'd')
            EXPECT_EQ(aFrame, (std::vector<BYTE>{0xFF, 'P', 'd', 2, 0, 0}));
    EXPECT_EQ(settings.GetCharacterStatus(2), CMultiplayerSettings::STATUS_EMPTY);

    // The client's character of slot 1 comes whole into the host's empty slot.
    CGameSprite* pTheirs = s.AddCharacter(s.Client(), 1, POINT{300, 200}, 13, {});
    const DWORD nTheirData = pTheirs->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS);
    EXPECT_TRUE(s.Messages(s.Host()).SendCharacterDemand(1, FALSE, CHARACTERS_CLIENT_SLOT));
    s.Everyone();
    const LONG nBuilt = s.Host().Game().GetCharacterId(1);
    // An empty slot reads -1, so this shows that the answer filled it before the id is looked up.
    ASSERT_NE(nBuilt, -1);
    CGameSprite* pBuilt = s.peers.On(s.Host()).Get<CGameSprite>(nBuilt);
    ASSERT_NE(pBuilt, nullptr);
    EXPECT_EQ(pBuilt->m_resRef, CResRef("GOBLIN"));
    EXPECT_EQ(pBuilt->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), nTheirData);
    EXPECT_EQ(settings.GetCharacterStatus(1), CMultiplayerSettings::STATUS_PRESENT);
}

TEST(CTarsenMessage, APortraitUpdateRebuildsTheCharacterInPlace)
{
    CCharacterPeers s;
    // The client controls slot 0; the host's copy stands elsewhere in its own state.
    CGameSprite* pTheirs = s.AddCharacter(s.Client(), 0, POINT{400, 300}, 15, {7, 9});
    (void)pTheirs;
    // The host's copy differs from the client's character in hit points, icons and position, so
    // each check below tells which side a value came from: data and icons from the client, id,
    // area, position and facing from the host.
    CGameSprite* pCopy = s.AddCharacter(s.Host(), 0, POINT{600, 500}, 4, {1});
    const LONG nId = pCopy->GetId();
    pCopy->SetTargetDirection(12);
    // The facing is read back rather than taken to be 12, as the test needs only that the rebuild
    // leaves it as it was.
    const SHORT nFacing = pCopy->m_nFacing;
    CGameArea* pArea = pCopy->GetArea();
    // The host's own slot 3 is asked of nobody.
    s.AddCharacter(s.Host(), 3, POINT{700, 500}, 4, {});
    s.Host().ClearNetworkCalls();

    // No pumping follows: the request, the client's answer and the rebuild are all expected to be
    // over when this call returns.
    s.Messages(s.Host()).SendPortraitUpdateRequests(TRUE, 0, FALSE);
    // One request, for slot 0. Slots 1 and 2 are the client's but empty on the host, and slot 3 is
    // the host's own.
    EXPECT_EQ(SentOf(s.Host(), 'P', 'U'), 1u);
    s.peers.On(s.Host());
    EXPECT_EQ(s.Host().Game().GetCharacterId(0), nId);
    CGameSprite* pNew = s.Host().Get<CGameSprite>(nId);
    ASSERT_NE(pNew, nullptr);
    // A new sprite stands under the old id. Code that must outlast an update has to keep the id
    // and look the sprite up again, since a kept pointer no longer names the character.
    EXPECT_NE(pNew, pCopy);
    EXPECT_EQ(pNew->GetId(), nId);
    EXPECT_EQ(pNew->m_typeAI.m_nInstance, nId);
    EXPECT_EQ(pNew->GetArea(), pArea);
    EXPECT_EQ(pNew->m_pos.x, 600);
    EXPECT_EQ(pNew->m_pos.y, 500);
    EXPECT_EQ(pNew->m_nFacing, nFacing);
    EXPECT_EQ(pNew->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), 15);
    EXPECT_EQ(pNew->m_portraitIcons, (std::vector<DWORD>{7, 9}));

    // Zero icons empty the list.
    s.peers.On(s.Client()).Get<CGameSprite>(s.Client().Game().GetCharacterId(0))->m_portraitIcons.clear();
    // The host's copy still shows icons 7 and 9 from the first update, so an answer with a count
    // of 0 must replace the list and not be taken as nothing to change.
    s.Messages(s.Host()).SendPortraitUpdateRequests(FALSE, 0, FALSE);
    s.peers.On(s.Host());
    EXPECT_TRUE(s.Host().Get<CGameSprite>(nId)->m_portraitIcons.empty());
}

// The rebuild of a character from "Pu" keeps what the creature was to the game beside its
// data: a character in a store stays in it (the count of creatures in stores unchanged), and a
// character in a drawing list keeps its place there among the others of the area.
TEST(CTarsenMessage, APortraitUpdateKeepsTheCharactersStoreAndDrawingPlace)
{
    struct Case {
        const char* pszName;
        DWORD nInStore;
        BYTE nList;
    };
    const Case aCases[] = {
        {"standing in the front list", 0, CGameObject::LIST_FRONT},
        {"in a store", 1, CGameObject::LIST_FRONT},
        {"between two others of the back list", 0, CGameObject::LIST_BACK},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCharacterPeers s;
        s.AddCharacter(s.Client(), 0, POINT{400, 300}, 15, {});
        // The three share one list and the same y, so the character has neighbours that a careless
        // rebuild could move it past.
        CGameSprite* pBefore = s.AddCharacter(s.Host(), 3, POINT{500, 500}, 4, {}, c.nList);
        CGameSprite* pCopy = s.AddCharacter(s.Host(), 0, POINT{600, 500}, 4, {}, c.nList);
        CGameSprite* pAfter = s.AddCharacter(s.Host(), 4, POINT{700, 500}, 4, {}, c.nList);
        (void)pBefore;
        (void)pAfter;
        const LONG nId = pCopy->GetId();
        pCopy->SetInStore(c.nInStore, FALSE);
        // The count is static and so shared by both worlds of the process. It is compared with
        // this reading, not with a fixed number.
        const LONG nInStores = CGameSprite::s_nInStore;
        CGameArea* pArea = pCopy->GetArea();
        pArea->SortVertLists();
        // Gives the zero-based place of an object in the case's list, or -1 if it is not there.
        // The list stores ids cast to pointers, so the entry is cast back before comparing; an id
        // in the third entry gives 2.
        auto PlaceOf = [&](LONG nObject) {
            CPtrList& list = pArea->GetVertList(c.nList);
            int nPlace = 0;
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++nPlace)
                if ((LONG)(intptr_t)list.GetNext(pos) == nObject)
                    return nPlace;
            return -1;
        };
        const int nPlace = PlaceOf(nId);
        // Without this, a character missing from the list both before and after would compare as
        // -1 with -1 and pass.
        ASSERT_GE(nPlace, 0);

        s.Messages(s.Host()).SendPortraitUpdateRequests(FALSE, 0, FALSE);
        s.peers.On(s.Host());
        CGameSprite* pNew = s.Host().Get<CGameSprite>(nId);
        ASSERT_NE(pNew, nullptr);
        ASSERT_NE(pNew, pCopy);
        EXPECT_EQ(pNew->m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), 15) << "the client's data";
        EXPECT_EQ(pNew->m_storeState, c.nInStore);
        EXPECT_EQ(CGameSprite::s_nInStore, nInStores);
        // Sorted again so that both places are read from a list in the same state.
        pArea->SortVertLists();
        EXPECT_EQ(PlaceOf(nId), nPlace);
        EXPECT_EQ(pNew->GetVertListType(), c.nList);
        // Takes the character out of the store, because the static count outlives this fixture and
        // would carry over into the next case.
        pNew->SetInStore(0, FALSE);
    }
}

TEST(CTarsenMessage, HostileCharacterFramesAreRefused)
{
    CCharacterPeers s;
    s.AddCharacter(s.Host(), 0, POINT{600, 500}, 4, {1});
    using F = fixtures::GameMessageFault;
    // A record at the frame's offset nRecordAt whose data field names the data right after it
    // (payload offsets), claiming nData bytes of which nDataBytes follow, then the name text.
    auto Character = [](const std::string& sHead, DWORD nRecordAt, DWORD nData, DWORD nDataBytes, DWORD nText) {
        // The data offset counts from the payload, hence the 3 header bytes taken off: a record at
        // frame offset 6 has its data at the record size plus 3. The fields written first take 2 +
        // 2 + 4 + 4 + 8 = 20 bytes, and zeros fill the rest of the record.
        return sHead + "\nu16 0\nu16 0\nu32 " + std::to_string(nRecordAt + CGAMESAVECHARACTER_BYTES - 3) + "\nu32 " +
               std::to_string(nData) + "\nname8 GOBLIN\nzeros " + std::to_string(CGAMESAVECHARACTER_BYTES - 20) +
               "\nzeros " + std::to_string(nDataBytes) + "\nu32 " + std::to_string(nText) + "\nzeros " +
               std::to_string(nText);
    };
    // Three header bytes, a 16-bit slot and the one-byte flag put the record of a "Pd" at 6.
    const DWORD nPd = 6;
    // In a "Pu" the stats block comes in between, then 4 bytes for the 16-bit animation and the
    // 16-bit icon count. Icons push the record further by 4 bytes apiece, so 128 of them add 512.
    const DWORD nPu = 6 + CCreatureFileBaseStats::BLOCK_BYTES + 4;
    const std::string sStats = "\nzeros " + std::to_string(CCreatureFileBaseStats::BLOCK_BYTES);
    struct Case {
        const char* pszName;
        bool bOnHost;
        int nSender;
        std::string sText;
        F fault;
    };
    // Most cases bend one thing in an otherwise consistent layout: 4000 bytes claimed with 40
    // present, a data offset one too high, or a text of 0x10001 bytes, one past 65536. The "no
    // creature" cases have sizes that agree, but their 40 data bytes are zeros.
    const Case aCases[] = {
        {"Pd of a slot the sender does not control", true, CHARACTERS_CLIENT_SLOT, "kind P d\nu16 3\nu8 0", F::None},
        {"Pd of slot 6", false, CHARACTERS_HOST_SLOT, "kind P d\nu16 6\nu8 0", F::None},
        {"Pd of slot -1", false, CHARACTERS_HOST_SLOT, "kind P d\ns16 -1\nu8 0", F::None},
        {"Pd empty with a byte more", false, CHARACTERS_HOST_SLOT, "kind P d\nu16 1\nu8 0", F::TrailingBytes},
        {"Pd whose record is cut", false, CHARACTERS_HOST_SLOT, "kind P d\nu16 1\nu8 1\nzeros 100", F::None},
        {"Pd one byte long", false, CHARACTERS_HOST_SLOT, Character("kind P d\nu16 1\nu8 1", nPd, 40, 40, 0),
         F::TrailingBytes},
        {"Pd one byte short", false, CHARACTERS_HOST_SLOT, Character("kind P d\nu16 1\nu8 1", nPd, 40, 40, 2),
         F::Truncated},
        {"Pd whose data run past the end", false, CHARACTERS_HOST_SLOT,
         Character("kind P d\nu16 1\nu8 1", nPd, 4000, 40, 0), F::None},
        {"Pd whose data field names another place", false, CHARACTERS_HOST_SLOT,
         Character("kind P d\nu16 1\nu8 1", nPd + 1, 40, 40, 0), F::None},
        {"Pd of a text past 64 KB", false, CHARACTERS_HOST_SLOT,
         Character("kind P d\nu16 1\nu8 1", nPd, 40, 40, 0x10001), F::None},
        {"Pd of no creature", false, CHARACTERS_HOST_SLOT, Character("kind P d\nu16 1\nu8 1", nPd, 40, 40, 0),
         F::None},
        {"Pu of a slot the sender does not control", true, CHARACTERS_CLIENT_SLOT, "kind P u\nu16 4\nu8 0", F::None},
        {"Pu of 128 icons", true, CHARACTERS_CLIENT_SLOT,
         Character("kind P u\nu16 0\nu8 1" + sStats + "\nu16 0x7F00\nu16 128\nzeros 512", nPu + 512, 40, 40, 0),
         F::None},
        {"Pu of an unknown animation", true, CHARACTERS_CLIENT_SLOT,
         Character("kind P u\nu16 0\nu8 1" + sStats + "\nu16 0x1300\nu16 0", nPu, 40, 40, 0), F::None},
        {"Pu one byte short", true, CHARACTERS_CLIENT_SLOT,
         Character("kind P u\nu16 0\nu8 1" + sStats + "\nu16 0x7F00\nu16 0", nPu, 40, 40, 0), F::Truncated},
        {"Pu of no creature", true, CHARACTERS_CLIENT_SLOT,
         Character("kind P u\nu16 0\nu8 1" + sStats + "\nu16 0x7F00\nu16 0", nPu, 40, 40, 0), F::None},
        {"PD of slot 9", true, CHARACTERS_CLIENT_SLOT, "kind P D\nu16 9", F::None},
        {"PU one byte long", true, CHARACTERS_CLIENT_SLOT, "kind P U\nu16 0", F::TrailingBytes},
    };
    // All cases run on the same two machines, so a frame that changed anything would also disturb
    // the cases after it.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld& world = s.peers.On(c.bOnHost ? s.Host() : s.Client());
        std::vector<BYTE> aFrame = CharacterFrame(c.sText, c.fault);
        std::vector<LONG> aBefore;
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            aBefore.push_back(world.Game().GetCharacterId(nSlot));
        // The object is remembered beside the ids because a portrait rebuild keeps the id; only
        // the pointer would show that slot 0 had been rebuilt.
        CGameObject* pBefore = world.Get(world.Game().GetCharacterId(0));
        world.ClearNetworkCalls();
        EXPECT_FALSE(world.App().m_cTarsenMessage.OnSessionMessage(c.nSender, aFrame.data(), (DWORD)aFrame.size()));
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            EXPECT_EQ(world.Game().GetCharacterId(nSlot), aBefore[(size_t)nSlot]);
        EXPECT_EQ(world.Get(world.Game().GetCharacterId(0)), pBefore);
        // A refused frame gets no reply either, which matters most for "PD" and "PU", since those
        // kinds ask for one.
        EXPECT_TRUE(world.NetworkFrames().empty());
    }
}

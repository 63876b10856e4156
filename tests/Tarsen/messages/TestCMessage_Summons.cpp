// The summon and familiar messages between a host and a client: their frames, the familiar
// change on every machine for a global creature alone (its allegiance and nothing else), and
// the summon table's entries repeated where the creatures are controlled elsewhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/messages/CMessageAddFlaggedSummon.h"
#include "Tarsen/messages/CMessageAddSummon.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageRemoveSummon.h"
#include "Tarsen/messages/CMessageSetFamiliar.h"
#include "Tarsen/messages/CMessageUnsummon.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace SummonMessageTests {

std::string Pair(CTestWorld& world, LONG nId)
{
    const CGameObject* pObject = world.Get(nId);
    return "pair " + std::to_string(pObject->m_remotePlayerId) + " " + std::to_string(pObject->m_remoteObjectId) + "\n";
}

// The summon table is the process's one; every test starts and ends with it empty.
class CSummonPeers : public CTestPeers {
public:
    CSummonPeers() { CSummonTable::GetInstance().Clear(); }
    ~CSummonPeers() { CSummonTable::GetInstance().Clear(); }
    // The message queued on the client, then both receive steps.
    void FromClient(CMessage* pMessage)
    {
        On(Client()).App().m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
        for (int i = 0; i < 2; ++i) {
            Pump(Client());
            Pump(Host());
        }
    }
};

} // namespace SummonMessageTests
} // namespace

using namespace SummonMessageTests;

TEST(CMessage_Summons, FramesCarryTheCreaturesPairs)
{
    CSummonPeers peers;
    const LONG nSummon = peers.AddSharedCreature(peers.Client())[1];
    const LONG nSummoner = peers.AddSharedCreature(peers.Client())[1];
    CTestWorld& client = peers.On(peers.Client());
    const std::string sSummon = Pair(client, nSummon);
    const std::string sSummoner = Pair(client, nSummoner);
    struct Case {
        const char* pszName;
        CMessage* pMessage;
        std::string sDescription; // empty: no frame
    };
    const Case aCases[] = {
        {"familiar", new CMessageSetFamiliar(1, nSummon, nSummon), "subtype 80\n" + sSummon + "u8 1\n"},
        {"familiar of no creature", new CMessageSetFamiliar(0, -1, 9999), "subtype 80\npair 0 -1\nu8 0\n"},
        {"summon", new CMessageAddSummon(nSummon, nSummoner, nSummoner, nSummon),
         "subtype 88\n" + sSummon + sSummoner},
        {"summoner gone", new CMessageAddSummon(nSummon, 9999), "subtype 88\n" + sSummon + "pair 0 -1\n"},
        {"flagged summon", new CMessageAddFlaggedSummon(nSummon, nSummoner), "subtype 95\n" + sSummon + sSummoner},
        {"unsummon", new CMessageUnsummon(nSummon), "subtype 89\n" + sSummon},
        {"remove summon", new CMessageRemoveSummon(nSummon), "subtype 96\n" + sSummon},
        {"summon gone", new CMessageAddSummon(9999, nSummoner), ""},
        {"unsummon gone", new CMessageUnsummon(9999), ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMessage> pMessage(c.pMessage);
        const std::vector<BYTE> aFrame = MarshalFrame(*pMessage);
        EXPECT_EQ(aFrame, c.sDescription.empty() ? std::vector<BYTE>() : WrittenFrame(c.sDescription));
    }
    EXPECT_EQ(WrittenFrame("subtype 80\n" + sSummon + "u8 1\n").size(), 12u);
    EXPECT_EQ(WrittenFrame("subtype 88\n" + sSummon + sSummoner).size(), 19u);
    EXPECT_EQ(WrittenFrame("subtype 89\n" + sSummon).size(), 11u);

    // On the host: an unmapped creature reads as -1; an unmapped summoner other than the
    // none pair refuses the frame; 80 is exactly 12 bytes.
    peers.On(peers.Host());
    CMessageAddSummon add;
    std::vector<BYTE> aFrame = WrittenFrame("subtype 88\npair 7 7\n" + sSummoner);
    ASSERT_TRUE(add.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_EQ(add.m_nSummonId, -1);
    aFrame = WrittenFrame("subtype 88\n" + sSummon + "pair 7 7\n");
    EXPECT_FALSE(add.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    aFrame = WrittenFrame("subtype 95\n" + sSummon + "pair 0 -1\n");
    CMessageAddFlaggedSummon flagged;
    ASSERT_TRUE(flagged.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
    EXPECT_EQ(flagged.m_nSummonerId, -1);
    CMessageSetFamiliar familiar;
    aFrame = WrittenFrame("subtype 80\n" + sSummon + "u8 1\n", fixtures::GameMessageFault::TrailingBytes);
    EXPECT_FALSE(familiar.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
}

TEST(CMessage_Summons, AFamiliarChangesOnlyTheAllegianceOfAGlobalCreatureEverywhere)
{
    CSummonPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Client());
    const std::vector<CTestWorld*> apWorlds = peers.Worlds();
    const CAIObjectType selector(128, 3, 4, 5, 6, 7, 8, 9);
    for (size_t i = 0; i < apWorlds.size(); ++i) {
        peers.On(*apWorlds[i]);
        apWorlds[i]->Creature(aIds[i])->SetTypeAI(selector, TRUE, TRUE);
    }
    // Not global: nothing anywhere.
    peers.FromClient(new CMessageSetFamiliar(1, aIds[1], aIds[1]));
    for (size_t i = 0; i < apWorlds.size(); ++i) {
        peers.On(*apWorlds[i]);
        EXPECT_EQ(apWorlds[i]->Creature(aIds[i])->GetAIType().m_nEnemyAlly, 128);
        EXPECT_FALSE(apWorlds[i]->Game().IsFamiliar(aIds[i]));
    }
    for (size_t i = 0; i < apWorlds.size(); ++i)
        apWorlds[i]->Creature(aIds[i])->m_bGlobal = 1;
    for (BYTE nFlag : {1, 0}) {
        SCOPED_TRACE(nFlag);
        peers.FromClient(new CMessageSetFamiliar(nFlag, aIds[1], aIds[1]));
        for (size_t i = 0; i < apWorlds.size(); ++i) {
            peers.On(*apWorlds[i]);
            CGameSprite* pSprite = apWorlds[i]->Creature(aIds[i]);
            const CAIObjectType& type = pSprite->GetAIType();
            EXPECT_EQ(type.m_nEnemyAlly, nFlag != 0 ? 3 : 128);
            EXPECT_EQ(pSprite->m_baseTypeAI.m_nEnemyAlly, type.m_nEnemyAlly);
            EXPECT_EQ(type.m_nRace, 4);
            EXPECT_EQ(type.m_nClass, 6);
            EXPECT_EQ(type.m_nGender, 8);
            EXPECT_EQ(type.m_nAlignment, 9);
            EXPECT_EQ(apWorlds[i]->Game().IsFamiliar(aIds[i]), nFlag != 0);
        }
    }
    // Only the creature's controller may send it.
    CTestWorld& client = peers.On(peers.Client());
    const std::vector<BYTE> aFrame = WrittenFrame("subtype 80\n" + Pair(client, aIds[1]) + "u8 1\n");
    client.App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(client.App().m_cMessageDispatcher.GetRefusedCount(), 1u);
    EXPECT_FALSE(client.Game().IsFamiliar(aIds[1]));
}

TEST(CMessage_Summons, EntriesAreRepeatedWhereTheCreaturesAreControlledElsewhere)
{
    CSummonPeers peers;
    // An entry with an id of 0 is a free one: no creature of these is object 0.
    peers.AddSharedCreature(peers.Client());
    const std::vector<LONG> aSummon = peers.AddSharedCreature(peers.Client());
    const std::vector<LONG> aSummoner = peers.AddSharedCreature(peers.Client());
    const std::vector<LONG> aStranger = peers.AddSharedCreature(peers.Client());
    peers.On(peers.Host()).Creature(aStranger[0])->SetTypeAI(CAIObjectType(128, 2, 1), TRUE, TRUE);
    CSummonTable& table = CSummonTable::GetInstance();

    // A summoner that is no party member adds nothing.
    peers.FromClient(new CMessageAddSummon(aSummon[1], aStranger[1]));
    EXPECT_EQ(table.GetCount(), 0);

    peers.FromClient(new CMessageAddFlaggedSummon(aSummon[1], aSummoner[1]));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.m_aEntries[0].nSummonId, aSummon[0]);
    EXPECT_EQ(table.m_aEntries[0].nSummonerId, aSummoner[0]);
    EXPECT_EQ(table.m_aEntries[0].nFlags, 1);
    // A dismissal leaves an entry of flag 1; its removal clears it.
    peers.FromClient(new CMessageUnsummon(aSummon[1]));
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(peers.On(peers.Host()).Creature(aSummon[0])->m_bRemoveOnNextUpdate, 0);
    peers.FromClient(new CMessageRemoveSummon(aSummon[1]));
    EXPECT_EQ(table.GetCount(), 0);

    peers.FromClient(new CMessageAddSummon(aSummon[1], aSummoner[1]));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.m_aEntries[0].nFlags, 0);
    // A removal leaves an entry of flag 0; its dismissal clears it and dismisses the summon.
    peers.FromClient(new CMessageRemoveSummon(aSummon[1]));
    EXPECT_EQ(table.GetCount(), 1);
    peers.FromClient(new CMessageUnsummon(aSummon[1]));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(peers.On(peers.Host()).Creature(aSummon[0])->m_bRemoveOnNextUpdate, 1);

    // A full table takes no more.
    for (int n = 0; n < CSUMMONTABLE_ENTRIES; ++n)
        table.m_aEntries[n] = CSummonTableEntry{1000 + n, 2000 + n, 0};
    peers.FromClient(new CMessageAddSummon(aSummon[1], aSummoner[1]));
    for (const CSummonTableEntry& entry : table.m_aEntries)
        EXPECT_NE(entry.nSummonId, aSummon[0]);
    table.Clear();

    // The host may not speak for the client's creatures.
    CTestWorld& client = peers.On(peers.Client());
    const std::vector<BYTE> aFrame =
        WrittenFrame("subtype 88\n" + Pair(client, aSummon[1]) + Pair(client, aSummoner[1]));
    client.App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    EXPECT_EQ(client.App().m_cMessageDispatcher.GetRefusedCount(), 1u);
    EXPECT_EQ(peers.On(peers.Host()).App().m_cMessageDispatcher.GetRefusedCount(), 0u);
    EXPECT_EQ(table.GetCount(), 0);
}

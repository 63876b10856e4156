// Effect lists across a host and a client: the host fetches the current effects of a creature
// the client runs and replaces its copy's, and takes an answer only inside its own request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "platform/Timing.h"
#include "platform/TimingTest.h"
#include "support/TestPeers.h"

namespace {

// Passed as the sender of a frame handed to the host. The slot tells the receiver who is speaking,
// so the same bytes can be taken from slot 1 and refused from slot 5.
constexpr int EFFECTLISTTEST_CLIENT_SLOT = 1;

// Starts from a cleared record, so the opcode and the amount are the two values a test chooses.
// They come back through Effects as m_opcode and m_param1: (0, 4) here reads as the pair {0, 4}
// there.
void AddEffect(CGameSprite* pCreature, WORD nOpcode, LONG nAmount)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nAmount;
    pCreature->m_aEffects.AddTail(CGameEffect::CreateFromItemEffect(&record, pCreature->m_pos, -1, POINT{-1, -1}));
}

// Copies the list in its order, so a comparison notices a changed order as well as a missing or
// doubled effect.
std::vector<std::pair<DWORD, LONG>> Effects(CGameSprite* pCreature)
{
    std::vector<std::pair<DWORD, LONG>> aEffects;
    for (int i = 0; i < pCreature->m_aEffects.GetCount(); ++i)
        aEffects.emplace_back(pCreature->m_aEffects.GetEffectAt(i)->m_opcode,
                              pCreature->m_aEffects.GetEffectAt(i)->m_param1);
    return aEffects;
}

// Builds an 11-byte frame: three header bytes, then the owner and its object number, lowest byte
// first. An owner of 0x2002 travels as 02 20 00 00. 'F' demands a list and 'f' answers, with the
// records after the pair.
std::vector<BYTE> Pair(BYTE nSubType, DWORD nOwner, LONG nRemote)
{
    std::vector<BYTE> aFrame{0xFF, 'P', nSubType};
    for (int i = 0; i < 4; ++i)
        aFrame.push_back((BYTE)(nOwner >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        aFrame.push_back((BYTE)((DWORD)nRemote >> (8 * i)));
    return aFrame;
}

} // namespace

TEST(CTarsenMessage, TheHostTakesTheCurrentEffectsOfAClientsCreature)
{
    CTestPeers peers;
    // One creature with one number for each machine: index 0 is the host's copy, index 1 the
    // client's own.
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Client());
    CGameSprite* pOwn = peers.On(peers.Client()).Creature(aIds[1]);
    AddEffect(pOwn, 20, 0);
    AddEffect(pOwn, 0, 4);
    CGameSprite* pCopy = peers.On(peers.Host()).Creature(aIds[0]);
    AddEffect(pCopy, 82, 1); // what the host had heard of before
    // The answer is already applied when the call returns. The copy began with {82, 1}, so
    // appending instead of replacing would leave three effects.
    EXPECT_TRUE(peers.Host().App().m_cTarsenMessage.RequestEffectList(aIds[0]));
    const std::vector<std::pair<DWORD, LONG>> aFetched{{20, 0}, {0, 4}};
    EXPECT_EQ(Effects(pCopy), aFetched);
    EXPECT_EQ(Effects(pOwn), aFetched);
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();

    // An answer after the request is over: nobody asked for it, and the copy keeps its list.
    AddEffect(pOwn, 82, 9);
    // The client is made to answer without a request from the host. The added {82, 9} would show
    // in the copy if the late answer were taken.
    const std::vector<BYTE> aDemand = Pair('F', pOwn->m_remotePlayerId, pOwn->m_remoteObjectId);
    EXPECT_TRUE(peers.On(peers.Client()).App().m_cTarsenMessage.OnSessionMessage(0, aDemand.data(),
                                                                                  (DWORD)aDemand.size()));
    peers.Pump(peers.Host());
    EXPECT_EQ(Effects(pCopy), aFetched);

    // A controller that stays silent: the request ends after five seconds and the copy keeps
    // what it has.
    CTarsenMessage& host = peers.On(peers.Host()).App().m_cTarsenMessage;
    // Without this hook nothing runs the client while the host waits, so no answer can come.
    host.m_fnWaitPass = nullptr;
    // The clock starts at 1000 and the waiting call's own sleeps move it, so the time-out passes
    // without real delay. The elapsed time must be read before the real clock returns.
    TimingUseHandClock(TRUE, 1000);
    TimingSleepsAdvanceHandClock(TRUE);
    EXPECT_FALSE(host.RequestEffectList(aIds[0]));
    const DWORD nWaited = GetTickCount() - 1000;
    TimingSleepsAdvanceHandClock(FALSE);
    TimingUseHandClock(FALSE);
    EXPECT_GT(nWaited, CTarsenMessage::EFFECT_LIST_TIMEOUT_MS);
    EXPECT_LE(nWaited, CTarsenMessage::EFFECT_LIST_TIMEOUT_MS + 2 * CTarsenMessage::WAIT_PASS_MS);
    EXPECT_EQ(Effects(pCopy), aFetched);
    // A failed request clears its mark too; otherwise a late answer would still look asked for.
    EXPECT_EQ(host.m_nEffectListPlayerId, 0u);
}

TEST(CTarsenMessage, ACreatureRunHereIsNotAsked)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    CTestWorld& host = peers.On(peers.Host());
    AddEffect(host.Creature(aIds[0]), 20, 0);
    // Drops the calls made while setting up, so an empty list below proves that the requests sent
    // nothing.
    host.ClearNetworkCalls();
    EXPECT_FALSE(host.App().m_cTarsenMessage.RequestEffectList(aIds[0]));
    EXPECT_FALSE(host.App().m_cTarsenMessage.RequestEffectList(0x7FFF0000)); // no such creature
    EXPECT_TRUE(host.NetworkCalls().empty());
    EXPECT_EQ(Effects(host.Creature(aIds[0])).size(), 1u);
    // Without a session nobody is asked either.
    CTestWorld alone;
    peers.On(alone);
    const LONG nAlone = alone.AddCreature(alone.AddArea("AR0100"), POINT{50, 50});
    EXPECT_FALSE(alone.App().m_cTarsenMessage.RequestEffectList(nAlone));
    EXPECT_TRUE(alone.NetworkCalls().empty());
    peers.On(peers.Host());
}

TEST(CTarsenMessage, EffectListFramesOutsideTheRequestAreRefused)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Client());
    // A second real creature, so that one case names an object that exists but was not asked
    // about.
    const std::vector<LONG> aOther = peers.AddSharedCreature(peers.Client(), POINT{300, 300});
    CGameSprite* pCopy = peers.On(peers.Host()).Creature(aIds[0]);
    AddEffect(pCopy, 82, 1);
    const DWORD nOwner = (DWORD)pCopy->m_remotePlayerId;
    const LONG nRemote = pCopy->m_remoteObjectId;
    const LONG nOtherRemote = peers.Host().Creature(aOther[0])->m_remoteObjectId;
    // One whole record of the host's own writing: what a taken answer would apply.
    BYTE* pList = nullptr;
    // Taken while the copy still holds its effect, because the loop empties the list. The buffer
    // belongs to the test and is freed after the cases.
    const DWORD nList = pCopy->m_aEffects.Marshal(&pList, TRUE, FALSE);
    auto withList = [&](std::vector<BYTE> aFrame) {
        aFrame.insert(aFrame.end(), pList, pList + nList);
        return aFrame;
    };
    struct Case {
        const char* pszName;
        bool bAsked;
        int nSlot;
        std::vector<BYTE> aFrame;
    };
    const std::vector<Case> aCases = {
        {"no request out", false, EFFECTLISTTEST_CLIENT_SLOT, withList(Pair('f', nOwner, nRemote))},
        {"another creature than asked", true, EFFECTLISTTEST_CLIENT_SLOT, withList(Pair('f', nOwner, nOtherRemote))},
        {"another player than asked", true, 5, withList(Pair('f', nOwner, nRemote))},
        {"a pair of no creature", true, EFFECTLISTTEST_CLIENT_SLOT, withList(Pair('f', nOwner, 0x7FFF0000))},
        {"short of its pair", true, EFFECTLISTTEST_CLIENT_SLOT, {0xFF, 'P', 'f', 1, 2, 3}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTarsenMessage& session = peers.On(peers.Host()).App().m_cTarsenMessage;
        // Sets the marks of an outstanding request by hand, as RequestEffectList would wait for
        // its answer. Zero and -1 stand for no request.
        session.m_nEffectListPlayerId = c.bAsked ? CTestWorld::CLIENT_PLAYER : 0;
        session.m_nEffectListCreatureId = c.bAsked ? aIds[0] : -1;
        // Starts each case empty, so even one applied record would be seen.
        pCopy->m_aEffects.RemoveAllEffects();
        EXPECT_FALSE(session.OnSessionMessage(c.nSlot, c.aFrame.data(), (DWORD)c.aFrame.size()));
        EXPECT_TRUE(pCopy->m_aEffects.IsEmpty());
    }
    delete[] pList;
    // A demand for a pair of no creature is not answered.
    CTestWorld& client = peers.On(peers.Client());
    client.ClearNetworkCalls();
    const std::vector<BYTE> aDemand = Pair('F', nOwner, 0x7FFF0000);
    EXPECT_FALSE(client.App().m_cTarsenMessage.OnSessionMessage(0, aDemand.data(), (DWORD)aDemand.size()));
    EXPECT_TRUE(client.NetworkCalls().empty());
    peers.On(peers.Host());
}

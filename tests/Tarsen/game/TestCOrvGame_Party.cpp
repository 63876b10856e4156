// The party roster: adding, removing and swapping members with the portraits in step, the
// party built from the character slots, the roster a peer sends (and what the host refuses),
// the summon and familiar lists, the familiar pools and the leader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/GameMessageWriter.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"

namespace {
namespace RosterTests {

// A world whose world screen has the six portraits on panel 1.
struct CRosterWorld {
    // The screen is wired up by hand: the application must point to it and its manager must count
    // as loaded before the portrait panel is added. The party code then finds the controls whose
    // state the tests read.
    CRosterWorld()
    {
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.App().m_pScreenWorld = &screen;
        screen.m_cUIManager.m_bLoaded = TRUE;
        UI_PANEL_INFO panel{};
        panel.nId = CSCREENBASE_PORTRAIT_PANEL;
        panel.nWidth = panel.nHeight = 100;
        pPortraits = screen.m_cUIManager.AddPanel(&panel);
        for (DWORD i = 0; i < CORVGAME_MAXCHARACTERS; ++i) {
            pPortraits->AddControl(new CUIControlBase(pPortraits, i));
            // Starting dark means that a portrait found active later was lit by the party code.
            pPortraits->GetControl(i)->SetActive(FALSE); // dark until a member stands there
        }
    }
    // Members are destroyed in reverse order, so the screen goes before the world. Clearing the
    // pointer keeps the application from holding a destroyed screen while the world is torn down.
    ~CRosterWorld() { world.App().m_pScreenWorld = nullptr; }

    // The allegiance is the first number of the object type. The default 2 is also what a creature
    // carries after joining the party; the list test below passes 4 and 3 instead.
    LONG Creature(BYTE nAllegiance = 2) { return world.AddCreature(pArea, {300, 300}, CAIObjectType(nAllegiance, 2, 1)); }
    BOOL PortraitEnabled(DWORD n) { return pPortraits->GetControl(n)->m_bActive; }
    COrvGame& Game() { return world.Game(); }
    // This order and the character slots are separate arrays of six, with -1 for an empty place.
    // Both helpers return copies, so a result taken before a call can be compared with one taken
    // after it.
    std::vector<LONG> Order() { return std::vector<LONG>(Game().m_aCharacterIds, Game().m_aCharacterIds + 6); }
    std::vector<LONG> Slots() { return std::vector<LONG>(Game().m_aCharacterSlots, Game().m_aCharacterSlots + 6); }
    size_t Count(const std::string& sClass)
    {
        // The space after the class name keeps a longer class name with the same beginning from
        // being counted.
        return (size_t)std::count_if(world.Messages().begin(), world.Messages().end(),
                                     [&](const std::string& s) { return s.rfind(sClass + " ", 0) == 0; });
    }

    // The world must stay declared before the screen, so that it is built first and destroyed
    // last.
    CTestWorld world;
    CScreenWorld screen;
    CGameArea* pArea = nullptr;
    CUIPanel* pPortraits = nullptr;
};

std::vector<BYTE> PartyFrame(const std::string& sText, fixtures::GameMessageFault fault = fixtures::GameMessageFault::None)
{
    fixtures::Bytes frame;
    std::string sError;
    // A function that returns a value cannot use ASSERT, so a failed write is reported with its
    // reason and the frame is returned as it stands.
    EXPECT_TRUE(fixtures::WriteGameMessage(sText, frame, fault, &sError)) << sError;
    return frame;
}

std::string Pair(CTestWorld& world, LONG nId)
{
    // An empty place still needs its line, because a roster lists all six places in order.
    if (nId == -1)
        return "pair 0 -1\n";
    // The two peers know one creature by different local ids. The remote player and object ids are
    // the name both can resolve, so the creature must exist in the given world.
    CGameObject* pObject = world.Get(nId);
    return "pair " + std::to_string(pObject->m_remotePlayerId) + " " + std::to_string(pObject->m_remoteObjectId) + "\n";
}

} // namespace RosterTests
} // namespace

using namespace RosterTests;

TEST(COrvGame_Party, AddsRemovesAndSwapsMembersWithTheirPortraits)
{
    CRosterWorld w;
    std::vector<LONG> aIds;
    // One creature more than the party can hold, for the refused seventh.
    for (int i = 0; i < 7; ++i)
        aIds.push_back(w.Creature());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(w.Game().AddToParty(aIds[i], -1));
    // A seventh, or a member a second time, changes nothing.
    const std::vector<LONG> aFull = w.Order();
    EXPECT_FALSE(w.Game().AddToParty(aIds[6], -1));
    EXPECT_FALSE(w.Game().AddToParty(aIds[2], -1));
    EXPECT_EQ(w.Order(), aFull);
    EXPECT_EQ(w.Game().m_nCharacters, 6);
    EXPECT_EQ(w.Slots(), aFull); // each took the first free character slot
    // Starting at TRUE proves that the call itself writes FALSE for a party member.
    BOOL bWaited = TRUE;
    EXPECT_TRUE(w.Game().RemoveFromParty(aIds[5], &bWaited));
    EXPECT_FALSE(bWaited);
    EXPECT_TRUE(w.Game().RemoveFromParty(aIds[0], &bWaited));

    // Five members: the third leaves, the two behind it move up, the last portrait goes dark.
    CRosterWorld v;
    std::vector<LONG> aFive;
    for (int i = 0; i < 5; ++i) {
        aFive.push_back(v.Creature());
        EXPECT_TRUE(v.Game().AddToParty(aFive.back(), -1));
    }
    // The planted 77 shows where a leaver goes: it ends up in front of the entries already there.
    v.Game().m_aNonPartyIds = {77};
    EXPECT_TRUE(v.Game().RemoveFromParty(aFive[2], &bWaited));
    EXPECT_FALSE(bWaited);
    // Members 3 and 4 move to places 2 and 3, and the freed places at the end hold -1.
    EXPECT_EQ(v.Order(), (std::vector<LONG>{aFive[0], aFive[1], aFive[3], aFive[4], -1, -1}));
    EXPECT_EQ(v.Game().GetPartySlot(aFive[4]), 3);
    EXPECT_EQ(v.Game().m_aNonPartyIds, (std::vector<LONG>{aFive[2], 77}));
    // Leaving the party frees the character slot as well as the place in the order.
    EXPECT_EQ(v.Game().GetCharacterSlotOfId(aFive[2]), -1);
    for (DWORD n = 0; n < 6; ++n)
        EXPECT_EQ(v.PortraitEnabled(n), n < 4 ? TRUE : FALSE) << n;

    // A waiting character only leaves the waiting list.
    const LONG nWaiter = v.Creature();
    // The waiting list is apart from the party: this creature never counts among the four members,
    // and its removal reports TRUE through bWaited.
    v.Game().AddWaitingCharacter(nWaiter);
    EXPECT_EQ(v.Game().m_nWaitingCount, 1);
    EXPECT_TRUE(v.Game().RemoveFromParty(nWaiter, &bWaited));
    EXPECT_TRUE(bWaited);
    EXPECT_TRUE(v.Game().m_aWaitingCharacters.empty());
    EXPECT_EQ(v.Game().m_nWaitingCount, 1); // the counter never falls
    EXPECT_EQ(v.Game().m_nCharacters, 4);
    // By now the creature is in neither list, so there is nothing to remove.
    EXPECT_FALSE(v.Game().RemoveFromParty(nWaiter, &bWaited));

    // Swaps: only a new leader speaks, sound-set entry 2.
    v.world.ClearMessages();
    // The order before this is 0, 1, 3, 4 by index in aFive. Exchanging places 1 and 3 gives 0, 4,
    // 3, 1 and leaves the leader alone, so no one speaks.
    v.Game().SwapPartyMembers(1, 3);
    EXPECT_EQ(v.Order()[1], aFive[4]);
    EXPECT_EQ(v.Count("CMessagePlaySoundSet"), 0u);
    // Place 2 holds aFive[3], which becomes the leader and must be the target of the single sound
    // message.
    v.Game().SwapPartyMembers(0, 2);
    EXPECT_EQ(v.Order()[0], aFive[3]);
    ASSERT_EQ(v.Count("CMessagePlaySoundSet"), 1u);
    EXPECT_NE(v.world.Messages()[0].find("target " + std::to_string(aFive[3])), std::string::npos)
        << v.world.Messages()[0];
    v.world.ExpectNoHolds();
}

TEST(COrvGame_Party, SlotIndicesOutsideTheSixAreFatal)
{
    CRosterWorld w;
    // A filled slot is not overwritten: the second call returns 0 and the slot keeps 40.
    EXPECT_EQ(w.Game().SetCharacterSlot(2, 40), 1);
    EXPECT_EQ(w.Game().SetCharacterSlot(2, 41), 0);
    EXPECT_EQ(w.Game().GetCharacterId(2), 40);
    // This query answers FALSE for a bad index, where the slot functions below end the program.
    EXPECT_FALSE(COrvGame::IsValidCharacterSlot(6));
    EXPECT_FALSE(COrvGame::IsValidCharacterSlot(-1));
    // EXPECT_DEATH runs the call in a child process and matches its error text as a regular
    // expression, hence the escaped brackets in the last check.
    EXPECT_DEATH(w.Game().GetCharacterId(6), "nCharacterSlot < CORVGAME_MAXCHARACTERS");
    EXPECT_DEATH(w.Game().SetCharacterSlot(-1, 40), "0 <= nCharacterSlot");
    // The limit for a swap is the number of members, not six. The party is empty here, so even
    // place 1 is refused.
    EXPECT_DEATH(w.Game().SwapPartyMembers(0, 1), "pos1 < \\(DWORD\\)m_nCharacters");
}

TEST(COrvGame_Party, ClearingASlotTakesItsCharacterOutOfPartyAndArea)
{
    CRosterWorld w;
    const LONG nId = w.Creature();
    ASSERT_TRUE(w.Game().AddToParty(nId, -1));
    // The area's count is set by hand, so the 0 expected below shows that clearing the slot
    // lowered it.
    w.pArea->m_nPartyMembers = 1;
    EXPECT_EQ(w.Game().GetCharacterId(0), nId);
    EXPECT_EQ(w.Game().ClearCharacterSlot(0), 1);
    EXPECT_EQ(w.Game().GetCharacterId(0), -1);
    EXPECT_EQ(w.Game().GetPartySlot(nId), -1);
    // RemoveFromParty puts a leaver on this list; clearing the slot must not.
    EXPECT_TRUE(w.Game().m_aNonPartyIds.empty());
    // Taken out of its area, the character leaves the game.
    CGameSprite* pLeft = w.world.Creature(nId);
    // Either outcome will do: the creature is gone altogether, or it still exists without an area.
    EXPECT_TRUE(pLeft == nullptr || pLeft->GetArea() == nullptr);
    EXPECT_EQ(w.pArea->m_nPartyMembers, 0);
    // Clearing an empty slot returns 0 and is no error.
    EXPECT_EQ(w.Game().ClearCharacterSlot(0), 0);
    w.world.ExpectNoHolds();
}

TEST(COrvGame_Party, CreatesThePartyFromTheCharacterSlots)
{
    for (bool bHost : {false, true}) {
        SCOPED_TRACE(bHost ? "hosting" : "single play");
        CRosterWorld w;
        if (bHost)
            w.world.SetMode(CTestWorld::Mode::Host);
        const LONG nA = w.Creature(), nB = w.Creature(), nC = w.Creature();
        COrvGame& game = w.Game();
        // The gaps are deliberate: A, B and C stand in slots 1, 3 and 4 and must close up to 0, 1
        // and 2 without changing their order.
        const LONG aSlots[6] = {-1, nA, -1, nB, nC, -1};
        std::copy(aSlots, aSlots + 6, game.m_aCharacterSlots);
        // The old party order is C, B, and A is not in it yet. The result must keep those two in
        // place and append A, although A comes first among the slots.
        game.m_aCharacterIds[0] = nC;
        game.m_aCharacterIds[1] = nB;
        game.m_nCharacters = 2;
        // Slots 1, 3 and 4 are marked as placed, and only B in slot 3 belongs to player 1, so a
        // later check can follow that player to the new slot.
        for (int n : {1, 3, 4}) {
            game.m_cMultiplayerSettings.SignalCharacterStatus(n, CMultiplayerSettings::SIGNAL_PLACED, FALSE);
            game.m_cMultiplayerSettings.SetCharacterControlledByPlayer(n, n == 3 ? 1 : 0);
        }
        w.world.ClearNetworkCalls();
        game.CreatePartyFromSlots();
        EXPECT_EQ(w.Slots(), (std::vector<LONG>{nA, nB, nC, -1, -1, -1}));
        EXPECT_EQ(w.Order(), (std::vector<LONG>{nC, nB, nA, -1, -1, -1}));
        EXPECT_EQ(game.m_nCharacters, 3);
        for (DWORD n = 0; n < 6; ++n)
            EXPECT_EQ(w.PortraitEnabled(n), n < 3 ? TRUE : FALSE) << n;
        const std::vector<std::string> asCalls = w.world.NetworkCalls();
        const bool bSent = std::find_if(asCalls.begin(), asCalls.end(), [](const std::string& s) {
                               return s.rfind("MS to all", 0) == 0;
                           }) != asCalls.end();
        EXPECT_EQ(bSent, bHost);
        // The slot settings below are checked for a host only.
        if (!bHost)
            continue;
        CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(settings.GetCharacterStatus(n),
                      n < 3 ? CMultiplayerSettings::STATUS_PRESENT : CMultiplayerSettings::STATUS_EMPTY)
                << n;
            EXPECT_EQ(settings.GetCharacterReady(n), n < 3 ? TRUE : FALSE) << n;
        }
        // B moved from slot 3 to slot 1. If the slots closed up without their settings, this would
        // still be 0.
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(1), 1); // B's player went with it
        EXPECT_EQ(settings.GetCharacterControlledByPlayer(4), 0);
    }
}

TEST(COrvGame_Party, TheHostTakesAClientsJoinAndBothAgree)
{
    CTestPeers peers;
    // AddSharedCreature gives one id for each machine: index 0 is the host's and index 1 the
    // client's. Mixing them up would name another creature, or none.
    const std::vector<LONG> aLeader = peers.AddSharedCreature(peers.Host());
    const std::vector<LONG> aWaiter = peers.AddSharedCreature(peers.Client());
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[n]);
        ASSERT_TRUE(world.Game().AddToParty(aLeader[n], -1));
        world.Game().AddWaitingCharacter(aWaiter[n]);
        // The waiting creature starts with allegiance 128, so the 2 checked after the join shows
        // that joining changed it.
        world.Creature(aWaiter[n])->SetTypeAI(CAIObjectType(128, 2, 1), TRUE, TRUE);
    }
    // The client asks for the waiting creature in slot 1.
    CTestWorld& client = peers.On(peers.Client());
    // The six pairs stand in slot order: the leader stays in 0, the waiting creature goes to 1,
    // and the rest are empty. The trailing 0 says that no one is left waiting.
    const std::string sBody = Pair(client, aLeader[1]) + Pair(client, aWaiter[1]) + "pair 0 -1\npair 0 -1\npair 0 -1\n" +
                              "pair 0 -1\nwaiting 0\n";
    const std::vector<BYTE> aRequest = PartyFrame("kind p R\n" + sBody);
    EXPECT_EQ(aRequest.size(), 3u + 49u);
    CTestWorld& host = peers.On(peers.Host());
    CTarsenMessage& session = host.App().m_cTarsenMessage;
    // Hostile requests change nothing.
    const struct {
        const char* pszName;
        fixtures::GameMessageFault fault;
    } aHostile[] = {
        {"slot-7", fixtures::GameMessageFault::Slot7},
        {"unknown-id", fixtures::GameMessageFault::UnknownId},
        {"count-7", fixtures::GameMessageFault::Count7},
        {"truncated", fixtures::GameMessageFault::Truncated},
    };
    for (const auto& c : aHostile) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = PartyFrame("kind p R\n" + sBody, c.fault);
        // The first argument is the sender, 1 for the client. Each bad frame must be refused as a
        // whole, so the party stays at one member and the waiting list is unchanged.
        EXPECT_FALSE(session.OnSessionMessage(1, aFrame.data(), (DWORD)aFrame.size()));
        EXPECT_EQ(host.Game().m_nCharacters, 1);
        EXPECT_EQ(host.Game().m_aWaitingCharacters, (std::vector<LONG>{aWaiter[0]}));
    }
    // The host's own character is not the client's to move.
    const std::vector<BYTE> aTheft =
        PartyFrame("kind p R\n" + Pair(client, aWaiter[1]) +
                   "pair 0 -1\npair 0 -1\npair 0 -1\npair 0 -1\npair 0 -1\nwaiting 0\n");
    // This roster puts the client's creature in slot 0 and leaves the leader out. It is well
    // formed, so only the rule about who may move whom can refuse it.
    EXPECT_FALSE(session.OnSessionMessage(1, aTheft.data(), (DWORD)aTheft.size()));
    EXPECT_EQ(host.Game().GetCharacterId(0), aLeader[0]);
    // Nor is a request the host's to send as if from a client.
    EXPECT_FALSE(peers.On(client).App().m_cTarsenMessage.OnSessionMessage(0, aRequest.data(), (DWORD)aRequest.size()));

    peers.On(host);
    host.ClearNetworkCalls();
    // The request that the client refused from player 0 is accepted here from player 1, so both
    // the sender and the receiving side count.
    EXPECT_TRUE(session.OnSessionMessage(1, aRequest.data(), (DWORD)aRequest.size()));
    EXPECT_EQ(host.Game().m_nCharacters, 2);
    EXPECT_EQ(host.Game().GetPartySlot(aWaiter[0]), 1);
    EXPECT_EQ(host.Game().GetCharacterId(1), aWaiter[0]);
    EXPECT_TRUE(host.Game().m_aWaitingCharacters.empty());
    EXPECT_EQ(host.Creature(aWaiter[0])->GetAIType().m_nEnemyAlly, 2);
    EXPECT_EQ(host.Game().m_cMultiplayerSettings.GetCharacterStatus(1), CMultiplayerSettings::STATUS_PRESENT);
    const std::vector<std::string> asCalls = host.NetworkCalls();
    ASSERT_FALSE(asCalls.empty());
    EXPECT_EQ(asCalls.back().substr(0, 9), "pA to all");
    // The recorded call is text: "pA to all" and one more character make 10, then two characters
    // stand for each of the 49 bytes, 108 in all.
    EXPECT_EQ(asCalls.back().size(), 10u + 2 * 49u); // no one waits
    host.ExpectNoHolds();

    // The client takes the host's order.
    peers.Pump(client);
    // The test built the request itself, so the client's game did nothing for it. The second
    // member seen here comes from the roster the host sent.
    EXPECT_EQ(client.Game().m_nCharacters, 2);
    EXPECT_EQ(client.Game().GetCharacterId(0), aLeader[1]);
    EXPECT_EQ(client.Game().GetCharacterId(1), aWaiter[1]);
    EXPECT_EQ(client.Game().GetPartySlot(aWaiter[1]), 1);
    EXPECT_TRUE(client.Game().m_aWaitingCharacters.empty());
    EXPECT_EQ(client.Creature(aWaiter[1])->GetAIType().m_nEnemyAlly, 2);
    client.ExpectNoHolds();
}

TEST(COrvGame_Party, SummonAndFamiliarListsTakeEachCreatureOnce)
{
    CRosterWorld w;
    const LONG nMember = w.Creature(), nSummon = w.Creature(4), nFamiliar = w.Creature(3);
    COrvGame& game = w.Game();
    ASSERT_TRUE(game.AddToParty(nMember, -1));
    // A return of 0 means refused: a party member can be neither a summon nor a familiar.
    EXPECT_EQ(game.AddPartySummon(nMember), 0);
    EXPECT_EQ(game.AddFamiliar(nMember), 0);
    EXPECT_EQ(game.AddPartySummon(nSummon), 1);
    EXPECT_EQ(game.AddPartySummon(nSummon), 0);
    // The two lists also exclude each other, in both directions: the familiar is refused as a
    // summon two lines below.
    EXPECT_EQ(game.AddFamiliar(nSummon), 0);
    EXPECT_EQ(game.AddFamiliar(nFamiliar), 1);
    EXPECT_EQ(game.AddPartySummon(nFamiliar), 0);
    EXPECT_EQ(game.RemoveFamiliar(nFamiliar), 1);
    EXPECT_EQ(game.RemoveFamiliar(nFamiliar), 0);
    // Joining the party takes a creature out of both lists.
    ASSERT_TRUE(game.AddToParty(nSummon, -1));
    EXPECT_TRUE(game.m_aPartySummons.empty());
    // Joining has already removed the summon, so there is nothing left to take out.
    EXPECT_EQ(game.RemovePartySummon(nSummon), 0);
}

TEST(COrvGame_Party, FamiliarsComeFromThePoolOfAlignmentAndLevel)
{
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    COrvGame& game = host.Game();
    // This default is what the pick falls back on when the pool of the alignment is empty.
    game.m_aRandomCreatureDefaults[2] = CResRef("IMPDEF");
    CResRef familiar("X");
    // 0x13 is alignment index 2; level 0 counts as level 1: pool [2][0].
    host.ClearNetworkCalls();
    // The name starts as "X", so the default found below must have been written by this call.
    game.PickFamiliar(0, 0x13, familiar);
    EXPECT_EQ(familiar, CResRef("IMPDEF"));
    peers.Pump(host);
    EXPECT_TRUE(host.NetworkFrames().empty()); // an empty pool tells no one
    // Both machines need the same pool before the pick, or the client's empty pool at the end
    // would prove nothing. Pools lie in one array, at alignment times CORVGAME_RANDOM_LEVELS plus
    // level less one.
    for (CTestWorld* pWorld : peers.Worlds())
        pWorld->Game().m_aRandomCreatures[2 * CORVGAME_RANDOM_LEVELS + 0] = {CResRef("IMP")};
    peers.On(host);
    // With a single entry the pick is certain. It also uses the entry up, so the same familiar
    // cannot come from this pool twice.
    game.PickFamiliar(0, 0x13, familiar);
    EXPECT_EQ(familiar, CResRef("IMP"));
    EXPECT_TRUE(game.m_aRandomCreatures[2 * CORVGAME_RANDOM_LEVELS].empty());
    peers.Pump(host);
    // The client drops the entry once it has handled the host's message.
    peers.Pump(peers.Client());
    EXPECT_TRUE(peers.Client().Game().m_aRandomCreatures[2 * CORVGAME_RANDOM_LEVELS].empty());
}

TEST(COrvGame_Party, TheLeaderIsTheFirstSelectedLivingMemberAndTakesTheTokens)
{
    CRosterWorld w;
    const LONG nDead = w.Creature(), nSecond = w.Creature(), nThird = w.Creature();
    COrvGame& game = w.Game();
    for (LONG nId : {nDead, nSecond, nThird})
        ASSERT_TRUE(game.AddToParty(nId, -1));
    // The first member is dead but selected, and the second alive but not selected, so each fails
    // one of the two conditions and the choice must reach the third.
    w.world.Creature(nDead)->m_derivedStateFlags = 0x800;
    w.world.Creature(nDead)->m_bSelected = TRUE;
    w.world.Creature(nThird)->m_bSelected = TRUE;
    w.world.ClearMessages();
    EXPECT_EQ(game.GetActiveLeader(), nThird);
    // The choice also sends one message that moves the dialogue tokens to the leader.
    EXPECT_EQ(w.Count("CMessageSetCharacterTokens"), 1u);
    // None selected: the first living character slot.
    w.world.Creature(nThird)->m_bSelected = FALSE;
    // The dead member is still selected, but that does not count, so the search goes on to the
    // first living one.
    EXPECT_EQ(game.GetActiveLeader(), nSecond);
    // All dead: slot 0.
    for (LONG nId : {nSecond, nThird})
        w.world.Creature(nId)->m_derivedStateFlags = 0x800;
    // With no one alive the function still returns a member, so a caller cannot take the result as
    // proof of a living leader.
    EXPECT_EQ(game.GetActiveLeader(), nDead);
    w.world.ExpectNoHolds();
}

// Joining and leaving the party and turning hostile: the waiting list of a full party, the
// gold, the area's count, the leader's share of a leaver's belongings, the effects a new enemy
// loses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScript.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {
namespace PartyTests {

using Slots = CGameSpriteEquipment;

// Builds the bytes of an item file in which only the flags differ between callers. The party tests
// use 0x1 | 0x4 for KEPT and 0x4 for LOOSE, so bit 0x1 is the one difference behind what a leaver
// hands over.
fixtures::Bytes PartyItemFile(uint32_t dwFlags)
{
    fixtures::AbilityFile file;
    file.item.nType = 1;
    file.dwFlags = dwFlags;
    return fixtures::WriteAbilityFile(file);
}

// A world with one area and the two item files. The files have to be added before Load runs, and
// both must be there before a test creates a CItem by either name.
struct CPartyWorld : CActionWorld {
    CPartyWorld()
    {
        COverrideApplication& res = world.Resources();
        EXPECT_TRUE(res.Add("KEPT.ITM", PartyItemFile(0x1 | 0x4)));
        EXPECT_TRUE(res.Add("LOOSE.ITM", PartyItemFile(0x4)));
        EXPECT_TRUE(res.Load());
    }
    // A creature outside the party, its own selector the game's default.
    LONG Stranger(POINT pos = POINT{300, 300})
    {
        // Allegiance 128 is the starting point that joining turns into 2 and MakeEnemy into 255.
        // Stored and current hit points are both 10; the tests that need a dead creature set the
        // current ones to 0 themselves.
        const LONG nId = world.AddCreature(pArea, pos, CAIObjectType(128, 2, 1));
        world.Creature(nId)->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, 10);
        world.Creature(nId)->m_nHitPoints = 10;
        return nId;
    }
    // A party member standing in the area, counted there.
    LONG Member(POINT pos)
    {
        // The member joins through JoinParty itself, so the slot, the area's count and the
        // messages come from the tested code. Tests that count messages therefore clear them after
        // setting up. Completion alone does not prove membership: with six members already in, the
        // call also completes but only puts the creature on the waiting list.
        const LONG nId = Stranger(pos);
        EXPECT_EQ(world.Creature(nId)->JoinParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
        return nId;
    }
    COrvGame& Game() { return world.Game(); }
};

// Counts the messages whose text contains the given part. An empty part is found in every string,
// so passing "" counts all messages of the kind.
int CountSent(const std::vector<std::string>& asSent, const std::string& sPart)
{
    int n = 0;
    for (const std::string& s : asSent)
        n += s.find(sPart) != std::string::npos;
    return n;
}

} // namespace PartyTests
} // namespace

using namespace PartyTests;

TEST(CGameSprite_Party, AJoinerTakesPartyScriptsAllegianceAndGold)
{
    CPartyWorld w;
    const LONG nId = w.Stranger();
    CGameSprite* pSprite = w.world.Creature(nId);
    pSprite->m_nGold = 40;
    pSprite->m_nGoldBase = 40;
    // Starts from the marker value 255. Joining must replace it by 1; adding one to it in a byte
    // would wrap to 0.
    w.pArea->m_nPartyMembers = CGAMEAREA_NO_PARTY;
    EXPECT_EQ(pSprite->JoinParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Game().GetPartySlot(nId), 0);
    EXPECT_EQ(pSprite->m_typeAI.m_nEnemyAlly, 2);
    EXPECT_EQ(pSprite->m_baseTypeAI.m_nEnemyAlly, 2);
    EXPECT_EQ(pSprite->m_defaultTypeAI.m_nEnemyAlly, 2);
    EXPECT_EQ(pSprite->m_nGold, 0u);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(45), 0);
    EXPECT_EQ(w.pArea->m_nPartyMembers, 1); // 255 was "not counted yet"
    // The script pointer is asserted first because the next checks read through it.
    ASSERT_NE(pSprite->GetScript(3), nullptr);
    EXPECT_EQ(pSprite->GetScript(3)->m_resRef, CResRef("DEFAULT"));
    EXPECT_EQ(pSprite->GetScript(6)->m_resRef, CResRef("DPLAYER2"));
    EXPECT_EQ(pSprite->m_aDialog[0], CResRef("MULTIG")); // the table names no join dialogue
    // The gold moves in two steps: the creature's own 40 are gone at once, while the party total
    // reaches 40 only when the pump below delivers this message.
    EXPECT_EQ(CountSent(w.Sent("CMessageChangePartyGold"), "amount 40"), 1);
    EXPECT_EQ(CountSent(w.Sent("CMessageSetVisibility"), ""), 1);
    EXPECT_EQ(CountSent(w.Sent("CMessageAddTrigger"), "0x0004"), 1); // the joiner is told too
    w.world.Pump();
    EXPECT_EQ(w.Game().m_nPartyGold, 40u);
    // Joining again fails because the creature already holds slot 0.
    EXPECT_EQ(pSprite->JoinParty(nullptr), CGameAIBase::ACTION_STATUS_FAILED);
}

TEST(CGameSprite_Party, AFullPartyKeepsJoinersWaitingInOrder)
{
    CPartyWorld w;
    std::vector<LONG> aMembers;
    // Fills slots 0 to 5, so each later joiner has to wait.
    for (int i = 0; i < 6; ++i)
        aMembers.push_back(w.Member(POINT{100 + 40 * i, 200}));
    const BYTE nCounted = w.pArea->m_nPartyMembers;
    const LONG nFirst = w.Stranger(POINT{100, 400});
    const LONG nSecond = w.Stranger(POINT{200, 400});
    const LONG nThird = w.Stranger(POINT{300, 400});
    // A waiting creature takes allegiance 2 at once, but gets no slot, no party script, no
    // visibility and gives no gold. Clearing the messages in each round keeps one joiner's
    // messages out of the next one's counts.
    for (LONG nId : {nFirst, nSecond, nThird}) {
        w.world.ClearMessages();
        EXPECT_EQ(w.world.Creature(nId)->JoinParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.Game().GetPartySlot(nId), -1);
        EXPECT_EQ(w.world.Creature(nId)->m_typeAI.m_nEnemyAlly, 2);
        EXPECT_EQ(w.world.Creature(nId)->GetScript(3)->m_resRef, CResRef()); // no DEFAULT while waiting
        EXPECT_EQ(CountSent(w.Sent("CMessageSetVisibility"), ""), 0);
        EXPECT_EQ(CountSent(w.Sent("CMessageChangePartyGold"), ""), 0);
    }
    EXPECT_EQ(w.Game().m_aWaitingCharacters, (std::vector<LONG>{nFirst, nSecond, nThird}));
    EXPECT_EQ(w.pArea->m_nPartyMembers, nCounted);

    w.world.ClearMessages();
    // The third member leaves slot 2, those in 3, 4 and 5 move down to 2, 3 and 4, and the longest
    // waiting creature gets the free slot 5.
    EXPECT_EQ(w.world.Creature(aMembers[2])->LeaveParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Game().GetPartySlot(aMembers[2]), -1);
    EXPECT_EQ(w.Game().GetPartySlot(aMembers[3]), 2); // the members behind move up
    // The list was first, second, third. The first is taken in, the second is tried against a full
    // party and put back at the end, which leaves third, second.
    EXPECT_EQ(w.Game().GetPartySlot(nFirst), 5);
    // The second was refused and went to the end; the third was not tried.
    EXPECT_EQ(w.Game().m_aWaitingCharacters, (std::vector<LONG>{nThird, nSecond}));
    EXPECT_EQ(w.pArea->m_nPartyMembers, nCounted); // one out, one in
    // One visibility message switches the leaver off and one switches the admitted creature on, so
    // matching by flag keeps the two apart.
    EXPECT_EQ(CountSent(w.Sent("CMessageSetVisibility"), "flag 0"), 1);
    EXPECT_EQ(CountSent(w.Sent("CMessageSetVisibility"), "flag 1"), 1);
    EXPECT_EQ(w.world.Creature(aMembers[2])->GetScript(2)->m_resRef, CResRef("WTASIGHT"));
    EXPECT_EQ(w.world.Creature(aMembers[2])->GetScript(6)->m_resRef, CResRef("DPLAYER2")); // level 6 stays
    // Five equals the number of old members that remain once the leaver is gone.
    EXPECT_EQ(CountSent(w.Sent("CMessageAddTrigger"), "0x0005"), 5);

    // A waiter that leaves only leaves the list.
    w.world.ClearMessages();
    // A waiter was never counted or made visible for the party, so its leaving must not send a
    // visibility message or disturb the order of the others.
    EXPECT_EQ(w.world.Creature(nSecond)->LeaveParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Game().m_aWaitingCharacters, (std::vector<LONG>{nThird}));
    EXPECT_EQ(CountSent(w.Sent("CMessageSetVisibility"), ""), 0);
}

TEST(CGameSprite_Party, ALeaverHandsMarkedItemsToTheLeader)
{
    CPartyWorld w;
    // The first to join takes slot 0 and is the one the marked item is addressed to.
    const LONG nLeader = w.Member(POINT{200, 200});
    const LONG nLeaver = w.Member(POINT{400, 200});
    CGameSprite* pLeaver = w.world.Creature(nLeaver);
    pLeaver->m_equipment.m_items[20] = new CItem(CResRef("KEPT"), 1, 0, 0, 0, 0);
    pLeaver->m_equipment.m_items[21] = new CItem(CResRef("LOOSE"), 1, 0, 0, 0, 0);
    // Taken before the leave so that the last check measures only what this call adds.
    const size_t nPending = w.Game().m_aPendingItems.size();
    w.world.ClearMessages();
    EXPECT_EQ(pLeaver->LeaveParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    // The slot is emptied at once, while the item itself waits in the game's pending items. The
    // give message is not pumped here, so that list is still one longer at the end.
    EXPECT_EQ(pLeaver->m_equipment.m_items[20], nullptr);
    EXPECT_NE(pLeaver->m_equipment.m_items[21], nullptr);
    const std::vector<std::string> asGiven = w.Sent("CMessageGiveItem");
    ASSERT_EQ(asGiven.size(), 1u);
    EXPECT_NE(asGiven[0].find("KEPT"), std::string::npos);
    EXPECT_NE(asGiven[0].find("target " + std::to_string(nLeader)), std::string::npos);
    EXPECT_EQ(w.Game().m_aPendingItems.size(), nPending + 1);
}

TEST(CGameSprite_Party, ADeadLeaverLiesDownByTheLeaderFacingIt)
{
    CPartyWorld w;
    const LONG nLeader = w.Member(POINT{600, 600});
    const LONG nDead = w.Member(POINT{200, 200});
    CGameSprite* pDead = w.world.Creature(nDead);
    pDead->m_equipment.m_items[21] = new CItem(CResRef("LOOSE"), 1, 0, 0, 0, 0);
    // Hit points of 0 and the state bit 0x800 together make the leaver a dead one. Unlike a living
    // leaver, it also drops the item without bit 0x1.
    pDead->m_nHitPoints = 0;
    pDead->m_derivedStats.m_generalState |= 0x800;
    pDead->m_dwCreatureFlags |= 0x2;
    // The clock is set before the leave because the death time is stamped from it, as the 5000
    // below shows.
    w.world.SetClock(5000);
    EXPECT_EQ(pDead->LeaveParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(pDead->m_equipment.m_items[21], nullptr); // dropped
    // The body started 400 away on both axes, so ending within 48 by 36 of the leader proves that
    // it was moved. The exact spot is left open.
    EXPECT_LE(std::abs(pDead->m_pos.x - 600), 48);
    EXPECT_LE(std::abs(pDead->m_pos.y - 600), 36);
    EXPECT_EQ(pDead->m_nSequence, 9);
    // The direction is worked out from the final position, so it holds only if the body turns
    // after it has been moved.
    EXPECT_EQ(pDead->m_nDirection, pDead->GetDirectionToPoint(POINT{600, 600}));
    EXPECT_EQ(pDead->m_nDeathTime, 5000u);
    EXPECT_NE(w.Game().GetGroundPile(nDead), -1);
    EXPECT_EQ(w.Game().GetPartySlot(nLeader), 0);
}

TEST(CGameSprite_Party, ADeadLeaverInAnotherAreaIsCarriedToTheLeaders)
{
    CPartyWorld w;
    w.Member(POINT{600, 600});
    const LONG nDead = w.Member(POINT{200, 200});
    CGameArea* pOther = w.world.AddArea("AR0200", 2000, 1500);
    CGameSprite* pDead = w.world.Creature(nDead);
    // With the flag off, removal takes the creature out of the area without deleting it. The flag
    // is set back afterwards, so LeaveParty has to keep the creature alive by its own means when
    // it moves it between areas.
    pDead->m_bDeleteOnRemove = FALSE;
    pDead->RemoveFromArea();
    pDead->m_bDeleteOnRemove = TRUE;
    pDead->AddToArea(pOther, POINT{200, 200}, 0, CGameObject::LIST_FRONT);
    pDead->m_nHitPoints = 0;
    pDead->m_derivedStats.m_generalState |= 0x800;
    EXPECT_EQ(pDead->LeaveParty(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    // Looked up by id and asserted before the pointer is used again, since pDead would dangle had
    // the removal deleted it.
    ASSERT_EQ(w.world.Creature(nDead), pDead) << "carried, not deleted";
    EXPECT_EQ(pDead->GetArea(), w.pArea);
    EXPECT_LE(std::abs(pDead->m_pos.x - 600), 48);
    EXPECT_LE(std::abs(pDead->m_pos.y - 600), 36);
    EXPECT_EQ(pDead->m_nSequence, 9);
    // Moving between areas must leave no hold on an object behind.
    w.world.ExpectNoHolds();
}

TEST(CGameSprite_Party, AnEnemyLosesItsCharmsAndItsSummonPlace)
{
    CPartyWorld w;
    const LONG nId = w.Stranger();
    CGameSprite* pSprite = w.world.Creature(nId);
    auto effect = [&](WORD nOpcode) {
        ITEM_EFFECT record;
        // The record is a plain local, so it is cleared and given its opcode before an effect is
        // created from it.
        CGameEffect::ClearItemEffect(&record, nOpcode);
        return CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, nId, POINT{-1, -1});
    };
    // Opcodes 5, 412 and 82 must go from both lists. The survivors differ, 20 here and 21 among
    // the equipped effects, so each list is seen to be filtered on its own without being emptied.
    for (WORD nOpcode : {5, 412, 82, 20})
        pSprite->m_aEffects.AddTail(effect(nOpcode));
    for (WORD nOpcode : {5, 412, 82, 21})
        pSprite->m_equippedEffects.AddTail(effect(nOpcode));
    // The creature is entered in both lists because turning hostile has to clear each of them.
    w.Game().m_aPartySummons.push_back(nId);
    w.Game().m_aFamiliars.push_back(nId);
    EXPECT_EQ(pSprite->MakeEnemy(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(pSprite->m_typeAI.m_nEnemyAlly, 255);
    EXPECT_EQ(pSprite->m_baseTypeAI.m_nEnemyAlly, 255);
    EXPECT_EQ(pSprite->m_defaultTypeAI.m_nEnemyAlly, 255);
    ASSERT_EQ(pSprite->m_aEffects.GetCount(), 1);
    EXPECT_EQ(pSprite->m_aEffects.GetEffectAt(0)->m_opcode, 20u);
    ASSERT_EQ(pSprite->m_equippedEffects.GetCount(), 1);
    EXPECT_EQ(pSprite->m_equippedEffects.GetEffectAt(0)->m_opcode, 21u);
    EXPECT_TRUE(w.Game().m_aPartySummons.empty());
    EXPECT_TRUE(w.Game().m_aFamiliars.empty());
    EXPECT_EQ(w.Sent("CMessageChangeArea").size(), 1u);
}

// Items and gold moved by scripts: party gold, items taken from the party by count, range
// and table, items given to objects and made for them, and everything an object holds moved
// to another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

// Builds the bytes of an item file. Type 1 is the same for every item made here, so the files
// differ only in stack limit and flags.
fixtures::Bytes ItemFile(uint16_t nMaxStack, uint32_t dwFlags = 0)
{
    fixtures::AbilityFile file;
    file.item.nMaxStack = nMaxStack;
    file.item.nType = 1;
    file.dwFlags = dwFlags;
    return fixtures::WriteAbilityFile(file);
}

fixtures::Bytes Text(const std::string& s)
{
    return fixtures::Bytes(s.begin(), s.end());
}

// The world the tests in this group start from: the item files and the two tables the actions look
// up are already loaded. Its helpers set equipment up directly and read slots and containers back
// as strings, so a test can compare a whole inventory at once. The usual order in a test is to run
// an action, pump the messages it sent, and then read the result.
struct CItemWorld : CActionWorld {
    CItemWorld()
    {
        // These four have a stack limit of 1 and share one flag value, while ARROW below has a
        // limit of 40 and no flags. The last test in this group needs that difference: RING leaves
        // a creature's slot and ARROW does not.
        for (const char* pszName : {"GEM", "RING", "AMULET", "DEFITEM"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszName) + ".ITM", ItemFile(1, 0x4)));
        EXPECT_TRUE(world.Resources().Add("ARROW.ITM", ItemFile(40)));
        // The second line of a 2DA is its default value, the third its column heading, and the
        // rows follow. QUEST therefore lists GEM, RING and AMULET in that order, with DEFITEM as
        // the default.
        EXPECT_TRUE(world.Resources().Add("QUEST.2DA", Text("2DA V1.0\nDEFITEM\nRESREF\nR0 GEM\nR1 RING\nR2 AMULET\n")));
        // The only row names an item that has no file here and that nobody carries, so a search by
        // this table finds nothing and has to use the default.
        EXPECT_TRUE(world.Resources().Add("NOTHING.2DA", Text("2DA V1.0\nDEFITEM\nRESREF\nR0 NOSUCH\n")));
        EXPECT_TRUE(world.Resources().Load());
    }
    // Creates a creature and then enrols it in the party by its id. Members made without a
    // position all stand on 100,100, so a test about distance has to pass its own.
    LONG Member(POINT pos = {100, 100})
    {
        const LONG nId = world.AddCreature(pArea, pos, CAIObjectType(2, 2, 1));
        world.AddPartyMember(nId);
        return nId;
    }
    // Stores the pointer straight in the slot, past GiveItem and its choice of a slot. Whatever
    // the slot held before is overwritten and not freed, so the slot must be empty.
    void Give(LONG nCreature, int nSlot, const char* pszItem, WORD nCount = 1)
    {
        world.Creature(nCreature)->GetEquipment()->m_items[nSlot] = new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0);
    }
    // "NAME:count" per slot holding an item, in slot order, with the slot: "20 GEM:1".
    std::vector<std::string> Slots(LONG nCreature)
    {
        std::vector<std::string> asSlots;
        CItem** apItems = world.Creature(nCreature)->GetEquipment()->m_items;
        // Empty slots are skipped but the slot number is kept, so a comparison also proves where
        // an item landed. A stack of 3 arrows in slot 42 reads "42 ARROW:3".
        for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n)
            if (apItems[n] != nullptr)
                asSlots.push_back(std::to_string(n) + " " + apItems[n]->GetResRef().FormatResRef().GetString() + ":" +
                                  std::to_string(apItems[n]->m_useCount1));
        return asSlots;
    }
    // Names only, in the container's own order and without counts. The container must not be null,
    // which is why the tests assert that a pile exists before they pass it in.
    std::vector<std::string> Items(CGameContainer* pContainer)
    {
        std::vector<std::string> asItems;
        for (int n = 0; n < pContainer->GetItemCount(); ++n)
            asItems.push_back(pContainer->GetItem(n)->GetResRef().FormatResRef().GetString());
        return asItems;
    }
    // The ground pile under the object, null when none was made.
    CGameContainer* Pile(LONG nUnder)
    {
        CGameObject* pUnder = world.Get(nUnder);
        if (pUnder == nullptr || pUnder->GetArea() == nullptr)
            return nullptr;
        // The pile is looked up by position, not by who dropped the item, so objects standing on
        // the same point would get the same pile.
        return world.Get<CGameContainer>(pUnder->GetArea()->FindGroundPile(pUnder->m_pos));
    }
};

} // namespace

// Follows the two balances through each gold action. An amount that is larger than what the giver
// has is cut down to what is there, and the actor's gold and base gold have to change together.
TEST(CGameAIBase_Items, GoldMovesBetweenThePartyAndTheActor)
{
    CItemWorld w;
    const LONG nActor = w.world.AddCreature(w.pArea, {300, 300});
    CGameSprite* pActor = w.world.Creature(nActor);
    w.world.Game().m_nPartyGold = 120;
    // The party has 120 and 500 is asked for: the action still completes, 120 moves and the party
    // is left with 0.
    EXPECT_EQ(w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_TAKE_PARTY_GOLD, "", 500)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    EXPECT_EQ(pActor->m_nGold, 120u);
    EXPECT_EQ(pActor->m_nGoldBase, 120u);
    EXPECT_EQ(w.world.Game().m_nPartyGold, 0u);

    // Both fields are set, since the actions work on the base value as well as the current one.
    pActor->m_nGold = pActor->m_nGoldBase = 30;
    // The same limit in the other direction: the actor has 30 of the 50 asked for, so the party
    // goes from 0 to 30.
    w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_GIVE_GOLD_TO_PARTY, "", 50));
    w.world.Pump();
    EXPECT_EQ(pActor->m_nGold, 0u);
    EXPECT_EQ(w.world.Game().m_nPartyGold, 30u);
    // This one takes nothing from the actor, who has 0 by now. The party gets the full 50 and goes
    // from 30 to 80.
    w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_ADD_PARTY_GOLD, "", 50));
    w.world.Pump();
    EXPECT_EQ(w.world.Game().m_nPartyGold, 80u);
    // By a variable: an area that is not loaded gives 0; the global table gives its value.
    CVariable bounty;
    bounty.SetName("BOUNTY");
    bounty.m_intValue = 25;
    w.world.Game().GetVariables()->Add(&bounty);
    pActor->m_nGold = pActor->m_nGoldBase = 100;
    // The scope names an area that was never added, so the amount is 0 and no gold moves. The
    // variable is found in the global table by the next call, although its name is written there
    // in capitals.
    w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_GIVE_PARTY_GOLD_FROM_VARIABLE, "bounty", 0, 0, 0, "AR9999"));
    w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_GIVE_PARTY_GOLD_FROM_VARIABLE, "bounty", 0, 0, 0, "global"));
    w.world.Pump();
    // 80 + 0 + 25 = 105 for the party, and 100 - 0 - 25 = 75 for the actor.
    EXPECT_EQ(w.world.Game().m_nPartyGold, 105u);
    EXPECT_EQ(pActor->m_nGold, 75u);
    w.world.ExpectNoHolds();
}

// Asks for 5 arrows when no single member has that many: the first gives all 3, the second gives 2
// of its 4.
TEST(CGameAIBase_Items, ACountIsTakenAcrossStacks)
{
    CItemWorld w;
    const LONG nFirst = w.Member();
    const LONG nSecond = w.Member();
    const LONG nActor = w.world.AddCreature(w.pArea, {300, 300});
    w.Give(nFirst, 20, "ARROW", 3);
    w.Give(nSecond, 20, "ARROW", 4);
    EXPECT_EQ(w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_TAKE_PARTY_ITEM_COUNT, "ARROW", 5)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    EXPECT_TRUE(w.Slots(nFirst).empty());
    // The 2 arrows left over are not in slot 20, where the stack was, but in slot 18, the first
    // slot a party member's items are placed in.
    EXPECT_EQ(w.Slots(nSecond), std::vector<std::string>{"18 ARROW:2"});
    // The actor is not in the party, so its slots fill from 42 downwards: the first member's 3
    // arrive in 42, then the second's 2 in 41. The stacks stay separate although ARROW allows 40
    // in one.
    EXPECT_EQ(w.Slots(nActor), (std::vector<std::string>{"41 ARROW:2", "42 ARROW:3"}));
    // Nobody carries it any more.
    EXPECT_EQ(w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_TAKE_PARTY_ITEM, "GEM")),
              CGameAIBase::ACTION_STATUS_FAILED);
    w.world.Pump();
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_Items, NearMeansWithinTheSquaredCellDistance)
{
    struct Case { const char* pszName; POINT pos; SHORT nStatus; };
    // A cell is 16 pixels wide and 12 high, which puts the actor at 160,120 in cell 10,10. The
    // range given is 25, already squared: 4x4 + 3x3 = 25 is still within it, 5x5 + 1x1 = 26 is
    // just outside.
    const Case aCases[] = {
        {"4 across and 3 down: 25", {160 + 4 * 16, 120 + 3 * 12}, CGameAIBase::ACTION_STATUS_COMPLETED},
        {"5 across and 1 down: 26", {160 + 5 * 16, 120 + 1 * 12}, CGameAIBase::ACTION_STATUS_FAILED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets a world of its own, so a gem taken in the first cannot affect the second.
        CItemWorld w;
        const LONG nActor = w.world.AddCreature(w.pArea, {160, 120});
        const LONG nMember = w.Member(c.pos);
        w.Give(nMember, 20, "GEM");
        EXPECT_EQ(w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_TAKE_PARTY_ITEM_NEAR, "GEM", 25)),
                  c.nStatus);
        w.world.Pump();
        // One check for both outcomes: the member's slots are empty exactly when the action
        // completed, so a failed one must leave the gem in place.
        EXPECT_EQ(w.Slots(nMember).empty(), c.nStatus == CGameAIBase::ACTION_STATUS_COMPLETED);
    }
}

// The table's row order decides what is taken, and the number in the action decides how many
// items. The member carries all three listed items, so a limit of 2 leaves the third row's item
// behind.
TEST(CGameAIBase_Items, ListedItemsStopAtTheLimit)
{
    CItemWorld w;
    const LONG nMember = w.Member();
    const LONG nActor = w.world.AddCreature(w.pArea, {300, 300});
    w.Give(nMember, 18, "GEM");
    w.Give(nMember, 19, "RING");
    w.Give(nMember, 20, "AMULET");
    EXPECT_EQ(w.Run(nActor, CActionWorld::Action(CGameAIBase::ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED, "QUEST", 2)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    EXPECT_EQ(w.Slots(nMember), std::vector<std::string>{"20 AMULET:1"});
    // GEM was taken first and is in slot 42, RING second and in 41, which shows the rows being
    // worked through from the top.
    EXPECT_EQ(w.Slots(nActor), (std::vector<std::string>{"41 RING:1", "42 GEM:1"}));
    // Nothing listed is carried: the table's default item instead.
    const LONG nOther = w.world.AddCreature(w.pArea, {400, 300});
    EXPECT_EQ(w.Run(nOther, CActionWorld::Action(CGameAIBase::ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED, "NOTHING", 2)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // Read before any pump: the default item is put into the actor's slot by the action itself,
    // not by a message.
    EXPECT_EQ(w.Slots(nOther), std::vector<std::string>{"42 DEFITEM:1"});
    // 220 takes every row.
    EXPECT_EQ(w.Run(nOther, CActionWorld::Action(CGameAIBase::ACTION_TAKE_LISTED_PARTY_ITEMS, "QUEST")),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    // AMULET was the only listed item the member still had. Rows whose item no member carries do
    // not stop the action from completing.
    EXPECT_TRUE(w.Slots(nMember).empty());
    w.world.ExpectNoHolds();
}

// A party entry whose object is gone from the object table makes the item actions wait: they
// answer running, send nothing and keep no hold, so they can be tried again later with nothing
// half done. The gem's carrier joined first and can be reached, so taking items before all members
// were checked would show up.
TEST(CGameAIBase_Items, AnUnreachableMemberLeavesEverythingAsItWas)
{
    CItemWorld w;
    const LONG nMember = w.Member();
    const LONG nGone = w.Member({150, 100});
    const LONG nActor = w.world.AddCreature(w.pArea, {300, 300});
    w.Give(nMember, 20, "GEM");
    CGameObject* pGone = nullptr;
    // Takes the object out of the table while its id stays in the party. Delete hands the object
    // back through pGone, so the test has to free it at the end.
    ASSERT_EQ(w.world.Objects().Delete(nGone, CGameObjectArray::THREAD_ASYNCH, &pGone, -1), CGameObjectArray::SUCCESS);
    w.world.ClearMessages(); // the party's sight of the creatures as they arrived
    for (SHORT nAction : {CGameAIBase::ACTION_TAKE_PARTY_ITEM, CGameAIBase::ACTION_TAKE_PARTY_ITEM_ALL,
                          CGameAIBase::ACTION_TAKE_PARTY_ITEM_COUNT, CGameAIBase::ACTION_TAKE_LISTED_PARTY_ITEMS,
                          CGameAIBase::ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED}) {
        SCOPED_TRACE(nAction);
        // From 220 up the action's string names a table, below that an item. The member's gem
        // matches both, so it is the missing member that holds the action up, not a lack of items.
        EXPECT_EQ(w.Run(nActor, CActionWorld::Action(nAction, nAction >= 220 ? "QUEST" : "GEM", 1)),
                  CGameAIBase::ACTION_STATUS_RUNNING);
        EXPECT_TRUE(w.Sent().empty());
        // Checked after each action, so a hold left on the reachable member is reported under the
        // action that caused it.
        w.world.ExpectNoHolds();
    }
    EXPECT_EQ(w.Slots(nMember), std::vector<std::string>{"20 GEM:1"});
    pGone->m_pArea = nullptr; // it left the table; its area entry goes with the area
    delete pGone;
}

// GiveItem chooses slots by who receives the item: a party member's fill upwards from 18, another
// creature's downwards from 42.
TEST(CGameAIBase_Items, GivenItemsTakeTheSlotsOfTheirKeeper)
{
    CItemWorld w;
    const LONG nMember = w.Member();
    const LONG nOther = w.world.AddCreature(w.pArea, {300, 300});
    CGameAIBase* pMember = w.world.Get<CGameAIBase>(nMember);
    CGameAIBase* pOther = w.world.Get<CGameAIBase>(nOther);
    w.Give(nMember, 18, "RING");
    EXPECT_TRUE(pMember->GiveItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0), FALSE, TRUE, 1, FALSE));
    // The fourth argument is the number of items to end up with: one item passed in with 3 gives
    // three separate gems.
    EXPECT_TRUE(pOther->GiveItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0), FALSE, TRUE, 3, FALSE));
    EXPECT_EQ(w.Slots(nMember), (std::vector<std::string>{"18 RING:1", "19 GEM:1"}));
    EXPECT_EQ(w.Slots(nOther), (std::vector<std::string>{"40 GEM:1", "41 GEM:1", "42 GEM:1"}));
    // A full member drops to the ground pile and answers FALSE.
    for (int n = 20; n <= 41; ++n)
        w.Give(nMember, n, "RING");
    // Slots 18 to 41 are now all taken. Slot 42 is still empty, yet the item goes to the ground,
    // so a member never gets a given item there.
    EXPECT_FALSE(pMember->GiveItem(new CItem(CResRef("AMULET"), 1, 0, 0, 0, 0), FALSE, TRUE, 1, FALSE));
    ASSERT_NE(w.Pile(nMember), nullptr);
    EXPECT_EQ(w.Items(w.Pile(nMember)), std::vector<std::string>{"AMULET"});
    // Without dropping the item stays the caller's.
    CItem kept(CResRef("AMULET"), 1, 0, 0, 0, 0);
    // The item is a local variable, so GiveItem must neither keep the pointer nor delete it when
    // it answers FALSE.
    EXPECT_FALSE(pMember->GiveItem(&kept, FALSE, FALSE, 1, FALSE));
    EXPECT_EQ(w.Items(w.Pile(nMember)).size(), 1u);
    w.world.ExpectNoHolds();
}

// Shows where a created item goes for each kind of receiver: a plain scripted object has no slots
// and uses the ground, a full member also drops it, a container and a creature with room keep it.
TEST(CGameAIBase_Items, CreatedItemsFindAPlaceOrTheGround)
{
    CItemWorld w;
    const LONG nDoor = w.world.Place(new CGameAIBase, w.pArea, {500, 500}, CAIObjectType::INACTIVE);
    const LONG nMember = w.Member();
    for (int n = 18; n <= 41; ++n)
        w.Give(nMember, n, "RING");
    EXPECT_EQ(w.Run(nDoor, CActionWorld::Action(CGameAIBase::ACTION_CREATE_ITEM, "GEM", 1)),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    ASSERT_NE(w.Pile(nDoor), nullptr);
    EXPECT_EQ(w.Items(w.Pile(nDoor)), std::vector<std::string>{"GEM"});
    // A full member drops it on the ground and still answers failed.
    EXPECT_EQ(w.Run(nMember, CActionWorld::Action(CGameAIBase::ACTION_CREATE_ITEM, "GEM", 1)),
              CGameAIBase::ACTION_STATUS_FAILED);
    ASSERT_NE(w.Pile(nMember), nullptr);
    EXPECT_EQ(w.Items(w.Pile(nMember)), std::vector<std::string>{"GEM"});
    // There is no item file of this name, so nothing can be created and the action fails.
    EXPECT_EQ(w.Run(nDoor, CActionWorld::Action(CGameAIBase::ACTION_CREATE_ITEM, "NOSUCH", 1)),
              CGameAIBase::ACTION_STATUS_FAILED);
    // 140 on a container, and on a creature by message.
    const LONG nChest = w.world.AddContainer(w.pArea, {700, 700});
    const LONG nOther = w.world.AddCreature(w.pArea, {800, 700});
    // One action reused for both targets; Aim supplies the object it acts on, while the door stays
    // the actor.
    CScriptAction onTarget = CActionWorld::Action(CGameAIBase::ACTION_CREATE_ITEM_ON_TARGET, "AMULET", 1);
    EXPECT_EQ(w.Run(nDoor, CActionWorld::Aim(onTarget, nChest)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Run(nDoor, CActionWorld::Aim(onTarget, nOther)), CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    EXPECT_EQ(w.Items(w.world.Get<CGameContainer>(nChest)), std::vector<std::string>{"AMULET"});
    // This creature is not in the party and still gets the item in slot 18, unlike the items given
    // through GiveItem, which start at 42 for such a creature.
    EXPECT_EQ(w.Slots(nOther), std::vector<std::string>{"18 AMULET:1"});
    // 169 destroys one of the actor's own.
    EXPECT_EQ(w.Run(nOther, CActionWorld::Action(CGameAIBase::ACTION_DESTROY_OWN_ITEM, "AMULET")),
              CGameAIBase::ACTION_STATUS_COMPLETED);
    // No pump is needed here, since the actor changes its own slots directly. The same action
    // fails the second time because the single amulet is gone.
    EXPECT_TRUE(w.Slots(nOther).empty());
    EXPECT_EQ(w.Run(nOther, CActionWorld::Action(CGameAIBase::ACTION_DESTROY_OWN_ITEM, "AMULET")),
              CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

// The actor only gives the order: the first object aimed at is the source and the second receives.
// Tried from container to party member, then from creature to that same container.
TEST(CGameAIBase_Items, EverythingMovesToTheThirdObject)
{
    CItemWorld w;
    const LONG nActor = w.world.Place(new CGameAIBase, w.pArea, {500, 500}, CAIObjectType::INACTIVE);
    const LONG nChest = w.world.AddContainer(w.pArea, {700, 700});
    const LONG nCreature = w.world.AddCreature(w.pArea, {800, 700});
    const LONG nMember = w.Member();
    CGameContainer* pChest = w.world.Get<CGameContainer>(nChest);
    pChest->SendAddItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0), 1, 0x7FFF);
    pChest->SendAddItem(new CItem(CResRef("RING"), 1, 0, 0, 0, 0), 1, 0x7FFF);
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_MOVE_TARGET_ITEMS_TO_OBJECT);
    EXPECT_EQ(w.Run(nActor, CActionWorld::Aim(action, nChest, nMember)), CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    EXPECT_EQ(pChest->GetItemCount(), 0);
    // The chest's order is kept, filling the member's slots from 18 up.
    EXPECT_EQ(w.Slots(nMember), (std::vector<std::string>{"18 GEM:1", "19 RING:1"}));
    // From a creature: only what may be moved, into the chest; the fist stays.
    w.Give(nCreature, 10, "GEM");
    w.Give(nCreature, 20, "RING");
    w.Give(nCreature, 21, "ARROW", 5);
    EXPECT_EQ(w.Run(nActor, CActionWorld::Aim(action, nCreature, nChest)), CGameAIBase::ACTION_STATUS_COMPLETED);
    w.world.Pump();
    // GEM and RING have identical files, so it is slot 10 that keeps the gem in place. ARROW is in
    // a slot next to RING's, so there it is the item itself that stays.
    EXPECT_EQ(w.Slots(nCreature), (std::vector<std::string>{"10 GEM:1", "21 ARROW:5"}));
    EXPECT_EQ(w.Items(pChest), std::vector<std::string>{"RING"});
    // No third object, or a source that holds nothing movable of its kind.
    EXPECT_EQ(w.Run(nActor, CActionWorld::Aim(action, nChest, 0x7FFF0000)), CGameAIBase::ACTION_STATUS_FAILED);
    // The source is the actor itself, a plain scripted object that is neither a container nor a
    // creature.
    EXPECT_EQ(w.Run(nActor, CActionWorld::Aim(action, nActor, nChest)), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

// Status triggers on named variables and on the items creatures, containers and
// the party hold.
#include <gtest/gtest.h>

#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

namespace {

// Builds a trigger from the id and arguments, lets the given object evaluate it and returns the
// raw answer. The hold check runs after every question, so each call in the tests below also
// covers it.
LONG Ask(CTestWorld& world, CGameAIBase* pActor, SHORT nId, const CTriggerArgs& args = CTriggerArgs())
{
    const LONG nAnswer = pActor->EvaluateTrigger(MakeStatusTrigger(nId, args));
    world.ExpectNoHolds();
    return nAnswer;
}

// The variable is a local that ends with this call, so the helper suits only a table that keeps
// its own copy. Names go in without a scope prefix, since the table passed in is the scope.
void SetVariable(CGameVariableArray* pTable, const char* pszName, LONG nValue)
{
    CVariable variable;
    variable.SetName(pszName);
    variable.m_intValue = nValue;
    pTable->Add(&variable);
}

// Arrows stack to 40, a sack is a bag whose store holds three gems, a sword is
// one item, and the fist is the creature's own.
void AddItemFiles(CTestWorld& world)
{
    fixtures::AbilityFile arrow;
    arrow.item.nMaxStack = 40;
    fixtures::AbilityFile sack;
    sack.item.nType = CITEM_TYPE_BAG;
    fixtures::StoreFile bag;
    bag.nType = CSTORE_TYPE_BAG;
    bag.nCapacity = 4;
    bag.aItems = {{"GEM", 0, {1, 0, 0}, 0, 3, false}};
    // A failed ASSERT in a void helper leaves only the helper, and the calling test goes on, so a
    // missing file also shows up as wrong counts further down.
    ASSERT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrow)));
    ASSERT_TRUE(world.Resources().Add("SACK.ITM", fixtures::WriteAbilityFile(sack)));
    // The store bears the same resource name as the item, and the tests reach its gems through the
    // SACK item alone.
    ASSERT_TRUE(world.Resources().Add("SACK.STO", fixtures::WriteStoreFile(bag)));
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile())));
    ASSERT_TRUE(world.Resources().Add("00FIST.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile())));
    ASSERT_TRUE(world.Resources().Load());
}

// Takes the items back out of the slots without deleting them, because the tests put the addresses
// of local variables there. Locals are destroyed in reverse order, so those items end before the
// world declared above them; a test that skips this call leaves the slots dangling while the world
// is torn down.
void EmptySlots(CGameSprite* pSprite)
{
    // The reference to the pointer is needed, as a plain copy would leave the slots themselves
    // unchanged.
    for (CItem*& pItem : pSprite->GetEquipment()->m_items)
        pItem = nullptr;
}

} // namespace

// The first six characters of the string give the scope and the rest is the name, so GLOBALchapter
// asks for chapter among the globals. The order of the steps matters: several questions are put
// before a variable is set and again afterwards.
TEST(CGameAIBase_TriggersItems, VariablesByScopeAndForm)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    world.AddArea("AR2000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    CGameDoor* pDoor = new CGameDoor;
    world.Place(pDoor, pArea, {300, 300}, CAIObjectType(0));

    // A variable that does not exist reads as 0, so it equals 0 here and fails against 1 in the
    // next line.
    EXPECT_EQ(Ask(world, pActor, 0x400F, {0, 0, 0, "GLOBALchapter"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x400F, {1, 0, 0, "GLOBALchapter"}), 0);
    // Stored in capitals and asked for in small letters: the lookup ignores case.
    SetVariable(world.Game().GetVariables(), "CHAPTER", 4);
    EXPECT_EQ(Ask(world, pActor, 0x400F, {4, 0, 0, "GLOBALchapter"}), 1);
    // With a space after the scope, the name looked up is the space and chapter together, which is
    // not the variable holding 4.
    EXPECT_EQ(Ask(world, pActor, 0x4034, {3, 0, 0, "global chapter"}),
              0); // the name starts at the 7th character
    SetVariable(pArea->GetVariables(), "VISITED", 2);
    // MYAREA and the area's own name lead to the same table, that of the area the actor stands in.
    EXPECT_EQ(Ask(world, pActor, 0x400F, {2, 0, 0, "MYAREAVISITED"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x400F, {2, 0, 0, "AR1000VISITED"}), 1);
    // An unknown scope is false even against 0, unlike an unknown name in a known scope, which
    // reads as 0 and would match.
    EXPECT_EQ(Ask(world, pActor, 0x400F, {0, 0, 0, "AR3000VISITED"}),
              0); // not loaded
    SetVariable(pActor->GetLocalVariables(), "TALKED", 1);
    EXPECT_EQ(Ask(world, pActor, 0x400F, {1, 0, 0, "LOCALSTALKED"}), 1);
    // The door is no creature and has no local variables to offer, so this too is false against 0
    // instead of reading a missing value.
    EXPECT_EQ(Ask(world, pDoor, 0x400F, {0, 0, 0, "LOCALSTALKED"}), 0);

    // The death counters are globals whose name is _DEAD followed by the trigger's string: ORC
    // leads to _DEADORC. With 2 stored, 0x4071 matches 2 and 0x4073 finds it below 3.
    SetVariable(world.Game().GetVariables(), "_DEADORC", 2);
    EXPECT_EQ(Ask(world, pActor, 0x4071, {2, 0, 0, "ORC"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x4073, {3, 0, 0, "ORC"}), 1);

    // Timer triggers take name and scope as two separate strings. With no timer set, 0x4040 holds
    // and 0x403F does not.
    world.SetClock(5000);
    EXPECT_EQ(Ask(world, pActor, 0x4040, {0, 0, 0, "TIMER", "GLOBAL"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x403F, {0, 0, 0, "TIMER", "GLOBAL"}), 0);
    // Timer and clock are now equal at 5000, which is the edge case: equality belongs to 0x403F
    // and no longer to 0x4040.
    SetVariable(world.Game().GetVariables(), "TIMER", 5000);
    EXPECT_EQ(Ask(world, pActor, 0x4040, {0, 0, 0, "TIMER", "GLOBAL"}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x403F, {0, 0, 0, "TIMER", "global"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x4041, {0, 0, 0, "TIMER", "GLOBAL"}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40E3, {0, 0, 0, "TIMER", "GLOBAL"}), 1);
    // At the same clock, a timer that was never set fails 0x40E3, where the one set above passes.
    EXPECT_EQ(Ask(world, pActor, 0x40E3, {0, 0, 0, "NOTIMER", "GLOBAL"}), 0);
}

// In these triggers a colon stands between scope and name. 0x40A5 compares a variable with a
// number and takes the mode second, while 0x40A6 compares two variables and takes the mode first.
TEST(CGameAIBase_TriggersItems, BitTestsKeepTheirModeOrder)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    // The missing variable reads as 0 and mode 1 accepts 0 against 0, so mode 1 is an equality; a
    // bit test would find no common bit and fail.
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {0, 1, 0, "GLOBAL:FLAGS"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {4, 1, 0, "GLOBAL:FLAGS"}), 0);
    SetVariable(world.Game().GetVariables(), "FLAGS", 4);
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {4, 1, 0, "global:flags"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {3, 1, 0, "GLOBAL:FLAGS"}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {4, 2, 0, "GLOBAL:FLAGS"}),
              0); // modes 2 and 3 stand behind mode 1
    EXPECT_EQ(Ask(world, pActor, 0x40A5, {1, 3, 0, "GLOBAL:FLAGS"}), 0);
    // FLAGS 4 and MASK 6 share bit 4, which satisfies mode 1. The missing NONE reads as 0, shares
    // no bit and fails.
    SetVariable(world.Game().GetVariables(), "MASK", 6);
    EXPECT_EQ(Ask(world, pActor, 0x40A6, {1, 0, 0, "GLOBAL:FLAGS", "GLOBAL:MASK"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x40A6, {1, 0, 0, "GLOBAL:FLAGS", "GLOBAL:NONE"}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40A6, {2, 0, 0, "GLOBAL:FLAGS", "GLOBAL:MASK"}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40A6, {0, 0, 0, "GLOBAL:NONE", "GLOBAL:MASK"}), 1);
}

// 0x40C9 is a trigger with a side effect: it answers 1, stores the value and sends a message about
// it. Messages are cleared between the steps so that size and index 0 speak of the latest call
// only.
TEST(CGameAIBase_TriggersItems, SettingAVariableAnnouncesIt)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    CGameDoor* pDoor = new CGameDoor;
    world.Place(pDoor, pArea, {300, 300}, CAIObjectType(0));
    EXPECT_EQ(Ask(world, pActor, 0x40C9, {3, 0, 0, "GLOBALQUEST"}), 1);
    CVariable* pQuest = world.Game().GetVariables()->Find("QUEST");
    // Stops the test before the null pointer would be read; the size check below protects the
    // access to index 0 in the same way.
    ASSERT_NE(pQuest, nullptr);
    EXPECT_EQ(pQuest->m_intValue, 3);
    ASSERT_EQ(world.Messages().size(), 1u);
    EXPECT_NE(world.Messages()[0].find("CMessageSetVariable"), std::string::npos);
    EXPECT_NE(world.Messages()[0].find("scope GLOBAL name QUEST value 3 mode 0"), std::string::npos);
    world.ClearMessages();
    EXPECT_EQ(Ask(world, pActor, 0x40C9, {5, 0, 0, "MYAREAQUEST"}), 1);
    ASSERT_EQ(world.Messages().size(), 1u);
    // The message carries the resolved area name AR1000, not the word MYAREA that the script used.
    EXPECT_NE(world.Messages()[0].find("scope AR1000 name QUEST value 5"), std::string::npos);
    world.ClearMessages();
    EXPECT_EQ(Ask(world, pDoor, 0x40C9, {5, 0, 0, "LOCALSQUEST"}), 1);
    // The door has no local variables, so nothing is announced, yet the trigger still answers 1.
    EXPECT_TRUE(world.Messages().empty());
}

TEST(CGameAIBase_TriggersItems, CreatureAndContainerCounts)
{
    CTestWorld world;
    AddItemFiles(world);
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const LONG nHolder = world.AddCreature(pArea, {130, 100});
    CGameSprite* pHolder = world.Creature(nHolder);
    // Two stacks of one item in separate slots, so that the count of 25 = 20 + 5 must add up
    // amounts and not slots.
    CItem arrows20(CResRef("ARROW"), 20, 0, 0, 0, 0);
    CItem arrows5(CResRef("ARROW"), 5, 0, 0, 0, 0);
    CItem sack(CResRef("SACK"), 1, 0, 0, 0, 0);
    CItem fist(CResRef("00FIST"), 1, 0, 0, 0, 0);
    pHolder->GetEquipment()->m_items[CGameSpriteEquipment::SLOT_FIST] = &fist;
    pHolder->GetEquipment()->m_items[18] = &arrows20;
    pHolder->GetEquipment()->m_items[19] = &arrows5;
    pHolder->GetEquipment()->m_items[20] = &sack;
    const CAIObjectType holder = ObjectById(nHolder);
    EXPECT_EQ(Ask(world, pActor, 0x4077, {25, 0, 0, "arrow", "", holder}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x4077, {0, 0, 0, "GEM", "", holder}),
              1); // the sack is not opened
    // The only gems are in the sack's store, so a 1 here means that 0x4061 looks into bags, unlike
    // the count above. 0x407F does not find them.
    EXPECT_EQ(Ask(world, pActor, 0x4061, {0, 0, 0, "GEM", "", holder}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x407F, {0, 0, 0, "GEM", "", holder}), 0);

    const LONG nChest = world.AddContainer(pArea, {300, 100});
    CGameContainer* pChest = world.Get<CGameContainer>(nChest);
    // The chest is handed items from the heap and the test never frees them, whereas the holder's
    // slots point at locals and are emptied at the end.
    pChest->AddItem(new CItem(CResRef("ARROW"), 10, 0, 0, 0, 0));
    pChest->AddItem(new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0));
    const CAIObjectType chest = ObjectById(nChest);
    EXPECT_EQ(Ask(world, pActor, 0x4077, {10, 0, 0, "ARROW", "", chest}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x4075, {0, 0, 0, "SWORD", "", chest}), 1);
    // 10 arrows and 1 sword make 11: stacks count by their amount in a container as well.
    EXPECT_EQ(Ask(world, pActor, 0x40B5, {11, 0, 0, "", "", chest}), 1);
    EmptySlots(pHolder);
}

TEST(CGameAIBase_TriggersItems, TotalItemsCountBagsButNotTheFist)
{
    CTestWorld world;
    AddItemFiles(world);
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const LONG nHolder = world.AddCreature(pArea, {130, 100});
    CGameSprite* pHolder = world.Creature(nHolder);
    CItem arrows(CResRef("ARROW"), 10, 0, 0, 0, 0);
    CItem sack(CResRef("SACK"), 1, 0, 0, 0, 0);
    CItem sword(CResRef("SWORD"), 1, 0, 0, 0, 0);
    CItem fist(CResRef("00FIST"), 1, 0, 0, 0, 0);
    pHolder->GetEquipment()->m_items[CGameSpriteEquipment::SLOT_FIST] = &fist;
    pHolder->GetEquipment()->m_items[18] = &arrows;
    pHolder->GetEquipment()->m_items[19] = &sack;
    pHolder->GetEquipment()->m_items[20] = &sword;
    const CAIObjectType holder = ObjectById(nHolder);
    // The sack's store holds three gems: 3 + 10 + 1, and the fist is not counted.
    EXPECT_EQ(Ask(world, pActor, 0x40B5, {14, 0, 0, "", "", holder}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x40B7, {15, 0, 0, "", "", holder}), 1);

    // 24 and -1 are refused as slot numbers. Both questions carry an empty name, which the unused
    // slot 21 below does satisfy, so these are not merely read as empty slots.
    EXPECT_EQ(Ask(world, pActor, 0x40F0, {24, 0, 0, "", "", holder}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40F0, {-1, 0, 0, "", "", holder}), 0);
    EXPECT_EQ(Ask(world, pActor, 0x40F0, {21, 0, 0, "", "", holder}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x40F0, {20, 0, 0, "SWORD", "", holder}), 1);
    // The arrows' first count of 10 meets the second parameter. The same id gives -2 when there is
    // no object at all.
    EXPECT_EQ(Ask(world, pActor, 0x40D6, {0, 10, 1, "ARROW", "", holder}), 1);
    EmptySlots(pHolder);
}

// Both members hold a sword but only the second one's is identified, so the answer shows whose
// sword was judged. The actor itself is not in the party.
TEST(CGameAIBase_TriggersItems, PartyItemsStopAtTheFirstHolder)
{
    CTestWorld world;
    AddItemFiles(world);
    CGameArea* pArea = world.AddArea("AR1000");
    CGameSprite* pActor = world.Creature(world.AddCreature(pArea, {100, 100}));
    const LONG nFirst = world.AddCreature(pArea, {130, 100});
    const LONG nSecond = world.AddCreature(pArea, {160, 100});
    world.AddPartyMember(nFirst);
    world.AddPartyMember(nSecond);
    CItem plain(CResRef("SWORD"), 1, 0, 0, 0, 0);
    CItem identified(CResRef("SWORD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    CItem arrows(CResRef("ARROW"), 12, 0, 0, 0, 0);
    plain.m_flags &= ~CITEM_IDENTIFIED; // a sword without lore comes identified
    world.Creature(nFirst)->GetEquipment()->m_items[18] = &plain;
    world.Creature(nSecond)->GetEquipment()->m_items[18] = &identified;
    world.Creature(nSecond)->GetEquipment()->m_items[19] = &arrows;
    EXPECT_EQ(Ask(world, pActor, 0x40C5, {0, 0, 0, "SWORD"}), 0);
    // Once the first member has no sword, the search moves on to the second. A member without the
    // item does not end it, which is also how the arrows are found below.
    world.Creature(nFirst)->GetEquipment()->m_items[18] = nullptr;
    EXPECT_EQ(Ask(world, pActor, 0x40C5, {0, 0, 0, "SWORD"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x4042, {0, 0, 0, "ARROW"}), 1);
    EXPECT_EQ(Ask(world, pActor, 0x407A, {12, 0, 0, "ARROW"}), 1);
    EmptySlots(world.Creature(nFirst));
    EmptySlots(world.Creature(nSecond));
}

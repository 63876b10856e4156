// A scripted object's spell targets, the party's items and effects handed to the party.
#include <gtest/gtest.h>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Builds the bytes of a spell file with one ability of the given target kind. Without the ability
// the target kind is not written at all, so the argument has no effect.
fixtures::Bytes SpellFile(uint8_t nTargetKind, uint32_t nNameRef, bool bAbility = true)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nNameRef = nNameRef;
    if (bAbility) {
        // One ability goes with one entry in the effect list, here 0; the two lists have to stay
        // the same length.
        file.aAbilityEffects = {0};
        file.aAbilities = {fixtures::AbilityRecord{}};
        file.aAbilities[0].nTarget = nTargetKind;
    }
    return fixtures::WriteAbilityFile(file);
}

} // namespace

// Checks which targets a spell accepts by its name reference, its target kind and whether it has
// an ability at all.
TEST(CGameAIBase_Party, SpellsTargetTheDeadOnlyToRaiseThem)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("LIVING.SPL", SpellFile(1, 100)));
    // Differs from LIVING only in its name reference, so that number alone is what lets the spell
    // be aimed at a dead creature.
    ASSERT_TRUE(world.Resources().Add("RAISE.SPL", SpellFile(1, 12117)));
    ASSERT_TRUE(world.Resources().Add("AREA.SPL", SpellFile(4, 100)));
    ASSERT_TRUE(world.Resources().Add("EMPTY.SPL", SpellFile(1, 100, false)));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0001");
    CGameSprite* pCaster = world.Creature(world.AddCreature(pArea, {10, 10}));
    CGameSprite* pLiving = world.Creature(world.AddCreature(pArea, {20, 10}));
    CGameSprite* pDead = world.Creature(world.AddCreature(pArea, {30, 10}));
    // Only the state flag is set. The creature remains in the area as a valid object, so a refusal
    // comes from its state and not from a missing target.
    pDead->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    CGameObject* pDoor = world.Get(world.AddObject(pArea, {40, 10}));
    struct Case {
        const char* pszSpell;
        CGameObject* pTarget;
        bool bCan;
    };
    // The dead creature is refused by LIVING but accepted by RAISE and by AREA, whose target kind
    // is 4. A spell without an ability is refused on a creature yet accepted on an object that is
    // not one. NOSUCH has no file and is refused.
    const Case aCases[] = {
        {"LIVING", pLiving, true}, {"LIVING", pDead, false}, {"RAISE", pDead, true},
        {"AREA", pDead, true},     {"EMPTY", pLiving, false}, {"EMPTY", pDoor, true},
        {"NOSUCH", pLiving, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszSpell);
        CSpell spell(CResRef(c.pszSpell));
        EXPECT_EQ(pCaster->CanTargetWithSpell(&spell, c.pTarget) == TRUE, c.bCan);
    }
    world.ExpectNoHolds();
}

// An item counts as the party's when a member has it in a slot or inside a bag in a slot; what the
// asking creature carries does not count unless it is a member.
TEST(CGameAIBase_Party, PartyItemsInSlotsAndBags)
{
    CTestWorld world;
    fixtures::AbilityFile sack;
    sack.item.nType = CITEM_TYPE_BAG;
    ASSERT_TRUE(world.Resources().Add("SACK.ITM", fixtures::WriteAbilityFile(sack)));
    ASSERT_TRUE(world.Resources().Add("RING.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile())));
    // The bag's contents are a store file with the same name as the bag item, SACK.STO for
    // SACK.ITM. The gem exists only in there, so finding it proves that the bag was opened.
    fixtures::StoreFile bag;
    bag.nType = CSTORE_TYPE_BAG;
    bag.nCapacity = 4;
    bag.aItems = {{"GEM", 0, {1, 0, 0}, 1, 1, false}};
    ASSERT_TRUE(world.Resources().Add("SACK.STO", fixtures::WriteStoreFile(bag)));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0001");
    const LONG nFirst = world.AddCreature(pArea, {10, 10});
    const LONG nSecond = world.AddCreature(pArea, {20, 10});
    const LONG nStranger = world.AddCreature(pArea, {30, 10});
    world.AddPartyMember(nFirst);
    world.AddPartyMember(nSecond);
    CItem ring(CResRef("RING"), 1, 0, 0, 0, 0);
    CItem sackItem(CResRef("SACK"), 1, 0, 0, 0, 0);
    CItem amulet(CResRef("AMULET"), 1, 0, 0, 0, 0);
    // The slots point at local variables here, which the equipment does not own.
    world.Creature(nSecond)->GetEquipment()->m_items[20] = &ring;
    world.Creature(nFirst)->GetEquipment()->m_items[21] = &sackItem;
    world.Creature(nStranger)->GetEquipment()->m_items[20] = &amulet;

    // The question is asked by the creature outside the party. Its own amulet must not be found,
    // while the ring and the gem of the two members must.
    CGameSprite* pActor = world.Creature(nStranger);
    EXPECT_TRUE(pActor->PartyHasItem(CResRef("RING")));
    EXPECT_TRUE(pActor->PartyHasItem(CResRef("GEM")));
    EXPECT_FALSE(pActor->PartyHasItem(CResRef("AMULET")));
    EXPECT_FALSE(pActor->PartyHasItem(CResRef()));
    world.ExpectNoHolds();
    // The items are locals declared after the world, so they are destroyed before it. Every slot
    // is emptied first so that the world's cleanup never touches or frees them.
    for (LONG nId : {nFirst, nSecond, nStranger})
        for (CItem*& pItem : world.Creature(nId)->GetEquipment()->m_items)
            pItem = nullptr;
}

// On a host with two players, an effect for the party goes only to the member that the host's own
// player controls, as a copy of the caller's effect.
TEST(CGameAIBase_Party, EffectsGoToTheMembersThisMachineControls)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CGameArea* pArea = world.AddArea("AR0001");
    const LONG nOurs = world.AddCreature(pArea, {10, 10});
    const LONG nTheirs = world.AddCreature(pArea, {20, 10});
    world.Creature(nOurs)->m_remotePlayerId = CTestWorld::HOST_PLAYER;
    world.Creature(nTheirs)->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
    world.AddPartyMember(nOurs);
    world.AddPartyMember(nTheirs);
    const LONG nActor = world.AddCreature(pArea, {30, 10});

    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 93);
    record.duration = 60; // still running when the members are looked at
    std::unique_ptr<CGameEffect> pEffect(CGameEffect::CreateFromItemEffect(&record, {-1, -1}, nActor, {-1, -1}));
    // Set to a value that can be recognised later, in the copy that arrives as well as in the
    // original.
    pEffect->m_param1 = 7;
    world.ClearMessages(); // the party's sight of the creatures as they arrived
    // Only the bare pointer is lent; pEffect still owns the effect and frees it, so the party must
    // be given copies.
    world.Creature(nActor)->AddEffectToParty(pEffect.get());
    // Two members but one message: the member of the client's player is passed over.
    ASSERT_EQ(world.Messages().size(), 1u);
    EXPECT_EQ(world.Messages()[0], "CMessageAddEffect target " + std::to_string(nOurs) + " source " +
                                       std::to_string(nActor) + " opcode 93 kind 1");
    // The effect reaches the member's list only when the message is delivered.
    world.Pump();
    ASSERT_EQ(world.Creature(nOurs)->m_aEffects.GetCount(), 1);
    EXPECT_EQ(world.Creature(nOurs)->m_aEffects.GetEffectAt(0)->m_param1, 7);
    EXPECT_TRUE(world.Creature(nTheirs)->m_aEffects.IsEmpty());
    EXPECT_EQ(pEffect->m_param1, 7); // the caller's own stays
    world.ExpectNoHolds();
}

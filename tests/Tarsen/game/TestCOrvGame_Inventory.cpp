// The party's inventory: which hand item each slot takes, the answers it gives, stacks that
// split and merge, the container's gold and the party's gold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// A file flag. FIXED is the item written without it, and taking it out of its slot is refused with
// 25697.
constexpr uint32_t REMOVABLE = 0x4;

// One row of the item table below. dwFlags belongs to the file and so to each item of that name
// (0x2 two-handed, 0x10 cursed), unlike the flags given to Make, which belong to one item.
struct CItemDescription {
    const char* pszName;
    uint16_t nType;
    uint32_t dwFlags;
    // The most one stack may hold: 40 for ARROW, 5 for POTION. It limits how much a merge can
    // move.
    uint16_t nMaxStack;
    uint8_t nAbility;    // 0: no ability
    uint8_t nIdentify;   // the ability's second byte
};

fixtures::Bytes ItemFile(const CItemDescription& item)
{
    fixtures::AbilityFile file;
    file.dwFlags = item.dwFlags;
    file.item.nType = item.nType;
    file.item.nMaxStack = item.nMaxStack;
    // Type 0 writes a file without abilities, as for MISC07. Otherwise the ability and its number
    // of effects, 0, are added together, one entry in each list.
    if (item.nAbility != 0) {
        fixtures::AbilityRecord ability;
        ability.nType = item.nAbility;
        ability.nLocation = 1;
        ability.nIdentify = item.nIdentify;
        file.aAbilities = {ability};
        file.aAbilityEffects = {0};
    }
    return fixtures::WriteAbilityFile(file);
}

// A party of one fighter (position 0) in an area with a container beside it.
struct CInventoryWorld {
    // Owns everything the fields below refer to: pGame and pSprite point into it and must not be
    // used after it is gone.
    CTestWorld world;
    COrvGame* pGame = nullptr;
    CGameSprite* pSprite = nullptr;
    LONG nContainerId = -1;

    CInventoryWorld()
    {
        // The differences between rows carry the slot cases. BOW and SLING both shoot, but only
        // the bow is two-handed; SWORD and FIXED differ in the removable bit alone.
        const CItemDescription aItems[] = {
            {"BOW", 15, REMOVABLE | 0x2, 0, 4, 0},   {"SLING", 18, REMOVABLE, 0, 4, 0},
            {"SHIELD", 47, REMOVABLE, 0, 1, 0},      {"SWORD", 20, REMOVABLE, 0, 1, 0},
            {"CURSED", 10, REMOVABLE | 0x10, 0, 1, 0}, {"RINGX", 10, REMOVABLE, 0, 1, 0},
            {"AMULX", 1, REMOVABLE, 0, 1, 0},        {"ARROW", 5, REMOVABLE, 40, 2, 0},
            {"SPWI110Z", 11, REMOVABLE, 0, 3, 0},    {"WAND13", 13, REMOVABLE, 0, 3, 0},
            {"POTION", 9, REMOVABLE, 5, 3, 0},       {"MISC07", 0, REMOVABLE, 0xFFFF, 0, 0},
            {"FIXED", 20, 0, 0, 1, 0},
        };
        for (const CItemDescription& item : aItems)
            EXPECT_TRUE(world.Resources().Add(std::string(item.pszName) + ".ITM", ItemFile(item)));
        // RINGX and AMULX are both listed as exclusive, so wearing one bars the other with 20685.
        // LISTED is not among the items above.
        world.UseRules(world.Rules()
                           .Set("ITEMEXCL", "VALUE", "RINGX", "1")
                           .Set("ITEMEXCL", "VALUE", "AMULX", "1")
                           .Set("ITEMABIL", "VALUE", "LISTED", "1"));
        pGame = &world.Game();
        CGameArea* pArea = world.AddArea("AR0100");
        const LONG nId = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nId);
        pSprite = world.Creature(nId);
        // Three levels in class 5 make the creature the fighter of these tests.
        pSprite->m_derivedStats.SetClassLevel(5, 3);
        nContainerId = world.AddContainer(pArea, {120, 100});
    }
    // Returns the slot's pointer by reference, so a test can read it, replace it or clear it. The
    // index is not checked and must lie within the equipment table.
    CItem*& Slot(int nSlot) { return pSprite->m_equipment.m_items[nSlot]; }
    // Makes an item that belongs to the caller until an exchange or a slot takes it over. Unless
    // flags are given it starts unidentified.
    static CItem* Make(const char* pszName, WORD nCount = 1, DWORD dwFlags = 0)
    {
        return new CItem(CResRef(pszName), nCount, 0, 0, 0, dwFlags);
    }
    // Fills a slot directly, past the rules of the exchange. The previous item is deleted, so a
    // pointer to it must not be kept; a null name just empties the slot.
    void Put(int nSlot, const char* pszName, WORD nCount = 1, DWORD dwFlags = 0)
    {
        delete Slot(nSlot);
        Slot(nSlot) = pszName != nullptr ? Make(pszName, nCount, dwFlags) : nullptr;
    }
};

} // namespace

TEST(COrvGame_Inventory, ExchangesFollowTheSlotTable)
{
    // A case starts from a prepared slot and a hand item, makes one exchange and names what lies
    // in both places afterwards. On a refusal the two are as before; on success the items have
    // changed places.
    struct Case {
        const char* pszName;
        std::function<void(CInventoryWorld&)> setUp;
        const char* pszHand;
        WORD nSlot;
        WORD nCount;
        // 1 if the exchange took place, 0 if it was refused.
        BYTE nResult;
        // The number of the answer, or -1 when there is nothing to say. It is not tied to
        // refusals: the cursed ring is taken with result 1 and still answers 16304.
        LONG nOut;
        const char* pszSlotAfter; // the slot's item afterwards
        const char* pszHandAfter;
    };
    // The answer depends on what is in the way: the two-handed bow gets 9380 beside a shield but
    // 28765 beside a sword, and 9375 when the slot does not take it at all. The sling needs one
    // hand and goes in beside the shield.
    const Case aCases[] = {
        {"bow beside a shield", [](CInventoryWorld& w) { w.Put(44, "SHIELD"); }, "BOW", 43, 1, 0, 9380, nullptr, "BOW"},
        {"sling beside a shield", [](CInventoryWorld& w) { w.Put(44, "SHIELD"); }, "SLING", 43, 1, 1, -1, "SLING",
         nullptr},
        {"bow beside a sword", [](CInventoryWorld& w) { w.Put(44, "SWORD"); }, "BOW", 43, 1, 0, 28765, nullptr, "BOW"},
        {"two-handed bow into an off hand", nullptr, "BOW", 44, 1, 0, 9375, nullptr, "BOW"},
        {"sword into a ring slot", nullptr, "SWORD", 7, 1, 0, 9375, nullptr, "SWORD"},
        {"the fist's slot with an empty hand", nullptr, nullptr, 10, 1, 0, 9375, nullptr, nullptr},
        {"slot past the table", nullptr, "SWORD", 51, 1, 0, 9374, nullptr, "SWORD"},
        {"cursed ring into the backpack", nullptr, "CURSED", 20, 1, 1, 16304, "CURSED", nullptr},
        {"exclusive ring beside an exclusive amulet", [](CInventoryWorld& w) { w.Put(0, "AMULX"); }, "RINGX", 7, 1, 0,
         20685, nullptr, "RINGX"},
        {"a ring that may not be removed", [](CInventoryWorld& w) { w.Put(20, "FIXED"); }, nullptr, 20, 1, 0, 25697,
         "FIXED", nullptr},
        {"quick slot refuses its named scroll", nullptr, "SPWI110Z", 15, 1, 0, 9375, nullptr, "SPWI110Z"},
        {"quick slot refuses type 13", nullptr, "WAND13", 16, 1, 0, 9375, nullptr, "WAND13"},
        {"potion into a quick slot", nullptr, "POTION", 17, 1, 1, -1, "POTION", nullptr},
        {"something held by the override slot", [](CInventoryWorld& w) { w.Put(42, "SWORD"); }, "SWORD", 45, 1, 0,
         10141, nullptr, "SWORD"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInventoryWorld w;
        // A case with nullptr has an empty std::function, and calling that would throw.
        if (c.setUp)
            c.setUp(w);
        CItem* pHand = c.pszHand != nullptr ? CInventoryWorld::Make(c.pszHand) : nullptr;
        std::vector<std::string> aTrace;
        // The log is a static that now points at a local vector. It is cleared right after the
        // call, or later exchanges would write into a vector that no longer exists.
        CGameSpriteEquipLog::s_pLines = &aTrace;
        LONG nOut = 0;
        // The hand is passed by reference: a successful exchange leaves the slot's former item in
        // it, or nullptr.
        EXPECT_EQ(w.pGame->SwapItemSlots(0, c.nSlot, pHand, nOut, c.nCount, FALSE), c.nResult);
        CGameSpriteEquipLog::s_pLines = nullptr;
        EXPECT_EQ(nOut, c.nOut);
        // The slot 51 case lies past the table, so it is taken as empty instead of being looked
        // up.
        CItem* pSlot = c.nSlot < CGAMESPRITEEQUIPMENT_SLOTS ? w.Slot(c.nSlot) : nullptr;
        // Empty places are compared as empty names, so one line serves filled and empty slots
        // alike.
        EXPECT_EQ(pSlot != nullptr ? pSlot->GetResRef() : CResRef(), CResRef(c.pszSlotAfter ? c.pszSlotAfter : ""));
        EXPECT_EQ(pHand != nullptr ? pHand->GetResRef() : CResRef(), CResRef(c.pszHandAfter ? c.pszHandAfter : ""));
        if (std::string(c.pszName) == "cursed ring into the backpack") {
            // Make gave the ring no flags, so the exchange itself must have identified it.
            EXPECT_NE(pSlot->m_flags & CITEM_IDENTIFIED, 0u);
            EXPECT_NE(std::find(aTrace.begin(), aTrace.end(), "+20"), aTrace.end()) << "a cursed item is put on";
        }
        // The refusal still changes something: the item stays where it was but is identified by
        // the attempt.
        if (std::string(c.pszName) == "a ring that may not be removed")
            EXPECT_NE(pSlot->m_flags & CITEM_IDENTIFIED, 0u);
        // Frees whatever the exchange left in the hand. Items in slots are not the test's to
        // delete.
        delete pHand;
    }
}

// The quick slots are where the two disagree: the dry run accepts the scroll and type 13 with 1,
// while SwapItemSlots refuses both with 9375. For the ring slot and the slot past the table they
// agree.
TEST(COrvGame_Inventory, TheDryRunDiffersWhereItsTableSays)
{
    // One world serves all rows because a dry run leaves the slots empty.
    CInventoryWorld w;
    const struct {
        const char* pszHand;
        WORD nSlot;
        BYTE nDryRun;
        // 0xFFFFFFFF is the unsigned form of the -1 that SwapItemSlots gives for no message.
        DWORD nDryRunRef;
    } aCases[] = {
        {"SPWI110Z", 15, 1, 0xFFFFFFFF}, {"WAND13", 16, 1, 0xFFFFFFFF}, {"SWORD", 7, 0, 9375},
        {"SWORD", 51, 0, 9374},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszHand);
        CItem* pHand = CInventoryWorld::Make(c.pszHand);
        DWORD nRef = 0;
        EXPECT_EQ(w.pGame->TestItemSlot(0, c.nSlot, pHand, nRef), c.nDryRun);
        EXPECT_EQ(nRef, c.nDryRunRef);
        // Slot 51 cannot be looked up, so slot 0 is checked in its place.
        EXPECT_EQ(w.Slot(c.nSlot < 51 ? c.nSlot : 0), nullptr) << "the dry run changes nothing";
        delete pHand;
    }
    // A member nobody can reach.
    CItem* pHand = CInventoryWorld::Make("SWORD");
    DWORD nRef = 0;
    // The party has one member, at position 0, so position 3 is answered with 9373 before the slot
    // matters.
    EXPECT_EQ(w.pGame->TestItemSlot(3, 20, pHand, nRef), 0);
    EXPECT_EQ(nRef, 9373u);
    delete pHand;
}

TEST(COrvGame_Inventory, StacksSplitAndMergeWithinTheirLimits)
{
    CInventoryWorld w;
    // 30 onto 15 of at most 40: 25 go, 5 stay in the hand.
    w.Put(18, "ARROW", 15);
    CItem* pHand = CInventoryWorld::Make("ARROW", 30);
    LONG nOut = 0;
    EXPECT_EQ(w.pGame->SwapItemSlots(0, 18, pHand, nOut, 30, FALSE), 1);
    EXPECT_EQ(w.Slot(18)->m_useCount1, 40);
    ASSERT_NE(pHand, nullptr);
    EXPECT_EQ(pHand->m_useCount1, 5);
    delete pHand;
    // The next call reads this variable as the hand, so the deleted pointer must be cleared to
    // stand for an empty one.
    pHand = nullptr;
    // 5 of 12 into an empty hand: a new stack of 5 with the same identified state.
    w.Put(19, "ARROW", 12, CITEM_IDENTIFIED);
    EXPECT_EQ(w.pGame->SwapItemSlots(0, 19, pHand, nOut, 5, FALSE), 1);
    EXPECT_EQ(w.Slot(19)->m_useCount1, 7);
    ASSERT_NE(pHand, nullptr);
    // The split has to make a second item. Were the slot's own item handed out, the two counts
    // would be one and the same.
    EXPECT_NE(pHand, w.Slot(19));
    EXPECT_EQ(pHand->m_useCount1, 5);
    EXPECT_EQ(pHand->m_flags & CITEM_IDENTIFIED, CITEM_IDENTIFIED);
    // A merge that empties the hand parks the emptied item.
    const size_t nPending = w.pGame->GetPendingItemCount();
    w.Put(20, "ARROW", 10, CITEM_IDENTIFIED);
    EXPECT_EQ(w.pGame->SwapItemSlots(0, 20, pHand, nOut, 5, FALSE), 1);
    EXPECT_EQ(pHand, nullptr);
    EXPECT_EQ(w.Slot(20)->m_useCount1, 15);
    // The emptied item is not deleted by the merge but waits for DeletePendingItems, so the test
    // must not delete it either.
    EXPECT_EQ(w.pGame->GetPendingItemCount(), nPending + 1);
    w.pGame->DeletePendingItems();
    EXPECT_EQ(w.pGame->GetPendingItemCount(), 0u);

    // Counts a peer may send: none, or more than the hand holds, are refused and change nothing.
    const struct {
        const char* pszName;
        WORD nHand; // 0: an empty hand
        // Slot 20 holds 15 of at most 40, so there is room for 25 more. 4 out of a hand of 3 is
        // therefore refused for the hand's sake, not for lack of space.
        WORD nCount;
    } aRefused[] = {{"split of none", 0, 0}, {"merge of none", 3, 0}, {"merge of more than the hand", 3, 4}};
    for (const auto& c : aRefused) {
        SCOPED_TRACE(c.pszName);
        // Identified like the stack in slot 20, so the count is what is wrong with the request.
        CItem* pGiven = c.nHand != 0 ? CInventoryWorld::Make("ARROW", c.nHand, CITEM_IDENTIFIED) : nullptr;
        // The call gets its own copy of the pointer; pGiven stays as it was, to show that the hand
        // was not swapped and to free the item.
        CItem* pRefused = pGiven;
        EXPECT_EQ(w.pGame->SwapItemSlots(0, 20, pRefused, nOut, c.nCount, FALSE), 0);
        EXPECT_EQ(nOut, 9375);
        EXPECT_EQ(pRefused, pGiven);
        EXPECT_EQ(w.Slot(20)->m_useCount1, 15);
        delete pGiven;
    }
}

TEST(COrvGame_Inventory, TheBackpackExchangeFindsItsSlot)
{
    CInventoryWorld w;
    LONG nOut = 0;
    CItem* pHand = CInventoryWorld::Make("SWORD");
    // The backpack covers slots 18 to 41, so 17 is just below it. The refused sword stays in the
    // hand and is used again in the next call.
    EXPECT_EQ(w.pGame->TakeItemFromCharacter(0, pHand, 17, nOut, 1, FALSE, FALSE), 0);
    EXPECT_EQ(nOut, 9374);
    // The first free backpack slot takes it.
    w.Put(18, "SWORD");
    // 0x7FFF names no particular slot and asks for the first free one. Slot 18 is taken, so the
    // sword lands in 19.
    EXPECT_EQ(w.pGame->TakeItemFromCharacter(0, pHand, 0x7FFF, nOut, 1, FALSE, FALSE), 1);
    EXPECT_EQ(pHand, nullptr);
    ASSERT_NE(w.Slot(19), nullptr);
    EXPECT_EQ(w.pGame->GetFirstFreeBackpackSlot(0), 20);
    // Auto-stack fills the backpack's stacks first.
    w.Put(20, "ARROW", 38);
    w.Put(21, "ARROW", 10);
    pHand = CInventoryWorld::Make("ARROW", 12);
    // Slot 20 has room for 2 and reaches 40; the other 10 bring slot 21 from 10 to 20. Nothing is
    // left over, so the requested slot 30 stays empty.
    EXPECT_EQ(w.pGame->TakeItemFromCharacter(0, pHand, 30, nOut, 12, FALSE, TRUE), 1);
    EXPECT_EQ(w.Slot(20)->m_useCount1, 40);
    EXPECT_EQ(w.Slot(21)->m_useCount1, 20);
    EXPECT_EQ(w.Slot(30), nullptr);
    EXPECT_EQ(pHand, nullptr);
    // A full backpack.
    for (int nSlot = 18; nSlot <= 41; ++nSlot)
        if (w.Slot(nSlot) == nullptr)
            w.Put(nSlot, "SWORD");
    // With all 24 slots filled the answer is 17999, the one for a full backpack, and not the 9374
    // of a wrong slot.
    pHand = CInventoryWorld::Make("SWORD");
    EXPECT_EQ(w.pGame->TakeItemFromCharacter(0, pHand, 0x7FFF, nOut, 1, FALSE, FALSE), 0);
    EXPECT_EQ(nOut, 17999);
    EXPECT_EQ(w.pGame->GetFirstFreeBackpackSlot(0), -1);
    delete pHand;
}

TEST(COrvGame_Inventory, AContainersGoldGoesToTheParty)
{
    CInventoryWorld w;
    CGameContainer* pContainer = w.world.Get<CGameContainer>(w.nContainerId);
    ASSERT_NE(pContainer, nullptr);
    // Gold lies in a container as an item whose count is the amount, here 40.
    pContainer->SetItem(0, CInventoryWorld::Make("MISC07", 40));
    pContainer->SetItem(1, CInventoryWorld::Make("SWORD"));
    w.pGame->m_nPartyGold = 7;
    CItem* pHand = CInventoryWorld::Make("SHIELD");
    CItem* const pShield = pHand;
    LONG nOut = 0;
    EXPECT_EQ(w.pGame->CanTakeContainerItem(w.nContainerId, 0, 0), 1);
    // All 40 pieces go, 7 + 40 = 47, although the count passed is 1. Since gold goes to the party
    // and not to the hand, a full hand does not stand in the way.
    EXPECT_EQ(w.pGame->AddItemToCharacter(w.nContainerId, 0, pHand, nOut, 1, FALSE), 1);
    EXPECT_EQ(nOut, -1);
    EXPECT_EQ(w.pGame->m_nPartyGold, 47u);
    EXPECT_EQ(pContainer->GetItem(0), nullptr);
    EXPECT_EQ(pHand, pShield) << "the hand keeps its item";
    // An empty hand takes the sword out.
    delete pHand;
    pHand = nullptr;
    EXPECT_EQ(w.pGame->AddItemToCharacter(w.nContainerId, 1, pHand, nOut, 1, FALSE), 1);
    ASSERT_NE(pHand, nullptr);
    EXPECT_EQ(pHand->GetResRef(), CResRef("SWORD"));
    EXPECT_EQ(pContainer->GetItem(1), nullptr);
    delete pHand;
    // A container that is gone answers nothing.
    pHand = nullptr;
    // A mark that shows the answer is left untouched, not set to -1 or to a message.
    nOut = 5;
    EXPECT_EQ(w.pGame->AddItemToCharacter(-1, 0, pHand, nOut, 1, FALSE), 0);
    EXPECT_EQ(nOut, 5);
}

// The amount is signed but the gold is not: 20 - 50 has to stop at 0 and not wrap round to a huge
// sum. Upwards it stops at 0x7FFFFFFF, so 0x7FFFFFF0 + 0x7FFFFFFF ends there.
TEST(COrvGame_Inventory, PartyGoldStaysWithinItsRange)
{
    CInventoryWorld w;
    const struct {
        DWORD nBefore;
        LONG nAmount;
        DWORD nAfter;
    } aCases[] = {
        {20, -50, 0}, {20, 0, 20}, {20, 5, 25}, {0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF}, {5, -5, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nAmount);
        w.pGame->m_nPartyGold = c.nBefore;
        w.pGame->ChangePartyGold(c.nAmount);
        EXPECT_EQ(w.pGame->m_nPartyGold, c.nAfter);
    }
}

// Bits in dwUsability shut users out. The creature is lawful evil, of race 2 and with strength 10,
// so NOEVIL and NOLAWFUL refuse it while NOCHAOS does not concern it.
TEST(COrvGame_Inventory, UsabilityTestsAlignmentRaceMinimumsAndClass)
{
    // More than the creature's strength of 10, so it matters wherever minimums are looked at:
    // LISTED is refused, STRONG is not.
    const auto strong = [](fixtures::AbilityFile& file) { file.item.nMinStrength = 15; };
    // The kit bit 0x40 matches the wizard of the last two cases.
    const auto noKit = [](fixtures::AbilityFile& file) { file.item.aKitUsability[3] = 0x40; };
    struct Case {
        const char* pszName; // the file; "LISTED" is a row of ITEMABIL
        uint32_t dwUsability;
        std::function<void(fixtures::AbilityFile&)> edit;
        BOOL bWizard; // a wizard of kit 0x40 instead of a fighter
        BYTE nUsable;
    };
    const Case aCases[] = {
        {"PLAIN", 0, nullptr, FALSE, 1},
        {"NOEVIL", 0x2000, nullptr, FALSE, 0},
        {"NOLAWFUL", 0x10000, nullptr, FALSE, 0},
        {"NOCHAOS", 0x1000, nullptr, FALSE, 1},
        {"NORACE2", 0x800000, nullptr, FALSE, 0},
        {"NORACE1", 0x8000000, nullptr, FALSE, 1},
        {"NOFIGHT", 0x10, nullptr, FALSE, 0},
        {"NOWIZ", 0x400, nullptr, FALSE, 1},
        {"STRONG", 0, strong, FALSE, 1}, // minimums count only for a listed name
        {"LISTED", 0, strong, FALSE, 0},
        {"WIZARD", 0, nullptr, TRUE, 1},
        {"NOKIT", 0, noKit, TRUE, 0},
    };
    CTestWorld world;
    for (const Case& c : aCases) {
        fixtures::AbilityFile file;
        file.item.nType = 20;
        file.item.dwUsability = c.dwUsability;
        if (c.edit)
            c.edit(file);
        // One file per case, named after it, so the second loop can make the item from the case's
        // name.
        EXPECT_TRUE(world.Resources().Add(std::string(c.pszName) + ".ITM", fixtures::WriteAbilityFile(file)));
    }
    world.UseRules(world.Rules().Set("ITEMABIL", "VALUE", "LISTED", "1"));
    COrvGame& game = world.Game();
    CGameSprite* pSprite = world.Creature(world.AddCreature(world.AddArea("AR0200"), {50, 50}));
    pSprite->m_typeAI.m_nAlignment = 0x13; // lawful evil
    pSprite->m_typeAI.m_nRace = 2;
    pSprite->m_derivedStats.m_nSTR = 10;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Both classes are set each time, one of them to 0. The creature is shared, and without
        // this the fighter's levels would still count in the wizard cases.
        pSprite->m_derivedStats.SetClassLevel(5, c.bWizard ? 0 : 3);
        pSprite->m_derivedStats.SetClassLevel(11, c.bWizard ? 3 : 0);
        pSprite->m_derivedStats.m_nKit = c.bWizard ? 0x40 : 0;
        CItem item(CResRef(c.pszName), 1, 0, 0, 0, 0);
        DWORD nRef = 0;
        EXPECT_EQ(game.IsItemUsable(pSprite, &item, nRef), c.nUsable);
        // The refusal has one number, 9382, whether alignment, race, class, strength or kit is the
        // reason.
        EXPECT_EQ(nRef, c.nUsable ? 0xFFFFFFFFu : 9382u);
    }
}

// The sample's starting area keeps a purse on the ground: its 40 gold go to the party on a
// click with an item in hand, and the ring in it is cursed; beside it lie the amulet, sling and buckler the slot
// rules name.
TEST(COrvGame_Inventory, TheSamplePursePaysItsGoldAndHoldsACursedRing)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    COrvGame& game = world.Game();
    CGameArea* pArea = game.LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    LONG nPurse = -1;
    // The purse is found by its contents, not by a fixed id or position. The outer loop stops once
    // it is found.
    for (BYTE nList = 0; nList < CGameArea::LIST_COUNT && nPurse == -1; ++nList) {
        CPtrList& list = pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            // The list stores ids in the place of pointers. Going through intptr_t first avoids
            // casting a pointer straight to a narrower integer.
            const LONG nId = (LONG)(intptr_t)list.GetNext(pos);
            CGameContainer* pContainer = world.Get<CGameContainer>(nId);
            // Lists may hold other kinds of object, for which the lookup gives null.
            if (pContainer != nullptr && pContainer->GetItemIndex(CResRef("CURSRING")) >= 0)
                nPurse = nId;
        }
    }
    ASSERT_NE(nPurse, -1) << "no container holds the cursed ring";
    CGameContainer* pPurse = world.Get<CGameContainer>(nPurse);
    // The gold, the cursed ring, the amulet, the sling and the buckler make up the five.
    ASSERT_EQ(pPurse->GetItemCount(), 5);
    CItem* pGold = pPurse->GetItem(0);
    ASSERT_NE(pGold, nullptr);
    EXPECT_EQ(pGold->GetResRef(), CResRef("MISC07"));
    EXPECT_EQ(pGold->GetUsageCount(0), 40);
    CItem* pRing = pPurse->GetItem(pPurse->GetItemIndex(CResRef("CURSRING")));
    // The same file flag 0x10 that marks CURSED in the slot tests.
    EXPECT_EQ(pRing->GetItemFlags() & 0x10u, 0x10u) << "cursed";
    struct Kind {
        const char* pszItem;
        WORD nType;
    };
    for (const Kind& kind : {Kind{"AMULET", 1}, Kind{"SLING", 18}, Kind{"BUCKLER", 41}}) {
        SCOPED_TRACE(kind.pszItem);
        const int nSlot = pPurse->GetItemIndex(CResRef(kind.pszItem));
        ASSERT_GE(nSlot, 0);
        EXPECT_EQ(pPurse->GetItem(nSlot)->GetItemType(), kind.nType);
    }
    // Clicked with the sword in hand: the gold goes to the party, the hand keeps the sword.
    game.m_nPartyGold = 3;
    CItem* pHand = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
    CItem* const pSword = pHand;
    LONG nOut = 0;
    EXPECT_EQ(game.AddItemToCharacter(nPurse, 0, pHand, nOut, 1, FALSE), 1);
    EXPECT_EQ(game.m_nPartyGold, 43u);
    EXPECT_EQ(pHand, pSword);
    EXPECT_EQ(pPurse->GetItem(0), nullptr);
    delete pHand;
}

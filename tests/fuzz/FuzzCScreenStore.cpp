// Hands arbitrary bytes to the store screen as a shop's file in the temporary folder, opened
// for a party member who carries a sword: the lists are built, and entry 0 is bought and the
// sword sold.
#include <cstddef>
#include <cstdint>

#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Each input replaces the shop's file in the temporary folder, and a store screen is then opened
// on it to buy and sell. The world and the customer are made once and reused, so a run resets what
// it changes: the gold, the sword's slot and the backpack. FuzzItem makes the item files the world
// starts with, differing only in type, stack size and price.
fixtures::Bytes FuzzItem(uint16_t nType, uint16_t nMaxStack, uint32_t nPrice)
{
    fixtures::AbilityFile file;
    file.dwFlags = 0x4;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    file.item.nPrice = nPrice;
    return fixtures::WriteAbilityFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->Resources().Add("ARROW.ITM", FuzzItem(5, 40, 1));
        // The price is the largest 32-bit value, which puts the sale's arithmetic at its extreme.
        pWorld->Resources().Add("SWORD.ITM", FuzzItem(20, 1, 0xFFFFFFFF));
        pWorld->Resources().Add("SACK.ITM", FuzzItem(58, 1, 10));
        pWorld->Resources().Add("FUZZ.STO", fixtures::WriteStoreFile(fixtures::StoreFile()));
        pWorld->Resources().Load();
        pWorld->Game().m_sTemporaryDirectory =
            ((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/").c_str();
        return pWorld;
    }();
    // Needs s_pWorld, so it is declared after it. The creature's id is kept rather than a pointer,
    // and each run looks the creature up again.
    static LONG s_nCustomer = [] {
        CGameArea* pArea = s_pWorld->AddArea("AR0100");
        const LONG nId = s_pWorld->AddCreature(pArea, POINT{100, 100});
        s_pWorld->AddPartyMember(nId);
        return nId;
    }();
    COrvGame& game = s_pWorld->Game();
    CRes* pRes = s_pWorld->Resources().Dimm().GetResObject(CResRef("FUZZ"), TARSEN_RESTYPE_STO, FALSE);
    if (pRes == nullptr || !pRes->WriteToDirectory(game.m_sTemporaryDirectory, pData, (DWORD)nSize)) {
        s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
        return 0;
    }
    // A reference to the slot itself, so the old item can be deleted and the new sword stored in
    // its place. Slot 18 is also the first one emptied at the end.
    CItem*& pSlot = s_pWorld->Creature(s_nCustomer)->GetEquipment()->m_items[18];
    delete pSlot;
    pSlot = new CItem(CResRef("SWORD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    // Set on each run to the largest signed 32-bit value, so gold spent or earned with one input
    // does not carry over to the next.
    game.m_nPartyGold = 0x7FFFFFFF;
    {
        CScreenStore screen;
        // The screen is a local object, so this pointer is set back to null before the block ends
        // and destroys it.
        s_pWorld->App().m_pScreenStore = &screen;
        CAIObjectType customer = s_pWorld->Get(s_nCustomer)->GetAIType();
        // Ties the customer's type to the creature that holds the sword.
        customer.m_nInstance = s_nCustomer;
        if (screen.StartStore(customer, customer, CResRef("FUZZ"))) {
            screen.UpdateStoreItems();
            screen.UpdateGroupItems();
            for (CScreenStoreList list : {CScreenStoreList::Store, CScreenStoreList::Group})
                if (CScreenStoreItem* pEntry = screen.GetEntry(list, 0)) {
                    pEntry->m_bSelected = TRUE;
                    // Takes the most the entry allows, so the cost is worked out for a full count
                    // rather than for one piece.
                    pEntry->m_nCount = pEntry->m_nMaxCount;
                    pEntry->m_nValue = pEntry->m_nSingleValue;
                }
            screen.UpdateCost(CScreenStoreList::Store);
            screen.OnBuyItems();
            // The entry is fetched again instead of kept from the loop, since the purchase has run
            // in between.
            if (CScreenStoreItem* pEntry = screen.GetEntry(CScreenStoreList::Group, 0))
                pEntry->m_bSelected = TRUE;
            screen.OnSellItems();
            screen.ScrollList(CScreenStoreList::Drink, 3, 0xFFFFFFFF, 0);
            screen.StopStore();
        }
        s_pWorld->App().m_pScreenStore = nullptr;
    }
    // What the purchase put into the backpack goes before the next input.
    for (int n = 18; n < 42; ++n) {
        // Covers the 24 slots from 18 to 41. Nulling each one after the delete matters because the
        // next run deletes slot 18 again before it puts a new sword there.
        CItem*& pItem = s_pWorld->Creature(s_nCustomer)->GetEquipment()->m_items[n];
        delete pItem;
        pItem = nullptr;
    }
    game.DeletePendingItems();
    s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
    return 0;
}

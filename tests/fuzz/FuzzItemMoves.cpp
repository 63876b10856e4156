// Item records and a sequence of moves from the input, applied through the party's inventory
// operations to a member's slots and a container beside it, with one hand between them. No
// move may lose or double an item: afterwards every unit of every item lies in a slot, the
// container or the hand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "sarnic/core/CByteReader.h"
#include "support/InventoryScreenFixture.h"

namespace {

constexpr const char* FUZZ_ITEM_NAMES[] = {"SWORD", "2HSWORD", "SHIELD", "BOW", "ARROW", "HELMET", "BOOK", "CURSED"};
constexpr int FUZZ_MAX_ITEMS = 16;
constexpr int FUZZ_MAX_MOVES = 64;
// The setup never puts an input item here, and the tally and the clearing both skip this slot.
constexpr int FUZZ_FIST_SLOT = 10;

// Built once and kept from input to input, so a run has to leave the slots and the container
// empty: a leftover item would turn up in the next run's second tally but not in its first.
struct CFuzzWorld {
    CTestWorld world;
    LONG nMember = -1;
    LONG nContainer = -1;
    CFuzzWorld()
    {
        for (const CInventoryTestItem& item : INVENTORY_TEST_ITEMS)
            world.Resources().Add(std::string(item.pszName) + ".ITM", InventoryTestItemFile(item));
        world.Resources().Load();
        CGameArea* pArea = world.AddArea("AR0100", 640, 480);
        nMember = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nMember);
        nContainer = world.AddContainer(pArea, {110, 100});
    }
};

// An item that cannot stack counts as one whatever its count field holds: made with a count of 57
// it adds 1, while a stackable one adds 57.
WORD Units(CItem* pItem)
{
    return pItem->GetMaxStackAmount() >= 2 ? pItem->m_useCount1 : 1;
}

// Sums units by name, so a stack of 20 split into 5 and 15 still adds up to 20. Null is skipped,
// which lets callers pass empty slots and an empty hand.
void Count(std::map<std::string, long>& aUnits, CItem* pItem)
{
    if (pItem != nullptr)
        aUnits[CInventoryScreenFixture::Name(pItem)] += Units(pItem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CFuzzWorld* s_pWorld = new CFuzzWorld;
    CTestWorld& world = s_pWorld->world;
    COrvGame& game = world.Game();
    CGameSprite* pSprite = world.Creature(s_pWorld->nMember);
    CGameContainer* pContainer = world.Get<CGameContainer>(s_pWorld->nContainer);
    CByteReader rd(pData, (DWORD)nSize);
    std::map<std::string, long> aBefore;
    // The records: slot (the container past 50), name, count and flags.
    const int nItems = rd.ReadU8() % (FUZZ_MAX_ITEMS + 1);
    for (int i = 0; i < nItems && !rd.Failed(); ++i) {
        const BYTE nSlot = rd.ReadU8();
        const BYTE nName = rd.ReadU8();
        const WORD nCount = rd.ReadU16();
        const DWORD dwFlags = rd.ReadU32();
        // A record takes 8 bytes. One cut short is dropped before an item is made from it, so
        // there is nothing to free.
        if (rd.Failed())
            break;
        // The count ends up between 1 and 99: 250 gives 50, and 200 gives 0, which is raised to 1.
        CItem* pItem = new CItem(CResRef(FUZZ_ITEM_NAMES[nName % 8]), (WORD)std::max<int>(1, nCount % 100), 0, 0, 0,
                                 dwFlags & 0xF);
        CItem*& pPlace = pSprite->m_equipment.m_items[nSlot % CGAMESPRITEEQUIPMENT_SLOTS];
        // A slot number past the last, the fist's slot and a slot already filled all send the item
        // to the container, so no earlier item is overwritten.
        if (nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || nSlot % CGAMESPRITEEQUIPMENT_SLOTS == 10 || pPlace != nullptr) {
            Count(aBefore, pItem);
            pContainer->AddItem(pItem);
            continue;
        }
        Count(aBefore, pItem);
        pPlace = pItem;
    }
    CItem* pHand = nullptr;
    const int nMoves = rd.ReadU8() % (FUZZ_MAX_MOVES + 1);
    for (int i = 0; i < nMoves; ++i) {
        const BYTE nOp = rd.ReadU8();
        const BYTE nWhere = rd.ReadU8();
        const WORD nCount = rd.ReadU16();
        if (rd.Failed())
            break;
        LONG nOut = -1;
        // The remainder picks the operation, while bit 7 of the same byte is the last argument of
        // the take: 1 and 130 both take, with false and with true.
        switch (nOp % 3) {
        case 0:
            game.SwapItemSlots(0, (WORD)(nWhere % 52), pHand, nOut, nCount, FALSE);
            break;
        case 1:
            game.TakeItemFromCharacter(0, pHand, nWhere >= 200 ? 0x7FFF : (WORD)(18 + nWhere % 24), nOut, nCount,
                                       FALSE, (nOp & 0x80) != 0);
            break;
        default:
            game.AddItemToCharacter(s_pWorld->nContainer, (WORD)(nWhere % 40), pHand, nOut, nCount, FALSE);
            break;
        }
        world.Pump();
    }
    // With zero moves the loop above never pumps, so this is then the first Pump since the items
    // were placed.
    world.Pump();
    pContainer->CompressItems();
    world.Pump();
    std::map<std::string, long> aAfter;
    for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n)
        if (n != FUZZ_FIST_SLOT)
            Count(aAfter, pSprite->m_equipment.m_items[n]);
    for (int i = 0; i < pContainer->GetItemCount(); ++i)
        Count(aAfter, pContainer->GetItem(i));
    Count(aAfter, pHand);
    if (aAfter != aBefore) {
        for (const auto& entry : aBefore)
            std::fprintf(stderr, "before %s %ld\n", entry.first.c_str(), entry.second);
        for (const auto& entry : aAfter)
            std::fprintf(stderr, "after %s %ld\n", entry.first.c_str(), entry.second);
        std::abort();
    }
    // Clear for the next input.
    delete pHand;
    for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
        if (n == FUZZ_FIST_SLOT)
            continue; // the member's own fist
        delete pSprite->m_equipment.m_items[n];
        pSprite->m_equipment.m_items[n] = nullptr;
    }
    // The entry is set to null before compressing so that CompressItems never meets a deleted
    // pointer. The loop relies on that call to drop the entry and bring the count down.
    while (pContainer->GetItemCount() > 0) {
        delete pContainer->GetItem(0);
        pContainer->SetItem(0, nullptr);
        pContainer->CompressItems();
    }
    world.Pump();
    game.DeletePendingItems();
    return 0;
}

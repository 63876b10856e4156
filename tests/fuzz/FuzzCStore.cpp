// Hands arbitrary bytes to a store as its file in the temporary folder (as a host's answer
// lands there), then runs the store's stock rules, prices and writer over what loaded.
#include <cstddef>
#include <cstdint>

#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

// The order matters: the input is written through the resource object, so that object is fetched
// first; the file must be written before the store is constructed, and the reference is released
// last, on the failing path as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Built on the first input and kept for all later ones, so the resources are written and
    // loaded only once.
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::AbilityFile arrows;
        arrows.item.nType = 5;
        arrows.item.nMaxStack = 20;
        arrows.item.nPrice = 3;
        pWorld->Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrows));
        fixtures::AbilityFile wand;
        wand.item.nType = 35;
        // The largest 32-bit price, so the price arithmetic runs at the top of its range.
        wand.item.nPrice = 0xFFFFFFFF;
        wand.aAbilityEffects = {0};
        wand.aAbilities = {fixtures::AbilityRecord{}};
        wand.aAbilities[0].nCharges = 10;
        pWorld->Resources().Add("WAND.ITM", fixtures::WriteAbilityFile(wand));
        // A well-formed store registered under the name FUZZ, so that the lookup below has a
        // resource to find.
        pWorld->Resources().Add("FUZZ.STO", fixtures::WriteStoreFile(fixtures::StoreFile()));
        pWorld->Resources().Load();
        pWorld->Game().m_sTemporaryDirectory =
            ((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/").c_str();
        return pWorld;
    }();
    COrvGame& game = s_pWorld->Game();
    CRes* pRes = s_pWorld->Resources().Dimm().GetResObject(CResRef("FUZZ"), TARSEN_RESTYPE_STO, FALSE);
    if (pRes == nullptr || !pRes->WriteToDirectory(game.m_sTemporaryDirectory, pData, (DWORD)nSize)) {
        s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
        return 0;
    }
    {
        // The enclosing block destroys the store and its items before pRes is released.
        CStore store(CResRef("FUZZ"));
        // Volatile, so the sums built from the results must really be stored and cannot be dropped
        // as unused.
        volatile DWORD nSum = 0;
        // The entry count comes from the input, so at most 16 entries are tried.
        for (int n = 0; n < store.GetEntryCount() && n < 16; ++n) {
            CItem item;
            if (store.GetItem(n, &item)) {
                nSum = nSum + (DWORD)store.GetSellPrice(&item, n) + (DWORD)store.GetBuyPrice(&item, 10, 10, n) +
                       (DWORD)store.CanIdentify(&item) + (DWORD)store.IsItemAccepted(&item);
                store.ResolveRandomTreasure(n, &item);
            }
            // Asked even when GetItem refused the entry.
            nSum = nSum + store.GetStockCount(n);
        }
        nSum = nSum + store.GetTotalStock() + (DWORD)store.FindItem(CResRef("ARROW"));
        // Zeroed beforehand because entry 0 is requested without asking whether the store has any
        // drinks or spells.
        DWORD nName = 0, nPrice = 0, nChance = 0;
        CResRef spell;
        store.GetDrink(0, nName, nPrice, nChance);
        store.GetSpell(0, spell, nPrice);
        CItem arrows(CResRef("ARROW"), 17, 0, 0, 0, 1);
        CItem wand(CResRef("WAND"), 3, 0, 0, 0, 1);
        nSum = nSum + (DWORD)store.AddItem(&arrows) + (DWORD)store.AddItem(&wand) +
               (DWORD)store.GetBuyPrice(&wand, 25, 20, 0);
        BOOL bRemoved = FALSE;
        store.RemoveItem(CResRef("ARROW"), 1, -1, 30, &bRemoved);
        store.RemoveItem(CResRef("WAND"), 1, 0, 1, &bRemoved);
        // Runs after both removals and before the writer, so the bytes written are those of the
        // purged stock.
        store.PurgeEmptyEntries();
        std::vector<BYTE> aData = store.MarshalToBytes();
        nSum = nSum + (DWORD)aData.size();
        CStore::MarkTempCopy(CResRef("FUZZ"));
    }
    s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
    return 0;
}

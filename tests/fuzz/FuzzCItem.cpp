// Builds items from arbitrary 20-byte saved records (names, counts, flags) in a world with
// stacking, charged and random-treasure items, and asks them what the game asks.
#include <cstddef>
#include <cstdint>

#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

// Reads one record, builds an item, copies it and puts the queries to the copy, so the copy
// constructor is exercised along with the reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    [[maybe_unused]] static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::AbilityFile arrows;
        arrows.item.nType = 5;
        arrows.item.nMaxStack = 20;
        arrows.item.nLore = 10;
        pWorld->Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrows));
        fixtures::AbilityFile wand;
        wand.item.nType = 35;
        wand.aAbilityEffects = {1, 1, 1};
        wand.aAbilities = {fixtures::AbilityRecord{}, fixtures::AbilityRecord{}, fixtures::AbilityRecord{}};
        pWorld->Resources().Add("WAND.ITM", fixtures::WriteAbilityFile(wand));
        // The two rows name each other, so following RNDA can lead to RNDB and back again.
        pWorld->UseRules(pWorld->Rules()
                             .Row("RT_NORM", "RNDA", {"ARROW", "RNDB", "WAND", "*"})
                             .Row("RT_NORM", "RNDB", {"RNDA", "no_drop", "MISC07"}));
        return pWorld;
    }();
    // Only an input of exactly one record goes further; shorter and longer ones are ignored.
    if (nSize != CItemRecord::BYTES)
        return 0;
    CByteReader reader(pData, nSize);
    CItemRecord record;
    record.Read(reader);
    std::unique_ptr<CItem> pItem(CItem::CItemFromRecord(&record));
    CItem copy(*pItem);
    CItemRecord out;
    copy.GetItemRecord(&out);
    // Being volatile, the sum keeps the compiler from discarding the results.
    volatile DWORD nSum = out.m_flags + copy.GetWeight() + copy.GetNameRef();
    // The wand has abilities 0 to 2, so -1 and 3 ask just outside its range on either side.
    for (int n = -1; n < 4; ++n)
        nSum = nSum + copy.GetUsageCount(n) + copy.GetMaxUsageCount(n);
    return 0;
}

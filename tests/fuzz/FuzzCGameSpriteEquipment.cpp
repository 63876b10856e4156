// Loads equipment records from an arbitrary 104-byte block and the 20-byte item records after
// it, saves them back both ways and loads the saved form again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

// Turns the input into a header and a run of item records, loads them into one equipment object,
// then saves that object with the flag on and off, loading each result into a fresh object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The pointer is never read; the static is there so that the item files are registered once,
    // before the first load.
    [[maybe_unused]] static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::AbilityFile bag;
        bag.item.nType = 58;
        pWorld->Resources().Add("BAG.ITM", fixtures::WriteAbilityFile(bag));
        fixtures::AbilityFile halberd;
        halberd.item.nType = 16;
        halberd.dwFlags = 0x802;
        halberd.aAbilities.resize(2);
        halberd.aAbilityEffects = {0, 0};
        pWorld->Resources().Add("HALBERD.ITM", fixtures::WriteAbilityFile(halberd));
        pWorld->Resources().Load();
        return pWorld;
    }();
    // Also keeps the unsigned subtraction below from wrapping.
    if (nSize < CCreatureFileEquipment::BYTES)
        return 0;
    CByteReader reader(pData, nSize);
    CCreatureFileEquipment header;
    header.Read(reader);
    // Division drops a partial last record: 154 bytes leave 50 after the header, which makes two
    // items and ignores 10 bytes.
    std::vector<CItemRecord> aItems((nSize - CCreatureFileEquipment::BYTES) / CItemRecord::BYTES);
    for (CItemRecord& record : aItems)
        record.Read(reader);
    CGameSprite sprite;
    CGameSpriteEquipment equipment;
    equipment.Load(header, aItems.data(), (DWORD)aItems.size(), &sprite);
    for (BOOL bAll : {TRUE, FALSE}) {
        CCreatureFileEquipment saved;
        std::vector<CItemRecord> aSaved;
        equipment.Save(saved, aSaved, bAll);
        CGameSpriteEquipment again;
        again.Load(saved, aSaved.data(), (DWORD)aSaved.size(), &sprite);
        again.Clear(TRUE);
    }
    equipment.Clear(TRUE);
    return 0;
}

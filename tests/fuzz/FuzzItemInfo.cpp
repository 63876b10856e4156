// Hands arbitrary bytes to the inventory's item information as an item file in the temporary
// folder (after two bytes: the stack's count and whether it is identified), lying in a party
// member's backpack: the pop-up is filled, its button rules asked, identification by skill
// tried and the pop-up closed again.
#include <cstddef>
#include <cstdint>

#include "sarnic/core/CByteReader.h"
#include "support/InventoryScreenFixture.h"

namespace {

constexpr int FUZZ_SLOT = 20;           // a backpack slot
constexpr DWORD FUZZ_SLOT_CONTROL = 32; // its control

fixtures::Bytes FuzzSpell(uint16_t nLevel)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = 1;
    file.spell.nLevel = nLevel;
    return fixtures::WriteAbilityFile(file);
}

// The inventory with the item, the identify spell and its scroll, a scroll's spell of the
// master list and a wizard's book to write into.
void PrepareItemInfo(CTestWorld& world, CRuleTableSet& rules)
{
    world.Resources().Add("FUZZ.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile()));
    for (const char* pszSpell : {"SPWI110", "SPWI304", "SPIN285"})
        world.Resources().Add(std::string(pszSpell) + ".SPL", FuzzSpell(pszSpell[4] == '3' ? 3 : 1));
    rules.Columns("LISTSPLL", {"BARD", "CLERIC", "DRUID", "PALADIN", "RANGER", "SORCERER", "WIZARD", "RESREF"})
        .Row("LISTSPLL", "0", {"1", "0", "0", "0", "0", "1", "1", "SPWI110"})
        .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "3", "3", "SPWI304"})
        .Columns("LISTINNT", {"RESREF"})
        .Row("LISTINNT", "0", {"SPIN285"});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CInventoryScreenFixture* s_pFixture = [] {
        auto* pFixture = new CInventoryScreenFixture(InventoryPanelDescription(), &PrepareItemInfo);
        pFixture->pGame->m_sTemporaryDirectory =
            ((pFixture->world.Resources().Application().Folder().Path() / "temp").string() + "/").c_str();
        return pFixture;
    }();
    CInventoryScreenFixture& f = *s_pFixture;
    CByteReader rd(pData, (DWORD)nSize);
    const WORD nCount = rd.ReadU8();
    const BYTE nFlags = rd.ReadU8();
    if (rd.Failed())
        return 0;
    CRes* pRes = f.world.Resources().Dimm().GetResObject(CResRef("FUZZ"), TARSEN_RESTYPE_ITM, FALSE);
    if (pRes == nullptr || !pRes->WriteToDirectory(f.pGame->m_sTemporaryDirectory, pData + 2, (DWORD)(nSize - 2))) {
        f.world.Resources().Dimm().ReleaseResObject(pRes);
        return 0;
    }
    f.Put(FUZZ_SLOT, "FUZZ", nCount, (nFlags & 1) ? CITEM_IDENTIFIED : 0);
    f.screen.OpenItemInfoPopup(FUZZ_SLOT_CONTROL);
    if (f.screen.IsPopupOpen()) {
        f.screen.IsItemInfoLeftButtonEnabled();
        f.screen.IsItemInfoRightButtonEnabled();
        f.screen.TryIdentifyBySkill();
        f.screen.UpdateItemInfoPanel((nFlags & 2) != 0);
        f.screen.UpdateItemInfoButtons();
        for (int n = 0; n < 8 && f.screen.IsPopupOpen(); ++n)
            f.screen.OnPopupCancel();
    }
    CItem*& pItem = f.Slot(FUZZ_SLOT);
    delete pItem;
    pItem = nullptr;
    f.world.Resources().Dimm().ReleaseResObject(pRes);
    return 0;
}

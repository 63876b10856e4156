// Builds creatures from arbitrary creature data, in a world whose master lists and items the
// data can name, writes each built one back and reads that again; the data are refused or read,
// never trusted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Takes one input through a full round trip: Create, Marshal, then the same function again on the
// bytes just written. The depth ends it: 0 calls 1, and 1 calls nothing further. The input's
// length also supplies the settings, so a length of 13 passes 1 as the WORD argument and turns
// both Marshal flags on, and the second round takes its settings from the written length.
void Build(CTestWorld& world, const BYTE* pData, size_t nSize, int nDepth)
{
    BYTE nStatus = 0;
    CGameSprite* pSprite = CGameSprite::Create(pData, (DWORD)nSize, FALSE, (WORD)(nSize & 3), -1, 0, 0, 0xFFFFFF, 0, 0,
                                               (SHORT)nSize, nStatus);
    if (pSprite == nullptr)
        return;
    std::vector<BYTE> out;
    SHORT nFacing = 0;
    pSprite->Marshal(out, nFacing, (nSize & 4) != 0, (nSize & 8) != 0);
    CGameObject* pObject = nullptr;
    // The id is given up before the memory is freed, so the object table isn't left pointing at a
    // deleted creature.
    world.Objects().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    delete pSprite;
    if (nDepth == 0)
        Build(world, out.data(), out.size(), 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Built on the first input and kept, so creatures must not outlast the call that made them.
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->UseRules(pWorld->Rules()
                             .Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
                             .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "**OLD"})
                             .Row("LISTINNT", "0", {"SPIN101"})
                             .Row("LISTSONG", "0", {"SPSONG1"})
                             .Row("LISTSHAP", "0", {"SPSHAP1"}));
        fixtures::AbilityFile bag;
        bag.item.nType = 58;
        pWorld->Resources().Add("BAG.ITM", fixtures::WriteAbilityFile(bag));
        fixtures::AbilityFile arrows;
        arrows.item.nType = 5;
        arrows.item.nMaxStack = 20;
        arrows.aAbilities.resize(1);
        arrows.aAbilityEffects = {0};
        pWorld->Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(arrows));
        pWorld->Resources().Load();
        pWorld->Game().m_nNightmareMode = 1;
        return pWorld;
    }();
    Build(*s_pWorld, pData, nSize, 0);
    return 0;
}

// Hands arbitrary bytes to an area's reader as an area file, then writes back what loaded,
// in a world whose override folder holds the area's tile definitions and three creatures.
#include <cstddef>
#include <cstdint>

#include "Tarsen/areas/CGameArea.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::WedFile wed;
        wed.aOverlays.push_back({8, 8});
        pWorld->Resources().Add("AR0100.WED", fixtures::WriteWedFile(wed));
        for (const char* pszCreature : {"CREA", "CREB", "CREC"})
            pWorld->Resources().Add(std::string(pszCreature) + ".CRE", fixtures::WriteCreature(fixtures::CreatureDescription()));
        pWorld->Resources().Load();
        pWorld->SetClock(1000, false);
        return pWorld;
    }();
    CGameArea* pArea = new CGameArea;
    if (pArea->Unmarshal(pData, (DWORD)nSize, CResRef("AR0100"), FALSE)) {
        BYTE* pOut = nullptr;
        DWORD nOut = 0;
        pArea->Marshal(&pOut, &nOut, FALSE);
        delete[] pOut;
    }
    delete pArea;
    // Creatures outlive their area in the object table: each input starts from an empty one.
    s_pWorld->Objects().Clean();
    return 0;
}

// Hands arbitrary weather words to the weather as a save (SetPacked) and the host
// (SetFromNetwork) give them, and steps it: any word leaves a weather that packs and updates.
#include <cstddef>
#include <cstdint>

#include "Tarsen/areas/CWeather.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        CGameArea* pArea = pWorld->AddArea("AR0100", 2000, 1500, true);
        pArea->m_header.m_areaType = CGAMEAREA_TYPE_OUTDOOR | CGAMEAREA_TYPE_WEATHER;
        return pWorld;
    }();
    CGameArea* pArea = s_pWorld->Game().GetVisibleArea();
    CWeather weather;
    for (size_t i = 0; i + 1 < nSize; i += 2) {
        const WORD nWord = (WORD)(pData[i] | (pData[i + 1] << 8));
        if ((i & 2) == 0)
            weather.SetPacked(nWord);
        else
            weather.SetFromNetwork(pArea, nWord);
        weather.Update();
        weather.SetPacked(weather.GetPacked());
    }
    return 0;
}

// Hands arbitrary text to an area as its spawn INI, builds the spawn settings and runs each
// event once: the periodic check, then entry and exit. The world holds no creature files, so
// a spawn stops at its first creature: a quantity from the text cannot fill the object table.
#include <cstddef>
#include <cstdint>

#include "Tarsen/areas/CGameArea.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->Resources().Load();
        return pWorld;
    }();
    s_pWorld->SetClock(nSize * 977u);
    CGameArea* pArea = new CGameArea;
    pArea->m_resRef = "AR0100";
    pArea->m_nWidth = 2000;
    pArea->m_nHeight = 1500;
    pArea->m_spawnIni.ParseText((const char*)pData, (DWORD)nSize, "FUZZ");
    pArea->LoadSpawnFile();
    pArea->CheckSpawn();
    pArea->CheckEnterSpawn();
    pArea->CheckExitSpawn();
    // The objects leave their area before it goes.
    s_pWorld->Objects().Clean();
    delete pArea;
    return 0;
}

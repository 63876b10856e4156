// Bytes as the one save folder's game file, then the load screen's scan of the save folder
// and its rows: the scan must give the slot its folder names whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "fixtures/ByteAppend.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenLoad* s_pLoad = [] {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(s_app.App()));
        auto* pLoad = new CScreenLoad;
        static_cast<CTarsenSarnic&>(s_app.App()).m_pScreenLoad = pLoad;
        return pLoad;
    }();
    CGameSlotFileInfo info;
    CGameSlot::ReadGameFile(pData, (DWORD)nSize, info);
    const std::string sFolder = s_app.Folder().Directory() + "mpsave/000000001-Fuzz/";
    std::filesystem::create_directories(sFolder);
    fixtures::Bytes bytes(pData, pData + nSize);
    // The folder is listed only when the file starts as a saved game; give most inputs that.
    if (nSize > 0 && (pData[0] & 1) != 0)
        bytes.insert(bytes.begin(), {'G', 'A', 'M', 'E', 'V', '2', '.', '2'});
    fixtures::WriteFile(sFolder + "VELKARA2.GAM", bytes);
    s_pLoad->StartLoad(CSCREENLOAD_FROM_START);
    s_pLoad->UpdateMainPanel();
    s_pLoad->FreeGameSlots();
    return 0;
}

// Bytes as one save folder's game file, archive and screenshot, and a file named by the input,
// then the save screen's listing and its rows, the game's folder list and check, and the load's
// first pass, which unpacks the archive and reads the game file: whatever the files hold, the
// folder is listed with its names or left out, and the load refuses it or finds it whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "fixtures/ByteAppend.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static CScreenSave* s_pSave = [] {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(s_app.App()));
        auto* pSave = new CScreenSave;
        static_cast<CTarsenSarnic&>(s_app.App()).m_pScreenSave = pSave;
        return pSave;
    }();
    const std::string sFolder = s_app.Folder().Directory() + "mpsave/000000007-Fuzz/";
    std::filesystem::create_directories(sFolder);
    fixtures::Bytes game(pData, pData + nSize);
    // The folder is listed only when the file starts as a saved game; give most inputs that.
    if (nSize > 0 && (pData[0] & 1) != 0)
        game.insert(game.begin(), {'G', 'A', 'M', 'E', 'V', '2', '.', '2'});
    fixtures::WriteFile(sFolder + "VELKARA2.GAM", game);
    // The second half also stands as the screenshot and a portrait.
    const fixtures::Bytes picture(pData + nSize / 2, pData + nSize);
    fixtures::WriteFile(sFolder + "VELKARA2.BMP", picture);
    fixtures::WriteFile(sFolder + "PORTRT3.BMP", picture);
    fixtures::WriteFile(sFolder + "VELKARA2.SAV", fixtures::Bytes(pData, pData + nSize / 2));
    // A file named by the input's first bytes, up to a zero, when the name is one a folder may
    // hold; the load's check must refuse anything else it finds there.
    std::string sName;
    for (size_t n = 0; n < nSize && n < 12 && pData[n] != 0; ++n)
        sName += (char)pData[n];
    const bool bNamed = CDimm::IsPlainFileName(sName.c_str()) && sName != "VELKARA2.GAM";
    if (bNamed)
        fixtures::WriteFile(sFolder + sName, game);
    s_pSave->SetMode(CSCREENSAVE_MODE_RETURN);
    s_pSave->UpdateGameSlots();
    s_pSave->ClearGameSlots();
    COrvGame& gameObject = *static_cast<CTarsenSarnic&>(s_app.App()).m_pObjectGame;
    for (const CString& sListed : gameObject.GetSaveGameList())
        gameObject.IsValidSaveGame(sListed);
    CString sReason;
    gameObject.CheckSaveFolder("000000007-Fuzz", sReason, gameObject.m_sCheckSaveDirectory);
    if (bNamed)
        std::filesystem::remove(sFolder + sName);
    return 0;
}

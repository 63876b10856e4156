// A save folder built from the input, then the checks a load runs before it touches the game:
// the folder list, the game-file check and the unpack-and-read pass. The input is a list of
// entries, each a length byte, a name of that length and a 16-bit little-endian byte count
// followed by the bytes; a name ending in '/' becomes a sub-folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/ByteAppend.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static COrvGame* s_pGame = [] {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(s_app.App()));
        return static_cast<CTarsenSarnic&>(s_app.App()).m_pObjectGame;
    }();
    namespace fs = std::filesystem;
    const fs::path folder = s_app.Folder().Path() / "mpsave" / "000000001-Fuzz";
    std::error_code error;
    fs::remove_all(s_app.Folder().Path() / "mpsave", error);
    fs::create_directories(folder, error);
    size_t nAt = 0;
    while (nAt < nSize) {
        const size_t nName = pData[nAt++];
        if (nName == 0 || nAt + nName + 2 > nSize)
            break;
        std::string sName((const char*)pData + nAt, nName);
        nAt += nName;
        const size_t nBytes = std::min<size_t>(pData[nAt] | (pData[nAt + 1] << 8), nSize - nAt - 2);
        nAt += 2;
        // Names stay inside the folder: the fuzzer tests the reader, not the writer's paths.
        if (sName.find('\0') != std::string::npos || sName.find("..") != std::string::npos || sName[0] == '/')
            break;
        if (sName.back() == '/')
            fs::create_directories(folder / sName, error);
        else if (sName.find('/') == std::string::npos)
            fixtures::WriteFile((folder / sName).string(), fixtures::Bytes(pData + nAt, pData + nAt + nBytes));
        nAt += nBytes;
    }
    s_pGame->GetSaveGameList();
    s_pGame->IsValidSaveGame("000000001-Fuzz");
    CString sReason;
    s_pGame->CheckSaveFolder("000000001-Fuzz", sReason);
    return 0;
}

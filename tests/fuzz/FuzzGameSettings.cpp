// Hands arbitrary bytes to the game object as its settings file and as its key map: reads
// the options, the key map and (as the host of a session) the default permissions, then
// writes all three back, so that whatever a file holds reads and writes without a fault.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Host);
        return pWorld;
    }();
    const auto folder = s_pWorld->Resources().Application().Folder().Path();
    for (const char* pszName : {"Velkara2.ini", "Keymap.ini"})
        std::ofstream(folder / pszName, std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    COrvGame& game = s_pWorld->Game();
    game.LoadOptions();
    game.LoadKeymap();
    game.LoadMultiplayerPermissions();
    game.SaveOptions();
    game.SaveMultiplayerPermissions();
    if (nSize > 0)
        game.SetKey((int)(pData[0] % (CORVGAME_KEYMAP_SIZE + 2)) - 1, pData[nSize - 1], (BYTE)(nSize & 1));
    return 0;
}

// Hands arbitrary bytes to the game as its key map: the reader, then every key of the world
// screen's table looked up with and without Ctrl, so that whatever the file binds a key to
// is found without a fault.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CScreenWorld* s_pScreen = new CScreenWorld;
    const auto folder = s_pWorld->Resources().Application().Folder().Path();
    std::ofstream(folder / "Keymap.ini", std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    COrvGame& game = s_pWorld->Game();
    game.LoadKeymap();
    for (int i = 0; i < s_pScreen->GetNumCapturedKeys(); ++i)
        for (BYTE bCtrl : {0, 1}) {
            const int nEntry = CScreenWorld::FindKeymapEntry(game, s_pScreen->GetCapturedKeys()[i].key, bCtrl);
            if (nEntry < -1 || nEntry >= CORVGAME_KEYMAP_SIZE)
                __builtin_trap();
        }
    return 0;
}

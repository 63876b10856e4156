// Imports arbitrary bytes as a character file of the characters folder: a damaged file is
// refused, an accepted one gives a creature that is then taken out of the game again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "fixtures/ByteAppend.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->UseRules(pWorld->Rules());
        return pWorld;
    }();
    COrvGame& game = s_pWorld->Game();
    const std::string sFile =
        (s_pWorld->Resources().Application().Folder().Path() / "characters" / "FUZZ.chr").string();
    std::filesystem::create_directories(s_pWorld->Resources().Application().Folder().Path() / "characters");
    fixtures::WriteFile(sFile, fixtures::Bytes(pData, pData + nSize));
    if (game.ImportCharacter("FUZZ", (int)(nSize % CORVGAME_MAXCHARACTERS)) != -1)
        game.DestroyGame(0, 0);
    return 0;
}

// Imports arbitrary bytes as a character file of the characters folder: a damaged file is
// refused, an accepted one gives a creature that is then taken out of the game again. An
// accepted one exported, imported and exported again gives the same file, but for the
// creature's object id, which each import gives anew.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "fixtures/ByteAppend.h"
#include "support/TestWorld.h"

namespace {

// The creature data follow the file's 548-byte header; its object id sits at 0x390 of them.
constexpr size_t CHARACTER_OBJECT_ID_AT = 548 + 0x390;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->UseRules(pWorld->Rules());
        return pWorld;
    }();
    COrvGame& game = s_pWorld->Game();
    const std::filesystem::path folder = s_pWorld->Resources().Application().Folder().Path() / "characters";
    std::filesystem::create_directories(folder);
    fixtures::WriteFile((folder / "FUZZ.chr").string(), fixtures::Bytes(pData, pData + nSize));
    const int nSlot = (int)(nSize % CORVGAME_MAXCHARACTERS);
    const LONG nId = game.ImportCharacter("FUZZ", nSlot);
    if (nId == -1)
        return 0;
    auto exported = [&](LONG nFrom, const char* pszName) {
        std::string sExported;
        if (!game.ExportCharacter(nFrom, pszName) ||
            !fixtures::ReadTextFile((folder / (std::string(pszName) + ".chr")).string(), sExported))
            abort();
        if (sExported.size() >= CHARACTER_OBJECT_ID_AT + 4)
            sExported.replace(CHARACTER_OBJECT_ID_AT, 4, 4, '\0');
        return sExported;
    };
    const std::string sFirst = exported(nId, "FUZZA");
    const LONG nAgain = game.ImportCharacter("FUZZA", nSlot);
    if (nAgain == -1 || exported(nAgain, "FUZZB") != sFirst)
        abort();
    game.DestroyGame(0, 0);
    return 0;
}

// Applies arbitrary game file images to an emptied game: a damaged image is refused whole, and
// an accepted one written again reads back into the same image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        COrvGame::s_nLoadYieldMs = 0;
        CTestWorld* pWorld = new CTestWorld;
        pWorld->UseRules(pWorld->Rules());
        return pWorld;
    }();
    COrvGame& game = s_pWorld->Game();
    auto remarshal = [&] {
        BYTE* pImage = nullptr;
        DWORD nImage = 0;
        game.Marshal(&pImage, &nImage, FALSE);
        std::vector<BYTE> aImage(pImage, pImage + nImage);
        delete[] pImage;
        return aImage;
    };
    if (game.Unmarshal(pData, (DWORD)nSize, FALSE)) {
        const std::vector<BYTE> aFirst = remarshal();
        game.DestroyGame(0, 0);
        game.GetVariables()->Clear();
        if (!game.Unmarshal(aFirst.data(), (DWORD)aFirst.size(), FALSE) || remarshal() != aFirst)
            abort();
    }
    game.DestroyGame(0, 0);
    game.GetVariables()->Clear();
    game.m_cJournal.ClearAll();
    game.m_aFamiliars.clear();
    game.m_aDifficultyChanges.clear();
    return 0;
}

// Hands arbitrary bytes to every game kind that only checks its header (areas, characters,
// creatures, dialogues, effects, saved games, stores, world maps): each takes or refuses the
// same bytes, and a refusal leaves nothing demanded.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/res/CResArea.h"
#include "Tarsen/res/CResCharacter.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/res/CResDialog.h"
#include "Tarsen/res/CResEffect.h"
#include "Tarsen/res/CResGame.h"
#include "Tarsen/res/CResStore.h"
#include "Tarsen/res/CResWorldMap.h"

namespace {

template <class TKind>
void Check(const uint8_t* pData, size_t nSize)
{
    TKind res; // free-standing: it frees the copy
    res.m_pData = new BYTE[nSize + 1];
    std::memcpy(res.m_pData, pData, nSize);
    res.m_nResSize = (DWORD)nSize;
    res.m_dwFlags = CRES_LOADED;
    if (res.Demand() != nullptr)
        res.Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    Check<CResArea>(pData, nSize);
    Check<CResCharacter>(pData, nSize);
    Check<CResCreature>(pData, nSize);
    Check<CResDialog>(pData, nSize);
    Check<CResEffect>(pData, nSize);
    Check<CResGame>(pData, nSize);
    Check<CResStore>(pData, nSize);
    Check<CResWorldMap>(pData, nSize);
    return 0;
}

// Hands arbitrary bytes to the item kind as loaded data and reads every ability's effects.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/res/CResItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResItem item;
    item.m_pData = new BYTE[nSize + 1];
    std::memcpy(item.m_pData, pData, nSize);
    item.m_nResSize = (DWORD)nSize;
    item.m_dwFlags = CRES_LOADED;
    if (item.Demand() != nullptr) {
        volatile BYTE nSum = 0;
        for (DWORD i = 0; item.GetAbility(i) != nullptr; ++i)
            for (DWORD j = 0; j < item.GetAbilityEffectCount(i); ++j)
                if (const BYTE* pEffect = item.GetAbilityEffect(i, j))
                    nSum = nSum + pEffect[CRESITEM_EFFECT_BYTES - 1];
        for (int n = 0; n < item.GetEffectCount(); ++n)
            nSum = nSum + item.GetEffect((DWORD)n)[CRESITEM_EFFECT_BYTES - 1];
        item.Release();
    }
    return 0;
}

// Hands arbitrary bytes to the geometry-table parser and asks every frame at both sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResBAH.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResBAH bah; // free-standing: it frees the copy
    bah.m_pData = new BYTE[nSize + 1];
    std::memcpy(bah.m_pData, pData, nSize);
    bah.m_nResSize = (DWORD)nSize;
    bah.m_dwFlags = CRES_LOADED;
    if (bah.Demand() == nullptr)
        return 0;
    for (int nCycle = 0; nCycle <= bah.GetCycleCount(); ++nCycle)
        for (int nFrame = 0; nFrame <= bah.GetCycleFrames(nCycle); ++nFrame)
            bah.GetFrame(nCycle, nFrame, nFrame & 1);
    bah.Release();
    return 0;
}

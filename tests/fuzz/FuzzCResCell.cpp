// Hands arbitrary bytes to the cell-set parser and draws every frame at both sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResCell.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app; // doubled frames go to its video object
    s_app.App().cVideo.FreeDoubleSizeBuffer();
    CResCell cell; // free-standing: it frees the copy
    cell.m_pData = new BYTE[nSize + 1];
    std::memcpy(cell.m_pData, pData, nSize);
    cell.m_nResSize = (DWORD)nSize;
    cell.m_dwFlags = CRES_LOADED;
    if (cell.Demand() == nullptr)
        return 0;
    for (int nCycle = 0; nCycle < cell.GetCycleCount(); ++nCycle)
        for (int nFrame = 0; nFrame < cell.GetCycleFrames(nCycle); ++nFrame)
            for (BOOL bDouble : {FALSE, TRUE})
                cell.GetFrameData(cell.GetFrame(nCycle, nFrame, bDouble), bDouble);
    cell.Release();
    return 0;
}

// Draws every frame of an arbitrary cell set at each depth: unclipped into a buffer exactly
// the frame's size, and clipped into a small surface. A run that overshoots its frame shows
// as a write outside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/video/CVidCell.h"
#include "support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    CResCell res; // free-standing; the cell borrows it without a name, so drops no reference
    res.m_pData = new BYTE[nSize + 1];
    std::memcpy(res.m_pData, pData, nSize);
    res.m_nResSize = (DWORD)nSize;
    res.m_dwFlags = CRES_LOADED;
    if (res.Demand() == nullptr)
        return 0;
    for (int nBpp : {16, 24, 32}) {
        s_app.App().cVideo.m_nBpp = (WORD)nBpp;
        CVidCell cell;
        cell.m_cResCell.m_pRes = &res;
        for (int nCycle = 0; nCycle < res.GetCycleCount() && nCycle < 4; ++nCycle) {
            for (int nFrame = 0; nFrame < res.GetCycleFrames(nCycle) && nFrame < 4; ++nFrame) {
                cell.SequenceSet((WORD)nCycle);
                cell.FrameSet((SHORT)nFrame);
                SIZE size{};
                POINT ptCenter{};
                if (!cell.GetCurrentFrameSize(size, TRUE) || !cell.GetCurrentCenterPoint(ptCenter, TRUE))
                    continue;
                if (size.cx > 0 && size.cy > 0 && (int64_t)size.cx * size.cy <= (1 << 20)) {
                    LONG nPitch = size.cx * (nBpp / 8);
                    std::vector<BYTE> aExact((size_t)nPitch * size.cy);
                    cell.FXRender(aExact.data(), nPitch, ptCenter.x, ptCenter.y, CVIDIMG_TRANSLUCENT, 100);
                    cell.FXRender(aExact.data(), nPitch, ptCenter.x, ptCenter.y, CVIDIMG_SHADOW, 0);
                }
                std::vector<BYTE> aSmall((size_t)32 * 32 * 4);
                RECT rClip{4, 4, 28, 28};
                cell.RealizePalette(0);
                cell.Render(aSmall.data(), 32 * (nBpp / 8), 10, 10, rClip, TRUE, 0, POINT{nFrame, nCycle});
            }
        }
        cell.m_cResCell.m_pRes = nullptr;
    }
    res.Release();
    return 0;
}

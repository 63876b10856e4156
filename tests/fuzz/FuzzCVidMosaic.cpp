// Draws part of an arbitrary mosaic onto the back surface at an arbitrary place, clip and
// flags, at each depth. Input: the drawing head of support/FuzzDrawInput.h with a source
// rectangle, then the mosaic. A block or cut computed wrong shows as a write outside the
// surface or a read outside the mosaic.
#include "sarnic/video/CVidMosaic.h"
#include "support/FuzzDrawInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    CFuzzDrawInput input;
    if (!input.Read(s_video, pData, nSize, true))
        return 0;
    CResMosaic res;
    input.Load(res);
    CVidMosaic mosaic;
    mosaic.m_cResMosaic.m_pRes = &res;
    mosaic.Render(CVIDORV_SURFACE_BACK, input.x, input.y, input.rSource, input.rClip, input.dwFlags, FALSE);
    mosaic.m_cResMosaic.m_pRes = nullptr;
    return 0;
}

// Draws an arbitrary bitmap onto the back surface at an arbitrary place, clip and flags, at
// each depth. Input: the drawing head of support/FuzzDrawInput.h without a source rectangle,
// then the bitmap. A row or clip computed wrong shows as a write outside the surface.
#include "sarnic/video/CVidBitmap.h"
#include "support/FuzzDrawInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    CFuzzDrawInput input;
    if (!input.Read(s_video, pData, nSize, false))
        return 0;
    CResBitmap res;
    input.Load(res);
    CVidBitmap bitmap;
    bitmap.SetRes(&res);
    bitmap.Render(CVIDORV_SURFACE_BACK, input.x, input.y, input.rClip, input.dwFlags, FALSE);
    bitmap.SetRes(nullptr);
    return 0;
}

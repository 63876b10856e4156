// Draws an arbitrary tile onto the back surface plainly, through itself as stencil and
// blended with itself, at an arbitrary place, clip and flags, at each depth. Input: the
// drawing head of support/FuzzDrawInput.h without a source rectangle, then the tile. A cut
// computed wrong shows as a write outside the surface.
#include "sarnic/video/CVidTile.h"
#include "support/FuzzDrawInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    CFuzzDrawInput input;
    if (!input.Read(s_video, pData, nSize, false))
        return 0;
    CResTile res;
    input.Load(res);
    IDirectDrawSurface* pBack = s_video.Mode().GetSurface(CVIDORV_SURFACE_BACK);
    CVidTile tile;
    tile.SetRes(&res);
    tile.Render(pBack, input.x, input.y, input.rClip, input.dwFlags);
    tile.RenderStencil(pBack, input.x, input.y, &res, input.rClip, input.dwFlags);
    tile.RenderBlend(pBack, input.x, input.y, input.rClip, &res, (int)(input.dwFlags & 0xFF), input.dwFlags);
    tile.SetRes(nullptr);
    return 0;
}

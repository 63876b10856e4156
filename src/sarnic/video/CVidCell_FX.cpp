// Drawing onto a surface through the FX surface, and the pointer's background copies.
// FIXME: these need the mode's FX surface choice and the polygon fills; until then they
// draw and copy nothing.
#include "CVidCell.h"

BOOL CVidCell::RenderToSurface(int, int, int, const RECT&, CVidPoly*, int, DWORD, int)
{
    return FALSE;
}

BOOL CVidCell::PrepareFx(int, const RECT&, const RECT&, DWORD)
{
    return FALSE;
}

BOOL CVidCell::BlitFx(int, int, int, const RECT&, DWORD)
{
    return FALSE;
}

BOOL CVidCell::StoreBackground(int, int, int, int, const RECT& , RECT& rArea, BOOL)
{
    rArea = RECT{0, 0, 0, 0};
    return FALSE;
}

BOOL CVidCell::RestoreBackground(int, int, const RECT&)
{
    return FALSE;
}

// CVidSoftBlt.h — the software blitter's settings: which rectangle copies the engine does
// itself instead of handing them to the surface (for display drivers whose blits are slow
// or wrong). The copy routines come with the display layer.
#pragma once
#include "WinTypes.h"

class CVidSoftBlt {
public:
    // The five settings, in this order, one byte each.
    BYTE m_bSoftSrcKeyBltFast = 0;
    BYTE m_bSoftBltFast = 0;
    BYTE m_bSoftSrcKeyBlt = 0;
    BYTE m_bSoftBlt = 0;
    BYTE m_bSoftMirrorBlt = 0;
    // A setting changed since the blitter was last set up: the next frame sets it up again.
    BYTE m_bSettingsChanged = 0;
};

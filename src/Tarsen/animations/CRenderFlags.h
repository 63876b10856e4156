// CRenderFlags.h — how a visual effect asks to be drawn: four flag bytes (0 takes the
// caller's tint, 1-3 draw over the background, 3 translucent too), the translucency value
// and the blit flags. The least the effect animation needs until the game state has it.
#pragma once
#include "platform/WinTypes.h"

struct CRenderFlags {
    BYTE m_aFlags[4]{};
    DWORD m_nTranslucency = 0;
    DWORD m_dwBlitFlags = 0;
};

/*
 * Each setter hands its named flag, the shared blit word and its own bit to one helper, which
 * changes both in the same call and leaves the word's other bits alone.
 */
#include "Tarsen/animations/CRenderFlags.h"

namespace {

void CRenderFlagsSwitch(BYTE& flag, DWORD& dwBlitFlags, DWORD dwBit, BYTE bOn)
{
    flag = bOn == 1 ? 1 : 0;
    dwBlitFlags = bOn == 1 ? (dwBlitFlags | dwBit) : (dwBlitFlags & ~dwBit);
}

} // namespace

void CRenderFlags::SetTint(BYTE bOn)
{
    CRenderFlagsSwitch(itsTintFlag, itsBlitFlags, CRENDERFLAGS_TINT, bOn);
}

void CRenderFlags::SetBlend(BYTE bOn)
{
    CRenderFlagsSwitch(itsBlendFlag, itsBlitFlags, CRENDERFLAGS_BLEND, bOn);
}

void CRenderFlags::SetTransparency(BYTE bOn, DWORD nValue)
{
    CRenderFlagsSwitch(itsTransparencyFlag, itsBlitFlags, CRENDERFLAGS_TRANSLUCENT, bOn);
    itsTransparency = bOn == 1 ? nValue : 0;
}

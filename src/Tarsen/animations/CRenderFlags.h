// CRenderFlags.h — how a cell asks to be blitted: whether the area's light tints it, whether
// it is blended translucently and with which transparency, kept both as named flags and as the
// matching bits of the video layer's blit-flag word so that a renderer may test either.
// Passed and stored by value.
#pragma once
#include "platform/WinTypes.h"

constexpr DWORD CRENDERFLAGS_TRANSLUCENT = 0x2;  // transparency by value
constexpr DWORD CRENDERFLAGS_BLEND = 0x200;      // translucent blit while "Translucent Blts" is on
constexpr DWORD CRENDERFLAGS_TINT = 0x10000;     // the cell's tint is kept unchanged
constexpr DWORD CRENDERFLAGS_DEFAULT = 0x20000;  // the palette applies the cell's own tint

class CRenderFlags {
public:
    // Only an argument of 1 turns a flag and its bit on; any other value clears both.
    void SetTint(BYTE bOn);
    void SetBlend(BYTE bOn);
    // Off also clears the value.
    void SetTransparency(BYTE bOn, DWORD nValue);

    BYTE itsTintFlag = 0;
    // On from the start, yet its blit bit comes only with SetBlend(1).
    BYTE itsBlendFlag = 1;
    BYTE itsTransparencyFlag = 0;
    DWORD itsTransparency = 0;
    DWORD itsBlitFlags = CRENDERFLAGS_DEFAULT;
};

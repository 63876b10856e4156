// VelkaraCFireballRing.h — the images a burst's expanding ring carries outward: their cell,
// flags and how many one burst may make. A value; the ring images are built from it.
#pragma once
#include "Tarsen/animations/CRenderFlags.h"
#include "platform/CString.h"

constexpr LONG VELKARACFIREBALLRING_NO_LIMIT = 0x7FFFFFFF;

class VelkaraCFireballRing {
public:
    CString itsAnimation; // empty: no ring images
    CString itsSound;
    CRenderFlags itsRenderFlags;
    BYTE itsRandomSequenceFlag = 0; // start in, and move on to, a random sequence of the cell
    LONG itsLimit = VELKARACFIREBALLRING_NO_LIMIT;
};

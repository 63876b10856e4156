// VelkaraCFireballTrail.h — the images a burst leaves on the ground it covers (clouds, flames,
// webs) and the looping sound of the whole area: their cell and flags, how the chance of an
// image grows, and the spot table the images share. A value that shares its spot table.
#pragma once
#include "Tarsen/animations/CRenderFlags.h"
#include "platform/CString.h"

class VelkaraCFireballSpotTable;

constexpr LONG VELKARACFIREBALLTRAIL_CHANCE_BASE = 250;
constexpr LONG VELKARACFIREBALLTRAIL_SPACING = 6;
constexpr LONG VELKARACFIREBALLTRAIL_CHANCE_DIVISOR = 30;

class VelkaraCFireballTrail {
public:
    CString itsAnimation; // empty: no trail images and no spots
    CString itsSound;     // the area's looping sound
    CRenderFlags itsRenderFlags;
    VelkaraCFireballSpotTable* itsSpotTable = nullptr; // made at the burst
    LONG itsSpotIndex = 0;          // the spot of the latest trail image
    BYTE itsRoamFlag = 0;           // an image jumps to a free spot when its sequence ends
    BYTE itsRandomSequenceFlag = 0;
    BYTE itsDestroyAtEndFlag = 0;   // an image vanishes when its sequence ends
    LONG itsChanceBase = VELKARACFIREBALLTRAIL_CHANCE_BASE;       // out of 10000
    LONG itsSpacing = VELKARACFIREBALLTRAIL_SPACING;              // steps skipped after an image
    LONG itsChanceDivisor = VELKARACFIREBALLTRAIL_CHANCE_DIVISOR; // of the growth with time
    BYTE itsCloudFlag = 0;          // images alternate between "ICloudA" and "ICloudB"
};

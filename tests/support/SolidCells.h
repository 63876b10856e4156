// SolidCells.h — animation cells for the drawing tests: frames of 16 x 12 solid pixels of the
// writer's first colour layer, centred at their top left unless a test moves the centre.
#pragma once
#include "fixtures/AnimationWriter.h"

inline fixtures::AnimationCells SolidCells(const char* pszPrefix, int nCycles, int nFrames = 1)
{
    fixtures::AnimationCells cells;
    cells.sPrefix = pszPrefix;
    cells.aSuffixes = {""};
    cells.nCycles = nCycles;
    cells.nFrames = nFrames;
    cells.nWidth = 16;
    cells.nHeight = 12;
    cells.nLayer = 0x40;
    cells.nFirstIndex = 88;
    return cells;
}

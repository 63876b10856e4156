// VelkaraCFireballExplosion.h — what a burst shows and plays at its point: the explosion cell
// (drawn by the fireball object) and the sound played once by the area projectile. A value.
#pragma once
#include "Tarsen/animations/CRenderFlags.h"
#include "platform/CString.h"

class VelkaraCFireballExplosion {
public:
    CString itsAnimation; // empty: no explosion cell
    CString itsSound;     // empty: silent
    CRenderFlags itsRenderFlags;
};

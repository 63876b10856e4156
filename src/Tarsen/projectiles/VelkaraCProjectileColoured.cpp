/*
 * Sets the bolt up wholly in its constructor, doubling the speed its base class gave it and
 * recolouring range 0 only for colour 1.
 */
#include "Tarsen/projectiles/VelkaraCProjectileColoured.h"

#include "sarnic/core/SnUtil.h"

VelkaraCProjectileColoured::VelkaraCProjectileColoured(BYTE nColour) : CProjectileBAM(CResRef("MMissiT"))
{
    m_nSpeed = (SHORT)(m_nSpeed * 2);
    if (nColour == 1)
        SetColorRange(0, VELKARACPROJECTILECOLOURED_COLOUR);
    else
        SN_ASSERT(nColour == 0, "FALSE");
}

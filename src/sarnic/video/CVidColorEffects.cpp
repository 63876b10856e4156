/*
 * Stores the optional tint, lighten and light effects as paired arrays of colours and periods. The
 * accessors pick their array through the two selectors, so a table number and index name the same
 * slot in both. A period can be set without making its effect present.
 */
#include "sarnic/video/CVidColorEffects.h"

#include "sarnic/core/SnUtil.h"

CVidColorEffect* CVidColorEffects::Effects(WORD nTable)
{
    SN_ASSERT(nTable <= CVIDCOLOREFFECTS_LIGHT, "no such effect table");
    if (nTable == CVIDCOLOREFFECTS_TINT)
        return m_aTintEffects;
    return nTable == CVIDCOLOREFFECTS_LIGHTEN ? m_aLightenEffects : m_aLightEffects;
}

BYTE* CVidColorEffects::Periods(WORD nTable)
{
    SN_ASSERT(nTable <= CVIDCOLOREFFECTS_LIGHT, "no such effect table");
    if (nTable == CVIDCOLOREFFECTS_TINT)
        return m_aTintPeriods;
    return nTable == CVIDCOLOREFFECTS_LIGHTEN ? m_aLightenPeriods : m_aLightPeriods;
}

void CVidColorEffects::SetEffect(WORD nTable, int nIndex, COLORREF rgbColor, BYTE nPeriod)
{
    SN_ASSERT(nIndex >= 0 && nIndex < CVIDCOLOREFFECTS_INDICES, "effect index out of range");
    CVidColorEffect& effect = Effects(nTable)[nIndex];
    effect.bPresent = TRUE;
    effect.rgbColor = rgbColor;
    Periods(nTable)[nIndex] = nPeriod;
}

void CVidColorEffects::DeleteEffect(WORD nTable, int nIndex)
{
    SN_ASSERT(nIndex >= 0 && nIndex < CVIDCOLOREFFECTS_INDICES, "effect index out of range");
    Effects(nTable)[nIndex] = CVidColorEffect();
}

void CVidColorEffects::DeleteAll()
{
    // Only the per-index colours go: periods, the image-wide colours and factors, and m_nRangeMask
    // keep their values.
    for (WORD nTable = CVIDCOLOREFFECTS_TINT; nTable <= CVIDCOLOREFFECTS_LIGHT; ++nTable)
        for (int i = 0; i < CVIDCOLOREFFECTS_INDICES; ++i)
            DeleteEffect(nTable, i);
}

const CVidColorEffect& CVidColorEffects::GetEffect(WORD nTable, int nIndex) const
{
    // The cast only reaches the non-const selector, which writes nothing. The reference points
    // into this object, so later changes to the slot show through it.
    return const_cast<CVidColorEffects*>(this)->Effects(nTable)[nIndex];
}

BYTE CVidColorEffects::GetPeriod(WORD nTable, int nIndex) const
{
    return const_cast<CVidColorEffects*>(this)->Periods(nTable)[nIndex];
}

void CVidColorEffects::SetPeriod(WORD nTable, int nIndex, BYTE nPeriod)
{
    Periods(nTable)[nIndex] = nPeriod;
}

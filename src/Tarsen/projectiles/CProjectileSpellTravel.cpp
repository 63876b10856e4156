/*
 * Takes the animated flight of CProjectileBAM and changes its settings in the constructor, so that
 * the cell stays hidden, casts no shadow, keeps no facings and flies faster.
 */
#include "Tarsen/projectiles/CProjectileSpellTravel.h"

#include "sarnic/core/SnUtil.h"

CProjectileSpellTravel::CProjectileSpellTravel(WORD nPaletteMode) : CProjectileBAM(CResRef("SPMAGMIS"))
{
    m_pTravelCell->SequenceSet(0);
    if (nPaletteMode == 1)
        SetColorRange(0, 33);
    else if (nPaletteMode != 0)
        SnReport(__LINE__, __FILE__, "CProjectileSpellTravel: a palette mode other than 0 and 1 changes nothing");
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = TRUE;
    m_nBlendMarginX = 15;
    m_nBlendMarginY = 11;
    m_bShadow = FALSE;
    // The shadow cell is freed as well as switched off, so m_pShadowCell is null from here on.
    m_pShadowCell.reset();
    m_nDirectionCount = 0;
    m_nAppliedFacing = 0;
    m_nFacing = 0;
    m_bVisible = FALSE;
    m_bUseBitmapPalette = 0;
    m_bFlightTimeLimit = 0;
    // The full budget: with none left the first update would remove it before it flew.
    m_nTicksLeft = CPROJECTILEBAM_TICKS_LEFT;
    m_dwRenderFlags |= CPROJECTILESPELLTRAVEL_RENDER_BIT;
    // Doubles whatever speed the base constructor set, so a change to the base speed carries over.
    m_nSpeed = (SHORT)(m_nSpeed * 2);
    m_travelSound = CResRef();
}

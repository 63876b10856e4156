/*
 * Leaves building and firing to the volley base, which creates child type plus one, and sets the
 * launcher's own drawing fields.
 */
#include "Tarsen/projectiles/CProjectileMagicMissiles.h"

CProjectileMagicMissiles::CProjectileMagicMissiles(WORD nCount, BYTE nPaletteMode)
    : CProjectileMultiMissile(CPROJECTILEMAGICMISSILES_CHILD_TYPE, CResRef("SPMAGMIS"), nCount, nPaletteMode)
{
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_bBlend = TRUE;
    m_nBlendMarginX = 10;
    m_nBlendMarginY = 7;
    m_nDirectionCount = 1;
}

/*
 * Configures a strike series that keeps its first source for every strike. The default selector
 * passed up is replaced in the body, before Fire can start a search.
 */
#include "Tarsen/projectiles/CProjectileCallLightning.h"

CProjectileCallLightning::CProjectileCallLightning(SHORT nStrikes, BYTE)
    : CProjectileChain(CPROJECTILECALLLIGHTNING_CHILD_TYPE, CResRef("MAGMISS"), nStrikes,
                       CPROJECTILECALLLIGHTNING_DELAY, TRUE, CAIObjectType())
{
    m_bBlend = TRUE;
    m_nBlendMarginX = 10;
    m_nBlendMarginY = 7;
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 1;
    m_targetSelector = CAIObjectType(CPROJECTILECALLLIGHTNING_ALLEGIANCE);
    m_bVisibleOnly = TRUE;
}

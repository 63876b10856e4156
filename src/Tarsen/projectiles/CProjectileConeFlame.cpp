/*
 * Shows one stationary flame for a fixed number of ticks. The constructor prepares the cell,
 * palette and facing, Start enters the object table and the area, and AIUpdate then counts the
 * flame down. Start may delete the object, so its caller must not use the pointer afterwards.
 */
#include "Tarsen/projectiles/CProjectileConeFlame.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

CProjectileConeFlame::CProjectileConeFlame(const CResRef& animation, SHORT nLifetime, WORD nFacing,
                                           const CVidPalette& palette, BYTE bUseSourceHeight)
    : CProjectileBAM(animation), m_nLifetime(nLifetime)
{
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_palette.CopyFrom(palette);
    m_pTravelCell->SetPalette(m_palette);
    m_bUseSourceHeight = bUseSourceHeight;
    m_nFacing = nFacing;
    // SetDirectionSequence runs here in the constructor, so the facing and direction count have to
    // be in place above it.
    m_nAppliedFacing = (WORD)(nFacing == 0 ? 1 : 0); // differs, so the facing's sequence is set now
    SetDirectionSequence(nullptr);
}

void CProjectileConeFlame::Start(CGameArea* pArea, const POINT& pt, LONG nHeight)
{
    m_pProjectileArea = pArea;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileConeFlame::Start: the flame cannot enter the object table");
        delete this;
        return;
    }
    AddToArea(pArea, pt, nHeight, LIST_FRONT);
    // Fixed-point position with ten fraction bits, y stretched by 4/3: a y of 300 becomes 409600,
    // which is 400 << 10. The shift is done in 64 bits so that it cannot overflow before the cast.
    m_nFixedX = (LONG)((int64_t)pt.x << 10);
    m_nFixedY = (LONG)(((int64_t)pt.y << 10) * 4 / 3);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}

// The count drops before the test, so a lifetime of 1 ends on the first tick. The counter may be a
// member of the projectile, so after FALSE neither may be touched.
BOOL CProjectileConeFlame::LiveOneTick(CProjectileBAM& projectile, SHORT& nLifetime)
{
    --nLifetime;
    if (projectile.m_pTravelCell != nullptr)
        projectile.m_pTravelCell->FrameAdvance();
    if (nLifetime > 0)
        return TRUE;
    projectile.RemoveSelf();
    return FALSE;
}

void CProjectileConeFlame::AIUpdate()
{
    LiveOneTick(*this, m_nLifetime);
}

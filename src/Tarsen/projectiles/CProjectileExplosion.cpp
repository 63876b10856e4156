/*
 * Plays an animation once at a fixed point on the ground. Start enters the object table and the
 * area, and AIUpdate steps the frames until the sequence ends, so the animation's length decides
 * the lifetime.
 */
#include "Tarsen/projectiles/CProjectileExplosion.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

CProjectileExplosion::CProjectileExplosion() : CProjectileBAM(CResRef("SPBOOM"))
{
    m_pTravelCell->SequenceSet(0);
    SetColorRange(0, 67);
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 1;
}

void CProjectileExplosion::Start(CGameArea* pArea, LONG x, LONG y)
{
    m_pProjectileArea = pArea;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // Add comes last in the test, so a missing game or area never takes a table entry.
    if (pGame == nullptr || pArea == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileExplosion::Start: the explosion cannot enter the object table");
        delete this;
        return;
    }
    AddToArea(pArea, POINT{x, y}, 0, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}

void CProjectileExplosion::AIUpdate()
{
    m_pTravelCell->FrameAdvance();
    // The update returns right after RemoveSelf, so the sound is not moved for a removed object.
    if (m_pTravelCell->IsEndOfSequence(FALSE)) {
        RemoveSelf();
        return;
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

/*
 * Runs a two-animation show at a target or point as a small state machine. The constructor loads
 * the first animation, Fire enters the object table and the area, and each AIUpdate moves a frame
 * or changes stage until the backward run reaches frame 0 and OnArrival ends it. Render draws
 * whatever frame the cell holds and never looks at the stage.
 */
#include "Tarsen/projectiles/CProjectileStaged.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG STAGED_TILE_SIDE = 32;

} // namespace

CProjectileStaged::CProjectileStaged(const CString& sStem, const CString& sTravelSound, const CString& sPaletteBitmap,
                                     LONG nRenderFlags, BYTE nTranslucency)
    : m_nRenderFlags(nRenderFlags), m_nTranslucency(nTranslucency), m_sStem(sStem)
{
    NameCell('2');
    if (!sPaletteBitmap.IsEmpty()) {
        m_paletteBitmap.SetResRef(CResRef(sPaletteBitmap), FALSE);
        m_bUseBitmapPalette = 1;
    }
    m_cell.SequenceSet(0);
    m_cell.FrameSet(0);
    m_travelSound = CResRef(sTravelSound);
}

CProjectileStaged::~CProjectileStaged() = default;

// Appends the digit to the stem, so a stem "ABC" with '2' loads "ABC2". Each caller sets the
// sequence and frame afterwards, because the cell now holds another animation.
void CProjectileStaged::NameCell(char cPart)
{
    CString sName = m_sStem;
    sName += cPart;
    m_cell.SetResRefDoubleSize(CResRef(sName), FALSE);
}

void CProjectileStaged::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    AimPicture(pArea, nSourceId, nTargetId, x, y);
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileStaged::Fire: the picture cannot enter the object table; dropped");
        delete this;
        return;
    }
    POINT pt{x, y};
    if (nTargetId != -1)
        GetLaunchPoint(nTargetId, pt, FALSE);
    // Stands one pixel above the point, where CProjectileSpellHit stands one below. The caller's
    // height is ignored and 0 is used.
    AddToArea(pArea, POINT{pt.x, pt.y - 1}, 0, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}

void CProjectileStaged::AIUpdate()
{
    switch (m_nStage) {
    case 0:
        if (m_cell.IsEndOfSequence(FALSE)) {
            NameCell('1');
            m_cell.SequenceSet(0);
            m_cell.FrameSet(0);
            m_nStage = 1;
        } else {
            m_cell.FrameAdvance();
        }
        break;
    // Each of these stages ends one run of the "1" animation and starts the next, so with stage 4
    // it runs four times. A restart also advances in the same update, so the repeats move straight
    // on from frame 0.
    case 1:
    case 2:
    case 3:
        if (m_cell.IsEndOfSequence(FALSE)) {
            m_cell.FrameSet(0);
            ++m_nStage;
        }
        m_cell.FrameAdvance();
        break;
    case 4:
        if (m_cell.IsEndOfSequence(FALSE)) {
            NameCell('2');
            m_cell.SequenceSet(0);
            // The backward run starts on the last frame: a sequence of 8 frames starts at 7 and
            // counts down to 0.
            m_cell.FrameSet((SHORT)(m_cell.GetSequenceLength(0, FALSE) - 1));
            m_nStage = 5;
        } else {
            m_cell.FrameAdvance();
        }
        break;
    default:
        // Frame 0 stays up for one update before arrival. The return skips the sound update, as
        // the object may no longer exist.
        if (m_cell.m_nCurrentFrame <= 0) {
            OnArrival();
            return;
        }
        m_cell.FrameSet((SHORT)(m_cell.m_nCurrentFrame - 1));
        break;
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void CProjectileStaged::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pArea == nullptr)
        return;
    CVisibility& visibility = pArea->m_visibility;
    if (!visibility.IsTileVisible(m_pos.x / STAGED_TILE_SIDE + m_pos.y / STAGED_TILE_SIDE * visibility.m_nWidth))
        return;
    // The flags are worked out afresh for each draw and m_nRenderFlags is left alone. A picture
    // without flags gets the plain set instead of zero.
    const DWORD dwFlags =
        m_nRenderFlags != 0 ? (DWORD)m_nRenderFlags | CPROJECTILESPELLHIT_CLIP : CPROJECTILESTAGED_PLAIN_FLAGS;
    const POINT ptDraw{m_pos.x, m_pos.y + pArea->GetHeight(m_pos, m_listType) - m_posZ};
    CProjectileSpellHit::DrawCellAt(pArea, &m_cell, ptDraw, dwFlags, m_nTranslucency,
                                    m_bUseBitmapPalette != 0 ? &m_paletteBitmap : nullptr);
}

/*
 * Stacks the sequences of one animation cell into a column that stands for a counted number of
 * updates. Fire aims, enters the table, finds the foot point, joins the area and reports to the
 * caller, all in one call. AIUpdate ages the column and picks the frame, and Render shows that
 * frame in every sequence it places. Both work on the same m_cell, so Render puts back the
 * sequence and frame it found.
 */
#include "Tarsen/projectiles/CProjectileColumn.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG COLUMN_TILE_SIDE = 32;

COrvGame* ColumnGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CProjectileColumn::CProjectileColumn(const CString& sAnimation, const CString& sTravelSound, BYTE nColour, BOOL bBlend,
                                     BOOL bRandomFrame, SHORT nLifetime)
    : m_bBlend(bBlend), m_bRandomFrame(bRandomFrame), m_nLifetime(nLifetime)
{
    m_cell.SetResRefDoubleSize(CResRef(sAnimation), FALSE);
    if (nColour != CPROJECTILECOLUMN_NO_COLOUR) {
        // Without the range bitmap the cell still gets the palette, only with no colour set in
        // range 0.
        if (CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap())
            m_palette.SetRange(0, nColour, *pRanges);
        m_cell.SetPalette(m_palette);
    }
    m_cell.FrameSet(0);
    m_travelSound = CResRef(sTravelSound);
}

CProjectileColumn::~CProjectileColumn() = default;

void CProjectileColumn::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    AimPicture(pArea, nSourceId, nTargetId, x, y);
    COrvGame* pGame = ColumnGame();
    if (pGame == nullptr || pArea == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileColumn::Fire: the column cannot enter the object table; dropped");
        delete this;
        return;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    // A point (100, 200) puts the foot at (100, 213). With a target, its current position replaces
    // the point below.
    POINT pt{x, y + CPROJECTILECOLUMN_FOOT};
    if (nTargetId != -1) {
        CGameObject* pTarget = nullptr;
        if (objects.GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) !=
            CGameObjectArray::SUCCESS) {
            // Left in the table unplaced it would never be updated, so never freed.
            SnReport(__LINE__, __FILE__, "CProjectileColumn::Fire: the target cannot be had; the column is dropped");
            // The column is in the table by now, so it leaves through RemoveSelf; the failure
            // above could simply delete it.
            RemoveSelf();
            return;
        }
        pt = POINT{pTarget->m_pos.x, pTarget->m_pos.y + CPROJECTILECOLUMN_FOOT};
        objects.FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    AddToArea(pArea, pt, 0, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    if (m_callerId != -1)
        TellCallerArrived(objects);
}

void CProjectileColumn::AIUpdate()
{
    // Counts before testing: a lifetime of 10 survives nine updates and ends on the tenth, while 1
    // or less ends on the first.
    if (--m_nLifetime <= 0) {
        RemoveSelf();
        return;
    }
    if (!m_bRandomFrame) {
        if (m_cell.IsEndOfSequence(FALSE))
            m_cell.FrameSet(0);
        else
            m_cell.FrameAdvance();
    } else {
        // The flicker keeps to the foot's frames, whatever sequence a drawing left set.
        m_cell.SequenceSet(0);
        const BYTE nFrames = m_cell.GetSequenceLength(0, FALSE);
        // An empty sequence falls back to frame 0, since a remainder by zero is undefined.
        m_cell.FrameSet(nFrames == 0 ? 0 : (SHORT)(CrtRand() % nFrames));
    }
    if (m_targetId != -1) {
        if (HoldTargetHere() == nullptr)
            return;
        // The hold only tests that the target can still be had; the share goes straight back.
        ColumnGame()->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void CProjectileColumn::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    m_nSequencesPlaced = 0;
    if (pArea == nullptr)
        return;
    CVisibility& visibility = pArea->m_visibility;
    // Clamped to the last pixel row so that the tile lookup stays inside the map: in an area 480
    // high, 490 becomes 479.
    LONG y = std::min<LONG>(m_pos.y + pArea->GetHeight(m_pos, m_listType), pArea->m_nHeight - 1);
    const LONG x = m_pos.x;
    const SHORT nFrame = m_cell.m_nCurrentFrame;
    const WORD nSequence = m_cell.m_nCurrentSequence;
    const BYTE nSequences = m_cell.GetNumberSequences(FALSE);
    const DWORD dwFlags = m_bBlend ? CPROJECTILECOLUMN_BLEND_FLAGS : CPROJECTILECOLUMN_PLAIN_FLAGS;
    for (BYTE i = 0; i < nSequences; ++i) {
        // The sign is tested first because division truncates toward zero: -5 / 32 is 0 and would
        // pass for the top row. For (100, 70) the index is 3 + 2 * width.
        if (y < 0 || !visibility.IsTileVisible(x / COLUMN_TILE_SIDE + y / COLUMN_TILE_SIDE * visibility.m_nWidth))
            break;
        m_cell.SequenceSet(i);
        // Every sequence shows the same frame number, which keeps the stacked pieces in step.
        m_cell.FrameSet(nFrame);
        ++m_nSequencesPlaced;
        if (!CProjectileSpellHit::DrawCellAt(pArea, &m_cell, POINT{x, y + m_posZ}, dwFlags, 0))
            break;
        SIZE size{0, 0};
        m_cell.GetCurrentFrameSize(size, FALSE);
        // A frame without height would not move y, and the remaining pieces would pile up on one
        // spot.
        if (size.cy <= 0)
            break;
        // The next piece stands on top of this one: with a frame 64 high, y goes from 400 to 336.
        y -= size.cy;
    }
    m_cell.SequenceSet(nSequence);
    m_cell.FrameSet(nFrame);
}

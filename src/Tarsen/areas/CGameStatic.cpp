// A static animation's record, its frame advance and its drawing through the viewport's FX
// services. The start frame comes from the record's point so that a row of equal statics
// does not move in step.
#include "Tarsen/areas/CGameStatic.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResRef.h"

namespace {

constexpr DWORD STATIC_RECORD_X = 0x20;
constexpr DWORD STATIC_RECORD_Y = 0x22;
constexpr DWORD STATIC_RECORD_HOURS = 0x24;
constexpr DWORD STATIC_RECORD_BAM = 0x28;
constexpr DWORD STATIC_RECORD_CYCLE = 0x30;
constexpr DWORD STATIC_RECORD_FLAGS = 0x34;
constexpr DWORD STATIC_RECORD_HEIGHT = 0x38;
constexpr DWORD STATIC_RECORD_TRANSPARENCY = 0x3A;
constexpr DWORD STATIC_TICKS_PER_DAY = 108000;
constexpr DWORD STATIC_TICKS_PER_HOUR = 4500;
constexpr LONG VISIBILITY_TILE = 32;

} // namespace

// The height is a signed value held in 16 bits, and the sum is cut to 16 bits so that a negative
// one subtracts: y 500 with height -20, stored as 65516, gives 480.
POINT CGameStatic::StandingPointOf(const BYTE* pRecord)
{
    const WORD y = (WORD)(CByteReader::U16At(pRecord + STATIC_RECORD_Y) + CByteReader::U16At(pRecord + STATIC_RECORD_HEIGHT));
    return {(LONG)CByteReader::U16At(pRecord + STATIC_RECORD_X), (LONG)y};
}

LONG CGameStatic::HeightOf(const BYTE* pRecord)
{
    return (SHORT)CByteReader::U16At(pRecord + STATIC_RECORD_HEIGHT);
}

// Point (100, 50) gives 150 % 64 = 22, and in a cycle of 8 frames that is frame 6. A length of 0
// counts as 1, which avoids dividing by zero and gives frame 0.
SHORT CGameStatic::StartFrame(WORD x, WORD y, BYTE nCycleLength)
{
    const int n = nCycleLength > 1 ? nCycleLength : 1;
    return (SHORT)((((int)x + y) % 64) % n);
}

void CGameStatic::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + STATIC_RECORD_FLAGS);
    m_ptDrawn = {(LONG)CByteReader::U16At(pRecord + STATIC_RECORD_X), (LONG)CByteReader::U16At(pRecord + STATIC_RECORD_Y)};
    m_dwHours = CByteReader::U32At(pRecord + STATIC_RECORD_HOURS);
    m_nHeight = (SHORT)CByteReader::U16At(pRecord + STATIC_RECORD_HEIGHT);
    m_nTransparency = CByteReader::U16At(pRecord + STATIC_RECORD_TRANSPARENCY);
    const CResRef bam(pRecord + STATIC_RECORD_BAM);
    if (!bam.IsEmpty()) {
        // Frames kept and a missing BAM reported; the layout kept only.
        m_animation.m_cResCell.SetResRef(bam, TRUE, TRUE);
        m_animation.m_cResBAH.SetResRef(bam, TRUE, FALSE);
        // The cell resource is told to copy its tables only when there is no separate layout
        // resource.
        if (m_animation.m_cResCell.GetRes() != nullptr)
            m_animation.m_cResCell.GetRes()->m_bCopyTables = m_animation.m_cResBAH.GetRes() == nullptr;
    }
    // The sequence has to be set before its length is asked for, and the length before the start
    // frame is chosen. Without a BAM name the length is taken as 0.
    m_animation.SequenceSet(CByteReader::U16At(pRecord + STATIC_RECORD_CYCLE));
    const BYTE nLength = bam.IsEmpty() ? 0 : m_animation.GetSequenceLength(m_animation.m_nCurrentSequence, FALSE);
    m_animation.FrameSet(StartFrame((WORD)m_ptDrawn.x, (WORD)m_ptDrawn.y, nLength));
    m_nCurrentSequence = (SHORT)m_animation.m_nCurrentSequence;
    m_nCurrentFrame = m_animation.m_nCurrentFrame;
}

void CGameStatic::WriteState(CAreaFileRecord& record)
{
    record.SetU32(STATIC_RECORD_FLAGS, m_dwFlags);
}

// Without a game the answer is FALSE, so the static is neither advanced nor drawn. Time 81000 is
// hour 18 and tests bit 18.
BOOL CGameStatic::IsInHours() const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    const DWORD nHour = (pGame->m_worldTime.m_gameTime % STATIC_TICKS_PER_DAY) / STATIC_TICKS_PER_HOUR;
    return (m_dwHours & (1u << nHour)) != 0;
}

// A static that is off or out of its hours gets no update, so its animation keeps the frame it had
// and goes on from there later.
BOOL CGameStatic::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    return CAreaRecordObject::ShouldUpdate(bActive, nTick) && (m_dwFlags & FLAG_ON) != 0 && IsInHours();
}

// A frozen static holds its frame but is still drawn, since Render does not look at that flag.
// Stopped time halts the animation too, unless this object is the one recorded as stopping it.
void CGameStatic::AIUpdate()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || (m_dwFlags & FLAG_FROZEN) != 0 ||
        (pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id))
        return;
    m_animation.FrameAdvance();
    m_nCurrentFrame = m_animation.m_nCurrentFrame;
}

DWORD CGameStatic::GetRenderFlags(DWORD dwFlags, WORD nTransparency, BOOL b3d)
{
    DWORD dwFx = 0;
    if ((dwFlags & FLAG_TINTED) != 0)
        dwFx = b3d ? FX_TINT_3D : FX_TINT;
    if ((dwFlags & FLAG_BLENDED) != 0)
        dwFx |= FX_BRIGHTEST;
    // Exactly one of the two is set. An opaque, unblended frame can start from a cleared surface,
    // while a blended or translucent one needs the background beneath it. Transparency 128 without
    // other flags gives FX_COPY_FROM_BACK and FX_TRANSLUCENT.
    if (nTransparency == 0 && (dwFlags & FLAG_BLENDED) == 0)
        dwFx |= FX_CLEARFILL_KEYED;
    else
        dwFx |= FX_COPY_FROM_BACK;
    if (nTransparency != 0)
        dwFx |= FX_TRANSLUCENT;
    return dwFx;
}

// The extra bits serve only the last copy to the back buffer; Render gives the preparing, locking
// and drawing steps the plain set from GetRenderFlags.
DWORD CGameStatic::GetBltFlags(DWORD dwFlags, WORD nTransparency, BOOL b3d)
{
    DWORD dwFx = GetRenderFlags(dwFlags, nTransparency, b3d);
    if (b3d && (dwFlags & FLAG_TINTED) != 0)
        dwFx |= FX_LIGHT_3D | FX_TINT;
    return dwFx;
}

void CGameStatic::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pArea == nullptr || (m_dwFlags & FLAG_ON) == 0 || !IsInHours())
        return;
    CVisibility& visibility = pArea->m_visibility;
    // Only the tile under the drawn point decides, not the whole frame. Point (100, 70) on a map
    // 40 tiles wide is 3 + 2 * 40 = tile 83.
    const LONG nTile = (m_ptDrawn.x / VISIBILITY_TILE) + (m_ptDrawn.y / VISIBILITY_TILE) * visibility.m_nWidth;
    if (!visibility.IsTileExplored(nTile))
        return;
    POINT ptCenter{0, 0};
    SIZE size{0, 0};
    if (!m_animation.GetCurrentCenterPoint(ptCenter, FALSE) || !m_animation.GetCurrentFrameSize(size, FALSE))
        return;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    // The centre point is the frame's anchor: subtracting it from the drawn point gives the top
    // left corner in area coordinates.
    const RECT rFrame{m_ptDrawn.x - ptCenter.x, m_ptDrawn.y - ptCenter.y, m_ptDrawn.x - ptCenter.x + size.cx,
                      m_ptDrawn.y - ptCenter.y + size.cy};
    // Right and bottom edges are exclusive, so a frame that merely touches the view is skipped
    // before any surface work.
    if (rFrame.right <= rView.left || rFrame.left >= rView.right || rFrame.bottom <= rView.top ||
        rFrame.top >= rView.bottom)
        return;
    const BOOL b3d = g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated();
    // The tint is taken afresh at each drawing and has to be set before FXRender uses the
    // animation.
    if ((m_dwFlags & FLAG_TINTED) != 0)
        m_animation.SetTintColor(pArea->GetTintColor(m_ptDrawn, m_listType));
    // Fog applies to a tile that is explored but not visible now, and this path handles it only
    // without 3D acceleration.
    const BOOL bFogged = !b3d && !visibility.IsTileVisible(nTile);
    const DWORD dwFx = GetRenderFlags(m_dwFlags, m_nTransparency, b3d);
    const RECT rFx{0, 0, size.cx, size.cy};
    // The steps depend on one another: prepare, lock, draw, unlock, then copy to the back. If
    // preparing or locking fails, nothing is drawn in this pass.
    if (!viewport.FXPrep(rFx, dwFx, nSurface, m_ptDrawn, ptCenter) || !viewport.FXLock(rFx, dwFx))
        return;
    // Only the low byte of the transparency is handed on as the strength.
    viewport.FXRender(&m_animation, ptCenter.x, ptCenter.y, dwFx, m_nTransparency != 0 ? (m_nTransparency & 0xFF) : 0);
    if (bFogged)
        viewport.FXUnlock(dwFx, &rFx, POINT{m_ptDrawn.x + ptCenter.x, m_pos.y + ptCenter.y});
    else
        viewport.FXUnlock(dwFx, nullptr, POINT{0, 0});
    viewport.BltToBack(nSurface, rFx, m_ptDrawn.x, m_ptDrawn.y, ptCenter.x, ptCenter.y,
                       GetBltFlags(m_dwFlags, m_nTransparency, b3d));
}

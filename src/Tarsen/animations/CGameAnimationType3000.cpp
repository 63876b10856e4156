// CGameAnimationType3000.cpp — the burrowing monster: its holes, the sequence table of its
// two states and the two passes of its Render.
#include "Tarsen/animations/CGameAnimationType3000.h"

#include <algorithm>

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

const CGameAnimationType9000::Member s_aMembers[] = {
    {0x000, "MAKH", {-24, -18, 24, 18}, 6, -1, 5, 0, 255, "FAL_03B", FALSE},
};

// Indexed like the body resources, G1 to G3, so that a hole always pairs with the body resource of
// the same index.
const char* const s_apszHole[CGameAnimationType9000::NUM_RESOURCES] = {"DG1", "DG2", "DG3"};

} // namespace

CGameAnimationType3000::CGameAnimationType3000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType9000(nId, pColorRangeValues, nDirection, FindMember(s_aMembers, 1, nId), Layout::Eight)
{
    for (int r = 0; r < NUM_RESOURCES; ++r) {
        // The hole's name is the body's resource name plus the suffix: a m_resRef of "MAKH" gives
        // "MAKHDG1", and "MAKHDG1E" for the east copy. With sprite mirroring on, no east name is
        // set and the hole's shadow is turned off instead.
        SetCellResRef(m_aHoleCells[r], m_resRef + s_apszHole[r]);
        if (!m_bSpriteMirror)
            SetCellResRef(m_aHoleCellsEast[r], m_resRef + s_apszHole[r] + "E");
        else
            m_aHoleCells[r].m_bDrawShadow = FALSE;
    }
    // SetDirection returns early while m_mainHoleVidCell is null, so these pointers have to be set
    // before the call below can choose the real hole.
    m_mainHoleVidCell = &m_aHoleCells[G1];
    m_eastHoleVidCell = &m_aHoleCellsEast[G1];
    m_currentVidCellHole = m_mainHoleVidCell;
    m_currentSequenceGroup = 3;
    SetDirection(nDirection);
}

void CGameAnimationType3000::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG)
{
    SN_ASSERT(m_currentVidCell != nullptr && m_currentVidCellHole != nullptr,
              "m_currentVidCell != NULL && m_currentVidCellHole != NULL");
    SIZE b{}, h{};
    POINT cb{}, ch{};
    m_currentVidCell->GetCurrentFrameSize(b, FALSE);
    m_currentVidCell->GetCurrentCenterPoint(cb, FALSE);
    m_currentVidCellHole->GetCurrentFrameSize(h, FALSE);
    m_currentVidCellHole->GetCurrentCenterPoint(ch, FALSE);
    // The shared centre is the larger of the two on each axis, and each frame is shifted to meet
    // it. A body 40 wide centred at 20 and a hole 60 wide centred at 35 give centre 35; the body
    // then ends at 40 + 35 - 20 = 55, the hole at 60, so the width is 60.
    ptCenter = POINT{std::max(cb.x, ch.x), std::max(cb.y, ch.y)};
    rFrame = RECT{0, 0, b.cx + ptCenter.x - cb.x, b.cy + ptCenter.y - cb.y};
    rFrame.right = std::max(rFrame.right, h.cx + ptCenter.x - ch.x);
    rFrame.bottom = std::max(rFrame.bottom, h.cy + ptCenter.y - ch.y);
}

void CGameAnimationType3000::SetDirection(WORD nDirection)
{
    // The base goes first because the hole follows its choice: same resource, east copy if the
    // body shows its east cell, and the same cycle number.
    CGameAnimationType9000::SetDirection(nDirection);
    if (m_mainHoleVidCell == nullptr)
        return; // the three-resource base turning it before the holes exist
    const int r = ResourceShown();
    m_mainHoleVidCell = &m_aHoleCells[r];
    m_eastHoleVidCell = &m_aHoleCellsEast[r];
    m_currentVidCellHole = m_currentVidCell == m_eastVidCell ? m_eastHoleVidCell : m_mainHoleVidCell;
    m_currentVidCellHole->SequenceSet(m_currentVidCell->m_nCurrentSequence);
}

void CGameAnimationType3000::IncrementFrame()
{
    CGameAnimationType::IncrementFrame();
    SN_ASSERT(m_currentVidCellHole != nullptr, "m_currentVidCellHole != NULL");
    // The hole is stepped with the body on every advance and every step back, since the two are
    // separate cells with frame counters of their own.
    m_currentVidCellHole->FrameAdvance();
}

void CGameAnimationType3000::DecrementFrame()
{
    CGameAnimationType::DecrementFrame();
    SN_ASSERT(m_currentVidCellHole != nullptr, "m_currentVidCellHole != NULL");
    --m_currentVidCellHole->m_nCurrentFrame;
}

void CGameAnimationType3000::ClearColorEffects(BYTE nRangeId)
{
    // The other layers' ranges have nothing to clear here.
    if ((nRangeId & 0xF0) == 0x00 || (nRangeId & 0xF0) > 0x30)
        CGameAnimationType9000::ClearColorEffects(nRangeId);
}

int CGameAnimationType3000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT&,
                                   const POINT& ptPos, const POINT&, DWORD dwFlags, COLORREF rgbTint, const RECT&,
                                   BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset, BYTE nTransVal)
{
    SN_ASSERT(pOrvanith != nullptr && pVidMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    SN_ASSERT(m_currentVidCell != nullptr && m_currentVidCellHole != nullptr,
              "m_currentVidCell != NULL && m_currentVidCellHole != NULL");
    // The frame, reference point and clip passed in are ignored; the loop below derives them for
    // each cell from its own size and centre.
    dwFlags = DrawFlags(dwFlags, nTransVal, m_bSpriteMirror);
    // Each cell its own pass, framed by its own frame and centre: the hole, then the body.
    int nResult = 0;
    // The order matters: the hole is drawn first so that the body covers it. The value returned is
    // that of the body's pass, the last one.
    for (CVidCell* pCell : {m_currentVidCellHole, m_currentVidCell}) {
        SIZE size{};
        POINT ptCenter{};
        pCell->GetCurrentFrameSize(size, FALSE);
        pCell->GetCurrentCenterPoint(ptCenter, FALSE);
        const RECT rFrame{0, 0, size.cx, size.cy};
        RECT rScreen{};
        GetScreenRect(rScreen, ptPos, ptCenter, nHeightOffset, size.cx, size.cy);
        pCell->SetTintColor(rgbTint);
        const RenderPass pass{pOrvanith, nSurface, rFrame, ptPos, ptCenter, rScreen, bAlternateFill, bOutline,
                              nHeightOffset, nTransVal};
        nResult = RenderCells(pass, dwFlags, &pCell, 1);
    }
    return nResult;
}

WORD CGameAnimationType3000::SetSequence(WORD nSequence)
{
    // The plain attack number is refused along with the out-of-range ones, since callers must name
    // a slash, backslash or jab. The state above or below ground is left as it was.
    if (nSequence == SEQ_ATTACK || nSequence == SEQ_INVALID || nSequence > SEQ_SLEEP) {
        ReportBadValue("sequence id");
        SetDirection(m_currentDirection);
        return nSequence;
    }
    Step step{};
    BOOL bUpAfter = m_isUp;
    // The same sequence maps to different art in each state. Below ground, a walk plays G1 group 0
    // and most other requests rest in G2 group 0; only SEQ_STATE_ON leads up, and only
    // SEQ_STATE_OFF leads back down.
    if (!m_isUp) {
        switch (nSequence) {
        case SEQ_DIE:
        case SEQ_TWITCH:
        case SEQ_WALK:
        case SEQ_SLEEP: step = {G1, 0, FALSE, nSequence}; break;
        case SEQ_STATE_ON:
            step = {G2, 1, FALSE, nSequence};
            bUpAfter = TRUE;
            break;
        case SEQ_TURN: step = {G2, 0, TRUE, nSequence}; break;
        default: step = {G2, 0, TRUE, SEQ_READY}; break;
        }
    } else {
        switch (nSequence) {
        case SEQ_AWAKE:
        case SEQ_DIE:
        case SEQ_SLEEP: step = {G1, 1, FALSE, nSequence}; break;
        case SEQ_TWITCH: step = {G1, 0, FALSE, nSequence}; break;
        case SEQ_SLASH:
        case SEQ_JAB: step = {G3, 0, FALSE, SEQ_ATTACK}; break;
        case SEQ_BACKSLASH: step = {G3, 1, FALSE, SEQ_ATTACK}; break;
        case SEQ_STATE_OFF:
            step = {G2, 2, FALSE, nSequence};
            bUpAfter = FALSE;
            break;
        case SEQ_CAST:
        case SEQ_CONJURE:
        case SEQ_READY: step = {G1, 3, TRUE, nSequence}; break;
        default: step = {G1, 3, TRUE, SEQ_READY}; break;
        }
    }
    const WORD nResult = ApplyStep(step);
    // SetDirection gives the hole the body's cycle but not its frame, so the frame the step
    // started on is copied here to keep the pair together.
    m_currentVidCellHole->FrameSet(m_currentVidCell->m_nCurrentFrame);
    // The state changes when the sequence is chosen, not when it has finished playing: from here
    // on the bounding box, move scale and targeting answer for the new state.
    m_isUp = bUpAfter;
    return nResult;
}

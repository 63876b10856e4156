// VelkaraCGameAnimationTypeEffect.cpp — the visual object's animation: naming its cell,
// stepping through its cycles and drawing it with the object's flags.
#include "Tarsen/animations/VelkaraCGameAnimationTypeEffect.h"

#include "Tarsen/areas/COrvanith.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

VelkaraCGameAnimationTypeEffect::VelkaraCGameAnimationTypeEffect(const Description& description, WORD nDirection)
    : CGameAnimationType(0)
{
    m_goreColor = 255;
    m_fallSound = "";
    m_renderFlags = description.renderFlags;
    // Must be set before SetResRef runs, because that method reads it to choose the first cycle.
    m_randomCycle = description.nRandomCycle;
    m_playOnce = description.nPlayOnce;
    // The default cell is named directly, so m_resRef stays empty and m_currentCycle stays 0 even
    // when random cycles were asked for.
    if (description.bHasResRef)
        SetResRef(description.sResRef);
    else
        SetCellResRef(m_cell, "GreaseA");
    m_currentVidCell = &m_cell;
    // Keeps the direction within 0 to 15. As 8 is the last unmirrored one, 9 to 15 count as
    // mirrored: 0x1B becomes 11 and is drawn from mirrored art.
    m_currentDirection = nDirection & 0x0F;
    m_maxUnmirroredDirection = 8;
}

void VelkaraCGameAnimationTypeEffect::SetResRef(const CString& sResRef)
{
    SetCellResRef(m_cell, sResRef);
    const int nCycles = m_cell.GetNumberSequences(FALSE);
    // The test for nCycles also guards the remainder, which a cell without cycles would turn into
    // a division by zero.
    m_currentCycle = (WORD)(m_randomCycle == 1 && nCycles > 0 ? CrtRand() % nCycles : 0);
    m_cell.SequenceSet(m_currentCycle);
    m_cell.FrameSet(0);
    m_resRef = sResRef;
}

BOOL VelkaraCGameAnimationTypeEffect::IsEndOfSequence()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    return m_currentVidCell->IsEndOfSequence(FALSE);
}

// Steps one frame, and only at the end of a cycle decides whether to hide, draw another cycle at
// random or move on.
void VelkaraCGameAnimationTypeEffect::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    if (!m_cell.IsEndOfSequence(FALSE)) {
        m_cell.FrameAdvance();
        return;
    }
    // Play-once covers a single cycle, not all of them. The cell stays on its last frame and
    // Render draws nothing from then on.
    if (m_playOnce == 1) {
        m_visible = 0;
        return;
    }
    // In order, the cycle rises to the last one and then repeats it: three cycles play 0, 1, 2, 2
    // and so on. At random the same cycle may come up twice running.
    const int nCycles = m_cell.GetNumberSequences(FALSE);
    if (m_randomCycle == 1)
        m_currentCycle = (WORD)(nCycles > 0 ? CrtRand() % nCycles : 0);
    else if (m_currentCycle + 1 < nCycles)
        ++m_currentCycle;
    m_cell.SequenceSet(m_currentCycle);
    m_cell.FrameSet(0);
}

int VelkaraCGameAnimationTypeEffect::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface,
                                            const RECT& rFx, const POINT& ptPos, const POINT& ptReference,
                                            DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
                                            BOOL bOutline, LONG nHeightOffset, BYTE /*nTransVal*/)
{
    AssertRenderable(pOrvanith, pVidMode);
    if (!m_visible)
        return 0;
    const POINT pt{ptPos.x, ptPos.y + nHeightOffset};
    const CRenderFlags& f = m_renderFlags;
    // Either kind of see-through drawing needs the background beneath it. itsBlendFlag starts at
    // 1, so untouched flags take this way as well.
    const BOOL bOverBack = f.itsBlendFlag == 1 || f.itsTransparencyFlag == 1;
    const DWORD dwPrep = dwFlags | (bOverBack ? CVIDCELL_FXPREP_COPYFROMBACK : CVIDCELL_FXPREP_CLEARFILL);
    pOrvanith->FXPrep(rFx, dwPrep, nSurface, pt, ptReference);
    if (!pOrvanith->FXLock(rFx, dwPrep))
        return 0;
    // The area's tint replaces the cell's outright and is not put back, unlike in RenderBody;
    // without the flag rgbTint is ignored.
    if (f.itsTintFlag == 1)
        m_cell.SetTintColor(rgbTint);
    // The drawing and the blit follow the object's own flags, while the caller's dwFlags serve the
    // prep, lock and unlock.
    const DWORD dwBlit = f.itsBlitFlags;
    pOrvanith->FXRender(&m_cell, ptReference.x, ptReference.y, dwBlit, (int)f.itsTransparency);
    pOrvanith->FXRenderClippingPolys(pt.x, pt.y, 0, ptReference, rClip, bAlternateFill, dwBlit);
    return FinishRender(pOrvanith, nSurface, rFx, pt, ptReference, bOutline, dwFlags, dwBlit | 0x1);
}

// CGameAnimationType0000.cpp — the effect bodies: the member table with its start cycles and
// frames, frame stepping with the flames' hand-over to their looping group, the union frame
// rectangle and the flags of their Render.
#include "Tarsen/animations/CGameAnimationType0000.h"

#include <algorithm>

#include "Tarsen/areas/COrvanith.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The values stay in place at bits 8-11 of the id, so nId & 0x0F00 compares with them directly: id
// 0x0210 gives 0x200, BLOOD. Their order counts as well, because IncrementFrame tests the range
// CHUNKS to SKULL.
enum : WORD {
    FLAMES = 0x000, CHUNKS = 0x100, BLOOD = 0x200, SMOKE = 0x300, SKULL = 0x400, CLOUD = 0x500, CLOUD2 = 0x600,
    GREASE = 0x700, WEB = 0x800,
};

// Stands for a start cycle that is drawn only after the cell has its resource; real cycles are 0
// or more, so -1 cannot be mistaken for one.
constexpr int RANDOM = -1;

} // namespace

CGameAnimationType0000::CGameAnimationType0000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    m_goreColor = 255;
    m_fallSound = "";
    const WORD nMember = nId & 0x0F00;
    // The variant digit is kept unshifted too, so it compares with 0x10 and not with 1.
    const WORD nSub = nId & 0xF0;
    LPCSTR pszName = nullptr;
    BOOL bShadow = FALSE, bPalette = FALSE;
    int nCycle = 0;
    BOOL bRandomFrame = FALSE;
    switch (nMember) {
    case FLAMES:
        pszName = "SPFLAMES";
        m_keepTint = m_brightest = 1;
        break;
    case CHUNKS:
        pszName = "SPCHUNKS";
        bShadow = bPalette = bRandomFrame = TRUE;
        nCycle = RANDOM;
        break;
    case BLOOD:
        // Variants 0x00 to 0x40 start cycles 0 to 4: id 0x0230 gives 0x30 >> 4 = 3. A higher one
        // leaves pszName null and ends up as an unknown member below.
        if (nSub <= 0x40) {
            pszName = "SPBLOOD";
            bShadow = bRandomFrame = TRUE;
            nCycle = nSub >> 4;
        }
        break;
    case SMOKE:
        pszName = "SPSMPUFF";
        bPalette = TRUE;
        nCycle = nId & 0x0F;
        m_smokeBlend = 1;
        break;
    case SKULL:
        if (nSub == 0x00 || nSub == 0x10) {
            pszName = nSub == 0 ? "SKLH" : "GLPHWRDH";
            bShadow = bRandomFrame = TRUE;
            nCycle = RANDOM;
            m_glyph = nSub == 0x10;
        }
        break;
    case CLOUD:
    case CLOUD2:
        if (nSub == 0x00 || nSub == 0x10) {
            pszName = "STNKCLDD";
            bPalette = TRUE;
            nCycle = nSub == 0 ? 1 : 0;
            m_keepTint = 1;
        }
        break;
    case GREASE:
        if (nSub == 0x00 || nSub == 0x10)
            pszName = nSub == 0 ? "GREASEH" : "GREASED";
        break;
    case WEB:
        if (nSub == 0x00 || nSub == 0x10) {
            pszName = nSub == 0 ? "WEBENTH" : "WEBENTD";
            bPalette = TRUE;
        }
        break;
    default: break;
    }
    // A missing name is the one sign of an unknown id, whether the member itself or just its
    // variant digit is not in the switch.
    m_bKnown = pszName != nullptr;
    if (!m_bKnown)
        ReportBadValue("animation member");
    else
        SetCellResRef(m_mainCell, pszName);
    if (bShadow)
        SetCellResRef(m_shadowCell, "SPSHADOW");
    if (bPalette) {
        // The effect takes the creature's colours once; later colour changes do not reach it.
        CVidBitmap* pBitmap = GetColorRangeBitmap();
        if (pColorRangeValues != nullptr && pBitmap != nullptr)
            for (WORD r = 0; r < CVidPalette::NUM_RANGES; ++r)
                m_palette.SetRange(r, pColorRangeValues[r], *pBitmap);
        m_mainCell.SetPalette(m_palette);
    }
    // The number of cycles comes from the resource named above, so the draw has to wait until
    // here. With 6 cycles the remainder gives 0 to 5; a count of 0 selects cycle 0 and avoids a
    // division by zero.
    if (nCycle == RANDOM) {
        const int nCycles = m_mainCell.GetNumberSequences(FALSE);
        nCycle = nCycles > 0 ? CrtRand() % nCycles : 0;
    }
    m_mainCell.SequenceSet((WORD)nCycle);
    SHORT nFrame = 0;
    if (bRandomFrame) {
        const int nFrames = m_mainCell.GetSequenceLength((WORD)nCycle, FALSE);
        nFrame = (SHORT)(nFrames > 0 ? CrtRand() % nFrames : 0);
    }
    m_mainCell.FrameSet(nFrame);
    // The shadow has a single cycle in use, 0, but takes the body's start frame number, since
    // IncrementFrame then advances both together.
    if (bShadow) {
        m_shadowCell.SequenceSet(0);
        m_shadowCell.FrameSet(nFrame);
        m_shadowVidCell = &m_shadowCell;
    }
    // Colour operations reach no cell: the body list holds the main cell alone.
    UseBodyCells(&m_mainCell, nullptr, Layout::Nine, Mirroring::Always);
    m_apColorCells[0] = nullptr;
    m_currentSequenceGroup = 0;
    m_maxUnmirroredDirection = 8;
    // Must follow the setting of m_bKnown, which SetDirection reads. Members other than the flames
    // keep the cycle chosen above.
    SetDirection(nDirection);
}

void CGameAnimationType0000::GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nHeight)
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    SIZE size{};
    POINT c{};
    m_currentVidCell->GetCurrentFrameSize(size, FALSE);
    m_currentVidCell->GetCurrentCenterPoint(c, FALSE);
    if (m_shadowVidCell == nullptr) {
        ptCenter = c;
        rFrame = RECT{0, 0, size.cx, size.cy};
        return;
    }
    SIZE shadowSize{};
    POINT s{};
    m_shadowVidCell->GetCurrentFrameSize(shadowSize, FALSE);
    m_shadowVidCell->GetCurrentCenterPoint(s, FALSE);
    // Lowering the main centre by nHeight raises its frame against the shadow once both centres
    // are laid on one point. For a 40x60 frame with centre (20,50), a 30x10 shadow with centre
    // (15,5) and nHeight 10, c.y becomes 60, the common centre (20,60) and the union 40x65.
    c.y += nHeight;
    ptCenter = POINT{std::max(c.x, s.x), std::max(c.y, s.y)};
    rFrame = RECT{0, 0, size.cx + ptCenter.x - c.x, size.cy + ptCenter.y - c.y};
    rFrame.right = std::max(rFrame.right, shadowSize.cx + ptCenter.x - s.x);
    rFrame.bottom = std::max(rFrame.bottom, shadowSize.cy + ptCenter.y - s.y);
    // c.y already contains nHeight, so the subtraction restores the main frame's own centre: in
    // the same example max(60 - 10, 5 + 10) = 50.
    ptCenter.y = std::max(c.y - nHeight, s.y + nHeight);
}

// The direction is stored for all members, yet only the flames choose their cycle by it.
void CGameAnimationType0000::SetDirection(WORD nDirection)
{
    // An unknown member was reported when it was built; turning it says nothing more.
    m_currentDirection = nDirection & 0x0F;
    if (m_bKnown && (m_id & 0x0F00) == FLAMES)
        SetBodyDirection(nDirection);
}

void CGameAnimationType0000::IncrementFrame()
{
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    const WORD nMember = m_id & 0x0F00;
    if (nMember == FLAMES) {
        // Lit once, the flames go over to their looping group, by the same direction rule
        // that SetDirection uses, so both address the same cycles.
        if (m_currentSequenceGroup == 0 && m_currentVidCell->IsEndOfSequence(FALSE)) {
            // The group changes before the direction is applied, so that the cycle is picked from
            // the new group. No method here sets it back to 0, so later ends of sequence go to
            // FrameAdvance.
            m_currentSequenceGroup = 1;
            SetBodyDirection(m_currentDirection);
            m_currentVidCell->FrameSet(0);
        } else {
            m_currentVidCell->FrameAdvance();
        }
        return;
    }
    m_currentVidCell->FrameAdvance();
    // The range also takes in SMOKE, which has no shadow, hence the null test.
    if (nMember >= CHUNKS && nMember <= SKULL && m_shadowVidCell != nullptr)
        m_shadowVidCell->FrameAdvance();
}

BYTE CGameAnimationType0000::SmokeTranslucency(BYTE nTransVal)
{
    // A value of 0 gives 128 and 127 gives 191. At 255 the sum is 256, which would wrap to 0 in a
    // BYTE without the cap.
    return (BYTE)std::min(255, 128 + nTransVal * 128 / 255);
}

int CGameAnimationType0000::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                                   const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                                   const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                                   BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    const POINT pt{ptPos.x, ptPos.y + nHeightOffset};
    const BOOL bShadow = m_shadowVidCell != nullptr;
    if (IsMirrored())
        dwFlags |= CVIDCELL_MIRROR_X;
    if (m_glyph)
        dwFlags |= CVIDCELL_BLENDBRIGHT;
    if (m_brightest)
        dwFlags |= CVIDCELL_BRIGHTEST;
    // Drawing that blends with what lies behind starts from a copy of the background. The test
    // reads dwFlags and not m_brightest, so the flag counts when the caller passes it too; it must
    // therefore stay below the line that sets it.
    if (bShadow || m_smokeBlend || nTransVal != 0 || (dwFlags & CVIDCELL_BRIGHTEST))
        dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK;
    else
        dwFlags |= CVIDCELL_FXPREP_CLEARFILL | 0x1;
    if (bShadow)
        dwFlags |= CVIDIMG_SHADOW;
    if (m_smokeBlend || nTransVal != 0)
        dwFlags |= CVIDIMG_TRANSLUCENT;
    pOrvanith->FXPrep(rFx, dwFlags, nSurface, pt, ptReference);
    if (!pOrvanith->FXLock(rFx, dwFlags))
        return 0;
    if (!m_keepTint)
        m_currentVidCell->SetTintColor(rgbTint);
    // Drawn first so that the body covers it. Subtracting the height cancels the one in pt: with
    // ptPos.y 300 and an offset of -20 the body stands at 280, while the shadow, 20 lower, remains
    // at 300.
    if (bShadow)
        pOrvanith->FXRender(m_shadowVidCell, ptReference.x, ptReference.y - nHeightOffset, dwFlags, 0);
    const int nValue = m_smokeBlend ? SmokeTranslucency(nTransVal) : nTransVal;
    pOrvanith->FXRender(m_currentVidCell, ptReference.x, ptReference.y, dwFlags, nValue);
    pOrvanith->FXRenderClippingPolys(pt.x, pt.y, 0, ptReference, rClip, bAlternateFill, dwFlags);
    return FinishRender(pOrvanith, nSurface, rFx, pt, ptReference, bOutline, dwFlags, dwFlags);
}

/*
 * Draws one slot picture in layers: the icon first, then the count and second number over it. The
 * marks over an item are a separate pass, for which GetCovers picks the cell name and RenderCover
 * draws it translucent. Each pass locks the mode's back surface for the clip, draws in coordinates
 * counted from the clip's corner and unlocks before it returns. Cells are built on the stack for
 * each call, so nothing is kept between draws.
 */
#include "Tarsen/ui/CIcon.h"

#include <cstdio>

#include "platform/Rect.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidImage.h"
#include "sarnic/video/CVidMode.h"

namespace {

const char* const CICON_DIGITS = "NUMBER";
constexpr WORD CICON_SEQUENCE = 1;

// One frame of the cell at (x, y) of the lock (its centre there), reported when it fails.
void DrawFrame(CVidMode* pMode, CVidCell& cell, WORD nSequence, SHORT nFrame, LONG x, LONG y, const RECT& rClip,
               DWORD dwFlags)
{
    // Sequence and frame are chosen before the palette is realized and the cell drawn, since both
    // work on the cell's current frame.
    cell.SequenceSet(nSequence);
    cell.FrameSet(nFrame);
    BOOL bResult = FALSE;
    // Demand and Release are a pair: Release runs only after Demand gave data. bResult stays FALSE
    // otherwise, so missing data is reported like a failed draw.
    if (cell.m_cResCell.Demand() != nullptr) {
        cell.RealizePalette(CVIDPALETTE_KEEP_KEY | dwFlags);
        bResult = pMode->RenderCell(&cell, x, y, rClip, TRUE, dwFlags);
        cell.m_cResCell.Release();
    }
    if (!bResult)
        SnReport(__LINE__, __FILE__, "bResult");
}

} // namespace

void CIcon::RenderIcon(const POINT* pPosition, const SIZE* pSlot, const RECT* pClip, const CResRef* pIcon,
                       BOOL bDoubleSize, BYTE nFlags, WORD nCount, BOOL bShowZeroCount, WORD nSecond,
                       BOOL bShowZeroSecond, COLORREF rgbTint)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || pIcon == nullptr || pIcon->IsEmpty() || pPosition == nullptr || pSlot == nullptr ||
        pClip == nullptr)
        return;
    CVidCell icon(*pIcon, bDoubleSize);
    if (icon.m_cResCell.GetRes() == nullptr)
        return;
    const LONG k = bDoubleSize ? 2 : 1;
    // A slot larger than the icon centres it: a slot 42 wide moves x by (42 - 32) / 2 = 5, and one
    // 84 wide doubled by (84 - 64) / 2 = 10. A smaller slot leaves the position alone.
    LONG x = pPosition->x, y = pPosition->y;
    if (pSlot->cx > SIZE_PIXELS * k)
        x += (pSlot->cx - SIZE_PIXELS * k) / 2;
    if (pSlot->cy > SIZE_PIXELS * k)
        y += (pSlot->cy - SIZE_PIXELS * k) / 2;
    DWORD dwFlags = 0;
    // One look wins: greyed before marked, and both before the caller's tint. An rgbTint of 0
    // means no tint, so black cannot be asked for.
    if (nFlags & CICON_GREYED) {
        icon.SetTintColor(GREY_TINT);
        dwFlags = CVIDPALETTE_TINT;
    } else if (nFlags & CICON_MARKED) {
        icon.SetTintColor(GREY_TINT);
        dwFlags = CVIDPALETTE_TINT | CVIDPALETTE_GREY;
    } else if (rgbTint != 0) {
        icon.SetTintColor(rgbTint);
        dwFlags = CVIDPALETTE_TINT;
    }
    // The lock is taken after the last check that can return, so each path below reaches the
    // unlock. A failed frame is only reported and the rest is still drawn.
    if (!pMode->LockBackSurface(*pClip))
        return;
    // Positions inside the lock count from the clip's corner.
    const RECT rLockClip{0, 0, pClip->right - pClip->left, pClip->bottom - pClip->top};
    x -= pClip->left;
    y -= pClip->top;
    DrawFrame(pMode, icon, CICON_SEQUENCE, 0, x, y, rLockClip, dwFlags);
    CVidCell digits(CResRef(CICON_DIGITS), bDoubleSize);
    if (nCount > 0 || bShowZeroCount) {
        // Last digit first, right to left; a count of 0 is one digit.
        LONG nDigitX = x + COUNT_OFFSET * k;
        WORD n = nCount;
        // A count of 12 puts the 2 at x + 25 and the 1 at x + 20; doubled, at x + 50 and x + 40.
        do {
            DrawFrame(pMode, digits, 0, (SHORT)(n % 10), nDigitX, y + COUNT_OFFSET * k, rLockClip, 0);
            n /= 10;
            nDigitX -= DIGIT_SPACING * k;
        } while (n > 0);
    }
    if (nSecond > 0 || bShowZeroSecond) {
        // A WORD has at most five digits, so 65535 and its terminator fit in the eight bytes. This
        // number runs left to right, first digit first.
        char szSecond[8];
        snprintf(szSecond, sizeof(szSecond), "%d", (int)nSecond);
        LONG nDigitX = x + SECOND_OFFSET * k;
        for (const char* p = szSecond; *p != '\0'; ++p, nDigitX += DIGIT_SPACING * k)
            DrawFrame(pMode, digits, 0, (SHORT)(*p - '0'), nDigitX, y + SECOND_OFFSET, rLockClip, 0);
    }
    pMode->UnlockBackSurface();
}

void CIcon::RenderCover(const POINT* pPosition, const RECT* pClip, const CResRef& cover, BOOL bDoubleSize)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || pPosition == nullptr || pClip == nullptr || cover.IsEmpty())
        return;
    RenderCoverIn(pMode, *pPosition, *pClip, cover, bDoubleSize);
}

void CIcon::RenderCoverIn(CVidMode* pMode, const POINT& pt, const RECT& rClip, const CResRef& cover, BOOL bDoubleSize)
{
    if (IsRectEmpty(&rClip))
        return;
    CVidCell cell(cover, bDoubleSize);
    // The lock is tried last, so a cell without a resource returns with no lock held.
    if (cell.m_cResCell.GetRes() == nullptr || !pMode->LockBackSurface(rClip))
        return;
    cell.SequenceSet(0);
    cell.FrameSet(0);
    if (cell.m_cResCell.Demand() != nullptr) {
        POINT ptCenter{};
        SIZE size{};
        // The position names the cover's corner, but the effect draw places a cell by its centre
        // point, which is therefore added below.
        cell.GetCurrentCenterPoint(ptCenter, TRUE);
        cell.GetCurrentFrameSize(size, TRUE);
        const LONG x = pt.x - rClip.left, y = pt.y - rClip.top;
        // The effect draw has no clip of its own: a cover only partly in the clip waits for a whole draw.
        if (x >= 0 && y >= 0 && x + size.cx <= rClip.right - rClip.left && y + size.cy <= rClip.bottom - rClip.top) {
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            pMode->RenderCellEffect(&cell, x + ptCenter.x, y + ptCenter.y, CVIDIMG_TRANSLUCENT, COVER_TRANSLUCENCY);
        }
        cell.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
}

void CIcon::GetCovers(BOOL bIdentified, BOOL bUsable, BYTE nRestriction, BOOL bMagic, CResRef& cover, BOOL& bMark)
{
    // The first rule that matches decides: an unidentified item gets its cover whatever its
    // usability or restriction. A usable item with a restriction other than 0 or 2 gets an empty
    // name, for which RenderCover draws nothing.
    cover = CResRef();
    if (!bIdentified)
        cover = CResRef("STORTIN2");
    else if (!bUsable)
        cover = CResRef("STORTINT");
    else if (nRestriction == 0)
        cover = CResRef("STORTINT");
    else if (nRestriction == 2)
        cover = CResRef("STORTIN4");
    // The magic mark waits for identification, so an unidentified item does not give its magic
    // away.
    bMark = bIdentified && bMagic;
}

/*
 * Plain rectangle arithmetic on the caller's RECT structures, with no state kept between calls.
 * The functions that write answer FALSE for a null pointer and then leave the destination alone.
 * IsRectEmpty is the test that intersection and union build on, and both finish reading their
 * operands before they store, so the destination may be one of them.
 */
#include "platform/Rect.h"

BOOL SetRect(RECT* pRect, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pRect == nullptr)
        return FALSE;
    pRect->left = nLeft;
    pRect->top = nTop;
    pRect->right = nRight;
    pRect->bottom = nBottom;
    return TRUE;
}

BOOL SetRectEmpty(RECT* pRect)
{
    return SetRect(pRect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* pDest, const RECT* pSource)
{
    if (pDest == nullptr || pSource == nullptr)
        return FALSE;
    *pDest = *pSource;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* pRect)
{
    // Null counts as empty here, while EqualRect and PtInRect answer FALSE for it.
    return pRect == nullptr || pRect->right <= pRect->left || pRect->bottom <= pRect->top;
}

BOOL EqualRect(const RECT* pA, const RECT* pB)
{
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    return pA->left == pB->left && pA->top == pB->top && pA->right == pB->right && pA->bottom == pB->bottom;
}

BOOL PtInRect(const RECT* pRect, POINT pt)
{
    if (pRect == nullptr)
        return FALSE;
    return pt.x >= pRect->left && pt.x < pRect->right && pt.y >= pRect->top && pt.y < pRect->bottom;
}

BOOL IntersectRect(RECT* pDest, const RECT* pA, const RECT* pB)
{
    if (pDest == nullptr || pA == nullptr || pB == nullptr)
        return FALSE;
    RECT r;
    r.left = pA->left > pB->left ? pA->left : pB->left;
    r.top = pA->top > pB->top ? pA->top : pB->top;
    r.right = pA->right < pB->right ? pA->right : pB->right;
    r.bottom = pA->bottom < pB->bottom ? pA->bottom : pB->bottom;
    // Spans 0..10 and 10..20 overlap from 10 to 10, which is empty, so rectangles that merely
    // touch do not intersect.
    if (IsRectEmpty(pA) || IsRectEmpty(pB) || IsRectEmpty(&r)) {
        SetRectEmpty(pDest);
        return FALSE;
    }
    *pDest = r;
    return TRUE;
}

BOOL UnionRect(RECT* pDest, const RECT* pA, const RECT* pB)
{
    if (pDest == nullptr || pA == nullptr || pB == nullptr)
        return FALSE;
    BOOL bEmptyA = IsRectEmpty(pA);
    BOOL bEmptyB = IsRectEmpty(pB);
    if (bEmptyA && bEmptyB) {
        SetRectEmpty(pDest);
        return FALSE;
    }
    // An empty operand still has coordinates; letting them into the minimum and maximum would
    // stretch the result.
    if (bEmptyA) {
        *pDest = *pB;
        return TRUE;
    }
    if (bEmptyB) {
        *pDest = *pA;
        return TRUE;
    }
    RECT r;
    r.left = pA->left < pB->left ? pA->left : pB->left;
    r.top = pA->top < pB->top ? pA->top : pB->top;
    r.right = pA->right > pB->right ? pA->right : pB->right;
    r.bottom = pA->bottom > pB->bottom ? pA->bottom : pB->bottom;
    *pDest = r;
    return TRUE;
}

BOOL OffsetRect(RECT* pRect, int dx, int dy)
{
    if (pRect == nullptr)
        return FALSE;
    pRect->left += dx;
    pRect->right += dx;
    pRect->top += dy;
    pRect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* pRect, int dx, int dy)
{
    if (pRect == nullptr)
        return FALSE;
    // Both sides move, so the width grows by 2 * dx: 10..20 with dx 3 becomes 7..23. Negative
    // amounts shrink it.
    pRect->left -= dx;
    pRect->right += dx;
    pRect->top -= dy;
    pRect->bottom += dy;
    return TRUE;
}

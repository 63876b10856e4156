// Rect.h — rectangle helpers with Windows semantics: right and bottom are exclusive,
// a rectangle with right <= left or bottom <= top is empty.
#pragma once
#include "platform/WinTypes.h"

BOOL SetRect(RECT* pRect, int nLeft, int nTop, int nRight, int nBottom);
BOOL SetRectEmpty(RECT* pRect);
BOOL CopyRect(RECT* pDest, const RECT* pSource);
BOOL IsRectEmpty(const RECT* pRect);
BOOL EqualRect(const RECT* pA, const RECT* pB);
// TRUE when left <= x < right and top <= y < bottom.
BOOL PtInRect(const RECT* pRect, POINT pt);
// The overlap of both; empty (all zero) and FALSE when they do not overlap.
BOOL IntersectRect(RECT* pDest, const RECT* pA, const RECT* pB);
// The smallest rectangle holding both; an empty operand is ignored; FALSE when both are empty.
BOOL UnionRect(RECT* pDest, const RECT* pA, const RECT* pB);
BOOL OffsetRect(RECT* pRect, int dx, int dy);
BOOL InflateRect(RECT* pRect, int dx, int dy);

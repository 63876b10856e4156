/*
 * Computes, in integers only, the step bytes that arcs are drawn from and the part of a line
 * inside a rectangle. It touches no pixels and keeps no state.
 */
#include "sarnic/video/CVidDrawWalk.h"

#include <cstdint>

int CVidDrawWalk::ArcSteps(int a, int b, BYTE* pSteps)
{
    // 64-bit terms: the squares of large axes overflow 32 bits long before the arcs stop
    // fitting any surface.
    const int64_t a2 = (int64_t)a * a;
    const int64_t b2 = (int64_t)b * b;
    int64_t d = (a2 >> 2) - a2 * b;
    int64_t e = 2 * a2 * b;
    int64_t s = 0;
    int nSteps = 0;
    // s is 2 * b2 per step taken, e is 2 * a2 per unit of cross distance left; they meet where the
    // slope reaches 45 degrees. For a = b = 2 the bytes are 0, 1.
    do {
        d += b2 + s;
        BYTE nStep = 0;
        if (d >= 0) {
            e -= 2 * a2;
            d -= e;
            nStep = 1;
        }
        if (pSteps != nullptr)
            pSteps[nSteps] = nStep;
        s += 2 * b2;
        nSteps++;
    } while (s < e);
    return nSteps;
}

BOOL CVidDrawWalk::ClipLine(int& x1, int& y1, int& x2, int& y2, const RECT& rClip)
{
    enum { CLIP_LEFT = 1, CLIP_RIGHT = 2, CLIP_BOTTOM = 4, CLIP_TOP = 8 };
    auto Code = [&](int x, int y) {
        int nCode = 0;
        if (y < rClip.top)
            nCode = CLIP_TOP;
        else if (y > rClip.bottom)
            nCode = CLIP_BOTTOM;
        if (x > rClip.right)
            nCode |= CLIP_RIGHT;
        else if (x < rClip.left)
            nCode |= CLIP_LEFT;
        return nCode;
    };
    int nCode1 = Code(x1, y1);
    int nCode2 = Code(x2, y2);
    for (;;) {
        if ((nCode1 | nCode2) == 0)
            return TRUE;
        // An end may already have been moved by now, so the caller's coordinates can change even
        // when the answer is FALSE.
        if (nCode1 & nCode2)
            return FALSE;
        const int nCode = nCode1 != 0 ? nCode1 : nCode2;
        // Products before the division, in 64 bits, truncating towards zero.
        int64_t x, y;
        if (nCode & (CLIP_TOP | CLIP_BOTTOM)) {
            y = (nCode & CLIP_TOP) ? rClip.top : rClip.bottom;
            // The divisor is not zero: the other end is not beyond this same edge, or the test
            // above would have returned.
            x = x1 + ((int64_t)x2 - x1) * (y - y1) / ((int64_t)y2 - y1);
        } else {
            x = (nCode & CLIP_RIGHT) ? rClip.right : rClip.left;
            // From (0, 0) to (10, 5) with left = 4, y becomes 0 + 5 * 4 / 10 = 2.
            y = y1 + ((int64_t)y2 - y1) * (x - x1) / ((int64_t)x2 - x1);
        }
        if (nCode == nCode1) {
            x1 = (int)x;
            y1 = (int)y;
            nCode1 = Code(x1, y1);
        } else {
            x2 = (int)x;
            y2 = (int)y;
            nCode2 = Code(x2, y2);
        }
    }
}

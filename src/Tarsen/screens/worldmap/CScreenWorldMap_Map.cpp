// The map control's work, held by the screen: scrolling, hit testing, pressing and dragging,
// and drawing. Map coordinates are pixels of the map picture; control coordinates start at the
// control's top-left corner, and the map point under a control point is that point plus the
// scroll position. The area rectangles are computed once per opening; drawing visits only the
// areas whose rectangles meet the dirty rectangle.
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

// Turns pointer events into scrolling or a chosen area, and draws the result. A press records the
// point and the scroll position and may take an area; moves then scroll the map unless an area is
// being chosen, and the release stores the choice. Entries of m_aAreaRects have the same index as
// the world map's areas, so one number serves hit testing, invalidating and drawing. Functions
// here that read those rectangles take m_critSect first, and some do so while a caller already
// holds it, so the lock must let its owner enter again.
constexpr WORD MAP_GREY_SEQUENCE = 23;
constexpr DWORD MAP_FLAG_BLACK_NAME = 0x8;
constexpr DWORD MAP_COLOR_GREY = 0xAAAAAA;
constexpr DWORD MAP_COLOR_BLACK = 0x000000;
constexpr DWORD MAP_COLOR_REACHABLE = 0x5ADCFF;
constexpr DWORD MAP_COLOR_PRESSED = 0xFFFFFF;
// RenderMap puts the name font into this colour at the start of a pass, before any area picks its
// own.
constexpr DWORD MAP_COLOR_FIRST = 0xFAFAFA;
constexpr LONG MAP_DRAG_X = 5; // a drag starts beyond these offsets
constexpr LONG MAP_DRAG_Y = 4;
// Looked up for the party marker when the current area has a name but is not on this map.
constexpr LPCSTR MAP_FALLBACK_AREA = "AR2626";

// The right and bottom edges are outside, so two rectangles that share an edge never both claim a
// point on it.
BOOL InRect(const RECT& r, const POINT& pt)
{
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// The rectangle is taken by value, so moving it leaves the caller's own, such as an entry of
// m_aAreaRects, untouched.
RECT Offset(RECT r, LONG dx, LONG dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

} // namespace

// Clamps the wanted position to the map before storing it, so callers may pass any value, negative
// ones included. With no world map the size stays 0 and the position falls back to 0, 0.
void CScreenWorldMap::SetScrollPosition(POINT pt)
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    LONG nMapWidth = 0;
    LONG nMapHeight = 0;
    if (pWorldMap != nullptr)
        pWorldMap->GetMapSize(nMap, nMapWidth, nMapHeight);
    const LONG nWidth = m_pMapControl != nullptr ? m_pMapControl->m_nWidth : 0;
    const LONG nHeight = m_pMapControl != nullptr ? m_pMapControl->m_nHeight : 0;
    // The last column and row can be reached: the view may end at the map's edge.
    const LONG nMaxX = std::max<LONG>(nMapWidth - nWidth, 0);
    // A map 1000 pixels high in a control of 600 scrolls from 0 to 400. A map smaller than the
    // control would give a negative limit; the max keeps it at 0, since std::clamp needs its lower
    // bound not to exceed the upper.
    const LONG nMaxY = std::max<LONG>(nMapHeight - nHeight, 0);
    const POINT ptClamped{std::clamp<LONG>(pt.x, 0, nMaxX), std::clamp<LONG>(pt.y, 0, nMaxY)};
    // Dragging against the map's edge ends here, with no redraw and with the hover count left
    // running.
    if (ptClamped.x == m_ptScroll.x && ptClamped.y == m_ptScroll.y)
        return;
    m_ptScroll = ptClamped;
    if (m_pMapControl != nullptr)
        m_pMapControl->Invalidate();
    // Another part of the map now lies under the pointer, so the hover count starts again.
    m_nHoverTicks = 0;
}

// Returns the index of the first reachable area whose rectangle holds the point, or -1. Where
// rectangles overlap, the lower index wins. The rectangles include the caption, so a hit on the
// name counts as well as one on the icon.
LONG CScreenWorldMap::GetAreaAt(POINT ptControl)
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (pWorldMap == nullptr)
        return -1;
    const POINT ptMap{ptControl.x + m_ptScroll.x, ptControl.y + m_ptScroll.y};
    CCriticalSectionGuard guard(m_critSect);
    for (size_t i = 0; i < m_aAreaRects.size(); ++i)
        if (InRect(m_aAreaRects[i], ptMap) && pWorldMap->IsArea(nMap, (DWORD)i) &&
            (pWorldMap->GetArea(nMap, (DWORD)i).m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE) != 0)
            return (LONG)i;
    return -1;
}

// Accepts -1 or an index past the end and does nothing, so OnMapLButtonUp can pass m_nPressedArea
// without a test.
void CScreenWorldMap::InvalidateArea(LONG nArea)
{
    CCriticalSectionGuard guard(m_critSect);
    if (nArea < 0 || (size_t)nArea >= m_aAreaRects.size() || m_pMapControl == nullptr || m_pMainPanel == nullptr)
        return;
    // Goes from map to panel coordinates: with the control at 20 and a scroll of 100, a left edge
    // of 300 becomes 220.
    RECT r = Offset(m_aAreaRects[(size_t)nArea], m_pMapControl->m_nX - m_ptScroll.x, m_pMapControl->m_nY - m_ptScroll.y);
    const RECT rControl{m_pMapControl->m_nX, m_pMapControl->m_nY, m_pMapControl->m_nX + m_pMapControl->m_nWidth,
                        m_pMapControl->m_nY + m_pMapControl->m_nHeight};
    RECT rClipped;
    // An area scrolled partly out of view must not dirty the panel around the control, and one
    // wholly out of view dirties nothing.
    if (IntersectRect(&rClipped, &r, &rControl))
        m_pMainPanel->InvalidateRect(&rClipped);
}

// Builds the rectangle in map coordinates from frame 0 of the icon, the same frame RenderMap
// draws, and then enlarges it to take in the caption.
RECT CScreenWorldMap::GetAreaRect(CWorldMap& worldMap, DWORD nMap, DWORD nArea)
{
    const CWorldMapArea& area = worldMap.GetArea(nMap, nArea);
    LONG x = 0;
    LONG y = 0;
    CWorldMap::GetAreaPosition(area, x, y);
    POINT ptCenter{0, 0};
    SIZE size{0, 0};
    m_cIcons.GetFrameCenterPoint((SHORT)area.m_nIconSequence, 0, ptCenter, FALSE);
    m_cIcons.GetFrameSize((SHORT)area.m_nIconSequence, 0, size, FALSE);
    // The area's position is where the frame's centre point goes: position 200, centre 16 and
    // width 32 give 184 to 216.
    RECT r{x - ptCenter.x, y - ptCenter.y, x - ptCenter.x + size.cx, y - ptCenter.y + size.cy};
    if (area.m_nCaption != 0xFFFFFFFF) {
        const LONG nTextWidth = m_cNameFont.GetStringLength(FetchString(area.m_nCaption), FALSE);
        // Half the excess goes to each side, and the extra 1 makes up for the halving of an odd
        // excess. Text of 61 over an icon of 32 gives 29 / 2 + 1 = 15, so 184 to 216 becomes 169
        // to 231, wide enough for the text.
        const LONG nGrow = std::max<LONG>(nTextWidth - size.cx, 0) / 2 + 1;
        r.left -= nGrow;
        r.right += nGrow;
        // The rectangle grows downwards only, because the name is drawn along its bottom edge,
        // below the icon.
        r.bottom += m_cNameFont.GetFontHeight(FALSE) + 11;
    }
    return r;
}

// Gives the marker's place in map coordinates: halfway along the current link if there is one,
// otherwise at the current area. The result is 0, 0 when neither can be found.
POINT CScreenWorldMap::GetPartyMarkerPosition()
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (pWorldMap == nullptr)
        return POINT{0, 0};
    if (m_nCurrentLink >= 0 && (DWORD)m_nCurrentLink < pWorldMap->GetMap(nMap).m_nLinks) {
        const DWORD nSource = pWorldMap->FindAreaOfLink(nMap, (DWORD)m_nCurrentLink);
        const DWORD nDestination = pWorldMap->GetLink(nMap, (DWORD)m_nCurrentLink).m_nDestArea;
        // A link whose source or destination cannot be resolved is passed over, and the current
        // area decides instead.
        if (nSource != CWORLDMAP_NO_INDEX && pWorldMap->IsArea(nMap, nDestination)) {
            LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            CWorldMap::GetAreaPosition(pWorldMap->GetArea(nMap, nSource), x1, y1);
            CWorldMap::GetAreaPosition(pWorldMap->GetArea(nMap, nDestination), x2, y2);
            // Areas at 100, 40 and 300, 80 put the marker at 200, 60.
            return POINT{(x1 + x2) / 2, (y1 + y2) / 2};
        }
    }
    if (m_cCurrentArea.IsEmpty())
        return POINT{0, 0};
    DWORD nArea = 0;
    // The fallback is tried only after the named area fails; an empty name has already returned
    // above.
    if (!pWorldMap->FindArea(nMap, m_cCurrentArea, nArea) && !pWorldMap->FindArea(nMap, CResRef(MAP_FALLBACK_AREA), nArea))
        return POINT{0, 0};
    CCriticalSectionGuard guard(m_critSect);
    // The area may exist in the world map while its rectangle has not been computed, so the index
    // is checked against the array too.
    if (nArea >= m_aAreaRects.size())
        return POINT{0, 0};
    const RECT& r = m_aAreaRects[nArea];
    return POINT{(r.left + r.right) / 2, r.top};
}

// Moves a colour back and forth between itself and a dark tone whose low byte is 191 and whose
// other two bytes are 0. A full cycle takes 16 updates.
DWORD CScreenWorldMap::PulseColor(DWORD rgb, DWORD nUpdateCount)
{
    const int s = (int)((nUpdateCount / 2) % 8);
    // As s runs from 0 to 7, d runs 3, 2, 1, 0, 0, 1, 2, 3. An update count of 6 gives s = 3 and d
    // = 0, the unchanged colour.
    const int d = s < 4 ? 3 - s : s - 4;
    const int b0 = (int)(rgb & 0xFF);
    const int b1 = (int)((rgb >> 8) & 0xFF);
    const int b2 = (int)((rgb >> 16) & 0xFF);
    // The result lies between b0 and 191, so it still fits its byte when the three are joined. For
    // 0x5ADCFF at d = 3, 255 becomes 191 and the other bytes 0, which gives 0x0000BF.
    const int n0 = b0 + ((191 - b0) * d) / 3;
    const int n1 = b1 - (b1 * d) / 3;
    const int n2 = b2 - (b2 * d) / 3;
    return (DWORD)n0 | ((DWORD)n1 << 8) | ((DWORD)n2 << 16);
}

DWORD CScreenWorldMap::GetPulseColor(DWORD rgb) const
{
    return PulseColor(rgb, g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_nUpdateCount.load() : 0);
}

// The point is in panel coordinates, like the control's own position. The press and scroll
// positions are stored before any early return, because dragging must work even where no area can
// be chosen.
void CScreenWorldMap::OnMapLButtonDown(POINT pt)
{
    m_ptPress = pt;
    m_ptScrollAtPress = m_ptScroll;
    m_bButtonDown = 1;
    m_bDragging = 0;
    m_bPressedOver = 0;
    if (m_nMode != CSCREENWORLDMAP_MODE_TRAVEL || !m_bCanChoose || m_bRequestPending || m_pMapControl == nullptr)
        return;
    m_nPressedArea = -1;
    const CUIControlBase& control = *m_pMapControl;
    if (pt.x < control.m_nX || pt.y < control.m_nY || pt.x > control.m_nX + control.m_nWidth ||
        pt.y > control.m_nY + control.m_nHeight)
        return;
    const LONG nArea = GetAreaAt(POINT{pt.x - control.m_nX, pt.y - control.m_nY});
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (nArea == -1 || pWorldMap == nullptr)
        return;
    const DWORD dwFlags = pWorldMap->GetArea(nMap, (DWORD)nArea).m_dwFlags;
    // GetAreaAt tests only the reachable flag, so an area that is reachable but not visible is
    // turned away here.
    if ((dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE) == 0 || (dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE) == 0)
        return;
    m_nPressedArea = nArea;
    m_bPressedOver = 1;
    // Has the area drawn again, now with its name in the pressed colour.
    InvalidateArea(nArea);
}

// A choice counts only if the button is released over the area it was pressed on; sliding off
// before the release cancels it. The press state is cleared in either case.
void CScreenWorldMap::OnMapLButtonUp(POINT pt)
{
    if (m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && m_bCanChoose && !m_bRequestPending && m_nPressedArea != -1 &&
        m_pMapControl != nullptr) {
        const CUIControlBase& control = *m_pMapControl;
        const BOOL bInside = pt.x >= control.m_nX && pt.y >= control.m_nY && pt.x <= control.m_nX + control.m_nWidth &&
                             pt.y <= control.m_nY + control.m_nHeight;
        const LONG nArea = bInside ? GetAreaAt(POINT{pt.x - control.m_nX, pt.y - control.m_nY}) : -1;
        // The journey loads areas and moves the party: the update thread makes it, at its
        // next tick.
        if (nArea == m_nPressedArea)
            m_nChosenArea = nArea;
    }
    // This has to come before the reset below, which loses the index of the area to redraw.
    InvalidateArea(m_nPressedArea);
    m_nPressedArea = -1;
    m_bPressedOver = 0;
    m_bButtonDown = 0;
    m_bDragging = 0;
}

void CScreenWorldMap::OnMapMouseMove(POINT pt)
{
    if (!m_bButtonDown)
        return;
    // A press that took an area is a choice in progress, so moving the pointer does not scroll the
    // map.
    if (m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && m_bCanChoose && !m_bRequestPending && m_nPressedArea != -1)
        return;
    // Offsets are measured from the press and not from the last move, so no error builds up over
    // many small moves.
    const LONG dx = pt.x - m_ptPress.x;
    const LONG dy = pt.y - m_ptPress.y;
    // An offset of 5 across is still a click and 6 starts a drag. Once started, the drag goes on
    // even if the pointer comes back near the press point.
    if (dx < -MAP_DRAG_X || dx > MAP_DRAG_X || dy < -MAP_DRAG_Y || dy > MAP_DRAG_Y)
        m_bDragging = 1;
    // Subtracting makes the map follow the pointer: a scroll of 200 at the press and a move of 30
    // to the right give 170.
    if (m_bDragging)
        SetScrollPosition(POINT{m_ptScrollAtPress.x - dx, m_ptScrollAtPress.y - dy});
}

// The dirty rectangle is in control coordinates. FALSE means that something needed was missing or
// the surface could not be locked; a dirty rectangle outside the control is nothing to draw and
// returns TRUE. The lock is held throughout, so the rectangles and the indices into them stay
// matched during the pass.
BOOL CScreenWorldMap::RenderMap(const RECT& rDirty)
{
    CCriticalSectionGuard guard(m_critSect);
    if (m_aAreaRects.empty() || m_pMapControl == nullptr)
        return FALSE;
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pWorldMap == nullptr || pMode == nullptr)
        return FALSE;
    RECT rControl;
    m_pMapControl->GetScreenRect(rControl);
    const POINT ptOrigin{rControl.left, rControl.top};
    RECT rClip;
    const RECT rScreenDirty = Offset(rDirty, ptOrigin.x, ptOrigin.y);
    if (!IntersectRect(&rClip, &rControl, &rScreenDirty))
        return TRUE;
    LONG nMapWidth = 0, nMapHeight = 0;
    pWorldMap->GetMapSize(nMap, nMapWidth, nMapHeight);
    const RECT rMapDirty = Offset(rDirty, m_ptScroll.x, m_ptScroll.y);
    const RECT rMapAll{0, 0, nMapWidth, nMapHeight};
    RECT rSource;
    // The picture goes first, as the ground under the icons, and is drawn before the back surface
    // is locked. It therefore takes screen coordinates, unlike the drawing after the lock. The
    // source is cut to the map's size, since the control may be larger than the map.
    if (IntersectRect(&rSource, &rMapDirty, &rMapAll))
        m_cMosaic.Render((int)CVIDORV_SURFACE_BACK, ptOrigin.x - m_ptScroll.x, ptOrigin.y - m_ptScroll.y, rSource,
                         rClip, 0, FALSE);
    // From here to UnlockBackSurface there is no return; an early exit added between them would
    // have to unlock first.
    if (!pMode->LockBackSurface(rClip))
        return FALSE;
    // Drawing is relative to the lock: map point p lands at p - scroll + origin - lock corner.
    const LONG dx = ptOrigin.x - m_ptScroll.x - rClip.left;
    // The same sum applies on both axes: with origin 20, scroll 100 and lock corner 50 the offset
    // is -130, so map point 200 lands at 70 in the locked part, which is 120 on the screen.
    const LONG dy = ptOrigin.y - m_ptScroll.y - rClip.top;
    const RECT rLockClip{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
    // m_nFontColor remembers what the font was last set to, so SetColor runs only when the colour
    // changes.
    if (m_nFontColor != MAP_COLOR_FIRST) {
        m_nFontColor = MAP_COLOR_FIRST;
        m_cNameFont.SetColor(m_nFontColor, 0, TRUE);
    }
    const BOOL bChoosing = m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && m_bCanChoose && !m_bRequestPending && !m_bDragging;
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    for (size_t i = 0; i < m_aAreaRects.size() && pWorldMap->IsArea(nMap, (DWORD)i); ++i) {
        const CWorldMapArea& area = pWorldMap->GetArea(nMap, (DWORD)i);
        RECT rMeet;
        if ((area.m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE) == 0 || !IntersectRect(&rMeet, &m_aAreaRects[i], &rMapDirty))
            continue;
        // The first match wins: the grey icon sequence beats the black name flag, and that beats
        // the reachable colour.
        DWORD rgb = area.m_nIconSequence == MAP_GREY_SEQUENCE          ? MAP_COLOR_GREY
                    : (area.m_dwFlags & MAP_FLAG_BLACK_NAME)           ? MAP_COLOR_BLACK
                    : (area.m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE) ? MAP_COLOR_REACHABLE
                                                                       : CSCREENWORLDMAP_NAME_COLOR;
        // The pressed colour comes before the pulse, and the highlighted area pulses only while no
        // area is pressed.
        if (bChoosing && (LONG)i == m_nPressedArea && m_bPressedOver)
            rgb = MAP_COLOR_PRESSED;
        else if (bChoosing && (LONG)i == m_nHighlightArea && m_nPressedArea == -1)
            rgb = GetPulseColor(rgb);
        LONG x = 0, y = 0;
        CWorldMap::GetAreaPosition(area, x, y);
        // Sequence and frame are set on the one shared icon cell, so they must be set again for
        // each area before it is drawn.
        m_cIcons.SequenceSet(area.m_nIconSequence);
        m_cIcons.FrameSet(0);
        m_cIcons.RealizePalette(CVIDPALETTE_KEEP_KEY);
        pMode->RenderCell(&m_cIcons, x + dx, y + dy, rLockClip, FALSE, 0);
        if (rgb != m_nFontColor) {
            m_nFontColor = rgb;
            m_cNameFont.SetColor(rgb, 0, TRUE);
        }
        if (area.m_nCaption != 0xFFFFFFFF) {
            const CString sName = FetchString(area.m_nCaption);
            const RECT& r = m_aAreaRects[i];
            const LONG nTextWidth = m_cNameFont.GetStringLength(sName, FALSE);
            LONG nFontHeight = m_cNameFont.GetFontHeight(FALSE);
            if (bDouble)
                nFontHeight /= 2;
            // Centres the name in the rectangle: from 169 to 231 with text of 61, the spare 1
            // halves to 0 and the text starts at 169.
            const LONG nLeft = r.left + (r.right - r.left - nTextWidth) / 2;
            const LONG nTop = r.bottom - nFontHeight;
            pMode->TextOut(&m_cNameFont, sName, nLeft + dx, nTop + nFontHeight + dy, rLockClip, 0, FALSE);
        }
    }
    // The marker comes last so that it lies over icons and names. The call enters m_critSect a
    // second time on this thread.
    const POINT ptMarker = GetPartyMarkerPosition();
    m_cMarker.RealizePalette(CVIDPALETTE_KEEP_KEY);
    pMode->RenderCell(&m_cMarker, ptMarker.x + dx, ptMarker.y + dy, rLockClip, FALSE, 0);
    pMode->UnlockBackSurface();
    return TRUE;
}

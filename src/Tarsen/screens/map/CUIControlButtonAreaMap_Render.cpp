// The area map's drawing: the picture, the fog over it, the party markers and the view
// rectangle. The fog is a point list per FX-sized piece: whole blocks for unexplored tiles,
// triangles at the frontier, one code per tile. A picture that cannot be drawn is logged and
// left out with everything over it: the picture is data.
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Draws the map in layers: Render takes the control's lock, cuts the picture's screen rectangle to
// the clip, then paints the picture, the fog, the markers and the view rectangle, each over the
// one before. A pass with just the marker count pending repeats the last two layers. The fog's
// shape is computed from exploration data by static methods that use no control state, and DrawFog
// feeds them pieces that fit the FX surface. The video mode is fetched anew by the drawing steps;
// when it is null, fog, markers and outline are left out.
CVidMode* MapVidMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

BOOL Explored(const CVisibility& visibility, LONG tx, LONG ty)
{
    // The bounds must be checked before the index is formed: in a map 100 wide, tile 3, 2 is index
    // 203, but column 100 of row 2 would silently read the first tile of row 3.
    if (tx < 0 || ty < 0 || tx >= visibility.m_nWidth || ty >= visibility.m_nHeight)
        return FALSE;
    return visibility.IsTileExplored(ty * visibility.m_nWidth + tx);
}

} // namespace

// An explored tile in the last column, with an explored one below, gets 4 + 8 = 12 because its
// right-hand neighbours lie outside the map. IsFogPixel leaves that code clear.
BYTE CUIControlButtonAreaMap::GetFogCode(const CVisibility& visibility, LONG tx, LONG ty)
{
    BYTE nCode = 0;
    if (!Explored(visibility, tx, ty))
        nCode |= 0x1;
    if (!Explored(visibility, tx, ty + 1))
        nCode |= 0x2;
    if (!Explored(visibility, tx + 1, ty + 1))
        nCode |= 0x4;
    if (!Explored(visibility, tx + 1, ty))
        nCode |= 0x8;
    return nCode;
}

// Fog needs at least three of the four tiles unexplored. With three, the block is split along a
// diagonal and the side toward the explored tile stays clear: code 7, explored to the right,
// darkens the lower left. For n = 4, codes 7, 13 and 11 darken 10 pixels including the diagonal,
// and 14, whose own tile is explored, darkens 6 without it. Other codes stay clear, even 1 or 3,
// where the tile itself is unexplored.
BOOL CUIControlButtonAreaMap::IsFogPixel(BYTE nCode, int nRow, int nCol, int n)
{
    switch (nCode & 0x0F) {
    case 15: return TRUE;
    case 7: return nCol <= nRow;
    case 13: return nCol >= nRow;
    case 11: return nRow + nCol < n;
    case 14: return nRow + nCol > n - 1;
    default: return FALSE;
    }
}

void CUIControlButtonAreaMap::CollectFogPoints(const CVisibility& visibility, const RECT& rImage, int nBlock,
                                               std::vector<POINT>& aPoints)
{
    // Cleared first, so DrawFog can reuse one vector for its pieces and an empty rectangle gives
    // an empty list.
    aPoints.clear();
    if (nBlock <= 0 || rImage.right <= rImage.left || rImage.bottom <= rImage.top)
        return;
    // rImage must not start below 0, as division would round a negative start toward tile 0;
    // DrawFog's pieces lie inside the picture. The right and bottom are exclusive, hence the - 1
    // below: pixels 10 to 30 with blocks of 4 cover tiles 2 to 7.
    const LONG tx0 = rImage.left / nBlock, ty0 = rImage.top / nBlock;
    const LONG tx1 = (rImage.right - 1) / nBlock, ty1 = (rImage.bottom - 1) / nBlock;
    for (LONG ty = ty0; ty <= ty1; ++ty)
        for (LONG tx = tx0; tx <= tx1; ++tx) {
            const BYTE nCode = GetFogCode(visibility, tx, ty);
            // Skips blocks without dark pixels before the pixel loops. The list must match the
            // cases of IsFogPixel: a code added there alone would not be drawn.
            if (nCode != 15 && nCode != 7 && nCode != 13 && nCode != 11 && nCode != 14)
                continue;
            const LONG x0 = std::max<LONG>(tx * nBlock, rImage.left), x1 = std::min<LONG>((tx + 1) * nBlock, rImage.right);
            const LONG y0 = std::max<LONG>(ty * nBlock, rImage.top), y1 = std::min<LONG>((ty + 1) * nBlock, rImage.bottom);
            // Row and column count from the tile's own corner, not from the cut one, so a triangle
            // split between two pieces continues without a break.
            for (LONG y = y0; y < y1; ++y)
                for (LONG x = x0; x < x1; ++x)
                    if (IsFogPixel(nCode, (int)(y - ty * nBlock), (int)(x - tx * nBlock), nBlock))
                        aPoints.push_back(POINT{x - rImage.left, y - rImage.top});
        }
}

// Joins the panel's screen position and the picture's origin. A picture larger than the control is
// cut at the control's size, so nothing is drawn past it.
RECT CUIControlButtonAreaMap::ImageScreenRect() const
{
    RECT rPanel{0, 0, 0, 0};
    if (m_pPanel != nullptr)
        m_pPanel->GetScreenRect(rPanel);
    const POINT ptOrigin = GetImageOrigin();
    const LONG x = rPanel.left + ptOrigin.x, y = rPanel.top + ptOrigin.y;
    return RECT{x, y, x + std::min<LONG>(m_imageSize.cx, m_nWidth), y + std::min<LONG>(m_imageSize.cy, m_nHeight)};
}

BOOL CUIControlButtonAreaMap::Render(BOOL bForce)
{
    CCriticalSectionGuard guard(m_csLock);
    if (!IsShown() || !m_bMapLoaded || m_mosaicName.IsEmpty())
        return FALSE;
    // Reads and clears the request in one step, so a request made by SetArea just afterwards is
    // kept for the next pass.
    if (m_bShowNotesPending.exchange(0) != 0)
        ShowNoteControls(TRUE);
    const RECT rImage = ImageScreenRect();
    RECT rDraw;
    // A picture wholly outside the clip returns before the redraw counts are lowered, so those
    // requests stay pending.
    if (!IntersectRect(&rDraw, &rImage, &m_rClip))
        return FALSE;
    const POINT ptImage{rImage.left, rImage.top};
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    if (bForce || CUIControlButton::NeedsRender()) {
        // The full pass draws the markers too, so it uses up one of their redraws.
        if (m_nMarkerRedraw.load() > 0)
            --m_nMarkerRedraw;
        // Lowered before the picture is tried, so a failed draw uses up its request as well.
        LowerRenderCount();
        RECT rSource = rDraw;
        // The source is in picture pixels: a clip starting 20 pixels into the picture gives a
        // source starting at 20.
        OffsetRect(&rSource, -ptImage.x, -ptImage.y);
        if (!m_cMosaic.Render(CVIDORV_SURFACE_BACK, ptImage.x, ptImage.y, rSource, rDraw,
                              CUICONTROLBUTTONAREAMAP_MOSAIC_FLAGS, FALSE)) {
            LogPrintf("Mosaic %s (type 1004): the area map's picture cannot be drawn\n",
                      m_mosaicName.FormatResRef().GetString());
            return FALSE;
        }
        DrawFog(rDraw, ptImage);
        DrawMarkersAndView(rDraw, ptImage);
        // The picture has just covered the flags lying on it, so the visible ones are asked to
        // redraw; the note pop-up is treated likewise below.
        if (m_bActive)
            RefreshNoteControls();
        if (pScreen != nullptr)
            if (CUIPanel* pPopup = pScreen->IsPopupOpen())
                if (pPopup->m_nID == CSCREENMAP_NOTE_PANEL)
                    pPopup->InvalidateRect(nullptr);
        return TRUE;
    }
    // Draws over the picture already there and erases nothing. Removing an old marker or outline
    // needs the full pass.
    if (m_nMarkerRedraw.load() > 0) {
        --m_nMarkerRedraw;
        DrawMarkersAndView(rDraw, ptImage);
        RefreshNoteControls();
    }
    return TRUE;
}

void CUIControlButtonAreaMap::DrawFog(const RECT& rScreen, const POINT& ptImage)
{
    CVidMode* pMode = MapVidMode();
    if (pMode == nullptr || m_pArea == nullptr)
        return;
    SIZE fx{0, 0};
    if (!pMode->GetFXSize(fx) || fx.cx <= 0 || fx.cy <= 0)
        return;
    const int nBlock = 4 * SizeScale();
    const COLORREF rgbFog = pMode->ApplyBrightnessContrast(CUICONTROLBUTTONAREAMAP_FOG) | 0xFF000000;
    std::vector<POINT> aPoints;
    // Walks the clip in steps of the FX surface: 300 pixels with a surface 128 wide make pieces of
    // 128, 128 and 44.
    for (LONG y = rScreen.top; y < rScreen.bottom; y += fx.cy)
        for (LONG x = rScreen.left; x < rScreen.right; x += fx.cx) {
            const LONG w = std::min<LONG>(fx.cx, rScreen.right - x), h = std::min<LONG>(fx.cy, rScreen.bottom - y);
            // The same piece in picture pixels, which is what CollectFogPoints divides into tiles.
            const RECT rPieceImage{x - ptImage.x, y - ptImage.y, x - ptImage.x + w, y - ptImage.y + h};
            CollectFogPoints(m_pArea->m_visibility, rPieceImage, nBlock, aPoints);
            if (aPoints.empty())
                continue;
            const RECT rFx{0, 0, w, h};
            // If the surface cannot be prepared or locked, the remaining pieces are dropped too.
            // The unlock below is reached only after a successful lock.
            if (!pMode->FXPrep(rFx, CUICONTROLBUTTONAREAMAP_FOG_FX, POINT{x, y}, POINT{0, 0}, rScreen) ||
                !pMode->FXLock(rFx, CUICONTROLBUTTONAREAMAP_FOG_FX))
                return;
            pMode->DrawPoints(aPoints.data(), (int)aPoints.size(), pMode->GetLockedSurface(), pMode->GetLockedPitch(), rFx,
                              rgbFog, FALSE);
            pMode->FXUnlock(CUICONTROLBUTTONAREAMAP_FOG_FX, nullptr, rFx);
            pMode->FXBlt(rFx, x, y, 0, 0, rScreen, CUICONTROLBUTTONAREAMAP_FOG_FX);
        }
}

void CUIControlButtonAreaMap::DrawMarkersAndView(const RECT& rScreen, const POINT& ptImage)
{
    CVidMode* pMode = MapVidMode();
    COrvGame* pGame = Game();
    if (pMode == nullptr)
        return;
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    if (pGame != nullptr && pScreen != nullptr) {
        for (int nSlot = 0; nSlot < CUICONTROLBUTTONAREAMAP_SLOTS; ++nSlot) {
            // The position comes from the stored marker, not from the creature, so the marker is
            // drawn where InvalidateMarker asked for the redraw.
            const CAreaMapMarker& marker = m_aPartyMarkers[nSlot];
            if (marker.nId == -1)
                continue;
            CGameObject* pObject = nullptr;
            if (pGame->GetObjectArray().GetShareWaiting(marker.nId, CGameObjectArray::THREAD_SYNCH, &pObject) !=
                CGameObjectArray::SUCCESS)
                continue;
            // An object that is not a sprite is not drawn, but its share is still given back
            // below.
            if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
                pSprite->DrawMapMarker(rScreen, ptImage, POINT{marker.x, marker.y}, SizeScale(),
                                       nSlot == pScreen->m_nSecondCharacter, nSlot == pScreen->m_nSelectedCharacter);
            pGame->GetObjectArray().FreeShare(marker.nId, CGameObjectArray::THREAD_SYNCH, -1);
        }
    }
    // Comes last so that the outline lies over the markers, and is drawn even without a game or a
    // map screen.
    DrawViewRect(rScreen, ptImage);
}

// The caller must have checked that a video mode exists, as DrawMarkersAndView does; it is used
// here without a test.
void CUIControlButtonAreaMap::DrawViewRect(const RECT& rScreen, const POINT& ptImage)
{
    // The mode's own line drawing locks the back surface per line, in either kind of mode.
    CVidMode* pMode = MapVidMode();
    // Both corners go through AreaToImage, the same conversion SetViewPosition uses for the redraw
    // rectangle, so the lines fall inside the area it marks.
    const POINT ptTopLeft = AreaToImage(POINT{m_rViewRect.left, m_rViewRect.top});
    const POINT ptBottomRight = AreaToImage(POINT{m_rViewRect.right, m_rViewRect.bottom});
    const int l = (int)(ptImage.x + ptTopLeft.x), t = (int)(ptImage.y + ptTopLeft.y);
    const int r = (int)(ptImage.x + ptBottomRight.x), b = (int)(ptImage.y + ptBottomRight.y);
    const COLORREF rgb = pMode->ApplyBrightnessContrast(CUICONTROLBUTTONAREAMAP_VIEW);
    // An edge on the clip's bottom or right bound lies outside it.
    if (t != rScreen.bottom)
        pMode->DrawLine(l, t, r, t, CVIDORV_SURFACE_BACK, rScreen, rgb);
    if (r != rScreen.right)
        pMode->DrawLine(r, t, r, b, CVIDORV_SURFACE_BACK, rScreen, rgb);
    if (b != rScreen.bottom)
        pMode->DrawLine(r, b, l, b, CVIDORV_SURFACE_BACK, rScreen, rgb);
    if (l != rScreen.right)
        pMode->DrawLine(l, b, l, t, CVIDORV_SURFACE_BACK, rScreen, rgb);
}

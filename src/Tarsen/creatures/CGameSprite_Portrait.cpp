// A party member away from its figure: its portrait button with the health band, frame,
// state icons and hit points; its dot on the area map; the arrow at the view's edge that
// points to it while it stands off screen. The callers hold the creature shared.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdio>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"
#include "sarnic/video/CVideo.h"

namespace {

// Turns a creature's current hit points, states and selection into its portrait, map dot and
// arrow, worked out afresh at each call. RenderPortrait paints in layers (image, frame, highlight,
// icons, hit points, level-up sign), and a later layer covers an earlier one. GetLocatorDraw
// decides whether an arrow is due and fills in its sequence, place and colour; RenderLocator then
// draws it with a cell kept on the game object and shared by the party. Portrait and dot are
// skipped when there is no video mode or the creature is controlled elsewhere.
constexpr LONG PORTRAIT_SIDE = 44;
constexpr LONG PORTRAIT_IMAGE = 42;
constexpr LONG PORTRAIT_ICON_STEP = 10;
constexpr WORD PORTRAIT_ICON_SEQUENCES = 65;   // icon K is sequence K + 65
constexpr WORD PORTRAIT_LEVEL_UP_SEQUENCE = 254;
constexpr DWORD PORTRAIT_HIDE_HIT_POINTS = 0x08;
// One of the three bits in PORTRAIT_DEAD_STATES. The map dot is dropped for any of the three, the
// arrow only for this one, so 0x40 or 0x80 alone removes just the dot.
constexpr DWORD PORTRAIT_STATE_DEAD = 0x800;
constexpr DWORD PORTRAIT_DEAD_STATES = 0x8C0;  // dead, or turned to stone or frozen
constexpr COLORREF PORTRAIT_DEAD_TINT = 0xB4B4B4;
constexpr COLORREF PORTRAIT_DAMAGE_TINT = 0x1E1E78;
constexpr COLORREF PORTRAIT_SELECTED = 0x00FA00;
constexpr COLORREF PORTRAIT_OTHER_PLAYER = 0xFFB7BE;
constexpr COLORREF PORTRAIT_HIGHLIGHT = 0x00FFFF;
constexpr COLORREF PORTRAIT_UNTINTED = 0xFFFFFF;
constexpr DWORD LOCATOR_PULSE_FRAMES = 20;

COrvGame* PortraitGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

CScreenBase* PortraitScreen()
{
    return g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
}

DWORD PortraitFrameCounter()
{
    return g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
}

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r{};
    if (!IntersectRect(&r, &a, &b))
        return RECT{0, 0, 0, 0};
    return r;
}

// The percentage arrives cut to a whole number: 30 of 40 is 75 and green, 29 of 40 is 72 and
// yellow. Hit points above the maximum are white too.
COLORREF HitPointsColor(LONG nPercent)
{
    if (nPercent >= 100)
        return 0xFFFFFF;
    if (nPercent >= 75)
        return 0x00FA00;
    if (nPercent >= 50)
        return 0x00FFFF;
    if (nPercent >= 25)
        return 0x0080FF;
    return 0x0000FF;
}

// The outline's lines end on the rectangle's right and bottom edges, which the line clip
// leaves out: it is given one more pixel there.
void DrawFrameEdges(CVidMode* pMode, const RECT& rOuter, const RECT& rClip, COLORREF rgb, BOOL bBottom, BOOL bRight)
{
    const RECT rLines{rClip.left, rClip.top, rClip.right + 1, rClip.bottom + 1};
    // Tested on rClip and not on rLines: an empty clip of zeros would become a 1 by 1 rectangle
    // once widened and let a pixel through at the origin.
    if (rClip.right <= rClip.left || rClip.bottom <= rClip.top)
        return;
    pMode->DrawLine(rOuter.left, rOuter.top, rOuter.left, rOuter.bottom, CVIDORV_SURFACE_BACK, rLines, rgb);
    if (bBottom)
        pMode->DrawLine(rOuter.left, rOuter.bottom, rOuter.right, rOuter.bottom, CVIDORV_SURFACE_BACK, rLines, rgb);
    if (bRight)
        pMode->DrawLine(rOuter.right, rOuter.bottom, rOuter.right, rOuter.top, CVIDORV_SURFACE_BACK, rLines, rgb);
    pMode->DrawLine(rOuter.right, rOuter.top, rOuter.left, rOuter.top, CVIDORV_SURFACE_BACK, rLines, rgb);
}

} // namespace

// pt is the button's top-left corner, and w doubles every offset at double size. The button is 44
// w on a side, with the 42 w image set in 2 w from the left and top.
void CGameSprite::RenderPortrait(const POINT& pt, BOOL bHighlight, BOOL bPartyBar, const RECT& rClipIn, BOOL bDoubleSize)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    COrvGame* pGame = PortraitGame();
    if (pMode == nullptr || IsControlledElsewhere())
        return;
    CScreenBase* pScreen = PortraitScreen();
    const LONG w = bDoubleSize ? 2 : 1;
    const LONG x = pt.x, y = pt.y;

    // The image: the small portrait, or the stand-in when it is missing or of a depth we
    // cannot draw. The name is looked up quietly: a missing portrait is ordinary data and
    // this runs every frame.
    const CResRef portrait = m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT);
    BOOL bUsable = !portrait.IsEmpty();
    if (bUsable) {
        m_portraitBitmap.m_cResBitmap.SetResRef(portrait, TRUE, FALSE);
        bUsable = m_portraitBitmap.GetRes() != nullptr;
        if (bUsable) {
            const int nBits = m_portraitBitmap.GetBitCount(FALSE);
            bUsable = nBits == CVIDBITMAP_24BIT || nBits == CVIDBITMAP_8BIT;
        }
    }
    m_portraitBitmap.SetResRef(bUsable ? portrait : CResRef("noportsm"), bDoubleSize);

    RECT rOuter{x, y, x + PORTRAIT_SIDE * w, y + PORTRAIT_SIDE * w};
    const RECT rImage{x + 2 * w, y + 2 * w, x + PORTRAIT_SIDE * w, y + PORTRAIT_SIDE * w};
    RECT rClip = rClipIn;

    const LONG nCurrent = m_nHitPoints;
    const LONG nMaximum = m_derivedStats.m_nMaxHitPoints;
    const BOOL bHidden = (m_derivedStats.m_generalState & PORTRAIT_HIDE_HIT_POINTS) != 0;
    // A maximum of 0 leaves the band empty.
    LONG nBand = nMaximum != 0 ? PORTRAIT_IMAGE * w * (nMaximum - nCurrent) / nMaximum : 0;
    // nBand is the height of the lost part, rounded down: at 10 of 40 hit points and w = 1 it is
    // 42 * 30 / 40 = 31, which leaves 11 healthy rows. Hidden hit points take the full height, so
    // the band gives nothing away.
    if (bHidden)
        nBand = PORTRAIT_IMAGE * w;
    const BOOL bDead = nCurrent <= 0;

    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    // 0 stands for no frame, so a marker or map colour of 0 draws none. On the party bar, picked
    // or speaking wins over plain selection; the map screen uses the colour source of the member's
    // dot; other screens frame their selected character.
    COLORREF rgbFrame = 0;
    if (bPartyBar) {
        if (IsPicked() || m_nSpeakingTicks > 0)
            rgbFrame = m_selectionMarker.m_rgbColor;
        else if (m_bSelected)
            rgbFrame = PORTRAIT_SELECTED;
    } else if (pScreen != nullptr && ScreenOf<CScreenMap>() != nullptr &&
               pScreen == (CScreenBase*)ScreenOf<CScreenMap>()) {
        rgbFrame = GetAreaMapColor();
    } else if (pScreen != nullptr && nSlot != -1 && pScreen->GetSelectedCharacter() == nSlot) {
        rgbFrame = IsControlledElsewhere() || m_nControlLockTicks != 0 ? PORTRAIT_OTHER_PLAYER : PORTRAIT_SELECTED;
    }

    const RECT rImageClip = Intersection(rImage, rClip);
    // Death is tested first, so a dead member's grey image shows no damage band, whatever the
    // health option says.
    if (bDead) {
        m_portraitBitmap.SetTintColor(PORTRAIT_DEAD_TINT);
        m_portraitBitmap.Render(CVIDORV_SURFACE_BACK, rImage.left, rImage.top, rImageClip,
                                CVIDPALETTE_TINT | CVIDPALETTE_GREY, FALSE);
    } else if (pGame != nullptr && pGame->m_cOptions.m_bOldPortraitHealth == 1) {
        // The red byte follows a fresh flash down from 248 to 120.
        const COLORREF rgbBand = m_bDamagePulsePending ? (COLORREF)(0x1E1E00 | ((m_nDamageFlash + 120) & 0xFF))
                                                       : PORTRAIT_DAMAGE_TINT;
        // The whole image is painted in the damage tint and the healthy part then goes over it
        // untinted; in the other order the tint would cover both. At a flash of 0 the red byte is
        // 120, or 0x78, so the flash ends exactly on PORTRAIT_DAMAGE_TINT.
        m_portraitBitmap.SetTintColor(rgbBand);
        m_portraitBitmap.Render(CVIDORV_SURFACE_BACK, rImage.left, rImage.top, rImageClip, CVIDPALETTE_TINT, FALSE);
        RECT rHealthy{};
        // With the option set the band grows from the top, otherwise from the bottom. For a band
        // of 31 at w = 1 the healthy rows are 31 to 41 in the first case and 0 to 10 in the
        // second.
        if (pGame->m_cOptions.m_bGravityIsDown != 0) {
            RECT rTop = rClip;
            rTop.top = rImage.top + nBand;
            rHealthy = Intersection(rImage, rTop);
        } else {
            RECT rBottom = rImage;
            rBottom.bottom = rImage.top + PORTRAIT_IMAGE * w - nBand;
            rHealthy = Intersection(rBottom, rClip);
        }
        m_portraitBitmap.SetTintColor(PORTRAIT_UNTINTED);
        if (rHealthy.right > rHealthy.left && rHealthy.bottom > rHealthy.top)
            m_portraitBitmap.Render(CVIDORV_SURFACE_BACK, rImage.left, rImage.top, rHealthy, CVIDPALETTE_TINT, FALSE);
    } else {
        m_portraitBitmap.SetTintColor(PORTRAIT_UNTINTED);
        m_portraitBitmap.Render(CVIDORV_SURFACE_BACK, rImage.left, rImage.top, rImageClip, CVIDPALETTE_TINT, FALSE);
    }

    // The outline is one pixel wider than the button. Both rectangles stay widened afterwards, so
    // the highlight, icons and text below are clipped against the wider one.
    if (rgbFrame != 0) {
        ++rOuter.right;
        ++rClip.right;
        // The bottom or right line is left out when the clip ends exactly on that edge. The
        // highlight below asks for both lines regardless.
        DrawFrameEdges(pMode, rOuter, Intersection(rClip, rOuter), rgbFrame, rClip.bottom != rOuter.bottom,
                       rClip.right != rOuter.right);
    }
    if (bHighlight)
        DrawFrameEdges(pMode, rOuter, Intersection(rOuter, rClip), PORTRAIT_HIGHLIGHT, TRUE, TRUE);

    // State icons, from the bottom-left corner, four to a row at w = 1.
    const RECT rIcons{x + 2 * w, y + 2 * w, x + 45 * w, y + PORTRAIT_SIDE * w};
    const RECT rIconClip = Intersection(rIcons, rClip);
    // Named when first drawn: only party members have portraits. A missing set draws nothing.
    if (m_stateIcons.m_cResCell.GetResRef().IsEmpty()) {
        m_stateIcons.m_cResCell.SetResRef(CResRef("STATES"), TRUE, FALSE);
        m_stateIcons.m_cResBAH.SetResRef(CResRef("STATES"), TRUE, FALSE);
        if (m_stateIcons.m_cResCell.GetRes() != nullptr)
            m_stateIcons.m_cResCell.GetRes()->m_bCopyTables = m_stateIcons.m_cResBAH.GetRes() == nullptr;
    }
    const int nSequences = m_stateIcons.GetNumberSequences(FALSE);
    auto drawIcon = [&](WORD nSequence, LONG px, LONG py) {
        m_stateIcons.SequenceSet(nSequence);
        m_stateIcons.FrameSet(0);
        m_stateIcons.RenderToSurface(CVIDORV_SURFACE_BACK, px, py, rIconClip, nullptr, 0, 0, 0);
    };
    POINT ptPen{rIcons.left, rIcons.bottom};
    for (DWORD nIcon : m_portraitIcons) {
        // Only icons whose own sequence exists: a smaller set would wrap to another icon.
        const int nSequence = (int)(nIcon & 0xFFFF) + PORTRAIT_ICON_SEQUENCES;
        // A skipped icon does not move the pen, so it leaves no gap in the row.
        if (nSequence >= nSequences)
            continue;
        drawIcon((WORD)nSequence, ptPen.x, ptPen.y);
        ptPen.x += PORTRAIT_ICON_STEP * w;
        // At w = 1 the limit is x + 45 - 10 = x + 35. Icons are drawn at x + 2, 12, 22 and 32; the
        // next place, x + 42, is past the limit, so the pen goes back to the left and one row up.
        if (ptPen.x > rIcons.right - PORTRAIT_ICON_STEP * w) {
            ptPen.x = rIcons.left;
            ptPen.y -= PORTRAIT_ICON_STEP * w;
        }
    }

    if (!bDead && pGame != nullptr && pGame->m_cOptions.m_bShowCharacterHP != 0) {
        CVidFont font;
        font.SetResRef(CResRef("NUMFONT"), bDoubleSize, TRUE);
        // The font's data are held from here to the Release below. When they cannot be had, only
        // the text is left out.
        if (font.m_cResCell.Demand() != nullptr) {
            char szText[32];
            COLORREF rgbText;
            if (bHidden) {
                snprintf(szText, sizeof(szText), "%c/%c", '-', '-');
                rgbText = 0x0000FF;
            } else {
                // A maximum of 0 shows as full health.
                rgbText = HitPointsColor(nMaximum != 0 ? nCurrent * 100 / nMaximum : 100);
                snprintf(szText, sizeof(szText), "%d/%d", (int)nCurrent, (int)nMaximum);
            }
            font.SetColor(rgbText, 0, TRUE);
            font.TextOutToSurface(CString(szText), x + 2 * w, y + font.GetSecondFontHeight(TRUE), rClip,
                                  CVIDORV_SURFACE_BACK);
            font.m_cResCell.Release();
        }
    }

    // Drawn last, so it lies over the icons and the text.
    if (m_bLevelUpAvailable && PORTRAIT_LEVEL_UP_SEQUENCE < nSequences)
        drawIcon(PORTRAIT_LEVEL_UP_SEQUENCE, x + 35 * w, y + 12 * w);
}

void CGameSprite::RenderOnAreaMap(const RECT& rMap, const POINT& ptMap)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || m_animation == nullptr || IsControlledElsewhere() ||
        (m_derivedStateFlags & PORTRAIT_DEAD_STATES) != 0)
        return;
    const BOOL bDoubleSize = g_pSarnic->m_bDoubleSize != 0;
    const LONG s = bDoubleSize ? 2 : 1;
    // Eight area units make one map pixel, counted from rMap's corner. With ptMap.x = 1000, double
    // size and rMap.left = 50: 4000 / 32 = 125, doubled 250, less 50 gives 200. Dividing before
    // doubling makes the dot move in steps of two pixels at double size.
    const POINT ptCentre{(ptMap.x * 4) / 32 * s - rMap.left, (ptMap.y * 4) / 32 * s - rMap.top};
    const SIZE axes = GetAreaMapAxes(m_animation->GetPersonalSpace(), bDoubleSize);
    const COLORREF rgb = pMode->ApplyBrightnessContrast(GetAreaMapColor());
    pMode->RenderEllipse(ptCentre, axes, RECT{0, 0, rMap.right - rMap.left, rMap.bottom - rMap.top}, rgb);
}

BOOL CGameSprite::GetLocatorDraw(CGameArea* pArea, WORD& nSequence, POINT& pt, COLORREF& rgb)
{
    COrvGame* pGame = PortraitGame();
    if (pGame == nullptr || pArea == nullptr || m_animation == nullptr || pGame->GetPartySlot(m_id) == -1)
        return FALSE;
    // Lit in the second half of every 20 updates: counts 0 to 9 are dark, 10 to 19 lit.
    const BOOL bPulseOn = m_bDamagePulsePending && m_nDamagePulse != 0 &&
                          PortraitFrameCounter() % LOCATOR_PULSE_FRAMES >= LOCATOR_PULSE_FRAMES / 2;
    // Level 2 shows the arrow only in the lit half of a damage pulse, level 3 also while the
    // member is picked. Levels 4 and 5 leave it to the tests below, and other levels show none.
    switch (pGame->m_cOptions.m_nLocatorFeedbackLevel) {
    case 2:
        if (!bPulseOn)
            return FALSE;
        break;
    case 3:
        if (!bPulseOn && !IsPicked())
            return FALSE;
        break;
    case 4:
    case 5: break;
    default: return FALSE;
    }
    if (!IsPresent() || m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 1 ||
        (m_derivedStateFlags & PORTRAIT_STATE_DEAD) != 0 || m_pArea != pArea)
        return FALSE;

    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    const RECT& rScreen = viewport.GetViewportRect();

    // On screen when the figure's rectangle, placed as the frame draws it, meets the view.
    RECT rFrame{};
    POINT ptReference{};
    // IsFrameInView places the figure by the same steps, so a change in how figures are placed
    // concerns both.
    m_animation->GetCurrentFrameRect(rFrame, ptReference, m_posZ);
    const LONG nGround = pArea->GetHeight(m_pos, m_listType);
    RECT rFigure{};
    m_animation->GetScreenRect(rFigure, POINT{m_pos.x, m_pos.y + nGround}, ptReference, m_posZ,
                               rFrame.right - rFrame.left, rFrame.bottom - rFrame.top);
    RECT rMeet{};
    if (IntersectRect(&rMeet, &rFigure, &rView))
        return FALSE;
    if (!GetLocatorPlace(rView, rScreen, m_pos.x, m_pos.y + nGround + m_posZ, m_pos.y + nGround, nSequence, pt))
        return FALSE;
    // Goes by the pulse counter and not by bPulseOn, so at levels 4 and 5 the arrow holds the
    // pulse colour steadily instead of blinking.
    rgb = m_bDamagePulsePending && m_nDamagePulse > 0 ? m_damagePulseColor : m_selectionMarker.m_rgbColor;
    return TRUE;
}

void CGameSprite::RenderLocator(CGameArea* pArea, CVidMode* pMode, int nSurface)
{
    COrvGame* pGame = PortraitGame();
    WORD nSequence = 0;
    POINT pt{0, 0};
    COLORREF rgb = 0;
    if (pMode == nullptr || !GetLocatorDraw(pArea, nSequence, pt, rgb))
        return;
    // TRUE from GetLocatorDraw means that neither pGame nor pArea is null, so they are not tested
    // again.
    CVidCell& cell = pGame->m_cLocatorCell;
    // The game object may be made before the resources are loaded: a missing cell is asked for again.
    if (cell.m_cResCell.GetRes() == nullptr) {
        cell.m_cResCell.SetResRef(CResRef("locater"), TRUE, FALSE);
        cell.m_cResBAH.SetResRef(CResRef("locater"), TRUE, FALSE);
    }
    // Because the party shares the cell, sequence, frame and tint are set for every arrow; one
    // left out would carry over from the last member drawn.
    cell.SequenceSet(nSequence);
    cell.FrameSet(0);
    cell.SetTintColor(pMode->ApplyFadeAmount(rgb));
    cell.RenderToSurface(nSurface, pt.x, pt.y, pArea->m_cViewport.GetViewportRect(), nullptr, 0, CVIDPALETTE_TINT, 0);
}

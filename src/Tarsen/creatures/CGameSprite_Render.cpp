// A creature's frame: whether it may be seen, its tint, dither and out-of-sight flags and
// translucency, then its pieces back to front. The body, its trail copies and its mirror
// images are drawn by the animation; overlays go one at a time through the viewport's FX
// surface. Nothing here changes the creature: the update thread owns its state, and the
// caller holds it shared for the whole draw.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr DWORD RENDER_STATE_DEAD = 0x800;
constexpr DWORD RENDER_STATE_HIDDEN_ENEMY = 0x10;
// The test in Render is strict, so an m_nEnemyAlly of exactly 15 is still drawn with the hidden
// bit set, while 16 is not.
constexpr BYTE RENDER_ENEMY_ABOVE = 15;
constexpr DWORD RENDER_BODY_FLAGS = 0x20000;
constexpr DWORD RENDER_GLOBAL_TINT = 0x10000;
constexpr DWORD RENDER_TRANSLUCENT = 0x02;
constexpr int RENDER_SPELL_TRAIL = 24;
constexpr int RENDER_SPELL_PULSE = 25;
constexpr int RENDER_SPELL_OVERLAY_LAST = 31;
constexpr BYTE RENDER_TRAIL_TRANSLUCENCY = 180;
constexpr BYTE RENDER_MIRROR_TRANSLUCENCY = 96;
constexpr BYTE RENDER_LAST_OVERLAY_TRANSLUCENCY = 192;
constexpr COLORREF RENDER_DARKVISION_TINT = 0xC8C8C8;
constexpr BYTE RENDER_IMPASSABLE = 255;
constexpr BYTE RENDER_TERRAIN_SEEN_THROUGH = 14;

// Overlays drawn behind the body and in front of it, in order; 31 and 2 follow the front ones.
const int s_aOverlaysBehind[] = {4, 19, 21, 23, 28, 29};
// The numbers in both tables are state bits as well as indices into m_overlayCells, so an entry
// has to stay valid for both. Order matters, because later entries are drawn over earlier ones.
const int s_aOverlaysInFront[] = {1, 5, 8, 9, 10, 11, 12, 13, 14, 15, 0, 7, 16, 17, 18, 20, 22, 6, 3, 26, 27, 30};

struct CMirrorOffset {
    LONG x, y;
};
// Offsets from the creature's position, with y growing down the screen. Render splits the indices
// by the sign of y: 2, 4, 6, 0 and 1 go behind the body, 7, 5 and 3 in front. Changing a row here
// means checking that order too.
const CMirrorOffset s_aMirrorOffsets[8] = {{-25, 0}, {25, 0}, {0, -25}, {0, 25}, {-18, -18}, {18, 18}, {18, -18}, {-18, 18}};

// nBit must lie in 0 to 31. The word is unsigned, so testing bit 31 brings in no sign bits.
BOOL RenderHasBit(DWORD dwBits, int nBit)
{
    return (dwBits >> nBit & 1) != 0;
}

// The area's lighting asks for the video mode's global tint: type flag 0x02, unless 0x40 is set
// together with bit 0x02 of the second flag byte.
BOOL RenderAreaUsesGlobalTint(CGameArea* pArea)
{
    const WORD nType = pArea->GetAreaType();
    const BYTE nSecond = (BYTE)(pArea->m_header.m_dwFlags >> 8);
    return (nType & 0x02) != 0 && !((nType & 0x40) != 0 && (nSecond & 0x02) != 0);
}

DWORD RenderFrameCounter()
{
    return g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
}

} // namespace

// Scales the tint by the global colour and replaces it with a fixed grey only if the result is
// dark enough in all three channels; blue may go up to 200, red and green to 100. For example, red
// 120 under a global red of 200 gives 94 and passes, but under 255 it stays 120 and fails. On
// FALSE, rgbTint is left as it was.
BOOL CGameSprite::ApplyDarkvisionTint(COLORREF rgbGlobal, COLORREF& rgbTint)
{
    const DWORD r = GetRValue(rgbGlobal) * GetRValue(rgbTint) / 255;
    const DWORD g = GetGValue(rgbGlobal) * GetGValue(rgbTint) / 255;
    const DWORD b = GetBValue(rgbGlobal) * GetBValue(rgbTint) / 255;
    if (r > 100 || g > 100 || b > 200)
        return FALSE;
    rgbTint = RENDER_DARKVISION_TINT;
    return TRUE;
}

BOOL CGameSprite::GetDitherFlag() const
{
    // The -1 test keeps a creature without an id from matching a hovered id that is also -1.
    if (m_pArea != nullptr && m_pArea->m_nHoveredObjectId == m_id && m_id != -1)
        return TRUE;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    return pGame->m_cOptions.m_bAlwaysDither != 0 || !pGame->m_worldTime.m_active;
}

// Turns a position into a row-major index into the visibility map. Positions outside the area are
// clamped to its edge, and the inner max keeps the upper bound from dropping below zero, which
// std::clamp does not allow. m_pArea must be set.
LONG CGameSprite::GetVisibilityTile(const POINT& pt) const
{
    const LONG x = std::clamp<LONG>(pt.x, 0, std::max<LONG>(m_pArea->m_nWidth - 1, 0));
    const LONG y = std::clamp<LONG>(pt.y, 0, std::max<LONG>(m_pArea->m_nHeight - 1, 0));
    return (y / VISIBILITY_TILE_SIDE) * m_pArea->m_visibility.m_nWidth + x / VISIBILITY_TILE_SIDE;
}

// The contributions do not add up: the largest one wins. With the pulse at 102, a creature that
// has mirror images stays at 102, since their 96 is lower, while a base value of 150 would raise
// it to 150.
BYTE CGameSprite::GetBodyTranslucency(DWORD nFrameCounter) const
{
    const DWORD dwStates = m_derivedStats.m_dwStateBits;
    int nValue = 0;
    if (RenderHasBit(dwStates, RENDER_SPELL_PULSE)) {
        // The pulse replaces the trail's fixed value: 102 .. 204 and back every 80 frames.
        const int f = (int)(nFrameCounter % 80);
        // At f = 0 this is 80 * 255 / 100 = 204, and at f = 40 it falls to 40 * 255 / 100 = 102.
        nValue = (std::abs(f - 40) + 40) * 255 / 100;
    } else if (RenderHasBit(dwStates, RENDER_SPELL_TRAIL)) {
        nValue = RENDER_TRAIL_TRANSLUCENCY;
    }
    if (m_derivedStats.m_nTranslucency > 0)
        nValue = std::max(nValue, m_derivedStats.m_nTranslucency & 0xFF);
    if (m_nMirrorImages > 0)
        nValue = std::max<int>(nValue, RENDER_MIRROR_TRANSLUCENCY);
    nValue = std::max<int>(nValue, m_baseStats.U8(TRANSLUCENCY_AT));
    return (BYTE)nValue;
}

void CGameSprite::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    if (!IsPresent())
        return;
    const BOOL bDead = (m_derivedStateFlags & RENDER_STATE_DEAD) != 0;
    // A dead creature skips the seen counter test, but still has to pass the area, state and
    // explored-tile tests below.
    if (!bDead && m_nSeenCounter <= 0)
        return;
    // Past this point m_pArea is the area being drawn, and the helpers called below rely on that
    // without testing it again.
    if (m_pArea == nullptr || m_pArea != pArea)
        return;
    if (m_typeAI.m_nEnemyAlly > RENDER_ENEMY_ABOVE && (m_derivedStateFlags & RENDER_STATE_HIDDEN_ENEMY) != 0)
        return;
    if (m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 1)
        return;
    if (m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID) == 0)
        return;
    CVisibility& visibility = pArea->m_visibility;
    const LONG nTile = GetVisibilityTile(m_pos);
    if (!visibility.IsTileExplored(nTile))
        return;
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");

    CBodyDraw draw{};
    draw.bOutOfSight = m_nSeenCounter < SEEN_FADE_LIMIT || !visibility.IsTileVisible(nTile);
    draw.bDither = GetDitherFlag();
    COrvanith& viewport = pArea->m_cViewport;
    draw.rView = viewport.GetViewArea();
    // The frame rectangle and reference point are fetched once and shared by the body, its trail
    // copies and its mirror images, so all of them show the same frame.
    m_animation->GetCurrentFrameRect(draw.rFrame, draw.ptReference, m_posZ);
    draw.nHeightOffset = m_posZ;
    const LONG nGround = pArea->GetHeight(m_pos, m_listType);
    // The draw point holds ground height but not m_posZ, which travels separately as
    // nHeightOffset. The tint, by contrast, is looked up at the point with m_posZ included.
    const POINT ptDraw{m_pos.x, m_pos.y + nGround};
    draw.rgbTint = pArea->GetTintColor(POINT{m_pos.x, m_pos.y + nGround + m_posZ}, m_listType);
    draw.dwFlags = RENDER_BODY_FLAGS;

    BOOL bDarkvision = FALSE;
    if (pArea->m_nDarkvisionCount > 0 && m_animation->IsAffectedByLighting() && IsActive()) {
        // White stands in when the area uses no global tint, because multiplying by 255 and
        // dividing by 255 leaves each channel unchanged.
        const COLORREF rgbGlobal = RenderAreaUsesGlobalTint(pArea) ? pVidMode->GetGlobalTintColor() : 0xFFFFFF;
        bDarkvision = ApplyDarkvisionTint(rgbGlobal, draw.rgbTint);
    }
    // A darkvision tint goes out without the global tint flag, as the global colour was already
    // weighed when that tint was chosen.
    if (!bDarkvision && RenderAreaUsesGlobalTint(pArea))
        draw.dwFlags |= RENDER_GLOBAL_TINT;

    const DWORD dwStates = m_derivedStats.m_dwStateBits;
    const BYTE nTranslucency = GetBodyTranslucency(RenderFrameCounter());

    RenderParticles(pVidMode, nSurface, TRUE);
    const int nImages = m_nMirrorImages;
    // An image is drawn when its index is below the count, so with three images 2, 0 and 1 appear
    // here and none in front. Smaller y comes first, keeping the back-to-front order.
    for (int nImage : {2, 4, 6, 0, 1})
        if (nImages > nImage)
            RenderMirrorImage(nImage, pVidMode, nSurface, draw);

    CRenderFlags flags;
    flags.itsBlitFlags = RENDER_BODY_FLAGS; // blended, as a fresh record is
    for (int k : s_aOverlaysBehind)
        if (RenderHasBit(dwStates, k))
            RenderSpellStateOverlay(pVidMode, nSurface, &m_overlayCells[k], flags);

    // A creature standing still gets a single body, though the trail's translucency still applies
    // to it.
    const BOOL bTrail = RenderHasBit(dwStates, RENDER_SPELL_TRAIL) &&
                        (m_lastPosition.x != m_pos.x || m_lastPosition.y != m_pos.y);
    if (bTrail) {
        // Arithmetic shifts: a step of -1 stays -1.
        const LONG dx = (m_pos.x - m_lastPosition.x) >> 1, dy = (m_pos.y - m_lastPosition.y) >> 1;
        POINT pt = ptDraw;
        for (int nCopy = 0; nCopy < 4; ++nCopy) {
            RenderBodyAt(pt, pVidMode, nSurface, draw, draw.dwFlags, nTranslucency);
            pt.x -= dx;
            pt.y -= dy;
        }
    } else {
        RenderBodyAt(ptDraw, pVidMode, nSurface, draw, draw.dwFlags, nTranslucency);
    }

    // Index 7 exists only with all eight images. It goes before 5 and 3 to keep the largest y
    // offset, 25, for last.
    if (nImages >= 8)
        RenderMirrorImage(7, pVidMode, nSurface, draw);
    for (int nImage : {5, 3})
        if (nImages > nImage)
            RenderMirrorImage(nImage, pVidMode, nSurface, draw);

    RenderSplash(pVidMode, nSurface);

    for (int k : s_aOverlaysInFront)
        if (RenderHasBit(dwStates, k))
            RenderSpellStateOverlay(pVidMode, nSurface, &m_overlayCells[k], flags);
    if (RenderHasBit(dwStates, RENDER_SPELL_OVERLAY_LAST)) {
        // What is switched here stays in force for overlay 2.
        flags.SetBlend(0);
        flags.SetTransparency(1, RENDER_LAST_OVERLAY_TRANSLUCENCY);
        RenderSpellStateOverlay(pVidMode, nSurface, &m_overlayCells[RENDER_SPELL_OVERLAY_LAST], flags);
    }
    if (RenderHasBit(dwStates, 2))
        RenderSpellStateOverlay(pVidMode, nSurface, &m_overlayCells[2], flags);
    RenderParticles(pVidMode, nSurface, FALSE);
}

// Returns FALSE when the frame placed at ptDraw misses the view altogether; otherwise rClip holds
// the part inside it. Callers skip drawing on FALSE.
BOOL CGameSprite::BodyClipAt(const POINT& ptDraw, const CBodyDraw& draw, RECT& rClip) const
{
    RECT rScreen{};
    m_animation->GetScreenRect(rScreen, ptDraw, draw.ptReference, draw.nHeightOffset,
                               draw.rFrame.right - draw.rFrame.left, draw.rFrame.bottom - draw.rFrame.top);
    return IntersectRect(&rClip, &rScreen, &draw.rView);
}

void CGameSprite::RenderBodyAt(const POINT& ptDraw, CVidMode* pVidMode, int nSurface, const CBodyDraw& draw,
                               DWORD dwFlags, BYTE nTranslucency)
{
    RECT rClip{};
    if (!BodyClipAt(ptDraw, draw, rClip))
        return;
    m_animation->Render(&m_pArea->m_cViewport, pVidMode, nSurface, draw.rFrame, ptDraw, draw.ptReference, dwFlags,
                        draw.rgbTint, rClip, draw.bDither, draw.bOutOfSight, draw.nHeightOffset, nTranslucency);
}

// Draws one copy with the body's frame, tint and flags, but with its own ground height and a fixed
// translucency. The image may stand where the creature could not, so its own spot is tested for
// terrain and exploration.
void CGameSprite::RenderMirrorImage(int nImage, CVidMode* pVidMode, int nSurface, const CBodyDraw& draw)
{
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    SN_ASSERT(nImage >= 0 && nImage < 8, "nImage >= 0 && nImage < 8");
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");
    const POINT ptImage{m_pos.x + s_aMirrorOffsets[nImage].x, m_pos.y + s_aMirrorOffsets[nImage].y};
    const POINT ptDraw{ptImage.x, ptImage.y + m_pArea->GetHeight(ptImage, m_listType)};
    RECT rClip{};
    if (!BodyClipAt(ptDraw, draw, rClip))
        return;
    // The clamped point serves only the terrain lookup. A creature at x = 10 puts image 0 at -15,
    // which is looked up at 0 but still drawn at -15.
    const POINT ptClamped{std::clamp<LONG>(ptImage.x, 0, std::max<LONG>(m_pArea->m_nWidth - 1, 0)),
                          std::clamp<LONG>(ptImage.y, 0, std::max<LONG>(m_pArea->m_nHeight - 1, 0))};
    const POINT cell{ptClamped.x / CSearchBitmap::CELL_WIDTH, ptClamped.y / CSearchBitmap::CELL_HEIGHT};
    BYTE nCode = 0;
    const BYTE nCost = m_pArea->m_search.GetCost(cell, m_terrainTable, &nCode, FALSE);
    // Impassable terrain suppresses the image, except where the reported terrain code is 14.
    if (nCost == RENDER_IMPASSABLE && nCode != RENDER_TERRAIN_SEEN_THROUGH)
        return;
    if (!m_pArea->m_visibility.IsTileExplored(GetVisibilityTile(ptImage)))
        return;
    m_animation->Render(&m_pArea->m_cViewport, pVidMode, nSurface, draw.rFrame, ptDraw, draw.ptReference,
                        draw.dwFlags | RENDER_TRANSLUCENT, draw.rgbTint, rClip, draw.bDither, draw.bOutOfSight,
                        draw.nHeightOffset, RENDER_MIRROR_TRANSLUCENCY);
}

// Returns 0 when nothing was drawn, otherwise the result of the final blit. The cell is rendered
// to the FX surface, clipped there, unlocked and only then copied to the back buffer.
int CGameSprite::RenderSpellStateOverlay(CVidMode* pVidMode, int nSurface, CVidCell* pCell, const CRenderFlags& flags)
{
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    if (pCell == nullptr || m_pArea == nullptr)
        return 0;
    const BOOL bDither = GetDitherFlag();
    POINT ptCenter{0, 0};
    SIZE size{0, 0};
    // A missing overlay resource is ordinary data: it draws nothing.
    if (!pCell->GetCurrentCenterPoint(ptCenter, FALSE) || !pCell->GetCurrentFrameSize(size, FALSE))
        return 0;
    const RECT rFx{0, 0, size.cx, size.cy};
    const LONG nGround = m_pArea->GetHeight(m_pos, m_listType);
    const POINT ptDraw{m_pos.x, m_pos.y + nGround + 1};
    const BOOL bBlend = flags.itsBlendFlag == 1 || flags.itsTransparencyFlag == 1;
    const DWORD dwFlags = flags.itsBlitFlags | (bBlend ? 0x82 : 0x101);
    COrvanith& viewport = m_pArea->m_cViewport;
    // The lock is tried only after a successful prepare, and a failure of either leaves before
    // FXUnlock, which therefore runs only after a successful lock.
    if (!viewport.FXPrep(rFx, dwFlags, nSurface, ptDraw, ptCenter) || !viewport.FXLock(rFx, dwFlags))
        return 0;
    viewport.FXRender(pCell, ptCenter.x, ptCenter.y, dwFlags, (int)flags.itsTransparency);
    // The rectangle includes m_posZ although ptDraw does not. With a draw y of 200, centre y 30,
    // height 40 and m_posZ of -10, it runs from 160 to 200.
    RECT rSprite{ptDraw.x - ptCenter.x, ptDraw.y - ptCenter.y + m_posZ, ptDraw.x - ptCenter.x + size.cx,
                 ptDraw.y - ptCenter.y + size.cy + m_posZ};
    viewport.FXRenderClippingPolys(ptDraw.x, ptDraw.y, m_posZ, ptCenter, rSprite, bDither, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    // The blit takes the elevation in its y coordinate, since ptDraw lacks it. Bit 1 is already
    // set in 0x101, so adding it matters only for the 0x82 case.
    return viewport.BltToBack((DWORD)nSurface, rFx, m_pos.x, m_pos.y + nGround + 1 + m_posZ, ptCenter.x, ptCenter.y,
                              dwFlags | 1);
}

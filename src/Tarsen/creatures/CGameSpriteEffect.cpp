// The bouncing piece and what the three transient objects share: the terrain table, the
// removal that leaves the object table and deletes, and the drawing of a piece with a creature
// animation at its place.
#include "Tarsen/creatures/CGameSpriteEffect.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVideo.h"

// Indexed by terrain code and handed to GetCost. Code 12 has an ordinary cost of 5, so a piece
// flies over it freely and ends only when it lands there.
const BYTE CGAMESPRITEEFFECT_TERRAIN_TABLE[16] = {255, 5, 5, 5, 5, 5, 5, 5, 5, 5, 255, 5, 5, 255, 5, 5};

namespace {

COrvGame* SpriteEffectGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

POINT SpriteEffectCell(const POINT& pt)
{
    // Division truncates towards zero, so a point slightly below 0 still falls in cell 0; the cell
    // alone does not show that it left the map.
    return POINT{pt.x / CSearchBitmap::CELL_WIDTH, pt.y / CSearchBitmap::CELL_HEIGHT};
}

} // namespace

CGameSpriteEffect::CGameSpriteEffect(WORD nAnimationId, const BYTE* pColors, const CResRef& sound,
                                     const POINT& velocity, LONG nVerticalSpeed, BYTE nLifetime, BYTE nFadeLimit)
    : m_velocity(velocity), m_nVerticalSpeed(nVerticalSpeed), m_nLifetime(nLifetime), m_nFadeLimit(nFadeLimit)
{
    // AIUpdate searches with this copy, so the costs can differ from piece to piece.
    memcpy(m_terrainTable, CGAMESPRITEEFFECT_TERRAIN_TABLE, sizeof(m_terrainTable));
    m_animation.reset(CGameAnimationType::Create(nAnimationId, pColors, 0));
    m_sound.SetResRef(sound);
}

CGameSpriteEffect::~CGameSpriteEffect() = default;

CGameSpriteEffect* CGameSpriteEffect::Create(WORD nAnimationId, const BYTE* pColors, const CResRef& sound,
                                             CGameArea* pArea, const POINT& pos, const POINT& velocity,
                                             LONG nStartOffset, LONG nVerticalSpeed, BYTE nLifetime, BYTE nFadeLimit)
{
    COrvGame* pGame = SpriteEffectGame();
    if (pGame == nullptr || pArea == nullptr)
        return nullptr;
    CGameSpriteEffect* pPiece =
        new CGameSpriteEffect(nAnimationId, pColors, sound, velocity, nVerticalSpeed, nLifetime, nFadeLimit);
    // Registration comes before the area, so a refused piece is in no list yet and a plain delete
    // is enough.
    if (pGame->GetObjectArray().Add(&pPiece->m_id, pPiece, -1) != CGameObjectArray::SUCCESS) {
        delete pPiece;
        return nullptr;
    }
    pPiece->AddToArea(pArea, pos, nStartOffset, LIST_FRONT);
    return pPiece;
}

void CGameSpriteEffect::AIUpdate()
{
    COrvGame* pGame = SpriteEffectGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    // During a time stop a piece hangs where it is, its lifetime included, unless the stop belongs
    // to it.
    if (pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id)
        return;
    // The lifetime counts only once the piece has come to rest: with 3 it goes on the third
    // resting tick. RemoveFromArea may have deleted the object, so nothing may touch a member
    // after it.
    if (!m_bMoving) {
        if (m_nLifetime > 0)
            --m_nLifetime;
        if (m_nLifetime == 0)
            RemoveFromArea();
        return;
    }
    BOOL bSound = FALSE;
    // Height is negative upwards while a positive speed rises. From height 0 with speed 4 over
    // level ground the ticks give -4, -7, -9, -10, -10, -9, -7, -4 and 0, so the piece lands on
    // the ninth.
    m_posZ -= m_nVerticalSpeed;
    --m_nVerticalSpeed;
    if (m_posZ >= 0) {
        m_posZ = 0;
        BYTE nCode = 0;
        // The cost is ignored here; the call is made for the terrain code it leaves in nCode.
        m_pArea->m_search.GetCost(SpriteEffectCell(m_pos), m_terrainTable, &nCode, FALSE);
        if (nCode == CGAMESPRITEEFFECT_TERRAIN_ENDS) {
            RemoveFromArea();
            return;
        }
        if (m_nBouncesLeft > 0) {
            // The new speed is 1 to 3 times the bounces left, so with three left it is 3, 6 or 9
            // and at the last 1 to 3. The landing after that ends the movement.
            m_nVerticalSpeed = (CrtRand() % 3 + 1) * m_nBouncesLeft;
            --m_nBouncesLeft;
            bSound = TRUE;
        } else {
            m_bMoving = FALSE;
        }
    }
    const POINT ptOld = m_pos;
    const POINT cellOld = SpriteEffectCell(ptOld);
    POINT ptNew{ptOld.x + m_velocity.x, ptOld.y + m_velocity.y};
    const POINT cellNew = SpriteEffectCell(ptNew);
    // Terrain is looked up only when the step enters another cell.
    if (cellNew.x != cellOld.x || cellNew.y != cellOld.y) {
        const BOOL bInside = ptNew.x >= 0 && ptNew.y >= 0 && cellNew.x < CSearchBitmap::GRID_ACTUALX &&
                             cellNew.y < CSearchBitmap::GRID_ACTUALY && ptNew.x < m_pArea->m_nWidth &&
                             ptNew.y < m_pArea->m_nHeight;
        BYTE nCode = 0;
        if (bInside && m_pArea->m_search.GetCost(cellNew, m_terrainTable, &nCode, FALSE) != CGAMESPRITEEFFECT_IMPASSABLE) {
            m_posZ += m_pArea->GetHeight(ptNew, m_listType) - m_pArea->GetHeight(ptOld, m_listType);
        } else {
            // Back from the wall: each component that crossed a cell edge turns round.
            if (cellNew.x != cellOld.x) {
                // The velocity is turned first, so adding it twice undoes the step and takes one
                // the other way: from x 14 with velocity 5, ptNew goes from 19 to 9.
                m_velocity.x = -m_velocity.x;
                ptNew.x += 2 * m_velocity.x;
            }
            if (cellNew.y != cellOld.y) {
                m_velocity.y = -m_velocity.y;
                ptNew.y += 2 * m_velocity.y;
            }
            bSound = TRUE;
        }
    }
    m_pos = ptNew;
    if (m_animation != nullptr)
        m_animation->IncrementFrame();
    // A bounce during a sound that is still playing does not restart it.
    if (bSound && !m_sound.GetResRef().IsEmpty() && !m_sound.IsSoundPlaying()) {
        m_sound.SetChannel(CGAMESPRITEEFFECT_SOUND_CHANNEL, (intptr_t)m_pArea);
        m_sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    // Counts a request even when nothing was played, and only once for a tick that both lands and
    // hits a wall.
    m_nSoundsDue += bSound ? 1 : 0;
}

BOOL CGameSpriteEffect::CanSaveGame(DWORD& nStrref)
{
    nStrref = (DWORD)-1;
    return TRUE;
}

void CGameSpriteEffect::RemoveFromArea()
{
    // The piece leaves the area first, then the object table, then memory. If the table does not
    // let go of the id, the object is kept, since the table may still refer to it. After a
    // successful call the caller holds a dangling pointer.
    CGameObject::RemoveFromArea();
    COrvGame* pGame = SpriteEffectGame();
    if (pGame != nullptr && m_id != -1 &&
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH) != CGameObjectArray::SUCCESS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    delete this;
}

void CGameSpriteEffect::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");
    if (pArea == nullptr || pArea != m_pArea)
        return;
    // The dither rule is the creature's: the picked object, the option or the pause.
    COrvGame* pGame = SpriteEffectGame();
    const BOOL bDither = pArea->m_nHoveredObjectId == m_id ||
                         (pGame != nullptr && (pGame->m_cOptions.m_bAlwaysDither != 0 || !pGame->m_worldTime.m_active));
    // The lifetime falls only at rest, so a flying piece does not change its look. With a limit of
    // 10 the flag is set while the lifetime is 9 or less; a limit of 0 never sets it.
    RenderTransientPiece(*this, *m_animation, pArea, pVidMode, nSurface, m_nLifetime < m_nFadeLimit, bDither);
}

void RenderTransientPiece(CGameObject& piece, CGameAnimationType& animation, CGameArea* pArea, CVidMode* pVidMode,
                          int nSurface, BOOL bOutOfSight, BOOL bDither)
{
    // The clamped point serves only the visibility test and keeps the tile index inside the map.
    // The inner max keeps the bounds in order when the area has no size.
    const LONG x = std::clamp<LONG>(piece.m_pos.x, 0, std::max<LONG>(pArea->m_nWidth - 1, 0));
    const LONG y = std::clamp<LONG>(piece.m_pos.y, 0, std::max<LONG>(pArea->m_nHeight - 1, 0));
    // Tiles are 32 pixels square and stored by rows: x 70 and y 40 mean column 2 of row 1.
    if (!pArea->m_visibility.IsTileVisible((y / 32) * pArea->m_visibility.m_nWidth + x / 32))
        return;
    RECT rFrame{};
    POINT ptReference{};
    animation.GetCurrentFrameRect(rFrame, ptReference, piece.m_posZ);
    const LONG nGround = pArea->GetHeight(piece.m_pos, CGameObject::LIST_BACK);
    // Only the ground height goes into the y; the piece's own height is passed on separately as
    // m_posZ.
    const POINT ptDraw{piece.m_pos.x, piece.m_pos.y + nGround};
    RECT rScreen{};
    animation.GetScreenRect(rScreen, ptDraw, ptReference, piece.m_posZ, rFrame.right - rFrame.left,
                            rFrame.bottom - rFrame.top);
    COrvanith& viewport = pArea->m_cViewport;
    LONG nViewX = 0, nViewY = 0;
    viewport.GetViewPosition(nViewX, nViewY);
    const RECT& rViewport = viewport.GetViewportRect();
    // The view is the viewport's size set at the scroll position, so it can be intersected with
    // rScreen, and a piece wholly outside it is not drawn.
    const RECT rView{nViewX, nViewY, nViewX + (rViewport.right - rViewport.left),
                     nViewY + (rViewport.bottom - rViewport.top)};
    RECT rClip{};
    if (!IntersectRect(&rClip, &rScreen, &rView))
        return;
    const COLORREF rgbTint = pArea->GetTintColor(POINT{piece.m_pos.x, ptDraw.y + piece.m_posZ}, piece.m_listType);
    animation.Render(&viewport, pVidMode, nSurface, rFrame, ptDraw, ptReference, CGAMESPRITEEFFECT_BLIT_FLAGS, rgbTint,
                     rClip, bDither, bOutOfSight, piece.m_posZ, 0);
}

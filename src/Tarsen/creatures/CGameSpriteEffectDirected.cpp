// The gliding piece: a fixed-point walk in a straight line, turned, ended or hidden at walls.
#include "Tarsen/creatures/CGameSpriteEffectDirected.h"

#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVideo.h"

namespace {

// Null until the application object exists; Create, AIUpdate and RemoveFromArea each test for that
// before using the game.
COrvGame* DirectedGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// One tick in 200 on average starts the sound, when it has a name and is not already playing.
constexpr int DIRECTED_SOUND_ODDS = 200;

} // namespace

// A lifetime of 0 is remembered in m_bUntilSequenceEnd here, because a timed piece's m_nLifetime
// also counts down to 0 later and the two cases must stay apart.
CGameSpriteEffectDirected::CGameSpriteEffectDirected(WORD nAnimationId, const BYTE* pColors, const CResRef& sound,
                                                     const POINT& posExact, const POINT& velocity, WORD nLifetime,
                                                     BYTE nFadeLimit, BYTE nObstacleMode)
    : m_posExact(posExact), m_velocity(velocity), m_nLifetime(nLifetime), m_bUntilSequenceEnd(nLifetime == 0),
      m_nFadeLimit(nFadeLimit), m_nObstacleMode(nObstacleMode)
{
    memcpy(m_terrainTable, CGAMESPRITEEFFECT_TERRAIN_TABLE, sizeof(m_terrainTable));
    // The facing comes from the velocity alone, taken as a point seen from the origin.
    m_animation.reset(
        CGameAnimationType::Create(nAnimationId, pColors, (WORD)CGameSprite::GetDirection(POINT{0, 0}, velocity)));
    m_sound.SetResRef(sound);
}

CGameSpriteEffectDirected::~CGameSpriteEffectDirected() = default;

CGameSpriteEffectDirected* CGameSpriteEffectDirected::Create(WORD nAnimationId, const BYTE* pColors,
                                                             const CResRef& sound, CGameArea* pArea,
                                                             const POINT& posExact, LONG nVerticalOffset,
                                                             const POINT& velocity, WORD nLifetime, BYTE nFadeLimit,
                                                             BYTE nObstacleMode)
{
    // Without a game or an area nothing is allocated, so a null result leaves nothing to release.
    COrvGame* pGame = DirectedGame();
    if (pGame == nullptr || pArea == nullptr)
        return nullptr;
    CGameSpriteEffectDirected* pPiece = new CGameSpriteEffectDirected(nAnimationId, pColors, sound, posExact, velocity,
                                                                      nLifetime, nFadeLimit, nObstacleMode);
    // Registration fills m_id and comes before placement, so a refused piece has never been in the
    // area and is deleted directly instead of through RemoveFromArea.
    if (pGame->GetObjectArray().Add(&pPiece->m_id, pPiece, -1) != CGameObjectArray::SUCCESS) {
        delete pPiece;
        return nullptr;
    }
    pPiece->AddToArea(pArea, POINT{posExact.x >> 10, posExact.y >> 10}, nVerticalOffset, LIST_FRONT);
    return pPiece;
}

void CGameSpriteEffectDirected::AIUpdate()
{
    COrvGame* pGame = DirectedGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    // During a time stop only the object that owns it goes on; any other piece neither moves nor
    // uses up its lifetime.
    if (pGame->m_bTimeStop && pGame->m_nTimeStopObjectId != m_id)
        return;
    // The count drops before the test, so a lifetime of 3 gives two moves and removal on the third
    // update. Without a lifetime the animation decides, and a missing animation ends the piece at
    // once since no sequence could ever finish.
    if (!m_bUntilSequenceEnd) {
        if (m_nLifetime > 0)
            --m_nLifetime;
        if (m_nLifetime == 0) {
            // RemoveFromArea may delete this object, so the return must follow directly, here and
            // at the other removals in this method.
            RemoveFromArea();
            return;
        }
    } else if (m_animation == nullptr || m_animation->IsEndOfSequence()) {
        RemoveFromArea();
        return;
    }
    const POINT ptOld = m_pos;
    m_posExact.x += m_velocity.x;
    m_posExact.y += m_velocity.y;
    // The fraction is dropped only for the pixel position: 5632 becomes pixel 5 while m_posExact
    // keeps the half, so slow pieces still advance over several ticks.
    POINT ptNew{m_posExact.x >> 10, m_posExact.y >> 10};
    const POINT cellOld{ptOld.x / CSearchBitmap::CELL_WIDTH, ptOld.y / CSearchBitmap::CELL_HEIGHT};
    const POINT cellNew{ptNew.x / CSearchBitmap::CELL_WIDTH, ptNew.y / CSearchBitmap::CELL_HEIGHT};
    // Terrain is looked up only when the step enters another search cell; within one cell the
    // velocity and visibility stay as they are.
    if (cellNew.x != cellOld.x || cellNew.y != cellOld.y) {
        BYTE nCode = 0;
        // The bounds are tested first, so the short circuit keeps GetCost from being asked about a
        // cell found to be off the grid.
        const BOOL bOff = ptNew.x < 0 || ptNew.y < 0 || cellNew.x >= CSearchBitmap::GRID_ACTUALX ||
                          cellNew.y >= CSearchBitmap::GRID_ACTUALY;
        if (bOff || m_pArea->m_search.GetCost(cellNew, m_terrainTable, &nCode, FALSE) == CGAMESPRITEEFFECT_IMPASSABLE) {
            if (m_nObstacleMode == OBSTACLE_VANISH) {
                RemoveFromArea();
                return;
            }
            if (m_nObstacleMode == OBSTACLE_BOUNCE) {
                const POINT ptBefore = ptNew;
                // Only an axis whose cell changed is reversed, so a slanting piece keeps its
                // motion along the wall, and a corner turns both. Adding the reversed velocity
                // twice undoes the step and takes one more back: from 20480 at 2048 it reaches
                // 22528, then returns to 18432, pixel 18.
                if (cellNew.x != cellOld.x) {
                    m_velocity.x = -m_velocity.x;
                    m_posExact.x += 2 * m_velocity.x;
                }
                if (cellNew.y != cellOld.y) {
                    m_velocity.y = -m_velocity.y;
                    m_posExact.y += 2 * m_velocity.y;
                }
                // The pixel position is taken again after the correction, and the new facing runs
                // from the blocked point to it.
                ptNew = POINT{m_posExact.x >> 10, m_posExact.y >> 10};
                if (m_animation != nullptr)
                    m_animation->SetDirection((WORD)CGameSprite::GetDirection(ptBefore, ptNew));
            } else {
                // In any other mode the piece keeps gliding unseen through the wall, its lifetime
                // still running, until it enters a passable cell and is shown again.
                m_bVisible = FALSE;
            }
        } else {
            m_bVisible = TRUE;
        }
    }
    m_pos = ptNew;
    if (m_animation != nullptr)
        m_animation->IncrementFrame();
    // The draw stands first in the condition, so every tick that gets this far uses one random
    // number, whether or not there is a sound.
    if (CrtRand() % DIRECTED_SOUND_ODDS == 0 && !m_sound.GetResRef().IsEmpty() && !m_sound.IsSoundPlaying()) {
        m_sound.SetChannel(CGAMESPRITEEFFECT_SOUND_CHANNEL, (intptr_t)m_pArea);
        m_sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
}

// Deletes the object itself on success, so a caller must not touch the piece afterwards. The table
// gives up the id before the memory is freed; if it refuses, the piece stays allocated.
void CGameSpriteEffectDirected::RemoveFromArea()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = DirectedGame();
    if (pGame != nullptr && m_id != -1 &&
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH) != CGameObjectArray::SUCCESS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    delete this;
}

void CGameSpriteEffectDirected::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pVidMode != nullptr, "pVidMode != NULL");
    SN_ASSERT(m_animation != nullptr, "m_animation != NULL");
    // A piece is drawn only for the area it stands in, and not while a wall hides it.
    if (!m_bVisible || pArea == nullptr || pArea != m_pArea)
        return;
    // For a timed piece the flag turns true near the end: with a limit of 10 it is set once 9
    // ticks or fewer remain.
    RenderTransientPiece(*this, *m_animation, pArea, pVidMode, nSurface, m_nLifetime < m_nFadeLimit, FALSE);
}

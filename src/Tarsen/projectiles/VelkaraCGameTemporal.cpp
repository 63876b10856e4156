// The short-lived visual object: drift, walls, cloud puffs, roaming and removal. Fixed-point
// positions are unstretched (x<<10, y<<10); search-map cells are 16 x 12 pixels.
#include "Tarsen/projectiles/VelkaraCGameTemporal.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/VelkaraCGameAnimationTypeEffect.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCFireballRing.h"
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"
#include "Tarsen/projectiles/VelkaraCFireballTrail.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr LONG TEMPORAL_CELL_WIDTH = 16;
constexpr LONG TEMPORAL_CELL_HEIGHT = 12;
constexpr BYTE TEMPORAL_IMPASSABLE = 255;
constexpr BYTE TEMPORAL_OPEN = 5;
const char* const TEMPORAL_CLOUD_A = "ICloudA";
const char* const TEMPORAL_CLOUD_B = "ICloudB";

COrvGame* TemporalGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The velocity is treated as a point seen from the origin, so its direction is the direction of
// travel.
WORD MotionDirection(const POINT& velocity)
{
    return (WORD)CGameSprite::GetDirection(POINT{0, 0}, velocity);
}

POINT CellOf(const POINT& pos)
{
    return {pos.x / TEMPORAL_CELL_WIDTH, pos.y / TEMPORAL_CELL_HEIGHT};
}

// The picture of a ring's or a trail's image: the animation (none when empty) in the direction
// of its motion, on a random cycle and once through when asked.
std::unique_ptr<VelkaraCGameAnimationTypeEffect> MotionAnimation(const CString& sAnimation, const CRenderFlags& flags,
                                                                 BYTE nRandomCycle, BYTE nPlayOnce,
                                                                 const POINT& velocity)
{
    VelkaraCGameAnimationTypeEffect::Description description;
    description.sResRef = sAnimation;
    description.bHasResRef = !sAnimation.IsEmpty();
    description.renderFlags = flags;
    description.nRandomCycle = nRandomCycle;
    description.nPlayOnce = nPlayOnce;
    return std::make_unique<VelkaraCGameAnimationTypeEffect>(description, MotionDirection(velocity));
}

} // namespace

int VelkaraCGameTemporal::s_nCreated = 0;

VelkaraCGameTemporal::VelkaraCGameTemporal(const POINT& ptFixed, const POINT& velocity, SHORT nLifetime,
                                           BYTE nFadeThreshold, BYTE nWallMode)
    : itsFixedPos(ptFixed), itsVelocity(velocity), itsLifetime(nLifetime), itsFadeThreshold(nFadeThreshold),
      itsWallMode(nWallMode)
{
    m_objectType = TYPE_NONE;
    for (int n = 0; n < 16; ++n)
        itsTerrainTable[n] = n == 0 || n == 10 || n == 13 ? TEMPORAL_IMPASSABLE : TEMPORAL_OPEN;
}

// Gives back the spot table reference taken in Create; the last holder to go frees the table. Ring
// images have none.
VelkaraCGameTemporal::~VelkaraCGameTemporal()
{
    if (itsSpotTable != nullptr)
        itsSpotTable->Release();
}

LONG VelkaraCGameTemporal::Create(const VelkaraCFireballRing& ring, CGameArea* pArea, const POINT& ptFixed,
                                  LONG nHeight, const POINT& velocity, SHORT nLifetime, BYTE nFadeThreshold,
                                  BYTE nWallMode)
{
    auto* p = new (std::nothrow) VelkaraCGameTemporal(ptFixed, velocity, nLifetime, nFadeThreshold, nWallMode);
    if (p == nullptr)
        return -1;
    // The 0 for play-once means that a ring image repeats its cell and is ended by its lifetime.
    p->itsAnimation = MotionAnimation(ring.itsAnimation, ring.itsRenderFlags, ring.itsRandomSequenceFlag, 0, velocity);
    return Enter(p, pArea, nHeight);
}

LONG VelkaraCGameTemporal::Create(const VelkaraCFireballTrail& trail, CGameArea* pArea, const POINT& ptFixed,
                                  LONG nHeight, const POINT& velocity, SHORT nLifetime, BYTE nFadeThreshold,
                                  BYTE nWallMode)
{
    auto* p = new (std::nothrow) VelkaraCGameTemporal(ptFixed, velocity, nLifetime, nFadeThreshold, nWallMode);
    if (p == nullptr)
        return -1;
    p->itsAnimation = MotionAnimation(trail.itsAnimation, trail.itsRenderFlags, trail.itsRandomSequenceFlag,
                                      trail.itsDestroyAtEndFlag, velocity);
    p->itsDestroyAtEndFlag = trail.itsDestroyAtEndFlag;
    // Enter deletes the object when it fails, so p must not be used after -1.
    const LONG nId = Enter(p, pArea, nHeight);
    if (nId == -1)
        return -1;
    // Taken only once the object is in the world, so a refused one releases nothing.
    if (trail.itsSpotTable != nullptr) {
        p->itsSpotTable = trail.itsSpotTable;
        p->itsSpotTable->AddRef();
    }
    p->itsSpotIndex = trail.itsSpotIndex;
    p->itsRoamFlag = trail.itsRoamFlag;
    p->itsCloudFlag = trail.itsCloudFlag;
    return nId;
}

// Takes ownership of p: on failure it is deleted here, on success the object table has given it
// its id. The area receives whole pixels, so the fixed-point position is shifted down: 102912
// becomes 100.
LONG VelkaraCGameTemporal::Enter(VelkaraCGameTemporal* p, CGameArea* pArea, LONG nHeight)
{
    COrvGame* pGame = TemporalGame();
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().Add(&p->m_id, p, -1) != CGameObjectArray::SUCCESS) {
        delete p;
        return -1;
    }
    ++s_nCreated;
    p->AddToArea(pArea, POINT{p->itsFixedPos.x >> 10, p->itsFixedPos.y >> 10}, nHeight, LIST_FRONT);
    return p->m_id;
}

// TRUE means that the object has left the area and may be freed, so callers return at once. The
// area is left after the table has agreed, because a refused object must stay there to be updated
// and try again.
BOOL VelkaraCGameTemporal::Remove()
{
    COrvGame* pGame = TemporalGame();
    const LONG nId = m_id;
    if (pGame == nullptr || nId == -1) {
        CGameObject::RemoveFromArea();
        return TRUE;
    }
    if (pGame->DeferDelete(nId)) {
        CGameObject::RemoveFromArea();
        return TRUE;
    }
    // A refusal (another thread holds it) is not an error: hidden, it tries again next tick.
    if (pGame->GetObjectArray().Delete(nId, CGameObjectArray::THREAD_ASYNCH, nullptr, 0) !=
        CGameObjectArray::SUCCESS) {
        itsRemovePendingFlag = 1;
        itsVisibleFlag = 0;
        return FALSE;
    }
    CGameObject::RemoveFromArea();
    delete this;
    return TRUE;
}

BOOL VelkaraCGameTemporal::CompressTime(DWORD)
{
    Remove();
    return FALSE;
}

void VelkaraCGameTemporal::AIUpdate()
{
    if (itsRemovePendingFlag != 0) {
        Remove();
        return;
    }
    ++itsTicks;
    // A play-once image has played out: it vanishes whatever its lifetime.
    const BOOL bPlayedOut = itsDestroyAtEndFlag != 0 && itsAnimation->m_visible == 0;
    // A lifetime of 0 at creation means no countdown: the image lives until its sequence ends. Any
    // positive one is counted down before the move, so 5 gives four moves and 1 removes the image
    // on its first update. The countdown cannot slip into the 0 case, since reaching 0 removes the
    // image or leaves the pending flag set.
    if (itsLifetime == 0) {
        if (bPlayedOut || itsAnimation->IsEndOfSequence()) {
            Remove();
            return;
        }
    } else if (--itsLifetime == 0 || bPlayedOut) {
        Remove();
        return;
    }
    const POINT cellBefore = CellOf(m_pos);
    itsFixedPos.x += itsVelocity.x;
    itsFixedPos.y += itsVelocity.y;
    m_pos = {itsFixedPos.x >> 10, itsFixedPos.y >> 10};
    const POINT cell = CellOf(m_pos);
    // Walls are looked up just when the image enters another cell, and its visibility holds until
    // the next crossing. A trail image has no velocity, so it never gets this far.
    if (cell.x != cellBefore.x || cell.y != cellBefore.y) {
        const BYTE nCost = m_pArea != nullptr ? m_pArea->m_search.GetCost(cell, itsTerrainTable, nullptr, FALSE)
                                              : TEMPORAL_IMPASSABLE;
        if (nCost != TEMPORAL_IMPASSABLE) {
            // Shows an image again that had been hidden while it drifted over impassable ground.
            itsVisibleFlag = 1;
        } else if (itsWallMode == WALL_REMOVE) {
            Remove();
            return;
        } else if (itsWallMode == WALL_BOUNCE) {
            // Kept before the reflection, because the new facing is taken from the point of impact
            // to the reflected point. Each axis that crossed a cell border is reversed and set one
            // step behind its start: x = 1000 with velocity 300 reached 1300 and goes to 700.
            const POINT fixedHit = itsFixedPos;
            if (cell.x != cellBefore.x) {
                itsFixedPos.x -= 2 * itsVelocity.x;
                itsVelocity.x = -itsVelocity.x;
            }
            if (cell.y != cellBefore.y) {
                itsFixedPos.y -= 2 * itsVelocity.y;
                itsVelocity.y = -itsVelocity.y;
            }
            m_pos = {itsFixedPos.x >> 10, itsFixedPos.y >> 10};
            itsAnimation->SetDirection((WORD)CGameSprite::GetDirection(fixedHit, itsFixedPos));
        } else {
            // In the remaining wall mode the image drifts on unseen, with its lifetime still
            // running.
            itsVisibleFlag = 0;
        }
    }
    if (itsCloudFlag != 0) {
        // A finished "ICloudB" returns to "ICloudA", and the period below brings "ICloudB" back.
        // When both fall on the same tick the later test wins and the cloud stays on "ICloudB".
        if (itsAnimation->IsEndOfSequence() && itsAnimation->m_resRef.CompareNoCase(TEMPORAL_CLOUD_B) == 0)
            itsAnimation->SetResRef(TEMPORAL_CLOUD_A);
        if (itsTicks % VELKARACGAMETEMPORAL_CLOUD_PERIOD == 0)
            itsAnimation->SetResRef(TEMPORAL_CLOUD_B);
    }
    // Tested before IncrementFrame, so the jump is decided on the frame the previous update left.
    if (itsRoamFlag != 0 && itsSpotTable != nullptr && itsAnimation->IsEndOfSequence())
        Roam();
    itsAnimation->IncrementFrame();
}

// Claims a free spot, then frees the one it stood on, so the two are never both left free. Spots
// are kept by index, not by pointer, because the fireball may still append and move the vector's
// storage.
void VelkaraCGameTemporal::Roam()
{
    const LONG nIndex = itsSpotTable->PickFree();
    if (nIndex == -1)
        return; // every spot is taken: it stays where it is
    auto& spots = itsSpotTable->itsSpots;
    spots[(size_t)nIndex].occupied = 1;
    // Checks that the old index lies within the table, and leaves the flag alone if it is the spot
    // just claimed.
    if (itsSpotIndex >= 0 && itsSpotIndex < (LONG)spots.size() && itsSpotIndex != nIndex)
        spots[(size_t)itsSpotIndex].occupied = 0;
    itsSpotIndex = nIndex;
    // Both positions must change together: the next update continues from itsFixedPos and would
    // otherwise carry the image back.
    itsFixedPos = {spots[(size_t)nIndex].x, spots[(size_t)nIndex].y};
    m_pos = {itsFixedPos.x >> 10, itsFixedPos.y >> 10};
}

void VelkaraCGameTemporal::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pVidMode == nullptr || pArea == nullptr || itsVisibleFlag == 0 || itsAnimation == nullptr)
        return;
    if (m_pos.x < 0 || m_pos.x >= VELKARACGAMETEMPORAL_MAX_X || m_pos.y < 0 || m_pos.y >= VELKARACGAMETEMPORAL_MAX_Y)
        return;
    // The comparison is true once the remaining lifetime drops below the threshold: with 10 it
    // starts at 9. The fireball passes 0, so it stays false for its images.
    RenderTransientPiece(*this, *itsAnimation, pArea, pVidMode, nSurface, itsLifetime < itsFadeThreshold,
                         FALSE);
}

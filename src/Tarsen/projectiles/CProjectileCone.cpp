// The cone. Its fan of flames is the tree the design describes, walked with an explicit stack
// so that a far target cannot make it deep; the rows are clamped besides.
#include "Tarsen/projectiles/CProjectileCone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectileConeFlame.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CONE_RENDER_BIT = 8;
// round(1000 cos(f * 22.5 degrees)) for the facings 0-15.
constexpr LONG COSINES[16] = {1000, 924, 707, 383, 0, -383, -707, -924, -1000, -924, -707, -383, 0, 383, 707, 924};

COrvGame* ConeGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

POINT Add(const POINT& a, const POINT& b)
{
    return POINT{a.x + b.x, a.y + b.y};
}

POINT Scale(LONG n, const POINT& p)
{
    return POINT{n * p.x, n * p.y};
}

} // namespace

CProjectileCone::CProjectileCone() : CProjectileBAM(CResRef("SPBRNHND"))
{
    m_pTravelCell->SequenceSet(0);
    // The travel cell and the palette filled here also serve the flames: SpawnFlames hands each
    // one the cell's animation name and m_palette.
    SetColorRange(0, 71);
    m_dwRenderFlags += CONE_RENDER_BIT;
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
}

// Turns an offset of u sideways and v forward into area coordinates for a facing. Facing 0 leaves
// it as it is, so forward is down the y axis; facing 4 turns (0, v) into (-v, 0). Results are cut
// toward zero: (0, 100) at facing 2 gives (-70, 70).
POINT CProjectileCone::Rotate(LONG u, LONG v, WORD nFacing)
{
    const LONG c = COSINES[nFacing & 15];
    // The sine is read from the cosine table twelve steps on, which is 270 degrees: sin(a) = cos(a
    // + 270). The mask wraps the index, so facing 4 reads entry 0.
    const LONG s = COSINES[(nFacing + 12) & 15];
    return POINT{(u * c - v * s) / 1000, (u * s + v * c) / 1000};
}

LONG CProjectileCone::RowCount(const POINT& ptStart, const POINT& ptTarget)
{
    // Widened to 64 bits before squaring, as the square of a large LONG difference would overflow.
    const int64_t dx = (int64_t)ptTarget.x - ptStart.x;
    const int64_t dy = (int64_t)ptTarget.y - ptStart.y;
    const int64_t nDistance = (int64_t)std::sqrt((double)(dx * dx + dy * dy));
    // Only whole rows count: three and a half rows give 3, and a target nearer than one row gives
    // 0.
    return (LONG)std::min<int64_t>(nDistance / CPROJECTILECONE_ROW, CPROJECTILECONE_MAX_ROWS);
}

// Starts two flames per call and returns how many were started. A call reached by a left turn may
// only turn left again, so each point is visited by one order of turns and a row has one call more
// than the row before, not twice as many. The total for a depth d of 1 or more is d * (d + 1):
// depth 3 makes calls of 1, 2 and 3, which is 12 flames.
int CProjectileCone::SpawnFlames(const POINT& p, LONG nDepth, WORD nFacing, BOOL bLeftOnly)
{
    struct Call {
        POINT p;
        LONG nDepth;
        BOOL bLeftOnly;
    };
    std::vector<Call> aStack{{p, nDepth, bLeftOnly}};
    const POINT left = Rotate(-CPROJECTILECONE_SPREAD, CPROJECTILECONE_ROW, nFacing);
    const POINT right = Rotate(CPROJECTILECONE_SPREAD, CPROJECTILECONE_ROW, nFacing);
    CGameArea* pArea = m_pArea;
    int nStarted = 0;
    while (!aStack.empty()) {
        const Call call = aStack.back();
        aStack.pop_back();
        const POINT p1 = Add(call.p, left);
        const POINT p2 = Add(call.p, right);
        for (const POINT& pt : {p1, p2}) {
            // The cone keeps no pointer to its flames, only their count.
            auto* pFlame = new CProjectileConeFlame(m_pTravelCell->m_cResCell.GetResRef(), m_nLifetime, nFacing,
                                                    m_palette, m_bUseSourceHeight);
            pFlame->Start(pArea, pt, m_posZ);
            ++nStarted;
        }
        // Depths 0 and 1 both stop after the first pair, so even a cone of no rows shows two
        // flames.
        if (call.nDepth - 1 > 0) {
            // The left child first, as the design's calls go: it is pushed last.
            if (!call.bLeftOnly)
                aStack.push_back({p2, call.nDepth - 1, FALSE});
            aStack.push_back({p1, call.nDepth - 1, TRUE});
        }
    }
    return nStarted;
}

void CProjectileCone::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG)
{
    m_targetId = nTargetId;
    m_sourceId = nSourceId;
    m_pProjectileArea = pArea;
    COrvGame* pGame = ConeGame();
    CGameObject* pSource = nullptr;
    // On success the share on the source is held until near the end of Fire, so an exit added in
    // between has to free it, as the full-table exit does.
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) !=
            CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileCone::Fire: the source cannot be had; the cone is dropped");
        delete this;
        return;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    POINT ptStart = pSource->m_pos;
    GetLaunchPoint(nSourceId, ptStart, TRUE);
    // Moves the start toward the target on each axis separately. An axis already within the step
    // stays put, so the start cannot overshoot the target.
    if (std::abs(x - ptStart.x) > CPROJECTILECONE_STEP_IN)
        ptStart.x += x > ptStart.x ? CPROJECTILECONE_STEP_IN : -CPROJECTILECONE_STEP_IN;
    if (std::abs(y - ptStart.y) > CPROJECTILECONE_STEP_IN)
        ptStart.y += y > ptStart.y ? CPROJECTILECONE_STEP_IN : -CPROJECTILECONE_STEP_IN;
    if (objects.Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        SnReport(__LINE__, __FILE__, "CProjectileCone::Fire: the object table is full; the cone is dropped");
        delete this;
        return;
    }
    AddToArea(pArea, ptStart, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    // Fixed point with ten fraction bits, y stretched by 4/3 into ground space: a y of 300 becomes
    // 409600, which is 400 * 1024. The 64-bit step keeps the product from overflowing before the
    // division.
    m_nFixedX = (LONG)((int64_t)ptStart.x << 10);
    m_nFixedY = (LONG)(((int64_t)ptStart.y << 10) * 4 / 3);
    m_ptTarget = {x, y};
    m_nFacing = (WORD)GetDirection(x, y);
    const WORD nFacing = m_nFacing;
    const LONG n = RowCount(ptStart, m_ptTarget);
    // SpawnFlames takes the area and height from m_pArea and m_posZ, so the cone has to be placed
    // in the area first.
    m_nFlamesStarted = SpawnFlames(ptStart, n, nFacing, FALSE);

    // The far corners of the cone: n steps along each edge, then n further side and reach steps.
    // Rotate comes before Scale so that its rounding is repeated n times, just as the flames add
    // up their rounded steps. With n at 0 both corners fall on the start.
    const POINT q1 = Add(Add(ptStart, Scale(n, Rotate(-CPROJECTILECONE_SPREAD, CPROJECTILECONE_ROW, nFacing))),
                         Scale(n, Rotate(-m_nSideStep, m_nReachStep, nFacing)));
    const POINT q2 = Add(Add(ptStart, Scale(n, Rotate(CPROJECTILECONE_SPREAD, CPROJECTILECONE_ROW, nFacing))),
                         Scale(n, Rotate(m_nSideStep, m_nReachStep, nFacing)));
    // The upright rectangle round the start and both corners, so a diagonal cone also covers
    // ground beside its flames. A start of (100, 100) with corners (60, 180) and (140, 180) gives
    // x 60 to 140 and y 100 to 180.
    const RECT rBound{std::min({ptStart.x, q1.x, q2.x}), std::min({ptStart.y, q1.y, q2.y}),
                      std::max({ptStart.x, q1.x, q2.x}), std::max({ptStart.y, q1.y, q2.y})};
    // Edges in: a cone of no rows still reaches what stands on its start point.
    std::vector<LONG> aIds;
    // Gathers ids first and hands out effects afterwards, so the lists are not being walked while
    // messages are queued. Each share is held just long enough to copy a position, and an object
    // whose share is refused is passed over.
    for (BYTE nList : {LIST_FRONT, LIST_BACK}) {
        CPtrList& list = pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)list.GetNext(pos);
            CGameObject* pObject = nullptr;
            if (nId == m_id ||
                objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, 0) != CGameObjectArray::SUCCESS)
                continue;
            const POINT at = pObject->m_pos;
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (at.x >= rBound.left && at.x <= rBound.right && at.y >= rBound.top && at.y <= rBound.bottom)
                aIds.push_back(nId);
        }
    }
    m_nObjectsReached = 0;
    for (LONG nId : aIds) {
        // The target takes its effects by the delivery below, once.
        if (nId == nTargetId)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        // Only objects with an AIBASE type bit take effects or count as reached. Each message gets
        // its own copy, which leaves m_aEffects whole for the next object and for the target's
        // delivery.
        if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0) {
            for (const auto& pEffect : m_aEffects)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageAddEffect(pEffect->Copy(), nId, nSourceId), FALSE);
            ++m_nObjectsReached;
        }
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    LogPrintf("Cone of flame %d from (%d, %d) toward (%d, %d): %d rows, %d flames, %d others reached\n",
              m_projectileType + 1, (int)ptStart.x, (int)ptStart.y, (int)x, (int)y, (int)n, m_nFlamesStarted,
              m_nObjectsReached);
    // A cone without effects sends its target no empty message.
    if (nTargetId != -1 && !m_aEffects.empty())
        DeliverEffects();
}

void CProjectileCone::AIUpdate()
{
    // The cone ages by the flames' own routine, on the lifetime it passed to each of them.
    CProjectileConeFlame::LiveOneTick(*this, m_nLifetime);
}

// Searches scan the ids of one drawing list, copied under the list lock, then reach each
// object through the object table: no object is touched while the lock is held.
// Distances count y by 4/3, the perspective the area is drawn in.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/app/CEngine.h"

namespace {

constexpr DWORD CGAMEAREA_STATE_REQUIRED = 0x10000000;
// The state a search mode other than 0 passes over, beside the states every search tests.
constexpr DWORD CGAMEAREA_STATE_SKIPPED_BY_MODE = 0x1;

DWORD SkippedStates(BYTE nSearchMode)
{
    return nSearchMode != 0 ? CGAMEAREA_STATE_SKIPPED_BY_MODE : 0;
}

CGameObjectArray* Objects()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->GetObjectArray() : nullptr;
}

int64_t Distance2(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = ((int64_t)a.y - b.y) * 4 / 3;
    return dx * dx + dy * dy;
}

} // namespace

BYTE CGameArea::GetTerrainCode(int nCellX, int nCellY) const
{
    if (nCellX < 0 || nCellY < 0 || nCellX >= CGAMEAREA_SEARCH_CELLS || nCellY >= CGAMEAREA_SEARCH_CELLS)
        return 0;
    if (m_aTerrainCodes.empty())
        return CGAMEAREA_TERRAIN_OPEN;
    return m_aTerrainCodes[(size_t)nCellY * CGAMEAREA_SEARCH_CELLS + (size_t)nCellX];
}

void CGameArea::SetTerrainCode(int nCellX, int nCellY, BYTE nCode)
{
    if (nCellX < 0 || nCellY < 0 || nCellX >= CGAMEAREA_SEARCH_CELLS || nCellY >= CGAMEAREA_SEARCH_CELLS)
        return;
    if (m_aTerrainCodes.empty())
        m_aTerrainCodes.assign((size_t)CGAMEAREA_SEARCH_CELLS * CGAMEAREA_SEARCH_CELLS, CGAMEAREA_TERRAIN_OPEN);
    m_aTerrainCodes[(size_t)nCellY * CGAMEAREA_SEARCH_CELLS + (size_t)nCellX] = nCode & 0x0F;
}

BOOL CGameArea::CheckLineOfSight(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable, BOOL bFlag)
{
    const int64_t nSight = (int64_t)m_nSightRange * 32;
    if (Distance2(ptFrom, ptTo) > nSight * nSight)
        return FALSE;
    // The cells of the line, one step at a time along the longer axis.
    int x0 = ptFrom.x / CGAMEAREA_CELL_WIDTH, y0 = ptFrom.y / CGAMEAREA_CELL_HEIGHT;
    const int x1 = ptTo.x / CGAMEAREA_CELL_WIDTH, y1 = ptTo.y / CGAMEAREA_CELL_HEIGHT;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int nError = dx + dy;
    for (;;) {
        if (pTerrainTable[GetTerrainCode(x0, y0) & 0x0F] == 0xFF)
            return FALSE;
        if (x0 == x1 && y0 == y1)
            return TRUE;
        const int e2 = 2 * nError;
        if (e2 >= dy) {
            nError += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            nError += dx;
            y0 += sy;
        }
    }
}

void CGameArea::CollectMatches(BYTE nListType, const POINT& pt, LONG nExcludeId, const CAIObjectType& type,
                               LONG nRange, const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible,
                               BOOL bRequire, DWORD dwSkippedStates, std::vector<CSearchHit>& aHits)
{
    std::vector<LONG> aIds;
    m_listLock.Lock();
    CPtrList& list = GetVertList(nListType);
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        aIds.push_back((LONG)(intptr_t)list.GetPrev(pos));
    m_listLock.Unlock();
    TestCandidates(aIds, pt, nExcludeId, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, bRequire,
                   dwSkippedStates, aHits);
}

void CGameArea::TestCandidates(const std::vector<LONG>& aIds, const POINT& pt, LONG nExcludeId,
                               const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable, BOOL bCheckLOS,
                               BOOL bSeeInvisible, BOOL bRequire, DWORD dwSkippedStates,
                               std::vector<CSearchHit>& aHits)
{
    CGameObjectArray* pObjects = Objects();
    if (pObjects == nullptr)
        return;
    const int64_t nRange2 = (int64_t)nRange * nRange;
    for (LONG nId : aIds) {
        if (nId == nExcludeId)
            continue;
        CGameObject* pObject = nullptr;
        if (pObjects->GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        POINT pos;
        pObject->GetPos(pos);
        const int64_t nDistance = Distance2(pos, pt);
        BOOL bHit = nDistance <= nRange2 && pObject->GetAIType().Matches(type, FALSE, FALSE);
        if (bHit && pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
            bHit = pSprite->IsTargetable(bSeeInvisible) && (pSprite->m_derivedStateFlags & dwSkippedStates) == 0 &&
                   (!bRequire || (pSprite->m_derivedStateFlags & CGAMEAREA_STATE_REQUIRED) != 0);
        } else if (bHit && bRequire) {
            bHit = FALSE;
        }
        if (bHit && bCheckLOS)
            bHit = CheckLineOfSight(pos, pt, pTerrainTable, FALSE);
        pObjects->FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bHit)
            aHits.push_back({nDistance, nId});
    }
}

BOOL CGameArea::GetSearchCentre(LONG nObjectId, const CAIObjectType& type, POINT& pt, LONG& nRange)
{
    CGameObjectArray* pObjects = Objects();
    CGameObject* pObject = nullptr;
    if (pObjects == nullptr ||
        pObjects->GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    pObject->GetPos(pt);
    if (type.m_nAreaKind != CAIObjectType::AREA_NONE)
        type.GetAreaCenter(pObject, pt, nRange);
    pObjects->FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

LONG CGameArea::PickHit(std::vector<CSearchHit>& aHits, int nNth, BOOL bFarthest)
{
    if (nNth < 1 || (int)aHits.size() < nNth)
        return -1;
    // Stable: among equal distances the object met first in the walk from the list's end wins.
    std::stable_sort(aHits.begin(), aHits.end(), [bFarthest](const CSearchHit& a, const CSearchHit& b) {
        return bFarthest ? a.nDistance > b.nDistance : a.nDistance < b.nDistance;
    });
    return aHits[(size_t)nNth - 1].nId;
}

LONG CGameArea::SearchAroundPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                  BOOL bCheckLOS, BOOL bSeeInvisible, int nNth, BOOL bFarthest, BOOL bRequire)
{
    if (x < 0 || y < 0)
        return -1;
    std::vector<CSearchHit> aHits;
    CollectMatches(CGameObject::LIST_FRONT, {x, y}, -1, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible,
                   bRequire, 0, aHits);
    return PickHit(aHits, nNth, bFarthest);
}

LONG CGameArea::SearchAroundObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                   BOOL bCheckLOS, BOOL bSeeInvisible, BYTE nSearchMode, int nNth, BOOL bFarthest,
                                   BOOL bRequire)
{
    POINT pt;
    if (!GetSearchCentre(nObjectId, type, pt, nRange) || pt.x < 0 || pt.y < 0)
        return -1;
    std::vector<CSearchHit> aHits;
    CollectMatches(CGameObject::LIST_FRONT, pt, nObjectId, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible,
                   bRequire, SkippedStates(nSearchMode), aHits);
    return PickHit(aHits, nNth, bFarthest);
}

LONG CGameArea::GetNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                 BOOL bCheckLOS, BOOL bSeeInvisible, BYTE nSearchMode, BOOL bFarthest, BOOL bRequire)
{
    return SearchAroundObject(nObjectId, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, nSearchMode, 1,
                              bFarthest, bRequire);
}

LONG CGameArea::GetNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                        const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bFarthest,
                                        BOOL bRequire)
{
    return SearchAroundPoint(x, y, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, 1, bFarthest, bRequire);
}

LONG CGameArea::GetNthNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange,
                                    const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, BYTE nSearchMode,
                                    int nNth, BOOL bRequire)
{
    return SearchAroundObject(nObjectId, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, nSearchMode, nNth,
                              FALSE, bRequire);
}

LONG CGameArea::GetNthNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                           const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, int nNth,
                                           BOOL bRequire)
{
    return SearchAroundPoint(x, y, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, nNth, FALSE, bRequire);
}

void CGameArea::GetObjectsOfListInRange(BYTE nListType, const POINT& pt, const CAIObjectType& type, LONG nRange,
                                       const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                       BOOL bSeeInvisible)
{
    std::vector<CSearchHit> aHits;
    CollectMatches(nListType, pt, -1, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, FALSE, 0, aHits);
    for (const CSearchHit& hit : aHits)
        aIds.push_back(hit.nId);
}

void CGameArea::GetFrontObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange,
                                       const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                       BOOL bSeeInvisible)
{
    GetObjectsOfListInRange(CGameObject::LIST_FRONT, pt, type, nRange, pTerrainTable, aIds, bCheckLOS, bSeeInvisible);
}

void CGameArea::GetBackObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange,
                                      const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                      BOOL bSeeInvisible)
{
    GetObjectsOfListInRange(CGameObject::LIST_BACK, pt, type, nRange, pTerrainTable, aIds, bCheckLOS, bSeeInvisible);
}

void CGameArea::GetObjectsInRange(POSITION posStart, const POINT& pt, const CAIObjectType& type, LONG nRange,
                                  const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                  BOOL bSeeInvisible)
{
    if (posStart == nullptr)
        return;
    // The object at the place first, then one step toward each end in turn, so the ids come
    // nearest in the list first; the set is the front search's around the same point.
    std::vector<LONG> aCandidates;
    m_listLock.Lock();
    CPtrList& list = GetVertList(CGameObject::LIST_FRONT);
    aCandidates.push_back((LONG)(intptr_t)list.GetAt(posStart));
    POSITION posHead = posStart, posTail = posStart;
    list.GetPrev(posHead);
    list.GetNext(posTail);
    while (posHead != nullptr || posTail != nullptr) {
        if (posHead != nullptr)
            aCandidates.push_back((LONG)(intptr_t)list.GetPrev(posHead));
        if (posTail != nullptr)
            aCandidates.push_back((LONG)(intptr_t)list.GetNext(posTail));
    }
    m_listLock.Unlock();
    std::vector<CSearchHit> aHits;
    TestCandidates(aCandidates, pt, -1, type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, FALSE, 0, aHits);
    for (const CSearchHit& hit : aHits)
        aIds.push_back(hit.nId);
}

BOOL CGameArea::IsExplored(const POINT& pt) const
{
    if (m_aExplored.empty())
        return TRUE;
    if (pt.x < 0 || pt.y < 0)
        return FALSE;
    const size_t nRow = (size_t)(m_nWidth > 0 ? m_nWidth : 0) / CGAMEAREA_VISIBILITY_TILE + 1;
    const size_t nTile = (size_t)(pt.y / CGAMEAREA_VISIBILITY_TILE) * nRow + (size_t)(pt.x / CGAMEAREA_VISIBILITY_TILE);
    return nTile / 8 < m_aExplored.size() && (m_aExplored[nTile / 8] & (1u << (nTile % 8))) != 0;
}

BOOL CGameArea::GetFirstExploredPointOnLine(const POINT& ptTowardCell, POINT& ptCell, BYTE nPersonalSpace, int nSteps)
{
    const LONG dx = ptTowardCell.x - ptCell.x;
    const LONG dy = ptTowardCell.y - ptCell.y;
    const LONG nMajor = std::max(std::abs(dx), std::abs(dy));
    if (nMajor == 0)
        return FALSE;
    // 1024 fixed point from the cells' centres; the major axis steps one cell at a time.
    LONG fx = ptCell.x * 1024 + 512;
    LONG fy = ptCell.y * 1024 + 512;
    const LONG nStepX = dx * 1024 / nMajor;
    const LONG nStepY = dy * 1024 / nMajor;
    const LONG d = nPersonalSpace >= 2 ? (nPersonalSpace - 2) / 2 : 0;
    for (LONG i = 0; i <= nMajor && i < nSteps; ++i, fx += nStepX, fy += nStepY) {
        const POINT pt{fx >> 10, fy >> 10};
        if (!IsExplored({pt.x * CGAMEAREA_CELL_WIDTH + CGAMEAREA_CELL_WIDTH / 2,
                         pt.y * CGAMEAREA_CELL_HEIGHT + CGAMEAREA_CELL_HEIGHT / 2}))
            continue;
        BOOL bFits = TRUE;
        for (LONG y = pt.y - d; y <= pt.y + d && bFits; ++y)
            for (LONG x = pt.x - d; x <= pt.x + d && bFits; ++x)
                bFits = m_terrainTable[GetTerrainCode(x, y) & 0x0F] != CGAMEAIBASE_TERRAIN_BLOCKED;
        if (!bFits)
            continue;
        if (pt.x == ptTowardCell.x && pt.y == ptTowardCell.y)
            return FALSE;
        ptCell = pt;
        return TRUE;
    }
    return FALSE;
}

void CGameArea::MoveGroupToPoint(const POINT& pt)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CPartyGroup* pGroup = pGame != nullptr ? pGame->GetGroup() : nullptr;
    if (pGroup == nullptr || pGroup->GetCount() == 0)
        return;
    CEngine* pScreen = g_pTarsenSarnic->GetActiveEngine();
    const BOOL bAppend = pScreen != nullptr && pScreen->GetShiftKeyState();
    if (!bAppend)
        pGroup->ClearActions();
    if (pGroup->GetCount() == 1)
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, CPARTYGROUP_FORMATION_PRESENT, -1, -1);
    else if (m_bRightDragPending)
        pGroup->MoveToPoint(m_ptLastPress.x, m_ptLastPress.y, bAppend, pGame->m_nCurrentFormation,
                            2 * m_ptLastPress.x - pt.x, 2 * m_ptLastPress.y - pt.y);
    else
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, pGame->m_nCurrentFormation, -1, -1);
}

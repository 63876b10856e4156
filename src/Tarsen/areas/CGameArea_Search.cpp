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

// What scripts and rules ask an area about its objects. The front list stands in ascending y,
// so a search from an object walks outward both ways and stops each way once the vertical
// distance alone is out of reach. Only the update thread changes the lists, and the queries
// run there: they take no list lock, and hold at most one object at a time.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/video/CVidPoly.h"

namespace {

// Joined to the excluded states when a caller sets bExcludeState1.
constexpr DWORD STATE_EXCLUDED_BY_FLAG = 0x1;
// With bRequire set, a candidate must carry this state bit.
constexpr DWORD STATE_REQUIRED = 0x10000000;
constexpr BYTE RACE_APART = 190;       // found only by a selector of the same race
constexpr int NTH_ENTRIES = 12;        // the n-th search's table: n is at most 11
constexpr DWORD CANNOT_SAVE_HERE = 16502;
constexpr WORD CONTAINER_PILE = 4;
constexpr DWORD CONTAINER_TYPE_AT = 0x24;

// Stretches y by 4/3, so a range covers fewer world points vertically than horizontally. It is
// widened to 64 bits before multiplying, and rounding toward zero never reverses the order of two
// y values, so a list sorted by y is sorted by this too.
int64_t ScaledY(LONG y)
{
    return (int64_t)y * 4 / 3;
}

int64_t ScaledDy2(const POINT& a, const POINT& b)
{
    const int64_t dy = ScaledY(a.y) - ScaledY(b.y);
    return dy * dy;
}

// Distances stay squared and are compared with a squared range, which needs no root. Points 30
// apart on both axes give 900 + 1600 = 2500, exactly a range of 50.
int64_t ScaledDistance2(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    return dx * dx + ScaledDy2(a, b);
}

// The lists store object ids in their pointer slots; they are not addresses and must not be
// followed.
LONG IdAt(const CPtrList& list, POSITION pos)
{
    return (LONG)(intptr_t)list.GetAt(pos);
}

// The type tag is checked first, which makes the static_cast valid; other kinds of object give
// null. pObject itself must not be null.
CGameSprite* AsSprite(CGameObject* pObject)
{
    return pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject) : nullptr;
}

// A creature without an animation counts as targetable.
BOOL AnimationTargetable(CGameSprite* pSprite)
{
    return pSprite->m_animation == nullptr || pSprite->m_animation->IsTargetable();
}

// The looser of the two activity tests, used by the range and polygon searches and for the back
// list in the dialog search. ActiveThree adds m_bActiveFree for the nearest searches.
BOOL ActiveTwo(const CGameSprite* pSprite)
{
    return pSprite->m_bActiveByHours && pSprite->m_bActiveAI;
}

BOOL ActiveThree(const CGameSprite* pSprite)
{
    return ActiveTwo(pSprite) && pSprite->m_bActiveFree;
}

BOOL Standing(const CGameSprite* pSprite)
{
    return !pSprite->m_bFootprintRemoved;
}

BOOL PassesRaceRule(CGameObject* pObject, const CAIObjectType& filter)
{
    return pObject->GetAIType().m_nRace != RACE_APART || filter.m_nRace == RACE_APART;
}

// The match runs from the searcher to the protection: a creature is hidden from this searcher when
// one of its protections describes the searcher's type.
BOOL Shielded(const CGameSprite* pSprite, const CAIObjectType& searcher)
{
    for (const CAIObjectType& protection : pSprite->m_protections)
        if (searcher.Matches(protection, FALSE, FALSE))
            return TRUE;
    return FALSE;
}

// Calls fn(object) with the object held shared; FALSE when it cannot be reached.
template <class F> BOOL WithShare(CGameObjectArray& objects, LONG nId, F fn)
{
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    // A return inside fn leaves only fn, so the share is still given back. The callers pass
    // results out through captured variables and use them after the release.
    fn(pObject);
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// The n-th search keeps its winners in a fixed table sorted by distance; entries start out
// of reach (r^2 + 1) with no id.
struct CNthTable {
    int64_t aDistance[NTH_ENTRIES] = {};
    LONG aId[NTH_ENTRIES] = {};
    int nCount = 0;

    // nEntries must lie between 1 and NTH_ENTRIES: Bound reads the entry at nCount - 1, and the
    // fills do not check the size.
    void Reset(int nEntries, int64_t nOutOfReach)
    {
        nCount = nEntries;
        std::fill(aDistance, aDistance + nEntries, nOutOfReach);
        std::fill(aId, aId + nEntries, -1);
    }
    // The distance of the last entry. It stays out of reach until the table is full, so the walk
    // narrows only once n + 1 candidates are known.
    int64_t Bound() const { return aDistance[nCount - 1]; }
    // Before the first entry farther than it: among equals the first found keeps its place.
    void Insert(int64_t nDistance, LONG nId)
    {
        // With range 5 and three entries at 4, 9 and 26, a new 9 passes the 4 and the equal 9 and
        // lands in the third place; the 26 drops out.
        int i = 0;
        while (i < nCount && aDistance[i] <= nDistance)
            ++i;
        if (i == nCount)
            return;
        // Moved from the end backward so that no entry is overwritten before it has been copied;
        // the last one is lost.
        for (int j = nCount - 1; j > i; --j) {
            aDistance[j] = aDistance[j - 1];
            aId[j] = aId[j - 1];
        }
        aDistance[i] = nDistance;
        aId[i] = nId;
    }
    LONG Answer() const
    {
        // With fewer matches than asked for, the farthest one found is the answer: n = 4 uses five
        // entries, and if two are filled the second is returned.
        for (int i = nCount - 1; i >= 0; --i)
            if (aId[i] != -1)
                return aId[i];
        return -1;
    }
};

} // namespace

// What one nearest, farthest or n-th search asks, and what it has found so far.
struct CGameArea::CQuery {
    // Points at the caller's object type, which must outlive the query.
    const CAIObjectType* pFilter = nullptr;
    LONG nRange = 0;
    const BYTE* pTerrainTable = nullptr;
    BOOL bCheckLOS = FALSE;
    BOOL bSeeInvisible = FALSE;
    DWORD dwStateMask = CGAMESPRITE_STATE_DEAD;
    BOOL bFarthest = FALSE;
    BOOL bRequire = FALSE;
    // Set limits it to the table: n = 3 gives 4 entries, n = 20 gives 12.
    int nNthEntries = 0;       // n + 1 for the n-th search; 0 for nearest and farthest
    CNthTable nth;
    int64_t nBest = 0;
    LONG nFound = -1;

    // The search's arguments; nNth < 0 for nearest and farthest.
    void Set(const CAIObjectType& type, LONG nRangeIn, const BYTE* pTable, BOOL bLOS, BOOL bInvisible,
             BOOL bExcludeState1, BOOL bFarthestIn, BOOL bRequireIn, int nNth)
    {
        pFilter = &type;
        nRange = nRangeIn;
        pTerrainTable = pTable;
        bCheckLOS = bLOS;
        bSeeInvisible = bInvisible;
        // Dead creatures are excluded whatever the caller asks. NearestFromObject applies this
        // mask; NearestFromPoint does not read it.
        dwStateMask = CGAMESPRITE_STATE_DEAD | (bExcludeState1 ? STATE_EXCLUDED_BY_FLAG : 0);
        bFarthest = bFarthestIn;
        bRequire = bRequireIn;
        // n comes from scripts: the table holds twelve.
        nNthEntries = nNth < 0 ? 0 : std::min(nNth, NTH_ENTRIES - 1) + 1;
    }
    // One more than the squared range, so that a plain less-than still includes the range itself:
    // for range 5 it is 26, and an object at exactly 25 passes. The product is taken in 64 bits.
    int64_t OutOfReach() const { return (int64_t)nRange * nRange + 1; }
    // Must run after nRange has its final value, since the starting bounds come from it;
    // NearestFromObject may replace the range before the point search starts.
    void Start()
    {
        // The farthest search begins at 0 and asks for more, so a candidate on the very same spot
        // is not taken.
        nBest = bFarthest ? 0 : OutOfReach();
        nFound = -1;
        if (nNthEntries > 0)
            nth.Reset(nNthEntries, OutOfReach());
    }
    // The bound a cursor's vertical distance must stay below.
    int64_t Bound() const
    {
        if (nNthEntries > 0)
            return nth.Bound();
        // A nearest search tightens its bound with each better find and ends its walk sooner. A
        // farthest search must look through the whole range, as a better answer may still lie
        // further out.
        return bFarthest ? OutOfReach() : nBest;
    }
    void Score(int64_t nDistance, LONG nId)
    {
        if (nNthEntries > 0) {
            if (nDistance < OutOfReach())
                nth.Insert(nDistance, nId);
        } else if (bFarthest ? (nDistance > nBest && nDistance < OutOfReach()) : nDistance < nBest) {
            nBest = nDistance;
            nFound = nId;
        }
    }
    LONG Answer() const { return nNthEntries > 0 ? nth.Answer() : nFound; }
};

// Visits the front list from posStart in both directions, one step up and one step down in turn. A
// FALSE from fnVisit closes that direction alone. posStart must be a valid place in m_sortedFront,
// and fnVisit must not change the list.
template <class F> void CGameArea::WalkOutward(POSITION posStart, F fnVisit)
{
    // Both cursors step off the start before the loop, so the start is not visited; CollectInRange
    // visits it separately for that reason.
    POSITION posHead = posStart, posTail = posStart;
    m_sortedFront.GetPrev(posHead);
    m_sortedFront.GetNext(posTail);
    while (posHead != nullptr || posTail != nullptr) {
        // GetPrev moves the cursor on before fnVisit is called, and a FALSE then overwrites it
        // with null.
        if (posHead != nullptr && !fnVisit((LONG)(intptr_t)m_sortedFront.GetPrev(posHead)))
            posHead = nullptr;
        if (posTail != nullptr && !fnVisit((LONG)(intptr_t)m_sortedFront.GetNext(posTail)))
            posTail = nullptr;
    }
}

// A party member must stand on a tile that is visible now; for other objects an explored tile is
// enough.
BOOL CGameArea::PassesSightGate(LONG nObjectId, const POINT& pt)
{
    COrvGame* pGame = Game();
    const LONG nTile = VisibilityTileOf(pt.x, pt.y);
    if (pGame != nullptr && pGame->GetPartySlot(nObjectId) != -1)
        return m_visibility.IsTileVisible(nTile);
    return m_visibility.IsTileExplored(nTile);
}

// Reads what it needs from the searcher in one short hold, then searches outward from its place in
// the front list. A filter with an area, or a searcher outside that list, is handed to
// NearestFromPoint.
LONG CGameArea::NearestFromObject(LONG nObjectId, CQuery& query)
{
    SN_ASSERT(query.pTerrainTable != nullptr, "terrainTable != NULL");
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    POINT ptFrom{-1, -1};
    // A copy, because the searcher is released before the candidates are compared with it.
    CAIObjectType searcher;
    BOOL bOnFront = FALSE, bRegion = FALSE;
    POSITION posStart = nullptr;
    LONG nRegionRange = query.nRange;
    POINT ptRegion{-1, -1};
    if (!WithShare(objects, nObjectId, [&](CGameObject* pObject) {
            pObject->GetPos(ptFrom);
            searcher = pObject->GetAIType();
            bOnFront = pObject->GetVertListType() == CGameObject::LIST_FRONT && pObject->GetVertListPos() != nullptr;
            posStart = pObject->GetVertListPos();
            if (query.pFilter->m_nAreaKind != CAIObjectType::AREA_NONE && pObject->GetObjectType() != CGameObject::TYPE_NONE) {
                bRegion = TRUE;
                // The centre starts as the searcher's own place and the range as the query's, so
                // whatever GetAreaCenter leaves untouched keeps those values.
                ptRegion = ptFrom;
                query.pFilter->GetAreaCenter(pObject, ptRegion, nRegionRange);
            }
        }))
        return -1;
    if (ptFrom.x < 0 || ptFrom.y < 0)
        return -1;
    // The point search has looser rules: it skips the sight gate, the protections, the footprint
    // test and the excluded states, it takes objects other than creatures, and it can return the
    // searcher itself.
    if (bRegion) {
        query.nRange = nRegionRange;
        return NearestFromPoint(ptRegion, query);
    }
    if (!bOnFront)
        return NearestFromPoint(ptFrom, query);
    // Rejects a place beyond the visibility grid before a tile number is made from it.
    if (ptFrom.x / CVISIBILITY_CELL >= m_visibility.m_nWidth || ptFrom.y / CVISIBILITY_CELL >= m_visibility.m_nHeight)
        return -1;
    if (query.bCheckLOS && !PassesSightGate(nObjectId, ptFrom))
        return -1;

    query.Start();
    WalkOutward(posStart, [&](LONG nId) -> BOOL {
        BOOL bGoOn = TRUE;
        WithShare(objects, nId, [&](CGameObject* pObject) {
            POINT pos;
            pObject->GetPos(pos);
            // Tested before the kind of object, so that whatever stands too far off vertically
            // ends this direction. That is sound because the list is in y order and the bound
            // never grows during a search.
            if (ScaledDy2(pos, ptFrom) >= query.Bound()) {
                bGoOn = FALSE;
                return;
            }
            CGameSprite* pSprite = AsSprite(pObject);
            // The candidate must pass the whole chain: creature, no excluded state, targetable,
            // not protected from this searcher, footprint in place, required state if asked, race
            // rule, active, and matching the filter.
            if (pSprite == nullptr || (pSprite->m_derivedStateFlags & query.dwStateMask) != 0 ||
                !pSprite->IsTargetable(query.bSeeInvisible) || !AnimationTargetable(pSprite) ||
                Shielded(pSprite, searcher) || !Standing(pSprite) ||
                (query.bRequire && (pSprite->m_derivedStateFlags & STATE_REQUIRED) == 0) ||
                !PassesRaceRule(pSprite, *query.pFilter) || !ActiveThree(pSprite) ||
                !pSprite->GetAIType().Matches(*query.pFilter, FALSE, FALSE))
                return;
            // Sight comes last, so the line is traced only for candidates that have passed the
            // rest.
            if (query.bCheckLOS && !CheckLineOfSight(ptFrom, pos, query.pTerrainTable, TRUE))
                return;
            query.Score(ScaledDistance2(pos, ptFrom), nId);
        });
        return bGoOn;
    });
    return query.Answer();
}

LONG CGameArea::NearestFromPoint(const POINT& pt, CQuery& query)
{
    SN_ASSERT(query.pTerrainTable != nullptr, "terrainTable != NULL");
    COrvGame* pGame = Game();
    if (pGame == nullptr || pt.x < 0 || pt.y < 0)
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The window is in stretched y: for y 300 and range 100 it runs from 300 to 500, which is
    // world y 225 to 375.
    const int64_t nTop = ScaledY(pt.y) - query.nRange, nBottom = ScaledY(pt.y) + query.nRange;
    query.Start();
    BOOL bGoOn = TRUE;
    for (POSITION pos = m_sortedFront.GetHeadPosition(); pos != nullptr && bGoOn;) {
        const LONG nId = (LONG)(intptr_t)m_sortedFront.GetNext(pos);
        WithShare(objects, nId, [&](CGameObject* pObject) {
            POINT at;
            pObject->GetPos(at);
            // Above the window the walk has to go on, as the list starts at the smallest y. Below
            // it nothing further down can be in range, so the walk ends.
            if (ScaledY(at.y) < nTop)
                return;
            if (ScaledY(at.y) > nBottom) {
                bGoOn = FALSE;
                return;
            }
            CGameSprite* pSprite = AsSprite(pObject);
            // These tests bind creatures only. Other objects pass on their type alone, unless
            // bRequire is set, which turns them away below.
            if (pSprite != nullptr && (!ActiveThree(pSprite) || !AnimationTargetable(pSprite) ||
                                       !pSprite->IsTargetable(query.bSeeInvisible)))
                return;
            if (!PassesRaceRule(pObject, *query.pFilter) || !pObject->GetAIType().Matches(*query.pFilter, FALSE, FALSE))
                return;
            if (query.bRequire && (pSprite == nullptr || (pSprite->m_derivedStateFlags & STATE_REQUIRED) == 0))
                return;
            if (query.bCheckLOS && !CheckLineOfSight(pt, at, query.pTerrainTable, FALSE))
                return;
            query.Score(ScaledDistance2(at, pt), nId);
        });
    }
    return query.Answer();
}

LONG CGameArea::GetNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                 BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bExcludeState1, BOOL bFarthest,
                                 BOOL bRequire)
{
    CQuery query;
    // The -1 selects the nearest or farthest search instead of the table.
    query.Set(type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, bExcludeState1, bFarthest, bRequire, -1);
    return NearestFromObject(nObjectId, query);
}

LONG CGameArea::GetNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                        const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bFarthest,
                                        BOOL bRequire)
{
    CQuery query;
    query.Set(type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, FALSE, bFarthest, bRequire, -1);
    return NearestFromPoint({x, y}, query);
}

LONG CGameArea::GetNthNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange,
                                    const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible,
                                    BOOL bExcludeState1, int nNth, BOOL bRequire)
{
    CQuery query;
    // A negative n would switch Set to the plain nearest search, so it is raised to 0, which asks
    // the table for the first.
    query.Set(type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, bExcludeState1, FALSE, bRequire,
               std::max(nNth, 0));
    return NearestFromObject(nObjectId, query);
}

LONG CGameArea::GetNthNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                           const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, int nNth,
                                           BOOL bRequire)
{
    CQuery query;
    query.Set(type, nRange, pTerrainTable, bCheckLOS, bSeeInvisible, FALSE, FALSE, bRequire,
               std::max(nNth, 0));
    return NearestFromPoint({x, y}, query);
}

// Looks through the front list and then the back list for the closest creature that carries this
// dialog in either of its two slots. An empty name is refused at the start, and the asking object
// is passed over.
LONG CGameArea::GetNearestCreatureWithDialog(LONG nObjectId, const CResRef& dialog, LONG nRange)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || dialog.IsEmpty())
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    POINT ptFrom{-1, -1};
    POSITION posStart = nullptr;
    if (!WithShare(objects, nObjectId, [&](CGameObject* pObject) {
            pObject->GetPos(ptFrom);
            if (pObject->GetVertListType() == CGameObject::LIST_FRONT)
                posStart = pObject->GetVertListPos();
        }))
        return -1;
    // The same bound as CQuery uses: one past the squared range, so a creature exactly at the
    // range is accepted.
    const int64_t nReach = (int64_t)nRange * nRange + 1;
    int64_t nBest = nReach;
    LONG nFound = -1;
    // FALSE once the candidate's vertical distance alone is out of range.
    auto visit = [&](LONG nId, BOOL bFront) -> BOOL {
        BOOL bGoOn = TRUE;
        if (nId == nObjectId)
            return TRUE;
        WithShare(objects, nId, [&](CGameObject* pObject) {
            POINT pos;
            pObject->GetPos(pos);
            if (ScaledDy2(pos, ptFrom) >= nReach) {
                bGoOn = FALSE;
                return;
            }
            CGameSprite* pSprite = AsSprite(pObject);
            // A creature in the front list must have the third activity flag as well; one in the
            // back list needs only two.
            if (pSprite == nullptr || !ActiveTwo(pSprite) || (bFront && !pSprite->m_bActiveFree) ||
                (pSprite->m_aDialog[0] != dialog && pSprite->m_aDialog[1] != dialog))
                return;
            const int64_t nDistance = ScaledDistance2(pos, ptFrom);
            if (nDistance < nBest) {
                nBest = nDistance;
                nFound = nId;
            }
        });
        return bGoOn;
    };
    if (posStart != nullptr) {
        WalkOutward(posStart, [&](LONG nId) { return visit(nId, TRUE); });
    } else {
        for (POSITION pos = m_sortedFront.GetHeadPosition(); pos != nullptr;)
            if (!visit((LONG)(intptr_t)m_sortedFront.GetNext(pos), TRUE))
                break;
    }
    // The back list is not in y order: all of it.
    for (POSITION pos = m_sortedBack.GetHeadPosition(); pos != nullptr;)
        visit((LONG)(intptr_t)m_sortedBack.GetNext(pos), FALSE);
    return nFound;
}

// Finds the closest travel region in the back list for an object that stands in the front list; a
// searcher elsewhere gets -1. The whole list is walked, as it has no y order to stop by.
LONG CGameArea::GetNearestTrigger(LONG nObjectId, LONG nRange, const BYTE* pTerrainTable, BOOL bCheckLOS)
{
    SN_ASSERT(pTerrainTable != nullptr, "terrainTable != NULL");
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    POINT ptFrom{-1, -1};
    BOOL bOnFront = FALSE;
    if (!WithShare(objects, nObjectId, [&](CGameObject* pObject) {
            pObject->GetPos(ptFrom);
            bOnFront = pObject->GetVertListType() == CGameObject::LIST_FRONT && pObject->GetVertListPos() != nullptr;
        }) ||
        !bOnFront)
        return -1;
    if (bCheckLOS && !PassesSightGate(nObjectId, ptFrom))
        return -1;
    const int64_t nReach = (int64_t)nRange * nRange + 1;
    int64_t nBest = nReach;
    LONG nFound = -1;
    for (POSITION pos = m_sortedBack.GetHeadPosition(); pos != nullptr;) {
        const LONG nId = (LONG)(intptr_t)m_sortedBack.GetNext(pos);
        WithShare(objects, nId, [&](CGameObject* pObject) {
            // The type is settled before the cast; only then may the region kind be read.
            if (pObject->GetObjectType() != CGameObject::TYPE_TRIGGER ||
                static_cast<CGameTrigger*>(pObject)->m_nRegionKind != CGameTrigger::KIND_TRAVEL)
                return;
            POINT at;
            pObject->GetPos(at);
            const int64_t nDistance = ScaledDistance2(at, ptFrom);
            // The distance is compared first, so the line of sight is traced only for a region
            // that would replace the best so far.
            if (nDistance < nBest && (!bCheckLOS || CheckLineOfSight(ptFrom, at, pTerrainTable, TRUE))) {
                nBest = nDistance;
                nFound = nId;
            }
        });
    }
    return nFound;
}

// nWalk: 0 outward from posStart (the start included), 1 the front list from its head, 2
// all of the list.
void CGameArea::CollectInRange(const CPtrList& list, POSITION posStart, const POINT& pt, const CAIObjectType& type,
                               LONG nRange, const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                               BOOL bIncludeDead, BOOL bFilterFlag, int nWalk)
{
    SN_ASSERT(pTerrainTable != nullptr, "terrainTable != NULL");
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Compared with > below, so an object exactly at the range is taken, in keeping with the r^2 +
    // 1 bound of the other searches.
    const int64_t nRange2 = (int64_t)nRange * nRange;
    // -1 above the window, 1 below it, 0 inside (then taken when it qualifies).
    auto visit = [&](LONG nId) -> int {
        int nSide = 0;
        WithShare(objects, nId, [&](CGameObject* pObject) {
            POINT at;
            pObject->GetPos(at);
            const int64_t dy = ScaledY(at.y) - ScaledY(pt.y);
            // The vertical distance alone decides the side that is reported, before type or state
            // is looked at, so an object that does not qualify still tells the walk where it is.
            if (dy < -nRange || dy > nRange) {
                nSide = dy < 0 ? -1 : 1;
                return;
            }
            if (ScaledDistance2(at, pt) > nRange2 || !pObject->GetAIType().Matches(type, bFilterFlag, FALSE))
                return;
            CGameSprite* pSprite = AsSprite(pObject);
            // The state tests apply to creatures; other objects are taken on distance, type and
            // sight.
            if (pSprite != nullptr &&
                (!Standing(pSprite) || !ActiveTwo(pSprite) || !AnimationTargetable(pSprite) ||
                 (!bIncludeDead && (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0)))
                return;
            if (bCheckLOS && !CheckLineOfSight(pt, at, pTerrainTable, FALSE))
                return;
            // Ids are added to whatever aIds already holds. It is not cleared here, so one vector
            // can gather several searches.
            aIds.push_back(nId);
        });
        return nSide;
    };
    if (nWalk == 0) {
        if (posStart == nullptr)
            return;
        visit(IdAt(list, posStart)); // the start is taken or not; both ways go on from it
        // A result on either side closes the direction, as walking further would only lead away
        // from the window. This walk uses the front list whatever list was passed, so mode 0 is
        // for that list alone.
        WalkOutward(posStart, [&](LONG nId) { return visit(nId) == 0; });
    } else {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const int nSide = visit((LONG)(intptr_t)list.GetNext(pos));
            // Mode 1 may stop below the window thanks to the y order. Mode 2 serves the back list,
            // which has none, and reads to the end.
            if (nWalk == 1 && nSide > 0)
                break;
        }
    }
}

// posStart must come from the front list, and null gives no results. The start object is itself a
// candidate, and dead creatures are included.
void CGameArea::GetObjectsInRange(POSITION posStart, const POINT& pt, const CAIObjectType& type, LONG nRange,
                                  const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                  BOOL bFilterFlag)
{
    CollectInRange(m_sortedFront, posStart, pt, type, nRange, pTerrainTable, aIds, bCheckLOS, TRUE, bFilterFlag, 0);
}

void CGameArea::GetFrontObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange,
                                       const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                       BOOL bFilterFlag)
{
    CollectInRange(m_sortedFront, nullptr, pt, type, nRange, pTerrainTable, aIds, bCheckLOS, TRUE, bFilterFlag, 1);
}

// The one range search of the three that lets its caller leave dead creatures out.
void CGameArea::GetBackObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange,
                                      const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                      BOOL bIncludeDead, BOOL bFilterFlag)
{
    CollectInRange(m_sortedBack, nullptr, pt, type, nRange, pTerrainTable, aIds, bCheckLOS, bIncludeDead,
                   bFilterFlag, 2);
}

LONG CGameArea::CountMatchingInCircle(const POINT& pt, LONG nRadius, const CAIObjectType& type)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    LONG nCount = 0;
    const int64_t nRadius2 = (int64_t)nRadius * nRadius;
    for (POSITION pos = m_sortedFront.GetHeadPosition(); pos != nullptr;) {
        WithShare(pGame->GetObjectArray(), (LONG)(intptr_t)m_sortedFront.GetNext(pos), [&](CGameObject* pObject) {
            POINT at;
            pObject->GetPos(at);
            const int64_t dx = (int64_t)at.x - pt.x, dy = ScaledY(at.y) - ScaledY(pt.y);
            // The distances are held against the radius before they are squared, which rejects far
            // objects without the products. The type is the sole test besides distance, so dead or
            // inactive creatures count too.
            if (dx <= nRadius && -dx <= nRadius && dy <= nRadius && -dy <= nRadius &&
                dx * dx + dy * dy <= nRadius2 && pObject->GetAIType().Matches(type, FALSE, FALSE))
                ++nCount;
        });
    }
    return nCount;
}

LONG CGameArea::CountMatchingInRect(const RECT& rect, const CAIObjectType& type)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    LONG nCount = 0;
    for (POSITION pos = m_sortedFront.GetHeadPosition(); pos != nullptr;) {
        WithShare(pGame->GetObjectArray(), (LONG)(intptr_t)m_sortedFront.GetNext(pos), [&](CGameObject* pObject) {
            POINT at;
            pObject->GetPos(at);
            // Left and top belong to the rectangle, right and bottom do not, so an object on a
            // shared border counts in one of two adjoining rectangles. World y is used
            // unstretched.
            if (at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom &&
                pObject->GetAIType().Matches(type, FALSE, FALSE))
                ++nCount;
        });
    }
    return nCount;
}

void CGameArea::GetObjectsInPolygon(const RECT& rect, const POINT* pPoints, WORD nPoints, const BYTE* pTerrainTable,
                                    std::vector<LONG>& aIds, BOOL bBackList)
{
    SN_ASSERT(pTerrainTable != nullptr, "terrainTable != NULL");
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    auto walk = [&](const CPtrList& list, BOOL bBack) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)list.GetNext(pos);
            WithShare(pGame->GetObjectArray(), nId, [&](CGameObject* pObject) {
                POINT at;
                pObject->GetPos(at);
                // The rectangle is a cheap first test before the polygon's; it has to enclose the
                // polygon, or points inside the polygon would be lost.
                if (at.x < rect.left || at.x >= rect.right || at.y < rect.top || at.y >= rect.bottom ||
                    !PtInPolygon(pPoints, nPoints, at))
                    return;
                CGameSprite* pSprite = AsSprite(pObject);
                // Dead creatures are left out of the back list, whether the derived or the base
                // flags say so, while in the front list they are taken.
                if (pSprite != nullptr &&
                    (!Standing(pSprite) || !ActiveTwo(pSprite) || !AnimationTargetable(pSprite) ||
                     (bBack && ((pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0 ||
                                (pSprite->m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) != 0))))
                    return;
                aIds.push_back(nId);
            });
        }
    };
    walk(m_sortedFront, FALSE);
    if (bBackList)
        walk(m_sortedBack, TRUE);
}

// Finds a pile container in the same search cell as pt. Two points share a cell when their divided
// coordinates agree, so the pile need not lie on the exact point.
LONG CGameArea::FindGroundPile(const POINT& pt)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    const LONG cx = pt.x / CGAMEAREA_CELL_WIDTH, cy = pt.y / CGAMEAREA_CELL_HEIGHT;
    // A pile made since the last sort still waits in an add queue and is found there too.
    for (const CPtrList* pList : {&m_sortedBack, &m_sortedFront, &m_addBack, &m_addFront}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)pList->GetNext(pos);
            BOOL bPile = FALSE;
            WithShare(pGame->GetObjectArray(), nId, [&](CGameObject* pObject) {
                // Settled first because the record is read through a cast that holds for
                // containers only.
                if (pObject->GetObjectType() != CGameObject::TYPE_CONTAINER)
                    return;
                const CGameContainer* pContainer = static_cast<CGameContainer*>(pObject);
                POINT at;
                pObject->GetPos(at);
                bPile = CByteReader::U16At(pContainer->m_aRecord + CONTAINER_TYPE_AT) == CONTAINER_PILE &&
                        at.x / CGAMEAREA_CELL_WIDTH == cx && at.y / CGAMEAREA_CELL_HEIGHT == cy;
            });
            if (bPile)
                return nId;
        }
    }
    return -1;
}

// Looks for a living creature whose personal space covers one of the given cells. The asking
// object is the start of the walk and so is not found as its own obstacle.
LONG CGameArea::FindBlockingCreature(LONG nObjectId, const POINT* pCells, WORD nCells)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    POSITION posStart = nullptr;
    BYTE nListType = CGameObject::LIST_BACK;
    if (!WithShare(objects, nObjectId, [&](CGameObject* pObject) {
            posStart = pObject->GetVertListPos();
            nListType = pObject->GetVertListType();
        }))
        return -1;
    SN_ASSERT(nListType == CGameObject::LIST_FRONT, "pObject->GetVertListType() == CGameObject::LIST_FRONT");
    if (posStart == nullptr)
        return -1;
    LONG nFound = -1;
    WalkOutward(posStart, [&](LONG nId) -> BOOL {
        WithShare(objects, nId, [&](CGameObject* pObject) {
            CGameSprite* pSprite = AsSprite(pObject);
            // Dead creatures and those whose footprint was removed do not block.
            if (pSprite == nullptr || (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0 ||
                !Standing(pSprite))
                return;
            POINT at;
            pObject->GetPos(at);
            const POINT cell{at.x / CGAMEAREA_CELL_WIDTH, at.y / CGAMEAREA_CELL_HEIGHT};
            if (m_search.SquareCoversPoint(cell, pSprite->GetPersonalSpace(), pCells, nCells))
                nFound = nId;
        });
        // No distance ends this walk, since the cells can lie far from the start. It goes on until
        // a creature is found or both ends of the list are reached.
        return nFound == -1;
    });
    return nFound;
}

BOOL CGameArea::CanSaveGame(DWORD& nStrref)
{
    if ((m_header.m_dwFlags & 0x1) != 0) {
        nStrref = CANNOT_SAVE_HERE;
        return FALSE;
    }
    // From here on -1 stands for no text; it stays that way when saving is allowed.
    nStrref = (DWORD)-1;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    // The first object that refuses decides the text. One that cannot be held is passed over and
    // does not prevent saving.
    for (const CPtrList* pList : {&m_sortedTop, &m_sortedFront, &m_sortedBack}) {
        for (POSITION pos = pList->GetTailPosition(); pos != nullptr;) {
            BOOL bRefused = FALSE;
            WithShare(pGame->GetObjectArray(), (LONG)(intptr_t)pList->GetPrev(pos), [&](CGameObject* pObject) {
                DWORD nText = (DWORD)-1;
                if (!pObject->CanSaveGame(nText)) {
                    nStrref = nText;
                    bRefused = TRUE;
                }
            });
            // Left through the flag and not from inside the callback, so the object's share is
            // given back before the function returns.
            if (bRefused)
                return FALSE;
        }
    }
    return TRUE;
}

void CGameArea::CompressTime(DWORD nDelta)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // An object the skip takes out of the game is deleted after the pass, which still walks
    // the list it left.
    pGame->BeginObjectPass();
    for (const CPtrList* pList : {&m_sortedTop, &m_sortedFront, &m_sortedBack}) {
        for (POSITION pos = pList->GetTailPosition(); pos != nullptr;) {
            // The cursor moves on before the object is worked on, so the walk does not depend on
            // the entry just handled.
            const LONG nId = (LONG)(intptr_t)pList->GetPrev(pos);
            CGameObject* pObject = nullptr;
            // Held exclusively, unlike in the queries, because the skip changes the object. One
            // that cannot be held misses the skip.
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            // Objects controlled by another machine are left alone here.
            if (pObject->IsLocallyControlled())
                pObject->CompressTime(nDelta);
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    // Must pair with BeginObjectPass; the one early return lies before the pass begins, so the
    // pair stays whole.
    pGame->EndObjectPass();
}

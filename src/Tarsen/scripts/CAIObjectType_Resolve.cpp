// Resolving a selector for an acting object and reaching the object it names. Every hold
// is a share of the update thread, retried while the table is busy, and released before
// the operation returns (GetShareObject* hand theirs to the caller). A failure anywhere
// leaves the none selector.
#include "Tarsen/scripts/CAIObjectType.h"

#include <algorithm>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

// Waits for a hold on the object and returns nullptr when there is no game or the table refuses
// it. Each non-null result must reach Free once, or go to a caller that takes over that duty.
CGameObject* Share(LONG nId)
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

// Ends one hold taken by Share, found again by the object's id. Null is accepted, so callers need
// not test first.
void Free(CGameObject* pObject)
{
    if (pObject != nullptr && Game() != nullptr)
        Game()->GetObjectArray().FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL InAreaOf(const CAIObjectType& area, CGameObject* pObject)
{
    POINT pt;
    pObject->GetPos(pt);
    return area.InArea(pt);
}

// An object's own type carrying its id.
CAIObjectType OwnType(CGameObject* pObject)
{
    CAIObjectType type(pObject->GetAIType());
    type.m_nInstance = pObject->GetId();
    return type;
}

BOOL IsScripted(CGameObject* pObject)
{
    return (pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0;
}

// The empty selector of the other side of nEnemyAlly; FALSE for the neutral 31-199.
BOOL OppositeSide(BYTE nEnemyAlly, CAIObjectType& opposite)
{
    // Example: 2 gives 200, 255 gives 30, and 128 returns FALSE with opposite untouched. The input
    // arrives by value, so callers may pass the m_nEnemyAlly of the very selector that is
    // overwritten here.
    if (nEnemyAlly > 30 && nEnemyAlly < 200)
        return FALSE;
    opposite = CAIObjectType::ANYONE;
    opposite.m_nEnemyAlly = nEnemyAlly <= 30 ? 200 : 30;
    return TRUE;
}

// One resolution: the selector s being resolved, the acting object a, the working
// selector w and the object the chain stands on.
class CResolution {
public:
    CResolution(CAIObjectType& s, CGameAIBase* pActor) : m_s(s), m_pActor(pActor) {}
    ~CResolution() { Free(m_pCurrent); }

    void Run();

private:
    BOOL Apply(BYTE nFunction);
    BOOL Take(LONG nId, BOOL bAreaTest, BOOL bListFallback);
    BOOL TakeRemembered(int nIndex, BOOL bAreaTest);
    LONG Search(const CAIObjectType& type, int nNth, BOOL bFarthest, BOOL bRequire);
    BOOL TakeSearched(int nNth, BOOL bFarthest);
    BOOL TakeNearestPartyMember();
    BOOL TakeRequired();
    void Fail() { m_s = CAIObjectType::NOONE; }

    CAIObjectType& m_s;
    CGameAIBase* m_pActor;
    CAIObjectType m_w;
    // Held through Share, or null. Take swaps the hold and the destructor ends the last one, so an
    // early return leaves no hold behind.
    CGameObject* m_pCurrent = nullptr;
};

// Picks a starting object, then applies the chain codes from index 0 until a 0 code or the array's
// end. Example without a name: chain 8, 9 goes to the actor's remembered object 2, then to that
// object's remembered object 3.
void CResolution::Run()
{
    CGameObject* pNamed = nullptr;
    if (!m_s.m_sName.IsEmpty() && m_s.m_nInstance == -1) {
        CGameObjectNameTable* pTables[2] = {m_pActor->GetArea() != nullptr ? m_pActor->GetArea()->GetObjectNameTable()
                                                                           : nullptr,
                                            Game() != nullptr ? Game()->GetObjectNameTable() : nullptr};
        CVariable* pEntry = nullptr;
        // The area's table is asked first, so its entry hides one of the same name in the game's
        // table.
        for (CGameObjectNameTable* pTable : pTables)
            if (pEntry == nullptr && pTable != nullptr)
                pEntry = pTable->Find(m_s.m_sName);
        if (pEntry == nullptr)
            return Fail();
        // The entry's integer is an object id. A negative one is no failure: pNamed stays null and
        // the run goes on as if no name had been given.
        if (pEntry->m_intValue >= 0) {
            pNamed = Share(pEntry->m_intValue);
            m_pCurrent = pNamed;
            if (pNamed == nullptr || !InAreaOf(m_s, pNamed))
                return Fail();
            m_w = pNamed->GetAIType();
            m_w.m_sName = m_s.m_sName;
        }
    }
    if (m_s.m_aSpecialCase[0] == 0) {
        if (pNamed != nullptr)
            m_s = m_w;
        return;
    }
    if (pNamed == nullptr) {
        m_pCurrent = Share(m_pActor->GetId());
        if (m_pCurrent == nullptr || !InAreaOf(m_s, m_pCurrent))
            return Fail();
    }
    // A bound selector is not resolved again.
    if (m_s.m_nInstance >= 0)
        return;
    // m_w starts as a copy, so m_s keeps the codes the loop reads and the area that Take tests
    // against.
    m_w = m_s;
    m_w.m_nInstance = m_pActor->GetId();
    m_w.SetChain(nullptr);
    for (int i = 0; i < CAIOBJECTTYPE_CHAIN_LENGTH && m_s.m_aSpecialCase[i] != 0; ++i)
        if (!Apply(m_s.m_aSpecialCase[i]))
            return Fail();
    m_s = m_w;
}

// Moves the chain to object nId and makes m_w that object's own type with its id. With -1,
// GetShareObjectOfType looks for the nearest match of m_w instead, so its other fields must be set
// before the call.
BOOL CResolution::Take(LONG nId, BOOL bAreaTest, BOOL bListFallback)
{
    m_w.m_nInstance = nId;
    Free(m_pCurrent);
    m_pCurrent = m_w.GetShareObjectOfType(m_pActor, 1, bListFallback);
    if (m_pCurrent == nullptr || (bAreaTest && !InAreaOf(m_s, m_pCurrent)))
        return FALSE;
    m_w = OwnType(m_pCurrent);
    return TRUE;
}

// Reads the list of the object the chain stands on, which is the actor only at the start of an
// unnamed chain. The entry is copied into m_w before Take frees that object.
BOOL CResolution::TakeRemembered(int nIndex, BOOL bAreaTest)
{
    if (!IsScripted(m_pCurrent))
        return FALSE;
    m_w = static_cast<CGameAIBase*>(m_pCurrent)->m_rememberedObjects[nIndex];
    return Take(m_w.m_nInstance, bAreaTest, FALSE);
}

// The searches run around the actor by its id while it stands in the front list, else
// around its place; with its range, its sight terrain and its sight of invisible objects.
LONG CResolution::Search(const CAIObjectType& type, int nNth, BOOL bFarthest, BOOL bRequire)
{
    CGameArea* pArea = m_pActor->GetArea();
    if (pArea == nullptr)
        return -1;
    const LONG nRange = m_pActor->GetVisualRange();
    const BYTE* pTerrain = m_pActor->GetVisibleTerrainTable();
    const BOOL bInvisible = m_pActor->CanSeeInvisible();
    if (m_pActor->GetVertListType() == CGameObject::LIST_FRONT) {
        const LONG nId = m_pActor->GetId();
        // The Nth calls take an index from 0, so nNth 3 is passed as 2. They have no farthest
        // flag: bFarthest has an effect only with nNth 1.
        return nNth == 1 ? pArea->GetNearestObject(nId, type, nRange, pTerrain, TRUE, bInvisible, 0, bFarthest, bRequire)
                         : pArea->GetNthNearestObject(nId, type, nRange, pTerrain, TRUE, bInvisible, 0, nNth - 1, bRequire);
    }
    POINT pt;
    m_pActor->GetPos(pt);
    return nNth == 1 ? pArea->GetNearestObjectToPoint(pt.x, pt.y, type, nRange, pTerrain, TRUE, bInvisible, bFarthest,
                                                      bRequire)
                     : pArea->GetNthNearestObjectToPoint(pt.x, pt.y, type, nRange, pTerrain, TRUE, bInvisible, nNth - 1,
                                                         bRequire);
}

// Nothing found leaves the instance id -1: the nearest match, or the back list, stands in.
BOOL CResolution::TakeSearched(int nNth, BOOL bFarthest)
{
    m_w.m_nInstance = -1;
    return Take(Search(m_w, nNth, bFarthest, FALSE), FALSE, TRUE);
}

BOOL CResolution::TakeNearestPartyMember()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    POINT ptActor;
    m_pActor->GetPos(ptActor);
    const BOOL bInvisible = m_pActor->CanSeeInvisible();
    int64_t nBestDistance = 0;
    BOOL bFound = FALSE;
    for (int i = 0; i < (int)pGame->m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        CGameObject* pObject = Share(pGame->m_aCharacterIds[i]);
        if (pObject == nullptr)
            continue;
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        if (pSprite != nullptr && pObject != m_pCurrent && (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0 &&
            pSprite->GetAIType().m_nEnemyAlly <= 30 && pSprite->IsTargetable(bInvisible)) {
            POINT pt;
            pSprite->GetPos(pt);
            // Squared distances are compared in 64 bits: offsets of 3 and 4 give 25, while 50000
            // squared is 2500000000 and would not fit a signed 32-bit value. A tie keeps the
            // earlier party slot.
            const int64_t dx = (int64_t)pt.x - ptActor.x;
            const int64_t dy = (int64_t)pt.y - ptActor.y;
            if (!bFound || dx * dx + dy * dy < nBestDistance) {
                bFound = TRUE;
                nBestDistance = dx * dx + dy * dy;
                m_w = OwnType(pSprite);
            }
        }
        Free(pObject);
    }
    return bFound;
}

// Starts from the actor's own side, not from m_w, and fails when the search finds nothing.
// TakeSearched would pass the -1 on to Take and its fallback.
BOOL CResolution::TakeRequired()
{
    if (!OppositeSide(m_pActor->GetAIType().m_nEnemyAlly, m_w))
        return FALSE;
    const LONG nId = Search(m_w, 1, FALSE, TRUE);
    return nId != -1 && Take(nId, FALSE, TRUE);
}

// Carries out one chain code. TRUE goes on to the next code; FALSE makes Run leave the none
// selector.
BOOL CResolution::Apply(BYTE f)
{
    COrvGame* pGame = Game();
    // Remembered objects 2, 3, 4, 1, 10 without the area test; 0, 6, 7, 8, 9, 12, 13, 14 with it.
    switch (f) {
    case 1:
        if (InAreaOf(m_s, m_pActor))
            m_w = OwnType(m_pActor);
        return TRUE;
    case 2:
        m_w = CAIObjectType::ANYONE;
        return pGame != nullptr && pGame->m_aCharacterIds[0] != -1 && Take(pGame->m_aCharacterIds[0], FALSE, FALSE);
    case 4: case 5: case 6: case 7: case 28: case 47: case 48: {
        // Codes 4 to 7 become criteria 1 to 4, 28 becomes 5, and 47 and 48 become 6 and 7.
        const int nCriterion = f <= 7 ? f - 3 : f == 28 ? 5 : f - 41;
        const LONG nId = pGame != nullptr ? pGame->FindPartyMemberBy(nCriterion) : -1;
        m_w = CAIObjectType::ANYONE;
        return nId != -1 && Take(nId, FALSE, FALSE);
    }
    case 8: return TakeRemembered(2, FALSE);
    case 9: return TakeRemembered(3, FALSE);
    case 11: return TakeRemembered(4, FALSE);
    case 13: return TakeRemembered(1, FALSE);
    case 20: return TakeRemembered(10, FALSE);
    case 10: return TakeRemembered(0, TRUE);
    case 16: case 17: case 18: case 19: return TakeRemembered(f - 10, TRUE);
    case 51: case 54: case 55: return TakeRemembered(f == 51 ? 12 : f - 41, TRUE);
    case 12: {
        if (OppositeSide(m_w.m_nEnemyAlly, m_w) && Take(-1, FALSE, TRUE))
            return TRUE;
        // Finding no opponent has a side effect on the actor itself: at 200 or above, its flag for
        // seeking enemies is cleared before the step fails.
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(static_cast<CGameObject*>(m_pActor));
        if (pSprite != nullptr && pSprite->GetAIType().m_nEnemyAlly >= 200)
            pSprite->m_dwAIFlags &= ~CGAMESPRITE_AI_SEEKS_ENEMIES;
        return FALSE;
    }
    case 14: return TakeSearched(1, FALSE);
    case 21: case 22: case 23: case 24: case 25: case 26: {
        const LONG nId = pGame != nullptr ? pGame->m_aCharacterIds[f - 21] : -1;
        m_w = CAIObjectType::ANYONE;
        return nId != -1 && Take(nId, TRUE, FALSE);
    }
    case 27: {
        const LONG nId = pGame != nullptr ? pGame->GetActiveLeader() : -1;
        m_w = CAIObjectType::ANYONE;
        return nId != -1 && Take(nId, TRUE, FALSE);
    }
    case 49: return TakeSearched(1, TRUE);
    case 50: return OppositeSide(m_w.m_nEnemyAlly, m_w) && TakeSearched(1, TRUE);
    case 52: return TakeNearestPartyMember();
    case 53: return TakeRequired();
    case 255: return FALSE;
    default:
        break;
    }
    // 29 to 37 ask for the 1st to 9th nearest of the opposite side, so 31 asks for the 3rd. 38 to
    // 46 do the same with the type m_w already has.
    if (f >= 29 && f <= 37)
        return OppositeSide(m_w.m_nEnemyAlly, m_w) && TakeSearched(f - 28, FALSE);
    if (f >= 38 && f <= 46)
        return TakeSearched(f - 37, FALSE);
    // 3, 15 and 56 onwards stand for the actor itself.
    m_w = OwnType(m_pActor);
    return TRUE;
}

} // namespace

void CAIObjectType::Resolve(CGameAIBase* pActor)
{
    // Without a name to look up and a chain to apply there is nothing to resolve: most
    // selectors of a script, asked at every evaluation.
    if (!NeedsResolution())
        return;
    // The temporary lives to the end of this statement, where its destructor ends the last hold.
    CResolution(*this, pActor).Run();
}

// An id is shared as it stands, without matching the other fields; a selector with no id starts a
// search. A non-null result is a hold the caller must free.
CGameObject* CAIObjectType::GetShareObject(CGameAIBase* pActor, BOOL bListFallback)
{
    if (*this == NOONE)
        return nullptr;
    const LONG nId = m_nInstance >= 0 ? m_nInstance : FindNearest(pActor, bListFallback);
    return nId >= 0 ? Share(nId) : nullptr;
}

// nType 0 accepts everything, 1 accepts any scripted object, and another value must equal the
// object's type. A mismatch frees the hold here, since the caller gets only nullptr.
CGameObject* CAIObjectType::GetShareObjectOfType(CGameAIBase* pActor, BYTE nType, BOOL bListFallback)
{
    CGameObject* pObject = GetShareObject(pActor, bListFallback);
    if (pObject == nullptr || nType == 0 || (nType == 1 && IsScripted(pObject)) || pObject->GetObjectType() == nType)
        return pObject;
    Free(pObject);
    return nullptr;
}

// Differs from GetShareObject in its search, which counts invisible objects even when the actor
// cannot see them.
CGameObject* CAIObjectType::GetShareObjectForTrigger(CGameAIBase* pActor, BOOL bListFallback)
{
    if (*this == NOONE)
        return nullptr;
    const LONG nId = m_nInstance >= 0 ? m_nInstance : FindNearest(pActor, bListFallback, TRUE);
    return nId >= 0 ? Share(nId) : nullptr;
}

CGameObject* CAIObjectType::GetShareObjectOfTypeForTrigger(CGameAIBase* pActor, BYTE nType, BOOL bListFallback)
{
    CGameObject* pObject = GetShareObjectForTrigger(pActor, bListFallback);
    if (pObject == nullptr || nType == 0 || (nType == 1 && IsScripted(pObject)) || pObject->GetObjectType() == nType)
        return pObject;
    Free(pObject);
    return nullptr;
}

LONG CAIObjectType::FindNearest(CGameAIBase* pActor, BOOL bListFallback, BOOL bCountInvisible)
{
    CGameArea* pArea = pActor->GetArea();
    if (pArea == nullptr)
        return -1;
    POINT pt;
    pActor->GetPos(pt);
    LONG nRange = pActor->GetVisualRange();
    const BYTE* pTerrain = pActor->GetVisibleTerrainTable();
    LONG nId;
    // The search by the actor's id serves only an actor in the front list and a selector without
    // an area. A selector with an area is searched around that area's centre.
    if (pActor->GetVertListType() != CGameObject::LIST_FRONT || m_nAreaKind != AREA_NONE) {
        POINT ptCentre = pt;
        if (m_nAreaKind != AREA_NONE)
            GetAreaCenter(pActor, ptCentre, nRange);
        nId = pArea->GetNearestObjectToPoint(ptCentre.x, ptCentre.y, *this, nRange, pTerrain, FALSE, bCountInvisible);
    } else {
        nId = pArea->GetNearestObject(pActor->GetId(), *this, nRange, pTerrain, TRUE,
                                      bCountInvisible || pActor->CanSeeInvisible());
    }
    if (nId != -1 || !bListFallback)
        return nId;
    std::vector<LONG> aIds;
    // The second attempt is centred on the actor with its own sight range, even where the
    // selector's area has set nRange.
    pArea->GetBackObjectsInRange(pt, *this, pActor->GetVisualRange(), pTerrain, aIds, TRUE, TRUE, FALSE);
    return aIds.empty() ? -1 : aIds.front();
}

// Turns the selector's area into a centre and a range for a point search. Only y is scaled, by
// 3/4: a circle at y 400 is centred on 300 and keeps its radius.
BOOL CAIObjectType::GetAreaCenter(CGameObject* pObject, POINT& ptCentre, LONG& nRange) const
{
    if (m_nAreaKind == AREA_CIRCLE) {
        ptCentre = {m_ptCentre.x, m_ptCentre.y * 3 / 4};
        nRange = m_nRadius;
        return TRUE;
    }
    if (m_nAreaKind != AREA_RECT) {
        ptCentre = {0, 0};
        nRange = 0;
        return FALSE;
    }
    RECT r = m_rArea;
    if (CGameArea* pArea = pObject != nullptr ? pObject->GetArea() : nullptr) {
        auto clamp = [](LONG n, LONG nHigh) { return n < 0 ? 0 : n > nHigh ? nHigh : n; };
        r.left = clamp(r.left, pArea->m_nWidth);
        // Right is kept at least 1 past left: in an area 1000 wide, 1200 to 1500 becomes 1000 to
        // 1001. The range then stays above 0 even if the y scaling makes top and bottom equal.
        r.right = std::max(clamp(r.right, pArea->m_nWidth), r.left + 1);
        r.top = clamp(r.top, pArea->m_nHeight);
        r.bottom = std::max(clamp(r.bottom, pArea->m_nHeight), r.top + 1);
    }
    r.top = r.top * 3 / 4;
    r.bottom = r.bottom * 3 / 4;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    ptCentre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Width plus height is at least half the diagonal, so the corners lie within the range.
    // Example after scaling: x 100 to 300 and y 300 to 600 give centre 200, 450 and range 500,
    // with corners about 180 away.
    nRange = (r.right - r.left) + (r.bottom - r.top);
    return TRUE;
}

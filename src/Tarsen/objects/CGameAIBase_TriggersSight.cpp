// The status triggers about space: what the scripted object sees, how far an
// object is, how many objects of a selector are in sight, and whether an object
// stands in a trigger region or between the scripted object and another. A seen
// object is remembered here and, by a queued message, on the machine that
// controls the object; a remembered selector that does not change sends
// nothing.
#include "Tarsen/objects/CGameAIBase.h"

#include <cmath>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/objects/CGameAIBaseTriggerSteps.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/scripts/CScriptTrigger.h"

using namespace TriggerSteps;

namespace {

// Indexes into m_rememberedObjects: 7 takes an object found over the region, 8 the last one seen,
// 12 the object a trigger answered about.
constexpr int REMEMBERED_REGION = 7;
constexpr int REMEMBERED_SEEN = 8;
constexpr int REMEMBERED_TRIGGER_OBJECT = 12;
constexpr SHORT SEEN_KIND = 0x401C;
constexpr SHORT SEEN_PARTY_COUNTDOWN = 32;
constexpr double BETWEEN_ANGLE_DEGREES = 30.0;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// Squared, so callers compare without taking a root. Each coordinate is widened before the
// subtraction because a difference or its square can pass 32 bits. Offsets of 3 and 4 pixels give
// 25.
int64_t PixelDistanceSquared(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = (int64_t)a.y - b.y;
    return dx * dx + dy * dy;
}

BOOL InParty(LONG nId)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetPartySlot(nId) != -1;
}

// 0x4092: A lies within 30 degrees of the line toward B, no farther away than
// B. Coincident points have no angle and are false; the cosine is kept in range
// against rounding.
BOOL IsBetween(const POINT& self, const POINT& a, const POINT& b)
{
    // Law of cosines on squared sides. With self at (0,0), A at (100,50) and B at (200,0), nA is
    // 12500, nB 40000 and nC 12500; the cosine is 40000 / 44721 = 0.894, about 26.6 degrees, so A
    // counts as between.
    const int64_t nA = PixelDistanceSquared(self, a);
    const int64_t nB = PixelDistanceSquared(self, b);
    const int64_t nC = PixelDistanceSquared(a, b);
    // nC > nB turns down an A behind the scripted object: A at (-50,0) and B at (200,0) give nC
    // 62500 against nB 40000. The zero tests keep a zero divisor out of the quotient below.
    if (nA > nB || nC > nB || nA == 0 || nB == 0)
        return FALSE;
    double fCosine = ((double)nA + (double)nB - (double)nC) / (2.0 * std::sqrt((double)nA) * std::sqrt((double)nB));
    // Rounding can push the quotient just past 1. acos would then give NaN, NaN < 30 is false, and
    // an A exactly on the line would be refused.
    fCosine = std::fmin(1.0, std::fmax(-1.0, fCosine));
    return std::acos(fCosine) * DEGREES_PER_RADIAN < BETWEEN_ANGLE_DEGREES;
}

} // namespace

void CGameAIBase::RememberSeen(CGameObject* pObject)
{
    const CAIObjectType& type = pObject->GetAIType();
    // Compared with the slot before Remember updates it, so the countdown is set only when a party
    // member is newly seen, not on every repeat.
    if (type != m_rememberedObjects[REMEMBERED_SEEN] && InParty(pObject->GetId()))
        m_nUpdateCountdown = SEEN_PARTY_COUNTDOWN;
    Remember(REMEMBERED_SEEN, type, SEEN_KIND);
}

LONG CGameAIBase::CountInSight(const CAIObjectType& type)
{
    if (m_pArea == nullptr)
        return 0;
    std::vector<LONG> aIds;
    m_pArea->GetFrontObjectsInRange(m_pos, type, GetVisualRange(), GetTerrainTable(), aIds, TRUE, FALSE);
    return (LONG)aIds.size();
}

// Answers 0 or 1, except that 0x40ED gives -2 when it cannot be asked, so a script can tell that
// from 0, outside the region. 0x40F6 is answered before Resolve because it does not use the
// trigger's own selector.
LONG CGameAIBase::EvaluateSightTrigger(CScriptTrigger& trigger)
{
    const SHORT nId = trigger.m_nTriggerId;
    const LONG nP1 = trigger.m_nParam1;
    CAIObjectType& type = trigger.m_object;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return nId == 0x40ED ? -2 : 0;
    if (nId == 0x40F6) {
        // Each member looks for the nearest creature of EA 255 around itself.
        return WalkParty(pGame, Unreachable::Skip, TRUE, [](CGameObject* pObject) -> BOOL {
                   // The bit test guards the cast below; a member that fails it is passed over and
                   // the walk goes on.
                   if ((pObject->GetObjectType() & TYPE_AIBASE) == 0)
                       return FALSE;
                   CGameAIBase* pMember = static_cast<CGameAIBase*>(pObject);
                   // Resolved against the member, not this object, so nearest is measured from the
                   // member. The first member that sees its enemy stops the walk, and a stopped
                   // walk is the true answer.
                   CAIObjectType enemy(255);
                   enemy.Resolve(pMember);
                   CShare seen(enemy.GetShareObjectOfType(pMember, TYPE_SPRITE, FALSE));
                   return seen && pMember->CanSee(seen.Get(), FALSE);
               }) == Walk::Stopped;
    }
    type.Resolve(this);
    // Held in 64 bits because 0x4074 squares it.
    const int64_t nSightRange = GetVisualRange();
    switch (nId) {
    case 0x4028:
    case 0x4029:
    case 0x402A:
        return Compared(CountInSight(type), nP1, RowCompare(nId, 0x4028, Compare::Less));
    case 0x4080:
    case 0x4081:
    case 0x4082:
        // The difference may be negative: 4 in sight with a party of 6 compares -2 with P1.
        return Compared((int64_t)CountInSight(type) - PartyCount(pGame), nP1, RowCompare(nId, 0x4080, Compare::Less));
    case 0x40CA:
    case 0x40CB:
    case 0x40CC: {
        // Only a creature has the level that the cast near the end of this case reads.
        if (GetObjectType() != TYPE_SPRITE || m_pArea == nullptr)
            return 0;
        std::vector<LONG> aIds;
        if (GetVertListType() == LIST_FRONT)
            m_pArea->GetObjectsInRange(GetVertListPos(), m_pos, type, GetVisualRange(), GetTerrainTable(), aIds, TRUE,
                                       FALSE);
        else
            m_pArea->GetFrontObjectsInRange(m_pos, type, GetVisualRange(), GetTerrainTable(), aIds, TRUE, FALSE);
        // Without this, nobody in sight would count as 0 and make 0x40CA, less than the own level,
        // true.
        if (aIds.empty())
            return 0;
        int64_t nFound = (int64_t)aIds.size();
        // P1 0 compares the number found, any other P1 the sum of their levels. Three creatures of
        // levels 2, 3 and 4 against an own level of 5 count as 3, which is less, or as 9, which is
        // greater.
        if (nP1 != 0) {
            nFound = 0;
            for (LONG nFoundId : aIds) {
                CGameObject* pObject = nullptr;
                if (pGame->GetObjectArray().GetShare(nFoundId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
                    CGameObjectArray::SUCCESS)
                    continue;
                // The guard gives the share back at the end of each pass, so the loop holds one at
                // a time. Objects that are not creatures add no level.
                CShare share(pObject);
                if (CGameSprite* pSprite = share.Sprite())
                    nFound += pSprite->GetLevel();
            }
        }
        const int64_t nLevel = static_cast<CGameSprite*>(this)->GetLevel();
        return Compared(nFound, nLevel,
                        nId == 0x40CA   ? Compare::Less
                        : nId == 0x40CB ? Compare::Equal
                                        : Compare::Greater);
    }
    case 0x4074: {
        // A selector without an instance describes a kind of object, so the nearest match is
        // looked up; a named instance is tested for area, range and line of sight below.
        if (type.m_nInstance == -1) {
            const LONG nFound = type.FindNearest(this, FALSE);
            if (nFound == -1)
                return 0;
            if (InParty(nFound))
                m_nUpdateCountdown = SEEN_PARTY_COUNTDOWN;
            if (m_rememberedObjects[REMEMBERED_SEEN].m_nInstance != nFound) {
                // Reset first, so no field of the previously seen object stays beside the new
                // instance.
                m_rememberedObjects[REMEMBERED_SEEN] = CAIObjectType();
                m_rememberedObjects[REMEMBERED_SEEN].m_nInstance = nFound;
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageSetLastTriggerObject(type, SEEN_KIND, m_id, m_id), FALSE);
            }
            return 1;
        }
        CShare share(type.GetShareObject(this, FALSE));
        // The area is compared before the distance, since positions in two areas have no common
        // origin, and the line of sight is traced last, once range is known to hold.
        if (!share || m_pArea == nullptr || share->GetArea() != m_pArea ||
            CellDistanceSquared(share->m_pos, m_pos) > nSightRange * nSightRange ||
            !m_pArea->CheckLineOfSight(share->m_pos, m_pos, GetTerrainTable(), FALSE))
            return 0;
        RememberSeen(share.Get());
        return 1;
    }
    case 0x407D: {
        if (GetObjectType() != TYPE_TRIGGER)
            return 0;
        CShare share(type.GetShareObject(this, FALSE));
        if (!share || !static_cast<CGameTrigger*>(this)->IsOverPolygon(share->m_pos))
            return 0;
        Remember(REMEMBERED_REGION, share->GetAIType(), 0);
        return 1;
    }
    case 0x40ED: {
        if (GetObjectType() != TYPE_TRIGGER)
            return -2;
        CShare share(type.GetShareObject(this, TRUE));
        if (!share)
            return -2;
        return static_cast<CGameTrigger*>(this)->IsOverPolygon(share->m_pos);
    }
    case 0x4092: {
        // The positions are copied out so that the share of A is released at the end of its block,
        // before B is looked up.
        POINT ptA;
        POINT ptB;
        {
            CShare a(type.GetShareObject(this, FALSE));
            if (!a)
                return 0;
            ptA = a->m_pos;
        }
        CAIObjectType named;
        named.m_sName = trigger.m_sParam1;
        named.Resolve(this);
        {
            CShare b(named.GetShareObject(this, FALSE));
            if (!b)
                return 0;
            ptB = b->m_pos;
        }
        return IsBetween(m_pos, ptA, ptB);
    }
    default:
        break;
    }
    // 0x4013, 0x4018 and 0x401C: one object, its distance or whether it is seen.
    CShare share(nId == 0x4013   ? type.GetShareObjectOfTypeForTrigger(this, TYPE_AIBASE, FALSE)
                 : nId == 0x4018 ? type.GetShareObjectOfType(this, TYPE_AIBASE, FALSE)
                                 : type.GetShareObject(this, FALSE));
    if (!share)
        return 0;
    CGameObject* pObject = share.Get();
    if (nId == 0x4013) {
        // The reach is one cell more than P1: P1 10 accepts squared distances up to 121. Widening
        // first keeps the largest P1 from overflowing.
        const int64_t nRange = (int64_t)nP1 + 1;
        if (m_pArea == nullptr || CellDistanceSquared(pObject->m_pos, m_pos) > nRange * nRange ||
            !m_pArea->CheckLineOfSight(pObject->m_pos, m_pos, GetTerrainTable(), FALSE))
            return 0;
        // The object's type byte as an allegiance, as scripts have it remembered.
        m_rememberedObjects[REMEMBERED_TRIGGER_OBJECT] = CAIObjectType(pObject->GetObjectType());
        return 1;
    }
    if (nId == 0x4018) {
        // A door is measured to its use point nearest this object, not to its own position.
        const POINT ptObject = pObject->GetObjectType() == TYPE_DOOR
                                   ? static_cast<CGameDoor*>(pObject)->GetNearestUsePoint(m_pos)
                                   : pObject->m_pos;
        const int64_t nDistance = CellDistanceSquared(m_pos, ptObject);
        // Already squared, to match nDistance: P1 4 gives 25. P2 picks the comparison, and the
        // object is remembered only when that holds.
        const int64_t nRange = ((int64_t)nP1 + 1) * ((int64_t)nP1 + 1);
        const LONG bHolds = ComparedByMode(nDistance, nRange, trigger.m_nParam2);
        if (bHolds)
            m_rememberedObjects[REMEMBERED_TRIGGER_OBJECT] = pObject->GetAIType();
        return bHolds;
    }
    // 0x401C
    if (!CanSee(pObject, nP1 != 0))
        return 0;
    // A sighting fills two slots, the last seen and the trigger's object; a failed one leaves both
    // as they were.
    RememberSeen(pObject);
    m_rememberedObjects[REMEMBERED_TRIGGER_OBJECT] = pObject->GetAIType();
    return 1;
}

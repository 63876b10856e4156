// The selection group's membership and geometry. The list holds ids; each creature keeps
// its own node so that leaving is constant time. Formation points are in thousandths of a
// search-map cell (16 x 12 pixels); angles are whole degrees, 0 up the screen, clockwise.
// The two stored constants of pi below are the group's own: with them a move straight up
// the screen comes out at 359 degrees, and the facings follow from that.
#include "Tarsen/objects/CPartyGroup.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

// Keeps the ordered list of selected creature ids and works out where each member stands and faces
// after an order. A creature's m_groupPosition has to match its list node, so Add and Remove take
// the held creature itself, while Sort and RemoveAll hold the members one by one. For an order,
// GetOrderAngle turns the click or drag into degrees, from which GetFormationPoints and
// GetFormationDirections derive offsets and facings. The search-map calls come in pairs around
// that work: lift the members first, place them again afterwards.
constexpr double CPARTYGROUP_PI = 3.1415926535;
constexpr double CPARTYGROUP_TWO_PI = 6.283185307;
constexpr int CPARTYGROUP_FIXED_FORMATIONS = 11; // 1 to 11; 0 takes the points of 1
constexpr LONG CPARTYGROUP_POINT_SCALE = 1000;
constexpr SHORT CPARTYGROUP_FACINGS = 16;
constexpr SHORT CPARTYGROUP_FACING_BEHIND = 8; // the offset of nearly every formation point
constexpr LONG CPARTYGROUP_SHORT_DRAG_X = 12;  // a drag shorter than this in both axes is a click
constexpr LONG CPARTYGROUP_SHORT_DRAG_Y = 9;

// Points in cells, before the scale; index 0 is the leader's. Positive y lies behind the
// leader, positive x to its right, for a group moving up the screen.
constexpr SHORT s_aFormations[CPARTYGROUP_FIXED_FORMATIONS + 1][CPARTYGROUP_FORMATION_POINTS][2] = {
    {{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, 7}, {0, 10}, {4, 4}, {-4, 4}, {4, 7}, {-4, 7}, {4, 10}, {-4, 10}},
    {{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, 7}, {0, 10}, {4, 4}, {-4, 4}, {4, 7}, {-4, 7}, {4, 10}, {-4, 10}},
    {{0, -3}, {3, -2}, {-3, -2}, {3, 2}, {-3, 2}, {0, 3}, {3, 5}, {-3, 5}, {0, 6}, {3, 8}, {-3, 8}, {0, 9}},
    {{-2, 0}, {2, 0}, {-6, 0}, {6, 0}, {-2, 4}, {2, 4}, {-6, 4}, {6, 4}, {-2, 8}, {2, 8}, {-6, 8}, {6, 8}},
    // The last point of this one is (-1, 12), not (-4, 12): members keep to it.
    {{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {4, 4}, {-4, 4}, {0, 8}, {4, 8}, {-4, 8}, {0, 12}, {4, 12}, {-1, 12}},
    {{0, -3}, {4, 0}, {-4, 0}, {2, 4}, {-2, 4}, {0, 0}, {0, -6}, {4, -3}, {-4, -3}, {5, 5}, {-5, 5}, {0, 7}},
    {{-2, 0}, {2, 0}, {-2, 4}, {2, 4}, {-2, 7}, {2, 7}, {-6, 0}, {6, 0}, {-6, 4}, {6, 4}, {-6, 7}, {6, 7}},
    {{-2, 0}, {2, 0}, {-6, 0}, {6, 0}, {-10, 0}, {10, 0}, {-2, 3}, {2, 3}, {-6, 3}, {6, 3}, {-10, 3}, {10, 3}},
    {{-1, 0}, {1, 0}, {-2, 3}, {2, 3}, {-4, 6}, {4, 6}, {-1, 6}, {1, 6}, {-2, 9}, {2, 9}, {-4, 12}, {4, 12}},
    {{0, 0}, {4, 3}, {-4, 3}, {-8, 6}, {8, 6}, {0, 6}, {-8, 0}, {8, 0}, {-12, 9}, {-6, 9}, {6, 9}, {12, 9}},
    {{1, 0}, {-1, 2}, {1, 4}, {-1, 6}, {1, 8}, {-1, 10}, {1, 12}, {-1, 14}, {1, 16}, {-1, 18}, {1, 20}, {-1, 22}},
    {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {0, 12}, {0, 15}, {0, 18}, {0, 21}, {0, 24}, {0, 27}, {0, 30}, {0, 33}},
};

// Facing offsets of the two formations whose front points look sideways or back.
constexpr SHORT s_aFacings2[CPARTYGROUP_FORMATION_POINTS] = {8, 10, 6, 14, 2, 0, 8, 8, 8, 8, 8, 8};
constexpr SHORT s_aFacings5[CPARTYGROUP_FORMATION_POINTS] = {8, 10, 6, 14, 2, 8, 8, 8, 8, 8, 8, 8};

// nPoint has to be below 12, the length of both tables. The result counts sixteenths of a turn and
// is added to the direction of the order.
SHORT FacingOffset(WORD nFormation, int nPoint)
{
    if (nFormation == 2)
        return s_aFacings2[nPoint];
    if (nFormation == 5)
        return s_aFacings5[nPoint];
    return CPARTYGROUP_FACING_BEHIND;
}

// The polar angle of (x, y) in radians, from the stored constants; 0 for the origin.
double PolarAngle(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    if (r == 0.0)
        return 0.0;
    const double dRatio = std::fabs(x) / r;
    // Rounding can lift the ratio just above 1, where acos gives NaN, hence the cap. Using |x|
    // folds the quadrants together and the signs unfold them below: (-3, -4) gives acos(0.6),
    // about 53 degrees, plus 180, so 233.
    double a = std::acos(dRatio > 1.0 ? 1.0 : dRatio);
    if (x < 0 && y < 0)
        a = a + CPARTYGROUP_PI;
    else if (x < 0 && y >= 0)
        a = CPARTYGROUP_PI - a;
    else if (x >= 0 && y < 0)
        a = CPARTYGROUP_TWO_PI - a;
    return a;
}

// A point coordinate kept in 32 bits: creatures far outside their area must not overflow.
LONG ToLong(double d)
{
    // The comparison is negated so that NaN, which compares false with everything, lands here and
    // gives 0. Casting an out-of-range double to LONG is undefined, so both ends are pinned.
    if (!(d > -2147483648.0))
        return (d != d) ? 0 : INT32_MIN;
    if (d >= 2147483647.0)
        return INT32_MAX;
    return (LONG)d;
}

// The id itself is the list element, not an address to follow. Passing through intptr_t keeps the
// sign, so negative ids come back unchanged from ElementToId.
void* IdToElement(LONG nId)
{
    return reinterpret_cast<void*>((intptr_t)nId);
}

LONG ElementToId(void* p)
{
    return (LONG)reinterpret_cast<intptr_t>(p);
}

BOOL HasPartySlot(LONG nId)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetPartySlot(nId) != -1;
}

} // namespace

CPartyGroup::~CPartyGroup()
{
    m_memberList.RemoveAll();
}

// Each call that returns a creature needs one ReleaseMember with the same id and the same
// bExclusive, on early exits too.
CGameSprite* CPartyGroup::HoldMember(LONG nId, BOOL bExclusive)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    return pGame->GetObjectArray().HoldCreatureWaiting(nId, CGameObjectArray::THREAD_ASYNCH, bExclusive);
}

void CPartyGroup::ReleaseMember(LONG nId, BOOL bExclusive)
{
    CGameObjectArray& objects = Game()->GetObjectArray();
    if (bExclusive)
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    else
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL CPartyGroup::ReadPosition(LONG nId, POINT& pt)
{
    return ReadMember(nId, [&pt](const CGameSprite& sprite) { pt = sprite.m_pos; });
}

BOOL CPartyGroup::ReadFacing(LONG nId, SHORT& nFacing)
{
    return ReadMember(nId, [&nFacing](const CGameSprite& sprite) { nFacing = sprite.m_nFacing; });
}

// The hold lasts only for the callback, so read should copy what it needs and keep no pointer to
// the sprite. On FALSE it has not run and the caller's output is untouched.
BOOL CPartyGroup::ReadMember(LONG nId, const std::function<void(const CGameSprite&)>& read)
{
    CGameSprite* pSprite = HoldMember(nId, FALSE);
    if (pSprite == nullptr)
        return FALSE;
    read(*pSprite);
    ReleaseMember(nId, FALSE);
    return TRUE;
}

void CPartyGroup::Add(CGameSprite* pSprite)
{
    // A creature can remember one node only, so a second Add takes the old one out first. A member
    // without a party slot thereby moves to the end.
    if (pSprite->m_groupPosition != nullptr)
        Remove(pSprite);
    pSprite->m_groupPosition = InsertByPartySlot(pSprite->GetId());
}

// The caller has to store the returned node in the creature. In a list with slots 0, 2 and a
// slotless member, slot 1 goes before slot 2, slot 3 goes before the slotless member, and another
// slotless id goes to the tail.
POSITION CPartyGroup::InsertByPartySlot(LONG nId)
{
    m_groupChanged = 1;
    COrvGame* pGame = Game();
    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(nId) : -1;
    if (nSlot != -1) {
        for (POSITION pos = m_memberList.GetHeadPosition(); pos != nullptr;) {
            const POSITION posMember = pos;
            const SHORT nMemberSlot = pGame->GetPartySlot(ElementToId(m_memberList.GetNext(pos)));
            if (nMemberSlot == -1 || nMemberSlot > nSlot)
                return m_memberList.InsertBefore(posMember, IdToElement(nId));
        }
    }
    return m_memberList.AddTail(IdToElement(nId));
}

void CPartyGroup::Remove(CGameSprite* pSprite)
{
    m_groupChanged = 1;
    if (pSprite->m_groupPosition != nullptr)
        m_memberList.RemoveAt(pSprite->m_groupPosition);
    // Add takes a non-null pointer for a node still in the list, so it has to be cleared here.
    pSprite->m_groupPosition = nullptr;
}

void CPartyGroup::Sort()
{
    // The first pass only finds the order, since InsertByPartySlot makes nodes that no creature
    // knows. The list is then emptied and built again in that order, and each creature gets its
    // new node. Slotless members keep their relative order because they are appended in turn.
    const std::vector<LONG> aOldOrder = GetMemberIds();
    m_memberList.RemoveAll();
    for (LONG nId : aOldOrder)
        InsertByPartySlot(nId);
    const std::vector<LONG> aNewOrder = GetMemberIds();
    m_memberList.RemoveAll();
    for (LONG nId : aNewOrder) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        pSprite->m_groupPosition = m_memberList.AddTail(IdToElement(nId));
        ReleaseMember(nId, TRUE);
    }
    m_groupChanged = 1;
}

void CPartyGroup::RemoveAll()
{
    // The members' own nodes go with the list; each is cleared as it is reached.
    for (LONG nId : GetMemberIds()) {
        if (CGameSprite* pSprite = HoldMember(nId, TRUE)) {
            pSprite->m_groupPosition = nullptr;
            ReleaseMember(nId, TRUE);
        }
    }
    m_memberList.RemoveAll();
    m_groupChanged = 1;
}

BOOL CPartyGroup::InGroup(LONG nId) const
{
    return m_memberList.Find(IdToElement(nId)) != nullptr;
}

LONG CPartyGroup::GetLeader() const
{
    return m_memberList.IsEmpty() ? -1 : ElementToId(m_memberList.GetHead());
}

std::vector<LONG> CPartyGroup::GetMemberIds() const
{
    std::vector<LONG> aIds;
    aIds.reserve((size_t)m_memberList.GetCount());
    for (POSITION pos = m_memberList.GetHeadPosition(); pos != nullptr;)
        aIds.push_back(ElementToId(m_memberList.GetNext(pos)));
    return aIds;
}

BOOL CPartyGroup::LeaderIsPartyMember()
{
    if (m_memberList.IsEmpty())
        return FALSE;
    const LONG nLeader = GetLeader();
    COrvGame* pGame = Game();
    return HasPartySlot(nLeader) || (pGame != nullptr && pGame->IsFamiliar(nLeader));
}

std::vector<POINT> CPartyGroup::GetFormationPoints(WORD nFormation, WORD nAngle, BOOL bAtLeastSix)
{
    const int nMembers = m_memberList.GetCount();
    // The length is a byte.
    int nLength = bAtLeastSix ? (nMembers <= 6 ? 6 : nMembers) : (nMembers > 0 ? nMembers : 1);
    // 300 members leave 300 & 255 = 44 points; OrderFormation gives members past the end the point
    // (0, 0).
    nLength &= 0xFF;
    std::vector<POINT> aPoints((size_t)nLength, POINT{0, 0});
    if (nLength == 1)
        return aPoints;
    POINT ptLeader{0, 0};
    // Without a reachable leader all points stay (0, 0), which stands for the destination itself.
    if (nMembers > 0 && !ReadPosition(GetLeader(), ptLeader))
        return aPoints;
    const std::vector<LONG> aIds = GetMemberIds();
    for (int i = 0; i < nLength; ++i) {
        int64_t x = 0;
        int64_t y = 0;
        // The first twelve members take table points. Later ones, and the whole group in formation
        // 12, keep their present offset from the leader: with the leader at (160, 120), a member
        // at (208, 96) is 48 / 16 = 3 cells right and 24 / 12 = 2 cells up, stored as (3000,
        // -2000) before the rotation.
        if (i < CPARTYGROUP_FORMATION_POINTS && nFormation <= CPARTYGROUP_FIXED_FORMATIONS) {
            x = s_aFormations[nFormation][i][0];
            y = s_aFormations[nFormation][i][1];
        } else if (i >= CPARTYGROUP_FORMATION_POINTS || nFormation == CPARTYGROUP_FORMATION_PRESENT) {
            POINT ptMember;
            if (i < nMembers && ReadPosition(aIds[(size_t)i], ptMember)) {
                x = ((int64_t)ptMember.x - ptLeader.x) / CGAMEAREA_CELL_WIDTH;
                y = ((int64_t)ptMember.y - ptLeader.y) / CGAMEAREA_CELL_HEIGHT;
            }
        }
        aPoints[(size_t)i] = {ToLong((double)(x * CPARTYGROUP_POINT_SCALE)), ToLong((double)(y * CPARTYGROUP_POINT_SCALE))};
    }
    RotatePoints(aPoints.data(), (WORD)aPoints.size(), nAngle);
    return aPoints;
}

// At 90 degrees the point (4000, 0), four cells to the right of a group heading up, becomes (0,
// 4000), which is the right-hand side of a group heading right. Fractions are cut toward zero.
void CPartyGroup::RotatePoints(POINT* pPoints, WORD nCount, WORD nAngle)
{
    const double dTurn = (2.0 * nAngle) * CPARTYGROUP_PI / 360.0;
    for (WORD i = 0; i < nCount; ++i) {
        const double x = pPoints[i].x;
        const double y = pPoints[i].y;
        if (x == 0.0 && y == 0.0)
            continue;
        const double r = std::sqrt(x * x + y * y);
        const double a = PolarAngle(x, y) + dTurn;
        pPoints[i] = {ToLong(r * std::cos(a)), ToLong(r * std::sin(a))};
    }
}

std::vector<SHORT> CPartyGroup::GetFormationDirections(WORD nFormation, WORD nAngle)
{
    const std::vector<LONG> aIds = GetMemberIds();
    std::vector<SHORT> aFacings(aIds.size(), 0);
    POINT ptLeader;
    // The position is not used further: the read tests that the leader can be reached, and if not,
    // all facings stay 0.
    if (aIds.empty() || !ReadPosition(aIds[0], ptLeader))
        return aFacings;
    // One facing covers 22.5 degrees. An angle of 359 gives 5744 / 360 = 15, and with the usual
    // offset 8 the sum 23 wraps to 7; an angle of 180 gives 8 + 8 = 16, which wraps to 0.
    const LONG nBase = ((LONG)nAngle * CPARTYGROUP_FACINGS) / 360;
    for (size_t i = 0; i < aIds.size(); ++i) {
        LONG nOffset = 0;
        if (i >= (size_t)CPARTYGROUP_FORMATION_POINTS || nFormation == CPARTYGROUP_FORMATION_PRESENT) {
            SHORT nFacing = 0;
            if (!ReadFacing(aIds[i], nFacing))
                continue;
            nOffset = nFacing;
        } else if (nFormation >= 1 && nFormation <= CPARTYGROUP_FIXED_FORMATIONS) {
            nOffset = FacingOffset(nFormation, (int)i);
        }
        aFacings[i] = (SHORT)((nOffset + nBase) % CPARTYGROUP_FACINGS);
    }
    return aFacings;
}

WORD CPartyGroup::GetOrderAngle(LONG x, LONG y, LONG nOriginX, LONG nOriginY, const POINT& ptLeader)
{
    // Both axes have to be short: 11 x 8 pixels is a click, 11 x 9 a drag. A click is turned into
    // the (-1, -1) origin, which the next test replaces with the leader's position.
    if (std::llabs((int64_t)x - nOriginX) < CPARTYGROUP_SHORT_DRAG_X &&
        std::llabs((int64_t)y - nOriginY) < CPARTYGROUP_SHORT_DRAG_Y) {
        nOriginX = -1;
        nOriginY = -1;
    }
    if (nOriginX == -1 && nOriginY == -1) {
        nOriginX = ptLeader.x;
        nOriginY = ptLeader.y;
    }
    const double a = PolarAngle((double)((int64_t)x - nOriginX), (double)((int64_t)y - nOriginY));
    // The cast cuts toward zero. Straight up comes to just under 270 degrees with the stored
    // constants, so t is -269 and the result 90 + 269 = 359. Straight down gives t = -90 and the
    // result 180.
    const LONG t = (LONG)(a * -360.0 / CPARTYGROUP_TWO_PI);
    return (WORD)(((90 - t) % 360 + 360) % 360);
}

void CPartyGroup::RemoveFromSearchMap()
{
    MarkSearchMap(FALSE);
}

void CPartyGroup::AddToSearchMap()
{
    MarkSearchMap(TRUE);
}

// Lifting and placing both derive the cell from m_pos, so a member must not move between the two
// calls. The hold is exclusive because the map gets the address of m_bFootprintMarked. A member in
// no area is passed over but still released.
void CPartyGroup::MarkSearchMap(BOOL bAdd)
{
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        // Each member on its own area's map: the marked byte it keeps belongs to that map.
        if (CGameArea* pArea = pSprite->GetArea()) {
            const POINT ptCell{pSprite->m_pos.x / CGAMEAREA_CELL_WIDTH, pSprite->m_pos.y / CGAMEAREA_CELL_HEIGHT};
            if (bAdd)
                pArea->m_search.AddObject(ptCell, pSprite->GetPersonalSpace(), pSprite->m_bBumpable,
                                             &pSprite->m_bFootprintMarked);
            else
                pArea->m_search.RemoveObject(ptCell, pSprite->GetPersonalSpace(), pSprite->m_bBumpable,
                                                &pSprite->m_bFootprintMarked);
        }
        ReleaseMember(nId, TRUE);
    }
}

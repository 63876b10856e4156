// CPartyGroup.h — the player's selection: the creatures a click on the ground, a door or an
// enemy orders together. Members are kept by id, party slots first in slot order, the
// others in the order they joined; the first is the leader. Each creature remembers its own
// node of the list. The group moves its members only by handing them actions (directly or
// by game message) and setting the few fields their own code reads.
//
// Everything runs on the update thread. Members are reached through the object table,
// waiting while another thread holds them: writes under an exclusive hold, reads shared;
// a member the table refuses otherwise is passed over.
#pragma once
#include <functional>
#include <vector>

#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "Tarsen/scripts/CScriptAction.h"

class CGameArea;
class CGameSprite;
class CScriptTrigger;

constexpr int CPARTYGROUP_FORMATION_POINTS = 12;   // points of each fixed formation
constexpr WORD CPARTYGROUP_FORMATION_FOLLOW = 0;   // the others trail the leader's path
constexpr WORD CPARTYGROUP_FORMATION_PRESENT = 12; // the members keep their arrangement
constexpr WORD CPARTYGROUP_ORDER_COUNTDOWN = 75;   // a member's countdown after each order
constexpr int CPARTYGROUP_REACH_STEPS = 10;        // cells tried back from a goal toward a member
constexpr LONG CPARTYGROUP_SPREAD_MIN_RADIUS = 16; // a smaller circle takes the formation instead

class CPartyGroup {
public:
    // Actions the orders hand out.
    static constexpr SHORT ACTION_ATTACK = 3;
    static constexpr SHORT ACTION_MOVE_TO_POINT = 23;
    static constexpr SHORT ACTION_SEND_TO_POINT = 27;
    static constexpr SHORT ACTION_WAIT_TICKS = 83;
    static constexpr SHORT ACTION_FACE = 84;
    static constexpr SHORT ACTION_LEAD = 88;
    static constexpr SHORT ACTION_FOLLOW_PATH = 89;
    static constexpr SHORT ACTION_FOLLOW_FORMATION = 90;
    static constexpr SHORT ACTION_ATTACK_KIND = 94;
    static constexpr SHORT ACTION_TAKE_PATH = 99;

    CPartyGroup() = default;
    ~CPartyGroup();
    CPartyGroup(const CPartyGroup&) = delete;
    CPartyGroup& operator=(const CPartyGroup&) = delete;

    // Membership; each change sets the changed flag. The caller holds the creature.
    void Add(CGameSprite* pSprite);
    // Inserts the id before the first member without a party slot or with a higher one
    // when it has a slot, else at the end; the new node.
    POSITION InsertByPartySlot(LONG nId);
    void Remove(CGameSprite* pSprite);
    // Puts the members back into party order; a member that cannot be reached leaves.
    void Sort();
    // Empties the list, as when the game is cleared.
    void RemoveAll();
    BOOL InGroup(LONG nId) const;
    // The first member, -1 for an empty group.
    LONG GetLeader() const;
    std::vector<LONG> GetMemberIds() const;
    int GetCount() const { return m_memberList.GetCount(); }
    // FALSE for an empty group; TRUE when the leader holds a party slot or is a familiar.
    BOOL LeaderIsPartyMember();

    // Formation points in thousandths of a search-map cell around the leader's destination,
    // rotated by the angle: with bAtLeastSix 6 for groups of up to six, else one per member
    // and at least one (a single point stays unrotated at the origin).
    std::vector<POINT> GetFormationPoints(WORD nFormation, WORD nAngle, BOOL bAtLeastSix);
    // Rotates in place by whole degrees, clockwise on screen.
    static void RotatePoints(POINT* pPoints, WORD nCount, WORD nAngle);
    // The facing (0-15) each member takes at the end of a move, one per member.
    std::vector<SHORT> GetFormationDirections(WORD nFormation, WORD nAngle);
    // The angle of a ground order toward (x, y) from the origin, 0 up the screen growing
    // clockwise; a drag shorter than 12 x 9 pixels, and the origin (-1, -1), take the
    // leader's place as origin. Straight up gives 359, a zero vector 90.
    static WORD GetOrderAngle(LONG x, LONG y, LONG nOriginX, LONG nOriginY, const POINT& ptLeader);
    // Every member leaves, and comes back to, its area's search map, so that the members do
    // not block each other's destinations.
    void RemoveFromSearchMap();
    void AddToSearchMap();

    // Orders. Each does nothing for an empty group.
    // Every member gets the action (the first reached gets pLeaderAction when given) by a
    // game message that puts it at the head of its queue; bClearFirst stops it first.
    void OrderAll(CScriptAction action, BOOL bClearFirst, const CScriptAction* pLeaderAction);
    // Moves to the point in the formation, facing away from the origin ((-1, -1): from the
    // leader); with bAppend behind what the members are doing. Formation 0 follows the leader.
    void MoveToPoint(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nOriginX, LONG nOriginY);
    // Spreads the members evenly around the circle of the radius (y counting 3/4 as the
    // screen shows it) about the point, the first toward the side away from the facing
    // point, each facing out; a member that cannot reach its place goes to the centre. One
    // member, or a circle smaller than a cell, moves as MoveToPoint in the formation.
    void SpreadToPoint(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nFacingX, LONG nFacingY, LONG nRadius);
    // The same move as action 27 carrying nValue, always at the head of the queues.
    void SendToPoint(LONG x, LONG y, WORD nFormation, LONG nOriginX, LONG nOriginY, LONG nValue);
    // Shows where each member would go; ClearDestinationPreview takes it away.
    void PreviewDestinations(LONG x, LONG y, WORD nFormation, LONG nOriginX, LONG nOriginY);
    void ClearDestinationPreview();
    // Stops every member: path, queue and current action cleared, idle, on every machine.
    void ClearActions();
    // Two or more members first attack anything of the target's kind, then the target.
    void Attack(LONG nTargetId);
    void AddTriggerToAll(const CScriptTrigger& trigger);
    void SetTravelRegion(LONG nRegionId);
    // The leader alone leads (action 88); the others stop following until it walks.
    void FollowLeader(LONG x, LONG y, BOOL bAppend);
    // Called once by the walking leader with its path (cell indices): the members behind it
    // take a copy and follow. nReserved is not used.
    void PassLeaderPath(const DWORD* pPath, WORD nNodes, LONG x, LONG y, LONG nReserved, LONG nValue, BOOL bAppend);

    LONG m_groupChanged = 0; // set by every membership change; the area's clicks clear it
    WORD m_nOrderWord = 0;   // 0 after an attack order given by a click
    BOOL m_bRepeatAttack = FALSE; // a second click on the last attacked target attacks again

private:
    enum class FormationOrder { Move, Send, Preview };
    // The shared body of MoveToPoint, SendToPoint and PreviewDestinations for two or more
    // members (and for a preview of any size).
    void OrderFormation(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nOriginX, LONG nOriginY,
                        FormationOrder order, LONG nValue);
    // One member's share of a formation move: its actions, or its preview.
    void OrderMember(CGameSprite* pSprite, const POINT& ptDestination, SHORT nFacing, BOOL bAppend,
                     FormationOrder order, LONG nValue);
    // The single member's move: to the point itself, no facing.
    void OrderSingle(LONG x, LONG y, BOOL bAppend, FormationOrder order, LONG nValue);
    // Lifts or places each member on its area's search map.
    void MarkSearchMap(BOOL bAdd);
    // The creature behind a member id, held exclusively or shared, waiting while another
    // thread holds it; null (nothing held) when it is gone or no creature.
    static CGameSprite* HoldMember(LONG nId, BOOL bExclusive);
    static void ReleaseMember(LONG nId, BOOL bExclusive);
    // The position of an object, read shared; FALSE when it cannot be reached.
    static BOOL ReadPosition(LONG nId, POINT& pt);
    static BOOL ReadFacing(LONG nId, SHORT& nFacing);
    static BOOL ReadMember(LONG nId, const std::function<void(const CGameSprite&)>& read);

    CPtrList m_memberList{10}; // object ids stored as list elements
};

// The orders a party member gets through the world screen for doors and containers, and the
// walk out of the area that scripts ask of a creature that must go away. A door or container
// order runs once and then keeps the member waiting (running, interruptible) until a new
// order replaces it. Distances are squared pixels with y scaled by 4/3. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageSetLeavingArea.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG USE_DISTANCE = 16 * 16 * 16; // 64 pixels, squared
constexpr SHORT TRIGGER_USED = 112;
constexpr SHORT ACTION_MOVE = 23;
constexpr WORD DOORS_OPCODE_VISIBLE = 136;
constexpr DWORD DOORS_CONTAINER_LOCKED = 0x1;
constexpr DWORD STRREF_LOCKED = 19862;
constexpr DWORD STRREF_NOT_A_MEMBER = 7546;
constexpr COLORREF LOCKED_TEXT_COLOR = 12507095;
constexpr SHORT DOORS_ACTION_ESCAPE_AREA_TIMED = 176;
constexpr LONG ESCAPE_STEPS = 120;       // action 108's steps before the creature is taken out
constexpr LONG ESCAPE_LINE_CELLS = 10;   // how far a way out must be seen open

CMessageDispatcher& DoorsDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

LONG UseDistanceSquared(const POINT& a, const POINT& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = (int64_t)(a.y - b.y) * 4 / 3;
    return (LONG)std::min<int64_t>(dx * dx + dy * dy, 0x7FFFFFFF);
}

} // namespace

// A member of the party (or one of its familiars) that the player may order and has selected.
static BOOL MayUseObjects(CGameSprite& sprite, COrvGame& game)
{
    const BOOL bMember = game.GetPartySlot(sprite.GetId()) != (SHORT)0xFFFF || game.IsFamiliar(sprite.GetId());
    return bMember && sprite.IsControllable() && sprite.m_bSelected;
}

// Whether the sprite's use of an object goes on now in the game; when not, nStatus is what the
// order ends with: a sprite still busy waits, one the player may not use objects with is done.
static BOOL MayStartUse(CGameSprite& sprite, COrvGame* pGame, SHORT& nStatus)
{
    if (sprite.m_actionTicks != 0) {
        nStatus = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
        return FALSE;
    }
    if (pGame == nullptr || !MayUseObjects(sprite, *pGame)) {
        nStatus = CGameAIBase::ACTION_STATUS_COMPLETED;
        return FALSE;
    }
    return TRUE;
}

SHORT CGameSprite::UseDoor(CGameObject*)
{
    COrvGame* pGame = Game();
    SHORT nStatus = ACTION_STATUS_COMPLETED;
    if (!MayStartUse(*this, pGame, nStatus))
        return nStatus;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nDoorId = m_curAction.m_nParam1;
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nDoorId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return ACTION_STATUS_FAILED; // the door went while the order was on its way
    if (pObject->GetObjectType() != TYPE_DOOR) {
        objects.FreeShare(nDoorId, CGameObjectArray::THREAD_ASYNCH, -1);
        return ACTION_STATUS_FAILED;
    }
    CGameDoor* pDoor = static_cast<CGameDoor*>(pObject);
    DoorsDispatcher().QueueMessage(new CMessageForceScriptUpdate(1, nDoorId, m_id), FALSE);
    DoorsDispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_USED, m_typeAI, 0), nDoorId, m_id), FALSE);
    const BOOL bTooFar = UseDistanceSquared(m_pos, pDoor->GetNearestUsePoint(m_pos)) > pDoor->GetApproachLimit();
    const BOOL bOpen = pDoor->IsOpen();
    const BOOL bRemote = g_pTarsenSarnic->cNetwork.GetSessionOpen() && !pDoor->IsLocallyControlled();
    objects.FreeShare(nDoorId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (bTooFar)
        return ACTION_STATUS_COMPLETED;
    if (objects.GetDenyWaiting(nDoorId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return ACTION_STATUS_FAILED;
    if (bRemote)
        DoorsDispatcher().QueueMessage(new CMessageToggleDoor(bOpen ? 0 : 1, nDoorId, m_id), FALSE);
    else
        static_cast<CGameDoor*>(pObject)->ToggleDoor(m_typeAI, FALSE);
    objects.FreeDeny(nDoorId, CGameObjectArray::THREAD_ASYNCH, -1);
    // The rest of the selection stops where it is: one member opens the door for all.
    for (LONG nMember : pGame->GetGroup()->GetMemberIds()) {
        if (nMember == m_id)
            continue;
        CGameObject* pMember = nullptr;
        if (objects.GetDenyWaiting(nMember, CGameObjectArray::THREAD_ASYNCH, &pMember) != CGameObjectArray::SUCCESS)
            continue;
        if (pMember->GetObjectType() == TYPE_SPRITE) {
            CGameSprite* pOther = static_cast<CGameSprite*>(pMember);
            pOther->ClearActions(FALSE);
            if (pOther->m_curAction.m_nActionId == ACTION_MOVE)
                pOther->m_curAction.m_nParam2 = 5;
        }
        objects.FreeDeny(nMember, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::OpenContainer(CGameObject*)
{
    COrvGame* pGame = Game();
    SHORT nStatus = ACTION_STATUS_COMPLETED;
    if (!MayStartUse(*this, pGame, nStatus))
        return nStatus;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nId = m_curAction.m_nParam1;
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return ACTION_STATUS_FAILED;
    if (pObject->GetObjectType() != TYPE_CONTAINER) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return ACTION_STATUS_FAILED;
    }
    CGameContainer* pContainer = static_cast<CGameContainer*>(pObject);
    DoorsDispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_USED, m_typeAI, 0), nId, m_id), FALSE);
    DoorsDispatcher().QueueMessage(new CMessageForceScriptUpdate(1, nId, m_id), FALSE);
    POINT ptContainer{0, 0};
    pContainer->GetPos(ptContainer);
    if (UseDistanceSquared(m_pos, ptContainer) > USE_DISTANCE) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return ACTION_STATUS_COMPLETED;
    }
    if (!IsTargetable(FALSE))
        QueueSelfEffect(DOORS_OPCODE_VISIBLE, 1);
    if ((pContainer->m_dwFlags & DOORS_CONTAINER_LOCKED) != 0 &&
        (pContainer->m_keyItem.IsEmpty() || !PartyHasItem(pContainer->m_keyItem))) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        SpeakString(0, STRREF_LOCKED, LOCKED_TEXT_COLOR, LOCKED_TEXT_COLOR);
        return ACTION_STATUS_COMPLETED;
    }
    pContainer->FireTrap(m_typeAI);
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pGame->GetPartySlot(m_id) == (SHORT)0xFFFF) {
        SpeakString(0, STRREF_NOT_A_MEMBER, LOCKED_TEXT_COLOR, LOCKED_TEXT_COLOR);
    } else {
        pGame->m_nCurrentContainer = nId;
        pGame->m_nContainerOpener = m_id;
        // Only this machine's player sees the panel of a member it controls.
        CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
        if (pWorld != nullptr && IsLocallyControlled())
            pWorld->OpenContainerPanel();
    }
    ClearActions(FALSE);
    return ACTION_STATUS_PREEMPTIBLE;
}

static BOOL InsideRect(const RECT& r, const POINT& pt)
{
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// Whether the creature sees open ground from its cell towards the point.
static BOOL IsWayOutOpen(CGameSprite& sprite, CGameArea& area, const POINT& pt)
{
    POINT cell{sprite.m_pos.x / 16, sprite.m_pos.y / 12};
    return area.GetFirstExploredPointOnLine(POINT{pt.x / 16, pt.y / 12}, cell, sprite.GetPersonalSpace(),
                                            ESCAPE_LINE_CELLS);
}

// A point just outside the view rectangle that the creature can see its way to: past the
// nearer edges first (and the far ones while bFarEdges), then along the rectangle's border.
// FALSE when there is none.
static BOOL FindWayOut(CGameSprite& sprite, CGameArea& area, const RECT& rView, BOOL bFarEdges, POINT& ptOut)
{
    RECT rFrame{0, 0, 0, 0};
    POINT ptCenter{0, 0};
    if (sprite.m_animation != nullptr)
        sprite.m_animation->GetCurrentFrameRect(rFrame, ptCenter, 0);
    const LONG nPushX = std::max<LONG>(16, rFrame.right - rFrame.left);
    const LONG nPushY = std::max<LONG>(12, rFrame.bottom - rFrame.top);
    auto clamp = [&](POINT pt) {
        return POINT{std::clamp<LONG>(pt.x, 0, std::max<LONG>(0, area.m_nWidth - 1)),
                     std::clamp<LONG>(pt.y, 0, std::max<LONG>(0, area.m_nHeight - 1))};
    };
    const POINT& pos = sprite.m_pos;
    const LONG nLeft = rView.left - nPushX;
    const LONG nRight = rView.right + nPushX;
    const LONG nTop = rView.top - nPushY;
    const LONG nBottom = rView.bottom + nPushY;
    const BOOL bLeftNearer = pos.x - rView.left <= rView.right - pos.x;
    const BOOL bTopNearer = pos.y - rView.top <= rView.bottom - pos.y;
    std::vector<POINT> aCandidates{POINT{bLeftNearer ? nLeft : nRight, pos.y}, POINT{pos.x, bTopNearer ? nTop : nBottom}};
    if (bFarEdges) {
        aCandidates.push_back(POINT{bLeftNearer ? nRight : nLeft, pos.y});
        aCandidates.push_back(POINT{pos.x, bTopNearer ? nBottom : nTop});
    }
    for (const POINT& pt : aCandidates) {
        const POINT ptClamped = clamp(pt);
        if (!InsideRect(rView, ptClamped) && IsWayOutOpen(sprite, area, ptClamped)) {
            ptOut = ptClamped;
            return TRUE;
        }
    }
    for (LONG x = nLeft; x <= nRight; x += 16)
        for (const LONG y : {nTop, nBottom}) {
            const POINT pt = clamp(POINT{x, y});
            if (!InsideRect(rView, pt) && IsWayOutOpen(sprite, area, pt)) {
                ptOut = pt;
                return TRUE;
            }
        }
    for (LONG y = nTop; y <= nBottom; y += 12)
        for (const LONG x : {nLeft, nRight}) {
            const POINT pt = clamp(POINT{x, y});
            if (!InsideRect(rView, pt) && IsWayOutOpen(sprite, area, pt)) {
                ptOut = pt;
                return TRUE;
            }
        }
    return FALSE;
}

SHORT CGameSprite::EscapeArea(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr) {
        m_bRemoveOnNextUpdate = 1;
        return ACTION_STATUS_COMPLETED;
    }
    const RECT rView = m_pArea->m_cViewport.GetViewArea();
    // The peers hear once that it leaves; every step would only repeat it.
    if (m_bLeavingArea == 0)
        DoorsDispatcher().QueueMessage(new CMessageSetLeavingArea(m_id, m_id), FALSE);
    m_bLeavingArea = 1;
    if (pGame->GetPartySlot(m_id) != -1)
        LeaveParty(nullptr);
    const int64_t nLimit = m_curAction.m_nActionId == DOORS_ACTION_ESCAPE_AREA_TIMED ? (int64_t)m_curAction.m_nParam1 * 15
                                                                                : ESCAPE_STEPS;
    if (m_actionTicks >= nLimit) {
        m_bRemoveOnNextUpdate = 1;
        return ACTION_STATUS_COMPLETED;
    }
    if (m_curAction.m_sParam1.IsEmpty())
        m_nDeathTime = pGame->m_worldTime.m_gameTime;
    if (!InsideRect(rView, m_pos)) {
        m_bRemoveOnNextUpdate = 1;
        return ACTION_STATUS_COMPLETED;
    }
    const LONG nRegion = m_pArea->GetNearestTrigger(m_id, GetVisualRange(), m_terrainTable, TRUE);
    if (nRegion != -1) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pRegion = nullptr;
        if (objects.GetShareWaiting(nRegion, CGameObjectArray::THREAD_ASYNCH, &pRegion) == CGameObjectArray::SUCCESS) {
            const SHORT nWalk = MoveToObjectForAction(pRegion);
            objects.FreeShare(nRegion, CGameObjectArray::THREAD_ASYNCH, -1);
            if (nWalk == ACTION_STATUS_COMPLETED || nWalk == ACTION_STATUS_FAILED) {
                m_bRemoveOnNextUpdate = 1;
                return ACTION_STATUS_COMPLETED;
            }
            return ACTION_STATUS_RUNNING;
        }
    }
    const BOOL bWalking = m_pPath != nullptr || m_bPathRequested;
    if (bWalking && (InsideRect(rView, m_curAction.m_ptTarget) || m_actionTicks % 16 != 0))
        return ACTION_STATUS_RUNNING;
    POINT ptOut{-1, -1};
    if (!FindWayOut(*this, *m_pArea, rView, m_curAction.m_nParam2 == 0, ptOut)) {
        m_bRemoveOnNextUpdate = 1;
        return ACTION_STATUS_COMPLETED;
    }
    if (m_curAction.m_sParam1.IsEmpty())
        m_curAction.m_nParam2 = 1;
    m_curAction.m_ptTarget = ptOut;
    const SHORT nWalk = MoveToPointForAction(ptOut, 0);
    return nWalk == ACTION_STATUS_COMPLETED || nWalk == ACTION_STATUS_PREEMPTIBLE ? ACTION_STATUS_RUNNING : nWalk;
}

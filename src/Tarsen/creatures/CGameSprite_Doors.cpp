// The orders a party member gets through the world screen for doors and containers. Each runs
// once and then keeps the member waiting (running, interruptible) until a new order replaces
// it. Distances are squared pixels with y scaled by 4/3. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageToggleDoor.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG USE_DISTANCE = 16 * 16 * 16; // 64 pixels, squared
constexpr SHORT TRIGGER_USED = 112;
constexpr SHORT ACTION_MOVE = 23;
constexpr WORD OPCODE_VISIBLE = 136;
constexpr DWORD CONTAINER_LOCKED = 0x1;
constexpr DWORD STRREF_LOCKED = 19862;
constexpr DWORD STRREF_NOT_A_MEMBER = 7546;
constexpr COLORREF LOCKED_TEXT_COLOR = 12507095;

CMessageDispatcher& Dispatcher()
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

SHORT CGameSprite::UseDoor(CGameObject*)
{
    if (m_actionTicks != 0)
        return ACTION_STATUS_PREEMPTIBLE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !MayUseObjects(*this, *pGame))
        return ACTION_STATUS_COMPLETED;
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
    Dispatcher().QueueMessage(new CMessageForceScriptUpdate(1, nDoorId, m_id), FALSE);
    Dispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_USED, m_typeAI, 0), nDoorId, m_id), FALSE);
    const BOOL bTooFar = UseDistanceSquared(m_pos, pDoor->GetNearestUsePoint(m_pos)) > pDoor->GetApproachLimit();
    const BOOL bOpen = pDoor->IsOpen();
    const BOOL bRemote = g_pTarsenSarnic->cNetwork.GetSessionOpen() && !pDoor->IsLocallyControlled();
    objects.FreeShare(nDoorId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (bTooFar)
        return ACTION_STATUS_COMPLETED;
    if (objects.GetDenyWaiting(nDoorId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return ACTION_STATUS_FAILED;
    if (bRemote)
        Dispatcher().QueueMessage(new CMessageToggleDoor(bOpen ? 0 : 1, nDoorId, m_id), FALSE);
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
    if (m_actionTicks != 0)
        return ACTION_STATUS_PREEMPTIBLE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !MayUseObjects(*this, *pGame))
        return ACTION_STATUS_COMPLETED;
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
    Dispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_USED, m_typeAI, 0), nId, m_id), FALSE);
    Dispatcher().QueueMessage(new CMessageForceScriptUpdate(1, nId, m_id), FALSE);
    POINT ptContainer{0, 0};
    pContainer->GetPos(ptContainer);
    if (UseDistanceSquared(m_pos, ptContainer) > USE_DISTANCE) {
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return ACTION_STATUS_COMPLETED;
    }
    if (!IsTargetable(FALSE))
        QueueSelfEffect(OPCODE_VISIBLE, 1);
    if ((pContainer->m_dwFlags & CONTAINER_LOCKED) != 0 &&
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
        // Stand-in for the world screen's container panel: the looter is recorded.
        // FIXME: the panel opens here once the world screen has it.
        CString sLine;
        sLine.Format("OpenContainerPanel %d %d", (int)nId, (int)m_id);
        g_pTarsenSarnic->m_cTarsenMessage.Record(sLine);
    }
    ClearActions(FALSE);
    return ACTION_STATUS_PREEMPTIBLE;
}

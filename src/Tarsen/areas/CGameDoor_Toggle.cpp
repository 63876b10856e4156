// Opening and closing a door for an acting object: the lock (force, the party's key or the
// opener's), the first-use text, the closed cells that must be free, the trap that goes off,
// and the key the door keeps. The door is held exclusively by the caller; the opener is
// taken shared only for the key test.
#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameDoor.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageDisplayTextRefColor.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScriptTrigger.h"

namespace {

constexpr int DOOR_SOUND_CHANNEL = 2;

// The area where a closing door talks its blocker away instead of waiting.
BOOL IsBlockerArea(const CGameArea* pArea)
{
    return pArea != nullptr && pArea->m_resRef == CResRef("AR5004");
}

// The opener carries the key itself (in a slot or inside a bag).
BOOL OpenerCarries(LONG nOpenerId, const CResRef& key, BOOL& bTaken)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CGameObject* pOpener = nullptr;
    bTaken = pGame->GetObjectArray().GetShare(nOpenerId, CGameObjectArray::THREAD_ASYNCH, &pOpener, -1) ==
             CGameObjectArray::SUCCESS;
    if (!bTaken)
        return FALSE;
    BOOL bCarries = FALSE;
    if (pOpener->GetObjectType() == CGameObject::TYPE_SPRITE)
        if (const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pOpener))
            bCarries = pSprite->FindItemSlot(key, 0, FALSE) != -1 || pSprite->FindItemInBags(key, 0, FALSE) != -1;
    pGame->GetObjectArray().FreeShare(nOpenerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bCarries;
}

} // namespace

void CGameDoor::ShowText(LONG nTargetId, DWORD nStrref)
{
    QueueMessageOrDrop(new CMessageDisplayTextRefColor(-1, (LONG)nStrref, FEEDBACK_COLOUR, nTargetId, m_id));
}

BOOL CGameDoor::PassLock(const CAIObjectType& opener)
{
    const DWORD nText = (m_dwFlags & FLAG_USE_TEXT) != 0 && m_nTextRef >= 0 ? (DWORD)m_nTextRef : LOCKED_TEXT;
    if (m_keyItem.IsEmpty()) {
        ShowText(opener.m_nInstance, nText);
        return FALSE;
    }
    if (PartyHasItem(m_keyItem))
        return TRUE;
    BOOL bTaken = FALSE;
    if (OpenerCarries(opener.m_nInstance, m_keyItem, bTaken))
        return TRUE;
    ShowText(opener.m_nInstance, nText);
    return FALSE;
}

BOOL CGameDoor::MayClose(const CAIObjectType& opener)
{
    if (m_pArea == nullptr || m_pArea->m_search.AreCellsFree(m_aClosedSquares.data(), (WORD)m_aClosedSquares.size()))
        return TRUE;
    if (!IsBlockerArea(m_pArea))
        return FALSE;
    const LONG nBlocker = m_pArea->FindBlockingCreature(m_id, m_aClosedSquares.data(), (WORD)m_aClosedSquares.size());
    if (nBlocker == -1)
        return FALSE;
    CGameObject* pBlocker = nullptr;
    CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
    if (objects.GetShare(nBlocker, CGameObjectArray::THREAD_ASYNCH, &pBlocker, -1) != CGameObjectArray::SUCCESS)
        return FALSE;
    CScriptAction moveAway(ACTION_MOVE_BLOCKER, POINT{-1, -1}, 0, 0);
    moveAway.m_object2 = pBlocker->GetAIType();
    objects.FreeShare(nBlocker, CGameObjectArray::THREAD_ASYNCH, -1);
    QueueMessageOrDrop(new CMessageAddAction(moveAway, m_id, m_id));
    CScriptAction blocked(ACTION_BLOCKED_CLOSE, POINT{-1, -1}, 0, 0);
    blocked.m_object2 = GetAIType();
    QueueMessageOrDrop(new CMessageAddAction(blocked, opener.m_nInstance, m_id));
    return FALSE;
}

void CGameDoor::SpringTrap(const CAIObjectType& opener, SHORT nTriggerId)
{
    if (m_nTrapped == 0)
        return;
    AddTrigger(CScriptTrigger(nTriggerId, opener, 0));
    if ((m_dwFlags & FLAG_RESET_TRAP) == 0) {
        m_nTrapped = 0;
        SendState();
    }
}

void CGameDoor::TakeKey()
{
    if ((m_dwFlags & FLAG_TAKE_KEY) == 0 || m_keyItem.IsEmpty() || !PartyHasItem(m_keyItem))
        return;
    CScriptAction take(ACTION_TAKE_PARTY_ITEM, POINT{-1, -1}, 0, 0);
    CString sKey;
    m_keyItem.GetResRefStr(sKey);
    take.SetString1(sKey);
    SetCurrentAction(take);
    ExecuteAction();
}

void CGameDoor::PlayDoorSound(BOOL bOpening)
{
    if (m_sound.IsSoundPlaying())
        return;
    CResRef sound = bOpening ? m_openSound : m_closeSound;
    if (sound.IsEmpty()) {
        const BOOL bSecret = (m_dwFlags & FLAG_SECRET) != 0;
        sound = bOpening ? CResRef(bSecret ? "AMB_D04A" : "AMB_D03A") : CResRef(bSecret ? "AMB_D04B" : "AMB_D03B");
    }
    if (!(m_sound.GetResRef() == sound))
        m_sound.SetResRef(sound);
    m_sound.SetChannel(DOOR_SOUND_CHANNEL, (intptr_t)m_pArea);
    int x = 0, y = 0, z = 0;
    g_pTarsenSarnic->cSoundMixer.GetListenPosition(x, y, z);
    const int64_t dx = (int64_t)x - m_pos.x, dy = (int64_t)y - m_pos.y;
    // Fainter with the distance; nothing but the lowest priority past 80 cells or so.
    const int64_t nPriority = 99 - (dx * dx / 256 + dy * dy / 144) * 99 / 6400;
    m_sound.SetPriority((BYTE)std::clamp<int64_t>(nPriority, 0, 99));
    m_sound.PlayAtPosition(m_pos.x, m_pos.y, m_posZ, FALSE);
    // The message plays it on the other machines only: without a session there are none.
    if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
        QueueMessageOrDrop(new CMessagePlaySoundAtPoint(sound, m_pos.x, m_pos.y, m_id, m_id));
}

void CGameDoor::ToggleDoor(const CAIObjectType& opener, BOOL bForce)
{
    if (!bForce && IsLocked() && !PassLock(opener))
        return;
    if (IsOpen()) {
        if (!MayClose(opener))
            return;
        PlayDoorSound(FALSE);
        ChangeState(FALSE);
        SendState();
        SpringTrap(opener, TRIGGER_CLOSED_TRAPPED);
    } else {
        if ((m_dwFlags & FLAG_FIRST_USE_TEXT) != 0 && (m_dwFlags & FLAG_TEXT_SHOWN) == 0) {
            if (m_nTextRef >= 0) {
                // In a session every machine shows it over the door.
                if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
                    QueueMessageOrDrop(new CMessageFloatingText(m_nTextRef, 0, m_id, m_id));
                else
                    DisplayFloatingText((DWORD)m_nTextRef, 10, 5);
                ShowText(opener.m_nInstance, (DWORD)m_nTextRef);
            }
            m_dwFlags |= FLAG_TEXT_SHOWN;
            return;
        }
        PlayDoorSound(TRUE);
        ChangeState(TRUE);
        SendState();
        SpringTrap(opener, TRIGGER_OPENED_TRAPPED);
    }
    m_dwFlags &= ~FLAG_LOCKED;
    TakeKey();
}

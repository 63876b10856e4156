// The world screen's debug keys: Ctrl and a key, while a console command has switched them
// on, test creatures, animations, areas and scripts in a running game. They act only in
// single player or on the host, and on an object only when this machine controls it, so a
// debug key never changes what another player runs. Every object taken is let go before the
// key returns.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageSetDirection.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "platform/VirtualKeys.h"

namespace {

// The last values before the shared debug counter returns to 0: the speed key runs through 0 to 22
// and the facing key through 0 to 15.
constexpr BYTE DEBUG_SPEED_LAST = 22;
constexpr BYTE DEBUG_FACING_LAST = 15;
constexpr LONG DEBUG_TILE_SIDE = 64;
constexpr LONG DEBUG_SQUARE_WIDTH = 16;
constexpr LONG DEBUG_SQUARE_HEIGHT = 12;
constexpr BYTE DEBUG_TYPE_CREATURE = CGameObject::TYPE_SPRITE;

// The index is the sequence number passed to SetSequence, so the unknown entries have to stay:
// they keep the sleep name at 17.
const LPCSTR s_apSequenceNames[CSCREENWORLD_DEBUG_SEQUENCES] = {
    "Sequence Attack", "Sequence Awake",    "Sequence Cast",     "Sequence Conjure",  "Sequence Damage",
    "Sequence Die",    "Sequence Turn",     "Sequence Ready",    "Sequence Shoot",    "Sequence Twitch",
    "Sequence Walk",   "Sequence Slash",    "Sequence Backslash", "Sequence Jab",     "Unknown sequence",
    "Unknown sequence", "Unknown sequence", "Sequence Sleep",
};

CTarsenSarnic& App()
{
    // There is no null test here. OnDebugKey has to find the game through the same pointer before
    // it calls anything that uses this.
    return *g_pTarsenSarnic;
}

// Single player, or the host of the session: a client's debug key would change the host's
// objects behind its back.
BOOL DebugKeysAllowedHere()
{
    const CNetwork& network = App().cNetwork;
    // With no open session the first half decides alone. In an open session only the host passes,
    // and a client's keys end in OnDebugKey before any is looked at.
    return !network.GetSessionOpen() || network.GetSessionHosting();
}

BOOL ControlledHere(const CGameObject& object)
{
    // In single player every object counts as controlled here and its player id is not looked at.
    return !CScreenWorld::IsMultiplayerGame() || (DWORD)object.m_remotePlayerId == App().cNetwork.m_nLocalPlayerId;
}

void Show(CScreenWorld& world, const CString& sText)
{
    world.DisplayTextDefault(CString(), sText, -1, FALSE);
}

// The object held shared (retrying a busy one) and controlled here, for one call; FALSE
// when it cannot be had or another machine runs it.
template <class CALL> BOOL WithObject(COrvGame& game, LONG nId, CALL call)
{
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    // A failed lookup holds nothing, so there is nothing to release. An id of -1, used for no
    // leader or no pointed object, is passed in like any other.
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    const BOOL bControlled = ControlledHere(*pObject);
    // The call runs while the share is held, so the reference it gets is good only until it
    // returns and must not be stored. The release follows whether or not the call was made.
    if (bControlled)
        call(*pObject);
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bControlled;
}

void QueueEffect(WORD nOpcode, LONG nParam1, DWORD nParam2, BYTE nTiming, DWORD nDuration, LONG nTarget)
{
    // A sure chance: a record without one passes the acceptance roll only on a roll of 0.
    ITEM_EFFECT record;
    // The record starts uninitialised, so it is cleared before the fields are filled in; clearing
    // it later would wipe them.
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nParam1;
    record.dwFlags = nParam2;
    record.durationType = nTiming;
    record.duration = nDuration;
    const POINT ptNone{-1, -1};
    // No message is queued when no effect could be made. The target is given twice, so the object
    // is named as the source of its own effect.
    if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptNone, -1, ptNone))
        App().m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, nTarget, nTarget), FALSE);
}

void QueueAction(const CScriptAction& action, LONG nTarget)
{
    App().m_cMessageDispatcher.QueueMessage(new CMessageAddAction(action, nTarget, nTarget), FALSE);
}

POINT PointerWorldPoint(CGameArea* pArea)
{
    // Without an area there is no view to convert through, and the point is -1, -1. ShowLocation
    // leaves before that can happen, but the jump key can pass it on.
    return pArea != nullptr ? pArea->m_cViewport.ScreenToWorld(CUIManager::GetPointerPosition()) : POINT{-1, -1};
}

void ShowLocation(CScreenWorld& world, CGameArea* pArea)
{
    if (pArea == nullptr)
        return;
    const POINT pt = PointerWorldPoint(pArea);
    // Integer division truncates towards zero: (-1, -1) is tile 0, 0.
    CString sText;
    // A pointer at 200, 100 shows tile 3, 1 (divided by 64) and search square 12, 8 (200 / 16 and
    // 100 / 12, rounded down).
    sText.Format("Mouse Position:%ld,%ld  Tile Position:%ld,%ld  Search Square:%ld,%ld", (long)pt.x, (long)pt.y,
                 (long)(pt.x / DEBUG_TILE_SIDE), (long)(pt.y / DEBUG_TILE_SIDE), (long)(pt.x / DEBUG_SQUARE_WIDTH),
                 (long)(pt.y / DEBUG_SQUARE_HEIGHT));
    sText += " Area: ";
    sText += pArea->m_resRef.GetResRefBuffer();
    Show(world, sText);
}

void ApplySequence(CScreenWorld& world, COrvGame& game, LONG nLeader)
{
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    // The object is taken with deny rather than share, because the sequence and its hold flag are
    // written directly here instead of through a queued message.
    if (objects.GetDenyWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // The type is tested before the cast, since an id alone does not prove a creature. The release
    // stands outside this block, so an object that is turned down is let go as well.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && ControlledHere(*pObject)) {
        CGameSprite* pLeader = static_cast<CGameSprite*>(pObject);
        pLeader->SetSequence((WORD)world.m_nDebugSequence);
        pLeader->m_bHoldSequence = 1;
        Show(world, CScreenWorld::GetDebugSequenceName(world.m_nDebugSequence));
    }
    objects.FreeDeny(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
}

void OrderChapterText(CScreenWorld& world, COrvGame& game)
{
    CScriptAction action(161, POINT{-1, -1}, 0, 0);
    CString sText;
    // The chapter is counted from 0 and shown from 1: chapter 0 asks for chptxt1 and reports
    // chapter 1. Both texts must add the same one.
    sText.Format("chptxt%ld", (long)(game.GetChapter() + 1));
    action.SetString1(sText);
    game.GetGroup()->OrderAll(action, FALSE, nullptr);
    CString sShown;
    sShown.Format("You are now in chapter: %ld", (long)(game.GetChapter() + 1));
    Show(world, sShown);
}

} // namespace

LPCSTR CScreenWorld::GetDebugSequenceName(SHORT nSequence)
{
    // Any number may be passed: one below 0 or past the table gets the unknown name and never
    // reads outside the array.
    return nSequence >= 0 && nSequence < CSCREENWORLD_DEBUG_SEQUENCES ? s_apSequenceNames[nSequence]
                                                                      : "Unknown sequence";
}

void CScreenWorld::OnDebugKey(BYTE nKey)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // The game is tested first because the second test reads the network through the application
    // pointer, which a null game may mean is missing.
    if (pGame == nullptr || !DebugKeysAllowedHere())
        return;
    COrvGame& game = *pGame;
    CPartyGroup& group = *game.GetGroup();
    CGameArea* pArea = game.GetVisibleArea();
    // Leader and pointed object both fall back to -1, so the cases below can hand them on without
    // a test of their own.
    const LONG nLeader = group.GetCount() > 0 ? group.GetLeader() : -1;
    const LONG nPointed = pArea != nullptr ? pArea->m_nHoveredObjectId : -1;
    switch (nKey) {
    case VK_TAB:
        ToggleChatEntry(FALSE, -1);
        return;
    case 'M':
        // The dump variant passes the object under the pointer and, unlike the plain entry, also
        // opens while the interface is hidden.
        ToggleChatEntry(TRUE, nPointed);
        return;
    case '1':
    case '6':
    case '7':
        game.AnimationViewerCommand((char)nKey);
        return;
    case '2':
    case '3':
        group.OrderAll(CScriptAction(nKey == '2' ? 202 : 203, POINT{35, 0}, 0, -1), FALSE, nullptr);
        return;
    case '4':
        game.m_bShowRegions = game.m_bShowRegions ? 0 : 1;
        return;
    case '8':
        m_cUIManager.InvalidateRect(nullptr);
        return;
    case 'A':
        ApplySequence(*this, game, nLeader);
        return;
    case 'S':
        // Steps first and then wraps: from 17 it becomes 18, which is out of range, and so 0. This
        // only picks and names a sequence; the key 'A' puts it on the leader.
        ++m_nDebugSequence;
        if (m_nDebugSequence < 0 || m_nDebugSequence >= CSCREENWORLD_DEBUG_SEQUENCES)
            m_nDebugSequence = 0;
        Show(*this, GetDebugSequenceName(m_nDebugSequence));
        return;
    case 'B': {
        // The counter is shared with the facing key 'F'. At speed 20, 'F' finds it past 15 and
        // starts again at 0. It advances and is shown even when the leader cannot be had.
        m_nDebugCounter = m_nDebugCounter >= DEBUG_SPEED_LAST ? 0 : (BYTE)(m_nDebugCounter + 1);
        CString sText;
        sText.Format("Speed %d", (int)m_nDebugCounter);
        Show(*this, sText);
        WithObject(game, nLeader, [&](CGameObject&) {
            QueueEffect(163, 0, 1, 1, 0, nLeader);
            QueueEffect(126, m_nDebugCounter, 0, 4, 1, nLeader);
        });
        return;
    }
    case 'F':
        m_nDebugCounter = m_nDebugCounter >= DEBUG_FACING_LAST ? 0 : (BYTE)(m_nDebugCounter + 1);
        WithObject(game, nLeader, [&](CGameObject&) {
            App().m_cMessageDispatcher.QueueMessage(new CMessageSetDirection(m_nDebugCounter, nLeader, nLeader),
                                                    FALSE);
        });
        return;
    case 'C':
        OrderChapterText(*this, game);
        return;
    case 'E':
        if (pArea != nullptr)
            pArea->m_visibility.SetAllTilesExplored();
        return;
    case 'G': {
        CAIObjectType door;
        door.SetName("door2616a");
        group.OrderAll(CScriptAction(177, door, CString(), 0, 0), FALSE, nullptr);
        return;
    }
    case 'J':
        if (group.GetCount() == 0)
            return;
        // The old orders are cleared first, so the new one does not wait behind them.
        group.ClearActions();
        group.OrderAll(CScriptAction(48, PointerWorldPoint(pArea), 0, 0), FALSE, nullptr);
        return;
    case 'K':
    case 'Q':
        WithObject(game, nPointed, [&](CGameObject&) {
            QueueAction(CScriptAction(nKey == 'K' ? 21 : 19, POINT{-1, -1}, 0, 0), nPointed);
        });
        return;
    case 'R':
        WithObject(game, nPointed, [&](CGameObject&) { QueueEffect(17, 500, 0x10000, 0, 0, nPointed); });
        return;
    case 'X':
        ShowLocation(*this, pArea);
        return;
    case 'Y':
    case 'Z':
        // Nothing is sent to an object that could not be had: it may be gone or another's.
        WithObject(game, nPointed, [&](CGameObject& object) {
            // Only a creature may be cast and have its dialogue checked; the effect below is
            // queued for any object that was had, whatever its type.
            if (object.GetObjectType() == DEBUG_TYPE_CREATURE)
                static_cast<CGameSprite&>(object).CheckSpecialDialog();
            QueueEffect(13, DEBUG_TYPE_CREATURE, 8, 0, 0, nPointed);
        });
        return;
    case '9':
        if (CGameArea* pArea = game.GetVisibleArea())
            pArea->m_cViewport.m_bDebug ^= 1;
        return;
    case 'D':
        // The video mode draws the frame and update rates at the top while it is set.
        g_pTarsenSarnic->m_bDebugDisplay = g_pTarsenSarnic->m_bDebugDisplay != 0 ? 0 : 1;
        return;
    case 'O':
        g_pSarnic->cDimm.ListResources(0);
        return;
    // An unlisted key does nothing, yet it still counts as the frame's debug key: OnKeyDown
    // returns after this call and does not offer it to the key map.
    default:
        return;
    }
}

// What the side bar's portraits ask of the game: selection by portrait, the view centred on a member, and the
// member's portrait drawn through the creature. The controls run on the main thread: each member is read
// shared, retried while another thread holds it, and released before the call returns.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int PORTRAITS_TRIES = 1000;           // a member held this long by another thread is passed over
constexpr WORD PORTRAITS_POINT_MODE = 1;        // the pointer picks a point for the leader's pending button
constexpr SHORT PORTRAITS_ACTION_FOLLOW_VIEW = 180; // the selection goes where another player's member is

// The creature of a party slot, shared; null (nothing held) for an empty slot or a member that cannot be had.
CGameSprite* HoldPortraitMember(COrvGame& game, LONG nSlot, LONG& nId)
{
    nId = nSlot >= 0 && nSlot < (LONG)game.m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS ? game.m_aCharacterIds[nSlot]
                                                                                           : -1;
    if (nId == -1)
        return nullptr;
    CGameObjectArray& objects = game.GetObjectArray();
    for (int nTry = 0; nTry < PORTRAITS_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS) {
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
                return static_cast<CGameSprite*>(pObject);
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            return nullptr;
        }
        if (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED)
            return nullptr;
        Sleep(0);
    }
    return nullptr;
}

void FreePortraitMember(COrvGame& game, LONG nId)
{
    game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// While the game waits for a target, a click on a portrait aims at what the pointer picked over it (the
// hovered member): one attempt, nothing when it is busy.
void OrderAtPickedObject(COrvGame& game)
{
    CGameArea* pArea = game.m_pVisibleArea;
    if (pArea == nullptr || pArea->m_nHoveredObjectId == -1)
        return;
    const LONG nPicked = pArea->m_nHoveredObjectId;
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShare(nPicked, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return;
    POINT pos{};
    pObject->GetPos(pos);
    if (game.m_nPointerMode == PORTRAITS_POINT_MODE) {
        // Released first: the order at the point holds the leader exclusively, and the picked member may be it.
        objects.FreeShare(nPicked, CGameObjectArray::THREAD_ASYNCH, -1);
        pArea->MoveGroupToPoint(pos);
        return;
    }
    pObject->OnActionButton(pos);
    objects.FreeShare(nPicked, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The area comes into view, deactivated and activated again when it already was the visible one.
void ShowAreaOf(COrvGame& game, CGameArea* pArea)
{
    if (CGameArea* pOld = game.m_pVisibleArea) {
        pOld->m_nHoveredObjectId = -1;
        pOld->OnDeactivate();
    }
    game.m_pVisibleArea = pArea;
    game.m_bAreaVisible = TRUE;
    pArea->OnActivate();
}

// The portrait control of the active screen, on panel nPanelId or else panel 1; null for slot
// -1, a missing control, or a screen that shows no party portraits of its own.
CUIControlBase* FindPortraitControl(SHORT nSlot, DWORD nPanelId)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenBase* pScreen = pApp != nullptr ? dynamic_cast<CScreenBase*>(pApp->GetActiveEngine()) : nullptr;
    if (nSlot == -1 || pScreen == nullptr)
        return nullptr;
    const CScreenBase* apWithout[] = {pApp->m_pProjector, ScreenOf<CScreenMultiPlayer>(), ScreenOf<CScreenSinglePlayer>(),
                                      ScreenOf<CScreenWorldMap>(), ScreenOf<CScreenSave>()};
    for (const CScreenBase* pWithout : apWithout)
        if (pScreen == pWithout)
            return nullptr;
    CUIPanel* pPanel = pScreen->GetUIManager()->GetPanel(nPanelId);
    if (pPanel == nullptr)
        pPanel = pScreen->GetUIManager()->GetPanel(CSCREENBASE_PORTRAIT_PANEL);
    return pPanel != nullptr ? pPanel->GetControl((DWORD)nSlot) : nullptr;
}

} // namespace

void COrvGame::RefreshPortrait(SHORT nSlot, BOOL /*bFlag*/)
{
    if (CUIControlBase* pPortrait = FindPortraitControl(nSlot, CSCREENBASE_PORTRAIT_PANEL))
        pPortrait->Invalidate();
}

void COrvGame::RefreshPortraitOnPanel(SHORT nSlot, DWORD nPanelId)
{
    if (CUIControlBase* pPortrait = FindPortraitControl(nSlot, nPanelId))
        pPortrait->CancelInvalidate();
}

CString COrvGame::GetMemberAnimationResRef(LONG nSlot, BYTE nRange)
{
    CString sName;
    LONG nId = -1;
    CGameSprite* pSprite = HoldPortraitMember(*this, nSlot, nId);
    if (pSprite == nullptr)
        return sName;
    SN_ASSERT(pSprite->m_animation != nullptr, "m_animation != NULL");
    pSprite->m_animation->GetRangeResRef(sName, nRange);
    FreePortraitMember(*this, nId);
    return sName;
}

void COrvGame::OnPortraitClick(LONG nSlot)
{
    if (m_nPointerMode != 0) {
        OrderAtPickedObject(*this);
        return;
    }
    LONG nId = -1;
    CGameSprite* pSprite = HoldPortraitMember(*this, nSlot, nId);
    if (pSprite == nullptr)
        return;
    const BOOL bOtherPlayer = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
                              !pSprite->IsLocallyControlled();
    CGameArea* pArea = pSprite->GetArea();
    CAIObjectType member = pSprite->GetAIType();
    member.m_nInstance = nId;
    FreePortraitMember(*this, nId);
    if (bOtherPlayer) {
        // Another player's member: the selection goes to it where it can be seen, else the view goes to it.
        if (m_cGroup.GetCount() > 0 && pArea != nullptr && pArea == m_pVisibleArea) {
            m_cGroup.OrderAll(CScriptAction(PORTRAITS_ACTION_FOLLOW_VIEW, member, CString(), 0, 0), TRUE, nullptr);
        } else if (pArea != nullptr) {
            UnselectAll();
            ShowAreaOf(*this, pArea);
        }
    }
    // Shift or Ctrl on the world screen adds the member to the selection.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr || (!pWorld->GetShiftKeyState() && !pWorld->GetCtrlKeyState()))
        UnselectAll();
    SelectCharacter(nId, TRUE);
    UpdateActionBar();
}

void COrvGame::CenterOnCharacter(LONG nSlot)
{
    LONG nId = -1;
    CGameSprite* pSprite = HoldPortraitMember(*this, nSlot, nId);
    if (pSprite == nullptr)
        return;
    CGameArea* pArea = pSprite->GetArea();
    POINT pos{};
    pSprite->GetPos(pos);
    FreePortraitMember(*this, nId);
    if (pArea == nullptr || pArea != m_pVisibleArea)
        return;
    const RECT& rView = pArea->m_cViewport.GetViewportRect();
    pArea->m_cViewport.SetViewPosition(pos.x - (rView.right - rView.left) / 2, pos.y - (rView.bottom - rView.top) / 2,
                                       TRUE);
}

void COrvGame::DrawPortraitHitPoints(LONG nSlot, const POINT& pt, const SIZE& size, BOOL bPressed, BOOL bDragged,
                                     BOOL bWorld, const RECT& rClip, BOOL bDoubleSize)
{
    LONG nId = -1;
    CGameSprite* pSprite = HoldPortraitMember(*this, nSlot, nId);
    if (pSprite == nullptr)
        return;
    // The yellow outline marks the button under a press or a drag: drawn always, it would hide
    // the selection's frame beneath it.
    pSprite->RenderPortrait(pt, bPressed || bDragged, bWorld, rClip, bDoubleSize);
    FreePortraitMember(*this, nId);
}

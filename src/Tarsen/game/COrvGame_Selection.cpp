// Selection and the action bar: what the creatures' clicks and updates ask of the game. These
// run on the update thread, whose shared holds are never refused; a creature held
// exclusively elsewhere is retried a bounded number of times, yielding between tries, and
// then left out.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Timing.h"

namespace {

constexpr int SELECTION_TRIES = 64;
constexpr BYTE SELECTION_ALLEGIANCE_PC = 2;
constexpr DWORD SELECTION_CONTAINER_PANEL = 8;

// A hold retried while another thread has the object; an order at a point changes the
// leader's queue and so holds it exclusively.
CGameObject* SelectionHold(CGameObjectArray& objects, LONG nId, BOOL bExclusive = FALSE)
{
    for (int nTry = 0; nTry < SELECTION_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = bExclusive ? objects.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1)
                                        : objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS)
            return pObject;
        if (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED)
            return nullptr;
        Sleep(0);
    }
    return nullptr;
}

void SelectionFree(CGameObjectArray& objects, LONG nId)
{
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void SelectionFreeExclusive(CGameObjectArray& objects, LONG nId)
{
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The user queues its current button's use aimed at the object.
void OrderUserAtObject(CGameObjectArray& objects, LONG nUser, LONG nId)
{
    if (nUser == -1)
        return;
    CGameObject* pTarget = SelectionHold(objects, nId);
    if (pTarget == nullptr)
        return;
    CAIObjectType target = pTarget->GetAIType();
    target.m_nInstance = nId;
    SelectionFree(objects, nId);
    // Shared: the click that asks may come from the user's own handler, which holds it.
    CGameObject* pUser = SelectionHold(objects, nUser);
    if (pUser == nullptr)
        return;
    if (pUser->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pUser)->UseCurrentButtonOn(target);
    SelectionFree(objects, nUser);
}

} // namespace

void COrvGame::SelectCharacter(LONG nId, BOOL bSelect)
{
    // Ids come from clicks and from peers' messages: only the party and its followers join
    // the selection.
    const bool bMember = std::find(m_aCharacterIds, m_aCharacterIds + std::min<int>(m_nCharacters, CORVGAME_MAXCHARACTERS),
                                   nId) != m_aCharacterIds + std::min<int>(m_nCharacters, CORVGAME_MAXCHARACTERS) ||
                         std::find(m_aPartySummons.begin(), m_aPartySummons.end(), nId) != m_aPartySummons.end() ||
                         std::find(m_aFamiliars.begin(), m_aFamiliars.end(), nId) != m_aFamiliars.end();
    if (bSelect && !bMember)
        return;
    CGameObject* pObject = SelectionHold(m_cObjectArray, nId);
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        CGameArea* pArea = pSprite->GetArea();
        if (!bSelect) {
            pSprite->Unselect();
        } else if (pArea != nullptr && pSprite->IsControllable() &&
                   (pArea == m_pVisibleArea || m_cGroup.GetCount() == 0)) {
            // Alone in the selection, a member elsewhere brings its area into view.
            if (pArea != m_pVisibleArea) {
                if (m_pVisibleArea != nullptr) {
                    m_pVisibleArea->m_nHoveredObjectId = -1;
                    m_pVisibleArea->OnDeactivate();
                }
                m_pVisibleArea = pArea;
                pArea->OnActivate();
            }
            pSprite->Select();
        }
    }
    SelectionFree(m_cObjectArray, nId);
}

void COrvGame::UnselectAll()
{
    // A copy: each unselection takes its creature out of the group.
    const std::vector<LONG> aMembers = m_cGroup.GetMemberIds();
    for (LONG nId : aMembers)
        SelectCharacter(nId, FALSE);
}

void COrvGame::UpdateActionBar()
{
    m_nPointerMode = 0;
    m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
    const int nSelected = m_cGroup.GetCount();
    LONG nState = COrvButtonArray::STATE_NONE;
    if (nSelected > 1) {
        nState = COrvButtonArray::STATE_GROUP;
    } else if (nSelected == 1) {
        const LONG nId = m_cGroup.GetLeader();
        CGameObject* pObject = SelectionHold(m_cObjectArray, nId);
        if (pObject != nullptr) {
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
                CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
                // The weapon set comes from creature files and saves: one out of range keeps the bar's.
                m_cButtonArray.SetWeaponSetIndexChecked(pSprite->m_selectedWeaponSet);
                if (pSprite->GetAIType().m_nEnemyAlly == SELECTION_ALLEGIANCE_PC) {
                    m_cButtonArray.SetCustomButtons(pSprite->m_quickSpellClasses);
                    nState = COrvButtonArray::STATE_CHARACTER;
                } else {
                    nState = COrvButtonArray::STATE_GROUP;
                }
            }
            SelectionFree(m_cObjectArray, nId);
        }
    }
    m_cButtonArray.SetState(nState, FALSE);
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr && pWorld->GetBottomPanelId() == SELECTION_CONTAINER_PANEL)
        pWorld->ClosePopupPanel();
}

void COrvGame::UseOnObject(LONG nId)
{
    CScreenBase* pScreen =
        g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
    const LONG nSlot = pScreen != nullptr ? pScreen->GetSelectedCharacter() : -1;
    LONG nUser = nSlot >= 0 && nSlot < CORVGAME_MAXCHARACTERS ? m_aCharacterIds[nSlot] : -1;
    if (nUser == -1)
        nUser = m_cGroup.GetLeader();
    OrderUserAtObject(m_cObjectArray, nUser, nId);
}

void COrvGame::OrderLeaderAtObject(LONG nId)
{
    std::fill(std::begin(m_aTargetIds), std::end(m_aTargetIds), -1);
    OrderUserAtObject(m_cObjectArray, m_cGroup.GetLeader(), nId);
}

void COrvGame::OrderLeaderAtPoint(const POINT& pt)
{
    const LONG nLeader = m_cGroup.GetLeader();
    if (nLeader == -1)
        return;
    CGameObject* pLeader = SelectionHold(m_cObjectArray, nLeader, TRUE);
    if (pLeader == nullptr)
        return;
    std::fill(std::begin(m_aTargetIds), std::end(m_aTargetIds), -1);
    if (pLeader->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pLeader)->UseCurrentButtonAt(pt);
    SelectionFreeExclusive(m_cObjectArray, nLeader);
}

void COrvGame::OnWorldScreenActivate()
{
    m_nPointerMode = 0;
    m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
    if (m_pVisibleArea != nullptr && m_pVisibleArea->m_bLoaded)
        m_pVisibleArea->OnActivate();
    m_cButtonArray.PopState();
}

void COrvGame::OnWorldScreenDeactivate()
{
    if (m_pVisibleArea != nullptr && m_pVisibleArea->m_bLoaded)
        m_pVisibleArea->OnDeactivate();
}

// What the side bar's portraits ask of the game: selection by portrait, the view centred on a member, and the
// member's portrait drawn through the creature. The controls run on the main thread: each member is read
// shared, retried while another thread holds it, and released before the call returns.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "platform/System.h"
#include "platform/Timing.h"

namespace {

constexpr int PORTRAITS_TRIES = 1000;           // a member held this long by another thread is passed over
constexpr WORD PORTRAITS_TARGET_MODE_FIRST = 1; // pointer modes in which the game waits for a target
constexpr WORD PORTRAITS_TARGET_MODE_LAST = 2;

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

} // namespace

void COrvGame::OnPortraitLButtonClick(LONG nSlot)
{
    LONG nId = -1;
    CGameSprite* pSprite = HoldPortraitMember(*this, nSlot, nId);
    if (pSprite == nullptr)
        return;
    FreePortraitMember(*this, nId);
    if (m_nPointerMode >= PORTRAITS_TARGET_MODE_FIRST && m_nPointerMode <= PORTRAITS_TARGET_MODE_LAST) {
        UseOnObject(nId);
        return;
    }
    // Shift or Ctrl on the world screen adds the member to the selection.
    CScreenWorld* pWorld = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorld : nullptr;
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
    pSprite->RenderPortrait(pt, bWorld, bWorld, rClip, bDoubleSize);
    FreePortraitMember(*this, nId);
}

/*
 * Gives every placed object its shared behaviour: entering and leaving an area, taking turns at
 * updates, floating text, and the mouse's clicks and cursor. Entering records the placement and
 * hands the area only the object's id; leaving undoes this through one non-virtual routine, after
 * which the object may be placed again. The click and cursor handlers keep no state here: they
 * switch on the game's pointer mode, which the click handlers also reset. Floating text is an
 * object of its own in the object table, remembered by id and looked up again before it is
 * replaced.
 */
#include "Tarsen/objects/CGameObject.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameText.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"

CGameObject::CGameObject() = default;

CGameObject::~CGameObject()
{
    // The derived part is already gone here, so the base removal is called directly. It does
    // nothing for an object that has left its area before.
    RemoveFromAreaBase();
}

void CGameObject::AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType)
{
    SN_ASSERT(pNewArea != nullptr, "CGameObject::AddToArea");
    if (m_pArea != nullptr || m_posVertList != nullptr)
        return;
    m_pos = pos;
    m_posZ = nHeight;
    m_pArea = pNewArea;
    m_listType = nListType;
    pNewArea->AddToVertList(m_id, nListType);
}

LONG CGameObject::EvaluateTrigger(const CScriptTrigger& trigger)
{
    // Forwards to the virtual overload, which is the one a derived class overrides; the base
    // answer there is FALSE.
    return EvaluateTrigger(trigger, trigger.m_nTriggerId, trigger.m_nParam1);
}

BOOL CGameObject::CanSaveGame(DWORD& nStrref)
{
    // The base refuses every save, so a type that may be present during a save has to override
    // this.
    nStrref = STRREF_CANNOT_SAVE;
    return FALSE;
}

BOOL CGameObject::CompressTime(DWORD nDeltaTime)
{
    // The jump must be longer than one minute of ticks; exactly one minute already fails the
    // check.
    SN_ASSERT(nDeltaTime > (DWORD)CTimerWorld::TIMESCALE_MSEC_PER_SEC * CTimerWorld::TIMESCALE_SEC_PER_MIN,
              "CGameObject::CompressTime");
    // A virtual call that may destroy the object, so nothing after it reads a member.
    RemoveFromArea();
    return FALSE;
}

void CGameObject::RemoveFromArea()
{
    RemoveFromAreaBase();
}

void CGameObject::RemoveFromAreaBase()
{
    if (m_pArea == nullptr)
        return;
    // Also while the id still waits to enter the list: the area drops it from its queue.
    m_pArea->RemoveFromVertList(m_posVertList, m_listType, m_id);
    // Clearing the list position and the area lets AddToArea accept the object again and makes a
    // second removal return at once. Position (-1, -1) is the unplaced mark that
    // DisplayFloatingText tests.
    m_posVertList = nullptr;
    m_pos = {-1, -1};
    m_pArea = nullptr;
    m_posZ = 0;
}

BOOL CGameObject::ShouldUpdate(BOOL bActive, DWORD nTick)
{
    // Comparing with the id's low bits spreads objects over the ticks. With mask 3, an id whose
    // low bits are 6 gives 6 & 3 = 2 and updates on ticks 2, 6, 10 and so on.
    return bActive && (nTick & m_AIUpdateMask) == ((DWORD)m_id & m_AIUpdateMask);
}

BOOL CGameObject::IsLocallyControlled() const
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetServiceProviderSelected())
        return TRUE;
    return (DWORD)m_remotePlayerId == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId;
}

namespace {

constexpr LONG CGAMEOBJECT_REGION_TEXT_RAISE = 15;      // pixels above a region's launch point
constexpr LONG CGAMEOBJECT_REGION_TEXT_LINE_RAISE = 5;  // and more per line of the text
constexpr COLORREF CGAMEOBJECT_DUPLICATE_TEXT_COLOR = 0xBED7D7;

} // namespace

void CGameObject::DisplayFloatingText(DWORD nStrref, COLORREF rgbColor1, COLORREF rgbColor2)
{
    if (m_pos.x == -1 && m_pos.y == -1)
        return;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // A client never waits here: the update thread would stall the whole world for it.
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (m_nFloatingTextId != 0) {
        CGameObject* pText = nullptr;
        // For the update thread GetShare never refuses, so this returns after one attempt. A text
        // that has already gone gives a stale or invalid id and is simply skipped.
        if (objects.GetShareWaiting(m_nFloatingTextId, CGameObjectArray::THREAD_ASYNCH, &pText) ==
            CGameObjectArray::SUCCESS) {
            // Copied first, so that the release names the same text even if the removal changes
            // the member. The text itself is not touched after RemoveFromArea, which may destroy
            // it.
            const LONG nTextId = m_nFloatingTextId;
            pText->RemoveFromArea();
            objects.FreeShare(nTextId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    m_nFloatingTextId = 0;
    // The old text is gone by now; a new one is made only for an object in the area on view.
    if (nStrref == 0 || m_pArea == nullptr || m_pArea != pGame->GetVisibleArea())
        return;
    const CString sText = FetchString(nStrref);
    if (sText.IsEmpty())
        return;
    // A region has no body to float over: its text stands at its launch point, above the
    // lines it wraps to.
    const CGameTrigger* pRegion = dynamic_cast<const CGameTrigger*>(this);
    const POINT pos = pRegion != nullptr ? pRegion->m_ptTrapLaunch : m_pos;
    CGameText* pText = new CGameText(m_pArea, pos, rgbColor1, rgbColor2, sText);
    // An id of -1 means the text never got into the object table, so nothing else owns it and it
    // is deleted here.
    if (pText->GetId() == -1) {
        delete pText;
        return;
    }
    // The line count is known only once the text is built. Three lines raise it by 15 + 5 * 3 = 30
    // pixels.
    if (pRegion != nullptr)
        pText->m_pos.y -= CGAMEOBJECT_REGION_TEXT_RAISE + CGAMEOBJECT_REGION_TEXT_LINE_RAISE * pText->m_nLines;
    pText->m_nOwnerId = m_id;
    m_nFloatingTextId = pText->GetId();
    if (pGame->m_cOptions.m_bDuplicateFloatingText == 0 || ScreenOf<CScreenWorld>() == nullptr)
        return;
    const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(this);
    // Only a creature supplies a speaker's name; for other objects the message has an empty one.
    const CString sName = pSprite != nullptr ? pSprite->GetName() : CString();
    ScreenOf<CScreenWorld>()->DisplayText(sName, sText, CGAMEOBJECT_DUPLICATE_TEXT_COLOR,
                                                 CGAMEOBJECT_DUPLICATE_TEXT_COLOR, -1, FALSE);
}

namespace {

constexpr int CGAMEOBJECT_CURSOR_NORMAL = 0;
constexpr int CGAMEOBJECT_CURSOR_USE = 4;
constexpr int CGAMEOBJECT_CURSOR_FORMATION = 16;
constexpr int CGAMEOBJECT_CURSOR_TARGET = 20;
constexpr BYTE CGAMEOBJECT_NO_CURSOR = 255;

COrvGame* PointerGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Back to the normal pointer with the selection's action bar.
void EndPointerChoice(COrvGame* pGame)
{
    pGame->m_nPointerMode = 0;
    pGame->m_cButtonArray.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
    pGame->m_cButtonArray.RefreshState();
}

void ForgetLastClick(COrvGame* pGame)
{
    pGame->m_ptLastClick = {-1, -1};
    pGame->m_nLastClickId = -1;
}

} // namespace

void CGameObject::OnActionButton(const POINT& pt)
{
    COrvGame* pGame = PointerGame();
    if (pGame == nullptr)
        return;
    CPartyGroup* pGroup = pGame->GetGroup();
    // An object that is not placed falls back to the area on view.
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : pGame->GetVisibleArea();
    switch (pGame->m_nPointerMode) {
    case 0:
        // The area's move refuses the same point twice until the group changes.
        if (pArea != nullptr)
            pArea->MoveGroupToPoint(pt);
        break;
    case 2:
        ForgetLastClick(pGame);
        break;
    case 3: {
        ForgetLastClick(pGame);
        if (pArea != nullptr) {
            CEngine* pScreen = g_pTarsenSarnic->GetActiveEngine();
            // The last two arguments mirror the click through the press point: a press at (100,
            // 100) and a click at (130, 80) pass (70, 120).
            const POINT ptPress = pArea->m_ptLastPress;
            pGroup->MoveToPoint(ptPress.x, ptPress.y, pScreen != nullptr && pScreen->GetShiftKeyState(),
                                pGame->m_nCurrentFormation, 2 * ptPress.x - pt.x, 2 * ptPress.y - pt.y);
            // Otherwise a later right click in mode 0 would still find the drag pending and order
            // another move.
            pArea->m_bRightDragPending = FALSE;
        }
        EndPointerChoice(pGame);
        break;
    }
    default:
        SN_ASSERT(FALSE, "CGameObject::OnActionButton: bad pointer mode");
    }
}

void CGameObject::OnFormationButton(const POINT& pt)
{
    COrvGame* pGame = PointerGame();
    if (pGame == nullptr)
        return;
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : pGame->GetVisibleArea();
    switch (pGame->m_nPointerMode) {
    case 0:
        if (pArea != nullptr && pArea->m_bRightDragPending)
            pArea->MoveGroupToPoint(pt);
        break;
    case 1:
    case 2:
        EndPointerChoice(pGame);
        break;
    default:
        SN_ASSERT(FALSE, "CGameObject::OnFormationButton: bad pointer mode");
    }
}

void CGameObject::SetCursor(LONG nToolTip)
{
    COrvGame* pGame = PointerGame();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    const BYTE nChosen = pGame->m_nChosenCursor;
    switch (pGame->m_nPointerMode) {
    case 0:
        pCursor->SetCursor(pGame->m_bHoverUsable ? CGAMEOBJECT_CURSOR_USE : CGAMEOBJECT_CURSOR_NORMAL, FALSE);
        break;
    case 1:
        // 255 in the game's chosen cursor means none was picked, and the target cursor stands in
        // for it.
        pCursor->SetCursor(nChosen == CGAMEOBJECT_NO_CURSOR ? CGAMEOBJECT_CURSOR_TARGET : nChosen, FALSE);
        break;
    case 2:
        // Mode 2 shows the chosen cursor greyed; without one it shows the game's current icon
        // instead.
        if (nChosen != CGAMEOBJECT_NO_CURSOR) {
            pCursor->SetCursor(nChosen, FALSE);
            pCursor->SetGreyed(TRUE);
        } else {
            pCursor->SetCustomCursor(pGame->m_iconResRef, FALSE, -1);
        }
        break;
    case 3:
        pCursor->SetCursor(CGAMEOBJECT_CURSOR_FORMATION, FALSE);
        break;
    default:
        SN_ASSERT(FALSE, "CGameObject::SetCursor: bad pointer mode");
    }
}

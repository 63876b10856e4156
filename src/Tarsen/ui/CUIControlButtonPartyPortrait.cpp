/*
 * Shows a party member on a side-bar button. The control id is the slot, the slot gives an object
 * id, and the tooltip borrows that object from the game's array for as long as it takes to format
 * the text. Drawing leaves the member to the game object.
 */
#include "Tarsen/ui/CUIControlButtonPartyPortrait.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/System.h"

namespace {

constexpr int PARTYPORTRAIT_TRIES = 1000; // a member held this long elsewhere keeps last tick's tooltip

} // namespace

void CUIControlButtonPartyPortrait::ShowToolTip()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    const LONG nSlot = GetSlot();
    // The slot is checked against the party size and the array bound before it is used as an
    // index.
    if (pGame == nullptr || nSlot >= (LONG)pGame->m_nCharacters || nSlot >= CORVGAME_MAXCHARACTERS)
        return;
    const LONG nId = pGame->m_aCharacterIds[nSlot];
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nTry = 0; nTry < PARTYPORTRAIT_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS) {
            // The share is given back below whatever the object's type, or it would stay held.
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
                static_cast<CGameSprite*>(pObject)->FormatHitPointsText(this);
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            return;
        }
        // DENIED and SHARED are worth another try; any other failure ends the attempt at once.
        if (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED)
            return;
        // Yields the rest of the time slice, so a thread holding the object can get on and release
        // it.
        Sleep(0);
    }
}

BOOL CUIControlButtonPartyPortrait::Draw(const RECT& rClip)
{
    return DrawPortrait(rClip, FALSE, FALSE);
}

BOOL CUIControlButtonPartyPortrait::DrawPortrait(const RECT& rClip, BOOL bDragged, BOOL bWorld)
{
    // The button goes first because the portrait is painted over it.
    if (!CUIControlButton::Draw(rClip))
        return FALSE;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // With no game there is no member to add, and the plain button counts as drawn.
    if (pGame == nullptr)
        return TRUE;
    RECT rControl;
    GetScreenRect(rControl);
    const CUIManager* pManager = GetManager();
    pGame->DrawPortraitHitPoints(GetSlot(), POINT{rControl.left, rControl.top}, SIZE{m_nWidth, m_nHeight}, m_bPressed,
                                 bDragged, bWorld, rClip, pManager != nullptr && pManager->m_bDoubleSize);
    return TRUE;
}

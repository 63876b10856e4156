/*
 * The paperdoll area of the inventory screen: pressing the left button on it equips by the
 * screen's own choice, and drawing is handed to the screen as well.
 */
#include "Tarsen/ui/CUIControlButtonInventoryPaperdoll.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonInventoryPaperdoll);

namespace {

CScreenInventory* PaperdollScreen()
{
    CScreenInventory* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenInventory : nullptr;
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    return pScreen;
}

} // namespace

BOOL CUIControlButtonInventoryPaperdoll::OnLButtonDown(LONG x, LONG y)
{
    CScreenInventory* pScreen = PaperdollScreen();
    if (!m_bActive || !pScreen->m_bCanHandle)
        return FALSE;
    // Held until the return, so the three steps of the move run under one hold of the manager's
    // lock.
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->PrepareMove();
    pScreen->AutoEquip();
    pScreen->FinishMove();
    return TRUE;
}

BOOL CUIControlButtonInventoryPaperdoll::Draw(const RECT& rClip)
{
    if (!PaperdollScreen()->RenderPaperdoll(*this, rClip) && !m_bReported) {
        // Logged once for each control, for a failing draw would otherwise repeat the line at each
        // redraw.
        LogPrintf("Inventory screen: the paperdoll cannot be drawn\n");
        m_bReported = TRUE;
    }
    return TRUE;
}

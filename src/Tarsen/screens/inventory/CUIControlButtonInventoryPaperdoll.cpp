/*
 * Turns a press into an automatic equip by the screen, with PrepareMove before it and FinishMove
 * after it under the manager's lock, and leaves the drawing to the screen's RenderPaperdoll.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPaperdoll.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

BOOL CUIControlButtonInventoryPaperdoll::OnLButtonDown(LONG x, LONG y)
{
    CScreenInventory* pScreen = OwnScreenOf<CScreenInventory>("pInventory != NULL");
    if (!m_bActive || !pScreen->m_bCanHandle)
        return FALSE;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->PrepareMove();
    pScreen->AutoEquip();
    pScreen->FinishMove();
    return TRUE;
}

BOOL CUIControlButtonInventoryPaperdoll::Draw(const RECT& rClip)
{
    // Draw runs again for later frames, so m_bReported keeps a lasting failure to one log line.
    if (!OwnScreenOf<CScreenInventory>("pInventory != NULL")->RenderPaperdoll(*this, rClip) && !m_bReported) {
        LogPrintf("Inventory screen: the paperdoll cannot be drawn\n");
        m_bReported = TRUE;
    }
    return TRUE;
}

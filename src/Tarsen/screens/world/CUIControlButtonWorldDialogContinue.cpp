/*
 * Moves the conversation on by a click, through the world screen's OnContinueButton. The time of
 * the last accepted input lives in the world screen, where the message window's reply picks read
 * and write it too, so a pick also holds off this button.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldDialogContinue.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Timing.h"

CUIControlButtonWorldDialogContinue::CUIControlButtonWorldDialogContinue(CUIPanel* pPanel,
                                                                         const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
}

void CUIControlButtonWorldDialogContinue::OnLButtonClick(LONG x, LONG y)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr) {
        const DWORD nNow = GetTickCount();
        const DWORD nLast = pWorld->m_nLastPauseRequestTime;
        // A double click must not skip a state the player has not read.
        if (nLast == CSCREENWORLD_NO_TIME || nNow - nLast > CUICONTROLBUTTONWORLDDIALOGCONTINUE_GUARD_MS) {
            pWorld->OnContinueButton();
            // Only an accepted click is timed: after one at 1000 ms, a click at 1600 is refused
            // and one at 1601 passes.
            pWorld->m_nLastPauseRequestTime = nNow;
        }
    }
    SetActive(FALSE);
    if (m_pPanel != nullptr)
        m_pPanel->InvalidateRect(nullptr);
}

/*
 * Shows the world time as a turning picture. The hover handler is the engine of it: called on each
 * tick, it asks for the tooltip, works out the frame from the game time and invalidates the
 * control when something differs. Drawing works out the frame anew, and a click is left to the
 * active screen.
 */
#include "Tarsen/ui/CUIControlButtonClock.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

const char s_szClockCell[] = "CGEAR";

COrvGame* ClockGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CUIControlButtonClock::CUIControlButtonClock(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    m_cCell.m_cResCell.SetResRef(CResRef(s_szClockCell), TRUE, TRUE);
    m_cCell.m_cResBAH.SetResRef(CResRef(s_szClockCell), TRUE, FALSE);
    m_cCell.m_bDoubleSize = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    m_cCell.SequenceSet(0);
    // The frame follows the clock on every tick, also while the pointer is elsewhere.
    SetHoverEveryTick();
}

WORD CUIControlButtonClock::GetClockFrame()
{
    COrvGame* pGame = ClockGame();
    if (pGame == nullptr)
        return 0;
    // A sequence without frames would make the modulo below divide by zero.
    const BYTE nFrames = m_cCell.GetSequenceLength(0, FALSE);
    if (nFrames == 0)
        return 0;
    // With 10 frames, time 65600 gives 65600 % 65536 = 64, then 64 % 10 = frame 4.
    return (WORD)((pGame->m_worldTime.m_gameTime % 65536) % nFrames);
}

void CUIControlButtonClock::OnMouseHover(BYTE bOver)
{
    if (!m_bActive)
        return;
    // The flag keeps the tooltip from being asked for again on each tick of the same hover.
    if (bOver && !m_bToolTipShown && m_pPanel != nullptr) {
        CUIManager* pManager = GetManager();
        COrvGame* pGame = ClockGame();
        if (pManager != nullptr && pGame != nullptr && pManager->m_nHoverCount >= pGame->m_cOptions.m_nTooltips) {
            ShowToolTip();
            m_bToolTipShown = TRUE;
        }
    }
    // Drawn again only when its frame or hover changed: a stopped clock costs a paused world
    // screen no drawing.
    const WORD nFrame = GetClockFrame();
    // All the state frames are compared, so one that was changed elsewhere is also put back to the
    // clock's frame.
    const BOOL bChanged = nFrame != m_nNormalFrame || nFrame != m_nPressedFrame || nFrame != m_nSelectedFrame ||
                          nFrame != m_nUnselectedFrame || bOver != m_bHovering;
    m_nNormalFrame = m_nPressedFrame = m_nSelectedFrame = m_nUnselectedFrame = nFrame;
    if (bChanged)
        Invalidate();
    // Stored only after the comparison above; set earlier, a hover change would never be noticed.
    m_bHovering = bOver;
}

void CUIControlButtonClock::ShowToolTip()
{
    COrvGame* pGame = ClockGame();
    if (pGame == nullptr || g_pTarsenSarnic->m_pCursor == nullptr)
        return;
    CString sText;
    pGame->m_worldTime.SetTimeTokens(pGame->m_worldTime.m_gameTime, CUICONTROLBUTTONCLOCK_TIME_TEXT, sText);
    g_pTarsenSarnic->m_pCursor->SetToolTip(CUICONTROL_NO_STRREF, this, sText);
}

void CUIControlButtonClock::OnLButtonClick(LONG x, LONG y)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    // An active engine that is not a screen of this base gives null, and the click does nothing.
    if (CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pActive->OnClockButton();
}

BOOL CUIControlButtonClock::Draw(const RECT& rClip)
{
    ShowFrame(GetClockFrame());
    // A frame that cannot be drawn is the data's fault and already reported: still drawn.
    CUIControlButton::Draw(rClip);
    return TRUE;
}

/*
 * Switches the party AI from the side bar. The state lives in the game object's m_bPartyAI: a
 * click flips it and tells the active screen, and drawing reads it again, so the button keeps no
 * copy that could go stale.
 */
#include "Tarsen/ui/CUIControlButtonPartyAI.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"

namespace {

constexpr WORD CUICONTROLBUTTONPARTYAI_KEY = 27;

COrvGame* PartyAIGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

CUIControlButtonPartyAI::CUIControlButtonPartyAI(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(CUICONTROLBUTTONPARTYAI_ON, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    SetToolTipHotKey(CUICONTROLBUTTONPARTYAI_KEY, CUICONTROL_NO_KEY, CString());
}

void CUIControlButtonPartyAI::OnLButtonClick(LONG x, LONG y)
{
    COrvGame* pGame = PartyAIGame();
    CScreenBase* pActive =
        g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
    // The active screen decides through FlipsPartyAI whether the switch works there; a refused
    // click changes no state.
    if (pActive == nullptr || !pActive->FlipsPartyAI() || pGame == nullptr) {
        Invalidate();
        return;
    }
    pGame->m_bPartyAI = !pGame->m_bPartyAI;
    // Chosen after the flip, so the text names the new state: a click while the AI runs gives
    // 15917.
    const DWORD nText = pGame->m_bPartyAI ? CUICONTROLBUTTONPARTYAI_ON : CUICONTROLBUTTONPARTYAI_OFF;
    m_nToolTip = nText;
    Invalidate();
    pActive->OnPartyAIFlipped(nText);
}

BOOL CUIControlButtonPartyAI::Draw(const RECT& rClip)
{
    COrvGame* pGame = PartyAIGame();
    // Without a game the button shows frame 0.
    ShowFrame(pGame != nullptr && pGame->m_bPartyAI ? 1 : 0);
    // A frame that cannot be drawn is the data's fault and already reported: still drawn.
    CUIControlButton::Draw(rClip);
    return TRUE;
}
